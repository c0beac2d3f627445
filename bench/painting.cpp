/*
 * Watches paint events through event filters that let them pass, and delivers queued update
 * requests on demand, so that callers can tie painting to the action that caused it.
 */
#include "painting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

namespace slotwise::bench {

PaintCounter::PaintCounter()
{
    qApp->installEventFilter(this);
}

PaintCounter::~PaintCounter()
{
    qApp->removeEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        ++m_counts[watched];
        ++m_total;
        m_log << watched->objectName();
        if (watched->isWidgetType()) {
            const auto *w = static_cast<const QWidget *>(watched);
            // A paint region is in the widget's own coordinates; for a child at (100, 20), its
            // pixel (5, 5) is stored as (105, 25).
            m_region += static_cast<const QPaintEvent *>(event)->region().translated(w->mapTo(w->window(), QPoint()));
        }
    }
    return false;
}

qint64 areaOf(const QRegion &region)
{
    qint64 area = 0;
    // The rectangles of a QRegion never overlap, so no pixel is counted twice.
    for (const QRect &r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

void paintPending()
{
    // The null receiver means every object's update requests; other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

bool showAndPaint(QWidget &window)
{
    struct Watch : QObject {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    window.installEventFilter(&watch);
    window.show();
    QElapsedTimer guard;
    guard.start();
    // Gives up after 10 seconds, and the result is then false.
    while (!watch.painted && guard.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    window.removeEventFilter(&watch);
    return watch.painted;
}

} // namespace slotwise::bench
