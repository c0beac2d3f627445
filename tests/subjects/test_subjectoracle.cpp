// The rules the subject oracle states apart from the product, run from one
// table against both statements: a slip in either fails the row.

#include "fieldrules.h"
#include "subjectoracle.h"

#include <QTest>

using namespace slotwise;
using namespace slotwise::testing;

Q_DECLARE_METATYPE(slotwise::FieldId)

class TestSubjectOracle : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds a table by its slot name plus _data and runs the test once for each row, so
    // the two slots of a pair must be renamed together.
    void completeName_data();
    void completeName();
    void nameLatches_data();
    void nameLatches();
};

// The rows pin the rule from both sides: one or more ASCII letters, then exactly three ASCII
// digits, and nothing after them.
void TestSubjectOracle::completeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("complete");

    QTest::newRow("CS101") << "CS101" << true;
    QTest::newRow("one letter") << "C101" << true;
    QTest::newRow("five letters") << "ABCDE123" << true;
    QTest::newRow("more letters than a field holds") << "ABCDEFGHIJ000" << true;
    QTest::newRow("lower case") << "cs101" << true;
    QTest::newRow("the letter and digit edges") << "AZaz099" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("regression, letters only: MATHS") << "MATHS" << false;
    QTest::newRow("regression, two digits: CS10") << "CS10" << false;
    QTest::newRow("four digits") << "CS1010" << false;
    QTest::newRow("digits only") << "101" << false;
    QTest::newRow("letter after the digits") << "CS101A" << false;
    QTest::newRow("letter among the digits") << "CS1A01" << false;
    QTest::newRow("space") << "CS 101" << false;
    // A regular expression ending in $ also matches before a final line feed, so this row catches
    // a pattern anchored that way.
    QTest::newRow("line feed after the digits") << "CS101\n" << false;
    // These characters sit directly before A and after Z in ASCII. The three digits are valid, so
    // only an exact letter range refuses the name.
    QTest::newRow("@ and [ beside the capitals") << "@[101" << false;
    QTest::newRow("backquote and { beside the small letters") << "`{101" << false;
    QTest::newRow("/ and : beside the digits") << "CS/0:" << false;
    QTest::newRow("national letter") << QStringLiteral("\u00C9E101") << false;
    // QChar::isDigit() accepts these digits, so a check built on it would fail here and in the
    // next row.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("CS\u0661\u0660\u0661") << false;
    QTest::newRow("fullwidth digits") << QStringLiteral("CS\uFF11\uFF10\uFF11") << false;
}

void TestSubjectOracle::completeName()
{
    QFETCH(QString, name);
    QFETCH(bool, complete);
    // Each statement is compared with the table and not with the other, so a mistake common to
    // both still fails.
    QCOMPARE(slotwise::isCompleteName(name), complete);
    QCOMPARE(isCompleteNameText(name), complete);
}

void TestSubjectOracle::nameLatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedBefore");
    QTest::addColumn<int>("digitDown");
    QTest::addColumn<int>("expectedLength");

    // Without a digit: open, the expected length kept.
    QTest::newRow("empty") << "" << 5 << 0 << 5;
    // The starting length of 4 differs from the five characters typed, which shows that it is kept
    // and not recounted.
    QTest::newRow("letters only") << "MATHS" << 4 << 0 << 4;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("CS\u0661") << 6 << 0 << 6;
    // With a digit: latched at the ASCII letters before the first digit + 3.
    QTest::newRow("CS101") << "CS101" << 7 << 1 << 5;
    // Two letters plus three gives 5, although only one digit has been typed.
    QTest::newRow("first digit only") << "CS1" << 0 << 1 << 5;
    QTest::newRow("one letter") << "C1" << 8 << 1 << 4;
    QTest::newRow("five letters") << "ABCDE123" << 5 << 1 << 8;
    QTest::newRow("digit first") << "1" << 5 << 1 << 3;
    QTest::newRow("letters after the digit do not count") << "CS1AB" << 0 << 1 << 5;
    QTest::newRow("lower case") << "cs10" << 0 << 1 << 5;
    // Counting passes over the sign: C and S make 2 + 3 = 5, while the digit's position would give
    // 6.
    QTest::newRow("a sign before the digit does not count") << "C-S10" << 0 << 1 << 5;
    QTest::newRow("a national letter does not count") << QStringLiteral("\u00C9E1") << 0 << 1 << 4;
}

void TestSubjectOracle::nameLatches()
{
    QFETCH(QString, text);
    QFETCH(int, expectedBefore);
    QFETCH(int, digitDown);
    QFETCH(int, expectedLength);

    // One column fills the first two members, as both latches are expected to go down or stay open
    // together.
    const NameLatches expected{qint16(digitDown), qint16(digitDown), qint16(expectedLength)};
    QCOMPARE(latchesText(nameLatchesFor(text, qint16(expectedBefore))), latchesText(expected));
    // The product, for both name fields, from latches open and latched.
    for (const qint16 start : {qint16(0), qint16(1)}) {
        // Starting from 1 matters for rows without a digit: the latches have to return to 0, not
        // merely stay unset.
        FormVariables vars;
        vars.nameDigitDown = vars.nameLengthLatched = vars.removeDigitDown = vars.removeLengthLatched = start;
        vars.nameExpectedLength = vars.removeExpectedLength = qint16(expectedBefore);
        describeNameInLatches(FieldId::SubjectName, text, vars);
        QCOMPARE(latchesText(subjectNameLatches(vars)), latchesText(expected));
        describeNameInLatches(FieldId::RemoveName, text, vars);
        QCOMPARE(latchesText(removeNameLatches(vars)), latchesText(expected));
    }
}

// No application object is created, so nothing run here may depend on one.
QTEST_APPLESS_MAIN(TestSubjectOracle)
#include "test_subjectoracle.moc"
