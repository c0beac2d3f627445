/*
 * Checks what a name field (Text1, Text6) and a number field accept at the three moments of a
 * keystroke: the key going down, the character arriving and the key coming up. Each rule is called
 * directly, without a window, on a text and a set of form variables. Key-down and release change
 * those variables and the character rule reads them, so the tables together describe one cycle: a
 * digit key closes the latch, the character is passed or swallowed, and the release cleans the
 * text and sets the latch to match it. The last tests cover complete names and the characters that
 * a release strips.
 */
#include "fieldrules.h"
#include "keycodes.h"
#include "keystrokefilter.h"

#include "formvariablestext.h"

#include <QTest>

using namespace slotwise;
using slotwise::testing::describe;

namespace {

// Turns assignments such as "n=1 X=5 p=1" into form variables. Expected states pass through here
// and then through describe, just as the actual ones do, so the order of the assignments in a row
// does not matter.
FormVariables vars(const char *assignments)
{
    return testing::formVariables(QString::fromLatin1(assignments));
}

// Name and number fields together, for the check that digits survive a release in all of them.
constexpr FieldId kAllFields[] = {FieldId::Text1, FieldId::Text2, FieldId::Text3, FieldId::Text4, FieldId::Text5,
                                  FieldId::Text6, FieldId::Text7, FieldId::Text8, FieldId::Text9, FieldId::Text10};

} // namespace

// Lets FieldId be the type of a data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(slotwise::FieldId)

class TestFieldRules : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, which supplies its rows.
    // Renaming one of the two alone leaves the test without the data it fetches.
    void characterRule_data();
    void characterRule();
    void keyDownRule_data();
    void keyDownRule();
    void keyDownWithShift_data();
    void keyDownWithShift();
    void keyReleaseRule_data();
    void keyReleaseRule();
    void isCompleteName_data();
    void isCompleteName();
    void stripSetMembers_data();
    void stripSetMembers();
    void stripSetsAreComplete();
    void releaseRemovesEveryStripCharacter();
};

// Each row gives the text before the character goes in, the state of the variables and the
// character code. A passing character comes back unchanged and a refused one as 0.
void TestFieldRules::characterRule_data()
{
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passes");

    const auto T1 = FieldId::Text1;
    // Name field, the first two characters: letters only.
    QTest::newRow("empty name: a") << T1 << "" << "" << int('a') << true;
    QTest::newRow("empty name: B") << T1 << "" << "" << int('B') << true;
    QTest::newRow("empty name: 1") << T1 << "" << "" << int('1') << false;
    // Backspace, Enter and space pass a name field whatever its length or latch; the rows at X
    // repeat this for a full name.
    QTest::newRow("empty name: Backspace") << T1 << "" << "" << 8 << true;
    QTest::newRow("empty name: Enter") << T1 << "" << "" << 13 << true;
    QTest::newRow("empty name: space") << T1 << "" << "" << 32 << true;
    // Being a letter is not enough: the rule takes A to Z in both cases and refuses accented
    // letters.
    QTest::newRow("empty name: e acute") << T1 << "" << "" << 0xE9 << false;
    // The length 1 is below X=4, yet the digit is refused, because the rule for the first two
    // characters comes before the one for X.
    QTest::newRow("one letter latched: digit") << T1 << "C" << "n=1 X=4 p=1" << int('1') << false;
    QTest::newRow("one letter latched: letter") << T1 << "C" << "n=1 X=4 p=1" << int('s') << true;
    // Third to fifth character: letters or digits until a digit key went down.
    QTest::newRow("CS open: letter") << T1 << "CS" << "" << int('e') << true;
    QTest::newRow("CS open: digit") << T1 << "CS" << "" << int('1') << true;
    QTest::newRow("CS latched: letter") << T1 << "CS" << "n=1 X=5 p=1" << int('E') << false;
    QTest::newRow("CS latched: digit") << T1 << "CS" << "n=1 X=5 p=1" << int('1') << true;
    // An open name takes no sixth character of either kind. A first digit can still follow five
    // letters, because its key-down has already closed the latch with X=8, as in the latched row
    // below, where 5 is less than 8.
    QTest::newRow("five letters open: letter") << T1 << "CSABC" << "" << int('D') << false;
    QTest::newRow("five letters open: digit") << T1 << "CSABC" << "" << int('1') << false;
    QTest::newRow("five letters latched: digit") << T1 << "CSABC" << "n=1 X=8 p=1" << int('1') << true;
    // From then on digits only, while the length is below X.
    QTest::newRow("below X: digit") << T1 << "CS10" << "n=1 X=5 p=1" << int('1') << true;
    // X is the full length of the name and not the last free place: at length 5 with X=5 nothing
    // more fits, while at length 4 one digit does.
    QTest::newRow("at X: digit") << T1 << "CS101" << "n=1 X=5 p=1" << int('2') << false;
    QTest::newRow("at X: letter") << T1 << "CS101" << "n=1 X=5 p=1" << int('a') << false;
    QTest::newRow("at X: Backspace") << T1 << "CS101" << "n=1 X=5 p=1" << 8 << true;
    QTest::newRow("at X: space") << T1 << "CS101" << "n=1 X=5 p=1" << 32 << true;
    // With the latch open the five-character limit applies, so the digit is refused here too,
    // although no latch is closed.
    QTest::newRow("open at 5 after Backspace") << T1 << "CS101" << "X=5" << int('1') << false;
    // Ctrl with a letter arrives as a control code, 22 for V and 3 for C. Of the control codes in
    // these rows only Backspace and Enter pass.
    QTest::newRow("Ctrl+V in a name") << T1 << "CS" << "" << 22 << false;
    QTest::newRow("Ctrl+C in a name") << T1 << "CS" << "" << 3 << false;
    // Text6 reads c and m, and only them.
    QTest::newRow("Text6 latched by c") << FieldId::Text6 << "CS" << "c=1 m=5 d=1" << int('E') << false;
    // The variables of the other name field are set on purpose. A rule that read the wrong ones
    // would refuse the letter here, or pass the digit two rows down, where m=4 is reached but X=9
    // is not.
    QTest::newRow("Text6 ignores n") << FieldId::Text6 << "CS" << "n=1 X=5 p=1" << int('E') << true;
    QTest::newRow("Text6 digit below m") << FieldId::Text6 << "CS10" << "c=1 m=5 d=1" << int('1') << true;
    QTest::newRow("Text6 ignores X") << FieldId::Text6 << "CS10" << "n=1 X=9 c=1 m=4" << int('1') << false;
    QTest::newRow("Text1 ignores c") << T1 << "CS" << "c=1 m=5 d=1" << int('E') << true;

    // Number fields: anything below the cap, control codes only at it.
    const auto T2 = FieldId::Text2;
    // The cap is two characters, and four for Text10.
    QTest::newRow("Text2 at cap: digit") << T2 << "12" << "" << int('3') << false;
    QTest::newRow("Text2 at cap: space") << T2 << "12" << "" << 32 << true;
    QTest::newRow("Text2 at cap: Backspace") << T2 << "12" << "" << 8 << true;
    QTest::newRow("Text2 at cap: Ctrl+V") << T2 << "12" << "" << 22 << false;
    // Below the cap even a letter passes. It is the release that removes it, as in the row "number
    // loses letter".
    QTest::newRow("Text2 below cap: letter") << T2 << "1" << "" << int('x') << true;
    QTest::newRow("Text2 below cap: Ctrl+V") << T2 << "1" << "" << 22 << true;
    QTest::newRow("Text2 below cap: e acute") << T2 << "" << "" << 0xE9 << true;
    // Space passes at the cap, so the text can be longer than the cap until the release strips it.
    // The check therefore has to hold for lengths above the cap and not just for the cap itself.
    QTest::newRow("Text2 above cap while Space is held: digit") << T2 << "12 " << "" << int('5') << false;
    QTest::newRow("Text2 above cap while Space is held: space") << T2 << "12 " << "" << 32 << true;
    QTest::newRow("Text10 below cap: letter") << FieldId::Text10 << "203" << "" << int('x') << true;
    QTest::newRow("Text10 at cap: digit") << FieldId::Text10 << "2030" << "" << int('5') << false;
    QTest::newRow("Text10 at cap: Enter") << FieldId::Text10 << "2030" << "" << 13 << true;
    QTest::newRow("Text3 at cap: digit") << FieldId::Text3 << "12" << "" << int('3') << false;
    QTest::newRow("Text8 at cap: digit") << FieldId::Text8 << "59" << "" << int('0') << false;
    QTest::newRow("number ignores name state") << FieldId::Text4 << "" << "n=1 X=2" << int('a') << true;
}

void TestFieldRules::characterRule()
{
    QFETCH(FieldId, field);
    QFETCH(QString, text);
    QFETCH(QString, state);
    QFETCH(int, code);
    QFETCH(bool, passes);

    // The buffer of qPrintable lives until the end of this statement, which is enough because vars
    // copies it into a QString at once.
    const FormVariables v = vars(qPrintable(state));
    KeystrokeFilter filter;
    // The qualification is needed: inside the class the plain name would find the test slot. The
    // same holds for the other rules that share a name with their test.
    const qint16 received = slotwise::characterRule(field, text, v, qint16(code), filter);
    QCOMPARE(received, passes ? qint16(code) : qint16(0));
    // The result is reported twice, as the return value and in the filter, and the two must agree.
    QCOMPARE(filter.charCode, received);
}

// Each row gives the state before and after the key, the key code the field should act on, and
// whether the selected text is deleted. The codes are key codes and not characters, so 49 is the
// key 1 and 65 the key A.
void TestFieldRules::keyDownRule_data()
{
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("actsAs");
    QTest::addColumn<bool>("deletesSelection");

    const auto T1 = FieldId::Text1;
    // This is code 35, written out as a number in keyDownWithShift_data.
    const int end = vk::End;
    // The first digit key latches X at the letters + 3.
    QTest::newRow("digit 1 latches") << T1 << "CS" << "" << 49 << "n=1 X=5 p=1" << end << true;
    QTest::newRow("digit 0 latches") << T1 << "CS" << "" << 48 << "n=1 X=5 p=1" << end << true;
    QTest::newRow("digit 9 latches") << T1 << "CS" << "" << 57 << "n=1 X=5 p=1" << end << true;
    QTest::newRow("keypad 0 latches") << T1 << "CS" << "" << 96 << "n=1 X=5 p=1" << end << true;
    QTest::newRow("keypad 9 latches") << T1 << "CS" << "" << 105 << "n=1 X=5 p=1" << end << true;
    // The key-down closes the latch even where the character rule will swallow the digit, as it
    // does in an empty name. The release then opens it again.
    QTest::newRow("empty: X is 3") << T1 << "" << "" << 49 << "n=1 X=3 p=1" << end << true;
    QTest::newRow("one letter: X is 4") << T1 << "C" << "" << 49 << "n=1 X=4 p=1" << end << true;
    QTest::newRow("five letters: X is 8") << T1 << "CSABC" << "" << 49 << "n=1 X=8 p=1" << end << true;
    QTest::newRow("lower-case letters count") << T1 << "cs" << "" << 49 << "n=1 X=5 p=1" << end << true;
    // After a Backspace in the digits X counts the letters again, not the length.
    QTest::newRow("reopened in digits: letters + 3") << T1 << "CS10" << "X=5" << 49 << "n=1 X=5 p=1" << end << true;
    QTest::newRow("reopened full name: letters + 3") << T1 << "CS101" << "X=5" << 49 << "n=1 X=5 p=1" << end << true;
    // Counting stops at the first digit, so C1S has one letter and X is 1 + 3 = 4.
    QTest::newRow("letter after digit not counted") << T1 << "C1S" << "X=4" << 49 << "n=1 X=4 p=1" << end << true;
    QTest::newRow("latched: digit changes nothing")
        << T1 << "CS1" << "n=1 X=5 p=1" << 50 << "n=1 X=5 p=1" << end << true;
    // p on its own keeps the latch closed: X stays 7, where a fresh latch on CS would have made it
    // 5.
    QTest::newRow("latched by p alone") << T1 << "CS" << "p=1 X=7" << 49 << "p=1 X=7" << end << true;
    // Keys next to the digit codes do not latch.
    QTest::newRow("code 47 no latch") << T1 << "CS" << "" << 47 << "" << end << true;
    QTest::newRow("code 58 no latch") << T1 << "CS" << "" << 58 << "" << end << true;
    QTest::newRow("code 95 no latch") << T1 << "CS" << "" << 95 << "" << end << true;
    QTest::newRow("keypad * no latch") << T1 << "CS" << "" << 106 << "" << end << true;
    // Backspace opens the latch; X stays.
    QTest::newRow("Backspace opens") << T1 << "CS101" << "n=1 X=5 p=1" << 8 << "X=5" << end << true;
    // Every key acts as End.
    QTest::newRow("letter acts as End") << T1 << "CS" << "" << 65 << "" << end << true;
    QTest::newRow("Home acts as End") << T1 << "CS" << "" << 36 << "" << end << true;
    QTest::newRow("Delete acts as End") << T1 << "CS" << "" << 46 << "" << end << true;
    QTest::newRow("Shift acts as End") << T1 << "CS" << "" << 16 << "" << end << true;
    // Text6 keeps m, c and d.
    QTest::newRow("Text6 digit latches m") << FieldId::Text6 << "CS" << "" << 49 << "m=5 c=1 d=1" << end << true;
    // The closed latch of Text1 does not stop Text6 from setting its own, and X=9 is left as it
    // was.
    QTest::newRow("Text6 latched by d, not p")
        << FieldId::Text6 << "CS" << "n=1 X=9 p=1" << 49 << "n=1 X=9 p=1 m=5 c=1 d=1" << end << true;
    QTest::newRow("Text6 Backspace opens c and d only")
        << FieldId::Text6 << "CS1" << "n=1 X=5 p=1 m=5 c=1 d=1" << 8 << "n=1 X=5 p=1 m=5" << end << true;

    // Number fields keep the key and delete the selection; Text3 does neither.
    QTest::newRow("Text2 digit") << FieldId::Text2 << "12" << "" << 49 << "" << 49 << true;
    QTest::newRow("Text2 Ctrl") << FieldId::Text2 << "12" << "" << 17 << "" << 17 << true;
    QTest::newRow("Text10 Backspace keeps name latch")
        << FieldId::Text10 << "2030" << "n=1 X=5 p=1" << 8 << "n=1 X=5 p=1" << 8 << true;
    QTest::newRow("Text8 Home") << FieldId::Text8 << "5" << "" << 36 << "" << 36 << true;
    QTest::newRow("Text3 has no key-down") << FieldId::Text3 << "12" << "" << 49 << "" << 49 << false;
}

void TestFieldRules::keyDownRule()
{
    QFETCH(FieldId, field);
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, actsAs);
    QFETCH(bool, deletesSelection);

    FormVariables v = vars(qPrintable(before));
    // The rule changes v in place, so the state after the key is read from the same object.
    // Without a modifier argument the key counts as pressed without Shift.
    const KeyDownResult result = slotwise::keyDownRule(field, text, qint16(key), v);
    QCOMPARE(result.keyCode, qint16(actsAs));
    QCOMPARE(result.deletesSelection, deletesSelection);
    // Comparing the described states makes a failure print the variables in readable form.
    QCOMPARE(describe(v), describe(vars(qPrintable(after))));
}

// Shift+Home selects a whole name from its end; every other key still acts as End.
void TestFieldRules::keyDownWithShift_data()
{
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("actsAs");
    QTest::addColumn<bool>("deletesSelection");

    // Code 36 is Home. The key keeps its meaning, and the selection must not be deleted, or the
    // one being made would be lost at once.
    QTest::newRow("regression, Shift+Home in Text1 selected nothing") << FieldId::Text1 << 36 << true << 36 << false;
    QTest::newRow("regression, Shift+Home in Text6 selected nothing") << FieldId::Text6 << 36 << true << 36 << false;
    // The same key without Shift turns into 35, End. The two rows after it show that Shift with
    // another key, or Shift alone, makes no exception.
    QTest::newRow("Home in a name acts as End") << FieldId::Text1 << 36 << false << 35 << true;
    QTest::newRow("Shift+Left in a name acts as End") << FieldId::Text1 << 37 << true << 35 << true;
    QTest::newRow("Shift alone in a name acts as End") << FieldId::Text1 << 16 << true << 35 << true;
    // A number field leaves the key as it is in any case, so the exception for names shows only in
    // the deletion, which stays on here.
    QTest::newRow("Shift+Home in a number field") << FieldId::Text2 << 36 << true << 36 << true;
}

void TestFieldRules::keyDownWithShift()
{
    QFETCH(FieldId, field);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, actsAs);
    QFETCH(bool, deletesSelection);

    FormVariables v;
    // The text and the empty state are the same in every row, so field, key and Shift alone
    // account for the differences.
    const KeyDownResult result =
        slotwise::keyDownRule(field, u"CS101", qint16(key), v, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(result.keyCode, qint16(actsAs));
    QCOMPARE(result.deletesSelection, deletesSelection);
}

// Each row gives the text and cursor when the key comes up, and the cleaned text, the moved cursor
// and the latch afterwards. Case, stripping, bounds and latch are all settled in this one call.
void TestFieldRules::keyReleaseRule_data()
{
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<QString>("after");

    const auto T1 = FieldId::Text1;
    const QString latched = QStringLiteral("n=1 X=5 p=1");
    QTest::newRow("name to upper case") << T1 << "cs1" << 3 << latched << "CS1" << 3 << latched;
    // The space and the exclamation mark both stood before the cursor, so it moves from 5 to 3.
    QTest::newRow("name loses space and symbols") << T1 << "C S!1" << 5 << latched << "CS1" << 3 << latched;
    // The quotation mark is not in the strip set and stays, but it is no digit either, so the
    // latch opens and X keeps its value.
    QTest::newRow("name keeps quotation mark") << T1 << "CS\"" << 3 << latched << "CS\"" << 3 << "X=5";
    QTest::newRow("name loses Arabic letter, keeps damma")
        << T1 << QStringLiteral("CS\u0628\u064F") << 4 << latched << QStringLiteral("CS\u064F") << 3 << "X=5";
    // The cursor stands between the space and the s. Only the space before it is removed, so it
    // moves from 2 to 1 and does not jump to the end.
    QTest::newRow("cursor stays among kept characters") << T1 << "c s1" << 2 << latched << "CS1" << 1 << latched;
    QTest::newRow("emptied name opens the latch") << T1 << " " << 1 << "n=1 X=3 p=1" << "" << 0 << "X=3";
    QTest::newRow("empty name opens the latch") << T1 << "" << 0 << "n=1 X=3 p=1" << "" << 0 << "X=3";
    QTest::newRow("Text6 empty opens c and d only")
        << FieldId::Text6 << "" << 0 << "n=1 X=5 p=1 m=5 c=1 d=1" << "" << 0 << "n=1 X=5 p=1 m=5";
    // The latches describe the text: no digit, open; digits, as if typed key by key.
    QTest::newRow("regression, stale latch after typing over CS101: MATH")
        << T1 << "MATH" << 4 << latched << "MATH" << 4 << "X=5";
    // The closed latch is worked out anew from the text: four letters give 4 + 3 = 7 in place of
    // the old 5, which leaves room for two more digits.
    QTest::newRow("regression, stale latch after typing over CS101: MATH1")
        << T1 << "MATH1" << 5 << latched << "MATH1" << 5 << "n=1 X=7 p=1";
    QTest::newRow("regression, digits cut from CS101 left the latch closed")
        << T1 << "CS" << 2 << latched << "CS" << 2 << "X=5";
    // After a Backspace among the digits the release closes the latch again, so a letter cannot
    // follow them.
    QTest::newRow("regression, digits left open after a Backspace in them")
        << T1 << "CS10" << 4 << "X=5" << "CS10" << 4 << latched;
    // The digit closed the latch on key-down and was then swallowed as the second character.
    // Opening it again keeps the name ready for its second letter.
    QTest::newRow("regression, a swallowed digit after one letter left the latch closed")
        << T1 << "C" << 1 << "n=1 X=4 p=1" << "C" << 1 << "X=4";
    QTest::newRow("digits latch from the letters before them")
        << T1 << "abcde1" << 6 << "" << "ABCDE1" << 6 << "n=1 X=8 p=1";
    QTest::newRow("digits without letters latch at 3") << T1 << "10" << 2 << "" << "10" << 2 << "n=1 X=3 p=1";
    // The latch of Text6 is set from its own text, two letters giving m=5, while the variables of
    // Text1 are carried through untouched.
    QTest::newRow("Text6 latches from its own text")
        << FieldId::Text6 << "ma2" << 3 << latched << "MA2" << 3 << "n=1 X=5 p=1 m=5 c=1 d=1";
    QTest::newRow("regression, Text6 stale latch after typing over CS101")
        << FieldId::Text6 << "MATH" << 4 << "m=5 c=1 d=1" << "MATH" << 4 << "m=5";

    const auto T2 = FieldId::Text2;
    // Number fields keep digits only.
    QTest::newRow("number loses letter") << T2 << "1x" << 2 << "" << "1" << 1 << "";
    // The quotation mark and the damma are missing from the strip set for numbers too, yet both
    // go, because a number field keeps digits and drops everything else.
    QTest::newRow("number loses quotation mark") << T2 << "1\"" << 2 << "" << "1" << 1 << "";
    QTest::newRow("number loses damma") << T2 << QStringLiteral("1\u064F") << 2 << "" << "1" << 1 << "";
    QTest::newRow("number loses e acute") << T2 << QStringLiteral("1\u00E9") << 2 << "" << "1" << 1 << "";
    QTest::newRow("number loses space at cap") << T2 << "12 " << 3 << "" << "12" << 2 << "";
    QTest::newRow("cursor stays in a number") << T2 << "1x2" << 2 << "" << "12" << 1 << "";
    // Removing the x leaves 35, which is above 31 and empties the field. Checking the bound before
    // cleaning would judge a different text.
    QTest::newRow("digits join before the bound check") << T2 << "3x5" << 3 << "" << "" << 0 << "";
    QTest::newRow("number leaves name latch") << T2 << "" << 0 << latched << "" << 0 << latched;
    // Bounds: the value of the digits, leading zeros included.
    QTest::newRow("Text2 31 stays") << T2 << "31" << 2 << "" << "31" << 2 << "";
    QTest::newRow("Text2 32 empties") << T2 << "32" << 2 << "" << "" << 0 << "";
    // The bound applies to the value 31, not to the length, and the text is kept as typed with its
    // leading zero.
    QTest::newRow("Text2 031 stays") << T2 << "031" << 3 << "" << "031" << 3 << "";
    // Zero is accepted at this stage; the rows check upper bounds and no lower one.
    QTest::newRow("Text2 0 stays") << T2 << "0" << 1 << "" << "0" << 1 << "";
    // The remaining fields are tested on both sides of their upper bound: the bound itself stays
    // and the next number empties the field and puts the cursor at 0.
    QTest::newRow("Text9 12 stays") << FieldId::Text9 << "12" << 2 << "" << "12" << 2 << "";
    QTest::newRow("Text9 13 empties") << FieldId::Text9 << "13" << 2 << "" << "" << 0 << "";
    QTest::newRow("Text10 2030 stays") << FieldId::Text10 << "2030" << 4 << "" << "2030" << 4 << "";
    QTest::newRow("Text10 2031 empties") << FieldId::Text10 << "2031" << 4 << "" << "" << 0 << "";
    QTest::newRow("Text3 50 stays") << FieldId::Text3 << "50" << 2 << "" << "50" << 2 << "";
    QTest::newRow("Text3 51 empties") << FieldId::Text3 << "51" << 2 << "" << "" << 0 << "";
    QTest::newRow("Text4 23 stays") << FieldId::Text4 << "23" << 2 << "" << "23" << 2 << "";
    QTest::newRow("Text4 24 empties") << FieldId::Text4 << "24" << 2 << "" << "" << 0 << "";
    QTest::newRow("Text5 23 stays") << FieldId::Text5 << "23" << 2 << "" << "23" << 2 << "";
    QTest::newRow("Text5 24 empties") << FieldId::Text5 << "24" << 2 << "" << "" << 0 << "";
    QTest::newRow("Text7 59 stays") << FieldId::Text7 << "59" << 2 << "" << "59" << 2 << "";
    QTest::newRow("Text7 60 empties") << FieldId::Text7 << "60" << 2 << "" << "" << 0 << "";
    QTest::newRow("Text8 59 stays") << FieldId::Text8 << "59" << 2 << "" << "59" << 2 << "";
    QTest::newRow("Text8 60 empties") << FieldId::Text8 << "60" << 2 << "" << "" << 0 << "";
    // Twenty nines do not fit into 64 bits. The value must still count as above 50 and must not
    // wrap round to a small number.
    QTest::newRow("long digit run does not overflow")
        << FieldId::Text3 << "99999999999999999999" << 20 << "" << "" << 0 << "";
}

void TestFieldRules::keyReleaseRule()
{
    QFETCH(FieldId, field);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, before);
    QFETCH(QString, cleaned);
    QFETCH(int, cursorAfter);
    QFETCH(QString, after);

    FormVariables v = vars(qPrintable(before));
    // The cursor goes in with the text because both change together. The variables are again
    // changed in place.
    const FieldText result = slotwise::keyReleaseRule(field, {text, cursor}, v);
    QCOMPARE(result.text, cleaned);
    QCOMPARE(result.cursor, cursorAfter);
    QCOMPARE(describe(v), describe(vars(qPrintable(after))));
}

// A complete name is a run of letters, here one to five, followed by exactly three digits. That is
// the same length, letters plus three, that X stands for in the key-down rows.
void TestFieldRules::isCompleteName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("complete");

    QTest::newRow("CS101") << "CS101" << true;
    QTest::newRow("one letter") << "C101" << true;
    QTest::newRow("five letters") << "ABCDE123" << true;
    QTest::newRow("lower case") << "cs101" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("regression, letters only: MATHS") << "MATHS" << false;
    QTest::newRow("regression, two digits: CS10") << "CS10" << false;
    QTest::newRow("four digits") << "CS1010" << false;
    QTest::newRow("digits only") << "101" << false;
    // The right characters in the wrong order are not enough: no letter may come during or after
    // the digits.
    QTest::newRow("letter after the digits") << "CS101A" << false;
    QTest::newRow("letter among the digits") << "CS1A01" << false;
    QTest::newRow("space") << "CS 101" << false;
    // Unicode counts these characters as letters and digits, so a test by Unicode class would
    // accept them. The rule has to compare with the plain ranges A to Z and 0 to 9.
    QTest::newRow("national letter") << QStringLiteral("\u00C9E101") << false;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("CS\u0661\u0660\u0661") << false;
}

void TestFieldRules::isCompleteName()
{
    QFETCH(QString, name);
    QFETCH(bool, complete);
    QCOMPARE(slotwise::isCompleteName(name), complete);
}

// The rows stand at the edges of the character ranges, one code inside and one outside, where an
// off-by-one would show.
void TestFieldRules::stripSetMembers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("inName");
    QTest::addColumn<bool>("inNumber");

    QTest::newRow("space") << 0x20 << true << true;
    QTest::newRow("!") << 0x21 << true << true;
    // It is in neither set, so a name keeps it on release. A number loses it all the same, through
    // the digits-only cleaning.
    QTest::newRow("quotation mark") << 0x22 << false << false;
    QTest::newRow("#") << 0x23 << true << true;
    QTest::newRow("/") << 0x2F << true << true;
    QTest::newRow("0") << 0x30 << false << false;
    QTest::newRow("9") << 0x39 << false << false;
    QTest::newRow(":") << 0x3A << true << true;
    QTest::newRow("@") << 0x40 << true << true;
    // Letters are what separates the two sets: stripped from a number, kept in a name. The rows
    // from [ to backquote cover the gap between upper and lower case.
    QTest::newRow("A") << 0x41 << false << true;
    QTest::newRow("Z") << 0x5A << false << true;
    QTest::newRow("[") << 0x5B << true << true;
    QTest::newRow("backquote") << 0x60 << true << true;
    QTest::newRow("a") << 0x61 << false << true;
    QTest::newRow("z") << 0x7A << false << true;
    QTest::newRow("{") << 0x7B << true << true;
    QTest::newRow("~") << 0x7E << true << true;
    QTest::newRow("DEL") << 0x7F << false << false;
    QTest::newRow("multiplication sign") << 0xD7 << true << true;
    QTest::newRow("division sign") << 0xF7 << true << true;
    QTest::newRow("e acute") << 0xE9 << false << false;
    QTest::newRow("Arabic comma") << 0x60C << true << true;
    QTest::newRow("Arabic semicolon") << 0x61B << true << true;
    QTest::newRow("Arabic question mark") << 0x61F << true << true;
    // U+0620 and U+063B are the direct neighbours of the stripped range from hamza to ghain and
    // must stay outside it.
    QTest::newRow("U+0620 before hamza") << 0x620 << false << false;
    QTest::newRow("hamza") << 0x621 << true << true;
    QTest::newRow("ghain") << 0x63A << true << true;
    QTest::newRow("U+063B after ghain") << 0x63B << false << false;
    QTest::newRow("tatweel") << 0x640 << true << true;
    QTest::newRow("yeh") << 0x64A << true << true;
    QTest::newRow("fathatan") << 0x64B << true << true;
    QTest::newRow("fatha") << 0x64E << true << true;
    // Damma lies between fatha and kasra, both stripped, and is a gap in the middle of that range.
    QTest::newRow("damma") << 0x64F << false << false;
    QTest::newRow("kasra") << 0x650 << true << true;
    QTest::newRow("sukun") << 0x652 << true << true;
    QTest::newRow("maddah above") << 0x653 << false << false;
    QTest::newRow("left single quote") << 0x2018 << true << true;
    QTest::newRow("right single quote") << 0x2019 << true << true;
    QTest::newRow("left double quote") << 0x201C << false << false;
}

void TestFieldRules::stripSetMembers()
{
    QFETCH(int, code);
    QFETCH(bool, inName);
    QFETCH(bool, inNumber);
    QCOMPARE(isInNameStripSet(char16_t(code)), inName);
    QCOMPARE(isInNumberStripSet(char16_t(code)), inNumber);
}

// The listed sets and the membership tests describe the same characters.
void TestFieldRules::stripSetsAreComplete()
{
    const QString name = nameStripSet();
    const QString number = numberStripSet();
    // The number set is larger by 135 - 83 = 52, the 26 letters in upper and lower case.
    QCOMPARE(name.size(), 83);
    QCOMPARE(number.size(), 135);
    int inName = 0;
    int inNumber = 0;
    // The counter is wider than the characters it covers: a char16_t would wrap from 0xFFFF back
    // to 0 and the loop would not end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const auto u = char16_t(c);
        if (isInNameStripSet(u)) {
            ++inName;
            QVERIFY2(name.contains(QChar(u)), qPrintable(QString::number(c, 16)));
        }
        if (isInNumberStripSet(u)) {
            ++inNumber;
            QVERIFY2(number.contains(QChar(u)), qPrintable(QString::number(c, 16)));
        }
    }
    // Each member found was also in the list, and the list has this same length, so it can hold no
    // duplicate and no character that the test rejects.
    QCOMPARE(inName, 83);
    QCOMPARE(inNumber, 135);
}

void TestFieldRules::releaseRemovesEveryStripCharacter()
{
    // The character sits between CS and 1 with the cursor at the end. Each round starts with fresh
    // variables, so no latch carries over from one character to the next.
    for (QChar c : nameStripSet()) {
        FormVariables v;
        const FieldText name = slotwise::keyReleaseRule(FieldId::Text1, {QStringLiteral("CS") + c + u'1', 4}, v);
        QCOMPARE(name.text, QStringLiteral("CS1"));
    }
    // A digit on each side shows that they close up after the removal. The result 12 is below the
    // bound of 31, so the field is not emptied for another reason.
    for (QChar c : numberStripSet()) {
        FormVariables v;
        const FieldText number = slotwise::keyReleaseRule(FieldId::Text2, {QStringLiteral("1") + c + u'2', 3}, v);
        QCOMPARE(number.text, QStringLiteral("12"));
    }
    for (FieldId field : kAllFields) {
        FormVariables v;
        // A number field gets a single 0, because all ten digits together would exceed its bound
        // and empty it. A name has no such bound, and the release does not shorten it to its full
        // length either.
        const QString digits = isNameField(field) ? QStringLiteral("AB0123456789") : QStringLiteral("0");
        QCOMPARE(slotwise::keyReleaseRule(field, {digits, 0}, v).text, digits);
    }
}

QTEST_GUILESS_MAIN(TestFieldRules)
#include "test_fieldrules.moc"
