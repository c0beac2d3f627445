// Print faults met by the real program on its own X server and a private
// cupsd: each ends without a crash, the window answers again within 2 s of
// the press, a failed job is told with "The Sheet Could Not Be Printed" and a
// cancelled dialog shows nothing. Every case starts the program afresh and
// ends by closing it from the window manager's close request: status 0.
//
// noQueues removes every queue of the print system, so it runs after the
// cases that print on a queue; queueDeletedWhileTheDialogIsOpen removes
// Laser_2, so it runs after the case that prints there.

#include "cupstools.h"
#include "e2elayout.h"
#include "messages.h"
#include "pdftools.h"
#include "printdialoguser.h"
#include "runningprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

constexpr qint64 kMaxHangMs = 2000;

QString lpstat(const QStringList &arguments)
{
    QByteArray out;
    (void)runChecked(QStringLiteral("lpstat"), arguments, &out);
    return QString::fromUtf8(out).trimmed();
}

} // namespace

class TestPrintFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusingQueue();
    void copiesWithoutADefaultQueue();
    void queueDeletedWhileTheDialogIsOpen();
    void fileTheDialogCannotWrite_data();
    void fileTheDialogCannotWrite();
    void noQueues();
    void noPrintSystem();

private:
    [[nodiscard]] QString startProgram(const QProcessEnvironment &environment = {});
    // Right-clicks Label52 and waits until the window shows it moved, which
    // must be within 2 s of `since` starting.
    [[nodiscard]] QString windowAnswers(const QElapsedTimer &since);
    // Presses Print in the open dialog and expects the job to fail: the
    // dialog closes, "The Sheet Could Not Be Printed" shows within 2 s, and
    // once it is dismissed the window answers within 2 s.
    [[nodiscard]] QString printFailsWithMessage(PrintDialogUser &dialog);
    // With no printer to offer: the dialog opens at once with only the file
    // destination, and Cancel leaves a window that answers and shows nothing.
    void cancelWithOnlyAFileOffered(PrintDialogUser &dialog);
    [[nodiscard]] QString unwritableDirectory();
    // A showing part of a window other than the main window, by role and a
    // piece of its name.
    [[nodiscard]] std::optional<AccessibleInfo> dialogPart(QStringView role, QStringView name) const;
    [[nodiscard]] QStringList outFiles() const { return QDir(m_base + QStringLiteral("/out")).entryList(QDir::Files); }

    DesktopUser m_user;
    std::unique_ptr<RunningProgram> m_program;
    AccessibleRef m_divider;
    int m_dividerMoves = 0;
    QTemporaryDir m_work;
    QString m_base;
};

void TestPrintFaults::initTestCase()
{
    m_base = qEnvironmentVariable("SLOTWISE_CUPS_BASE");
    QVERIFY2(!m_base.isEmpty(), "run this test through tests/support/cups-fixture.sh run");
    QCOMPARE(lpstat({QStringLiteral("-r")}), QStringLiteral("scheduler is running"));
    QVERIFY(m_work.isValid());
}

void TestPrintFaults::init()
{
    for (const QString &file : outFiles())
        QFile::remove(m_base + QStringLiteral("/out/") + file);
}

void TestPrintFaults::cleanup()
{
    if (!m_program)
        return;
    const std::unique_ptr<RunningProgram> program = std::move(m_program);
    QVERIFY2(program->isRunning(), "the program ended on its own");
    QVERIFY(!program->messageBoxShown());
    QCOMPARE(program->closeWindow(QStringLiteral(SLOTWISE_XCLOSE)), 0);
}

QString TestPrintFaults::startProgram(const QProcessEnvironment &environment)
{
    m_program = std::make_unique<RunningProgram>();
    if (QString problem = m_program->start(QStringLiteral(SLOTWISE_PROGRAM), environment); !problem.isEmpty())
        return problem;
    const auto divider = m_program->controlAt(dividerSpec("Label52").rect, QStringLiteral("label"));
    if (!divider)
        return QStringLiteral("Label52 is not where it starts");
    m_divider = divider->ref;
    m_dividerMoves = 0;
    return QString();
}

QString TestPrintFaults::windowAnswers(const QElapsedTimer &since)
{
    const DividerSpec &label52 = dividerSpec("Label52");
    TwipRect now = label52.rect;
    now.left += 50 * m_dividerMoves;
    TwipRect moved = now;
    moved.left += 50;
    if (QString problem = m_user.click(screenCentre(now), 3); !problem.isEmpty())
        return problem;
    while (since.elapsed() < 10000) {
        if (m_program->read(m_divider).extents == screenRect(moved)) {
            const qint64 ms = since.elapsed();
            ++m_dividerMoves;
            qInfo("the window answered %lld ms after the press", ms);
            if (ms >= kMaxHangMs)
                return QStringLiteral("the window answered only %1 ms after the press").arg(ms);
            return QString();
        }
        QTest::qWait(10);
    }
    return QStringLiteral("the window did not answer a click on a Divider");
}

QString TestPrintFaults::printFailsWithMessage(PrintDialogUser &dialog)
{
    QElapsedTimer clock;
    clock.start();
    if (QString problem = dialog.press(QStringLiteral("Print")); !problem.isEmpty())
        return problem;
    const auto box = m_program->waitForMessageBox(kMaxHangMs);
    if (!box)
        return QStringLiteral("no message within 2 s");
    const qint64 ms = clock.elapsed();
    qInfo("the message showed %lld ms after the press", ms);
    if (ms >= kMaxHangMs)
        return QStringLiteral("the message showed only %1 ms after the press").arg(ms);
    const QStringList expected{QString::fromUtf16(msg::PrintFailed), QStringLiteral("OK")};
    if (box->texts != expected)
        return QStringLiteral("the message reads \"%1\"").arg(box->texts.join(u" | "));
    if (QString problem = m_program->dismiss(*box, m_user); !problem.isEmpty())
        return problem;
    if (dialog.isOpen())
        return QStringLiteral("the print dialog is still open");
    clock.restart();
    return windowAnswers(clock);
}

std::optional<AccessibleInfo> TestPrintFaults::dialogPart(QStringView role, QStringView name) const
{
    const AtspiClient &atspi = m_program->atspi();
    for (const AccessibleInfo &window : atspi.windows(m_program->application())) {
        if (window.ref == m_program->mainWindow())
            continue;
        if (auto part = atspi.find(window.ref,
                                   [&](const AccessibleInfo &c) { return c.role == role && c.name.contains(name); }))
            return part;
    }
    return std::nullopt;
}

// A directory this process cannot create a file in. Permissions do not stop a
// privileged user, so then a path below a regular file serves: no one can
// create a file there.
QString TestPrintFaults::unwritableDirectory()
{
    const QString dir = m_work.filePath(QStringLiteral("read-only"));
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    QFile probe(dir + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return dir;
    probe.remove();
    const QString plainFile = m_work.filePath(QStringLiteral("plain-file"));
    QFile(plainFile).open(QIODevice::WriteOnly);
    return plainFile;
}

void TestPrintFaults::refusingQueue()
{
    VERIFY_DONE(startProgram());
    PrintDialogUser dialog(*m_program, m_user);
    VERIFY_DONE(dialog.open());
    VERIFY_DONE(dialog.choose(QStringLiteral("Refusing")));
    VERIFY_DONE(printFailsWithMessage(dialog));
    QCOMPARE(lpstat({QStringLiteral("-o")}), QString());
    QCOMPARE(outFiles(), QStringList());
}

void TestPrintFaults::queueDeletedWhileTheDialogIsOpen()
{
    VERIFY_DONE(startProgram());
    PrintDialogUser dialog(*m_program, m_user);
    VERIFY_DONE(dialog.open());
    VERIFY_DONE(dialog.choose(QStringLiteral("Laser_2")));
    VERIFY_DONE(runChecked(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Laser_2")}));
    QVERIFY(!lpstat({QStringLiteral("-p")}).contains(u"Laser_2"));
    VERIFY_DONE(printFailsWithMessage(dialog));
    QCOMPARE(outFiles(), QStringList());
}

// The real dialog checks the file before it closes: it warns in a box of its
// own and stays open, and the student then cancels. The program itself shows
// nothing and writes nothing.
void TestPrintFaults::fileTheDialogCannotWrite_data()
{
    QTest::addColumn<QString>("directory");
    QTest::newRow("directory that does not exist") << m_work.filePath(QStringLiteral("no-such-dir"));
    QTest::newRow("directory that cannot be written") << unwritableDirectory();
}

void TestPrintFaults::fileTheDialogCannotWrite()
{
    QFETCH(QString, directory);
    const QString pdf = directory + QStringLiteral("/sheet.pdf");
    VERIFY_DONE(startProgram());
    PrintDialogUser dialog(*m_program, m_user);
    VERIFY_DONE(dialog.open());
    VERIFY_DONE(dialog.choose(PrintDialogUser::kPrintToFile));
    VERIFY_DONE(dialog.setFileName(pdf));
    VERIFY_DONE(dialog.press(QStringLiteral("Print")));

    std::optional<AccessibleInfo> warning;
    QTRY_VERIFY((warning = dialogPart(u"label", u"is not writable")));
    QVERIFY(warning->name.contains(pdf));
    QVERIFY(!m_program->messageBoxShown());
    const auto ok = dialogPart(u"push button", u"OK");
    QVERIFY(ok);
    VERIFY_DONE(m_user.click(ok->extents.center()));
    QTRY_VERIFY(!dialogPart(u"label", u"is not writable"));
    QVERIFY(dialog.isOpen());

    QElapsedTimer clock;
    clock.start();
    VERIFY_DONE(dialog.press(QStringLiteral("Cancel")));
    VERIFY_DONE(windowAnswers(clock));
    QVERIFY(!dialog.isOpen());
    QVERIFY(!m_program->messageBoxShown());
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(outFiles(), QStringList());
}

// Regression: with no default queue, the copies chosen in the dialog were
// dropped and the job went out with one.
void TestPrintFaults::copiesWithoutADefaultQueue()
{
    VERIFY_DONE(runChecked(qEnvironmentVariable("SLOTWISE_CUPS_FIXTURE"), {QStringLiteral("no-default"), m_base}));
    QVERIFY(lpstat({QStringLiteral("-d")}).contains(u"no system default destination"));
    VERIFY_DONE(startProgram());
    PrintDialogUser dialog(*m_program, m_user);
    VERIFY_DONE(dialog.open());
    VERIFY_DONE(dialog.choose(QStringLiteral("Laser_2")));
    VERIFY_DONE(dialog.setCopies(3));
    VERIFY_DONE(dialog.press(QStringLiteral("Print")));
    QTRY_VERIFY(!dialog.isOpen());
    QTRY_COMPARE(lpstat({QStringLiteral("-o")}), QString());

    const QMap<QString, QString> job = lastJobAttributes(QStringLiteral("Laser_2"));
    QCOMPARE(job.value(QStringLiteral("job-state")), QStringLiteral("completed"));
    QCOMPARE(job.value(QStringLiteral("copies"), QStringLiteral("1")), QStringLiteral("3"));
    QCOMPARE(job.value(QStringLiteral("job-name")), QStringLiteral("Slotwise timetable"));
    QCOMPARE(outFiles(), QStringList{QStringLiteral("Laser_2.pdf")});
    QVERIFY(!m_program->messageBoxShown());
}

void TestPrintFaults::cancelWithOnlyAFileOffered(PrintDialogUser &dialog)
{
    VERIFY_DONE(dialog.open());
    QVERIFY2(dialog.msUntilShown() < kMaxHangMs, qPrintable(QString::number(dialog.msUntilShown())));
    QCOMPARE(dialog.offered(), QStringList{PrintDialogUser::kPrintToFile});

    QElapsedTimer clock;
    clock.start();
    VERIFY_DONE(dialog.press(QStringLiteral("Cancel")));
    VERIFY_DONE(windowAnswers(clock));
    QVERIFY(!m_program->messageBoxShown());
}

void TestPrintFaults::noQueues()
{
    for (const QString &line : lpstat({QStringLiteral("-p")}).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"printer "))
            VERIFY_DONE(runChecked(QStringLiteral("lpadmin"), {QStringLiteral("-x"), line.section(u' ', 1, 1)}));
    }
    QCOMPARE(lpstat({QStringLiteral("-p")}), QString());

    VERIFY_DONE(startProgram());
    PrintDialogUser dialog(*m_program, m_user);
    cancelWithOnlyAFileOffered(dialog);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(outFiles(), QStringList());
}

void TestPrintFaults::noPrintSystem()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("CUPS_SERVER"), m_work.filePath(QStringLiteral("no-cupsd/cups.sock")));
    const QString home = m_work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Documents")));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    VERIFY_DONE(startProgram(environment));
    PrintDialogUser dialog(*m_program, m_user);
    cancelWithOnlyAFileOffered(dialog);
    if (QTest::currentTestFailed())
        return;

    // A file needs no print system. The dialog suggests one in the
    // documents folder; this student types another.
    const QString pdf = m_work.filePath(QStringLiteral("without-cups.pdf"));
    VERIFY_DONE(dialog.open());
    QCOMPARE(dialog.fileName(), home + QStringLiteral("/Documents/timetable.pdf"));
    VERIFY_DONE(dialog.setFileName(pdf));
    QElapsedTimer clock;
    clock.start();
    VERIFY_DONE(dialog.press(QStringLiteral("Print")));
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    VERIFY_DONE(windowAnswers(clock));
    QVERIFY(!m_program->messageBoxShown());
    QCOMPARE(pdfPageCount(pdf), 1);
    QCOMPARE(pdfTitle(pdf), QStringLiteral("Slotwise timetable"));
}

QTEST_GUILESS_MAIN(TestPrintFaults)
#include "test_printfaults.moc"
