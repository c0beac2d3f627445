#pragma once

#include <QApplication>
#include <QWidget>

namespace slotwise {

// Whether a modal box (a message box, the print dialog) stands over the
// window of `w`: then nothing of that window may act, whatever the route
// (a key, a click, a queued press, a screen reader's action).
[[nodiscard]] inline bool behindModalBox(const QWidget *w)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && w && modal->window() != w->window();
}

} // namespace slotwise
