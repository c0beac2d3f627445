#pragma once

// Where a top-level window opens on a screen. QtCore types only, so that the
// rule can be checked in a table without any screen.

#include <QPoint>
#include <QRect>

#include <algorithm>

namespace slotwise {

// The top-left corner for `window` within the screen's `available` area. A
// window that fits there at its own place stays there. Otherwise it moves just
// enough to keep as much of it on the screen as fits: along each axis it is
// pulled back inside; where it is larger than the area, its left or top edge
// goes to the area's, so that the top-left corner is what stays on the screen.
[[nodiscard]] inline QPoint placeWithin(const QRect &window, const QRect &available)
{
    const auto axis = [](int pos, int size, int areaStart, int areaSize) {
        if (size >= areaSize)
            return areaStart;
        return std::clamp(pos, areaStart, areaStart + areaSize - size);
    };
    return {axis(window.x(), window.width(), available.x(), available.width()),
            axis(window.y(), window.height(), available.y(), available.height())};
}

} // namespace slotwise
