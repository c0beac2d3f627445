#pragma once

#include "subjectform.h"

namespace slotwise {

// The "Ok" press of the add panel. Pads the one-digit date and time fields
// with a leading zero, then either selects a subject already in the exam
// table, refuses the entry with one message, or writes it into the first free
// row and makes it the ChosenSubject. A name is complete when it is letters
// followed by exactly three digits. Every press ends by disabling the entry
// fields when no row is free, enabling the remove controls when row 1 is
// taken, and setting the name field's latches (n, X, p) to describe the text
// it then holds.
void acceptSubject(SubjectContext &ctx);

} // namespace slotwise
