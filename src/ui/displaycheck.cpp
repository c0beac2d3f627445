#include "displaycheck.h"

#include <QByteArray>
#include <QStringList>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <xcb/xcb.h>

namespace slotwise {

namespace {

// The platforms Qt tries, in its order.
QStringList platformsTried(const DisplayOptions &options)
{
    const QString chosen =
        options.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : QString::fromLocal8Bit(options.platform);
    if (!chosen.isEmpty()) {
        QStringList names;
        for (const QString &entry : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            names << entry.section(QLatin1Char(':'), 0, 0).trimmed();
        return names;
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    if (wayland)
        return {QStringLiteral("wayland"), QStringLiteral("xcb")};
    return {QStringLiteral("xcb")};
}

// Whether a server accepts connections on a Unix socket; `abstract` names
// one in the abstract namespace, where X servers on Linux listen first.
bool socketAccepts(const QByteArray &name, bool abstract)
{
    sockaddr_un address{};
    const size_t offset = abstract ? 1 : 0;
    if (name.isEmpty() || offset + size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + offset, name.constData(), size_t(name.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(name.size()) + (abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool reached = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    close(fd);
    return reached;
}

// The display number of a display on this machine (":0", ":0.1",
// "unix:0"), where the server listens on a Unix socket; none for one on
// another host or given as a socket path.
std::optional<int> localDisplayNumber(const QByteArray &display)
{
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    const QByteArray host = display.left(colon);
    if (!host.isEmpty() && host != "unix")
        return std::nullopt;
    QByteArray number = display.mid(colon + 1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

// Connects to the X display: quickly to a local display's socket, and hangs
// up before the server counts the program as a client; otherwise as Qt's X
// platform does (libxcb, with the display's authority).
bool reachesX(DisplayCheck how, const QByteArray &display)
{
    if (display.isEmpty())
        return false;
    if (how == DisplayCheck::Quick) {
        if (const std::optional<int> n = localDisplayNumber(display)) {
            const QByteArray socket = "/tmp/.X11-unix/X" + QByteArray::number(*n);
            return socketAccepts(socket, true) || socketAccepts(socket, false);
        }
    }
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

// The Wayland display's socket, as the Wayland client library finds it.
QByteArray waylandSocket()
{
    const QByteArray name =
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QByteArray("wayland-0") : qgetenv("WAYLAND_DISPLAY");
    if (name.startsWith('/'))
        return name;
    const QByteArray dir = qgetenv("XDG_RUNTIME_DIR");
    return dir.isEmpty() ? QByteArray() : dir + '/' + name;
}

bool reachesWayland()
{
    // A socket handed over by the compositor that started the program.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    return socketAccepts(waylandSocket(), false);
}

} // namespace

DisplayOptions displayOptions(int argc, char **argv)
{
    DisplayOptions options;
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray option(argv[i]);
        if (option.startsWith("--"))
            option.remove(0, 1);
        if (option == "-platform")
            options.platform = argv[++i];
        else if (option == "-display")
            options.display = argv[++i];
    }
    return options;
}

std::optional<QString> unreachableDisplay(DisplayCheck how, const DisplayOptions &options)
{
    const QByteArray xDisplay = options.display.isEmpty() ? qgetenv("DISPLAY") : options.display;
    QStringList missed;
    for (const QString &platform : platformsTried(options)) {
        if (platform == QLatin1String("xcb")) {
            if (reachesX(how, xDisplay))
                return std::nullopt;
            const QString display = QString::fromLocal8Bit(xDisplay);
            if (!display.isEmpty())
                missed << QStringLiteral("the X display \"%1\"").arg(display);
        } else if (platform.startsWith(QLatin1String("wayland"))) {
            if (reachesWayland())
                return std::nullopt;
            const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
            if (!display.isEmpty())
                missed << QStringLiteral("the Wayland display \"%1\"").arg(display);
        } else {
            // A platform that needs no display, or one this check does not
            // know: Qt answers for it.
            return std::nullopt;
        }
    }
    missed.removeDuplicates();
    if (missed.isEmpty())
        return QStringLiteral("slotwise: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from "
                              "a desktop session.");
    return QStringLiteral("slotwise: cannot reach %1; run it from a running desktop session.")
        .arg(missed.join(QLatin1String(" nor ")));
}

PlatformStartGuard::PlatformStartGuard(const DisplayOptions &options)
{
    const QMutexLocker locker(&s_heldLock);
    s_options = options;
    s_held.clear();
    s_previous = qInstallMessageHandler(&PlatformStartGuard::handle);
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(s_previous);
    QList<HeldMessage> held;
    {
        const QMutexLocker locker(&s_heldLock);
        held = std::exchange(s_held, {});
    }
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        s_previous(m.type, context, m.text);
    }
}

void PlatformStartGuard::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        const QMutexLocker locker(&s_heldLock);
        s_held.append({type, QByteArray(context.file), context.line, QByteArray(context.function),
                       QByteArray(context.category), text});
        return;
    }
    // libxcb writes the server's refusal to the standard error itself, as
    // it did for Qt's own try a moment ago: once is enough.
    const int savedError = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedError >= 0 && nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    const std::optional<QString> problem = unreachableDisplay(DisplayCheck::Thorough, s_options);
    if (savedError >= 0 && nowhere >= 0)
        dup2(savedError, STDERR_FILENO);
    const QString line =
        problem ? *problem : QStringLiteral("slotwise: cannot start: %1").arg(text.section(u'\n', 0, 0));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace slotwise
