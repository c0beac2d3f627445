#pragma once

// Small helpers for driving the real main window in tests.

#include "doubles.h"
#include "mainwindow.h"
#include "twips.h"

#include <QTest>
#include <QWidget>

namespace slotwise::testing {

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
