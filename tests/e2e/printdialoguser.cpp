/*
 * Works the print dialog over two channels: m_program reads its controls from the accessibility
 * bus, and m_user sends clicks and keys to the screen positions read there. open() has to succeed
 * first, because it stores the dialog reference under which the other methods search. Controls are
 * looked up anew in each call, and choose() and setFileName() poll afterwards until the dialog
 * shows the new value or five seconds have passed.
 */
#include "printdialoguser.h"

#include "e2elayout.h"

#include <QElapsedTimer>

namespace slotwise::testing {

QString PrintDialogUser::open()
{
    QElapsedTimer clock;
    // Started before the click, so the measured time includes running xdotool and the polling for
    // the dialog.
    clock.start();
    if (QString problem = m_user.click(screenCentre(buttonRect(ButtonId::Print))); !problem.isEmpty())
        return problem;
    m_dialog = m_program.waitForDialog(kTitle, 10000);
    m_msUntilShown = clock.elapsed();
    return m_dialog.isValid() ? QString() : QStringLiteral("no print dialog opened");
}

// A null name accepts any control of the role, and the first one wins. Only showing controls are
// searched, so a hidden one counts as missing.
std::optional<AccessibleInfo> PrintDialogUser::part(const QString &role, const QString &name) const
{
    return m_program.atspi().find(
        m_dialog, [&](const AccessibleInfo &c) { return c.role == role && (name.isNull() || c.name == name); });
}

QStringList PrintDialogUser::offered() const
{
    const auto printers = part(QStringLiteral("combo box"));
    if (!printers)
        return {};
    QStringList names;
    // The list's entries are read even while the list is closed; the line
    // between the printers and the file entry has no name.
    for (const AccessibleInfo &entry : m_program.atspi().descendants(printers->ref, false)) {
        if (entry.role == u"list item" && !entry.name.isEmpty())
            names << entry.name;
    }
    return names;
}

QString PrintDialogUser::chosen() const
{
    // The combo box carries the current entry as its accessible name, which choose() also uses to
    // confirm its pick.
    const auto printers = part(QStringLiteral("combo box"));
    return printers ? m_program.read(printers->ref).name : QString();
}

QString PrintDialogUser::choose(const QString &name)
{
    const auto printers = part(QStringLiteral("combo box"));
    if (!printers)
        return QStringLiteral("the dialog shows no printer list");
    // The position counts named entries only, since offered() leaves out the separator line. It
    // serves below as the number of Down presses, which is right as long as the keyboard passes
    // over that line too.
    const qsizetype index = offered().indexOf(name);
    if (index < 0)
        return QStringLiteral("%1 is not offered, only %2").arg(name, offered().join(u", "));
    if (QString problem = m_user.click(printers->extents.center()); !problem.isEmpty())
        return problem;
    // The list opens as a window of its own; keys go to it once it shows.
    const auto listShows = [&] {
        // Hidden entries are asked for as well, because a closed list would otherwise be skipped
        // and its state could not be read.
        for (const AccessibleInfo &entry : m_program.atspi().descendants(printers->ref, false)) {
            if (entry.role == u"list")
                return entry.showing;
        }
        return false;
    };
    QElapsedTimer clock;
    clock.start();
    while (!listShows()) {
        if (clock.elapsed() > 5000)
            return QStringLiteral("the printer list did not open");
        QTest::qWait(20);
    }
    // Home makes the start independent of the current choice: index 2 becomes Home, Down, Down,
    // Return.
    QStringList keys{QStringLiteral("Home")};
    for (qsizetype i = 0; i < index; ++i)
        keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    if (QString problem = m_user.keys(keys); !problem.isEmpty())
        return problem;
    // xdotool returns once the keys are sent, not when the program has handled them, so the result
    // is awaited.
    clock.restart();
    while (clock.elapsed() < 5000) {
        if (m_program.read(printers->ref).name == name)
            return QString();
        QTest::qWait(20);
    }
    return QStringLiteral("%1 chosen instead of %2").arg(m_program.read(printers->ref).name, name);
}

QString PrintDialogUser::setFileName(const QString &path)
{
    const auto file = part(QStringLiteral("text"), QStringLiteral("Output file:"));
    if (!file)
        return QStringLiteral("the dialog shows no output file field");
    QElapsedTimer clock;
    clock.start();
    // The field can become enabled a moment after the printer is chosen, and text typed before
    // that would be lost.
    while (!m_program.read(file->ref).enabled) {
        if (clock.elapsed() > 5000)
            return QStringLiteral("the output file field stays disabled");
        QTest::qWait(20);
    }
    // A triple click selects the whole name, which typing then replaces.
    if (QString problem = m_user.click(file->extents.center(), 1, 3); !problem.isEmpty())
        return problem;
    if (QString problem = m_user.type(path); !problem.isEmpty())
        return problem;
    clock.restart();
    while (clock.elapsed() < 5000) {
        if (m_program.read(file->ref).text == path)
            return QString();
        QTest::qWait(20);
    }
    return QStringLiteral("the output file field holds %1").arg(m_program.read(file->ref).text);
}

QString PrintDialogUser::fileName() const
{
    // A missing field and an empty one both give an empty string.
    const auto file = part(QStringLiteral("text"), QStringLiteral("Output file:"));
    return file ? m_program.read(file->ref).text : QString();
}

QString PrintDialogUser::setCopies(int copies)
{
    // Searches afresh at each call, since the field may appear only after the options are opened.
    // Only the beginning of its name has to match.
    const auto copiesBox = [&]() -> std::optional<AccessibleInfo> {
        for (const AccessibleInfo &c : m_program.atspi().descendants(m_dialog)) {
            if (c.role == u"spin box" && c.name.startsWith(u"Copies"))
                return c;
        }
        return std::nullopt;
    };
    // The button is clicked only while the field is not showing, so a second call leaves the
    // opened options alone.
    if (!copiesBox()) {
        const auto more = part(QStringLiteral("push button"), QStringLiteral("Options >>"));
        if (!more)
            return QStringLiteral("the dialog has no Options >> button");
        if (QString problem = m_user.click(more->extents.center()); !problem.isEmpty())
            return problem;
    }
    QElapsedTimer clock;
    clock.start();
    std::optional<AccessibleInfo> box;
    // Keeps the entry that ended the wait, so the click below uses the position read after the
    // options opened.
    while (!(box = copiesBox())) {
        if (clock.elapsed() > 5000) {
            // On a timeout the message lists the role and name of what does show, to tell a
            // renamed field from a dialog that did not unfold.
            QStringList seen;
            for (const AccessibleInfo &c : m_program.atspi().descendants(m_dialog))
                seen << c.role + u' ' + c.name;
            return QStringLiteral("no copies field shows, only: %1").arg(seen.join(u", "));
        }
        QTest::qWait(20);
    }
    // A triple click selects the number, which typing then replaces; Tab
    // leaves the field. The field's text is not read over the bus: the job
    // tells what reached it.
    if (QString problem = m_user.click(box->extents.center(), 1, 3); !problem.isEmpty())
        return problem;
    if (QString problem = m_user.type(QString::number(copies)); !problem.isEmpty())
        return problem;
    return m_user.keys({QStringLiteral("Tab")});
}

QString PrintDialogUser::press(const QString &button)
{
    const auto target = part(QStringLiteral("push button"), button);
    if (!target)
        return QStringLiteral("the dialog has no %1 button").arg(button);
    // Returns once the click is sent, without waiting for the dialog to react; isOpen() tells
    // whether it is still there.
    return m_user.click(target->extents.center());
}

} // namespace slotwise::testing
