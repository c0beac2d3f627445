#include "windowplacement.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLoggingCategory>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

#if QT_CONFIG(xcb)
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <vector>
#endif

namespace slotwise {

namespace {

Q_LOGGING_CATEGORY(lcPlacement, "slotwise.placement", QtWarningMsg)

// What a fit needs to know, in screen pixels.
struct ScreenFacts {
    QRect available;
    QMargins frame;
    QPoint frameTopLeft;
    QSize client; // the window's own area as it is now, where known
    qreal scale = 1.0;
};

// Qt's window pixels and the screen's, as Qt converts them: a screen's
// top-left corner is the same in both, distances from it are scaled and
// rounded.
QPoint toScreen(const QPoint &p, const QPoint &origin, qreal scale)
{
    return origin + QPoint(qRound((p.x() - origin.x()) * scale), qRound((p.y() - origin.y()) * scale));
}

// The screen pixels that a length of Qt's own may have been rounded from:
// the least and the most.
int leastBehind(int length, qreal scale)
{
    return int(std::ceil((length - 0.5) * scale));
}
int mostBehind(int length, qreal scale)
{
    return int(std::ceil((length + 0.5) * scale)) - 1;
}

// The largest screen rectangle that lies inside the one Qt rounded to
// `logical`, whichever that was.
QRect screenInside(const QRect &logical, const QPoint &origin, qreal scale)
{
    const int left = origin.x() + mostBehind(logical.x() - origin.x(), scale);
    const int top = origin.y() + mostBehind(logical.y() - origin.y(), scale);
    const int right = origin.x() + leastBehind(logical.x() - origin.x(), scale) + leastBehind(logical.width(), scale);
    const int bottom = origin.y() + leastBehind(logical.y() - origin.y(), scale) + leastBehind(logical.height(), scale);
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

#if QT_CONFIG(xcb)
// What the X server tells of the screen and of the window, asked for in one
// go: each question that waits for its answer is a round trip to the server,
// and the window's start waits for every one of them.
struct X11Snapshot {
    QRect root;     // the root window, invalid where unknown
    QRect workArea; // the root window's area that panels leave
    bool framing = false;
    std::optional<QMargins> frameExtents;
    std::optional<QPoint> clientTopLeft;
    std::optional<QSize> clientSize;
};

// The X server's own figures, where the window is on X: Qt's are rounded to
// its window pixels at a fractional scale, and a frame placed from them may
// stick out by a pixel.
class X11Facts {
public:
    X11Facts()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            m_connection = x11->connection();
        if (!m_connection)
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const std::array<const char *, 4> names{"_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP",
                                                "_NET_SUPPORTING_WM_CHECK"};
        std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
        for (size_t i = 0; i < names.size(); ++i)
            cookies[i] = xcb_intern_atom(m_connection, 0, quint16(qstrlen(names[i])), names[i]);
        std::array<xcb_atom_t *, names.size()> atoms{&m_frameExtents, &m_workArea, &m_currentDesktop, &m_wmCheck};
        for (size_t i = 0; i < names.size(); ++i) {
            xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(m_connection, cookies[i], nullptr);
            *atoms[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(r);
        }
    }

    [[nodiscard]] bool valid() const { return m_connection != nullptr; }
    [[nodiscard]] xcb_atom_t frameExtentsAtom() const { return m_frameExtents; }
    [[nodiscard]] xcb_atom_t workAreaAtom() const { return m_workArea; }
    [[nodiscard]] xcb_window_t root() const { return m_root; }

    // The screen's figures, and with a `window` (0: none yet) the frame the
    // window manager has put around it (none before it has), where the
    // window's own top-left pixel is and the size of its own area, all in
    // screen pixels. Every question is sent before the first answer is
    // read.
    [[nodiscard]] X11Snapshot snapshot(xcb_window_t window) const
    {
        // Enough of _NET_WORKAREA for the current desktop among many.
        constexpr quint32 kDesktops = 64;
        const xcb_get_geometry_cookie_t rootGeometry = xcb_get_geometry(m_connection, m_root);
        const xcb_get_property_cookie_t desktop = askCardinals(m_root, m_currentDesktop, XCB_ATOM_CARDINAL, 1);
        const xcb_get_property_cookie_t workArea = askCardinals(m_root, m_workArea, XCB_ATOM_CARDINAL, 4 * kDesktops);
        const xcb_get_property_cookie_t wmCheck = askCardinals(m_root, m_wmCheck, XCB_ATOM_WINDOW, 1);
        xcb_get_property_cookie_t extents{};
        xcb_translate_coordinates_cookie_t topLeft{};
        xcb_get_geometry_cookie_t geometry{};
        if (window) {
            extents = askCardinals(window, m_frameExtents, XCB_ATOM_CARDINAL, 4);
            topLeft = xcb_translate_coordinates(m_connection, window, m_root, 0, 0);
            geometry = xcb_get_geometry(m_connection, window);
        }

        X11Snapshot facts;
        if (xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_connection, rootGeometry, nullptr)) {
            facts.root = QRect(0, 0, g->width, g->height);
            std::free(g);
        }
        const std::vector<quint32> current = cardinals(desktop, XCB_ATOM_CARDINAL);
        const std::vector<quint32> areas = cardinals(workArea, XCB_ATOM_CARDINAL);
        const quint32 d = current.empty() ? 0 : current[0];
        if (areas.size() >= 4 * (size_t(d) + 1))
            facts.workArea =
                QRect(int(areas[4 * d]), int(areas[4 * d + 1]), int(areas[4 * d + 2]), int(areas[4 * d + 3]))
                & facts.root;
        else
            facts.workArea = facts.root;
        facts.framing = !cardinals(wmCheck, XCB_ATOM_WINDOW).empty();
        if (!window)
            return facts;
        const std::vector<quint32> v = cardinals(extents, XCB_ATOM_CARDINAL);
        if (v.size() == 4)
            facts.frameExtents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        if (xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(m_connection, topLeft, nullptr)) {
            facts.clientTopLeft = QPoint(t->dst_x, t->dst_y);
            std::free(t);
        }
        if (xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_connection, geometry, nullptr)) {
            facts.clientSize = QSize(g->width, g->height);
            std::free(g);
        }
        return facts;
    }

    // Asks the window manager for the window at `size` with the frame's
    // top-left corner at `frameTopLeft`, as the window's gravity has it read
    // the request: the frame's corner (NorthWest, Qt's choice for a window
    // placed by its frame) or the window's own (Static). Qt's own request
    // may be a pixel off at a fractional scale, where it rounds the window's
    // corners rather than the size its size hints give.
    void configure(xcb_window_t window, const QPoint &frameTopLeft, const QMargins &frame, const QSize &size) const
    {
        constexpr quint32 kPWinGravity = 1U << 9;
        const std::vector<quint32> hints = cardinals(
            askCardinals(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18), XCB_ATOM_WM_SIZE_HINTS);
        const bool isStatic = hints.size() == 18 && (hints[0] & kPWinGravity) && hints[17] == XCB_GRAVITY_STATIC;
        const QPoint at = isStatic ? frameTopLeft + QPoint(frame.left(), frame.top()) : frameTopLeft;
        const quint32 values[] = {quint32(at.x()), quint32(at.y()), quint32(size.width()), quint32(size.height())};
        xcb_configure_window(
            m_connection, window,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(m_connection);
    }

private:
    // A property's first `count` values of 32 bits, asked for; a property
    // whose atom is unknown is asked for as none, which has no values.
    [[nodiscard]] xcb_get_property_cookie_t askCardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                                         quint32 count) const
    {
        return xcb_get_property(m_connection, 0, window, property, type, 0, count);
    }

    [[nodiscard]] std::vector<quint32> cardinals(xcb_get_property_cookie_t cookie, xcb_atom_t type) const
    {
        std::vector<quint32> values;
        xcb_get_property_reply_t *r = xcb_get_property_reply(m_connection, cookie, nullptr);
        if (r && r->type == type && r->format == 32) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(r));
            values.assign(data, data + r->value_len);
        }
        std::free(r);
        return values;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    xcb_atom_t m_workArea = XCB_ATOM_NONE;
    xcb_atom_t m_currentDesktop = XCB_ATOM_NONE;
    xcb_atom_t m_wmCheck = XCB_ATOM_NONE;
};
#endif

// Moves the child widgets of `from` into `to` at the same places, in their
// order, so that each goes on top of the ones before: the stacking stays as
// it was.
void moveChildWidgets(QWidget &from, QWidget &to)
{
    for (QObject *child : from.children()) {
        auto *const w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        const bool shown = !w->isHidden();
        const QRect place = w->geometry();
        w->setParent(&to);
        w->setGeometry(place);
        if (shown)
            w->show();
    }
}

// Keeps a fixed-size window fitted to its screen, scrolling where it must.
class ScreenFit final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ScreenFit(QWidget &window) : QObject(&window), m_window(window)
    {
        m_refit.setSingleShot(true);
        m_refit.setInterval(0);
        connect(&m_refit, &QTimer::timeout, this, [this] { fit(); });
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~ScreenFit() override { qApp->removeNativeEventFilter(this); }

    void fit();
    [[nodiscard]] QScrollArea *scrollArea() const
    {
        return m_window.findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    [[nodiscard]] ScreenFacts measure() const;
    void place(const WindowFit &fit, const ScreenFacts &facts, const QSize &before);
    QScrollArea *scrollContent();
    void unscrollContent();
    void followScreen();
    // Scrolls the focused control, or its focused part, into view.
    void showFocus();

    QWidget &m_window;
    QTimer m_refit;
    QPointer<QScreen> m_screen;
    bool m_painted = false;
    bool m_started = false; // the user has pressed a key or a button
    bool m_moving = false;  // the fit itself moves the focus
#if QT_CONFIG(xcb)
    X11Facts m_x11;
#endif
};

ScreenFacts ScreenFit::measure() const
{
    ScreenFacts facts;
    const QScreen *screen = m_window.screen();
    const QWindow *handle = m_window.windowHandle();
    facts.scale = handle ? handle->devicePixelRatio() : screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    facts.available = screenInside(screen->availableGeometry(), origin, facts.scale);
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    facts.frame = QMargins(mostBehind(margins.left(), facts.scale), mostBehind(margins.top(), facts.scale),
                           mostBehind(margins.right(), facts.scale), mostBehind(margins.bottom(), facts.scale));
    facts.frameTopLeft = toScreen(m_window.frameGeometry().topLeft(), origin, facts.scale);
#if QT_CONFIG(xcb)
    if (m_x11.valid()) {
        const bool created = m_window.testAttribute(Qt::WA_WState_Created);
        const X11Snapshot x11 = m_x11.snapshot(created && handle ? xcb_window_t(m_window.winId()) : 0);
        // One screen is the whole root window.
        if (QGuiApplication::screens().size() == 1 && x11.root.isValid())
            facts.available = x11.workArea;
        if (!created && x11.framing) {
            // Before the window manager has framed the window: room for a
            // frame as large as the common ones. A window manager may hold a
            // window that it cannot frame within the screen in a state of
            // its own (xfwm4 then reports a frame that it does not draw).
            facts.frame = QMargins(onScreen(6, facts.scale), onScreen(32, facts.scale), onScreen(6, facts.scale),
                                   onScreen(6, facts.scale));
        } else if (created && handle) {
            if (x11.frameExtents)
                facts.frame = *x11.frameExtents;
            if (x11.clientTopLeft)
                facts.frameTopLeft = *x11.clientTopLeft - QPoint(facts.frame.left(), facts.frame.top());
            facts.client = x11.clientSize.value_or(QSize());
        }
    }
#endif
    return facts;
}

void ScreenFit::fit()
{
    followScreen();
    if (!m_window.screen())
        return;
    const ScreenFacts facts = measure();
    QScrollArea *area = scrollArea();
    const QSize content = area ? area->widget()->size() : m_window.size();
    const QSize before = m_window.size();
    // Qt announces a resize increment of one window pixel, rounded.
    const int step = std::max(1, qRound(facts.scale));
    const QRect frame(facts.frameTopLeft,
                      QSize(onScreen(content.width(), facts.scale, step) + facts.frame.left() + facts.frame.right(),
                            onScreen(content.height(), facts.scale, step) + facts.frame.top() + facts.frame.bottom()));
    const int scrollBar = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_window);
    const WindowFit fit = fitWithin(frame, content, facts.available, scrollBar, facts.scale, step);
    qCDebug(lcPlacement) << "available" << facts.available << "frame" << frame << facts.frame << "scale" << facts.scale
                         << "->" << fit.frameTopLeft << fit.client << fit.scrolls;
    if (fit.scrolls) {
        const bool changed = !area || m_window.size() != fit.client;
        area = scrollContent();
        m_window.setFixedSize(fit.client);
        area->setGeometry(QRect(QPoint(0, 0), fit.client));
        if (changed) {
            // From the content's top-left corner; once the user has worked
            // in the window, as far as the control with the focus needs,
            // when the new size has been laid out.
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
            if (m_started)
                QTimer::singleShot(0, area, [this] { showFocus(); });
        }
    } else if (area) {
        unscrollContent();
        m_window.setFixedSize(content);
    }
    place(fit, facts, before);
}

void ScreenFit::place(const WindowFit &fit, const ScreenFacts &facts, const QSize &before)
{
#if QT_CONFIG(xcb)
    if (m_x11.valid() && m_window.testAttribute(Qt::WA_WState_Created)) {
        // After Qt's own request for a new size, or where the window is not
        // where and as large as it should be.
        const QSize size(onScreen(m_window.width(), facts.scale), onScreen(m_window.height(), facts.scale));
        if (m_window.size() != before || fit.frameTopLeft != facts.frameTopLeft || size != facts.client)
            m_x11.configure(xcb_window_t(m_window.winId()), fit.frameTopLeft, facts.frame, size);
        return;
    }
#endif
    const QPoint frameTopLeft = fit.frameTopLeft;
    if (frameTopLeft == facts.frameTopLeft)
        return;
    // In Qt's pixels: the nearest point that is not outside the area.
    const QPoint origin = m_window.screen()->geometry().topLeft();
    const auto back = [&](int device, int o) { return o + int(std::ceil((device - o) / facts.scale - 1e-9)); };
    m_window.move(back(frameTopLeft.x(), origin.x()), back(frameTopLeft.y(), origin.y()));
}

// The window's child widgets move into a scroll area, made on first need.
QScrollArea *ScreenFit::scrollContent()
{
    if (QScrollArea *area = scrollArea())
        return area;
    QPointer<QWidget> focus = m_window.focusWidget();
    auto *const content = new QWidget;
    content->setFixedSize(m_window.size());
    content->setAutoFillBackground(true);
    content->setPalette(m_window.palette());
    moveChildWidgets(m_window, *content);
    auto *const area = new QScrollArea(&m_window);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    area->show();
    if (focus) {
        m_moving = true;
        focus->setFocus(Qt::OtherFocusReason);
        m_moving = false;
    }
    return area;
}

// The other way: the child widgets back into the window, the scroll area gone.
void ScreenFit::unscrollContent()
{
    QScrollArea *const area = scrollArea();
    QPointer<QWidget> focus = m_window.focusWidget();
    QWidget *const content = area->widget();
    moveChildWidgets(*content, m_window);
    delete area;
    if (focus) {
        m_moving = true;
        focus->setFocus(Qt::OtherFocusReason);
        m_moving = false;
    }
}

// Fits again when the screen's available area or scale changes, or the
// window moves to another screen.
void ScreenFit::followScreen()
{
    QScreen *const screen = m_window.screen();
    if (screen == m_screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (!screen)
        return;
    const auto refit = [this] { m_refit.start(); };
    connect(screen, &QScreen::availableGeometryChanged, this, refit);
    connect(screen, &QScreen::geometryChanged, this, refit);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, refit);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, refit);
}

void ScreenFit::showFocus()
{
    showFocusOf(m_window);
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // The window manager has framed the window by its first paint, so
        // its frame margins are known. The fit asks the X server, and waits
        // for its answers: after the first frame is on the screen, not
        // before.
        if (watched == &m_window && !m_painted) {
            m_painted = true;
            connect(m_window.windowHandle(), &QWindow::screenChanged, this, [this] { m_refit.start(); });
            m_refit.start();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::KeyPress: {
        if (!watched->isWidgetType())
            break;
        auto *const w = static_cast<QWidget *>(watched);
        if (w->window() != &m_window)
            break;
        if (event->type() != QEvent::FocusIn)
            m_started = true;
        // A control that takes the focus, or a key that moves the focus
        // within one, once it has done so; not the focus that comes back
        // with the window's activation.
        if (event->type() == QEvent::MouseButtonPress || !scrollArea() || m_moving)
            break;
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                break;
        }
        QTimer::singleShot(0, this, [this] { showFocus(); });
        break;
    }
    default: break;
    }
    return false;
}

// The window manager's frame and the desktop's panels, as the X server tells
// of their changes.
bool ScreenFit::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#if QT_CONFIG(xcb)
    if (eventType != "xcb_generic_event_t" || !m_x11.valid())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    const bool frame = property->atom == m_x11.frameExtentsAtom() && m_window.testAttribute(Qt::WA_WState_Created)
        && property->window == xcb_window_t(m_window.winId());
    const bool panels = property->atom == m_x11.workAreaAtom() && property->window == m_x11.root();
    if (frame || panels)
        m_refit.start();
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

} // namespace

void scrollIntoView(QWidget *control, const QRect &part)
{
    if (!control)
        return;
    auto *area = control->window()->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (!area || !area->widget()->isAncestorOf(control))
        return;
    showInScrollArea(*area, QRect(control->mapTo(area->widget(), part.topLeft()), part.size()));
}

void showFocusOf(QWidget &window)
{
    QWidget *const focus = window.focusWidget();
    if (!focus)
        return;
    const auto *parts = dynamic_cast<const FocusParts *>(&window);
    scrollIntoView(focus, parts ? parts->focusPart(*focus) : focus->rect());
}

void showInScrollArea(QScrollArea &area, const QRect &part)
{
    const auto axis = [](QScrollBar *bar, int first, int last, int view) {
        int value = bar->value();
        if (last > value + view - 1)
            value = last - view + 1;
        if (first < value)
            value = first;
        bar->setValue(value);
    };
    const QSize view = area.viewport()->size();
    axis(area.horizontalScrollBar(), part.left(), part.right(), view.width());
    axis(area.verticalScrollBar(), part.top(), part.bottom(), view.height());
}

void showOnScreen(QWidget &window)
{
    auto *const fit = new ScreenFit(window);
    fit->fit();
    window.show();
}

} // namespace slotwise
