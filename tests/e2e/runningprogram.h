#pragma once

// The real slotwise program on the X display, seen from outside: its main
// window by X id and on the accessibility bus, its message boxes and its
// print dialog. The program gets no option or hook of its own: it runs as a
// user would start it, with accessibility switched on for the session.

#include "atspiclient.h"
#include "desktopuser.h"
#include "gridgeometry.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// Fails the test with the helper's own explanation when it returns one.
#define VERIFY_DONE(expression)                                                                                        \
    do {                                                                                                               \
        const QString problem_ = (expression);                                                                         \
        QVERIFY2(problem_.isEmpty(), qPrintable(problem_));                                                            \
    } while (false)

namespace slotwise::testing {

struct MessageBoxSeen {
    QString windowId;
    QStringList texts; // the box's labels and buttons as read over AT-SPI
};

class RunningProgram {
public:
    ~RunningProgram();

    // Starts the program with `environment` on top of this process's own and
    // waits until its window is mapped and readable. Empty on success.
    [[nodiscard]] QString start(const QString &binary, const QProcessEnvironment &environment = {});
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }
    [[nodiscard]] const QString &windowId() const { return m_windowId; }
    [[nodiscard]] const AtspiClient &atspi() const { return m_atspi; }
    [[nodiscard]] const AccessibleRef &mainWindow() const { return m_window; }
    [[nodiscard]] const AccessibleRef &application() const { return m_app; }

    // The main window's control standing exactly on `r` with `role`, read now.
    // Every control of the main window, nested ones included.
    [[nodiscard]] QList<AccessibleRef> controlRefs() const;
    [[nodiscard]] std::optional<AccessibleInfo> controlAt(const TwipRect &r, const QString &role) const;
    // Re-reads one control.
    [[nodiscard]] AccessibleInfo read(const AccessibleRef &ref) const { return m_atspi.info(ref); }

    // Waits for a message box (a window titled exactly "Slotwise").
    [[nodiscard]] std::optional<MessageBoxSeen> waitForMessageBox(int timeoutMs);
    // Presses Enter in the box and waits until it is gone. Empty on success.
    [[nodiscard]] QString dismiss(const MessageBoxSeen &box, DesktopUser &user);
    [[nodiscard]] bool messageBoxShown();

    // A top-level dialog of the program with the given accessible name.
    [[nodiscard]] AccessibleRef waitForDialog(const QString &name, int timeoutMs) const;
    [[nodiscard]] bool hasDialog(const QString &name) const;

    // Asks the window to close as a window manager does and waits for the
    // program to end; returns its exit status, or -1 if it did not end.
    [[nodiscard]] int closeWindow(const QString &xclose, int timeoutMs = 5000);
    [[nodiscard]] bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

private:
    QProcess m_process;
    QString m_windowId;
    AtspiClient m_atspi;
    AccessibleRef m_app;
    AccessibleRef m_window;
};

} // namespace slotwise::testing
