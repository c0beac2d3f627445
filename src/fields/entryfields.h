#pragma once

#include "formvariables.h"

#include <array>

namespace slotwise {

// The add panel's nine entry fields in the panel's order: name, section, the
// exam's day, month and year, its start and end time. The order the Tab key
// takes through them, the one a subject is checked in, and all that the
// panel's enabling, Ok's release step, its refusal and Remove All act on.
inline constexpr std::array<FieldId, 9> kEntryFields{
    FieldId::SubjectName, FieldId::Section,     FieldId::ExamDay, FieldId::ExamMonth, FieldId::ExamYear,
    FieldId::StartHour,   FieldId::StartMinute, FieldId::EndHour, FieldId::EndMinute,
};

} // namespace slotwise
