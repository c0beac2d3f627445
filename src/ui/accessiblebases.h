#pragma once

// What the program's own accessible objects share: a leaf that is one part
// of a widget, and a widget that is a table to read, never to select in.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace slotwise {

// A part of the widget View with no object and no children of its own: valid
// while the widget lives, in its window, a child of the widget's interface.
// Its texts are the program's and cannot be set.
template<typename View>
class AccessibleLeaf : public QAccessibleInterface {
public:
    [[nodiscard]] bool isValid() const override { return !m_view.isNull(); }
    [[nodiscard]] QObject *object() const override { return nullptr; }
    [[nodiscard]] QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    [[nodiscard]] QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    explicit AccessibleLeaf(View *view) : m_view(view) {}

    // The widget, or null once it is gone.
    [[nodiscard]] View *view() const { return m_view.data(); }

private:
    QPointer<View> m_view;
};

// A widget that screen readers meet as a table to read: its name the
// program's, no caption, no summary, nothing selected and nothing to select.
// The focused cell is the one focused object: the table itself is not.
class ReadOnlyAccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    ReadOnlyAccessibleTable(QWidget *widget, QString name)
        : QAccessibleWidget(widget, QAccessible::Table), m_name(std::move(name))
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return m_name;
        return QAccessibleWidget::text(t);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }

    [[nodiscard]] QAccessibleInterface *caption() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *summary() const override { return nullptr; }
    [[nodiscard]] int selectedCellCount() const override { return 0; }
    [[nodiscard]] QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    [[nodiscard]] int selectedColumnCount() const override { return 0; }
    [[nodiscard]] int selectedRowCount() const override { return 0; }
    [[nodiscard]] QList<int> selectedColumns() const override { return {}; }
    [[nodiscard]] QList<int> selectedRows() const override { return {}; }
    [[nodiscard]] bool isColumnSelected(int) const override { return false; }
    [[nodiscard]] bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The table's model is the program's own: no item model tells it of changes.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    const QString m_name;
};

} // namespace slotwise
