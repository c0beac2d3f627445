#pragma once

// What a screen reader says about a slot or a Divider beyond its visible text:
// the day row, the slot's hours and whether it is free.

#include "gridgeometry.h"

#include <QString>

namespace slotwise {

// "9:05", "16:30": minutes after midnight as the hour and two-digit minutes.
[[nodiscard]] QString clockText(int minutes);

// "row M, 9:00 to 10:00, CS101" for a slot (an index in kSlots) holding
// text; "row U, 8:00 to 9:30, free" when text is empty. The hours are the
// slot's own on the grid's time scale; moving a Divider does not change them.
[[nodiscard]] QString slotDescription(int slot, const QString &text);

// "moves the boundary between row S, 8:00 to 9:00 and row S, 9:00 to 10:00";
// "end of row U" for an EndMarker.
[[nodiscard]] QString dividerDescription(int divider);

// The description above and where the Divider stands, `offset` twips from
// its start: ", at its start", ", moved 1 step left", ", moved 3 steps
// right" (a step is `step` twips). An EndMarker's description alone.
[[nodiscard]] QString dividerDescription(int divider, int offset, int step);

} // namespace slotwise
