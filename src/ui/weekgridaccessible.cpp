#include "weekgridaccessible.h"

#include "weekgridview.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace slotwise {

namespace {

const QString kPlace = QStringLiteral("Place");
const QString kFree = QStringLiteral("Free");
const QString kMoveLeft = QStringLiteral("Move left");
const QString kMoveRight = QStringLiteral("Move right");

class GridAccessible;

// One caption, slot or Divider of the view. Its rectangle is its element's
// (a slot's that of its SlotBlock), at least one pixel wide, because the
// accessibility bridge drops the extents of an empty one.
class GridElementAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GridElementAccessible(WeekGridView *view, int child) : m_view(view), m_child(child) {}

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

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (!m_view)
            return {};
        const GridElement e = GridScene::elementOfChild(m_child);
        switch (t) {
        case QAccessible::Name:
            return m_view->elementText(
                e.kind == GridElementKind::SlotBlock ? GridElement{GridElementKind::SlotTag, e.index} : e);
        case QAccessible::Description:
            if (e.kind == GridElementKind::SlotBlock)
                return m_view->slotDescription(e.index);
            if (e.kind == GridElementKind::Divider)
                return m_view->dividerDescription(e.index);
            return {};
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    [[nodiscard]] QRect rect() const override
    {
        if (!m_view)
            return {};
        QRect r = m_view->elementRect(GridScene::elementOfChild(m_child));
        if (r.width() < 1)
            r.setWidth(1);
        if (r.height() < 1)
            r.setHeight(1);
        return QRect(m_view->mapToGlobal(r.topLeft()), r.size());
    }

    [[nodiscard]] QAccessible::Role role() const override
    {
        return GridScene::elementOfChild(m_child).kind == GridElementKind::SlotBlock ? QAccessible::Button
                                                                                     : QAccessible::StaticText;
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_view || !m_view->isVisible()) {
            s.invisible = true;
            return s;
        }
        const GridElement e = GridScene::elementOfChild(m_child);
        if (e.kind == GridElementKind::SlotBlock) {
            s.focusable = true;
            s.focused = m_view->hasFocus() && m_view->currentSlot() == e.index;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        const GridElement e = GridScene::elementOfChild(m_child);
        if (e.kind == GridElementKind::SlotBlock)
            return {kPlace, kFree};
        if (e.kind == GridElementKind::Divider && !kDividers.at(e.index).isEndMarker())
            return {kMoveLeft, kMoveRight};
        return {};
    }

    // Answers at once; the press runs after the call has returned, so that
    // a message box it opens does not hold the screen reader.
    void doAction(const QString &name) override
    {
        if (!m_view || !actionNames().contains(name))
            return;
        const GridElement e = GridScene::elementOfChild(m_child);
        const Qt::MouseButton button = (name == kPlace || name == kMoveLeft) ? Qt::LeftButton : Qt::RightButton;
        if (e.kind == GridElementKind::SlotBlock)
            m_view->pressSlotLater(e.index, button);
        else
            m_view->pressDividerLater(e.index, button);
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == kPlace)
            return {QStringLiteral("Space")};
        if (name == kFree)
            return {QStringLiteral("Delete")};
        if (name == kMoveLeft)
            return {QStringLiteral("Ctrl+Left")};
        if (name == kMoveRight)
            return {QStringLiteral("Ctrl+Right")};
        return {};
    }

    [[nodiscard]] int child() const { return m_child; }

private:
    QPointer<WeekGridView> m_view;
    const int m_child;
};

// The view: its children are made on first use and kept by Qt's cache of
// accessible objects; they are removed from it with the view.
class GridAccessible final : public QAccessibleWidget {
public:
    explicit GridAccessible(WeekGridView *view) : QAccessibleWidget(view, QAccessible::Pane) {}
    ~GridAccessible() override
    {
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    [[nodiscard]] int childCount() const override { return GridScene::ChildCount; }

    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= GridScene::ChildCount)
            return nullptr;
        if (!m_ids[index]) {
            auto *iface = new GridElementAccessible(view(), index);
            m_ids[index] = QAccessible::registerAccessibleInterface(iface);
        }
        return QAccessible::accessibleInterface(m_ids[index]);
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < GridScene::ChildCount; ++i) {
            if (m_ids[i] && QAccessible::accessibleInterface(m_ids[i]) == child)
                return i;
        }
        return -1;
    }

    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = view()->mapFromGlobal(QPoint(x, y));
        const std::optional<GridElement> e = view()->elementAt(local);
        const std::optional<int> c = e ? GridScene::childOf(*e) : std::nullopt;
        return c ? child(*c) : nullptr;
    }

    [[nodiscard]] QAccessibleInterface *focusChild() const override
    {
        if (!view()->hasFocus())
            return nullptr;
        return child(*GridScene::childOf({GridElementKind::SlotBlock, view()->currentSlot()}));
    }

private:
    [[nodiscard]] WeekGridView *view() const { return static_cast<WeekGridView *>(widget()); }
    mutable std::array<QAccessible::Id, GridScene::ChildCount> m_ids{};
};

QAccessibleInterface *gridAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("slotwise::WeekGridView") && object && object->isWidgetType())
        return new GridAccessible(static_cast<WeekGridView *>(object));
    return nullptr;
}

} // namespace

void installWeekGridAccessibility()
{
    static const bool installed = (QAccessible::installFactory(gridAccessible), true);
    Q_UNUSED(installed);
}

} // namespace slotwise
