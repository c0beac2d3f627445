/*
 * Constant tables lay out the slots, the dividers between them, the captions and the lines. An
 * entry is known by its position: kDividers points into kSlots by index, and captionSpec joins the
 * two caption tables under one running index, so inserting or reordering entries means renumbering
 * what refers to them. GridScene takes captions and lines straight from here but asks WeekGrid for
 * the current rectangles of slots and dividers. Everything is constexpr, which lets the scene work
 * out its stacking order at compile time.
 */
#pragma once

// Starting geometry of the weekly grid, in twips (1/1440 inch) of the main
// window's client area. x = 600 is 8:00 and one hour is 840 twips.

#include <array>
#include <cstdint>

namespace slotwise {

// Neighbouring rectangles may share twips: s8 ends at 1455 while s9 starts at 1440. GridScene
// compares whole rectangles to find out what a change touched, so a new field has to join the
// comparison below.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The first x past the rectangle: u8 gives 600 + 1215 = 1815, which is 105 short of u9 at
    // 1920.
    [[nodiscard]] constexpr int right() const { return left + width; }
    friend constexpr bool operator==(const TwipRect &a, const TwipRect &b)
    {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const TwipRect &a, const TwipRect &b) { return !(a == b); }
};

// Two end points, not a corner and a size. In kGridLines the upper or left point comes first, so
// x2 - x1 and y2 - y1 are 0 or more when GridScene turns a line into a rectangle.
struct TwipLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// The numeric order is the order of the rows from top to bottom. Keyboard moves add or subtract 1
// to reach the next row and take W as the last, so a new row has to keep both true.
enum class DayRow : std::uint8_t { S, U, M, T, W };

struct SlotSpec {
    const char *block; // SlotBlock control name, e.g. "s8"
    const char *tag;   // SlotTag control name, e.g. "ss8"
    DayRow row;
    // With slotMinutes it decides which slot holds a given minute. At 14 twips a minute, s9 at 540
    // lies at 600 + 60 * 14 = 1440. Slots that start on a half hour are set 60 twips further
    // right: u9 at 570 has 1920, not 1860.
    int startMinute; // minutes after midnight
    TwipRect blockRect;
    TwipRect tagRect;
};

// The 39 slots in the order rows S, U, M, T, W, each by start time.
inline constexpr std::array<SlotSpec, 39> kSlots{{
    {"s8", "ss8", DayRow::S, 480, {600, 480, 855, 615}, {600, 650, 855, 255}},
    {"s9", "ss9", DayRow::S, 540, {1440, 480, 855, 615}, {1440, 650, 855, 255}},
    {"s10", "ss10", DayRow::S, 600, {2280, 480, 855, 615}, {2280, 650, 855, 255}},
    {"s11", "ss11", DayRow::S, 660, {3120, 480, 855, 615}, {3120, 650, 855, 255}},
    {"s12", "ss12", DayRow::S, 720, {3960, 480, 855, 615}, {3960, 650, 855, 255}},
    {"s13", "ss13", DayRow::S, 780, {4800, 480, 855, 615}, {4800, 650, 855, 255}},
    {"s14", "ss14", DayRow::S, 840, {5640, 480, 855, 615}, {5640, 650, 855, 255}},
    {"s15", "ss15", DayRow::S, 900, {6480, 480, 855, 615}, {6480, 650, 855, 255}},
    {"s16", "ss16", DayRow::S, 960, {7320, 480, 855, 615}, {7320, 650, 855, 255}},
    {"u8", "uu8", DayRow::U, 480, {600, 1080, 1215, 615}, {600, 1270, 1215, 255}},
    {"u9", "uu9", DayRow::U, 570, {1920, 1080, 1095, 615}, {1920, 1270, 1095, 255}},
    {"u11", "uu11", DayRow::U, 660, {3120, 1080, 1215, 615}, {3120, 1270, 1215, 255}},
    {"u12", "uu12", DayRow::U, 750, {4440, 1080, 1095, 615}, {4440, 1270, 1095, 255}},
    {"u14", "uu14", DayRow::U, 840, {5640, 1080, 1215, 615}, {5640, 1270, 1215, 255}},
    {"u15", "uu15", DayRow::U, 930, {6960, 1080, 1095, 615}, {6960, 1270, 1095, 255}},
    {"m8", "mm8", DayRow::M, 480, {600, 1680, 855, 615}, {600, 1870, 855, 255}},
    {"m9", "mm9", DayRow::M, 540, {1440, 1680, 855, 615}, {1440, 1870, 855, 255}},
    {"m10", "mm10", DayRow::M, 600, {2280, 1680, 855, 615}, {2280, 1870, 855, 255}},
    {"m11", "mm11", DayRow::M, 660, {3120, 1680, 855, 615}, {3120, 1870, 855, 255}},
    {"m12", "mm12", DayRow::M, 720, {3960, 1680, 855, 615}, {3960, 1870, 855, 255}},
    {"m13", "mm13", DayRow::M, 780, {4800, 1680, 855, 615}, {4800, 1870, 855, 255}},
    {"m14", "mm14", DayRow::M, 840, {5640, 1680, 855, 615}, {5640, 1870, 855, 255}},
    {"m15", "mm15", DayRow::M, 900, {6480, 1680, 855, 615}, {6480, 1870, 855, 255}},
    {"m16", "mm16", DayRow::M, 960, {7320, 1680, 855, 615}, {7320, 1870, 855, 255}},
    {"t8", "tt8", DayRow::T, 480, {600, 2280, 1215, 615}, {600, 2470, 1215, 255}},
    {"t9", "tt9", DayRow::T, 570, {1920, 2280, 1095, 615}, {1920, 2470, 1095, 255}},
    {"t11", "tt11", DayRow::T, 660, {3120, 2280, 1215, 615}, {3120, 2470, 1215, 255}},
    {"t12", "tt12", DayRow::T, 750, {4440, 2280, 1095, 615}, {4440, 2470, 1095, 255}},
    {"t14", "tt14", DayRow::T, 840, {5640, 2280, 1215, 615}, {5640, 2470, 1215, 255}},
    {"t15", "tt15", DayRow::T, 930, {6960, 2280, 1095, 615}, {6960, 2470, 1095, 255}},
    {"w8", "ww8", DayRow::W, 480, {600, 2880, 855, 615}, {600, 3070, 855, 255}},
    {"w9", "ww9", DayRow::W, 540, {1440, 2880, 855, 615}, {1440, 3070, 855, 255}},
    {"w10", "ww10", DayRow::W, 600, {2280, 2880, 855, 615}, {2280, 3070, 855, 255}},
    {"w11", "ww11", DayRow::W, 660, {3120, 2880, 855, 615}, {3120, 3070, 855, 255}},
    {"w12", "ww12", DayRow::W, 720, {3960, 2880, 855, 615}, {3960, 3070, 855, 255}},
    {"w13", "ww13", DayRow::W, 780, {4800, 2880, 855, 615}, {4800, 3070, 855, 255}},
    {"w14", "ww14", DayRow::W, 840, {5640, 2880, 855, 615}, {5640, 3070, 855, 255}},
    {"w15", "ww15", DayRow::W, 900, {6480, 2880, 855, 615}, {6480, 3070, 855, 255}},
    {"w16", "ww16", DayRow::W, 960, {7320, 2880, 855, 615}, {7320, 3070, 855, 255}},
}};

inline constexpr int kNoSlot = -1;

// Dividers and the two EndMarkers. leftSlot/rightSlot index kSlots; both are
// kNoSlot for an EndMarker, which never moves.
struct DividerSpec {
    const char *name;
    DayRow row;
    TwipRect rect;
    int leftSlot;
    int rightSlot;
    // Testing one side is enough because the table sets both to kNoSlot together. Code that
    // follows leftSlot or rightSlot has to ask this first, as -1 is no valid index.
    [[nodiscard]] constexpr bool isEndMarker() const { return leftSlot == kNoSlot; }
};

// Grouped by row, then from left to right; at a boundary rightSlot is leftSlot + 1. In the hourly
// rows a divider is 30 wide and covers the 15 twips where two blocks overlap. In U and T it is 135
// wide and bridges a gap: Label46 spans 1800 to 1935, over the end of u8 at 1815 and the start of
// u9 at 1920. The array size must match the number of entries, since a larger one still compiles
// and leaves trailing entries with a null name.
inline constexpr std::array<DividerSpec, 36> kDividers{{
    {"Label52", DayRow::S, {1440, 480, 30, 615}, 0, 1},
    {"Label51", DayRow::S, {2280, 480, 30, 615}, 1, 2},
    {"Label50", DayRow::S, {3120, 480, 30, 615}, 2, 3},
    {"Label49", DayRow::S, {3960, 480, 30, 615}, 3, 4},
    {"Label48", DayRow::S, {4800, 480, 30, 615}, 4, 5},
    {"Label47", DayRow::S, {5640, 480, 30, 615}, 5, 6},
    {"Label53", DayRow::S, {6480, 480, 30, 615}, 6, 7},
    {"Label54", DayRow::S, {7320, 480, 30, 615}, 7, 8},
    {"Label46", DayRow::U, {1800, 1080, 135, 615}, 9, 10},
    {"Label15", DayRow::U, {3000, 1080, 135, 615}, 10, 11},
    {"Label16", DayRow::U, {4320, 1080, 135, 615}, 11, 12},
    {"Label17", DayRow::U, {5520, 1080, 135, 615}, 12, 13},
    {"Label18", DayRow::U, {6840, 1080, 135, 615}, 13, 14},
    {"Label19", DayRow::U, {8040, 1080, 135, 615}, kNoSlot, kNoSlot},
    {"Label55", DayRow::M, {1440, 1680, 30, 615}, 15, 16},
    {"Label56", DayRow::M, {2280, 1680, 30, 615}, 16, 17},
    {"Label57", DayRow::M, {3120, 1680, 30, 615}, 17, 18},
    {"Label58", DayRow::M, {3960, 1680, 30, 615}, 18, 19},
    {"Label59", DayRow::M, {4800, 1680, 30, 615}, 19, 20},
    {"Label60", DayRow::M, {5640, 1680, 30, 615}, 20, 21},
    {"Label61", DayRow::M, {6480, 1680, 30, 615}, 21, 22},
    {"Label62", DayRow::M, {7320, 1680, 30, 615}, 22, 23},
    {"Label33", DayRow::T, {1800, 2280, 135, 615}, 24, 25},
    {"Label32", DayRow::T, {3000, 2280, 135, 615}, 25, 26},
    {"Label23", DayRow::T, {4320, 2280, 135, 615}, 26, 27},
    {"Label22", DayRow::T, {5520, 2280, 135, 615}, 27, 28},
    {"Label21", DayRow::T, {6840, 2280, 135, 615}, 28, 29},
    {"Label20", DayRow::T, {8040, 2280, 135, 615}, kNoSlot, kNoSlot},
    {"Label70", DayRow::W, {1440, 2880, 30, 615}, 30, 31},
    {"Label69", DayRow::W, {2280, 2880, 30, 615}, 31, 32},
    {"Label68", DayRow::W, {3120, 2880, 30, 615}, 32, 33},
    {"Label67", DayRow::W, {3960, 2880, 30, 615}, 33, 34},
    {"Label66", DayRow::W, {4800, 2880, 30, 615}, 34, 35},
    {"Label65", DayRow::W, {5640, 2880, 30, 615}, 35, 36},
    {"Label64", DayRow::W, {6480, 2880, 30, 615}, 36, 37},
    {"Label63", DayRow::W, {7320, 2880, 30, 615}, 37, 38},
}};

// The one Divider whose middle button acts as its left button.
inline constexpr const char *kMiddleActsLeftDivider = "Label47";

struct CaptionSpec {
    const char *name;
    const char *text;
    TwipRect rect;
};

inline constexpr std::array<CaptionSpec, 5> kDayCaptions{{
    {"Label1", "S", {300, 700, 135, 255}},
    {"Label2", "U", {300, 1300, 135, 255}},
    {"Label3", "M", {300, 1900, 135, 255}},
    {"Label4", "T", {300, 2500, 135, 255}},
    {"Label5", "W", {290, 3100, 200, 255}},
}};

// Ordered by hour, not by control number, so Label9 precedes Label8. The two-digit captions begin
// 120 twips left of their hour: "10" starts at 2160, while 10:00 lies at 600 + 2 * 840 = 2280.
inline constexpr std::array<CaptionSpec, 9> kHourCaptions{{
    {"Label6", "9", {1440, 120, 135, 255}},
    {"Label7", "10", {2160, 120, 255, 255}},
    {"Label9", "11", {3000, 120, 255, 255}},
    {"Label8", "12", {3840, 120, 255, 255}},
    {"Label11", "13", {4680, 120, 255, 255}},
    {"Label12", "14", {5520, 120, 255, 255}},
    {"Label10", "15", {6360, 120, 255, 255}},
    {"Label13", "16", {7200, 120, 255, 255}},
    {"Label14", "17", {8040, 120, 255, 255}},
}};

// 5 + 9 = 14. The child numbers of the slots begin here, so a new caption shifts those of slots
// and dividers.
inline constexpr int kCaptionCount = int(kDayCaptions.size() + kHourCaptions.size());

// The captions as one list: the day captions, then the hour captions.
[[nodiscard]] constexpr const CaptionSpec &captionSpec(int caption)
{
    // Caption 4 is the last day and caption 5 becomes entry 0 of kHourCaptions, the "9". Outside 0
    // to 13, at() throws std::out_of_range; a negative index turns into a huge unsigned one and
    // throws as well.
    const int days = int(kDayCaptions.size());
    return caption < days ? kDayCaptions.at(caption) : kHourCaptions.at(caption - days);
}

// 'S', 'U', 'M', 'T' or 'W'.
[[nodiscard]] constexpr char rowLetter(DayRow row)
{
    switch (row) {
    case DayRow::S: return 'S';
    case DayRow::U: return 'U';
    case DayRow::M: return 'M';
    case DayRow::T: return 'T';
    case DayRow::W: return 'W';
    }
    // Reached for a value that is no DayRow enumerator, such as one cast from a number.
    return '?';
}

// 60 minutes in the hourly rows S, M and W, 90 in the rows U and T.
[[nodiscard]] constexpr int slotMinutes(DayRow row)
{
    // Both lengths fill 8:00 to 17:00 without a gap, 9 * 60 = 6 * 90 = 540 minutes. That is why a
    // vertical keyboard move finds a slot in the next row for the start time of each slot.
    return row == DayRow::U || row == DayRow::T ? 90 : 60;
}

// Where a grid line sits in the window's stacking (see the main window).
enum class GridLineLayer : std::uint8_t {
    AboveDividers, // Line2, Line42: drawn over Dividers and EndMarkers
    RowLine,       // row lines and Line1: over the SlotBlocks, under the SlotTags
    Bottom         // hour ticks, Line8, Line13: under the SlotBlocks
};

struct GridLineSpec {
    const char *name;
    TwipLine line;
    GridLineLayer layer;
};

// Table order counts within one layer. x = 600 and x = 8160, which are 8:00 and 17:00, carry lines
// in two layers: Line2 and Line42 above the dividers, Line1 and Line13 further down. The hour
// ticks start at 360, so their first 120 twips stay clear of the S blocks that lie over the rest.
inline constexpr std::array<GridLineSpec, 19> kGridLines{{
    {"Line8", {120, 360, 120, 3480}, GridLineLayer::Bottom},
    {"Line2", {600, 360, 600, 3480}, GridLineLayer::AboveDividers},
    {"Line1", {600, 480, 600, 3480}, GridLineLayer::RowLine},
    {"Line13", {8160, 360, 8160, 3480}, GridLineLayer::Bottom},
    {"Line42", {8160, 480, 8160, 3480}, GridLineLayer::AboveDividers},
    {"Line38", {120, 480, 8160, 480}, GridLineLayer::RowLine},
    {"Line39", {120, 1080, 8160, 1080}, GridLineLayer::RowLine},
    {"Line37", {120, 1680, 8160, 1680}, GridLineLayer::RowLine},
    {"Line21", {120, 2280, 8160, 2280}, GridLineLayer::RowLine},
    {"Line20", {120, 2880, 8160, 2880}, GridLineLayer::RowLine},
    {"Line19", {120, 3480, 8160, 3480}, GridLineLayer::RowLine},
    {"Line9", {1440, 360, 1440, 1080}, GridLineLayer::Bottom},
    {"Line10", {2280, 360, 2280, 1080}, GridLineLayer::Bottom},
    {"Line11", {3120, 360, 3120, 1080}, GridLineLayer::Bottom},
    {"Line12", {3960, 360, 3960, 1080}, GridLineLayer::Bottom},
    {"Line14", {4800, 360, 4800, 1080}, GridLineLayer::Bottom},
    {"Line15", {5640, 360, 5640, 1080}, GridLineLayer::Bottom},
    {"Line17", {6480, 360, 6480, 1080}, GridLineLayer::Bottom},
    {"Line16", {7320, 360, 7320, 1080}, GridLineLayer::Bottom},
}};

} // namespace slotwise
