/*
 * Builds the print sheet as a flat list of labels, a flat list of lines and one drawing order over
 * both, then refills the labels from the models. The constructor lays everything out from the
 * scene of a fresh WeekGrid, and copyFrom() later writes texts, shading and horizontal places into
 * those same labels. Labels are found by position, so the kFirst... indexes, the add... functions
 * and the accessors must agree on one order; makeLines() and sheetLineIndex() share such an order
 * for the lines. textBox() reads the drawing order to learn what lies over a label.
 */
#include "printsheet.h"

#include "examtable.h"
#include "gridscene.h"
#include "textbox.h"
#include "weekgrid.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace slotwise {

namespace {

// The sheet's grid is the window's scene moved down kGridDrop twips, but for
// what the sheet has of its own: the SlotTags' tops below their row's, the
// DayCaptions' drop, the DayCaption "W"'s place (its left is the window's
// again after a copy), hour ticks that run only through the band above row
// S, and no Line1.
constexpr int kGridDrop = 720;
// Indexed by int(DayRow) and added on top of kGridDrop: with 195, a tag starts 915 twips below its
// block's top on the window.
constexpr std::array<int, 5> kTagBelowRowTop{165, 195, 195, 195, 195};
// Used in place of kGridDrop, not in addition to it, so the day captions end up 5 twips lower than
// the rest of the grid.
constexpr int kDayCaptionDrop = 725;
// An index into kDayCaptions; reordering that table means changing this too.
constexpr int kWCaption = 4;
constexpr int kWCaptionLeft = 285;
constexpr int kWCaptionWidth = 195;
constexpr const char *kWindowOnlyLine = "Line1";

constexpr TwipRect kTitleRect{0, 0, 8175, 735};
// Starts below the exam table's last line at 7800 and ends at 7920 + 375 = 8295, inside the
// sheet's height of 8475.
constexpr TwipRect kFooterRect{0, 7920, 8415, 375};

// The exam table keeps the window's columns and row pitch, lower down.
constexpr int kExamTableDrop = 720;
constexpr int kExamHeaderTopOnSheet = kExamHeaderTop + kExamTableDrop;
constexpr int kExamRowTopOnSheet = kExamRowTop + kExamTableDrop;

// Ends are in the sheet's own twips, with the drop already in them, so they go into lines()
// unchanged. The eight horizontals from 4440 to 7800 are 480 apart and make seven bands, as many
// as the header and the six exam rows need.
struct LineSpec {
    const char *name;
    TwipLine line;
};

// The exam table's lines; the grid's come from the scene.
constexpr std::array<LineSpec, 13> kExamLines{{
    {"Line3", {120, 4440, 8160, 4440}},
    {"Line4", {120, 4920, 8160, 4920}},
    {"Line24", {120, 5400, 8160, 5400}},
    {"Line25", {120, 5880, 8160, 5880}},
    {"Line26", {120, 6360, 8160, 6360}},
    {"Line27", {120, 6840, 8160, 6840}},
    {"Line28", {120, 7320, 8160, 7320}},
    {"Line7", {120, 7800, 8160, 7800}},
    {"Line6", {120, 4440, 120, 7800}},
    {"Line5", {1920, 4440, 1920, 7800}},
    {"Line22", {3600, 4440, 3600, 7800}},
    {"Line23", {5280, 4440, 5280, 7800}},
    {"Line18", {8160, 4440, 8160, 7800}},
}};

// Usable in constant expressions, which kGridLineCount needs.
constexpr bool sameName(const char *a, const char *b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    // True only when both strings ended together. "Line1" against "Line13" stops at the terminator
    // and '3' and gives false, so leaving out Line1 keeps Line13.
    return *a == *b;
}

[[nodiscard]] constexpr bool onSheet(const GridLineSpec &l)
{
    return !sameName(l.name, kWindowOnlyLine);
}

// Counted from kGridLines at compile time with the same filter that makeLines() uses, so the total
// follows a change of that table.
constexpr int kGridLineCount = [] {
    int n = 0;
    for (const GridLineSpec &l : kGridLines)
        n += onSheet(l) ? 1 : 0;
    return n;
}();
constexpr int kLineCount = kGridLineCount + int(kExamLines.size());

// Positions in m_labels. Each range starts where the one before it ends, so a new group of labels
// needs its index here and its add... call at the same place in makeLabels().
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

// Rows count from 1 and are stored one after another, so row 2 starts one full set of columns
// after kFirstCell. The value of an ExamColumn must be its position in kExamColumns.
constexpr int examCellIndex(int row, ExamColumn column)
{
    return kFirstCell + (row - 1) * int(kExamColumns.size()) + int(column);
}

// The sheet's place of a scene element of the window (see kGridDrop).
TwipRect sheetRect(const SceneElement &e)
{
    TwipRect r = e.rect;
    r.top += kGridDrop;
    // A tag's top is worked out from its slot's block and row; the top it has in the scene is
    // dropped.
    if (e.id.kind == GridElementKind::SlotTag) {
        const SlotSpec &s = kSlots.at(e.id.index);
        // Captions are numbered with the days first, so an index below kDayCaptions.size() is a
        // day and the hours keep the plain drop. The new top starts from e.rect, because r already
        // carries kGridDrop.
        r.top = s.blockRect.top + kGridDrop + kTagBelowRowTop.at(int(s.row));
    } else if (e.id.kind == GridElementKind::Caption && e.id.index < int(kDayCaptions.size())) {
        r.top = e.rect.top + kDayCaptionDrop;
    }
    return r;
}

// An hour tick runs through row S on the window and ends where row S begins
// on the sheet.
TwipLine sheetLine(const SceneElement &e)
{
    constexpr int rowSTop = kSlots[0].blockRect.top;
    constexpr int rowUTop = kSlots[9].blockRect.top;
    static_assert(kSlots[0].row == DayRow::S && kSlots[9].row == DayRow::U);
    TwipLine l = e.line;
    // Compares with the window's row tops, so it has to come before the drop is added to l. A tick
    // is a vertical line that starts above row S and ends exactly at row U's top.
    const bool tick = l.x1 == l.x2 && l.y2 == rowUTop && l.y1 < rowSTop;
    l.y1 += kGridDrop;
    l.y2 = (tick ? rowSTop : l.y2) + kGridDrop;
    return l;
}

// The index into lines() of the named line; -1 if none.
constexpr int sheetLineIndex(const char *name)
{
    // Counts only the lines that makeLines() keeps, in its order: grid lines first, then the exam
    // table's. A skipped line takes no index, or every later one would be off by one.
    int i = 0;
    for (const GridLineSpec &l : kGridLines) {
        if (!onSheet(l))
            continue;
        if (sameName(l.name, name))
            return i;
        ++i;
    }
    for (const LineSpec &l : kExamLines) {
        if (sameName(l.name, name))
            return i;
        ++i;
    }
    return -1;
}

// The font stays SheetFont::Label; the title and the footer set their own afterwards. The name is
// copied into a QString, so the caller's buffer may go away after the call.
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
    title.font = SheetFont::Title;
    labels.push_back(title);
    SheetLabel footer = makeLabel("Label25", SheetLabelKind::Footer, kFooterRect, ColourRole::MenuBar,
                                  ColourRole::LabelText, QStringLiteral("Weekly classes and exam dates"));
    footer.font = SheetFont::Footer;
    labels.push_back(footer);
}

// The grid's labels, from the scene of a grid at its start.

void addSlotBlocks(std::vector<SheetLabel> &labels, const GridScene &scene)
{
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        const SceneElement &e = scene.at({GridElementKind::SlotBlock, s});
        // The first block's hidden text colour differs from the others'.
        const ColourRole text = s == 0 ? ColourRole::White : ColourRole::HighlightText;
        labels.push_back(makeLabel(e.name, SheetLabelKind::SlotBlock, sheetRect(e), ColourRole::MenuBar, text));
    }
}

void addSlotTags(std::vector<SheetLabel> &labels, const GridScene &scene)
{
    // The tags start without text and with the empty slot's background; copyFrom() fills in both.
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        const SceneElement &e = scene.at({GridElementKind::SlotTag, s});
        labels.push_back(
            makeLabel(e.name, SheetLabelKind::SlotTag, sheetRect(e), ColourRole::MenuBar, ColourRole::WindowFrame));
    }
}

void addDividers(std::vector<SheetLabel> &labels, const GridScene &scene)
{
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        const SceneElement &e = scene.at({GridElementKind::Divider, d});
        // Dividers and end markers share one index range in kDividers' order and differ only in
        // kind, so kFirstDivider + d reaches either.
        labels.push_back(makeLabel(e.name,
                                   kDividers[d].isEndMarker() ? SheetLabelKind::EndMarker : SheetLabelKind::Divider,
                                   sheetRect(e), ColourRole::WindowFrame, ColourRole::WindowFrame));
    }
}

void addCaptions(std::vector<SheetLabel> &labels, const GridScene &scene)
{
    // Runs through the day captions and then the hour captions, which is why copyFrom() can reach
    // both from kFirstDayCaption.
    for (int c = 0; c < kCaptionCount; ++c) {
        const SceneElement &e = scene.at({GridElementKind::Caption, c});
        const bool day = c < int(kDayCaptions.size());
        TwipRect r = sheetRect(e);
        // copyFrom() writes only the lefts of captions, so this width outlasts a copy while this
        // left does not.
        if (c == kWCaption) {
            r.left = kWCaptionLeft;
            r.width = kWCaptionWidth;
        }
        labels.push_back(makeLabel(e.name, day ? SheetLabelKind::DayCaption : SheetLabelKind::HourCaption, r,
                                   ColourRole::MenuBar, ColourRole::LabelText, e.text));
    }
}

void addExamTable(std::vector<SheetLabel> &labels)
{
    for (const ExamColumnSpec &c : kExamColumns) {
        const TwipRect r{c.left, kExamHeaderTopOnSheet, c.width, kExamCellHeight};
        labels.push_back(makeLabel(c.header, SheetLabelKind::ExamHeader, r, ColourRole::MenuBar, ColourRole::LabelText,
                                   QString::fromUtf16(c.headerText)));
    }
    for (int row = 1; row <= PrintSheet::ExamRowCount; ++row) {
        for (const ExamColumnSpec &c : kExamColumns) {
            // Row 1 lies at kExamRowTopOnSheet itself and each further row one pitch lower.
            const TwipRect r{c.left, kExamRowTopOnSheet + kExamRowPitch * (row - 1), c.width, kExamCellHeight};
            const QByteArray name = "sub" + QByteArray::number(row) + c.suffix;
            labels.push_back(
                makeLabel(name.constData(), SheetLabelKind::ExamCell, r, ColourRole::MenuBar, ColourRole::LabelText));
        }
    }
}

std::vector<SheetLabel> makeLabels(const GridScene &scene)
{
    std::vector<SheetLabel> labels;
    labels.reserve(kLabelCount);
    // The order of these calls is the order of the kFirst... indexes. The check below compares
    // only the total, so two calls swapped would pass it and still mix up the accessors.
    addTitleAndFooter(labels);
    addSlotBlocks(labels, scene);
    addSlotTags(labels, scene);
    addDividers(labels, scene);
    addCaptions(labels, scene);
    addExamTable(labels);
    Q_ASSERT(int(labels.size()) == kLabelCount);
    return labels;
}

std::vector<SheetLine> makeLines(const GridScene &scene)
{
    std::vector<SheetLine> lines;
    lines.reserve(kLineCount);
    // l indexes kGridLines and the scene alike, while the place in the result falls behind it once
    // a line has been left out.
    for (int l = 0; l < int(kGridLines.size()); ++l) {
        if (onSheet(kGridLines[l]))
            lines.push_back({QString::fromLatin1(kGridLines[l].name), sheetLine(scene.at({GridElementKind::Line, l}))});
    }
    for (const LineSpec &l : kExamLines)
        lines.push_back({QString::fromLatin1(l.name), l.line});
    return lines;
}

// Drawing order, bottom first.
std::vector<SheetItem> makePaintOrder()
{
    std::vector<SheetItem> order;
    order.reserve(kLabelCount + kLineCount);
    const auto labels = [&order](int first, int end) {
        for (int i = first; i < end; ++i)
            order.push_back({SheetItem::Kind::Label, i});
    };
    // The Dividers of the S, M and W rows, or of the other two.
    const auto dividers = [&order](bool hourlyRows) {
        // Called once with false and once with true. The two calls split the table between them,
        // so each divider is placed exactly once.
        for (int d = 0; d < WeekGrid::DividerCount; ++d) {
            const DayRow row = kDividers[d].row;
            if ((row == DayRow::S || row == DayRow::M || row == DayRow::W) == hourlyRows)
                order.push_back({SheetItem::Kind::Label, kFirstDivider + d});
        }
    };
    const auto lines = [&order](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            // A name has to stand in kGridLines or kExamLines: -1 would go into the order, and
            // textBox() uses that number as an index into m_lines.
            Q_ASSERT(sheetLineIndex(name) >= 0);
            order.push_back({SheetItem::Kind::Line, sheetLineIndex(name)});
        }
    };

    lines({"Line42"});
    lines({"Line3", "Line4", "Line24", "Line25", "Line26", "Line27", "Line28", "Line7", "Line6", "Line5", "Line22",
           "Line23", "Line18"});
    // The cells are the last range, so this takes in the headers and all exam cells. The table's
    // lines come earlier and therefore never narrow a cell's text box.
    labels(kFirstHeader, kLabelCount);
    labels(kFirstBlock, kFirstTag);
    lines({"Line14", "Line15", "Line17", "Line16"});
    labels(kFirstDayCaption, kFirstHeader);
    lines({"Line8", "Line9", "Line10", "Line11", "Line12"});
    // The place of the tags decides their text boxes: vertical lines and dividers listed after
    // this point can narrow them, those listed before cannot.
    labels(kFirstTag, kFirstDivider);
    dividers(false);
    lines({"Line2"});
    lines({"Line39", "Line38", "Line37", "Line21", "Line20", "Line19"});
    dividers(true);
    lines({"Line13"});
    labels(kTitle, kTitle + 1);
    labels(kFooter, kFooter + 1);
    // Only the total is compared. When moving a name between the lists above, take it out of the
    // old place, as a double and an omission would cancel out.
    Q_ASSERT(order.size() == size_t(kLabelCount + kLineCount));
    return order;
}

} // namespace

PrintSheet::PrintSheet()
{
    // A grid at its start gives the layout; the scene is needed only in here, since labels and
    // lines keep their own copies.
    const WeekGrid start;
    const GridScene scene(start);
    m_labels = makeLabels(scene);
    m_lines = makeLines(scene);
    m_paintOrder = makePaintOrder();
    // The reverse of m_paintOrder for labels, indexed like m_labels. It stays right because
    // neither the order nor the number of labels changes after construction.
    m_paintPosition.assign(m_labels.size(), 0);
    for (size_t i = 0; i < m_paintOrder.size(); ++i) {
        if (m_paintOrder[i].kind == SheetItem::Kind::Label)
            m_paintPosition[m_paintOrder[i].index] = int(i);
    }
}

void PrintSheet::copyFrom(const WeekGrid &grid, const ExamTable &table)
{
    const GridScene scene(grid);
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        const SceneElement &tagOnWindow = scene.at({GridElementKind::SlotTag, s});
        const SceneElement &blockOnWindow = scene.at({GridElementKind::SlotBlock, s});
        SheetLabel &tag = at(kFirstTag + s);
        SheetLabel &block = at(kFirstBlock + s);
        tag.text = tagOnWindow.text;
        // An empty text marks a free slot. The tag and the block behind it take the same colour,
        // so the slot looks like one area, and a slot emptied since the last copy loses its
        // shading.
        tag.background = block.background = tag.text.isEmpty() ? ColourRole::MenuBar : ColourRole::ScrollBar;
        // Lefts and widths need no conversion, because the sheet moves the window's scene only
        // downwards.
        tag.rect.left = tagOnWindow.rect.left;
        tag.rect.width = tagOnWindow.rect.width;
        block.rect.left = blockOnWindow.rect.left;
        block.rect.width = blockOnWindow.rect.width;
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        at(kFirstDivider + d).rect.left = scene.at({GridElementKind::Divider, d}).rect.left;
    for (int c = 0; c < kCaptionCount; ++c)
        at(kFirstDayCaption + c).rect.left = scene.at({GridElementKind::Caption, c}).rect.left;
    for (int row = 1; row <= ExamRowCount; ++row) {
        // The cells are matched to columns by name and overwritten even when empty, so no text of
        // an earlier print remains.
        const ExamCells cells = table.examCells(row);
        at(examCellIndex(row, ExamColumn::Date)).text = cells.date;
        at(examCellIndex(row, ExamColumn::Subject)).text = cells.subject;
        at(examCellIndex(row, ExamColumn::Section)).text = cells.section;
        at(examCellIndex(row, ExamColumn::Time)).text = cells.time;
    }
}

// What is painted over a label's ends: the Dividers and EndMarkers and the
// vertical lines after it in the paint order.
TwipRect PrintSheet::textBox(const SheetLabel &label) const
{
    // The index comes from the label's address, so it must be a reference into this sheet's
    // labels(); a copy of a label will not do.
    const auto index = size_t(&label - m_labels.data());
    std::vector<TwipRect> above;
    for (size_t i = size_t(m_paintPosition.at(index)) + 1; i < m_paintOrder.size(); ++i) {
        const SheetItem &item = m_paintOrder[i];
        if (item.kind == SheetItem::Kind::Line) {
            const TwipLine &l = m_lines[item.index].line;
            // Horizontal lines are passed over, as they do not cut off a label's left or right. A
            // vertical one becomes a rectangle that includes its thickness at the lower end: from
            // 4440 to 7800 it is 3375 high.
            if (l.x1 == l.x2)
                above.push_back({l.x1, std::min(l.y1, l.y2), kSheetLineWidth, std::abs(l.y2 - l.y1) + kSheetLineWidth});
            continue;
        }
        const SheetLabel &over = m_labels[item.index];
        if (over.kind == SheetLabelKind::Divider || over.kind == SheetLabelKind::EndMarker)
            above.push_back(over.rect);
    }
    return uncoveredPart(label.rect, above, kSheetLineWidth);
}

const SheetLabel *PrintSheet::label(QStringView name) const
{
    // A linear search by exact name. The pointer stays good across copyFrom(), which changes
    // labels in place and never resizes the vector.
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
    // Without the check, an index one too high would quietly return the first SlotTag, since the
    // ranges lie next to each other in m_labels.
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
    // An index just past the days would otherwise give the first hour caption.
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
    // Not range-checked: the caller has to pass a real ExamColumn.
    return m_labels[kFirstHeader + int(column)];
}

const SheetLabel &PrintSheet::examCell(int row, ExamColumn column) const
{
    // Row 0 would otherwise land on the header of the same column, which lies one set of columns
    // before row 1.
    if (row < 1 || row > ExamRowCount)
        throw std::out_of_range("exam row");
    return m_labels[examCellIndex(row, column)];
}

SheetLabel &PrintSheet::at(int index)
{
    // Unchecked, for copyFrom(), whose loops stay within the kFirst... ranges.
    return m_labels[index];
}

} // namespace slotwise
