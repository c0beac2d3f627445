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

// The Divider at the right edge of `slot`; kNoSlot on a row's last slot,
// where an EndMarker or nothing stands.
[[nodiscard]] int dividerRightOf(int slot);

} // namespace slotwise
