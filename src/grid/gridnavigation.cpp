/*
 * Finds slots by searching kSlots, whose order by row and start time does the work: a neighbour
 * within the row is the next index, and a vertical move looks up a minute in the adjacent row. The
 * functions hold no state; the caller passes the cursor in and keeps the one returned.
 */
#include "gridnavigation.h"

#include "gridgeometry.h"
#include "slotdescription.h"

namespace slotwise {

namespace {

constexpr int kSlotCount = int(kSlots.size());

int firstOfRow(DayRow row)
{
    for (int s = 0; s < kSlotCount; ++s) {
        if (kSlots[s].row == row)
            return s;
    }
    return kNoSlot;
}

int lastOfRow(DayRow row)
{
    for (int s = kSlotCount - 1; s >= 0; --s) {
        if (kSlots[s].row == row)
            return s;
    }
    return kNoSlot;
}

// The slot of `row` whose hours hold `minute`; kNoSlot when none does.
int slotHolding(DayRow row, int minute)
{
    // s9 starts at 540, and in row U that minute falls in u8, 480 to 570. The excluded end keeps a
    // boundary minute such as 570 from matching two slots.
    for (int s = 0; s < kSlotCount; ++s) {
        const SlotSpec &layout = kSlots[s];
        if (layout.row == row && layout.startMinute <= minute && minute < layout.startMinute + slotMinutes(row))
            return s;
    }
    return kNoSlot;
}

} // namespace

int slotAfterMove(int slot, GridMove move)
{
    if (slot < 0 || slot >= kSlotCount)
        return slot;
    const SlotSpec &layout = kSlots[slot];
    const int rowIndex = int(layout.row);
    int reached = kNoSlot;
    switch (move) {
    case GridMove::Left:
        // Adjacent indexes can belong to different rows: u8 (9) follows s16 (8), so the row is
        // compared too.
        if (slot > 0 && kSlots[slot - 1].row == layout.row)
            reached = slot - 1;
        break;
    case GridMove::Right:
        if (slot + 1 < kSlotCount && kSlots[slot + 1].row == layout.row)
            reached = slot + 1;
        break;
    case GridMove::Up:
        if (rowIndex > 0)
            reached = slotHolding(DayRow(rowIndex - 1), layout.startMinute);
        break;
    case GridMove::Down:
        if (rowIndex < int(DayRow::W))
            reached = slotHolding(DayRow(rowIndex + 1), layout.startMinute);
        break;
    case GridMove::Home: reached = firstOfRow(layout.row); break;
    case GridMove::End: reached = lastOfRow(layout.row); break;
    }
    return reached == kNoSlot ? slot : reached;
}

GridCursor cursorAfterMove(GridCursor cursor, GridMove move)
{
    if (cursor.slot < 0 || cursor.slot >= kSlotCount)
        return cursor;
    if (move != GridMove::Up && move != GridMove::Down)
        return {slotAfterMove(cursor.slot, move), -1};
    const SlotSpec &layout = kSlots[cursor.slot];
    // From s9, Down keeps 540 and gives u8, and a second Down gives m9, where the start of u8
    // would have led to m8.
    const int minute = cursor.runMinute >= 0 ? cursor.runMinute : layout.startMinute;
    const int row = int(layout.row) + (move == GridMove::Up ? -1 : 1);
    // At the top or bottom edge the slot stays, but the run goes on.
    if (row < 0 || row > int(DayRow::W))
        return {cursor.slot, minute};
    const int reached = slotHolding(DayRow(row), minute);
    return {reached == kNoSlot ? cursor.slot : reached, minute};
}

int dividerRightOf(int slot)
{
    // EndMarkers have no left-hand slot.
    if (slot == kNoSlot)
        return kNoSlot;
    for (int d = 0; d < int(kDividers.size()); ++d) {
        if (kDividers[d].leftSlot == slot)
            return d;
    }
    return kNoSlot;
}

} // namespace slotwise
