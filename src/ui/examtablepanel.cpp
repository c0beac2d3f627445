/*
 * Shows the exam table as a grid of labels with ruled lines, and presents it to assistive
 * technology as a table of cells. The constructor places the labels once; showRow later changes
 * their texts and announces each cell that changed. Through an installed factory Qt obtains an
 * ExamTableAccessible for the panel, which creates an ExamCellAccessible for a label when it is
 * first asked for. Panel rows count from 1 and accessible rows from 0, and cells are numbered row
 * by row, a formula that showRow and the accessible table must share.
 */
#include "examtablepanel.h"

#include "examtablecolumns.h"
#include "rolecolour.h"
#include "twips.h"
#include "windowlayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace slotwise {

namespace {

constexpr int kRows = ExamTable::RowCount;
constexpr int kColumns = ExamTablePanel::ColumnCount;

// The ruled area in the window's pixels: every rule and every cell.
QRect tableArea()
{
    // Starts as a null rectangle, which a union ignores, so the first rule sets the area by
    // itself.
    QRect area;
    for (const LineSpec &l : kExamTableRules)
        area |= Twips::line(l.line, l.widthPx);
    for (const ExamColumnSpec &c : kExamColumns) {
        // Runs from the top of the first row to the bottom of the last: 480 * 5 + 255 = 2655 twips
        // for six rows, with no gap counted below the last one.
        area |= Twips::rect({c.left, kExamRowTop, c.width, kExamRowPitch * (kRows - 1) + kExamCellHeight});
    }
    return area;
}

// One cell of the table, named by its label's text, at its label's place.
class ExamCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Row and column count from 0 here, hence the + 1 wherever the panel's cell() is called.
    ExamCellAccessible(ExamTablePanel *panel, int row, int column) : m_panel(panel), m_row(row), m_column(column) {}

    [[nodiscard]] bool isValid() const override { return !m_panel.isNull(); }
    // A cell offers no object of its own, so events about it are sent for the panel with a child
    // index.
    [[nodiscard]] QObject *object() const override { return nullptr; }
    [[nodiscard]] QWindow *window() const override { return m_panel ? m_panel->window()->windowHandle() : nullptr; }
    [[nodiscard]] QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *parent() const override { return table(); }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        return (t == QAccessible::Name && m_panel) ? m_panel->cell(m_row + 1, m_column)->text() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    [[nodiscard]] QRect rect() const override
    {
        if (!m_panel)
            return {};
        const QLabel *label = m_panel->cell(m_row + 1, m_column);
        // Accessible rectangles are in screen coordinates, while the label knows its place only
        // relative to the panel.
        return QRect(label->mapToGlobal(QPoint(0, 0)), label->size());
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Cell; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_panel || !m_panel->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*: with two base classes the table-cell
        // part has its own address, and a bare this would hand the caller the wrong one.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    [[nodiscard]] bool isSelected() const override { return false; }
    [[nodiscard]] QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        if (!m_panel || !m_panel->header(m_column))
            return {};
        return {QAccessible::queryAccessibleInterface(m_panel->header(m_column))};
    }
    [[nodiscard]] QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    [[nodiscard]] int columnIndex() const override { return m_column; }
    [[nodiscard]] int rowIndex() const override { return m_row; }
    [[nodiscard]] int columnExtent() const override { return 1; }
    [[nodiscard]] int rowExtent() const override { return 1; }
    [[nodiscard]] QAccessibleInterface *table() const override
    {
        return m_panel ? QAccessible::queryAccessibleInterface(m_panel.data()) : nullptr;
    }

private:
    // Becomes null when the panel is destroyed, so a cell that is still held then reports itself
    // invalid instead of reaching into a dead widget.
    QPointer<ExamTablePanel> m_panel;
    const int m_row;
    const int m_column;
};

// The panel as a table; its children are its cells, row by row, made on
// first use and kept in Qt's cache of accessible objects.
class ExamTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ExamTableAccessible(ExamTablePanel *panel) : QAccessibleWidget(panel, QAccessible::Table) {}
    ~ExamTableAccessible() override
    {
        // The cells were registered without an object whose end would remove them, so they are
        // deleted here by id. An id of 0 marks a cell that was never made.
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Replaces the widget's own count, so that the children are the table's cells and not the
    // label widgets.
    [[nodiscard]] int childCount() const override { return kRows * kColumns; }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= kRows * kColumns)
            return nullptr;
        // Registering hands the new cell to Qt's cache, and only its id is kept. With four
        // columns, index 6 becomes row 1, column 2: the Section cell of the second row.
        if (!m_ids[index])
            m_ids[index] = QAccessible::registerAccessibleInterface(
                new ExamCellAccessible(panel(), index / kColumns, index % kColumns));
        return QAccessible::accessibleInterface(m_ids[index]);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < kRows * kColumns; ++i) {
            // Looks only at cells already made, since one that was never created cannot be the
            // argument.
            if (m_ids[i] && QAccessible::accessibleInterface(m_ids[i]) == child)
                return i;
        }
        return -1;
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        // Takes screen coordinates and creates cells as it goes, because each must exist to give
        // its rectangle. A point on a rule or in a gap between cells finds nothing.
        for (int i = 0; i < kRows * kColumns; ++i) {
            QAccessibleInterface *c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

    // QAccessibleTableInterface: a table to read, with nothing to select.
    [[nodiscard]] QAccessibleInterface *caption() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *summary() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *cellAt(int row, int column) const override
    {
        // The column needs its own check: with four columns, row 0, column 4 would give index 4,
        // which child() accepts as the first cell of the next row.
        if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
            return nullptr;
        return child(row * kColumns + column);
    }
    [[nodiscard]] int selectedCellCount() const override { return 0; }
    [[nodiscard]] QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    [[nodiscard]] QString columnDescription(int column) const override
    {
        const QLabel *h = (column >= 0 && column < kColumns) ? panel()->header(column) : nullptr;
        return h ? h->text() : QString();
    }
    [[nodiscard]] QString rowDescription(int) const override { return {}; }
    [[nodiscard]] int selectedColumnCount() const override { return 0; }
    [[nodiscard]] int selectedRowCount() const override { return 0; }
    [[nodiscard]] int columnCount() const override { return kColumns; }
    [[nodiscard]] int rowCount() const override { return kRows; }
    [[nodiscard]] QList<int> selectedColumns() const override { return {}; }
    [[nodiscard]] QList<int> selectedRows() const override { return {}; }
    [[nodiscard]] bool isColumnSelected(int) const override { return false; }
    [[nodiscard]] bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    [[nodiscard]] ExamTablePanel *panel() const { return static_cast<ExamTablePanel *>(widget()); }
    // Mutable because child() is const yet fills in ids on first use.
    mutable std::array<QAccessible::Id, kRows * kColumns> m_ids{};
};

// Qt offers a class name with its namespace, so the comparison needs the qualified form. Returning
// null leaves other objects to the remaining factories.
QAccessibleInterface *tableAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("slotwise::ExamTablePanel") && object && object->isWidgetType())
        return new ExamTableAccessible(static_cast<ExamTablePanel *>(object));
    return nullptr;
}

} // namespace

ExamTablePanel::ExamTablePanel(QWidget *parent, const QPalette &palette) : QWidget(parent)
{
    // The static initialiser runs once however many panels are built, so the factory is not
    // installed twice. The comma expression only supplies a value to store.
    static const bool factory = (QAccessible::installFactory(tableAccessible), true);
    Q_UNUSED(factory);
    setObjectName(QStringLiteral("ExamTable"));
    const QRect area = tableArea();
    setGeometry(area);
    QPalette background = this->palette();
    // Only the window colour is taken over; the labels below receive the whole palette.
    background.setColor(QPalette::Window, palette.color(QPalette::Window));
    setPalette(background);
    setAutoFillBackground(true);
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const ExamColumnSpec &c = kExamColumns[col];
            // Row 3 starts at 4320 + 480 * 2 = 5280 twips.
            const TwipRect r{c.left, kExamRowTop + kExamRowPitch * (row - 1), c.width, kExamCellHeight};
            auto *label = new QLabel(this);
            // The date cell of row 3 becomes "sub3d", its subject cell plain "sub3".
            label->setObjectName(QLatin1String("sub") + QString::number(row) + QLatin1String(c.suffix));
            // Placed by the window's pixel grid, then made relative to the panel.
            label->setGeometry(Twips::rect(r).translated(-area.topLeft()));
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            m_cells[row - 1][col] = label;
        }
    }
}

void ExamTablePanel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QColor colour = toQColor(ColourRole::WindowText);
    // The rules are laid out in the window's coordinates, so the panel's position is taken off to
    // paint them in its own. The labels are children and paint afterwards, over any rule they
    // overlap.
    const QPoint origin = pos();
    for (const LineSpec &l : kExamTableRules) {
        const QRect r = Twips::line(l.line, l.widthPx).translated(-origin);
        if (event->region().intersects(r))
            p.fillRect(r, colour);
    }
}

// Row must be 1 to kRows, as it indexes m_cells without a check.
void ExamTablePanel::showRow(int row, const ExamCells &cells)
{
    // The order must match ExamColumn, since the same index picks the label.
    const std::array<const QString *, kColumns> texts{&cells.date, &cells.subject, &cells.section, &cells.time};
    for (int col = 0; col < kColumns; ++col) {
        QLabel *label = m_cells[row - 1][col];
        // An unchanged cell is skipped, so a screen reader hears only about texts that differ.
        if (label->text() == *texts[col])
            continue;
        label->setText(*texts[col]);
        QAccessibleEvent event(this, QAccessible::NameChanged);
        // The same numbering as child(): row 2, column 0 gives 4 with four columns. The text is
        // set before the event goes out, so a listener that asks for the name gets the new one.
        event.setChild((row - 1) * kColumns + col);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace slotwise
