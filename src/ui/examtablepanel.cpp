/*
 * Lays out a grid of labels over ruled lines, moves a current cell by keyboard and presents it all
 * to screen readers as a table. The panel holds the state, its labels and the current row and
 * column; the accessible objects keep no copy and ask the panel whenever they are queried. The
 * panel's constructor installs the factory that picks the accessible class for the panel and its
 * cells. Rows count from 1 in cell() and showRow(), but from 0 in cellPosition(), rowIsEmpty() and
 * the current cell.
 */
#include "examtablepanel.h"

#include "accessiblebases.h"
#include "examtablecolumns.h"
#include "focusframe.h"
#include "rolecolour.h"
#include "twips.h"
#include "windowlayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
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
    // Uniting a null rectangle with another gives the other, so starting empty does not pull the
    // area towards 0, 0.
    QRect area;
    for (const LineSpec &l : kExamTableRules)
        area |= Twips::line(l.line, l.widthPx);
    for (const ExamColumnSpec &c : kExamColumns) {
        // One rectangle spans a whole column: with 6 rows, five pitches down to the last row's top
        // plus one cell height.
        area |= Twips::rect({c.left, kExamRowTop, c.width, kExamRowPitch * (kRows - 1) + kExamCellHeight});
    }
    return area;
}

// One cell of the table: its label's own object, named by the label's text,
// at the label's place, so that the label's own change events come from
// inside the table.
class ExamCellAccessible final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit ExamCellAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::Cell) {}

    // A cell of a row that holds no subject says so in its description.
    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return label()->text();
        if (t == QAccessible::Description && panel() && panel()->rowIsEmpty(rowIndex()))
            return QStringLiteral("empty row");
        return QString();
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        // The keyboard focus stays on the panel, so a cell's focused state is derived: the panel
        // has the focus and this label is its current cell.
        s.focused = panel() && panel()->hasFocus() && panel()->isCurrentCell(label());
        return s;
    }
    [[nodiscard]] QStringList actionNames() const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTableCellInterface
    [[nodiscard]] bool isSelected() const override { return false; }
    [[nodiscard]] QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        const QLabel *header = panel() ? panel()->header(columnIndex()) : nullptr;
        // The header is null until setHeaders() has been called; the cell then reports no header
        // cells.
        if (!header)
            return {};
        return {QAccessible::queryAccessibleInterface(const_cast<QLabel *>(header))};
    }
    [[nodiscard]] QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    [[nodiscard]] int columnIndex() const override { return position().second; }
    [[nodiscard]] int rowIndex() const override { return position().first; }
    [[nodiscard]] int columnExtent() const override { return 1; }
    [[nodiscard]] int rowExtent() const override { return 1; }
    [[nodiscard]] QAccessibleInterface *table() const override
    {
        return panel() ? QAccessible::queryAccessibleInterface(panel()) : nullptr;
    }

private:
    [[nodiscard]] QLabel *label() const { return static_cast<QLabel *>(widget()); }
    // The cast gives null when the label's parent is no exam table panel, hence the tests in the
    // methods that use it.
    [[nodiscard]] ExamTablePanel *panel() const { return qobject_cast<ExamTablePanel *>(widget()->parentWidget()); }
    [[nodiscard]] std::pair<int, int> position() const
    {
        return panel() ? panel()->cellPosition(label()) : std::pair<int, int>{-1, -1};
    }
};

// The panel as a table; its children are its cells' labels, row by row.
class ExamTableAccessible final : public ReadOnlyAccessibleTable {
public:
    explicit ExamTableAccessible(ExamTablePanel *panel) : ReadOnlyAccessibleTable(panel, QStringLiteral("Exam table"))
    {
    }

    [[nodiscard]] int childCount() const override { return kRows * kColumns; }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= kRows * kColumns)
            return nullptr;
        // Children are numbered row by row from 0, while cell() takes rows from 1: index 9 gives 9
        // / 4 + 1 = row 3 and 9 % 4 = column 1.
        return QAccessible::queryAccessibleInterface(panel()->cell(index / kColumns + 1, index % kColumns));
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // The inverse of child(): position 2, 1 gives 2 * 4 + 1 = 9. An object that is not a label
        // casts to null, which matches no cell of the filled table and so ends as -1.
        const auto [row, column] = panel()->cellPosition(qobject_cast<const QLabel *>(child->object()));
        return row < 0 ? -1 : row * kColumns + column;
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < kRows * kColumns; ++i) {
            QAccessibleInterface *c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    [[nodiscard]] QAccessibleInterface *focusChild() const override
    {
        if (!panel()->hasFocus())
            return nullptr;
        // currentRow() counts from 0, so it goes into the child index without the shift that
        // cell() needs.
        return child(panel()->currentRow() * kColumns + panel()->currentColumn());
    }

    // QAccessibleTableInterface: a table to read, with nothing to select.
    [[nodiscard]] QAccessibleInterface *cellAt(int row, int column) const override
    {
        // The column needs its own test: row 0, column 4 would otherwise become child 4, the first
        // cell of the next row.
        if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
            return nullptr;
        return child(row * kColumns + column);
    }
    [[nodiscard]] QString columnDescription(int column) const override
    {
        const QLabel *h = (column >= 0 && column < kColumns) ? panel()->header(column) : nullptr;
        return h ? h->text() : QString();
    }
    [[nodiscard]] QString rowDescription(int) const override { return {}; }
    [[nodiscard]] int columnCount() const override { return kColumns; }
    [[nodiscard]] int rowCount() const override { return kRows; }

private:
    [[nodiscard]] ExamTablePanel *panel() const { return static_cast<ExamTablePanel *>(widget()); }
};

// Qt passes the class name from the meta-object, namespace included, so these strings must follow
// any renaming of the two widget classes. The widget test comes before the static casts, and null
// leaves the object to Qt's other factories.
QAccessibleInterface *tableAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("slotwise::ExamTablePanel"))
        return new ExamTableAccessible(static_cast<ExamTablePanel *>(object));
    if (className == QLatin1String("slotwise::ExamCellLabel"))
        return new ExamCellAccessible(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

ExamTablePanel::ExamTablePanel(QWidget *parent, const QPalette &palette) : QWidget(parent)
{
    static const bool factory = (QAccessible::installFactory(tableAccessible), true);
    Q_UNUSED(factory);
    setObjectName(QStringLiteral("ExamTable"));
    const QRect area = tableArea();
    setGeometry(area);
    // The parameter hides the inherited palette(), hence the explicit this. Only the window colour
    // is taken over; the panel's other colours stay as they were.
    QPalette background = this->palette();
    background.setColor(QPalette::Window, palette.color(QPalette::Window));
    setPalette(background);
    setAutoFillBackground(true);
    // Rows run from 1 here because the object names do; the position and the array index take one
    // off, so sub1 sits at kExamRowTop and in m_cells[0].
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const ExamColumnSpec &c = kExamColumns[col];
            const TwipRect r{c.left, kExamRowTop + kExamRowPitch * (row - 1), c.width, kExamCellHeight};
            auto *label = new ExamCellLabel(this);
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
    // The rules are in the window's coordinates, so the panel's own position is taken off. The
    // cells were placed relative to the area's corner instead; if the panel were moved from there,
    // cells and rules would no longer line up.
    const QPoint origin = pos();
    for (const LineSpec &l : kExamTableRules) {
        const QRect r = Twips::line(l.line, l.widthPx).translated(-origin);
        if (event->region().intersects(r))
            p.fillRect(r, colour);
    }
}

void ExamTablePanel::showRow(int row, const ExamCells &cells)
{
    // The order must be that of kExamColumns, since the index picks the label in the row.
    const std::array<const QString *, kColumns> texts{&cells.date, &cells.subject, &cells.section, &cells.time};
    for (int col = 0; col < kColumns; ++col) {
        QLabel *label = m_cells[row - 1][col];
        // A cell whose text stays the same gets no setText(), so it causes no repaint and no
        // change event for screen readers.
        if (label->text() != *texts[col])
            label->setText(*texts[col]);
    }
}

ExamCellLabel::ExamCellLabel(ExamTablePanel *panel) : QLabel(panel) {}

void ExamCellLabel::paintEvent(QPaintEvent *event)
{
    // The label paints first, so that the frame lies on top of its background and text.
    QLabel::paintEvent(event);
    const auto *panel = static_cast<const ExamTablePanel *>(parentWidget());
    if (panel->hasFocus() && panel->isCurrentCell(this)) {
        QPainter p(this);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height. For a
        // label 60 pixels wide, the reduced width of 59 puts the right line at x = 59, its last
        // visible column.
        paintFocusFrame(p, rect().adjusted(0, 0, -1, -1));
    }
}

std::pair<int, int> ExamTablePanel::cellPosition(const QLabel *cell) const
{
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (m_cells[row][col] == cell)
                return {row, col};
        }
    }
    return {-1, -1};
}

bool ExamTablePanel::rowIsEmpty(int row) const
{
    if (row < 0 || row >= kRows)
        return false;
    for (const QLabel *cell : m_cells[row]) {
        if (!cell->text().isEmpty())
            return false;
    }
    return true;
}

bool ExamTablePanel::isCurrentCell(const QLabel *cell) const
{
    return m_cells[m_row][m_column] == cell;
}

void ExamTablePanel::setCurrentCell(int row, int column)
{
    // Positions outside the table are dropped, so the arrows stop at the edges without wrapping.
    // Staying on the same cell also ends here and sends no second focus event.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns || (row == m_row && column == m_column))
        return;
    QLabel *const before = m_cells[m_row][m_column];
    m_row = row;
    m_column = column;
    // Without the focus no frame shows and nothing is to be told; the new position is kept, and
    // focusInEvent() uses it later.
    if (!hasFocus())
        return;
    // Both cells are repainted, the old one to lose its frame and the new one to gain it; each
    // decides by isCurrentCell(), so the position has to be changed before they paint.
    before->update();
    m_cells[m_row][m_column]->update();
    QAccessibleEvent event(m_cells[m_row][m_column], QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void ExamTablePanel::keyPressEvent(QKeyEvent *event)
{
    // Arrows on the numeric keypad carry the keypad modifier, so it is masked out. Combinations
    // with other modifiers, such as Ctrl+Left, go to the base class, which leaves them to the
    // parent widget.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    // At an edge the move is refused, yet the key still counts as handled: only the default branch
    // passes it on.
    case Qt::Key_Left: setCurrentCell(m_row, m_column - 1); break;
    case Qt::Key_Right: setCurrentCell(m_row, m_column + 1); break;
    case Qt::Key_Up: setCurrentCell(m_row - 1, m_column); break;
    case Qt::Key_Down: setCurrentCell(m_row + 1, m_column); break;
    case Qt::Key_Home: setCurrentCell(m_row, 0); break;
    case Qt::Key_End: setCurrentCell(m_row, kColumns - 1); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

// Qt tells of the panel's focus after this handler: the cell's own focus
// event follows it, so that screen readers end on the cell.
void ExamTablePanel::focusInEvent(QFocusEvent *)
{
    m_cells[m_row][m_column]->update();
    tellFocusLater();
}

void ExamTablePanel::focusOutEvent(QFocusEvent *)
{
    // The panel no longer has the focus when the cell paints again, so its frame goes; the current
    // position stays for the next time.
    m_cells[m_row][m_column]->update();
}

void ExamTablePanel::tellFocusLater()
{
    // The queued call runs once control is back in the event loop, after Qt's own focus event.
    // With the panel as its context, it is dropped if the panel is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The focus may have moved on while the call was queued. The cell is also looked up
            // only now, so an arrow key pressed in between leads to the newer cell.
            if (!hasFocus())
                return;
            QAccessibleEvent event(m_cells[m_row][m_column], QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        },
        Qt::QueuedConnection);
}

} // namespace slotwise
