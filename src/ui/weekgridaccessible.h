#pragma once

// The weekly grid for screen readers: one accessible object for the view,
// with a child per caption, per slot and per Divider or EndMarker (none for
// the lines), each at its element's rectangle, numbered in the order of the
// view's GridScene (GridScene::elementOfChild).

namespace slotwise {

// Installs, once, the factory that gives each WeekGridView its interface.
void installWeekGridAccessibility();

} // namespace slotwise
