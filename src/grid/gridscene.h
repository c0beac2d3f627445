#pragma once

// The weekly grid as the window draws it, stated once: every caption, slot
// part, Divider, EndMarker and line as one element with its place, its text
// and the roles of its colours and font, in stacking order. The view paints
// it bottom first and hit-tests it top first, the accessibility numbers its
// children by it, and the print sheet lays its grid out from it.

#include "colourroles.h"
#include "gridgeometry.h"

#include <QString>
#include <QStringView>
#include <Qt>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace slotwise {

class WeekGrid;

// What an element is: a day or hour caption, a slot's SlotBlock or SlotTag,
// a Divider or EndMarker, a line.
enum class GridElementKind : std::uint8_t { Caption, SlotBlock, SlotTag, Divider, Line };

struct GridElement {
    GridElementKind kind = GridElementKind::Caption;
    // In kDayCaptions then kHourCaptions (captions, see captionSpec), kSlots,
    // kDividers or kGridLines.
    int index = 0;
    friend bool operator==(const GridElement &a, const GridElement &b)
    {
        return a.kind == b.kind && a.index == b.index;
    }
};

// The font an element's text is drawn in. Label: the grid's label font, for
// a SlotTag made smaller where its name does not fit its text box.
enum class GridFont : std::uint8_t { None, Label };

struct SceneElement {
    GridElement id;
    const char *name = nullptr; // its control name
    TwipRect rect;              // a line's: from its start to its end, 0 across
    TwipLine line;              // lines only
    // Where its text may go: for a SlotTag the part that the Dividers over
    // its ends leave visible, for the rest its rectangle. The text is aligned
    // by `align` in it, horizontally; it keeps the rectangle's height.
    TwipRect textRect;
    QString text; // a caption's, a SlotTag's subject; empty for the rest
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    ColourRole background = ColourRole::WindowText;
    ColourRole foreground = ColourRole::WindowText;
    GridFont font = GridFont::None;

    // Lines take no press; everything else does, the topmost first.
    [[nodiscard]] bool takesPress() const { return id.kind != GridElementKind::Line; }
};

// One element that a change touched, and what of it changed.
struct SceneChange {
    enum Aspect : std::uint8_t { Rect = 1, TextRect = 2, Text = 4, Colour = 8 };
    int element = 0; // its index in the scene
    std::uint8_t aspects = 0;
    [[nodiscard]] bool has(Aspect a) const { return (aspects & a) != 0; }
};

class GridScene {
public:
    static constexpr int ElementCount =
        kCaptionCount + 2 * int(kSlots.size()) + int(kDividers.size()) + int(kGridLines.size());
    static constexpr int ChildCount = kCaptionCount + int(kSlots.size()) + int(kDividers.size());

    explicit GridScene(const WeekGrid &grid);

    // Bottom first: the lines under the SlotBlocks (hour ticks, Line8,
    // Line13), the captions, the SlotBlocks, the row lines and Line1, the
    // SlotTags, the Dividers and EndMarkers, the lines over them (Line2,
    // Line42); within a kind in table order, later ones above earlier ones.
    [[nodiscard]] const std::vector<SceneElement> &elements() const { return m_elements; }
    [[nodiscard]] const SceneElement &at(int element) const { return m_elements.at(element); }
    [[nodiscard]] const SceneElement &at(const GridElement &e) const { return m_elements[indexOf(e)]; }
    [[nodiscard]] static int indexOf(const GridElement &e);

    // The element of a control name ("s8", "ss8", "Label47", "Label1",
    // "Line38"); none for a name of no grid element.
    [[nodiscard]] static std::optional<GridElement> element(QStringView name);
    [[nodiscard]] static const char *nameOf(const GridElement &e);

    // The topmost element that takes a press for which contains(index)
    // holds, index in elements().
    template<typename Contains>
    [[nodiscard]] std::optional<GridElement> topmost(Contains contains) const
    {
        for (int i = ElementCount - 1; i >= 0; --i) {
            if (m_elements[i].takesPress() && contains(i))
                return m_elements[i].id;
        }
        return std::nullopt;
    }

    // Accessible children in scene order: the captions, the slots, the
    // Dividers and EndMarkers. A SlotTag is its slot's child; a line none.
    [[nodiscard]] static GridElement elementOfChild(int child);
    [[nodiscard]] static std::optional<int> childOf(const GridElement &e);

    // Take the model's state again after it announced a change; each returns
    // the elements that changed, in scene order (valid until the next call).
    const std::vector<SceneChange> &slotChanged(int slot);
    const std::vector<SceneChange> &dividerMoved(int divider);

private:
    [[nodiscard]] SceneElement make(const GridElement &e) const;
    [[nodiscard]] ColourRole slotBackground(int slot) const;
    void refresh(const GridElement &e);

    const WeekGrid &m_grid;
    std::vector<SceneElement> m_elements;
    std::vector<SceneChange> m_changes;
};

} // namespace slotwise
