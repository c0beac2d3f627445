/*
 * Checks the filter that lets typed characters through by class, and the guard that stops requests
 * which would bring text into a field. A test puts a character into charCode, calls filterKey with
 * one flag for each class and one for the beep, and reads charCode back: unchanged means passed, 0
 * means refused. The beep is a callable held by the filter, which the tests replace with a
 * counter. pasteGuardProc needs no filter and maps one request to another.
 */
#include "fieldrequest.h"
#include "keystrokefilter.h"

#include <QTest>

using namespace slotwise;

namespace {

// True is -1, every bit set. The last row of filterKey_data passes 1 instead, so filterKey must
// not compare its flags with -1.
constexpr qint16 T = -1;
constexpr qint16 F = 0;

} // namespace

class TestKeystrokeFilter : public QObject {
    Q_OBJECT
private slots:
    void filterKey_data();
    void filterKey();
    void beep_data();
    void beep();
    void beepCanBeRemoved();
    void beepBelongsToItsFilter();
    void pasteGuardProc_data();
    void pasteGuardProc();
};

// Rows that refuse a letter or digit set the other three flags, and rows that pass one clear them.
// A character judged by the wrong flag therefore fails in one direction or the other.
void TestKeystrokeFilter::filterKey_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<qint16>("upper");
    QTest::addColumn<qint16>("lower");
    QTest::addColumn<qint16>("digits");
    QTest::addColumn<qint16>("other");
    QTest::addColumn<bool>("passes");

    // Each class passes on its own flag and only on it.
    QTest::newRow("A with upper") << 65 << T << F << F << F << true;
    QTest::newRow("Z with upper") << 90 << T << F << F << F << true;
    QTest::newRow("Z without upper") << 90 << F << T << T << T << false;
    QTest::newRow("a with lower") << 97 << F << T << F << F << true;
    QTest::newRow("z without lower") << 122 << T << F << T << T << false;
    QTest::newRow("0 with digits") << 48 << F << F << T << F << true;
    QTest::newRow("9 without digits") << 57 << T << T << F << T << false;

    // Neighbours of the ranges are of the class other.
    QTest::newRow("@ below A") << 64 << T << T << T << F << false;
    // 91 is one past Z at 90. With the upper, lower and digits flags set and other clear, a range
    // that is one too wide would let it pass.
    QTest::newRow("[ above Z") << 91 << T << T << T << F << false;
    QTest::newRow("backquote below a") << 96 << T << T << T << F << false;
    QTest::newRow("{ above z") << 123 << T << T << T << F << false;
    QTest::newRow("/ below 0") << 47 << T << T << T << F << false;
    QTest::newRow(": above 9") << 58 << T << T << T << F << false;
    QTest::newRow("! with other") << 33 << F << F << F << T << true;

    // Five control codes always pass, no other one does.
    QTest::newRow("Backspace exempt") << 8 << F << F << F << F << true;
    QTest::newRow("Tab exempt") << 9 << F << F << F << F << true;
    QTest::newRow("line feed exempt") << 10 << F << F << F << F << true;
    QTest::newRow("Enter exempt") << 13 << F << F << F << F << true;
    QTest::newRow("space exempt") << 32 << F << F << F << F << true;
    // The letter and digit flags are set and still do not help: a control code outside the five
    // exempt ones falls under other, which is clear here.
    QTest::newRow("Ctrl+C not exempt") << 3 << T << T << T << F << false;
    QTest::newRow("vertical tab not exempt") << 11 << T << T << T << F << false;
    QTest::newRow("form feed not exempt") << 12 << T << T << T << F << false;
    QTest::newRow("Ctrl+V not exempt") << 22 << T << T << T << F << false;
    QTest::newRow("Escape not exempt") << 27 << T << T << T << F << false;
    QTest::newRow("DEL not exempt") << 127 << T << T << T << F << false;

    // Codes above 127 are of the class other, also where 16 bits turn negative.
    QTest::newRow("e acute refused") << 0xE9 << T << T << T << F << false;
    QTest::newRow("e acute with other") << 0xE9 << F << F << F << T << true;
    QTest::newRow("Arabic alef refused") << 0x627 << T << T << T << F << false;
    // 0xFF21 is 65313, which as a signed 16-bit number is 65313 - 65536 = -223. It is a capital
    // letter by name, but only A to Z count as upper.
    QTest::newRow("fullwidth A is other") << 0xFF21 << T << T << T << F << false;
    QTest::newRow("fullwidth A with other") << 0xFF21 << F << F << F << T << true;

    QTest::newRow("1 counts as true") << 65 << qint16(1) << F << F << F << true;
}

void TestKeystrokeFilter::filterKey()
{
    QFETCH(int, code);
    QFETCH(qint16, upper);
    QFETCH(qint16, lower);
    QFETCH(qint16, digits);
    QFETCH(qint16, other);
    QFETCH(bool, passes);

    KeystrokeFilter filter;
    // Going through quint16 keeps the low 16 bits as they are, so codes above 32767 arrive as
    // negative numbers, just as charCode holds them.
    filter.charCode = qint16(quint16(code));
    // The last argument is the beep flag, off here because this test looks at charCode alone.
    filter.filterKey(upper, lower, digits, other, F);
    QCOMPARE(filter.charCode, passes ? qint16(quint16(code)) : qint16(0));
}

// The test sets the lower flag and no other, so 65 is refused and 97 passes.
void TestKeystrokeFilter::beep_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<qint16>("beepOnRefuse");
    QTest::addColumn<int>("beeps");

    QTest::newRow("swallowed with beep") << 65 << T << 1;
    QTest::newRow("swallowed silently") << 65 << F << 0;
    QTest::newRow("passed with beep") << 97 << T << 0;
    QTest::newRow("exempt control with beep") << 8 << T << 0;
    // Nothing is left to clear here, yet one beep is due: what counts is that charCode is 0 after
    // filtering, not that this call changed it.
    QTest::newRow("arrived as 0 counts as swallowed") << 0 << T << 1;
}

void TestKeystrokeFilter::beep()
{
    QFETCH(int, code);
    QFETCH(qint16, beepOnRefuse);
    QFETCH(int, beeps);

    int heard = 0;
    KeystrokeFilter filter;
    // The callable keeps a reference to heard. The counter is declared before the filter and so
    // outlives it.
    filter.setRefusalBeep([&heard] { ++heard; });
    filter.charCode = qint16(code);
    filter.filterKey(F, T, F, F, beepOnRefuse);
    QCOMPARE(heard, beeps);
}

void TestKeystrokeFilter::beepCanBeRemoved()
{
    int heard = 0;
    KeystrokeFilter filter;
    filter.setRefusalBeep([&heard] { ++heard; });
    // An empty callable replaces the counter. The refusal below still asks for a beep, so
    // filterKey has to cope with having none to call.
    filter.setRefusalBeep({});
    filter.charCode = 65;
    filter.filterKey(F, F, F, F, T);
    QCOMPARE(filter.charCode, qint16(0));
    QCOMPARE(heard, 0);
}

// Two windows, two filters: a beep set on one is not heard from the other.
void TestKeystrokeFilter::beepBelongsToItsFilter()
{
    int heardFirst = 0;
    KeystrokeFilter first;
    first.setRefusalBeep([&heardFirst] { ++heardFirst; });
    // This filter gets no callable of its own. If the beep were shared between filters, its
    // refusal would raise the first one's counter.
    KeystrokeFilter second;
    second.charCode = 65;
    second.filterKey(F, F, F, F, T);
    QCOMPARE(second.charCode, qint16(0));
    QCOMPARE(heardFirst, 0);
}

// Paste, selection paste and drop bring text in and become Null. Requests that take text out,
// remove it or undo come back unchanged.
void TestKeystrokeFilter::pasteGuardProc_data()
{
    QTest::addColumn<FieldRequest>("request");
    QTest::addColumn<FieldRequest>("passed");

    QTest::newRow("paste nulled") << FieldRequest::Paste << FieldRequest::Null;
    QTest::newRow("selection paste nulled") << FieldRequest::PasteSelection << FieldRequest::Null;
    QTest::newRow("drop nulled") << FieldRequest::Drop << FieldRequest::Null;
    QTest::newRow("cut passes") << FieldRequest::Cut << FieldRequest::Cut;
    QTest::newRow("copy passes") << FieldRequest::Copy << FieldRequest::Copy;
    QTest::newRow("clear passes") << FieldRequest::Clear << FieldRequest::Clear;
    QTest::newRow("undo passes") << FieldRequest::Undo << FieldRequest::Undo;
    QTest::newRow("null stays null") << FieldRequest::Null << FieldRequest::Null;
}

void TestKeystrokeFilter::pasteGuardProc()
{
    QFETCH(FieldRequest, request);
    QFETCH(FieldRequest, passed);
    // Qualified because the test function of the same name hides the free function inside the
    // class.
    QCOMPARE(slotwise::pasteGuardProc(request), passed);
}

QTEST_GUILESS_MAIN(TestKeystrokeFilter)
#include "test_keystrokefilter.moc"
