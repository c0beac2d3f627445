// The real dialog and print system on a machine with no print scheduler to
// reach: the test environment points CUPS_SERVER at a socket that does not
// exist.

#include "dialogdriver.h"
#include "examtable.h"
#include "gridnames.h"
#include "pdftools.h"
#include "printcommand.h"
#include "printfakes.h"
#include "qtprintdialogbackend.h"
#include "qtprinterservices.h"
#include "weekgrid.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace slotwise;
using namespace slotwise::testing;

// Runs PrintCommand from start to finish and checks the visible results: the printers offered, the
// messages shown and the PDF written. Most tests go through m_command and the real dialog, with
// m_driver armed beforehand to answer it; one builds its own command around m_user, whose answer
// is set in advance. The window, grid and table are shared, so the subject placed in
// initTestCase() is printed by every later run.
class TestPrintQt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before each data row as well as each test, so a comparison of
    // m_messages.shown covers one run only.
    void init() { m_messages.shown.clear(); }
    void dialogWithoutPrintSystem();
    void printerChosenButAbsent();
    void fileWithoutPrintSystem();
    void suggestsTimetableInDocuments_data();
    void suggestsTimetableInDocuments();

private:
    QWidget m_window;
    WeekGrid m_grid;
    ExamTable m_table;
    QtPrintDialogBackend m_realDialog;
    FakeDialog m_user;
    QtPrinterServices m_printers;
    RecordingMessages m_messages;
    // Members are built in declaration order, so the three objects passed here must stay declared
    // above this one.
    PrintCommand m_command{m_realDialog, m_printers, m_messages};
    DialogDriver m_driver;
};

void TestPrintQt::initTestCase()
{
    // A failure in initTestCase() skips all the tests, so none of them runs against a real print
    // scheduler.
    QVERIFY(qEnvironmentVariable("CUPS_SERVER").startsWith(u"/nonexistent"));
    m_grid.placeSubject(slotNamed("ww12"), QStringLiteral("EE300"));
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void TestPrintQt::dialogWithoutPrintSystem()
{
    m_driver.arm(DialogDriver::Action::Cancel);
    m_command.run(m_grid, m_table, WindowHandle(m_window.winId()));
    // Compared first, so that trouble in driving the dialog is reported as such and not as a
    // puzzling mismatch further down.
    QCOMPARE(m_driver.problem, QString());
    QVERIFY2(m_driver.msUntilShown < 2000, qPrintable(QString::number(m_driver.msUntilShown)));
    // The whole list is compared, so an extra printer fails the test just as a missing PDF entry
    // does.
    QCOMPARE(m_driver.offered, QStringList{QStringLiteral("Print to File (PDF)")});
    QCOMPARE(m_messages.shown, QStringList());
}

void TestPrintQt::printerChosenButAbsent()
{
    QElapsedTimer clock;
    clock.start();
    m_user.answer = confirmChoice(printerChoice(QStringLiteral("Laser")));
    PrintCommand command(m_user, m_printers, m_messages);
    command.run(m_grid, m_table, WindowHandle(m_window.winId()));
    // The limit covers the complete run, failed print included: an absent printer must not keep
    // the user waiting.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    // Exactly one message is expected; a second one, or a different one, fails.
    QCOMPARE(m_messages.shown, QStringList{QString::fromUtf16(msg::PrintFailed)});
    QVERIFY(!m_printers.currentPrinter());
}

void TestPrintQt::fileWithoutPrintSystem()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("week.pdf"));
    m_driver.arm(DialogDriver::Action::ChooseFile, file);
    m_command.run(m_grid, m_table, WindowHandle(m_window.winId()));
    QCOMPARE(m_driver.problem, QString());
    QCOMPARE(m_messages.shown, QStringList());
    QCOMPARE(pdfPageCount(file), 1);
    QVERIFY(pdfText(file).contains(u"EE300"));
    QVERIFY2(QFileInfo(file).size() < 100 * 1024, "drawn as vectors, not a bitmap");
}

// Print to File suggests timetable.pdf in the user's documents folder, and the
// file printed there is titled like the job.
void TestPrintQt::suggestsTimetableInDocuments_data()
{
    QTest::addColumn<QString>("userDirs");  // the documents line of user-dirs.dirs, if any
    QTest::addColumn<QString>("folders");   // folders made under the home folder
    QTest::addColumn<QString>("suggested"); // below the home folder

    // Both folders exist in this row, so only the line in user-dirs.dirs can make Papers win over
    // Documents.
    QTest::newRow("the documents folder the user named")
        << R"(XDG_DOCUMENTS_DIR="$HOME/Papers")" << "Papers Documents" << "Papers/timetable.pdf";
    QTest::newRow("the usual Documents folder") << QString() << "Documents" << "Documents/timetable.pdf";
    QTest::newRow("no documents folder: the home folder") << QString() << QString() << "timetable.pdf";
}

void TestPrintQt::suggestsTimetableInDocuments()
{
    QFETCH(QString, userDirs);
    QFETCH(QString, folders);
    QFETCH(QString, suggested);

    QTemporaryDir home;
    // Skipping empty parts lets a row with no folders make none, instead of passing an empty name
    // to mkpath().
    for (const QString &folder : folders.split(u' ', Qt::SkipEmptyParts))
        QVERIFY(QDir(home.path()).mkpath(folder));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".config")));
    if (!userDirs.isEmpty()) {
        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write(userDirs.toUtf8() + '\n');
    }
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // If set, this variable would take the place of .config under the temporary home, and the file
    // written above would not be read.
    qunsetenv("XDG_CONFIG_HOME");
    // A failing QCOMPARE returns early, so the guard is what puts the environment back on every
    // way out.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        // A null value means the variable was not set before; it then stays unset instead of
        // becoming an empty one.
        if (!oldConfig.isNull())
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });

    // No file name is given here, so the PDF has to turn up at the path the dialog itself
    // suggested.
    m_driver.arm(DialogDriver::Action::ChooseFile);
    m_command.run(m_grid, m_table, WindowHandle(m_window.winId()));
    QCOMPARE(m_driver.problem, QString());
    const QString file = home.filePath(suggested);
    QCOMPARE(m_driver.fileSuggested, file);
    QCOMPARE(m_messages.shown, QStringList());
    QCOMPARE(pdfPageCount(file), 1);
    QCOMPARE(pdfTitle(file), QStringLiteral("Slotwise timetable"));
}

QTEST_MAIN(TestPrintQt)
#include "test_printqt.moc"
