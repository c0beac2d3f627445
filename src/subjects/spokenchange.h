#pragma once

// What a screen reader is told after a press changed the grid or the exam
// table: the change in words, worked out from the state before and after it.

#include "examtable.h"
#include "weekgrid.h"

#include <QString>

#include <array>

namespace slotwise {

// The slot texts, the exam table's subjects, the Divider places and the
// ChosenSubject, as a press leaves them.
struct SpokenState {
    std::array<QString, WeekGrid::SlotCount> slotTexts;
    std::array<QString, ExamTable::RowCount> examSubjects;
    std::array<int, WeekGrid::DividerCount> dividerLefts{};
    QString chosen;
};

[[nodiscard]] SpokenState spokenState(const WeekGrid &grid, const ExamTable &table);

// "M 9:00 to 10:00": a slot's row letter and hours.
[[nodiscard]] QString slotHours(int slot);

// The change from `before` to `after` in words; empty when nothing changed.
//   "CS101 placed, M 9:00 to 10:00"            one slot filled
//   "M 9:00 to 10:00 freed"                    one slot emptied alone
//   "boundary moved 1 step right, 3 steps from its start"
//   "CS101 added to the exam table, row 1"
//   "CS101 removed from the exam table and 2 slots"
//   "CS101 chosen"                             the choice alone changed
// A step is `dividerStep` twips.
[[nodiscard]] QString spokenChange(const SpokenState &before, const SpokenState &after, int dividerStep);

} // namespace slotwise
