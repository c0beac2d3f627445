#include "windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace slotwise {

namespace {

// Scrolls the whole of a control into view; QScrollArea::ensureWidgetVisible
// would show only a text field's caret.
void scrollIntoView(QScrollArea *area, QWidget *control)
{
    if (!control || !area->widget()->isAncestorOf(control))
        return;
    const QRect r(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
    area->ensureVisible(r.center().x(), r.center().y(), (r.width() + 1) / 2, (r.height() + 1) / 2);
}

// The scroll area that holds the window's content, made on first need.
QScrollArea *scrollingContent(QWidget &window)
{
    if (auto *area = window.findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly))
        return area;
    QPointer<QWidget> focus = window.focusWidget();
    auto *const content = new QWidget;
    content->setFixedSize(window.size());
    content->setAutoFillBackground(true);
    content->setPalette(window.palette());
    // In their order, so that each goes on top of the ones before: the
    // stacking stays as it was.
    for (QObject *child : window.children()) {
        auto *const w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        const bool shown = !w->isHidden();
        const QRect place = w->geometry();
        w->setParent(content);
        w->setGeometry(place);
        if (shown)
            w->show();
    }
    auto *const area = new QScrollArea(&window);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    area->show();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    QObject::connect(qApp, &QApplication::focusChanged, area,
                     [area](QWidget *, QWidget *now) { scrollIntoView(area, now); });
    return area;
}

void applyFit(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    auto *area = window.findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    const QSize content = area ? area->widget()->size() : window.size();
    QRect frame = window.frameGeometry();
    frame.setSize(frame.size() - window.size() + content);
    const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const WindowFit fit = fitWithin(frame, content, screen->availableGeometry(), scrollBar);
    if (fit.scrolls) {
        area = scrollingContent(window);
        window.setFixedSize(fit.client);
        area->setGeometry(QRect(QPoint(0, 0), fit.client));
        // From the top-left corner, as far as the control with the focus needs.
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        // Once the new size has been laid out.
        QTimer::singleShot(0, area, [area] { scrollIntoView(area, area->window()->focusWidget()); });
    }
    if (fit.frameTopLeft != window.frameGeometry().topLeft())
        window.move(fit.frameTopLeft);
}

// Fits the window again when it is first painted: the window manager has
// framed it by then, so its frame margins are known.
class FitOnFirstPaint : public QObject {
public:
    explicit FitOnFirstPaint(QWidget &window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            applyFit(m_window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

void showOnScreen(QWidget &window)
{
    applyFit(window);
    new FitOnFirstPaint(window);
    window.show();
}

} // namespace slotwise
