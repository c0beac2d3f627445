#include "weekgridaccessible.h"

#include "accessiblebases.h"
#include "gridnavigation.h"
#include "gridpress.h"
#include "slotdescription.h"
#include "weekgridview.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <array>

namespace slotwise {

namespace {

const QString kPlace = QStringLiteral("Place");
const QString kFree = QStringLiteral("Free");
const QString kMoveLeft = QStringLiteral("Move left");
const QString kMoveRight = QStringLiteral("Move right");
const QString kBoundaryLeft = QStringLiteral("Move boundary left");
const QString kBoundaryRight = QStringLiteral("Move boundary right");

// The grid as a table: the five day rows, and eighteen half-hour columns
// from the first slot's start; a slot is one cell spanning its hours. The
// column headers follow the scene's children. Qt 6.4's AT-SPI bridge carries
// the table but not the cells' own table-cell interface; it takes a column's
// header from the row S cell over it (the first of that cell's two), and
// reads an index's row and column as if the children ran row by row.
constexpr int kRowCount = int(DayRow::W) + 1;
constexpr int kFirstMinute = kSlots[0].startMinute;
constexpr int kColumnMinutes = 30;
constexpr int kColumnCount = (17 * 60 - kFirstMinute) / kColumnMinutes;
constexpr int kChildCount = GridScene::ChildCount + kColumnCount;

[[nodiscard]] int firstColumn(int slot)
{
    return (kSlots.at(slot).startMinute - kFirstMinute) / kColumnMinutes;
}

[[nodiscard]] int columnSpan(int slot)
{
    return slotMinutes(kSlots.at(slot).row) / kColumnMinutes;
}

// The slot that covers a cell; kNoSlot outside the table.
[[nodiscard]] int slotAtCell(int row, int column)
{
    for (int s = 0; s < int(kSlots.size()); ++s) {
        if (int(kSlots[s].row) == row && firstColumn(s) <= column && column < firstColumn(s) + columnSpan(s))
            return s;
    }
    return kNoSlot;
}

// "8:00", "16:30": a column's start.
[[nodiscard]] QString columnStart(int column)
{
    return clockText(kFirstMinute + column * kColumnMinutes);
}

[[nodiscard]] int dayCaptionChild(DayRow row)
{
    return *GridScene::childOf({GridElementKind::Caption, int(row)});
}

class GridAccessible;

// One caption, slot or Divider of the view. Its rectangle is its element's
// (a slot's that of its SlotBlock), at least one pixel wide, because the
// accessibility bridge drops the extents of an empty one.
class GridElementAccessible final : public AccessibleLeaf<WeekGridView>,
                                    public QAccessibleActionInterface,
                                    public QAccessibleTableCellInterface {
public:
    GridElementAccessible(WeekGridView *view, int child) : AccessibleLeaf(view), m_child(child) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (!view())
            return {};
        const GridElement e = GridScene::elementOfChild(m_child);
        switch (t) {
        case QAccessible::Name:
            return view()->elementText(
                e.kind == GridElementKind::SlotBlock ? GridElement{GridElementKind::SlotTag, e.index} : e);
        case QAccessible::Description:
            if (e.kind == GridElementKind::SlotBlock)
                return view()->slotDescription(e.index);
            if (e.kind == GridElementKind::Divider)
                return view()->dividerDescription(e.index);
            return {};
        default: return {};
        }
    }

    [[nodiscard]] QRect rect() const override
    {
        if (!view())
            return {};
        QRect r = view()->elementRect(GridScene::elementOfChild(m_child));
        if (r.width() < 1)
            r.setWidth(1);
        if (r.height() < 1)
            r.setHeight(1);
        return QRect(view()->mapToGlobal(r.topLeft()), r.size());
    }

    [[nodiscard]] QAccessible::Role role() const override
    {
        return GridScene::elementOfChild(m_child).kind == GridElementKind::SlotBlock ? QAccessible::Button
                                                                                     : QAccessible::StaticText;
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!view() || !view()->isVisible()) {
            s.invisible = true;
            return s;
        }
        const GridElement e = GridScene::elementOfChild(m_child);
        if (e.kind == GridElementKind::SlotBlock) {
            s.focusable = true;
            s.focused = view()->hasFocus() && view()->currentSlot() == e.index;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::TableCellInterface && isSlot())
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // A slot also moves the Divider at its right edge, as Ctrl+arrows do;
    // a row's last slot has none.
    [[nodiscard]] QStringList actionNames() const override
    {
        const GridElement e = GridScene::elementOfChild(m_child);
        if (e.kind == GridElementKind::SlotBlock && dividerRightOf(e.index) != kNoSlot)
            return {kPlace, kFree, kBoundaryLeft, kBoundaryRight};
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
        if (!view() || !actionNames().contains(name))
            return;
        const GridElement e = GridScene::elementOfChild(m_child);
        const Qt::MouseButton button =
            (name == kPlace || name == kMoveLeft || name == kBoundaryLeft) ? Qt::LeftButton : Qt::RightButton;
        if (name == kBoundaryLeft || name == kBoundaryRight)
            view()->pressDividerLater(dividerRightOf(e.index), button);
        else if (e.kind == GridElementKind::SlotBlock)
            view()->pressSlotLater(e.index, button);
        else
            view()->pressDividerLater(e.index, button);
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == kPlace)
            return {QStringLiteral("Space")};
        if (name == kFree)
            return {QStringLiteral("Delete")};
        if (name == kMoveLeft || name == kBoundaryLeft)
            return {QStringLiteral("Ctrl+Left")};
        if (name == kMoveRight || name == kBoundaryRight)
            return {QStringLiteral("Ctrl+Right")};
        return {};
    }

    // QAccessibleTableCellInterface, for slots: a cell at its row, spanning
    // its hours, as a spreadsheet's merged cell.
    [[nodiscard]] bool isSelected() const override { return false; }
    [[nodiscard]] QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        QAccessibleInterface *grid = parent();
        QList<QAccessibleInterface *> headers;
        for (int c = columnIndex(); grid && c < columnIndex() + columnExtent(); ++c)
            headers << grid->child(GridScene::ChildCount + c);
        return headers;
    }
    [[nodiscard]] QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        QAccessibleInterface *grid = parent();
        if (!grid)
            return {};
        return {grid->child(dayCaptionChild(kSlots.at(slot()).row))};
    }
    [[nodiscard]] int columnIndex() const override { return firstColumn(slot()); }
    [[nodiscard]] int rowIndex() const override { return int(kSlots.at(slot()).row); }
    [[nodiscard]] int columnExtent() const override { return columnSpan(slot()); }
    [[nodiscard]] int rowExtent() const override { return 1; }
    [[nodiscard]] QAccessibleInterface *table() const override { return parent(); }

    using AccessibleLeaf::child;
    [[nodiscard]] int child() const { return m_child; }

private:
    [[nodiscard]] bool isSlot() const { return GridScene::elementOfChild(m_child).kind == GridElementKind::SlotBlock; }
    [[nodiscard]] int slot() const { return GridScene::elementOfChild(m_child).index; }

    const int m_child;
};

// The header of one half-hour column, named by its start time, along the
// hour captions over that half of the row S slot beneath it.
class ColumnHeaderAccessible final : public AccessibleLeaf<WeekGridView> {
public:
    ColumnHeaderAccessible(WeekGridView *view, int column) : AccessibleLeaf(view), m_column(column) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? columnStart(m_column) : QString();
    }
    [[nodiscard]] QRect rect() const override
    {
        if (!view())
            return {};
        const QRect below = view()->elementRect({GridElementKind::SlotBlock, slotAtCell(0, m_column)});
        const QRect captions = view()->elementRect({GridElementKind::Caption, int(kDayCaptions.size())});
        const int half = (below.width() + 1) / 2;
        const int left = m_column % 2 == 0 ? below.left() : below.left() + half;
        const int width = std::max(1, m_column % 2 == 0 ? half : below.width() - half);
        return QRect(view()->mapToGlobal(QPoint(left, captions.top())), QSize(width, std::max(1, captions.height())));
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !view() || !view()->isVisible();
        return s;
    }

private:
    const int m_column;
};

// The view: its children are made on first use and kept by Qt's cache of
// accessible objects; they are removed from it with the view.
class GridAccessible final : public ReadOnlyAccessibleTable {
public:
    explicit GridAccessible(WeekGridView *view) : ReadOnlyAccessibleTable(view, QStringLiteral("Week grid")) {}
    ~GridAccessible() override
    {
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    [[nodiscard]] int childCount() const override { return kChildCount; }

    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= kChildCount)
            return nullptr;
        if (!m_ids[index]) {
            QAccessibleInterface *iface = nullptr;
            if (index < GridScene::ChildCount)
                iface = new GridElementAccessible(view(), index);
            else
                iface = new ColumnHeaderAccessible(view(), index - GridScene::ChildCount);
            m_ids[index] = QAccessible::registerAccessibleInterface(iface);
        }
        return QAccessible::accessibleInterface(m_ids[index]);
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < kChildCount; ++i) {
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

    // QAccessibleTableInterface: rows S to W, half-hour columns; nothing to
    // select.
    [[nodiscard]] QAccessibleInterface *cellAt(int row, int column) const override
    {
        const int slot = slotAtCell(row, column);
        return slot == kNoSlot ? nullptr : child(*GridScene::childOf({GridElementKind::SlotBlock, slot}));
    }
    [[nodiscard]] QString columnDescription(int column) const override
    {
        return column >= 0 && column < kColumnCount ? columnStart(column) : QString();
    }
    [[nodiscard]] QString rowDescription(int row) const override
    {
        return row >= 0 && row < kRowCount ? QString(QLatin1Char(rowLetter(DayRow(row)))) : QString();
    }
    [[nodiscard]] int columnCount() const override { return kColumnCount; }
    [[nodiscard]] int rowCount() const override { return kRowCount; }

private:
    [[nodiscard]] WeekGridView *view() const { return static_cast<WeekGridView *>(widget()); }
    mutable std::array<QAccessible::Id, kChildCount> m_ids{};
};

// Qt passes the class name from the meta-object, so the string must match the qualified name
// exactly; after a rename the view would silently lose this interface. Returning null leaves the
// object to Qt's other factories.
QAccessibleInterface *gridAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("slotwise::WeekGridView") && object && object->isWidgetType())
        return new GridAccessible(static_cast<WeekGridView *>(object));
    return nullptr;
}

} // namespace

void installWeekGridAccessibility()
{
    // The initialiser of a local static runs once, so every view's constructor can call this
    // without adding the factory again.
    static const bool installed = (QAccessible::installFactory(gridAccessible), true);
    Q_UNUSED(installed);
}

} // namespace slotwise
