/*
 * Watches and drives painting through Qt's event system: event filters note paint events and pass
 * them on, and posted update requests are sent at once instead of waiting for the event loop.
 */
#include "painting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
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
    }
    return false;
}

void paintPending()
{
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
    // The filter sets the flag before the window paints, but it is read only after processEvents
    // returns, when that painting is done. Ten seconds without a paint gives false.
    while (!watch.painted && guard.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    window.removeEventFilter(&watch);
    return watch.painted;
}

} // namespace slotwise::bench
