#pragma once

// Where a top-level window opens on a screen, and how large. The rules take
// QtCore types only, so that they can be checked in a table without any
// screen, and serve any frame: a window manager's or a title bar of the
// program's own.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

class QWidget;

class QScrollArea;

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

// A length of the window's own pixels on the screen, at `scale` screen pixels
// to one of them, rounded as Qt rounds a window's size; and as a window
// manager then makes it, a whole number of `step` pixels (the resize
// increment that Qt announces at a fractional scale: one window pixel,
// rounded), counting up.
[[nodiscard]] inline int onScreen(int length, qreal scale, int step = 1)
{
    const int pixels = qRound(length * scale);
    return (pixels + step - 1) / step * step;
}

// The longest length whose onScreen() length is at most `limit`: rounding a
// fractional scale must not make it longer than the room it was fitted to.
[[nodiscard]] inline int longestWithin(int limit, qreal scale, int step = 1)
{
    int length = int(std::floor((limit + 0.5) / scale));
    while (length > 0 && onScreen(length, scale, step) > limit)
        --length;
    while (onScreen(length + 1, scale, step) <= limit)
        ++length;
    return length;
}

// Where a window's frame goes and how large its client area is made.
struct WindowFit {
    QPoint frameTopLeft;  // in screen pixels
    QSize client;         // in the window's own pixels
    bool scrolls = false; // the content scrolls inside the client area
    friend bool operator==(const WindowFit &a, const WindowFit &b)
    {
        return a.frameTopLeft == b.frameTopLeft && a.client == b.client && a.scrolls == b.scrolls;
    }
};

// The fit of a window around a fixed content of `content` pixels of its own,
// whose frame stands at `frame` (in screen pixels, as large as the frame is at
// the content's size: the margins of the frame are what it adds). The screen's
// available area is in screen pixels, the scroll bars' width (`scrollBar`) in
// the window's, at `scale` screen pixels to one of the window's; the window
// manager sizes the window in whole `step`s of screen pixels.
//
// A frame that fits the available area opens as placeWithin() puts it, at the
// content's size. One that does not is made as large as the area allows, no
// larger than the content and the scroll bars it then needs, with its frame's
// top-left corner at the area's; its content scrolls. Every size is one that
// stays inside the area once rounded to screen pixels.
[[nodiscard]] inline WindowFit fitWithin(const QRect &frame, const QSize &content, const QRect &available,
                                         int scrollBar, qreal scale = 1.0, int step = 1)
{
    if (frame.width() <= available.width() && frame.height() <= available.height())
        return {placeWithin(frame, available), content, false};
    // The room the area leaves the client, in screen pixels.
    const int roomWidth = available.width() - (frame.width() - onScreen(content.width(), scale, step));
    const int roomHeight = available.height() - (frame.height() - onScreen(content.height(), scale, step));
    const auto fits = [=](int length, int room) { return onScreen(length, scale, step) <= room; };
    bool across = !fits(content.width(), roomWidth); // a horizontal scroll bar
    bool down = !fits(content.height(), roomHeight); // a vertical one
    // A scroll bar along one side takes room from the other.
    across = across || (down && !fits(content.width() + scrollBar, roomWidth));
    down = down || (across && !fits(content.height() + scrollBar, roomHeight));
    const QSize client(std::min(content.width() + (down ? scrollBar : 0), longestWithin(roomWidth, scale, step)),
                       std::min(content.height() + (across ? scrollBar : 0), longestWithin(roomHeight, scale, step)));
    return {available.topLeft(), client, true};
}

// A window whose controls keep their keyboard focus on a part of themselves
// (a grid on one of its slots) tells which part, in the control's pixels, so
// that a window that scrolls shows that part.
class FocusParts {
public:
    virtual ~FocusParts() = default;
    [[nodiscard]] virtual QRect focusPart(const QWidget &control) const = 0;
};

// Shows a fixed-size top-level window on its screen as fitWithin() places it:
// once with the frame Qt knows before the window is shown, again once the
// window manager has framed it, and again whenever the screen's available
// area, the scale or the frame changes. Where it scrolls, its child widgets
// move into a scroll area that fills the window, in the same stacking order
// and with the same names; where it fits again, they move back and the window
// takes its own size. At start the scroll area shows the content's top-left
// corner; later, a control that receives the focus, or the part of it that
// FocusParts names as a key moves it, is scrolled into view.
void showOnScreen(QWidget &window);

// Scrolls `part` (in `control`'s pixels) into view, where the window of
// `control` scrolls; otherwise does nothing.
void scrollIntoView(QWidget *control, const QRect &part);

// Scrolls the control of `window` that has the focus into view, or the part
// of it that FocusParts names, where the window scrolls.
void showFocusOf(QWidget &window);

// Scrolls `area` so that `part`, in the pixels of the area's widget, shows
// whole as far as it fits, its top-left corner first (QScrollArea's own
// ensureWidgetVisible would show only a text field's caret).
void showInScrollArea(QScrollArea &area, const QRect &part);

} // namespace slotwise
