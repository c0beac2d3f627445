#pragma once

// The hidden print sheet: the window's grid scene with the sheet's own skin
// (its drop, tops, colours, fonts and drawing order) and the exam table under
// a title, in twips of its own 8430 x 8475 client area. It is filled from the
// main window's models at every print and drawn by paintSheet().

#include "colourroles.h"
#include "examtablecolumns.h"
#include "gridgeometry.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace slotwise {

class WeekGrid;
class ExamTable;

inline constexpr int kSheetWidth = 8430;
inline constexpr int kSheetHeight = 8475;
inline constexpr ColourRole kSheetBackground = ColourRole::White;
inline constexpr ColourRole kSheetLineColour = ColourRole::WindowText;
// Lines are one pixel of a 96-dpi screen wide: 15 twips.
inline constexpr int kSheetLineWidth = 15;

enum class SheetFont : std::uint8_t { Label, Title, Footer };

// A family, the one to take where it is missing (then a plain sans serif),
// and the size.
struct SheetFontSpec {
    const char *family;
    const char *fallback;
    int pointSize;
    bool bold;
};

[[nodiscard]] constexpr SheetFontSpec sheetFontSpec(SheetFont font)
{
    switch (font) {
    case SheetFont::Title: return {"Comic Sans MS", "Comic Neue", 24, true};
    case SheetFont::Footer: return {"Comic Sans MS", "Comic Neue", 12, true};
    case SheetFont::Label: break;
    }
    return {"MS Sans Serif", nullptr, 8, false};
}

enum class SheetLabelKind : std::uint8_t {
    Title,
    Footer,
    SlotBlock,
    SlotTag,
    Divider,
    EndMarker,
    DayCaption,
    HourCaption,
    ExamHeader,
    ExamCell,
};

// A rectangle with a background and, for most kinds, a centred text.
struct SheetLabel {
    QString name;
    SheetLabelKind kind = SheetLabelKind::ExamCell;
    TwipRect rect;
    QString text;
    ColourRole background = ColourRole::MenuBar;
    ColourRole foreground = ColourRole::LabelText;
    SheetFont font = SheetFont::Label;

    // SlotBlocks, Dividers and EndMarkers never show text.
    [[nodiscard]] bool showsText() const
    {
        return kind != SheetLabelKind::SlotBlock && kind != SheetLabelKind::Divider
            && kind != SheetLabelKind::EndMarker;
    }
};

// A straight line, horizontal or vertical, kSheetLineWidth wide, drawn to the
// right of or below its mathematical position.
struct SheetLine {
    QString name;
    TwipLine line;
};

// One entry of the drawing order: an index into labels() or lines().
struct SheetItem {
    enum class Kind : std::uint8_t { Label, Line };
    Kind kind;
    int index;
};

class PrintSheet {
public:
    static constexpr int ExamRowCount = 6;

    PrintSheet();

    // Copies the grid's slot texts, shading, lefts and widths, the fixed
    // captions' lefts, and the exam table's texts (the lines stand where the
    // scene made them, and no change of the grid moves them).
    // Everything an earlier copy set is overwritten; tops and heights stay.
    void copyFrom(const WeekGrid &grid, const ExamTable &table);

    [[nodiscard]] const std::vector<SheetLabel> &labels() const { return m_labels; }
    [[nodiscard]] const std::vector<SheetLine> &lines() const { return m_lines; }
    // Every label and line exactly once, bottom first.
    [[nodiscard]] const std::vector<SheetItem> &paintOrder() const { return m_paintOrder; }

    // The part of a label of this sheet that its text may use: the label
    // less the Dividers, EndMarkers and lines painted over its ends, kept a
    // line's width away from them (for a SlotTag, the window's text box less
    // that margin and the sheet's border lines).
    [[nodiscard]] TwipRect textBox(const SheetLabel &label) const;

    // nullptr when the sheet has no element of that name.
    [[nodiscard]] const SheetLabel *label(QStringView name) const;
    [[nodiscard]] const SheetLine *line(QStringView name) const;

    [[nodiscard]] const SheetLabel &title() const;
    [[nodiscard]] const SheetLabel &footer() const;
    // slot indexes kSlots, divider kDividers, the captions kDayCaptions and
    // kHourCaptions; exam rows are 1 to 6.
    [[nodiscard]] const SheetLabel &slotBlock(int slot) const;
    [[nodiscard]] const SheetLabel &slotTag(int slot) const;
    [[nodiscard]] const SheetLabel &divider(int divider) const;
    [[nodiscard]] const SheetLabel &dayCaption(int caption) const;
    [[nodiscard]] const SheetLabel &hourCaption(int caption) const;
    [[nodiscard]] const SheetLabel &examHeader(ExamColumn column) const;
    [[nodiscard]] const SheetLabel &examCell(int row, ExamColumn column) const;

private:
    [[nodiscard]] SheetLabel &at(int index);

    std::vector<SheetLabel> m_labels;
    std::vector<SheetLine> m_lines;
    std::vector<SheetItem> m_paintOrder;
    std::vector<int> m_paintPosition; // of each label in m_paintOrder
};

} // namespace slotwise
