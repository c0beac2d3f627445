#pragma once

// What a screen reader says about a slot or a Divider beyond its visible text:
// the day row, the slot's hours and whether it is free.

#include "gridgeometry.h"

#include <QString>

namespace slotwise {

// "S", "U", "M", "T" or "W".
[[nodiscard]] QChar rowLetter(DayRow row);

// 60 minutes in the hourly rows S, M and W, 90 in the rows U and T.
[[nodiscard]] int slotMinutes(DayRow row);

// "9:00", "15:30": minutes after midnight as the hour and two-digit minutes.
[[nodiscard]] QString clockText(int minutes);

// "row M, 9:00 to 10:00, CS101"; "row U, 8:00 to 9:30, free" when text is
// empty.
[[nodiscard]] QString slotDescription(DayRow row, int startMinute, int endMinute, const QString &text);

// "row M, 9:00 to 10:00": a slot's row and hours, the part of its
// description that never changes.
[[nodiscard]] QString slotPlace(int slot);

// The description from a slot's place and its text.
[[nodiscard]] QString slotDescription(const QString &place, const QString &text);

// The description of a slot (an index in kSlots) holding text. The hours are
// the slot's own on the grid's time scale; moving a Divider does not change
// them.
[[nodiscard]] QString slotDescription(int slot, const QString &text);

// "moves the boundary between row S, 8:00 to 9:00 and row S, 9:00 to 10:00";
// "end of row U" for an EndMarker.
[[nodiscard]] QString dividerDescription(int divider);

// The description above and where the Divider stands, `offset` twips from
// its start: ", at its start", ", moved 1 step left", ", moved 3 steps
// right" (a step is `step` twips). An EndMarker's description alone.
[[nodiscard]] QString dividerDescription(int divider, int offset, int step);

} // namespace slotwise
