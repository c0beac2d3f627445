/*
 * Runs CommonDialog against a fake dialog and fake printers and checks what goes in and what comes
 * back. A test fills an Args, sets backend.answer to play the user, and calls callOn, which turns
 * the request into a PrintDialogRecord, lets the answer change it and copies the results back.
 * Afterwards it compares the arguments, the state kept in the CommonDialog and the settings logged
 * by the printers. The answer must be set before the call; with none set, the fake behaves like a
 * cancelled dialog. Several tests make two calls on one instance to see what an earlier
 * confirmation leaves behind.
 */
#include "commondialog.h"
#include "dialogchoice.h"
#include "printfakes.h"

#include <QTest>

// Lets DialogChoice travel as a test table column. The macro has to stand at global scope, ahead
// of the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(slotwise::DialogChoice)

using namespace slotwise;
using namespace slotwise::testing;

namespace {

QString hex(quint32 word)
{
    // Flag words are compared as text so that a mismatch is printed in hexadecimal, where single
    // bits can be read off; 262400 shows as 0x40100.
    return QStringLiteral("0x%1").arg(word, 0, 16);
}

// The print command's request, with an owner window and a device context
// of its own.
struct Args : PrintDialogRequest {
    // Both values are non-zero, so a test can see whether hdc was overwritten and whether the
    // owner reached the record.
    Args()
    {
        hdc = 0x77;
        owner = 0x4242;
    }

    // The request is both input and output: results land in this same object, so a test that needs
    // the old values must save them before the call.
    bool callOn(CommonDialog &dialog) { return dialog.VBPrintDlg(*this); }
    // The arguments that results are written to.
    [[nodiscard]] QString results() const
    {
        // One text for all seven outputs lets a test compare them in a single step and shows them
        // together on failure. The arg calls fill the markers in ascending order, so a new value
        // needs its marker and its call in matching places.
        return QStringLiteral("hdc=%1 range=%2 from=%3 to=%4 copies=%5 file=%6 collate=%7")
            .arg(hdc)
            .arg(printRange)
            .arg(fromPage)
            .arg(toPage)
            .arg(copies)
            .arg(printToFile ? u"true" : u"false")
            .arg(collate ? u"true" : u"false");
    }
};

} // namespace

// Each test builds new fakes and a new CommonDialog, so the names and error codes that an instance
// remembers cannot pass from one test or row to the next.
class TestCommonDialog : public QObject {
    Q_OBJECT
private slots:
    void flagWord_data();
    void flagWord();
    void recordForPrintCommand();
    void pageNumberOverflow_data();
    void pageNumberOverflow();
    void cancelKeepsEverything_data();
    void cancelKeepsEverything();
    void plainResults_data();
    void plainResults();
    void copiesAndCollate_data();
    void copiesAndCollate();
    void choiceThroughDialog_data();
    void choiceThroughDialog();
    void choiceCopiesWhereAsked_data();
    void choiceCopiesWhereAsked();
    void chosenPrinterExactly_data();
    void chosenPrinterExactly();
    void unreadableNameFails();
    void confirmedWithoutDeviceSettings();
    void printerSettings_data();
    void printerSettings();
    void noPrinterArgument();
};

void TestCommonDialog::flagWord_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<quint32>("expected");

    // These two bits are in the word for each row. PD_RETURNDC is 0x100 and
    // PD_USEDEVMODECOPIESANDCOLLATE is 0x40000, so the first row, written as the plain number
    // 0x40100, also pins the values of the constants.
    constexpr quint32 base = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
    QTest::newRow("print command arguments") << QString() << quint32(0x40100);
    QTest::newRow("DisablePageNumbers") << "disablePageNumbers" << (base | PD_NOPAGENUMS);
    QTest::newRow("DisableSelection") << "disableSelection" << (base | PD_NOSELECTION);
    QTest::newRow("Collate") << "collate" << (base | PD_COLLATE);
    QTest::newRow("PrintToFile") << "printToFile" << (base | PD_PRINTTOFILE);
    QTest::newRow("PreventWarning") << "preventWarning" << (base | PD_NOWARNING);
    QTest::newRow("DisablePrintToFile") << "disablePrintToFile" << (base | PD_DISABLEPRINTTOFILE);
    QTest::newRow("ShowPrintToFile false") << "hidePrintToFile" << (base | PD_HIDEPRINTTOFILE);
    // Only 1 and 2 set a range bit. Other numbers, even negative ones, set none, and a word with
    // neither bit stands for all pages.
    QTest::newRow("PrintRange 1 asks for page numbers") << "range=1" << (base | PD_PAGENUMS);
    QTest::newRow("PrintRange 2 asks for the selection") << "range=2" << (base | PD_SELECTION);
    QTest::newRow("PrintRange 3 means all pages") << "range=3" << base;
    QTest::newRow("PrintRange -1 means all pages") << "range=-1" << base;
    // 0xF000 covers the four bits that switch on hooks and templates. They are masked out of the
    // caller's flags, while the caller's other bits are kept.
    QTest::newRow("hook and template bits are cleared") << "flags=0xF000" << base;
    QTest::newRow("print hook bit alone is cleared") << "flags=0x1000" << base;
    QTest::newRow("other caller bits pass") << "flags=0x800" << (base | 0x800);
    // Of 0x1810, the bit 0x1000 is dropped, while 0x800 and 0x10 remain; 0x10 is PD_COLLATE, so a
    // caller can set it this way without the collate argument.
    QTest::newRow("caller bits meet argument bits") << "flags=0x1810" << (base | 0x800 | PD_COLLATE);
    QTest::newRow("Hook changes nothing") << "hook" << base;
}

void TestCommonDialog::flagWord()
{
    QFETCH(QString, change);
    QFETCH(quint32, expected);

    // Each row changes one argument of an otherwise default request, so a differing bit can be
    // traced to that argument. A change text that matches no branch leaves the defaults, which the
    // first row relies on.
    Args args;
    if (change == u"disablePageNumbers")
        args.disablePageNumbers = true;
    else if (change == u"disableSelection")
        args.disableSelection = true;
    else if (change == u"collate")
        args.collate = true;
    else if (change == u"printToFile")
        args.printToFile = true;
    else if (change == u"preventWarning")
        args.preventWarning = true;
    else if (change == u"disablePrintToFile")
        args.disablePrintToFile = true;
    else if (change == u"hidePrintToFile")
        args.showPrintToFile = false;
    else if (change == u"hook")
        args.hook = true;
    else if (change.startsWith(u"range="))
        args.printRange = change.mid(6).toInt();
    else if (change.startsWith(u"flags="))
        args.flags = change.mid(6).toUInt(nullptr, 16);

    // No answer is set, so the call returns false, but the fake has still kept the record it was
    // shown, and that is what is examined.
    FakeDialog backend;
    FakePrinterServices printers;
    CommonDialog dialog(backend, printers);
    QCOMPARE(args.callOn(dialog), false);
    QCOMPARE(backend.shown, 1);
    QCOMPARE(hex(backend.lastRecord.Flags), hex(expected));
}

void TestCommonDialog::recordForPrintCommand()
{
    FakeDialog backend;
    FakePrinterServices printers;
    CommonDialog dialog(backend, printers);
    Args args;
    // The return value does not matter here; the test is about the record as the dialog receives
    // it.
    args.callOn(dialog);

    const PrintDialogRecord &record = backend.lastRecord;
    QCOMPARE(record.hwndOwner, WindowHandle(0x4242));
    QCOMPARE(record.nFromPage, quint16(1));
    // The last page of a default request is -1, whose 16-bit pattern is 0xFFFF. The same value
    // serves as the upper limit below.
    QCOMPARE(record.nToPage, quint16(0xFFFF));
    QCOMPARE(record.nMinPage, quint16(1));
    QCOMPARE(record.nMaxPage, quint16(0xFFFF));
    QCOMPARE(record.nCopies, quint16(0));
    // The caller's device context, 0x77, is not passed in; this field only brings one back.
    QCOMPARE(record.hDC, DeviceContext(0));
    // The dialog opens on the system's default printer.
    QVERIFY(!record.hDevMode.has_value());
}

void TestCommonDialog::pageNumberOverflow_data()
{
    QTest::addColumn<qint32>("fromPage");
    QTest::addColumn<qint32>("toPage");
    QTest::addColumn<bool>("overflow");
    QTest::addColumn<quint16>("nFromPage");

    // Pages must fit a signed 16-bit number although the record's fields are unsigned. -32768 is
    // accepted and stored by its bit pattern as 0x8000, while 65535 is refused even though the
    // field could hold it. The last column is not read in the overflow rows.
    QTest::newRow("largest FromPage") << 32767 << 1 << false << quint16(0x7FFF);
    QTest::newRow("smallest FromPage") << -32768 << 1 << false << quint16(0x8000);
    QTest::newRow("FromPage 32768") << 32768 << 1 << true << quint16(0);
    QTest::newRow("FromPage -32769") << -32769 << 1 << true << quint16(0);
    QTest::newRow("ToPage 65535") << 1 << 65535 << true << quint16(0);
    QTest::newRow("ToPage -40000") << 1 << -40000 << true << quint16(0);
}

void TestCommonDialog::pageNumberOverflow()
{
    QFETCH(qint32, fromPage);
    QFETCH(qint32, toPage);
    QFETCH(bool, overflow);
    QFETCH(quint16, nFromPage);

    FakeDialog backend;
    // The user would confirm and the printer exists, so a false result can come only from the page
    // check.
    backend.answer = confirmChoice(printerChoice(QStringLiteral("Laser")));
    FakePrinterServices printers;
    printers.install({QStringLiteral("Laser")});
    CommonDialog dialog(backend, printers);
    Args args;
    args.fromPage = fromPage;
    args.toPage = toPage;
    const QString before = args.results();

    const bool confirmed = args.callOn(dialog);
    QCOMPARE(confirmed, !overflow);
    QCOMPARE(dialog.failure(), overflow ? DialogFailure::PageNumberOverflow : DialogFailure::None);
    // The check comes before the dialog: on overflow nothing is shown, no argument changes and the
    // API result stays 0.
    QCOMPARE(backend.shown, overflow ? 0 : 1);
    if (overflow) {
        QCOMPARE(args.results(), before);
        QCOMPARE(dialog.SelectedPrinterName, QString());
        QCOMPARE(dialog.APIReturn(), 0);
    } else {
        // Only FromPage is compared, since the accepted rows vary that page alone.
        QCOMPARE(backend.lastRecord.nFromPage, nFromPage);
    }
}

void TestCommonDialog::cancelKeepsEverything_data()
{
    QTest::addColumn<bool>("usedBefore");
    QTest::addColumn<qint32>("extendedError");
    QTest::addColumn<QString>("expectedName");

    // The rows cross a new or used instance with a cancel or a dialog error. The expected name is
    // whatever the instance held before the call: nothing, or Laser_2 from the earlier
    // confirmation.
    QTest::newRow("cancel on a new instance") << false << 0 << QString();
    QTest::newRow("cancel after a confirmed dialog") << true << 0 << QStringLiteral("Laser_2");
    QTest::newRow("dialog fails on a new instance") << false << PDERR_NODEVICES << QString();
    QTest::newRow("dialog fails after a confirmed dialog") << true << PDERR_NODEVICES << QStringLiteral("Laser_2");
}

void TestCommonDialog::cancelKeepsEverything()
{
    QFETCH(bool, usedBefore);
    QFETCH(qint32, extendedError);
    QFETCH(QString, expectedName);

    FakeDialog backend;
    FakePrinterServices printers;
    printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    // A plain pointer for reading the log later; the printer stays owned by the fake services.
    auto *const current = static_cast<FakePrinter *>(printers.current.get());
    CommonDialog dialog(backend, printers);
    if (usedBefore) {
        backend.answer = confirmChoice(printerChoice(QStringLiteral("Laser_2")));
        Args first;
        QVERIFY(first.callOn(dialog));
    }
    // Forgets anything logged during the first dialog, so that the check at the end counts the
    // second call alone.
    current->written.clear();

    // The name left in the record, Laser, differs from both expected names, so reading the record
    // after a cancel would be noticed.
    backend.answer = [](PrintDialogRecord &record) {
        // What a cancelled dialog leaves behind must not be read.
        writeChoice(record, printerChoice(QStringLiteral("Laser")));
        return 0;
    };
    // The answer returns 0 in each row, so only this code tells a dialog that failed from one that
    // the user cancelled.
    backend.extendedError = extendedError;
    Args args;
    args.printer = printers.current;
    const QString before = args.results();
    QCOMPARE(args.callOn(dialog), false);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), extendedError);
    // failure() covers problems that CommonDialog finds itself. An error of the dialog is passed
    // on through ExtendedError and leaves failure() at None.
    QCOMPARE(dialog.failure(), DialogFailure::None);
    QCOMPARE(dialog.SelectedPrinterName, expectedName);
    QCOMPARE(args.results(), before);
    QCOMPARE(current->written, QStringList());
}

void TestCommonDialog::plainResults_data()
{
    QTest::addColumn<quint32>("returnedFlags");
    QTest::addColumn<quint16>("nFromPage");
    QTest::addColumn<quint16>("nToPage");
    QTest::addColumn<qint32>("printRange");
    QTest::addColumn<qint32>("fromPage");
    QTest::addColumn<qint32>("toPage");
    QTest::addColumn<bool>("printToFile");

    // Without a range bit the result is 0. The untouched last page 0xFFFF comes back as -1, the
    // same value that the request started with.
    QTest::newRow("all pages") << quint32(0) << quint16(1) << quint16(0xFFFF) << 0 << 1 << -1 << false;
    QTest::newRow("page numbers") << PD_PAGENUMS << quint16(2) << quint16(5) << 1 << 2 << 5 << false;
    QTest::newRow("selection") << PD_SELECTION << quint16(1) << quint16(1) << 2 << 1 << 1 << false;
    // Both bits together give 1, so page numbers have to be tested before the selection.
    QTest::newRow("page numbers win over selection")
        << (PD_PAGENUMS | PD_SELECTION) << quint16(1) << quint16(1) << 1 << 1 << 1 << false;
    // Pages are read back as signed 16-bit numbers: 0x8000 is 32768 - 65536 = -32768, and 0x9000
    // is 36864 - 65536 = -28672.
    QTest::newRow("page 0x8000 comes back negative")
        << PD_PAGENUMS << quint16(0x8000) << quint16(0x9000) << 1 << -32768 << -28672 << false;
    QTest::newRow("page 0xFFFF comes back as -1")
        << PD_PAGENUMS << quint16(0xFFFF) << quint16(0xFFFF) << 1 << -1 << -1 << false;
    QTest::newRow("print to file") << PD_PRINTTOFILE << quint16(1) << quint16(1) << 0 << 1 << 1 << true;
}

void TestCommonDialog::plainResults()
{
    QFETCH(quint32, returnedFlags);
    QFETCH(quint16, nFromPage);
    QFETCH(quint16, nToPage);
    QFETCH(qint32, printRange);
    QFETCH(qint32, fromPage);
    QFETCH(qint32, toPage);
    QFETCH(bool, printToFile);

    FakeDialog backend;
    // Capturing by reference works because the answer runs during callOn, while the fetched values
    // are still in scope.
    backend.answer = [&](PrintDialogRecord &record) {
        record.Flags = returnedFlags;
        record.nFromPage = nFromPage;
        record.nToPage = nToPage;
        record.hDC = 0x1234;
        return 1;
    };
    // No printer is installed and the answer supplies no device settings, yet a confirmed dialog
    // must still succeed and deliver its plain results.
    FakePrinterServices printers;
    CommonDialog dialog(backend, printers);
    Args args;
    // Starts from 2 so that the rows expecting 0 or 1 prove that the argument is overwritten.
    args.printRange = 2;
    QVERIFY(args.callOn(dialog));
    QCOMPARE(args.hdc, DeviceContext(0x1234));
    QCOMPARE(args.printRange, printRange);
    QCOMPARE(args.fromPage, fromPage);
    QCOMPARE(args.toPage, toPage);
    QCOMPARE(args.printToFile, printToFile);
    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void TestCommonDialog::copiesAndCollate_data()
{
    QTest::addColumn<bool>("collateFlag");
    QTest::addColumn<quint16>("nCopies");
    QTest::addColumn<qint16>("dmCopies");
    QTest::addColumn<qint16>("dmCollate");
    QTest::addColumn<qint16>("copies");
    QTest::addColumn<bool>("collate");

    // PD_COLLATE in the returned flags decides the source. When it is set, nCopies counts and
    // collate is true, whatever the device settings say: 4 wins over 2. When it is clear, both
    // values come from the device settings, so 3 wins over 4.
    QTest::newRow("PD_COLLATE: nCopies counts") << true << quint16(4) << qint16(2) << qint16(0) << qint16(4) << true;
    QTest::newRow("device settings, collated") << false << quint16(4) << qint16(3) << qint16(1) << qint16(3) << true;
    QTest::newRow("device settings, not collated")
        << false << quint16(1) << qint16(2) << qint16(0) << qint16(2) << false;
    // Only the exact value 1 means collated; 2 is not treated as true.
    QTest::newRow("dmCollate other than 1 is false")
        << false << quint16(1) << qint16(1) << qint16(2) << qint16(1) << false;
}

void TestCommonDialog::copiesAndCollate()
{
    QFETCH(bool, collateFlag);
    QFETCH(quint16, nCopies);
    QFETCH(qint16, dmCopies);
    QFETCH(qint16, dmCollate);
    QFETCH(qint16, copies);
    QFETCH(bool, collate);

    FakeDialog backend;
    backend.answer = [&](PrintDialogRecord &record) {
        // The word is replaced, not added to, so the collate bit sent with the request cannot leak
        // into the result.
        record.Flags = collateFlag ? PD_COLLATE : 0;
        record.nCopies = nCopies;
        DeviceMode mode;
        mode.dmDeviceName = QStringLiteral("Laser");
        mode.dmCopies = dmCopies;
        mode.dmCollate = dmCollate;
        record.hDevMode = mode;
        return 1;
    };
    FakePrinterServices printers;
    printers.install({QStringLiteral("Laser")});
    CommonDialog dialog(backend, printers);
    Args args;
    // Starts as the opposite of the expected value, so a result that was never written would fail.
    args.collate = !collate;
    QVERIFY(args.callOn(dialog));
    QCOMPARE(args.copies, copies);
    QCOMPARE(args.collate, collate);
}

// The dialog's own choices as they come back through the record.
void TestCommonDialog::choiceThroughDialog_data()
{
    QTest::addColumn<DialogChoice>("choice");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<QString>("printFile");

    // In each row hdc changes from 0x77 to 0, because the device context is copied back even when
    // the answer supplies none.
    DialogChoice copies = printerChoice(QStringLiteral("Laser_2"));
    copies.copies = 3;
    copies.collate = true;
    QTest::newRow("three collated copies on Laser_2")
        << copies << "hdc=0 range=0 from=1 to=-1 copies=3 file=false collate=true" << "Laser_2" << QString();

    DialogChoice pages = printerChoice(QStringLiteral("Laser"));
    pages.range = DialogChoice::Range::PageNumbers;
    // The overflow check applies to the request only; pages chosen in the dialog wrap instead.
    // 40000 - 65536 = -25536 and 65535 - 65536 = -1, and the call still succeeds.
    pages.fromPage = 40000;
    pages.toPage = 65535;
    QTest::newRow("pages 40000 to 65535 come back negative")
        << pages << "hdc=0 range=1 from=-25536 to=-1 copies=1 file=false collate=false" << "Laser" << QString();

    // This choice holds a file name and no printer, so the printer name must come back empty and
    // the path arrives in SelectedPrintFile.
    DialogChoice file;
    file.fileName = QStringLiteral("/tmp/out/sheet.pdf");
    QTest::newRow("file destination names no printer")
        << file << "hdc=0 range=0 from=1 to=-1 copies=1 file=true collate=false" << QString() << "/tmp/out/sheet.pdf";
}

void TestCommonDialog::choiceThroughDialog()
{
    QFETCH(DialogChoice, choice);
    QFETCH(QString, results);
    QFETCH(QString, printerName);
    QFETCH(QString, printFile);

    FakeDialog backend;
    backend.answer = confirmChoice(choice);
    FakePrinterServices printers;
    printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    CommonDialog dialog(backend, printers);
    Args args;
    QVERIFY(args.callOn(dialog));
    QCOMPARE(args.results(), results);
    QCOMPARE(dialog.SelectedPrinterName, printerName);
    QCOMPARE(dialog.SelectedPrintFile, printFile);
}

void TestCommonDialog::choiceCopiesWhereAsked_data()
{
    QTest::addColumn<quint32>("flagsIn");
    QTest::addColumn<QString>("expected");

    // PD_USEDEVMODECOPIESANDCOLLATE sends the copies to the device settings and leaves nCopies at
    // 1. Without that bit they go to nCopies and collating becomes PD_COLLATE, which turns 0x100
    // into 0x110, while the device settings keep 1 and 0.
    QTest::newRow("in the device settings")
        << (PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE) << "flags=0x40100 nCopies=1 dmCopies=3 dmCollate=1";
    QTest::newRow("in nCopies and PD_COLLATE") << PD_RETURNDC << "flags=0x110 nCopies=3 dmCopies=1 dmCollate=0";
}

void TestCommonDialog::choiceCopiesWhereAsked()
{
    QFETCH(quint32, flagsIn);
    QFETCH(QString, expected);

    DialogChoice choice = printerChoice(QStringLiteral("Laser"));
    choice.copies = 3;
    choice.collate = true;
    // writeChoice is tested alone here, without a CommonDialog. Flags must be filled in first,
    // because they decide where the copies are written.
    PrintDialogRecord record;
    record.Flags = flagsIn;
    writeChoice(record, choice);
    // Also guards the dereferences below: if the settings are missing, the test returns at this
    // point.
    QVERIFY(record.hDevMode.has_value());
    QCOMPARE(QStringLiteral("flags=%1 nCopies=%2 dmCopies=%3 dmCollate=%4")
                 .arg(hex(record.Flags))
                 .arg(record.nCopies)
                 .arg(record.hDevMode->dmCopies)
                 .arg(record.hDevMode->dmCollate),
             expected);
}

void TestCommonDialog::chosenPrinterExactly_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");

    // 42 characters long, more than the 31 that fit the device name of a Windows DEVMODE, so a
    // lookup with a shortened name could not find it.
    const QString longName = QStringLiteral("Mathematics_Building_Room_204_Colour_Laser");
    const QStringList laserPair{QStringLiteral("Laser"), QStringLiteral("Laser_2")};
    QTest::newRow("Laser_2 is not taken for Laser") << laserPair << "Laser_2" << "Laser_2";
    // One name is the beginning of the other, so a prefix match would go wrong. The rows try both
    // choices and both list orders, since a loose search could still be right by luck in one
    // order.
    QTest::newRow("Laser is found before Laser_2") << laserPair << "Laser" << "Laser";
    QTest::newRow("Laser_2 listed first, Laser chosen")
        << QStringList{QStringLiteral("Laser_2"), QStringLiteral("Laser")} << "Laser" << "Laser";
    QTest::newRow("letter case counts") << QStringList{QStringLiteral("laser")} << "Laser" << QString();
    QTest::newRow("name over 31 characters is found")
        << QStringList{QStringLiteral("Laser"), longName} << longName << longName;
    // The three installed names share their first 31 characters and differ only in length: 31, 32
    // and 42. Only a comparison of the full names picks the last.
    QTest::newRow("printer named by the first 31 characters is another printer")
        << QStringList{longName.left(31), longName.left(32), longName} << longName << longName;
    QTest::newRow("longer installed name is another printer")
        << QStringList{QStringLiteral("Laser_2")} << "Laser" << QString();
    QTest::newRow("chosen printer gone") << laserPair << "Plotter" << QString();
    QTest::newRow("no printers installed") << QStringList() << "Laser" << QString();
}

void TestCommonDialog::chosenPrinterExactly()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);

    FakeDialog backend;
    backend.answer = confirmChoice(printerChoice(chosen));
    FakePrinterServices printers;
    printers.install(installed);
    CommonDialog dialog(backend, printers);
    Args args;
    // The call succeeds even when no installed printer matches. The missing match shows only as an
    // empty SelectedPrinterName, while the device settings keep the name that was chosen.
    QVERIFY(args.callOn(dialog));
    QCOMPARE(dialog.SelectedPrinterName, expected);
    QCOMPARE(dialog.deviceMode().dmDeviceName, chosen);
}

void TestCommonDialog::unreadableNameFails()
{
    FakeDialog backend;
    backend.answer = confirmChoice(printerChoice(QStringLiteral("Laser_2")));
    FakePrinterServices printers;
    printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    // The nameless printer goes between the other two, so a search in list order meets it before
    // it reaches the chosen Laser_2.
    printers.printers.insert(printers.printers.begin() + 1, std::make_shared<FakePrinter>(std::nullopt));
    auto *const current = static_cast<FakePrinter *>(printers.current.get());
    CommonDialog dialog(backend, printers);
    // An old name is put in place to show that this failure clears it, unlike a cancel, which
    // keeps it.
    dialog.SelectedPrinterName = QStringLiteral("Earlier");
    Args args;
    args.printer = printers.current;

    QCOMPARE(args.callOn(dialog), false);
    QCOMPARE(dialog.failure(), DialogFailure::PrinterNameUnreadable);
    // The dialog itself was confirmed, so the API result is 1 although the call returned false.
    // Together with failure(), this tells the case from a cancel, where the result is 0.
    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(dialog.SelectedPrinterName, QString());
    QCOMPARE(current->written, QStringList());
}

void TestCommonDialog::confirmedWithoutDeviceSettings()
{
    FakeDialog backend;
    FakePrinterServices printers;
    printers.install({QStringLiteral("Laser")});
    CommonDialog dialog(backend, printers);
    backend.answer = confirmChoice(printerChoice(QStringLiteral("Laser")));
    Args first;
    QVERIFY(first.callOn(dialog));
    QCOMPARE(dialog.SelectedPrinterName, QStringLiteral("Laser"));

    // Confirms without touching the record, so there are no device settings to take a name from.
    // The call succeeds, but the name from the first dialog must not survive as if it had been
    // chosen again.
    backend.answer = [](PrintDialogRecord &) { return 1; };
    Args args;
    QVERIFY(args.callOn(dialog));
    QCOMPARE(dialog.SelectedPrinterName, QString());
}

void TestCommonDialog::printerSettings_data()
{
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("written");

    // The log is compared as a list, so the order of the four settings counts as well as their
    // values. Orientation 2 stands for landscape.
    QTest::newRow("all four, in order") << QStringList()
                                        << QStringList{"Copies=2", "Orientation=2", "PaperSize=1", "PrintQuality=600"};
    // A refused setting is passed over and the ones after it are still tried.
    QTest::newRow("refused orientation is skipped")
        << QStringList{"Orientation"} << QStringList{"Copies=2", "PaperSize=1", "PrintQuality=600"};
    QTest::newRow("everything refused") << QStringList{"Copies", "Orientation", "PaperSize", "PrintQuality"}
                                        << QStringList();
}

void TestCommonDialog::printerSettings()
{
    QFETCH(QStringList, refused);
    QFETCH(QStringList, written);

    DialogChoice choice = printerChoice(QStringLiteral("Laser_2"));
    choice.copies = 2;
    choice.landscape = true;
    choice.paperSize = 1;
    choice.resolution = 600;
    FakeDialog backend;
    backend.answer = confirmChoice(choice);
    FakePrinterServices printers;
    printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    // The first installed printer is the current one, so this is the same object that is passed as
    // args.printer below.
    auto *const before = static_cast<FakePrinter *>(printers.printers[0].get());
    auto *const chosen = static_cast<FakePrinter *>(printers.printers[1].get());
    before->refused = refused;
    CommonDialog dialog(backend, printers);
    Args args;
    args.printer = printers.current;

    // Refused settings do not make the call fail, not even when all four are refused.
    QVERIFY(args.callOn(dialog));
    QCOMPARE(before->written, written);
    // The settings go to the printer passed in the request, not to the one picked in the dialog,
    // whose log stays empty.
    QCOMPARE(chosen->written, QStringList());
}

void TestCommonDialog::noPrinterArgument()
{
    DialogChoice choice = printerChoice(QStringLiteral("Laser"));
    choice.copies = 2;
    FakeDialog backend;
    backend.answer = confirmChoice(choice);
    FakePrinterServices printers;
    printers.install({QStringLiteral("Laser")});
    CommonDialog dialog(backend, printers);
    // The printer argument is left unset. The copies and the chosen name must still come back, and
    // the current printer must not be used in its place.
    Args args;
    QVERIFY(args.callOn(dialog));
    QCOMPARE(args.copies, qint16(2));
    QCOMPARE(dialog.SelectedPrinterName, QStringLiteral("Laser"));
    QCOMPARE(static_cast<FakePrinter *>(printers.current.get())->written, QStringList());
}

// The fakes stand in for the dialog, so the tests need no GUI application.
QTEST_GUILESS_MAIN(TestCommonDialog)
#include "test_commondialog.moc"
