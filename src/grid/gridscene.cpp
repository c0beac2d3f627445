/*
 * Turns the constant tables and the current WeekGrid into a list of drawable elements. The
 * stacking order is computed at compile time and the constructor fills m_elements in that same
 * order, so a position from indexOf is valid for both. After a model change, slotChanged or
 * dividerMoved rebuilds the elements concerned through refresh, which compares them with the
 * stored ones and records the differences in m_changes. Elements are replaced in place and keep
 * their position for the life of the scene.
 */
#include "gridscene.h"

#include "weekgrid.h"

namespace slotwise {

namespace {

// The stacking order, bottom first: each layer is one kind, or the lines of
// one GridLineLayer.
struct Layer {
    GridElementKind kind;
    // Read for the kind Line alone; the {} of the other layers has no effect.
    GridLineLayer lines;
};

// Lines appear three times, and the filter in makeOrder puts each grid line in exactly one of
// these layers. Dropping a layer would leave default elements at the end of the order.
constexpr std::array<Layer, 7> kLayers{{
    {GridElementKind::Line, GridLineLayer::Bottom},
    {GridElementKind::Caption, {}},
    {GridElementKind::SlotBlock, {}},
    {GridElementKind::Line, GridLineLayer::RowLine},
    {GridElementKind::SlotTag, {}},
    {GridElementKind::Divider, {}},
    {GridElementKind::Line, GridLineLayer::AboveDividers},
}};

constexpr int countOf(GridElementKind kind)
{
    switch (kind) {
    case GridElementKind::Caption: return kCaptionCount;
    case GridElementKind::SlotBlock:
    case GridElementKind::SlotTag: return int(kSlots.size());
    case GridElementKind::Divider: return int(kDividers.size());
    case GridElementKind::Line: return int(kGridLines.size());
    }
    return 0;
}

// Every element in stacking order, and each one's place in it by kind.
struct Order {
    std::array<GridElement, GridScene::ElementCount> elements{};
    // One row per kind and 39 + 36 = 75 columns, more than the longest table needs. Columns past a
    // kind's table stay 0, so a lookup has a meaning only for an index within that table.
    std::array<std::array<int, kSlots.size() + kDividers.size()>, 5> index{};
};

constexpr Order makeOrder()
{
    Order order{};
    int next = 0;
    for (const Layer &layer : kLayers) {
        for (int i = 0; i < countOf(layer.kind); ++i) {
            // The ten Bottom lines take places 0 to 9, so the captions start at 10, the SlotBlocks
            // at 24 and the row lines at 63.
            if (layer.kind == GridElementKind::Line && kGridLines[i].layer != layer.lines)
                continue;
            order.index[int(layer.kind)][i] = next;
            order.elements[next++] = {layer.kind, i};
        }
    }
    return order;
}

// Because this is constexpr, more elements than ElementCount would fail to compile instead of
// being written past the array.
constexpr Order kOrder = makeOrder();

template<size_t N>
std::optional<int> indexByName(const std::array<CaptionSpec, N> &table, QStringView name)
{
    for (size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(table[i].name))
            return int(i);
    }
    return std::nullopt;
}

} // namespace

GridScene::GridScene(const WeekGrid &grid) : m_grid(grid)
{
    m_elements.reserve(ElementCount);
    // dividerMoved records at most 12 changes, two blocks, nine tags and the divider, so 16 avoids
    // growth.
    m_changes.reserve(16);
    for (const GridElement &e : kOrder.elements)
        m_elements.push_back(make(e));
}

int GridScene::indexOf(const GridElement &e)
{
    return kOrder.index.at(int(e.kind)).at(e.index);
}

std::optional<GridElement> GridScene::element(QStringView name)
{
    for (int s = 0; s < int(kSlots.size()); ++s) {
        if (name == QLatin1String(kSlots[s].block))
            return GridElement{GridElementKind::SlotBlock, s};
        if (name == QLatin1String(kSlots[s].tag))
            return GridElement{GridElementKind::SlotTag, s};
    }
    for (int d = 0; d < int(kDividers.size()); ++d) {
        if (name == QLatin1String(kDividers[d].name))
            return GridElement{GridElementKind::Divider, d};
    }
    if (const std::optional<int> c = indexByName(kDayCaptions, name))
        return GridElement{GridElementKind::Caption, *c};
    if (const std::optional<int> c = indexByName(kHourCaptions, name))
        return GridElement{GridElementKind::Caption, int(kDayCaptions.size()) + *c};
    for (int l = 0; l < int(kGridLines.size()); ++l) {
        if (name == QLatin1String(kGridLines[l].name))
            return GridElement{GridElementKind::Line, l};
    }
    return std::nullopt;
}

const char *GridScene::nameOf(const GridElement &e)
{
    switch (e.kind) {
    case GridElementKind::Caption: return captionSpec(e.index).name;
    case GridElementKind::SlotBlock: return kSlots.at(e.index).block;
    case GridElementKind::SlotTag: return kSlots.at(e.index).tag;
    case GridElementKind::Divider: return kDividers.at(e.index).name;
    case GridElementKind::Line: return kGridLines.at(e.index).name;
    }
    return "";
}

GridElement GridScene::elementOfChild(int child)
{
    // Children 0 to 13 are captions, 14 to 52 slots and 53 to 88 dividers; the caller has to pass
    // a number in that range. A slot comes back as its SlotBlock, even if childOf was given the
    // SlotTag.
    if (child < kCaptionCount)
        return {GridElementKind::Caption, child};
    if (child < kCaptionCount + int(kSlots.size()))
        return {GridElementKind::SlotBlock, child - kCaptionCount};
    return {GridElementKind::Divider, child - kCaptionCount - int(kSlots.size())};
}

std::optional<int> GridScene::childOf(const GridElement &e)
{
    switch (e.kind) {
    case GridElementKind::Caption: return e.index;
    case GridElementKind::SlotBlock:
    case GridElementKind::SlotTag: return kCaptionCount + e.index;
    case GridElementKind::Divider: return kCaptionCount + int(kSlots.size()) + e.index;
    case GridElementKind::Line: break;
    }
    return std::nullopt;
}

// An occupied slot shows black, a free one the empty colour.
ColourRole GridScene::slotBackground(int slot) const
{
    return m_grid.isOccupied(slot) ? ColourRole::MenuText : ColourRole::InactiveCaptionText;
}

// The window's look of each kind: the roles of its colours and font, and how
// its text is aligned.
SceneElement GridScene::make(const GridElement &e) const
{
    SceneElement out;
    out.id = e;
    switch (e.kind) {
    case GridElementKind::Caption: {
        const CaptionSpec &c = captionSpec(e.index);
        out.name = nameOf(e);
        out.rect = out.textRect = c.rect;
        out.text = QLatin1String(c.text);
        out.background = ColourRole::InactiveCaptionText;
        out.foreground = ColourRole::LabelText;
        out.font = GridFont::Label;
        break;
    }
    case GridElementKind::SlotBlock:
    case GridElementKind::SlotTag: {
        const bool tag = e.kind == GridElementKind::SlotTag;
        out.name = tag ? kSlots.at(e.index).tag : kSlots.at(e.index).block;
        out.rect = tag ? m_grid.tagRect(e.index) : m_grid.blockRect(e.index);
        out.textRect = tag ? m_grid.visibleTagRect(e.index) : out.rect;
        if (tag)
            out.text = m_grid.slotText(e.index);
        out.align = Qt::AlignHCenter | Qt::AlignTop;
        // On a free slot this is the same role as the foreground below, so text there would not
        // stand out; on an occupied one the two roles differ.
        out.background = slotBackground(e.index);
        out.foreground = ColourRole::InactiveCaptionText;
        out.font = tag ? GridFont::Label : GridFont::None;
        break;
    }
    case GridElementKind::Divider:
        out.name = kDividers.at(e.index).name;
        out.rect = out.textRect = m_grid.dividerRect(e.index);
        out.background = out.foreground = ColourRole::Desktop;
        break;
    case GridElementKind::Line: {
        const GridLineSpec &l = kGridLines.at(e.index);
        out.name = l.name;
        out.line = l.line;
        // A horizontal line gets height 0 and a vertical one width 0: Line38 becomes {120, 480,
        // 8040, 0}.
        out.rect = out.textRect = {l.line.x1, l.line.y1, l.line.x2 - l.line.x1, l.line.y2 - l.line.y1};
        out.background = out.foreground = ColourRole::WindowText;
        break;
    }
    }
    return out;
}

void GridScene::refresh(const GridElement &e)
{
    const int index = indexOf(e);
    SceneElement &now = m_elements[index];
    SceneElement fresh = make(e);
    SceneChange change{index, 0};
    // Name, alignment, font and line follow from kind and index alone, so they cannot differ and
    // are not compared.
    if (fresh.rect != now.rect)
        change.aspects |= SceneChange::Rect;
    if (fresh.textRect != now.textRect)
        change.aspects |= SceneChange::TextRect;
    if (fresh.text != now.text)
        change.aspects |= SceneChange::Text;
    if (fresh.background != now.background || fresh.foreground != now.foreground)
        change.aspects |= SceneChange::Colour;
    if (change.aspects == 0)
        return;
    // Has to follow the comparisons, which need the old state.
    now = std::move(fresh);
    m_changes.push_back(change);
}

// A slot's text is its tag's and sets the colour of both its parts.
const std::vector<SceneChange> &GridScene::slotChanged(int slot)
{
    // Empties the same vector that the previous call returned, so a caller must be done with that
    // result.
    m_changes.clear();
    refresh({GridElementKind::SlotBlock, slot});
    refresh({GridElementKind::SlotTag, slot});
    return m_changes;
}

// A step moves the Divider and resizes its two slots; its new place may also
// reach the text box of any other SlotTag of its row (beyond a squeezed slot).
const std::vector<SceneChange> &GridScene::dividerMoved(int divider)
{
    m_changes.clear();
    const DividerSpec &d = kDividers.at(divider);
    // An EndMarker has -1 for both slots, for which indexOf would throw.
    if (!d.isEndMarker()) {
        refresh({GridElementKind::SlotBlock, d.leftSlot});
        refresh({GridElementKind::SlotBlock, d.rightSlot});
    }
    // Moving Label47, divider 5, refreshes blocks 5 and 6, then the tags of slots 0 to 8, then the
    // divider itself. This sequence follows the stacking order, which the returned changes have to
    // keep.
    for (int s = 0; s < int(kSlots.size()); ++s) {
        if (kSlots[s].row == d.row)
            refresh({GridElementKind::SlotTag, s});
    }
    refresh({GridElementKind::Divider, divider});
    return m_changes;
}

} // namespace slotwise
