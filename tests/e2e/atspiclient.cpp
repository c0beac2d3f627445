/*
 * Reads and operates another process's user interface through the AT-SPI accessibility bus, as a
 * screen reader would. connect() must succeed first, since it opens the bus connection that the
 * other methods share. From there application() finds the process's root node, children() and
 * descendants() walk down from it, and info() collects what one node says about itself. Nodes are
 * passed around as a bus name plus an object path, so nothing is cached and each query asks the
 * application again. The calls block until an answer or the timeout comes.
 */
#include "atspiclient.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>

namespace slotwise::testing {

namespace {

// Limit for a single D-Bus call, not for a whole method: info() makes five or six calls in a row,
// and descendants() repeats that for each node it visits.
constexpr int kCallTimeoutMs = 5000;
// Serves both as the interface of direct method calls and as the argument that tells
// Properties.Get whose property is meant.
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// AT-SPI state numbers (AtspiStateType), packed into two 32-bit words.
constexpr int kStateEnabled = 8;
constexpr int kStateFocused = 12;
constexpr int kStateShowing = 25;

// Tests one bit of the packed state set. State 25 is bit 25 of word 0; a state 33 would be bit 1
// of word 1.
bool hasState(const QList<uint> &words, int state)
{
    // The size check comes first, so a list too short to hold the state means "not set" and is not
    // read past its end.
    const int word = state / 32;
    return word < words.size() && (words[word] >> (state % 32)) & 1u;
}

// Decodes an array of (bus name, object path) structures. The reads must follow the wire layout
// exactly: the array is opened once, and each structure is opened and closed around its two
// members.
QList<AccessibleRef> readRefs(const QDBusArgument &arg)
{
    QList<AccessibleRef> refs;
    arg.beginArray();
    while (!arg.atEnd()) {
        QString service;
        QDBusObjectPath path;
        arg.beginStructure();
        arg >> service >> path;
        arg.endStructure();
        refs.append({service, path.path()});
    }
    arg.endArray();
    return refs;
}

} // namespace

// Returns an empty string on success and otherwise a text saying which step failed. The
// accessibility bus is separate from the session bus, which is only asked for its address.
QString AtspiClient::connect()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return QStringLiteral("no session bus: %1").arg(session.lastError().message());
    const QDBusMessage reply =
        session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                     QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QStringLiteral("no accessibility bus: %1").arg(reply.errorMessage());
    // The connection gets a name of its own within this process, which keeps it apart from the
    // shared session bus connection.
    m_bus = QDBusConnection::connectToBus(reply.arguments().first().toString(), QStringLiteral("slotwise-e2e-a11y"));
    if (!m_bus.isConnected())
        return QStringLiteral("cannot reach the accessibility bus: %1").arg(m_bus.lastError().message());
    return QString();
}

// Finds the application by process id, because names need not be unique. The registry's root has
// the running accessible applications as its children, and the bus daemon itself is asked which
// process owns each one's connection. The result is an empty reference if none matches.
AccessibleRef AtspiClient::application(qint64 pid) const
{
    const AccessibleRef desktop{QStringLiteral("org.a11y.atspi.Registry"),
                                QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const AccessibleRef &app : children(desktop)) {
        const QDBusMessage reply =
            m_bus.call(QDBusMessage::createMethodCall(
                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"))
                           << app.service,
                       QDBus::Block, kCallTimeoutMs);
        // An application may quit between the listing and this question; its error reply just
        // moves the search on to the next one.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            && reply.arguments().first().toUInt() == pid)
            return app;
    }
    return {};
}

// A failed call gives an empty list, which looks the same as a node without children.
QList<AccessibleRef> AtspiClient::children(const AccessibleRef &node) const
{
    const QDBusMessage reply =
        m_bus.call(QDBusMessage::createMethodCall(node.service, node.path, kAccessible, QStringLiteral("GetChildren")),
                   QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Qt hands over an array of structures undecoded, as a QDBusArgument, so it is taken apart by
    // hand.
    return readRefs(reply.arguments().first().value<QDBusArgument>());
}

QString AtspiClient::name(const AccessibleRef &node) const
{
    return accessibleProperty(node, QStringLiteral("Name"));
}

QString AtspiClient::description(const AccessibleRef &node) const
{
    return accessibleProperty(node, QStringLiteral("Description"));
}

// Yields an empty string on failure, so callers cannot tell that from a property that is empty.
QString AtspiClient::accessibleProperty(const AccessibleRef &node, const QString &property) const
{
    const QDBusMessage reply = m_bus.call(
        QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("Get"))
            << kAccessible << property,
        QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    // Properties.Get wraps its value in a D-Bus variant, which has to be unwrapped before the
    // string can be read.
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

QString AtspiClient::roleName(const AccessibleRef &node) const
{
    const QDBusMessage reply =
        m_bus.call(QDBusMessage::createMethodCall(node.service, node.path, kAccessible, QStringLiteral("GetRoleName")),
                   QDBus::Block, kCallTimeoutMs);
    return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
}

// Puts a node's details together from separate calls, so they are not one atomic snapshot: an
// interface that changes meanwhile can give a mix of old and new values.
AccessibleInfo AtspiClient::info(const AccessibleRef &node) const
{
    AccessibleInfo result;
    result.ref = node;
    result.role = roleName(node);
    result.name = name(node);
    result.description = description(node);

    const QDBusMessage state =
        m_bus.call(QDBusMessage::createMethodCall(node.service, node.path, kAccessible, QStringLiteral("GetState")),
                   QDBus::Block, kCallTimeoutMs);
    if (!state.arguments().isEmpty()) {
        QList<uint> words;
        state.arguments().first().value<QDBusArgument>() >> words;
        result.enabled = hasState(words, kStateEnabled);
        result.focused = hasState(words, kStateFocused);
        result.showing = hasState(words, kStateShowing);
    }

    // The argument selects the coordinate system, 0 being the screen. It must be a uint, as D-Bus
    // matches arguments by type and a plain int would be sent as a signed one.
    const QDBusMessage extents =
        m_bus.call(QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.a11y.atspi.Component"),
                                                  QStringLiteral("GetExtents"))
                       << uint(0),
                   QDBus::Block, kCallTimeoutMs);
    if (!extents.arguments().isEmpty()) {
        const QDBusArgument arg = extents.arguments().first().value<QDBusArgument>();
        int x = 0, y = 0, w = 0, h = 0;
        arg.beginStructure();
        arg >> x >> y >> w >> h;
        arg.endStructure();
        result.extents = QRect(x, y, w, h);
    }

    // Only editable texts are read through the Text interface; everything
    // else a user reads is in the name.
    if (result.role == u"text" || result.role == u"spin button") {
        // The range from 0 to -1 stands for the whole text.
        const QDBusMessage text =
            m_bus.call(QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.a11y.atspi.Text"),
                                                      QStringLiteral("GetText"))
                           << 0 << -1,
                       QDBus::Block, kCallTimeoutMs);
        if (!text.arguments().isEmpty())
            result.text = text.arguments().first().toString();
    }
    return result;
}

// Lists only the application's direct children and fills in just reference, role and name, which
// costs two calls per window; use info() for the rest.
QList<AccessibleInfo> AtspiClient::windows(const AccessibleRef &app) const
{
    QList<AccessibleInfo> result;
    for (const AccessibleRef &window : children(app)) {
        AccessibleInfo entry;
        entry.ref = window;
        entry.role = roleName(window);
        entry.name = name(window);
        result.append(entry);
    }
    return result;
}

// Walks depth first, each parent before its children, and leaves out the root itself.
QList<AccessibleInfo> AtspiClient::descendants(const AccessibleRef &root, bool showingOnly) const
{
    QList<AccessibleInfo> result;
    for (const AccessibleRef &child : children(root)) {
        const AccessibleInfo entry = info(child);
        // Skips the whole subtree: with showingOnly, a button inside a hidden panel is left out
        // whatever its own state says.
        if (showingOnly && !entry.showing)
            continue;
        result.append(entry);
        result.append(descendants(child, showingOnly));
    }
    return result;
}

// Returns the first match in the order of descendants(). The whole tree is read before the first
// test, so an early match saves no calls.
std::optional<AccessibleInfo> AtspiClient::find(const AccessibleRef &root,
                                                const std::function<bool(const AccessibleInfo &)> &match) const
{
    for (const AccessibleInfo &entry : descendants(root)) {
        if (match(entry))
            return entry;
    }
    return std::nullopt;
}

QStringList AtspiClient::actionNames(const AccessibleRef &node) const
{
    const QString action = QStringLiteral("org.a11y.atspi.Action");
    QStringList names;
    // A failed read gives -1, so the loop below does not run and the list stays empty.
    const int count = intProperty(node, action, QStringLiteral("NActions"));
    for (int i = 0; i < count; ++i) {
        const QDBusMessage reply =
            m_bus.call(QDBusMessage::createMethodCall(node.service, node.path, action, QStringLiteral("GetName")) << i,
                       QDBus::Block, kCallTimeoutMs);
        // A reply without arguments still adds an entry, so a name's position stays the index that
        // doAction() expects.
        names << (reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString());
    }
    return names;
}

// True only if the application replied and reported the action as done.
bool AtspiClient::doAction(const AccessibleRef &node, int index, qint64 *answeredInMs) const
{
    QElapsedTimer clock;
    clock.start();
    const QDBusMessage reply =
        m_bus.call(QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.a11y.atspi.Action"),
                                                  QStringLiteral("DoAction"))
                       << index,
                   QDBus::Block, kCallTimeoutMs);
    // Taken before the reply is examined, so the time is also set when the call fails or times
    // out.
    if (answeredInMs)
        *answeredInMs = clock.elapsed();
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().first().toBool();
}

// Returns -1 on failure, which keeps it apart from a true count of 0; tableRows() and
// tableColumns() pass it on.
int AtspiClient::intProperty(const AccessibleRef &node, const QString &interface, const QString &property) const
{
    const QDBusMessage reply = m_bus.call(
        QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("Get"))
            << interface << property,
        QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    return reply.arguments().first().value<QDBusVariant>().variant().toInt();
}

// Calls a method that answers with a single node reference. The types in `arguments` decide the
// call's signature, so ints must stay ints.
AccessibleRef AtspiClient::refCall(const AccessibleRef &node, const QString &interface, const QString &method,
                                   const QVariantList &arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    call.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QDBusArgument arg = reply.arguments().first().value<QDBusArgument>();
    QString service;
    QDBusObjectPath path;
    arg.beginStructure();
    arg >> service >> path;
    arg.endStructure();
    // AT-SPI names "no object" by this path. It becomes an empty reference, the same result as for
    // a failed call.
    if (path.path() == QLatin1String("/org/a11y/atspi/null"))
        return {};
    return {service, path.path()};
}

int AtspiClient::tableRows(const AccessibleRef &table) const
{
    return intProperty(table, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("NRows"));
}

int AtspiClient::tableColumns(const AccessibleRef &table) const
{
    return intProperty(table, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("NColumns"));
}

// Row and column count from 0.
AccessibleRef AtspiClient::tableCell(const AccessibleRef &table, int row, int column) const
{
    return refCall(table, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("GetAccessibleAt"), {row, column});
}

AccessibleRef AtspiClient::columnHeader(const AccessibleRef &table, int column) const
{
    return refCall(table, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("GetColumnHeader"), {column});
}

} // namespace slotwise::testing
