#pragma once

// What holds for the week grid after any sequence of presses, stated apart
// from the grid: its tests and the soak both check it.

#include "weekgrid.h"

#include <QString>

namespace slotwise::testing {

// The first way the grid breaks its geometry ("" when it holds): each tag
// stands over its block at its own top, no width is negative, a slot is
// occupied exactly when it has a text, a slot edge moves exactly as far as the
// Divider on it, end markers never move, and the outer edges of every row stay
// where they started.
[[nodiscard]] QString gridFault(const WeekGrid &grid);

} // namespace slotwise::testing
