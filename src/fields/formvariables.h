#pragma once

#include <QtGlobal>

#include <cstdint>

namespace slotwise {

// The ten text fields of the main window, numbered as their controls are; the
// window's field table gives each its control name.
enum class FieldId : std::uint8_t {
    SubjectName = 1, // the subject to add
    ExamDay,
    Section,
    StartHour,
    EndHour,
    RemoveName, // the subject to remove
    StartMinute,
    EndMinute,
    ExamMonth,
    ExamYear,
};

// State the main window carries between events: n, X, p for the name field
// Text1, m, c, d for the remove field Text6, and the removal count r.
struct FormVariables {
    qint16 n = 0;
    qint16 X = 0;
    qint16 p = 0;
    qint16 m = 0;
    qint16 c = 0;
    qint16 d = 0;
    qint16 r = 0;
};

} // namespace slotwise
