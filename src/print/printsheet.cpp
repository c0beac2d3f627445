/*
 * Builds a printable page that holds the weekly grid and the exam table, and refreshes it from the
 * two models. Constant tables, partly shared with the window, are turned in the constructor into
 * one flat list of labels, one of lines, and a drawing order that refers to both by position. The
 * kFirst... constants split the label list into runs, and the builders, the drawing order,
 * copyFrom() and the accessors all count on those runs. copyFrom() changes elements in place and
 * neither adds nor removes one, so positions stay valid from print to print.
 */
#include "printsheet.h"

#include "examtable.h"
#include "weekgrid.h"

#include <array>
#include <stdexcept>

namespace slotwise {

namespace {

// The sheet's own vertical layout, by DayRow S, U, M, T, W.
constexpr std::array<int, 5> kRowTop{1200, 1800, 2400, 3000, 3600};
// The S tag sits 165 twips below its row's top (1365 - 1200), the others 195 (1995 - 1800), so one
// offset from kRowTop would not give these values.
constexpr std::array<int, 5> kTagTop{1365, 1995, 2595, 3195, 3795};
// Read by position in kDayCaptions, so that table has to run in the same S to W order. Each entry
// is 225 below its row's top.
constexpr std::array<int, 5> kDayCaptionTop{1425, 2025, 2625, 3225, 3825};
constexpr int kHourCaptionTop = 840;
constexpr int kLabelHeight = 255;
// Rows are 600 twips apart, so the extra 15, one line width, makes a block reach under the line
// that closes its row: the S row covers 1200 to 1815 and its lower line starts at 1800.
constexpr int kRowHeight = 615;
constexpr int kWCaption = 4;
constexpr int kWCaptionLeft = 285;
constexpr int kWCaptionWidth = 195;

constexpr TwipRect kTitleRect{0, 0, 8175, 735};
constexpr TwipRect kFooterRect{0, 7920, 8415, 375};

// The exam table keeps the window's columns and row pitch, lower down.
constexpr int kExamTableDrop = 720;
constexpr int kExamHeaderTopOnSheet = kExamHeaderTop + kExamTableDrop;
constexpr int kExamRowTopOnSheet = kExamRowTop + kExamTableDrop;

// A line's name and its ends as x1, y1, x2, y2. The name is plain characters so that names can be
// matched at compile time.
struct LineSpec {
    const char *name;
    TwipLine line;
};

// The entries from y 1080 to 4200 form the week grid, those from 4440 to 7800 the exam table,
// whose lines are 480 apart: one header row and six exam rows. The order here fixes only the
// indexes; what covers what is decided in makePaintOrder(), where a new line has to be named as
// well.
constexpr std::array<LineSpec, 31> kLines{{
    {"Line8", {120, 1080, 120, 4200}},    {"Line2", {600, 1080, 600, 4200}},    {"Line13", {8160, 1080, 8160, 4200}},
    {"Line42", {8160, 1200, 8160, 4200}}, {"Line38", {120, 1200, 8160, 1200}},  {"Line39", {120, 1800, 8160, 1800}},
    {"Line37", {120, 2400, 8160, 2400}},  {"Line21", {120, 3000, 8160, 3000}},  {"Line20", {120, 3600, 8160, 3600}},
    {"Line19", {120, 4200, 8160, 4200}},  {"Line9", {1440, 1080, 1440, 1200}},  {"Line10", {2280, 1080, 2280, 1200}},
    {"Line11", {3120, 1080, 3120, 1200}}, {"Line12", {3960, 1080, 3960, 1200}}, {"Line14", {4800, 1080, 4800, 1200}},
    {"Line15", {5640, 1080, 5640, 1200}}, {"Line17", {6480, 1080, 6480, 1200}}, {"Line16", {7320, 1080, 7320, 1200}},
    {"Line3", {120, 4440, 8160, 4440}},   {"Line4", {120, 4920, 8160, 4920}},   {"Line24", {120, 5400, 8160, 5400}},
    {"Line25", {120, 5880, 8160, 5880}},  {"Line26", {120, 6360, 8160, 6360}},  {"Line27", {120, 6840, 8160, 6840}},
    {"Line28", {120, 7320, 8160, 7320}},  {"Line7", {120, 7800, 8160, 7800}},   {"Line6", {120, 4440, 120, 7800}},
    {"Line5", {1920, 4440, 1920, 7800}},  {"Line22", {3600, 4440, 3600, 7800}}, {"Line23", {5280, 4440, 5280, 7800}},
    {"Line18", {8160, 4440, 8160, 7800}},
}};

constexpr bool sameName(const char *a, const char *b)
{
    // Stops at the first difference or at the end of a. For "Line2" and "Line24" it stops at the
    // end of the first, and the final comparison of '\0' with '4' gives false.
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The index into kLines, and so into lines(), of the named line; -1 if none.
constexpr int sheetLineIndex(const char *name)
{
    for (int i = 0; i < int(kLines.size()); ++i) {
        if (sameName(kLines[i].name, name))
            return i;
    }
    return -1;
}

// For each of the window's grid lines, the sheet's line of the same name, or
// -1 where the sheet has none.
constexpr std::array<int, kGridLines.size()> kSheetLineOfGridLine = [] {
    std::array<int, kGridLines.size()> sheetLines{};
    // A missing line has to be stored as -1 and not 0, because 0 is a real index, that of Line8.
    // copyFrom() skips the negative entries.
    for (int i = 0; i < int(kGridLines.size()); ++i)
        sheetLines[i] = sheetLineIndex(kGridLines[i].name);
    return sheetLines;
}();

// Each start below is the previous start plus the length of the previous run, so a change in a
// table's size moves all later runs by itself. A new kind of label needs a start here, a matching
// step in makeLabels() and a place in makePaintOrder().
constexpr int kTitle = 0;
constexpr int kFooter = 1;
constexpr int kFirstBlock = 2;
constexpr int kFirstTag = kFirstBlock + WeekGrid::SlotCount;
constexpr int kFirstDivider = kFirstTag + WeekGrid::SlotCount;
constexpr int kFirstDayCaption = kFirstDivider + WeekGrid::DividerCount;
constexpr int kFirstHourCaption = kFirstDayCaption + int(kDayCaptions.size());
constexpr int kFirstHeader = kFirstHourCaption + int(kHourCaptions.size());
constexpr int kFirstCell = kFirstHeader + int(kExamColumns.size());
constexpr int kLabelCount = kFirstCell + PrintSheet::ExamRowCount * int(kExamColumns.size());

constexpr int examCellIndex(int row, ExamColumn column)
{
    // Cells lie row by row and rows count from 1, so row 3 starts two full rows after kFirstCell.
    // The column's value is its offset, so ExamColumn has to number the columns in the order of
    // kExamColumns.
    return kFirstCell + (row - 1) * int(kExamColumns.size()) + int(column);
}

int rowIndex(DayRow row)
{
    // The enumerator's value is the index into kRowTop and kTagTop, so DayRow has to number S, U,
    // M, T, W from 0 to 4.
    return int(row);
}

SheetLabel makeLabel(const char *name, SheetLabelKind kind, TwipRect rect, ColourRole background, ColourRole foreground,
                     QString text = {})
{
    SheetLabel l;
    l.name = QString::fromLatin1(name);
    l.kind = kind;
    l.rect = rect;
    l.text = std::move(text);
    l.background = background;
    l.foreground = foreground;
    return l;
}

// The labels, in the order of the kFirst... indexes above.

void addTitleAndFooter(std::vector<SheetLabel> &labels)
{
    SheetLabel title = makeLabel("Label24", SheetLabelKind::Title, kTitleRect, ColourRole::TitleBarText,
                                 ColourRole::LabelText, QStringLiteral("Slotwise"));
    // makeLabel() leaves the font at the default Label, so the title and the footer set theirs
    // before they are stored.
    title.font = SheetFont::Title;
    labels.push_back(title);
    SheetLabel footer = makeLabel("Label25", SheetLabelKind::Footer, kFooterRect, ColourRole::MenuBar,
                                  ColourRole::LabelText, QStringLiteral("Weekly classes and exam dates"));
    footer.font = SheetFont::Footer;
    labels.push_back(footer);
}

void addSlotBlocks(std::vector<SheetLabel> &labels)
{
    for (const SlotSpec &s : kSlots) {
        // Left and width come from the window's geometry, top and height from the sheet's.
        // copyFrom() later replaces just the horizontal pair.
        const TwipRect r{s.blockRect.left, kRowTop[rowIndex(s.row)], s.blockRect.width, kRowHeight};
        // The first block's hidden text colour differs from the others'.
        const ColourRole text = &s == &kSlots[0] ? ColourRole::White : ColourRole::HighlightText;
        labels.push_back(makeLabel(s.block, SheetLabelKind::SlotBlock, r, ColourRole::MenuBar, text));
    }
}

void addSlotTags(std::vector<SheetLabel> &labels)
{
    for (const SlotSpec &s : kSlots) {
        const TwipRect r{s.tagRect.left, kTagTop[rowIndex(s.row)], s.tagRect.width, kLabelHeight};
        labels.push_back(makeLabel(s.tag, SheetLabelKind::SlotTag, r, ColourRole::MenuBar, ColourRole::WindowFrame));
    }
}

void addDividers(std::vector<SheetLabel> &labels)
{
    for (const DividerSpec &d : kDividers) {
        const TwipRect r{d.rect.left, kRowTop[rowIndex(d.row)], d.rect.width, kRowHeight};
        labels.push_back(makeLabel(d.name, d.isEndMarker() ? SheetLabelKind::EndMarker : SheetLabelKind::Divider, r,
                                   ColourRole::WindowFrame, ColourRole::WindowFrame));
    }
}

void addCaptions(std::vector<SheetLabel> &labels)
{
    for (int i = 0; i < int(kDayCaptions.size()); ++i) {
        const CaptionSpec &c = kDayCaptions[i];
        TwipRect r{c.rect.left, kDayCaptionTop[i], c.rect.width, kLabelHeight};
        // The W caption has its own left and width here. The left lasts until the first
        // copyFrom(), which sets the left of every day caption from kDayCaptions; the width of 195
        // stays.
        if (i == kWCaption) {
            r.left = kWCaptionLeft;
            r.width = kWCaptionWidth;
        }
        labels.push_back(makeLabel(c.name, SheetLabelKind::DayCaption, r, ColourRole::MenuBar, ColourRole::LabelText,
                                   QString::fromLatin1(c.text)));
    }
    for (const CaptionSpec &c : kHourCaptions) {
        const TwipRect r{c.rect.left, kHourCaptionTop, c.rect.width, kLabelHeight};
        labels.push_back(makeLabel(c.name, SheetLabelKind::HourCaption, r, ColourRole::MenuBar, ColourRole::LabelText,
                                   QString::fromLatin1(c.text)));
    }
}

void addExamTable(std::vector<SheetLabel> &labels)
{
    for (const ExamColumnSpec &c : kExamColumns) {
        const TwipRect r{c.left, kExamHeaderTopOnSheet, c.width, kExamCellHeight};
        labels.push_back(makeLabel(c.header, SheetLabelKind::ExamHeader, r, ColourRole::MenuBar, ColourRole::LabelText,
                                   QString::fromUtf16(c.headerText)));
    }
    // Rows outside and columns inside, as examCellIndex() counts them; swapping the loops would
    // put texts into the wrong cells.
    for (int row = 1; row <= PrintSheet::ExamRowCount; ++row) {
        for (const ExamColumnSpec &c : kExamColumns) {
            const TwipRect r{c.left, kExamRowTopOnSheet + kExamRowPitch * (row - 1), c.width, kExamCellHeight};
            // Row 1 gives "sub1" followed by the column's suffix. The array has to outlive the
            // makeLabel() call, which reads its bytes and makes its own string from them.
            const QByteArray name = "sub" + QByteArray::number(row) + c.suffix;
            labels.push_back(
                makeLabel(name.constData(), SheetLabelKind::ExamCell, r, ColourRole::MenuBar, ColourRole::LabelText));
        }
    }
}

std::vector<SheetLabel> makeLabels()
{
    std::vector<SheetLabel> labels;
    labels.reserve(kLabelCount);
    // These calls have to follow the order of the kFirst... constants. The assertion below
    // compares only the total, so two swapped calls would pass it and still mix up the runs.
    addTitleAndFooter(labels);
    addSlotBlocks(labels);
    addSlotTags(labels);
    addDividers(labels);
    addCaptions(labels);
    addExamTable(labels);
    Q_ASSERT(int(labels.size()) == kLabelCount);
    return labels;
}

std::vector<SheetLine> makeLines()
{
    std::vector<SheetLine> lines;
    lines.reserve(kLines.size());
    // Keeps the order of kLines, since sheetLineIndex() results are used as indexes into this
    // list.
    for (const LineSpec &l : kLines)
        lines.push_back({QString::fromLatin1(l.name), l.line});
    return lines;
}

// Drawing order, bottom first.
std::vector<SheetItem> makePaintOrder()
{
    std::vector<SheetItem> order;
    order.reserve(kLabelCount + kLines.size());
    // Adds the labels from first up to, but not including, end, so the start of the next run
    // serves as the end of this one.
    const auto labels = [&order](int first, int end) {
        for (int i = first; i < end; ++i)
            order.push_back({SheetItem::Kind::Label, i});
    };
    // The Dividers of the S, M and W rows, or of the other two.
    const auto dividers = [&order](bool hourlyRows) {
        for (int d = 0; d < WeekGrid::DividerCount; ++d) {
            const DayRow row = kDividers[d].row;
            if ((row == DayRow::S || row == DayRow::M || row == DayRow::W) == hourlyRows)
                order.push_back({SheetItem::Kind::Label, kFirstDivider + d});
        }
    };
    const auto lines = [&order](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            Q_ASSERT(sheetLineIndex(name) >= 0);
            order.push_back({SheetItem::Kind::Line, sheetLineIndex(name)});
        }
    };

    // Later entries cover earlier ones. Line13 runs along the same x as Line42 and is longer, so
    // it comes last of the lines and hides it.
    lines({"Line42"});
    lines({"Line3", "Line4", "Line24", "Line25", "Line26", "Line27", "Line28", "Line7", "Line6", "Line5", "Line22",
           "Line23", "Line18"});
    labels(kFirstHeader, kLabelCount);
    // Blocks go down before the tags and the grid's horizontal lines. Their backgrounds overlap
    // both and would otherwise cover the slot texts and the row borders.
    labels(kFirstBlock, kFirstTag);
    lines({"Line14", "Line15", "Line17", "Line16"});
    labels(kFirstDayCaption, kFirstHeader);
    lines({"Line8", "Line9", "Line10", "Line11", "Line12"});
    labels(kFirstTag, kFirstDivider);
    // The U and T dividers lie under the horizontal lines and the S, M and W ones over them, so at
    // a shared border the two groups meet the line differently.
    dividers(false);
    lines({"Line2"});
    lines({"Line39", "Line38", "Line37", "Line21", "Line20", "Line19"});
    dividers(true);
    lines({"Line13"});
    labels(kTitle, kTitle + 1);
    labels(kFooter, kFooter + 1);
    // A matching total catches a forgotten element, but not one left out while another is listed
    // twice.
    Q_ASSERT(order.size() == size_t(kLabelCount) + kLines.size());
    return order;
}

} // namespace

// Until the first copyFrom() the slot tags and exam cells have no text and the slots are unshaded;
// captions, headers, title and footer are complete.
PrintSheet::PrintSheet() : m_labels(makeLabels()), m_lines(makeLines()), m_paintOrder(makePaintOrder()) {}

void PrintSheet::copyFrom(const WeekGrid &grid, const ExamTable &table)
{
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        SheetLabel &tag = at(kFirstTag + s);
        SheetLabel &block = at(kFirstBlock + s);
        tag.text = grid.slotText(s);
        // A tag and its block share one shade, chosen by whether the slot has text. Both branches
        // assign, so a slot emptied since the last print loses its shading.
        tag.background = block.background = tag.text.isEmpty() ? ColourRole::MenuBar : ColourRole::ScrollBar;
        tag.rect.left = grid.tagRect(s).left;
        tag.rect.width = grid.tagRect(s).width;
        block.rect.left = grid.blockRect(s).left;
        block.rect.width = grid.blockRect(s).width;
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        at(kFirstDivider + d).rect.left = grid.dividerLeft(d);
    for (int i = 0; i < int(kDayCaptions.size()); ++i)
        at(kFirstDayCaption + i).rect.left = kDayCaptions[i].rect.left;
    for (int i = 0; i < int(kHourCaptions.size()); ++i)
        at(kFirstHourCaption + i).rect.left = kHourCaptions[i].rect.left;
    for (int i = 0; i < int(kGridLines.size()); ++i) {
        if (kSheetLineOfGridLine[i] < 0)
            continue;
        // Only the x values are taken over. The y values belong to the sheet's own layout, and
        // lines without a counterpart in the window keep those of kLines.
        TwipLine &line = m_lines[kSheetLineOfGridLine[i]].line;
        line.x1 = kGridLines[i].line.x1;
        line.x2 = kGridLines[i].line.x2;
    }
    for (int row = 1; row <= ExamRowCount; ++row) {
        // Rows are asked for by the same 1-based number that examCellIndex() takes. All four texts
        // are assigned, so an exam that was removed leaves nothing behind.
        const ExamCells cells = table.examCells(row);
        at(examCellIndex(row, ExamColumn::Date)).text = cells.date;
        at(examCellIndex(row, ExamColumn::Subject)).text = cells.subject;
        at(examCellIndex(row, ExamColumn::Section)).text = cells.section;
        at(examCellIndex(row, ExamColumn::Time)).text = cells.time;
    }
}

const SheetLabel *PrintSheet::label(QStringView name) const
{
    // Searches in list order for an exact, case-sensitive match and returns the first. The pointer
    // stays usable across copyFrom(), which edits labels in place.
    for (const SheetLabel &l : m_labels) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

const SheetLine *PrintSheet::line(QStringView name) const
{
    for (const SheetLine &l : m_lines) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

const SheetLabel &PrintSheet::title() const
{
    return m_labels[kTitle];
}

const SheetLabel &PrintSheet::footer() const
{
    return m_labels[kFooter];
}

const SheetLabel &PrintSheet::slotBlock(int slot) const
{
    // The check is needed because a wrong index can still hit a real label: slot SlotCount would
    // land on the first tag.
    if (slot < 0 || slot >= WeekGrid::SlotCount)
        throw std::out_of_range("slot");
    return m_labels[kFirstBlock + slot];
}

const SheetLabel &PrintSheet::slotTag(int slot) const
{
    if (slot < 0 || slot >= WeekGrid::SlotCount)
        throw std::out_of_range("slot");
    return m_labels[kFirstTag + slot];
}

const SheetLabel &PrintSheet::divider(int divider) const
{
    if (divider < 0 || divider >= WeekGrid::DividerCount)
        throw std::out_of_range("divider");
    return m_labels[kFirstDivider + divider];
}

const SheetLabel &PrintSheet::dayCaption(int caption) const
{
    // One past the last day caption would be the first hour caption, so the limit is the run's
    // length and not that of the whole list.
    if (caption < 0 || caption >= int(kDayCaptions.size()))
        throw std::out_of_range("day caption");
    return m_labels[kFirstDayCaption + caption];
}

const SheetLabel &PrintSheet::hourCaption(int caption) const
{
    if (caption < 0 || caption >= int(kHourCaptions.size()))
        throw std::out_of_range("hour caption");
    return m_labels[kFirstHourCaption + caption];
}

const SheetLabel &PrintSheet::examHeader(ExamColumn column) const
{
    return m_labels[kFirstHeader + int(column)];
}

const SheetLabel &PrintSheet::examCell(int row, ExamColumn column) const
{
    // Row 0 would compute to the header labels just before kFirstCell, so it is refused here and
    // not left to return a header.
    if (row < 1 || row > ExamRowCount)
        throw std::out_of_range("exam row");
    return m_labels[examCellIndex(row, column)];
}

SheetLabel &PrintSheet::at(int index)
{
    // Does no range check; copyFrom() passes only indexes built from its loop limits and the
    // kFirst... starts.
    return m_labels[index];
}

} // namespace slotwise
