// The real dialog and print system on a machine with no print scheduler to
// reach: the test environment points CUPS_SERVER at a socket that does not
// exist.

#include "dialogdriver.h"
#include "examtable.h"
#include "pdftools.h"
#include "printcommand.h"
#include "printfakes.h"
#include "qtprintdialogbackend.h"
#include "qtprinterservices.h"
#include "weekgrid.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace slotwise;
using namespace slotwise::testing;

class TestPrintQt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_messages.shown.clear(); }
    void dialogWithoutPrintSystem();
    void printerChosenButAbsent();
    void fileWithoutPrintSystem();

private:
    QWidget m_window;
    WeekGrid m_grid;
    ExamTable m_table;
    QtPrintDialogBackend m_realDialog;
    FakeDialog m_user;
    QtPrinterServices m_printers;
    RecordingMessages m_messages;
    PrintCommand m_command{m_realDialog, m_printers, m_messages};
    DialogDriver m_driver;
};

void TestPrintQt::initTestCase()
{
    QVERIFY(qEnvironmentVariable("CUPS_SERVER").startsWith(u"/nonexistent"));
    m_grid.placeSubject(*WeekGrid::slotAt(QStringLiteral("ww12")), QStringLiteral("EE300"));
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void TestPrintQt::dialogWithoutPrintSystem()
{
    m_driver.arm(DialogDriver::Action::Cancel);
    m_command.run(m_grid, m_table, WindowHandle(m_window.winId()));
    QCOMPARE(m_driver.problem, QString());
    QVERIFY2(m_driver.msUntilShown < 2000, qPrintable(QString::number(m_driver.msUntilShown)));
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
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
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

QTEST_MAIN(TestPrintQt)
#include "test_printqt.moc"
