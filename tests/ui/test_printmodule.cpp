// The program's window with the print system loaded at the first Print, as
// the program links it, run where no print module can be found: Print tells
// that the sheet could not be printed instead of doing nothing.
#include "doubles.h"
#include "mainwindow.h"
#include "messages.h"
#include "windowdriver.h"

#include <QPushButton>
#include <QtTest>

using namespace slotwise;
using namespace slotwise::testing;

class TestPrintModule : public QObject {
    Q_OBJECT
private slots:
    void missingModuleIsTold();
};

void TestPrintModule::missingModuleIsTold()
{
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window(openWindow(messages));
    auto *const print = control<QPushButton>(*window, "Command5");
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(messages.takeAll(), QStringList{QString::fromUtf16(msg::PrintFailed)});
    // A second press tries again and tells again.
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(messages.takeAll(), QStringList{QString::fromUtf16(msg::PrintFailed)});
}

QTEST_MAIN(TestPrintModule)
#include "test_printmodule.moc"
