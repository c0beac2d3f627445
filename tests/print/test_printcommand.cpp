/*
 * Drives the print command against a fake dialog, a fake print system and a message recorder, then
 * checks what it asked of each. A Press bundles one command with its inputs and fakes; a test
 * fills the grid, installs printers, sets the dialog's answer and then calls run(), because the
 * answer is used during the run. The evidence is the printers' log, whose entries appear in call
 * order, such as "current Laser_2", "print Laser_2", "end", together with the messages shown and
 * the command's own sheet. Each test builds its own Press, so no state passes from one test to
 * another.
 */
#include "examtable.h"
#include "gridnames.h"
#include "printcommand.h"
#include "printfakes.h"
#include "printsheet.h"
#include "weekgrid.h"

#include <QTest>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// 42 characters long. Cut at 31 it becomes "Mathematics_Building_Room_204_C", which one test
// installs as a printer of its own beside the full name.
const QString kLongName = QStringLiteral("Mathematics_Building_Room_204_Colour_Laser");

// The fields go by position: name, section, day, month, year, then hour and minute of start and
// end. This is section 2 on 05/06/2031 from 09:00 to 11:30. They are all strings, so two swapped
// values would still compile.
Subject cs101()
{
    return Subject{QStringLiteral("CS101"), QStringLiteral("2"),    QStringLiteral("05"),
                   QStringLiteral("06"),    QStringLiteral("2031"), QStringLiteral("09"),
                   QStringLiteral("00"),    QStringLiteral("11"),   QStringLiteral("30")};
}

// One press of "Print" against fakes: the user's answer, the print system.
struct Press {
    WeekGrid grid;
    ExamTable table;
    FakeDialog dialog;
    FakePrinterServices printers;
    RecordingMessages messages;
    // Works on the three fakes above, so it must stay below them: members are initialised in the
    // order they are declared.
    PrintCommand command{dialog, printers, messages};

    // The handle is an arbitrary number; copiesBeforeTheDialog expects to find the same one as the
    // dialog's owner.
    void run() { command.run(grid, table, WindowHandle(0x4242)); }
};

// The message is UTF-16 text, turned into a QString so that it compares with the strings the
// recorder keeps.
const QString kFailed = QString::fromUtf16(msg::PrintFailed);

} // namespace

// Qt Test runs the private slots in the order declared and takes the rows for a slot from the one
// with the same name plus _data.
class TestPrintCommand : public QObject {
    Q_OBJECT
private slots:
    void copiesBeforeTheDialog();
    void nothingOnCancel_data();
    void nothingOnCancel();
    void printsOnTheChosenPrinter_data();
    void printsOnTheChosenPrinter();
    void failedJobIsTold_data();
    void failedJobIsTold();
    void printsToFile_data();
    void printsToFile();
    void settingsGoWithTheJob_data();
    void settingsGoWithTheJob();
    void laterPressRefillsTheSheet();
};

// The answer runs while the dialog is supposedly open, so whatever it reads from the sheet must
// have been copied before the dialog was shown. Reading the sheet after run() could not tell
// copying before from copying after.
void TestPrintCommand::copiesBeforeTheDialog()
{
    Press press;
    press.grid.placeSubject(slotNamed("mm9"), QStringLiteral("CS101"));
    press.table.writeExamRow(1, cs101());
    press.printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    QString tagAtDialog;
    QString subjectAtDialog;
    // Captures locals by reference, which holds because run() calls it before this function
    // returns. After the two reads it builds the ordinary answer for Laser_2 and applies it at
    // once, so the press goes on as a confirmed one.
    press.dialog.answer = [&](PrintDialogRecord &record) {
        tagAtDialog = press.command.sheet()->slotTag(slotNamed("mm9")).text;
        subjectAtDialog = press.command.sheet()->examCell(1, ExamColumn::Subject).text;
        return confirmChoice(printerChoice(QStringLiteral("Laser_2")))(record);
    };
    press.run();

    QCOMPARE(tagAtDialog, QStringLiteral("CS101"));
    QCOMPARE(subjectAtDialog, QStringLiteral("CS101"));
    const PrintDialogRecord &record = press.dialog.lastRecord;
    QCOMPARE(record.Flags, quint32(0x40100));
    QCOMPARE(record.hwndOwner, WindowHandle(0x4242));
    QCOMPARE(record.nFromPage, quint16(1));
    // The largest quint16 value, so the page range offered is 1 to 65535.
    QCOMPARE(record.nToPage, quint16(0xFFFF));
    // The dialog's settings go to the printer that was current before it.
    QCOMPARE(static_cast<FakePrinter *>(press.printers.printers[0].get())->written,
             (QStringList{"Copies=1", "Orientation=1", "PaperSize=9", "PrintQuality=1200"}));
    // The chosen printer is made current before its job begins. Writing the settings to Laser
    // leaves no entry here.
    QCOMPARE(press.printers.log, (QStringList{"current Laser_2", "print Laser_2", "end"}));
}

void TestPrintCommand::nothingOnCancel_data()
{
    // Zero means the user simply closed the dialog; another value means it failed to open. Both
    // must end in silence, so the test needs no column for the expected result.
    QTest::addColumn<qint32>("extendedError");
    QTest::addColumn<QStringList>("installed");

    QTest::newRow("user cancels") << 0 << QStringList{QStringLiteral("Laser")};
    QTest::newRow("dialog cannot be shown") << PDERR_NODEVICES << QStringList();
}

void TestPrintCommand::nothingOnCancel()
{
    QFETCH(qint32, extendedError);
    QFETCH(QStringList, installed);

    Press press;
    press.grid.placeSubject(slotNamed("ss8"), QStringLiteral("MA111"));
    press.printers.install(installed);
    press.dialog.extendedError = extendedError;
    // The second press shows that a cancelled one leaves the command able to open the dialog
    // again.
    press.run();
    press.run();

    QCOMPARE(press.dialog.shown, 2);
    QCOMPARE(press.printers.log, QStringList());
    QCOMPARE(press.messages.shown, QStringList());
    // The sheet is filled before the dialog, so it exists and holds the tag even though nothing
    // was printed.
    QVERIFY(press.command.sheet());
    QCOMPARE(press.command.sheet()->slotTag(slotNamed("ss8")).text, QStringLiteral("MA111"));
}

void TestPrintCommand::printsOnTheChosenPrinter_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("log");

    // "Laser" is the start of "Laser_2" and comes first in the list, so a search by prefix would
    // stop at the wrong printer.
    const QStringList pair{QStringLiteral("Laser"), QStringLiteral("Laser_2")};
    QTest::newRow("Laser_2, not the Laser before it")
        << pair << "Laser_2" << QStringList{"current Laser_2", "print Laser_2", "end"};
    // install() has already made Laser current, yet the command is expected to set it again.
    QTest::newRow("the current printer itself")
        << pair << "Laser" << QStringList{"current Laser", "print Laser", "end"};
    // The cut name is listed first, so a choice carried as only 31 characters would end up on that
    // printer.
    QTest::newRow("a name over 31 characters") << QStringList{kLongName.left(31), kLongName} << kLongName
                                               << QStringList{"current " + kLongName, "print " + kLongName, "end"};
}

void TestPrintCommand::printsOnTheChosenPrinter()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    QFETCH(QStringList, log);

    Press press;
    press.printers.install(installed);
    press.dialog.answer = confirmChoice(printerChoice(chosen));
    press.run();

    QCOMPARE(press.printers.log, log);
    QCOMPARE(press.messages.shown, QStringList());
}

// A confirmed dialog that prints nothing says so once; the job is ended
// whenever it was begun.
void TestPrintCommand::failedJobIsTold_data()
{
    // The words that failedJobIsTold turns into settings of the fakes. A start that fails is still
    // logged as "print" and must still be followed by "end"; an empty log means the command gave
    // up before it made a printer current.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("job cannot be started") << "start" << QStringList{"current Laser_2", "print Laser_2", "end"};
    QTest::newRow("print system refuses the job") << "end" << QStringList{"current Laser_2", "print Laser_2", "end"};
    QTest::newRow("both") << "start end" << QStringList{"current Laser_2", "print Laser_2", "end"};
    QTest::newRow("chosen printer cannot be made current") << "current" << QStringList();
    QTest::newRow("chosen printer gone after the dialog") << "vanish" << QStringList();
    QTest::newRow("chosen printer gone before it was named") << "gone" << QStringList();
    QTest::newRow("a name unreadable while naming the choice") << "unreadable" << QStringList();
    // An unreadable printer is never taken for the chosen one.
    QTest::newRow("a name unreadable when making it current")
        << "flaky" << QStringList{"current Laser_2", "print Laser_2", "end"};
}

void TestPrintCommand::failedJobIsTold()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, log);

    Press press;
    press.printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    // Searches inside the word so that "start end" sets both flags. The other faults contain
    // neither "start" nor "end", so they leave both off.
    press.printers.failStart = fault.contains(u"start");
    press.printers.failEnd = fault.contains(u"end");
    press.printers.refuseCurrent = fault == u"current";
    press.dialog.answer = confirmChoice(printerChoice(QStringLiteral("Laser_2")));
    // The dialog names its choice from the first read of the list, the
    // command finds the printer in the second.
    if (fault == u"gone" || fault == u"vanish") {
        // For "gone" this is 0, so the printer is removed at read 1, when the dialog names its
        // choice. For "vanish" it is 1, so naming succeeds and the printer is missing at read 2,
        // when the command looks for it.
        const int lastReadWithIt = fault == u"gone" ? 0 : 1;
        // Laser_2 was installed last, so pop_back removes the chosen printer. Testing for equality
        // keeps later reads from removing Laser as well.
        press.printers.beforeList = [&press, lastReadWithIt] {
            if (press.printers.listReads == lastReadWithIt + 1)
                press.printers.printers.pop_back();
        };
    }
    // Laser is not the chosen printer, but its name fails on the first read, and that alone must
    // stop the choice from being named.
    if (fault == u"unreadable")
        static_cast<FakePrinter *>(press.printers.printers[0].get())->readsBeforeFailing = 0;
    if (fault == u"flaky") {
        // Placed between Laser and Laser_2, so a walk through the list meets it before the chosen
        // printer. Its one good read is used up while the choice is named; the next fails, and the
        // search must pass over it and still reach Laser_2.
        auto flaky = std::make_shared<FakePrinter>(QStringLiteral("Plotter"));
        flaky->readsBeforeFailing = 1;
        press.printers.printers.insert(press.printers.printers.begin() + 1, flaky);
    }
    press.run();
    QCOMPARE(press.printers.log, log);
    // "flaky" is the one fault after which the job still prints, so it must show no message.
    const bool told = fault != u"flaky";
    QCOMPARE(press.messages.shown, told ? QStringList{kFailed} : QStringList());
}

void TestPrintCommand::printsToFile_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("file written") << false << QStringList();
    QTest::newRow("file cannot be written") << true << QStringList{kFailed};
}

void TestPrintCommand::printsToFile()
{
    QFETCH(bool, fails);
    QFETCH(QStringList, messages);

    Press press;
    press.printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    // A start that fails still logs the file and the "end", so both rows share one log and differ
    // only in the message.
    press.printers.failStart = fails;
    press.dialog.answer = confirmChoice(fileChoice(QStringLiteral("/tmp/out/sheet.pdf")));
    // Kept to show that printing to a file leaves the current printer, here Laser, as it was.
    const PrinterPtr before = press.printers.current;
    press.run();

    QCOMPARE(press.printers.log, (QStringList{"file /tmp/out/sheet.pdf", "end"}));
    QCOMPARE(press.printers.current, before);
    QCOMPARE(press.messages.shown, messages);
}

// Lets the type be used as a test data column. The macro has to stand outside any namespace, hence
// the qualified name.
Q_DECLARE_METATYPE(slotwise::DialogChoice)

// Whatever printer was current before the dialog, or none, the job takes the
// copies, orientation, paper size and quality chosen in it.
void TestPrintCommand::settingsGoWithTheJob_data()
{
    QTest::addColumn<bool>("defaultPrinter");
    QTest::addColumn<DialogChoice>("choice");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("settings");

    // Only the copies change, so orientation 1, paper 9 and quality 1200 in the expected text are
    // what an untouched choice gives.
    DialogChoice three = printerChoice(QStringLiteral("Laser_2"));
    three.copies = 3;
    DialogChoice letter = printerChoice(QStringLiteral("Laser_2"));
    letter.landscape = true;
    letter.paperSize = 1;
    letter.resolution = 600;
    // The resolution is left alone, so this row expects quality 1200 where the printer row with
    // 600 set expects 600.
    DialogChoice letterFile = fileChoice(QStringLiteral("/tmp/out/sheet.pdf"));
    letterFile.landscape = true;
    letterFile.paperSize = 1;
    const QStringList onLaser2{"current Laser_2", "print Laser_2", "end"};
    const QStringList toFile{"file /tmp/out/sheet.pdf", "end"};

    QTest::newRow("three copies on Laser_2, Laser the default")
        << true << three << onLaser2 << "copies=3 orientation=1 paper=9 quality=1200";
    QTest::newRow("regression: three copies dropped without a default printer")
        << false << three << onLaser2 << "copies=3 orientation=1 paper=9 quality=1200";
    QTest::newRow("landscape Letter on Laser_2, Laser the default")
        << true << letter << onLaser2 << "copies=1 orientation=2 paper=1 quality=600";
    QTest::newRow("regression: landscape Letter dropped without a default printer")
        << false << letter << onLaser2 << "copies=1 orientation=2 paper=1 quality=600";
    QTest::newRow("regression: landscape Letter file without a default printer")
        << false << letterFile << toFile << "copies=1 orientation=2 paper=1 quality=1200";
}

void TestPrintCommand::settingsGoWithTheJob()
{
    QFETCH(bool, defaultPrinter);
    QFETCH(DialogChoice, choice);
    QFETCH(QStringList, log);
    QFETCH(QString, settings);

    Press press;
    press.printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    // Both printers stay installed; only the current one is taken away, so the settings have no
    // earlier printer to be written to.
    if (!defaultPrinter)
        press.printers.current.reset();
    press.dialog.answer = confirmChoice(choice);
    press.run();

    QCOMPARE(press.printers.log, log);
    QCOMPARE(press.printers.jobSettings, settings);
    QCOMPARE(press.messages.shown, QStringList());
}

void TestPrintCommand::laterPressRefillsTheSheet()
{
    Press press;
    press.printers.install({QStringLiteral("Laser")});
    press.dialog.answer = confirmChoice(printerChoice(QStringLiteral("Laser")));
    const int slot = slotNamed("tt9");
    press.grid.placeSubject(slot, QStringLiteral("PH201"));
    press.run();
    // Kept across the second press to show that the command refills the same sheet instead of
    // making a new one.
    const PrintSheet *const sheet = press.command.sheet();
    QCOMPARE(sheet->slotTag(slot).text, QStringLiteral("PH201"));

    // The second press must blank the tag: copying only occupied slots would leave PH201 on the
    // sheet.
    press.grid.clearSlot(slot);
    press.run();
    QCOMPARE(press.command.sheet(), sheet);
    QCOMPARE(sheet->slotTag(slot).text, QString());
    QCOMPARE(press.dialog.shown, 2);
}

// Starts an application without GUI support, so no test here may create a widget. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPrintCommand)
#include "test_printcommand.moc"
