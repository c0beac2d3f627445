// The print command on a real print system: a private cupsd started by
// cups-fixture.sh, with pass-through queues that write PDF into BASE/out.

#include "colourroles.h"
#include "cupstools.h"
#include "dialogdriver.h"
#include "examtable.h"
#include "gridnames.h"
#include "pdftools.h"
#include "printcommand.h"
#include "printfakes.h"
#include "qtprintdialogbackend.h"
#include "qtprinterservices.h"
#include "weekgrid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// Times are given as "09:00" and split at the colon into hour and minute, so both must contain
// one. Month and year are fixed at 06 and 2031; a day of "05" therefore prints as 05/06/2031.
Subject subject(const char *name, const char *section, const char *day, const char *start, const char *end)
{
    const QStringList from = QString::fromLatin1(start).split(u':');
    const QStringList to = QString::fromLatin1(end).split(u':');
    return Subject{QString::fromLatin1(name),
                   QString::fromLatin1(section),
                   QString::fromLatin1(day),
                   QStringLiteral("06"),
                   QStringLiteral("2031"),
                   from[0],
                   from[1],
                   to[0],
                   to[1]};
}

// Returns standard output only, trimmed, so that a listing without entries compares equal to an
// empty string. Waits at most ten seconds for the tool to finish.
QString lpstat(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("lpstat"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Jobs are done when no queue lists one any more.
bool waitForJobs()
{
    // Asks again about every 50 ms and gives up after 20 seconds with false, which callers turn
    // into a failure through QVERIFY.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (lpstat({QStringLiteral("-o")}).isEmpty())
            return true;
        // Unlike a plain sleep, qWait keeps handling events, so the test window stays alive while
        // jobs drain.
        QTest::qWait(50);
    }
    return false;
}

} // namespace

// Needed for the choice column of settingsReachTheJob.
Q_DECLARE_METATYPE(slotwise::DialogChoice)

class TestPrintCups : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, while init() runs before each test and again before each data
    // row.
    void initTestCase();
    void init();
    void printsSheetOnChosenQueue();
    void longNamedQueue();
    void printsToPdfFile();
    void settingsReachTheFile();
    void settingsReachTheJob_data();
    void settingsReachTheJob();
    void unwritableFile();
    void cancelPrintsNothing();
    void refusingQueueIsTold();
    // This test deletes the queues and the next stops the server, and nothing puts either back.
    // Both must stay last, in this order, since slots run as declared.
    void noQueues();
    void cupsdStopped();

private:
    [[nodiscard]] QString outFile(const QString &queue) const
    {
        return m_base + QStringLiteral("/out/") + queue + QStringLiteral(".pdf");
    }
    // Comparing the whole list with a single name shows both that the expected queue wrote and
    // that no other did.
    [[nodiscard]] QStringList outFiles() const
    {
        return QDir(m_base + QStringLiteral("/out")).entryList(QDir::Files, QDir::Name);
    }
    // Goes through the real dialog, so m_driver must be armed first to operate it.
    void press() { m_command.run(m_grid, m_table, WindowHandle(m_window.winId())); }

    QString m_base;
    // A widget may only be built once the application exists; QTEST_MAIN creates that before it
    // constructs this class.
    QWidget m_window;
    WeekGrid m_grid;
    ExamTable m_table;
    QtPrintDialogBackend m_realDialog;
    FakeDialog m_user;
    QtPrinterServices m_printers;
    RecordingMessages m_messages;
    // Shares its printers and messages with the command below, so a printer made current by one
    // test is still current in later ones. The two differ only in the dialog: the real one worked
    // by m_driver, or the fake one answered by m_user.
    PrintCommand m_command{m_realDialog, m_printers, m_messages};
    PrintCommand m_commandWithUser{m_user, m_printers, m_messages};
    DialogDriver m_driver;
};

void TestPrintCups::initTestCase()
{
    m_base = qEnvironmentVariable("SLOTWISE_CUPS_BASE");
    // Without the fixture's directory there is no private print system to use. A failure here
    // makes Qt Test skip all the tests.
    if (m_base.isEmpty())
        QFAIL("run this test through tests/support/cups-fixture.sh run");
    QCOMPARE(lpstat({QStringLiteral("-r")}), QStringLiteral("scheduler is running"));

    // These entries are shared by the tests and only set here. The text checks look for both
    // subjects and their exam times, and the colour probes count on the two occupied slots and on
    // Label46 having moved by 50.
    m_grid.placeSubject(slotNamed("mm9"), QStringLiteral("CS101"));
    m_grid.placeSubject(slotNamed("tt14"), QStringLiteral("MA212"));
    QVERIFY(m_grid.moveBoundary(dividerNamed("Label46"), 50));
    m_table.writeExamRow(1, subject("CS101", "12", "05", "09:00", "11:30"));
    m_table.writeExamRow(2, subject("MA212", "3", "09", "13:00", "15:00"));
    m_window.resize(400, 300);
    // The window's handle is passed as the dialog's owner, and printsSheetOnChosenQueue expects
    // the dialog to have this window as its parent.
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void TestPrintCups::init()
{
    // Clears only BASE/out. Files that tests write straight into BASE, such as letter.pdf, are
    // left where they are.
    for (const QString &file : outFiles())
        QFile::remove(m_base + QStringLiteral("/out/") + file);
    m_messages.shown.clear();
    // Returning 0 leaves the dialog unconfirmed, so an answer set by one test cannot make a later
    // one print.
    m_user.answer = [](PrintDialogRecord &) { return 0; };
}

// Follows one press from the real dialog to the PDF the queue wrote, then checks the text and,
// through sampled colours, the drawing.
void TestPrintCups::printsSheetOnChosenQueue()
{
    m_driver.arm(DialogDriver::Action::ChoosePrinter, QStringLiteral("Laser_2"));
    press();
    QCOMPARE(m_driver.problem, QString());
    QCOMPARE(m_driver.parentSeen, &m_window);
    QVERIFY(m_driver.modalSeen);
    // The queue works on after press() has returned, so the output may only be read once no job is
    // listed.
    QVERIFY(waitForJobs());
    QCOMPARE(m_messages.shown, QStringList());
    QCOMPARE(outFiles(), QStringList{QStringLiteral("Laser_2.pdf")});
    // The printer chosen in the dialog stays current after the job.
    QCOMPARE(m_printers.currentPrinter()->deviceName(), QStringLiteral("Laser_2"));

    const QString pdf = outFile(QStringLiteral("Laser_2"));
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    for (const char *expected : {"Slotwise", "CS101", "MA212", "05/06/2031", "09/06/2031", "09:00 - 11:30",
                                 "13:00 - 15:00", "Date of exam", "Exam Time"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // Needs word boundaries: a plain search for "12" would also succeed inside "MA212".
    QVERIFY2(QRegularExpression(QStringLiteral(R"(\b12\b)")).match(text).hasMatch(), "section 12");

    const SheetOnPage sheet(renderFirstPage(pdf, 200));
    QVERIFY(sheet.isValid());
    QVERIFY2(qAbs(sheet.scaleX() - sheet.scaleY()) < 0.01, "the sheet keeps its aspect ratio");
    const Rgb shaded = resolveColour(ColourRole::ScrollBar);
    const Rgb free = resolveColour(ColourRole::MenuBar);
    const Rgb divider = resolveColour(ColourRole::WindowFrame);
    // Positions are sheet units, written as the left or top edge of an item plus an offset into
    // it. Label46 now covers 1850 to 1985, so 1917 lies in its middle. The old place ran from 1800
    // to 1935, so 1820 was inside the divider before the move and must be free now, and 2025 falls
    // just after its new right edge.
    struct Probe {
        const char *what;
        int x;
        int y;
        Rgb colour;
    };
    // Row M is at y 2400, row U at 1800 on the sheet; Label46 moved from
    // 1800 to 1850 and is 135 wide.
    const Probe probes[] = {
        {"occupied m9", 1440 + 400, 2400 + 90, shaded},    {"occupied t14", 5640 + 600, 3000 + 90, shaded},
        {"free m10", 2280 + 400, 2400 + 90, free},         {"moved Label46", 1850 + 67, 1800 + 90, divider},
        {"where Label46 was", 1800 + 20, 1800 + 90, free}, {"u9 after Label46", 1985 + 40, 1800 + 90, free},
    };
    for (const Probe &probe : probes)
        QVERIFY2(near(sheet.colourAt(probe.x, probe.y), probe.colour),
                 qPrintable(QStringLiteral("%1: %2").arg(probe.what, describe(sheet.colourAt(probe.x, probe.y)))));
}

void TestPrintCups::longNamedQueue()
{
    const QString queue = qEnvironmentVariable("SLOTWISE_LONG_QUEUE");
    // Guards the test itself: with a shorter name from the fixture, it would pass without trying a
    // long one.
    QVERIFY(queue.size() > 31);
    m_driver.arm(DialogDriver::Action::ChoosePrinter, queue);
    press();
    QCOMPARE(m_driver.problem, QString());
    QVERIFY(waitForJobs());
    QCOMPARE(m_messages.shown, QStringList());
    // The output file carries the queue's name, so a match on the full name shows that the job was
    // not sent under a shortened one.
    QCOMPARE(outFiles(), QStringList{queue + QStringLiteral(".pdf")});
    QVERIFY(pdfText(outFile(queue)).contains(u"CS101"));
}

void TestPrintCups::printsToPdfFile()
{
    // Lies beside BASE/out, not in it, so the empty outFiles() below still shows that no queue
    // received a job.
    const QString file = m_base + QStringLiteral("/sheet.pdf");
    m_driver.arm(DialogDriver::Action::ChooseFile, file);
    press();
    QCOMPARE(m_driver.problem, QString());
    QVERIFY(waitForJobs());
    QCOMPARE(m_messages.shown, QStringList());
    QCOMPARE(outFiles(), QStringList());
    QCOMPARE(pdfPageCount(file), 1);
    const QString text = pdfText(file);
    QVERIFY(text.contains(u"Slotwise"));
    QVERIFY(text.contains(u"13:00 - 15:00"));
}

// Orientation and paper size chosen in the dialog are written to the current
// printer, and a file job takes them from there.
void TestPrintCups::settingsReachTheFile()
{
    const QString file = m_base + QStringLiteral("/letter.pdf");
    DialogChoice choice = fileChoice(file);
    choice.landscape = true;
    choice.paperSize = 1;
    m_user.answer = confirmChoice(choice);
    m_commandWithUser.run(m_grid, m_table, WindowHandle(m_window.winId()));
    QCOMPARE(m_messages.shown, QStringList());
    const QSizeF page = pdfPageSize(file);
    // Letter is 612 by 792 points upright; landscape swaps the sides, which makes the page 792
    // wide and 612 high.
    QCOMPARE(qRound(page.width()), 792);
    QCOMPARE(qRound(page.height()), 612);
}

// The copies, orientation and paper size chosen in the dialog reach the job on
// the chosen queue, with the system's default queue or without one. Rows with
// a default come first: once it is gone it stays gone.
void TestPrintCups::settingsReachTheJob_data()
{
    QTest::addColumn<bool>("defaultQueue");
    // Selects which columns count. When true, the driver sets copies in the real dialog and choice
    // is left at its default; when false, the fake dialog answers with choice and copies is not
    // used.
    QTest::addColumn<bool>("throughDialog");
    QTest::addColumn<int>("copies");
    QTest::addColumn<DialogChoice>("choice");
    QTest::addColumn<QString>("expectedCopies");
    QTest::addColumn<QString>("expectedMedia");
    QTest::addColumn<QSizeF>("pageSize");

    // A4 in whole points. The rows that change only the copies expect this size.
    const QSizeF a4(595, 842);
    DialogChoice letter = printerChoice(QStringLiteral("Laser_2"));
    letter.copies = 2;
    letter.landscape = true;
    letter.paperSize = 1;
    QTest::newRow("three copies in the dialog, Laser the default")
        << true << true << 3 << DialogChoice() << "3" << "A4" << a4;
    QTest::newRow("landscape Letter, two copies, Laser the default")
        << true << false << 0 << letter << "2" << "Letter" << QSizeF(792, 612);
    QTest::newRow("regression: three copies in the dialog dropped without a default queue")
        << false << true << 3 << DialogChoice() << "3" << "A4" << a4;
    QTest::newRow("regression: landscape Letter dropped without a default queue")
        << false << false << 0 << letter << "2" << "Letter" << QSizeF(792, 612);
}

void TestPrintCups::settingsReachTheJob()
{
    QFETCH(bool, defaultQueue);
    QFETCH(bool, throughDialog);
    QFETCH(int, copies);
    QFETCH(DialogChoice, choice);
    QFETCH(QString, expectedCopies);
    QFETCH(QString, expectedMedia);
    QFETCH(QSizeF, pageSize);

    // The first row without a default has the fixture remove it. The second finds lpstat already
    // reporting none and skips the call.
    if (!defaultQueue && !lpstat({QStringLiteral("-d")}).contains(u"no system default destination")) {
        const QString fixture = qEnvironmentVariable("SLOTWISE_CUPS_FIXTURE");
        QCOMPARE(QProcess::execute(fixture, {QStringLiteral("no-default"), m_base}), 0);
    }
    // Confirms the starting point in both directions: Laser is named as the default exactly when
    // the row asks for one.
    QCOMPARE(lpstat({QStringLiteral("-d")}).contains(u"Laser"), defaultQueue);

    // A program started afresh, which has made no printer current yet.
    QtPrinterServices printers;
    QtPrintDialogBackend dialog;
    PrintCommand command(dialog, printers, m_messages);
    // Both commands use the new printers object, but only one of them runs in a given row.
    PrintCommand commandWithUser(m_user, printers, m_messages);
    if (throughDialog) {
        m_driver.copies = copies;
        m_driver.arm(DialogDriver::Action::ChoosePrinter, QStringLiteral("Laser_2"));
        command.run(m_grid, m_table, WindowHandle(m_window.winId()));
        QCOMPARE(m_driver.problem, QString());
    } else {
        m_user.answer = confirmChoice(choice);
        commandWithUser.run(m_grid, m_table, WindowHandle(m_window.winId()));
    }
    QVERIFY(waitForJobs());
    QCOMPARE(m_messages.shown, QStringList());
    QCOMPARE(outFiles(), QStringList{QStringLiteral("Laser_2.pdf")});

    // Read only after the queue has drained, or the state might not be "completed" yet. The number
    // of copies travels as a job attribute, which is why three copies still leave a PDF of one
    // page.
    const QMap<QString, QString> job = lastJobAttributes(QStringLiteral("Laser_2"));
    QCOMPARE(job.value(QStringLiteral("job-state")), QStringLiteral("completed"));
    QCOMPARE(job.value(QStringLiteral("job-name")), QStringLiteral("Slotwise timetable"));
    // A job that carries no copies attribute counts as one copy.
    QCOMPARE(job.value(QStringLiteral("copies"), QStringLiteral("1")), expectedCopies);
    QCOMPARE(job.value(QStringLiteral("media")), expectedMedia);
    // The PDF holds one copy; the page takes the chosen paper and orientation.
    const QString pdf = outFile(QStringLiteral("Laser_2"));
    QCOMPARE(pdfPageCount(pdf), 1);
    const QSizeF page = pdfPageSize(pdf);
    // Both sides are rounded to whole points, so a fraction of a point in the PDF's page size does
    // not matter.
    QCOMPARE(QSize(qRound(page.width()), qRound(page.height())), pageSize.toSize());
    QCOMPARE(pdfTitle(pdf), QStringLiteral("Slotwise timetable"));
}

void TestPrintCups::unwritableFile()
{
    // The directory does not exist, so the file cannot be created. The user must be told exactly
    // once, and nothing may be left at that path.
    const QString file = m_base + QStringLiteral("/no-such-dir/sheet.pdf");
    m_user.answer = confirmChoice(fileChoice(file));
    m_commandWithUser.run(m_grid, m_table, WindowHandle(m_window.winId()));
    QCOMPARE(m_messages.shown, QStringList{QString::fromUtf16(msg::PrintFailed)});
    QVERIFY(!QFile::exists(file));
}

void TestPrintCups::cancelPrintsNothing()
{
    // The driver's count runs on through all the tests, so only the increase is checked. Two more
    // dialogs show that a cancel does not block the next press.
    const int before = m_driver.dialogsSeen;
    for (int i = 0; i < 2; ++i) {
        // Armed again for each press, as each opens a dialog of its own.
        m_driver.arm(DialogDriver::Action::Cancel);
        press();
        QCOMPARE(m_driver.problem, QString());
    }
    QCOMPARE(m_driver.dialogsSeen, before + 2);
    QVERIFY(waitForJobs());
    QCOMPARE(outFiles(), QStringList());
    QCOMPARE(m_messages.shown, QStringList());
    // With "-W all" finished jobs are listed too. The tests before this one do not print on Laser,
    // so even its history must be empty.
    QCOMPARE(lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), QStringLiteral("Laser")}),
             QString());
}

void TestPrintCups::refusingQueueIsTold()
{
    m_driver.arm(DialogDriver::Action::ChoosePrinter, QStringLiteral("Refusing"));
    press();
    QCOMPARE(m_driver.problem, QString());
    // Checked before waiting for jobs: the refusal must already be known and reported when press()
    // returns.
    QCOMPARE(m_messages.shown, QStringList{QString::fromUtf16(msg::PrintFailed)});
    QVERIFY(waitForJobs());
    QCOMPARE(outFiles(), QStringList());
}

void TestPrintCups::noQueues()
{
    // Queues are read from lines such as "printer Laser_2 is idle", where the second word is the
    // name; lines that begin differently are passed over.
    for (const QString &line : lpstat({QStringLiteral("-p")}).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u"printer "))
            continue;
        const QString queue = line.section(u' ', 1, 1);
        QCOMPARE(QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}), 0);
    }
    QCOMPARE(lpstat({QStringLiteral("-p")}), QString());

    m_driver.arm(DialogDriver::Action::Cancel);
    press();
    // With every queue gone, the dialog must still open and offer printing to a file as its only
    // choice.
    QCOMPARE(m_driver.offered, QStringList{QStringLiteral("Print to File (PDF)")});

    // A printer chosen just before it went away is not printed on.
    m_user.answer = confirmChoice(printerChoice(QStringLiteral("Laser")));
    // The real dialog can no longer offer Laser, so the fake one names it. The single message
    // belongs to this run, since the cancelled press before it shows none.
    m_commandWithUser.run(m_grid, m_table, WindowHandle(m_window.winId()));
    QCOMPARE(m_messages.shown, QStringList{QString::fromUtf16(msg::PrintFailed)});
    QCOMPARE(outFiles(), QStringList());
}

void TestPrintCups::cupsdStopped()
{
    const QString fixture = qEnvironmentVariable("SLOTWISE_CUPS_FIXTURE");
    // Stops the server itself, whereas noQueues left it running with nothing to offer.
    QCOMPARE(QProcess::execute(fixture, {QStringLiteral("stop"), m_base}), 0);

    QElapsedTimer clock;
    clock.start();
    m_driver.arm(DialogDriver::Action::Cancel);
    press();
    QCOMPARE(m_driver.problem, QString());
    // A print system that does not reply must not hold up the dialog: it has to appear within two
    // seconds.
    QVERIFY2(m_driver.msUntilShown < 2000, qPrintable(QString::number(m_driver.msUntilShown)));
    QCOMPARE(m_driver.offered, QStringList{QStringLiteral("Print to File (PDF)")});

    // Started again so that the second limit covers only the next run, from the confirmed choice
    // to the message that printing failed.
    clock.restart();
    m_user.answer = confirmChoice(printerChoice(QStringLiteral("Laser_2")));
    m_commandWithUser.run(m_grid, m_table, WindowHandle(m_window.winId()));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_messages.shown, QStringList{QString::fromUtf16(msg::PrintFailed)});
    QCOMPARE(outFiles(), QStringList());
}

// Starts a full widget application, which the window and the real print dialog need.
QTEST_MAIN(TestPrintCups)
#include "test_printcups.moc"
