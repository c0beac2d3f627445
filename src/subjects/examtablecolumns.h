#pragma once

// Where the exam table stands in the main window, in twips: a row of column
// headers over six rows of cells, date | subject | section | time. The print
// sheet draws the same table lower down its page, by an offset of its own.

#include <array>
#include <cstdint>

namespace slotwise {

enum class ExamColumn : std::uint8_t { Date, Subject, Section, Time };

struct ExamColumnSpec {
    const char *header; // the header label's name
    const char16_t *headerText;
    const char *suffix; // "d", "", "s", "t" after "sub<k>"
    int left;
    int width;
};

// Indexed by ExamColumn.
inline constexpr std::array<ExamColumnSpec, 4> kExamColumns{{
    {"Label31", u"Date of exam", "d", 360, 1335},
    {"Label34", u"Subject", "", 2160, 1215},
    {"Label37", u"Section", "s", 3840, 1215},
    {"Label38", u"Exam Time", "t", 5520, 2415},
}};
static_assert(int(ExamColumn::Date) == 0 && int(ExamColumn::Subject) == 1 && int(ExamColumn::Section) == 2
              && int(ExamColumn::Time) == 3);

inline constexpr int kExamHeaderTop = 3840;
inline constexpr int kExamRowTop = 4320;
inline constexpr int kExamRowPitch = 480;
// Headers and cells alike.
inline constexpr int kExamCellHeight = 255;

} // namespace slotwise
