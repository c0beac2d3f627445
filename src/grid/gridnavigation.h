#pragma once

// Moving through the grid's slots from the keyboard, in screen order: rows
// S, U, M, T, W from top to bottom, each slot by its start time.

#include <cstdint>

namespace slotwise {

enum class GridMove : std::uint8_t { Left, Right, Up, Down, Home, End };

// The slot that `move` reaches from `slot`; `slot` itself at an edge of the
// grid. Up and Down reach the slot of the row above or below whose hours,
// start included and end excluded, hold the start of `slot`.
[[nodiscard]] int slotAfterMove(int slot, GridMove move);

// Where the keyboard stands in the grid: the slot, and the minute that a run
// of Up and Down moves keeps, as a text editor keeps its column (none
// outside such a run).
struct GridCursor {
    int slot = 0;
    int runMinute = -1;
    friend bool operator==(const GridCursor &a, const GridCursor &b)
    {
        return a.slot == b.slot && a.runMinute == b.runMinute;
    }
};

// The cursor after `move`. Up and Down reach the slot of the next row whose
// hours hold the minute where the run began (the start of the slot it began
// on), so that Up then Down comes back; every other move ends the run.
[[nodiscard]] GridCursor cursorAfterMove(GridCursor cursor, GridMove move);

// The Divider at the right edge of `slot`; kNoSlot on a row's last slot,
// where an EndMarker or nothing stands.
[[nodiscard]] int dividerRightOf(int slot);

} // namespace slotwise
