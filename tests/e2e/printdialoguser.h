#pragma once

// The user at the program's print dialog: opens it with the window's Print
// button, reads and picks the printer, types a file name and presses the
// dialog's buttons, all with real X input, reading the dialog over AT-SPI.

#include "runningprogram.h"

namespace slotwise::testing {

class PrintDialogUser {
public:
    PrintDialogUser(RunningProgram &program, DesktopUser &user) : m_program(program), m_user(user) {}

    // Clicks "Print" in the main window and waits for the dialog; the time
    // from the click to the dialog showing goes to msUntilShown.
    [[nodiscard]] QString open();
    [[nodiscard]] qint64 msUntilShown() const { return m_msUntilShown; }

    // The names in the printer list, and the one chosen now.
    [[nodiscard]] QStringList offered() const;
    [[nodiscard]] QString chosen() const;
    // Opens the printer list and takes `name` from it with the keyboard.
    [[nodiscard]] QString choose(const QString &name);
    // Replaces the output file name (enabled for "Print to File (PDF)").
    [[nodiscard]] QString setFileName(const QString &path);
    // The output file name the dialog shows now.
    [[nodiscard]] QString fileName() const;
    // Shows the dialog's options and types the number of copies into their
    // field.
    [[nodiscard]] QString setCopies(int copies);
    // Clicks one of the dialog's buttons by its text ("Print", "Cancel").
    [[nodiscard]] QString press(const QString &button);
    [[nodiscard]] bool isOpen() const { return m_program.hasDialog(kTitle); }

    static inline const QString kTitle = QStringLiteral("Print");
    static inline const QString kPrintToFile = QStringLiteral("Print to File (PDF)");

private:
    [[nodiscard]] std::optional<AccessibleInfo> part(const QString &role, const QString &name = QString()) const;

    RunningProgram &m_program;
    DesktopUser &m_user;
    AccessibleRef m_dialog;
    qint64 m_msUntilShown = -1;
};

} // namespace slotwise::testing
