#pragma once

// Where a top-level window opens on a screen, and how large. QtCore types
// only, so that the rule can be checked in a table without any screen.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

class QWidget;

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

// Where a window's frame goes and how large its client area is made.
struct WindowFit {
    QPoint frameTopLeft;
    QSize client;
    bool scrolls = false; // the content scrolls inside the client area
    friend bool operator==(const WindowFit &a, const WindowFit &b)
    {
        return a.frameTopLeft == b.frameTopLeft && a.client == b.client && a.scrolls == b.scrolls;
    }
};

// The fit of a window whose frame stands at `frame` around a fixed content of
// `content` pixels. A frame that fits the available area opens as
// placeWithin() puts it, at the content's size. One that does not is made as
// large as the area allows, no larger than the content and the scroll bars it
// then needs (`scrollBar` pixels across), with its frame's top-left corner at
// the area's; its content scrolls.
[[nodiscard]] inline WindowFit fitWithin(const QRect &frame, const QSize &content, const QRect &available,
                                         int scrollBar)
{
    if (frame.width() <= available.width() && frame.height() <= available.height())
        return {placeWithin(frame, available), content, false};
    const int maxWidth = available.width() - (frame.width() - content.width());
    const int maxHeight = available.height() - (frame.height() - content.height());
    bool across = content.width() > maxWidth; // a horizontal scroll bar
    bool down = content.height() > maxHeight; // a vertical one
    // A scroll bar along one side takes room from the other.
    across = across || (down && content.width() + scrollBar > maxWidth);
    down = down || (across && content.height() + scrollBar > maxHeight);
    const QSize client(std::min(content.width() + (down ? scrollBar : 0), maxWidth),
                       std::min(content.height() + (across ? scrollBar : 0), maxHeight));
    return {available.topLeft(), client, true};
}

// Shows a fixed-size top-level window on its screen as fitWithin() places it,
// once with the frame Qt knows before the window is shown and again once the
// window manager has framed it. Where it scrolls, its child widgets move into
// a scroll area that fills the window, in the same stacking order and with the
// same names, and a control that receives the focus is scrolled into view.
void showOnScreen(QWidget &window);

} // namespace slotwise
