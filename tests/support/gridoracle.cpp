/*
 * Compares a grid in its current state with the starting layout in kSlots and kDividers and
 * returns a description of the first mismatch, or an empty string. The first loop checks each slot
 * by itself, the second ties slot edges to their dividers, and the last checks the outer edges of
 * each row. It only reads the grid, so it can be called after any step.
 */
#include "gridoracle.h"

#include "gridgeometry.h"

namespace slotwise::testing {

namespace {

QString rectText(const TwipRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

} // namespace

QString gridFault(const WeekGrid &grid)
{
    for (int s : WeekGrid::allSlots()) {
        const TwipRect b = grid.blockRect(s);
        const TwipRect t = grid.tagRect(s);
        // A lambda, so the text is put together only when a check fails.
        const auto where = [&] {
            return QLatin1String(kSlots[s].block) + QStringLiteral(" block ") + rectText(b) + QStringLiteral(" tag ")
                + rectText(t) + QStringLiteral(": ");
        };
        if (t.left != b.left || t.width != b.width)
            return where() + QStringLiteral("the tag does not stand over its block");
        if (b.width < 0)
            return where() + QStringLiteral("a negative width");
        if (b.top != kSlots[s].blockRect.top || t.top != kSlots[s].tagRect.top)
            return where() + QStringLiteral("moved up or down");
        // Equality is the fault here: an occupied slot with an empty text gives true on both
        // sides, and a free slot with a text gives false on both.
        if (grid.isOccupied(s) == grid.slotText(s).isEmpty())
            return where() + QStringLiteral("occupied is not the same as holding a text \"%1\"").arg(grid.slotText(s));
    }
    // A slot edge moves exactly as far as the Divider on it: so a step keeps
    // the outer edges of its pair, and slots without a Divider never move.
    for (int i = 0; i < WeekGrid::DividerCount; ++i) {
        const DividerSpec &d = kDividers[i];
        const int left = grid.dividerLeft(i);
        const auto where = [&] { return QStringLiteral("Divider %1 at %2: ").arg(i).arg(left); };
        // End markers are dealt with first and skipped, so their leftSlot and rightSlot are never
        // used as indexes.
        if (d.isEndMarker()) {
            if (left != d.rect.left)
                return where() + QStringLiteral("an end marker moved from %1").arg(d.rect.left);
            continue;
        }
        // Measured from the starting position. A Divider moved from 1000 to 1050 gives 50, so the
        // left slot must end 50 further right and the right slot must start 50 further right.
        const int delta = left - d.rect.left;
        if (grid.blockRect(d.leftSlot).right() != kSlots[d.leftSlot].blockRect.right() + delta)
            return where() + QStringLiteral("the left slot ends at %1").arg(grid.blockRect(d.leftSlot).right());
        if (grid.blockRect(d.rightSlot).left != kSlots[d.rightSlot].blockRect.left + delta)
            return where() + QStringLiteral("the right slot starts at %1").arg(grid.blockRect(d.rightSlot).left);
    }
    for (int s : WeekGrid::allSlots()) {
        // The test for s == 0 has to come first, as it keeps s - 1 from going below the table.
        // This relies on kSlots listing the slots of a row together.
        const bool firstOfRow = s == 0 || kSlots[s - 1].row != kSlots[s].row;
        const bool lastOfRow = s + 1 == WeekGrid::SlotCount || kSlots[s + 1].row != kSlots[s].row;
        if (firstOfRow && grid.blockRect(s).left != kSlots[s].blockRect.left)
            return QLatin1String(kSlots[s].block)
                + QStringLiteral(": the first of its row starts at %1").arg(grid.blockRect(s).left);
        if (lastOfRow && grid.blockRect(s).right() != kSlots[s].blockRect.right())
            return QLatin1String(kSlots[s].block)
                + QStringLiteral(": the last of its row ends at %1").arg(grid.blockRect(s).right());
    }
    return {};
}

} // namespace slotwise::testing
