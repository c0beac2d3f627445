// A file job that cannot be written, pressed in the real window: the real
// dialog refuses such a path itself, so a stand-in user hands it over as the
// dialog's answer and Qt's own print system meets the fault. The window tells
// it once, answers at once, and prints again afterwards.

#include "gridnames.h"
#include "mainwindow.h"
#include "messages.h"
#include "pdftools.h"
#include "printfakes.h"
#include "qtprinterservices.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace slotwise;
using namespace slotwise::testing;

class TestWindowPrintFaults : public QObject {
    Q_OBJECT
private slots:
    void fileJobFails_data();
    void fileJobFails();

private:
    QTemporaryDir m_work;
};

void TestWindowPrintFaults::fileJobFails_data()
{
    QTest::addColumn<QString>("directory");
    QTest::newRow("directory that does not exist") << m_work.filePath(QStringLiteral("no-such-dir"));

    // Permissions do not stop a privileged user; a path below a regular file
    // refuses new files to everyone.
    const QString readOnly = m_work.filePath(QStringLiteral("read-only"));
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(readOnly + QStringLiteral("/probe"));
    const bool privileged = probe.open(QIODevice::WriteOnly);
    probe.remove();
    const QString plainFile = m_work.filePath(QStringLiteral("plain-file"));
    QFile(plainFile).open(QIODevice::WriteOnly);
    QTest::newRow("directory that cannot be written") << (privileged ? plainFile : readOnly);
}

void TestWindowPrintFaults::fileJobFails()
{
    QFETCH(QString, directory);
    const QString pdf = directory + QStringLiteral("/sheet.pdf");

    MainWindow window;
    FakeDialog user;
    QtPrinterServices printers;
    RecordingMessages messages;
    window.setPrintSystem(&user, &printers);
    window.setMessageService(&messages);
    window.grid().placeSubject(slotNamed("mm9"), QStringLiteral("CS101"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *const print = window.findChild<QPushButton *>(QStringLiteral("Command5"));
    QVERIFY(print);

    user.answer = confirmChoice(fileChoice(pdf));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(user.shown, 1);
    QCOMPARE(messages.shown, QStringList{QString::fromUtf16(msg::PrintFailed)});
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(print->isEnabled());

    const QString good =
        m_work.filePath(QStringLiteral("after-%1.pdf").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    user.answer = confirmChoice(fileChoice(good));
    messages.shown.clear();
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(pdfPageCount(good), 1);
    QVERIFY(pdfText(good).contains(u"CS101"));
}

QTEST_MAIN(TestWindowPrintFaults)
#include "test_windowprintfaults.moc"
