#pragma once

// The weekly grid for screen readers: one accessible object for the view,
// with a child per caption, per slot and per Divider or EndMarker (none for
// the lines), each at its element's rectangle.

#include "weekgrid.h"
#include "weekgridview.h"

namespace slotwise {

// The order of the view's accessible children: the captions, the slots in
// screen order, the Dividers and EndMarkers.
[[nodiscard]] constexpr int captionChild(int caption)
{
    return caption;
}
[[nodiscard]] constexpr int slotChild(int slot)
{
    return kCaptionCount + slot;
}
[[nodiscard]] constexpr int dividerChild(int divider)
{
    return kCaptionCount + WeekGrid::SlotCount + divider;
}
inline constexpr int kGridChildCount = kCaptionCount + WeekGrid::SlotCount + WeekGrid::DividerCount;

// The element that an accessible child of the view stands for.
[[nodiscard]] GridElement gridElementOfChild(int child);

// Installs, once, the factory that gives each WeekGridView its interface.
void installWeekGridAccessibility();

} // namespace slotwise
