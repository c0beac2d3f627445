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

// State the main window carries between events, all 0 once it has loaded.
// Each name field keeps a latch: the first digit key that goes down while it
// is open records the name's expected full length (its length then + 3) and
// closes it; the field rules and the panel's presses open it again. The
// expected length is set again, never cleared.
struct FormVariables {
    // The subject name to add.
    qint16 nameDigitDown = 0;      // a digit key went down since the latch opened
    qint16 nameExpectedLength = 0; // where the character rule stops typing
    qint16 nameLengthLatched = 0;  // while 1, the expected length stays
    // The subject name to remove, likewise.
    qint16 removeExpectedLength = 0;
    qint16 removeDigitDown = 0;
    qint16 removeLengthLatched = 0;
    // During one "Remove": the compared labels that did not hold the name.
    qint16 unmatchedLabels = 0;
};

} // namespace slotwise
