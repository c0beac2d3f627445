#include "displaycheck.h"

#include <QByteArray>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <xcb/xcb.h>

namespace slotwise {

namespace {

// The platforms Qt tries, in its order.
QStringList platformsTried()
{
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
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

// Connects to the X display as Qt's X platform does (libxcb, with the
// display's authority), and hangs up.
bool reachesX()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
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
    const QByteArray path = waylandSocket();
    sockaddr_un address{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool reached = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    close(fd);
    return reached;
}

} // namespace

std::optional<QString> unreachableDisplay()
{
    QStringList missed;
    for (const QString &platform : platformsTried()) {
        if (platform == QLatin1String("xcb")) {
            if (reachesX())
                return std::nullopt;
            const QString display = qEnvironmentVariable("DISPLAY");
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

} // namespace slotwise
