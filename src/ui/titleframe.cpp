#include "titleframe.h"
#include "windowplacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <wayland-client.h>

#include <dlfcn.h>

#include <cstring>
#include <optional>
#include <type_traits>

namespace slotwise {

namespace {

// Screen readers see the frame as the window: a frame named with its title.
QAccessibleInterface *frameAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("slotwise::TitleFrame") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The Wayland client library's entry points, looked up where the program
// runs on Wayland: Qt's Wayland platform has loaded the library by then, and
// on X the program neither links nor loads it (three libraries fewer to load
// at every start).
struct WaylandClient {
    decltype(&wl_display_connect) displayConnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_display_disconnect) displayDisconnect = nullptr;
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) proxyVersion = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) proxyDestroy = nullptr;
    const wl_interface *registryInterface = nullptr;

    [[nodiscard]] bool complete() const
    {
        return displayConnect && roundtrip && displayDisconnect && marshalFlags && proxyVersion && addListener
            && proxyDestroy && registryInterface;
    }
};

std::optional<WaylandClient> waylandClient()
{
    void *const library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    const auto find = [library](auto &entry, const char *name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
    };
    WaylandClient client;
    find(client.displayConnect, "wl_display_connect");
    find(client.roundtrip, "wl_display_roundtrip");
    find(client.displayDisconnect, "wl_display_disconnect");
    find(client.marshalFlags, "wl_proxy_marshal_flags");
    find(client.proxyVersion, "wl_proxy_get_version");
    find(client.addListener, "wl_proxy_add_listener");
    find(client.proxyDestroy, "wl_proxy_destroy");
    find(client.registryInterface, "wl_registry_interface");
    // Kept loaded: Qt's platform holds it anyway.
    return client.complete() ? std::optional<WaylandClient>(client) : std::nullopt;
}

// Lists the compositor's globals on a connection of its own (Qt 6.4 offers
// its own connection through private headers only) and looks for the
// decoration manager, through which Qt asks for the desktop's title bars.
// The registry requests are the protocol's own (wl_display.get_registry,
// the registry's listener, its destruction), made through the library.
bool compositorOffersDecorations()
{
    const std::optional<WaylandClient> wl = waylandClient();
    if (!wl)
        return false;
    wl_display *const display = wl->displayConnect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool *>(data) = true;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    auto *const displayProxy = reinterpret_cast<wl_proxy *>(display);
    wl_proxy *const registry = wl->marshalFlags(displayProxy, WL_DISPLAY_GET_REGISTRY, wl->registryInterface,
                                                wl->proxyVersion(displayProxy), 0, nullptr);
    if (registry) {
        wl->addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener *>(&listener)),
                        &offered);
        wl->roundtrip(display);
        wl->proxyDestroy(registry);
    }
    wl->displayDisconnect(display);
    return offered;
}

// The room left for a desktop's title bar, whose size a Wayland client is
// not told: Qt's own bar's measures, its height twice over, since a
// compositor may centre the window's content rather than the whole window
// (sway does), which puts half the bar's height above the screen.
QMargins desktopBarRoom()
{
    const QMargins bar = TitleBar::margins();
    return {bar.left(), 2 * bar.top(), bar.right(), bar.bottom()};
}

} // namespace

TitleFrame::TitleFrame(QWidget *window, Bar bar)
    : QWidget(nullptr, bar == Bar::Own ? Qt::Window | Qt::FramelessWindowHint : window->windowFlags()),
      m_window(window), m_kind(bar)
{
    static const bool accessibleFactory = (QAccessible::installFactory(frameAccessible), true);
    Q_UNUSED(accessibleFactory);
    setObjectName(QStringLiteral("TitleFrame"));
    setWindowTitle(window->windowTitle());
    setWindowIcon(window->windowIcon());
    // The window keeps the field it gave the focus to.
    QWidget *const focus = window->focusWidget();
    window->setParent(this);
    window->move(margins().left(), margins().top());
    setFixedSize(window->size().grownBy(margins()));
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    // Fitted again, both ways, when the screen's available area changes.
    if (QScreen *const screen = this->screen()) {
        fitTo(screen->availableSize());
        connect(screen, &QScreen::availableGeometryChanged, this, [this](const QRect &area) { fitTo(area.size()); });
    }
}

TitleFrame::~TitleFrame()
{
    if (m_scroll)
        m_scroll->takeWidget();
    m_window->setParent(nullptr);
}

QMargins TitleFrame::margins() const
{
    return m_kind == Bar::Own ? TitleBar::margins() : QMargins();
}

void TitleFrame::fitTo(const QSize &available)
{
    const QMargins margins = this->margins();
    const QSize content = m_window->size();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize room = m_kind == Bar::Own ? available : available.shrunkBy(desktopBarRoom());
    const WindowFit fit =
        fitWithin(QRect(QPoint(0, 0), content.grownBy(margins)), content, QRect(QPoint(0, 0), room), scrollBar);
    if (!fit.scrolls) {
        if (m_scroll) {
            // It fits again: the window back at its place below the bar.
            QWidget *const focus = m_window->focusWidget();
            qApp->removeEventFilter(this);
            m_scroll->takeWidget();
            m_window->setParent(this);
            m_window->move(margins.left(), margins.top());
            m_window->show();
            delete m_scroll;
            m_scroll = nullptr;
            if (focus)
                focus->setFocus(Qt::OtherFocusReason);
        }
        setFixedSize(content.grownBy(margins));
        return;
    }
    if (!m_scroll) {
        QWidget *const focus = m_window->focusWidget();
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("TitleFrameScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll->setWidget(m_window);
        m_scroll->show();
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
        qApp->installEventFilter(this);
    }
    m_scroll->setGeometry(QRect(QPoint(margins.left(), margins.top()), fit.client));
    setFixedSize(fit.client.grownBy(margins));
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    showFocus();
}

// The control with the focus, or the part of it that has the focus where the
// window names one (the grid's current slot).
void TitleFrame::showFocus()
{
    showFocusOf(*m_window);
}

// A control of the window that takes the focus, or a key that moves the
// focus within one (an arrow key in the grid), once it has done so.
bool TitleFrame::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress) && watched->isWidgetType()
        && m_window->isAncestorOf(static_cast<QWidget *>(watched)))
        QTimer::singleShot(0, this, [this] { showFocus(); });
    return QWidget::eventFilter(watched, event);
}

void TitleFrame::paintEvent(QPaintEvent *event)
{
    if (m_kind != Bar::Own)
        return QWidget::paintEvent(event);
    QPainter p(this);
    m_bar.paint(p);
}

void TitleFrame::mousePressEvent(QMouseEvent *event)
{
    if (m_kind == Bar::Own)
        m_bar.mousePress(event);
}

void TitleFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_kind == Bar::Own)
        m_bar.mouseRelease(event);
}

// Closing the frame closes the window, with what the window does then.
void TitleFrame::closeEvent(QCloseEvent *event)
{
    if (m_window->close())
        event->accept();
    else
        event->ignore();
}

// The title's ink follows whether the frame is the active window.
void TitleFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && m_kind == Bar::Own)
        update(QRect(0, 0, width(), titlebar::kHeight));
    QWidget::changeEvent(event);
}

bool programDrawsTitleBars()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    static const bool offered = compositorOffersDecorations();
    return !offered;
}

std::unique_ptr<TitleFrame> titleFrameFor(QWidget *window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    if (programDrawsTitleBars())
        return std::make_unique<TitleFrame>(window, TitleFrame::Bar::Own);
    const QScreen *const screen = window->screen();
    const QSize room = screen ? screen->availableSize().shrunkBy(desktopBarRoom()) : QSize();
    if (!screen || (window->width() <= room.width() && window->height() <= room.height()))
        return nullptr;
    return std::make_unique<TitleFrame>(window, TitleFrame::Bar::Desktop);
}

} // namespace slotwise
