/*
 * Checks how a Qt key event is turned into a virtual key code and into the characters it types.
 * Each check is a pair of functions: Qt Test calls the one ending in _data first to build a table,
 * then runs its partner once for each row, which fetches the columns by name. The first table
 * feeds key, modifiers and X key code to virtualKeyCode, the second feeds key, modifiers and event
 * text to typedCharacters. The rows stand alone and share no state, so a new case is one more row.
 */
#include "keycodes.h"

#include <QTest>

using namespace slotwise;

class TestKeyCodes : public QObject {
    Q_OBJECT
private slots:
    void virtualKeyCode_data();
    void virtualKeyCode();
    void typedCharacters_data();
    void typedCharacters();
};

// The X key code is 0 where the event carries none. In the digit row, codes 10 to 18 give the
// digits 1 to 9, so the result is the X code plus 39 (10 gives 49, 18 gives 57), while 19 is the 0
// key and gives 48.
void TestKeyCodes::virtualKeyCode_data()
{
    // Qt Test checks each streamed value against the type of its column. That is why the rows cast
    // Qt::Key values to int and write the X codes with a u suffix.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<uint>("xkbKeycode");
    QTest::addColumn<int>("code");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

    // Digit keys of the main block and of the keypad.
    QTest::newRow("main 0") << int(Qt::Key_0) << none << 19u << 48;
    QTest::newRow("main 1") << int(Qt::Key_1) << none << 10u << 49;
    QTest::newRow("main 9") << int(Qt::Key_9) << none << 18u << 57;
    // The Qt key is the same as for the main 0 key, so the keypad modifier has to make the
    // difference: keypad digits give 96 plus the digit, as in 96 + 9 = 105.
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 90u << 96;
    QTest::newRow("keypad 1") << int(Qt::Key_1) << keypad << 87u << 97;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << keypad << 81u << 105;

    // A shifted digit key is still the digit key.
    QTest::newRow("Shift+1 as QTest sends it") << int(Qt::Key_1) << shift << 0u << 49;
    // X reports the symbol typed, not the digit, so the 1 can be found only through X code 10.
    QTest::newRow("Shift+1 from X") << int(Qt::Key_Exclam) << shift << 10u << 49;
    QTest::newRow("Shift+0 from X") << int(Qt::Key_ParenRight) << shift << 19u << 48;
    QTest::newRow("French 1 key types &") << int(Qt::Key_Ampersand) << none << 10u << 49;
    // The same Qt key gives 0 in the two last rows of this table, where the X code is 0 or 24.
    // Code 11 makes it the 2 key: 11 + 39 = 50.
    QTest::newRow("French 2 key types e acute") << int(Qt::Key_Eacute) << none << 11u << 50;
    QTest::newRow("French Shift+1 types 1") << int(Qt::Key_1) << shift << 10u << 49;
    QTest::newRow("French 5 key types (") << int(Qt::Key_ParenLeft) << none << 14u << 53;
    // X code 16 lies in the digit row and wins over the slash: 16 + 39 = 55. The same Qt key and
    // modifier with X code 60 give 191 below.
    QTest::newRow("German Shift+7 types /") << int(Qt::Key_Slash) << shift << 16u << 55;
    // Shift+8 on a US layout also reports Key_Asterisk. The keypad modifier selects 106 here
    // instead of 56.
    QTest::newRow("keypad * is not Shift+8") << int(Qt::Key_Asterisk) << keypad << 63u << 106;
    // A punctuation key is what it is, on any layout.
    QTest::newRow("regression, French ! key counted as the 1 key") << int(Qt::Key_Exclam) << none << 61u << 0;
    QTest::newRow("French Shift+: key is a punctuation key") << int(Qt::Key_Slash) << shift << 60u << 191;
    // Without an X code the symbol does not tell which key was pressed, since ! is Shift+1 on one
    // layout and a key of its own on another. The answer is then 0, not a guess.
    QTest::newRow("regression, ! without key code counted as the 1 key") << int(Qt::Key_Exclam) << shift << 0u << 0;
    QTest::newRow("regression, @ without key code counted as the 2 key") << int(Qt::Key_At) << shift << 0u << 0;
    QTest::newRow("regression, ( without key code counted as the 9 key") << int(Qt::Key_ParenLeft) << shift << 0u << 0;
    QTest::newRow("regression, German § counted as the 3 key") << int(Qt::Key_section) << shift << 0u << 0;
    QTest::newRow("regression, * without key code counted as the 8 key") << int(Qt::Key_Asterisk) << shift << 0u << 0;
    // Differs from the row before in the X code alone: 17 + 39 = 56, where 0 gives no key.
    QTest::newRow("US Shift+8 types * on the 8 key") << int(Qt::Key_Asterisk) << shift << 17u << 56;

    // Letters and named keys.
    QTest::newRow("a") << int(Qt::Key_A) << none << 38u << 65;
    // Letters give the code of the capital, with or without Shift.
    QTest::newRow("Shift+Z") << int(Qt::Key_Z) << shift << 52u << 90;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << 55u << 86;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 22u << 8;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 36u << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 104u << 13;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << shift << 50u << 16;
    QTest::newRow("Control alone") << int(Qt::Key_Control) << none << 37u << 17;
    QTest::newRow("space") << int(Qt::Key_Space) << none << 65u << 32;
    QTest::newRow("End") << int(Qt::Key_End) << none << 115u << 35;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << 110u << 36;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << 113u << 37;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << shift << 118u << 45;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 119u << 46;
    // X code 87 gives 97 for keypad 1 above. With NumLock off the Qt key is End, and the key
    // decides, so the keypad modifier must not turn it into a digit.
    QTest::newRow("keypad End, NumLock off") << int(Qt::Key_End) << keypad << 87u << 35;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 67u << 112;
    // Function keys run on from F1 at 112, so Fn is 111 + n: 111 + 18 = 129 and 111 + 24 = 135.
    QTest::newRow("F18") << int(Qt::Key_F18) << none << 0u << 129;
    QTest::newRow("F24") << int(Qt::Key_F24) << none << 0u << 135;
    // X code 20 is the first one past the digit row, so the key itself gives the result.
    QTest::newRow("minus key") << int(Qt::Key_Minus) << none << 20u << 189;
    QTest::newRow("quote key shifted") << int(Qt::Key_QuoteDbl) << shift << 48u << 222;
    QTest::newRow("unknown key") << int(Qt::Key_Eacute) << none << 0u << 0;
    QTest::newRow("letter position is not a digit key") << int(Qt::Key_Eacute) << none << 24u << 0;
}

void TestKeyCodes::virtualKeyCode()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(uint, xkbKeycode);
    QFETCH(int, code);
    // The slotwise:: prefix is needed: inside the class the plain name finds the test function,
    // which takes no arguments and hides the free function.
    QCOMPARE(slotwise::virtualKeyCode(key, modifiers, xkbKeycode), qint16(code));
}

// The column text is what the event carries, typed is what must come out. The two differ wherever
// the key or the modifiers overrule the event's text.
void TestKeyCodes::typedCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << "a";
    QTest::newRow("Shift letter") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "A" << "A";
    QTest::newRow("Shift+1 from X") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "!" << "!";
    QTest::newRow("keypad 1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1" << "1";
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << " ";
    QTest::newRow("national letter") << int(Qt::Key_Eacute) << none << QStringLiteral("\u00E9")
                                     << QStringLiteral("\u00E9");
    // The character takes two UTF-16 units in a QString. Both must come through, and with key 0
    // the text is the sole source.
    QTest::newRow("surrogate pair") << 0 << none << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");

    // Control codes come from the key, whatever text the event carries.
    QTest::newRow("Ctrl+V as QTest sends it") << int(Qt::Key_V) << ctrl << "v" << "\x16";
    QTest::newRow("Ctrl+V from X") << int(Qt::Key_V) << ctrl << "\x16" << "\x16";
    // Ctrl with a letter gives the capital's code less 64, so V gives 86 - 64 = 22, which is 0x16.
    // Shift does not change that.
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << (ctrl | Qt::ShiftModifier) << "V" << "\x16";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "" << "\x01";
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "c" << "\x03";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "z" << "\x1a";
    // The same subtraction holds past Z: [ is 91, and 91 - 64 = 27, which is 0x1b.
    QTest::newRow("Ctrl+[") << int(Qt::Key_BracketLeft) << ctrl << "" << "\x1b";
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << ctrl << " " << " ";
    // A digit has no control code, and its text must be dropped, not passed on.
    QTest::newRow("Ctrl+1 types nothing") << int(Qt::Key_1) << ctrl << "1" << "";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << "\b";
    QTest::newRow("Backspace without text") << int(Qt::Key_Backspace) << none << "" << "\b";
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "" << "\x7f";
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << "\r";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r" << "\r";
    // Ctrl turns the carriage return of plain Return into a line feed.
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << ctrl << "" << "\n";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << "\x1b";

    // Keys that type no character.
    QTest::newRow("Alt+x") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::AltModifier) << "x" << "";
    QTest::newRow("Meta+x") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::MetaModifier) << "x" << "";
    // Ctrl and Alt held together stand for AltGr, so the text passes. With Alt alone it is
    // dropped, and Ctrl alone goes by the key.
    QTest::newRow("AltGr as Ctrl+Alt types") << int(Qt::Key_At) << (ctrl | Qt::AltModifier) << "@" << "@";
    // The text 0x7f is dropped for this key, though Ctrl+Backspace yields that very character: the
    // key decides, not the text.
    QTest::newRow("Delete from X") << int(Qt::Key_Delete) << none << "\x7f" << "";
    QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << "";
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << "";
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << "";
}

void TestKeyCodes::typedCharacters()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QCOMPARE(slotwise::typedCharacters(key, modifiers, text), typed);
}

QTEST_GUILESS_MAIN(TestKeyCodes)
#include "test_keycodes.moc"
