/*
 * Fixes the place, size, text and control name of the main window's labels, input fields, buttons
 * and separator lines in constant tables. A rectangle is left, top, width and height, and a line
 * is its start and end point. Most rows are written out by hand, while the exam-table headers are
 * derived from kExamColumns through examHeaderLabel(). Enumerations identify the fields and
 * buttons, and fieldControlName() leads from a FieldId back to the name in kFields.
 */
#pragma once

// Every control of the main window outside the weekly grid, in twips.

#include "examtablecolumns.h"
#include "formvariables.h"
#include "gridgeometry.h"
#include "slotwise_version.h"

#include <array>
#include <cstdint>

namespace slotwise {

// At 96 dpi a pixel is 15 twips, so the client area comes to 10905 / 15 = 727 by 7545 / 15 = 503
// pixels.
inline constexpr int kClientWidth = 10905;
inline constexpr int kClientHeight = 7545;
inline constexpr int kWindowLeft = 225;
inline constexpr int kWindowTop = 600;

// The weekly grid is one view at the client area's origin, in the window's
// colour. Every grid element lies inside it, wherever its Dividers have been
// moved.
inline constexpr TwipRect kGridViewRect{0, 0, 8400, 3600};

// Horizontal placement of a label's text within its rectangle, not of the rectangle within the
// window.
enum class Align : std::uint8_t { Left, Centre };

// The tables fill these members by position, so a change of their order must be made in every row
// too. The tables also state their row counts: a surplus row does not compile, but a missing one
// leaves a last entry with a null name and text, so count and rows must change together.
struct LabelSpec {
    const char *name;
    const char16_t *text;
    TwipRect rect;
    Align align;
};

// The usage notes, drawn in their own font.
inline constexpr std::array<LabelSpec, 7> kNoteLabels{{
    {"Label71", u"Notes :", {8280, 0, 1215, 255}, Align::Left},
    {"Label73", u"1) Left Click to Add", {8280, 240, 1575, 255}, Align::Left},
    {"Label72", u"2) Right Click to Remove", {8280, 430, 2055, 255}, Align::Left},
    {"Label74", u"3) Left Click on the line to move it left", {8280, 660, 2655, 255}, Align::Left},
    {"Label45", u"4) Right Click on the line to move it right", {8280, 900, 2895, 255}, Align::Left},
    {"Label75", u"5) To select an added subject, write the ", {8280, 1140, 2535, 255}, Align::Left},
    {"Label76", u" subject and then press ok", {8400, 1320, 2535, 255}, Align::Left},
}};

// An exam-table column's header, centred over its cells.
[[nodiscard]] constexpr LabelSpec examHeaderLabel(ExamColumn column)
{
    // The enumerator's value is the index, so ExamColumn must number the columns in the order of
    // kExamColumns. The header takes its column's left edge and width and so follows any change
    // made there.
    const ExamColumnSpec &c = kExamColumns[int(column)];
    return {c.header, c.headerText, {c.left, kExamHeaderTop, c.width, kExamCellHeight}, Align::Centre};
}

// The compiler joins adjacent literals, so SLOTWISE_VERSION_SHORT has to be a macro that expands
// to a string literal; a variable would not compile here.
inline constexpr char16_t kCreditLine[] =
    u"Slotwise " SLOTWISE_VERSION_SHORT " \u2014 your week and your finals on one sheet";

// Fixed labels of the panels, the exam-table headers and the footer.
inline constexpr std::array<LabelSpec, 20> kPanelLabels{{
    {"Label39", u"Add Subjects", {9000, 1680, 1095, 255}, Align::Left},
    {"Label25", u"Subject :", {8520, 2040, 735, 255}, Align::Left},
    {"Label27", u"Section :", {8520, 2280, 1215, 255}, Align::Left},
    {"Label26", u"Date of Exam :", {8400, 2760, 1215, 255}, Align::Left},
    {"Label43", u"   D  /  M /  Y", {9600, 2760, 1095, 255}, Align::Left},
    {"Label28", u"Exam Time :", {8400, 3480, 1215, 255}, Align::Left},
    {"Label42", u"    H     :      M", {9600, 3480, 1215, 255}, Align::Left},
    {"Label29", u"From :", {8880, 3720, 735, 255}, Align::Left},
    {"Label40", u":", {10125, 3720, 45, 255}, Align::Left},
    {"Label30", u"To :", {8880, 3960, 735, 255}, Align::Left},
    {"Label41", u":", {10125, 3960, 45, 255}, Align::Left},
    {"Label24", u"The Chosen Subject :", {8880, 4680, 1575, 255}, Align::Centre},
    {"Title", u"", {8880, 4920, 1575, 255}, Align::Centre},
    {"Label35", u"Remove Subjects", {8880, 5400, 1335, 255}, Align::Left},
    {"Label36", u"Subject :", {8520, 5760, 735, 255}, Align::Left},
    examHeaderLabel(ExamColumn::Date),
    examHeaderLabel(ExamColumn::Subject),
    examHeaderLabel(ExamColumn::Section),
    examHeaderLabel(ExamColumn::Time),
    {"Label44", kCreditLine, {120, 7320, 10695, 255}, Align::Centre},
}};

// Neighbouring fields overlap slightly: the subject field reaches down to 2040 + 285 = 2325 while
// the section field starts at 2280, and the exam day ends at 9600 + 375 = 9975 while the month
// starts at 9960.
struct FieldSpec {
    const char *name; // the control name
    FieldId id;
    TwipRect rect;
    // Given per field because a visible label may serve several: the one caption over the date
    // stands for day, month and year together.
    const char16_t *accessibleName;
};

// In focus order.
inline constexpr std::array<FieldSpec, 10> kFields{{
    {"Text1", FieldId::SubjectName, {9600, 2040, 1215, 285}, u"Subject"},
    {"Text3", FieldId::Section, {9600, 2280, 1215, 285}, u"Section"},
    {"Text2", FieldId::ExamDay, {9600, 3000, 375, 285}, u"Exam day"},
    {"Text9", FieldId::ExamMonth, {9960, 3000, 375, 285}, u"Exam month"},
    {"Text10", FieldId::ExamYear, {10320, 3000, 495, 285}, u"Exam year"},
    {"Text4", FieldId::StartHour, {9600, 3720, 495, 285}, u"Exam start hour"},
    {"Text7", FieldId::StartMinute, {10200, 3720, 615, 285}, u"Exam start minute"},
    {"Text5", FieldId::EndHour, {9600, 3960, 495, 285}, u"Exam end hour"},
    {"Text8", FieldId::EndMinute, {10200, 3960, 615, 285}, u"Exam end minute"},
    {"Text6", FieldId::RemoveName, {9480, 5730, 1215, 285}, u"Subject to remove"},
}};

// The control name (objectName) of a field.
[[nodiscard]] constexpr const char *fieldControlName(FieldId id)
{
    for (const FieldSpec &f : kFields) {
        if (f.id == id)
            return f.name;
    }
    // An id with no row in kFields ends here, with an empty string and not a null pointer.
    return "";
}

// Identifies a button apart from its caption and control name.
enum class ButtonId : std::uint8_t { Ok, Remove, RemoveAll, Print };

struct ButtonSpec {
    const char *name;
    ButtonId id;
    const char16_t *text;
    TwipRect rect;
};

// Remove, Remove All and Print are stacked 360 twips apart (6120, 6480, 6840); at a height of 255
// that leaves gaps of 105.
inline constexpr std::array<ButtonSpec, 4> kButtons{{
    {"Command2", ButtonId::Ok, u"Ok", {8400, 4320, 2415, 255}},
    {"Command3", ButtonId::Remove, u"Remove", {8520, 6120, 2175, 255}},
    {"Command4", ButtonId::RemoveAll, u"Remove All", {8520, 6480, 2175, 255}},
    {"Command5", ButtonId::Print, u"Print", {8520, 6840, 2175, 255}},
}};

// The end points are in twips but the thickness is in pixels, so the two must not be converted
// alike. The lines in both tables are strictly horizontal or vertical; the exam table's horizontal
// ones are 480 twips apart, which gives (7080 - 3720) / 480 = 7 rows, the header's included.
struct LineSpec {
    const char *name;
    TwipLine line;
    int widthPx;
};

// The panels' separators and the footer rule, over the labels they cross.
inline constexpr std::array<LineSpec, 3> kWindowLines{{
    {"Line30", {8280, 1560, 10800, 1560}, 5},
    {"Line29", {8280, 5280, 10800, 5280}, 5},
    {"Line31", {120, 7200, 10800, 7200}, 5},
}};

// The exam table's ruling, one pixel wide; it crosses none of the table's
// labels.
inline constexpr std::array<LineSpec, 13> kExamTableRules{{
    {"Line3", {120, 3720, 8160, 3720}, 1},
    {"Line4", {120, 4200, 8160, 4200}, 1},
    {"Line24", {120, 4680, 8160, 4680}, 1},
    {"Line25", {120, 5160, 8160, 5160}, 1},
    {"Line26", {120, 5640, 8160, 5640}, 1},
    {"Line27", {120, 6120, 8160, 6120}, 1},
    {"Line28", {120, 6600, 8160, 6600}, 1},
    {"Line7", {120, 7080, 8160, 7080}, 1},
    {"Line6", {120, 3720, 120, 7080}, 1},
    {"Line5", {1920, 3720, 1920, 7080}, 1},
    {"Line22", {3600, 3720, 3600, 7080}, 1},
    {"Line23", {5280, 3720, 5280, 7080}, 1},
    {"Line18", {8160, 3720, 8160, 7080}, 1},
}};

} // namespace slotwise
