/*
 * Runs the program as a child process and watches it from two sides: X window searches through
 * DesktopUser and the accessibility tree through AtspiClient. start() has to succeed first, as it
 * finds the window id, the application and the main window that the other methods use. Message
 * boxes are spotted by their X title and then read over the bus, while dialogs are looked for on
 * the bus alone. The waiting loops poll with QTest::qWait, which keeps this process's events
 * running.
 */
#include "runningprogram.h"

#include <QElapsedTimer>
#include <QTest>

namespace slotwise::testing {

namespace {

// Compared as a whole, including the two blanks after the name and the one at the end. The search
// pattern in start() spells out the same caption and has to change along with it.
const QString kMainCaption = QStringLiteral("Slotwise  V 1.5 ");
// Anchored at both ends, because the main window's caption also begins with "Slotwise".
const QString kMessageBoxPattern = QStringLiteral("^Slotwise$");

} // namespace

RunningProgram::~RunningProgram()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString RunningProgram::start(const QString &binary, const QProcessEnvironment &environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The caller's values replace inherited ones of the same name. The two settings below come
    // last, so the caller cannot override them.
    env.insert(environment);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Makes Qt publish its controls on the accessibility bus even when no screen reader asks for
    // them.
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(binary, {});
    if (!m_process.waitForStarted(5000))
        return QStringLiteral("%1 did not start").arg(binary);

    if (const QString problem = m_atspi.connect(); !problem.isEmpty())
        return problem;

    QElapsedTimer clock;
    clock.start();
    // Gives up early when the program ends. The window id and the application are each searched
    // for only until found, so later rounds wait just for what is still missing.
    while (clock.elapsed() < 20000 && isRunning()) {
        if (m_windowId.isEmpty()) {
            QByteArray out;
            if (runChecked(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                            QString::number(pid()), QStringLiteral("--name"), QStringLiteral("^Slotwise  V 1\\.5 $")},
                           &out, 5000)
                    .isEmpty())
                m_windowId = QString::fromLatin1(out).split(u'\n', Qt::SkipEmptyParts).value(0);
        }
        if (!m_app.isValid())
            m_app = m_atspi.application(pid());
        if (m_app.isValid() && !m_windowId.isEmpty()) {
            for (const AccessibleInfo &window : m_atspi.windows(m_app)) {
                if (window.name == kMainCaption)
                    m_window = window.ref;
            }
            // Ready once the controls are there to be read. With no window
            // manager on the display, the keyboard focus is given to the new
            // window as a window manager would.
            if (m_window.isValid() && controlRefs().size() > 150)
                return DesktopUser().focusWindow(m_windowId);
        }
        QTest::qWait(50);
    }
    // Names both halves, to show whether the X window or the registration on the bus was missing.
    return QStringLiteral("the window did not become readable (window %1, on the bus: %2)")
        .arg(m_windowId.isEmpty() ? QStringLiteral("not mapped") : m_windowId,
             m_app.isValid() ? QStringLiteral("yes") : QStringLiteral("no"));
}

QList<AccessibleRef> RunningProgram::controlRefs() const
{
    // The window's controls, also those grouped on a panel of their own.
    QList<AccessibleRef> all;
    // Walks the tree level by level: with A and B in the window and A1 inside A, the order is A,
    // B, A1. Hidden controls are included.
    QList<AccessibleRef> pending = m_atspi.children(m_window);
    while (!pending.isEmpty()) {
        const AccessibleRef ref = pending.takeFirst();
        all << ref;
        pending << m_atspi.children(ref);
    }
    return all;
}

std::optional<AccessibleInfo> RunningProgram::controlAt(const TwipRect &r, const QString &role) const
{
    const QRect wanted = screenRect(r);
    for (const AccessibleRef &child : controlRefs()) {
        // The role is asked for first, so that the full set of properties is read only for
        // candidates.
        if (m_atspi.roleName(child) != role)
            continue;
        const AccessibleInfo entry = m_atspi.info(child);
        // The match is exact, so a control one pixel off is not found. It depends on screenRect()
        // rounding edges as the program does.
        if (entry.extents == wanted)
            return entry;
    }
    return std::nullopt;
}

std::optional<MessageBoxSeen> RunningProgram::waitForMessageBox(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const QStringList ids = DesktopUser().windowsNamed(kMessageBoxPattern);
        if (!ids.isEmpty()) {
            // The clock is not restarted for reading the texts: with a timeout of 1000 ms they may
            // take until 6000 ms after the call began.
            MessageBoxSeen box{ids.first(), {}};
            // The box's texts, once the accessibility bus knows it.
            while (clock.elapsed() < timeoutMs + 5000) {
                for (const AccessibleInfo &window : m_atspi.windows(m_app)) {
                    if (window.name != u"Slotwise")
                        continue;
                    for (const AccessibleInfo &part : m_atspi.descendants(window.ref)) {
                        if (!part.name.isEmpty() && (part.role == u"label" || part.role == u"push button"))
                            box.texts << part.name;
                    }
                }
                if (!box.texts.isEmpty())
                    return box;
                QTest::qWait(20);
            }
            // The box is on the display though none of its texts could be read, so it is returned
            // with an empty list and not reported as absent.
            return box;
        }
        QTest::qWait(20);
    } while (clock.elapsed() < timeoutMs);
    return std::nullopt;
}

QString RunningProgram::dismiss(const MessageBoxSeen &box, DesktopUser &user)
{
    // Return goes to the window with the keyboard focus, so the box has to get it first.
    if (QString problem = user.focusWindow(box.windowId); !problem.isEmpty())
        return problem;
    if (QString problem = user.keys({QStringLiteral("Return")}); !problem.isEmpty())
        return problem;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        // Looks for the title, not for this box's id, so another box opened in its place counts as
        // still shown.
        if (!messageBoxShown())
            return QString();
        QTest::qWait(20);
    }
    return QStringLiteral("the message box stayed after Enter");
}

bool RunningProgram::messageBoxShown()
{
    return !DesktopUser().windowsNamed(kMessageBoxPattern).isEmpty();
}

AccessibleRef RunningProgram::waitForDialog(const QString &name, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        for (const AccessibleInfo &window : m_atspi.windows(m_app)) {
            // The showing state is read from the window itself, since a dialog can be on the bus
            // without being visible.
            if (window.name == name && window.role == u"dialog" && m_atspi.info(window.ref).showing)
                return window.ref;
        }
        QTest::qWait(20);
    } while (clock.elapsed() < timeoutMs);
    return {};
}

bool RunningProgram::hasDialog(const QString &name) const
{
    for (const AccessibleInfo &window : m_atspi.windows(m_app)) {
        // Looks once and ignores the role, unlike waitForDialog(): whatever showing window has
        // this name counts.
        if (window.name == name && m_atspi.info(window.ref).showing)
            return true;
    }
    return false;
}

int RunningProgram::closeWindow(const QString &xclose, int timeoutMs)
{
    // `xclose` is the program to run, with the main window's id as its only argument. If it fails,
    // the result is -1 without waiting.
    if (!runChecked(xclose, {m_windowId}).isEmpty())
        return -1;
    if (!m_process.waitForFinished(timeoutMs))
        return -1;
    // A crash also gives -1, since its exit code would mean nothing.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

} // namespace slotwise::testing
