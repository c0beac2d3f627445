#pragma once

// Small helpers for driving the real main window in tests.

#include "doubles.h"
#include "mainwindow.h"
#include "twips.h"

#include <QTest>
#include <QWidget>

#include <utility>

namespace slotwise::testing {

// Opens the real main window as the window tests drive it: with the test's
// message service (and clock, where one is given), shown and active, and with
// nothing left of what it said while opening. The caller deletes it. A window
// that never becomes active fails the test.
[[nodiscard]] inline MainWindow *openWindow(RecordingMessages &messages, const Clock *clock = nullptr)
{
    auto *window = new MainWindow;
    window->setMessageService(&messages);
    if (clock)
        window->setClock(clock);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail("the main window never became active", __FILE__, __LINE__);
    messages.shown.clear();
    return window;
}

template<typename T = QWidget>
T *control(const QWidget &window, const char *name)
{
    T *w = window.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control named %s", name);
    return w;
}

// Presses the mouse where a user would, at a point in twips of the client
// area: the press goes to whichever control is topmost there.
inline QWidget *pressAt(QWidget &window, int xTwips, int yTwips, Qt::MouseButton button)
{
    const QPoint p(Twips::px(xTwips), Twips::px(yTwips));
    QWidget *target = window.childAt(p);
    if (!target)
        target = &window;
    QTest::mouseClick(target, button, {}, target->mapFrom(&window, p));
    return target;
}

inline void click(const QWidget &window, const char *name, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *w = control(window, name);
    QTest::mouseClick(w, button, {}, w->rect().center());
}

} // namespace slotwise::testing
