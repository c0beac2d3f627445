#pragma once

// Small helpers for driving the real main window in tests.

#include "doubles.h"
#include "mainwindow.h"
#include "subjecttext.h"
#include "twips.h"
#include "weekgridview.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRegion>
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

// The window's grid view, through which its elements are found by name.
inline WeekGridView &gridView(const QWidget &window)
{
    auto *view = window.findChild<WeekGridView *>();
    if (!view)
        qFatal("the window has no grid view");
    return *view;
}

// Whether a control name is one of the grid's elements.
inline bool isGridName(const char *name)
{
    return WeekGridView::element(QLatin1String(name)).has_value();
}

inline GridElement gridElement(const char *name)
{
    const std::optional<GridElement> e = WeekGridView::element(QLatin1String(name));
    if (!e)
        qFatal("no grid element named %s", name);
    return *e;
}

// A grid element's rectangle in the window's client area.
inline QRect gridRect(const QWidget &window, const char *name)
{
    const WeekGridView &view = gridView(window);
    return view.elementRect(gridElement(name)).translated(view.mapTo(&window, QPoint(0, 0)));
}

// A grid element's accessible object, found as a screen reader's pointer
// finds it: at the middle of the element.
inline QAccessibleInterface *gridAccessible(const QWidget &window, const char *name)
{
    WeekGridView &view = gridView(window);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(&view);
    if (!grid)
        return nullptr;
    const QPoint centre = view.mapToGlobal(view.elementRect(gridElement(name)).center());
    return grid->childAt(centre.x(), centre.y());
}

inline QString gridText(const QWidget &window, const char *name)
{
    return gridView(window).elementText(gridElement(name));
}

inline QColor gridBackground(const QWidget &window, const char *name)
{
    return gridView(window).elementBackground(gridElement(name));
}

// Presses the mouse where a user would, at a point in twips of the client
// area: the press goes to whichever control or grid element is topmost
// there. Returns the name of what it reached.
inline QString pressAt(QWidget &window, int xTwips, int yTwips, Qt::MouseButton button)
{
    const QPoint p(Twips::px(xTwips), Twips::px(yTwips));
    QWidget *target = window.childAt(p);
    if (!target)
        target = &window;
    const QPoint local = target->mapFrom(&window, p);
    QString reached = target->objectName();
    if (auto *view = qobject_cast<WeekGridView *>(target)) {
        if (const std::optional<GridElement> e = view->elementAt(local))
            reached = WeekGridView::elementName(*e);
    }
    QTest::mouseClick(target, button, {}, local);
    return reached;
}

// Clicks the middle of a control or grid element.
inline void click(const QWidget &window, const char *name, Qt::MouseButton button = Qt::LeftButton)
{
    if (isGridName(name)) {
        WeekGridView &view = gridView(window);
        QTest::mouseClick(&view, button, {}, view.elementRect(gridElement(name)).center());
        return;
    }
    QWidget *w = control(window, name);
    QTest::mouseClick(w, button, {}, w->rect().center());
}

// The paint events of one widget, with their regions.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget *w) { w->installEventFilter(this); }
    QList<QRegion> regions;

    // All that was painted, as one region.
    [[nodiscard]] QRegion painted() const
    {
        QRegion all;
        for (const QRegion &r : regions)
            all |= r;
        return all;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// A widget's pixels once the pending events, its repaints among them, are done.
inline QImage grabOf(QWidget &w)
{
    QCoreApplication::processEvents();
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Types an entry "name section day month year sh sm eh em" ("_" leaves a
// field empty) key by key into the fields.
inline void typeEntry(MainWindow &w, const QString &entry)
{
    const QStringList parts = entry.split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(parts.size(), int(kEntryOrder.size()));
    for (size_t i = 0; i < kEntryOrder.size(); ++i) {
        auto *field = control<QLineEdit>(w, fieldName(kEntryOrder[i]));
        field->setFocus();
        if (parts[int(i)] != u"_")
            QTest::keyClicks(field, parts[int(i)]);
    }
}

// A logical rectangle in the device pixels of an image of ratio dpr.
inline QRect devicePixels(const QRect &r, qreal dpr)
{
    return QRect(QPoint(qRound(r.left() * dpr), qRound(r.top() * dpr)),
                 QPoint(qRound((r.right() + 1) * dpr) - 1, qRound((r.bottom() + 1) * dpr) - 1));
}

} // namespace slotwise::testing
