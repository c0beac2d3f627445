#pragma once

#include "subjectform.h"

namespace slotwise {

// The "Remove" press: takes the upper-cased name in Text6 out of every slot,
// exam row and the ChosenSubject that hold it exactly. An empty name is
// reported as empty, an incomplete one as incomplete, yet the press goes on; a
// complete name that nothing held gives "Subject Not Found" after every change
// has been made. Text6's latches (m, c, d) then describe the text it holds.
void removeSubject(SubjectContext &ctx);

// The "Remove All" press: empties the grid, the exam table, the ChosenSubject
// and all ten fields without asking. Slot boundaries stay where they are.
void removeAllSubjects(SubjectContext &ctx);

} // namespace slotwise
