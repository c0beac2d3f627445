/*
 * Draws random key presses as a key code, modifiers and the text that goes with them. KeyPicker
 * first draws a kind of key and then the key within it, and hands back a KeySpec for the caller to
 * send. All draws come from the caller's generator, so the same seed and the same calls repeat the
 * same keys. Adding or reordering a draw changes the keys that follow.
 */
#pragma once

// The keys the soak presses: every kind a user can reach, each with the text
// that X and QTest give it (they differ for Ctrl and Shift combinations).

#include <QString>
#include <Qt>

#include <random>
#include <vector>

namespace slotwise::soak {

// The text is kept apart from the key code because the same key may come with different texts. It
// is empty for keys that type nothing.
struct KeySpec {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Takes a single UTF-16 unit, so a character outside the BMP, which needs two, has to be written
// as a string literal.
inline QString unit(char16_t c)
{
    return QString(QChar(c));
}

// Shifted top-row symbols of a US keyboard, as X reports them.
inline constexpr char kShiftedDigits[] = ")!@#$%^&*(";
// Indexed by digit in step with kShiftedDigits: entry 2 is Key_At beside '@', and entry 0 is the
// closing parenthesis. Both lists must keep the same order.
inline constexpr int kShiftedDigitKeys[] = {
    Qt::Key_ParenRight, Qt::Key_Exclam,      Qt::Key_At,        Qt::Key_NumberSign, Qt::Key_Dollar,
    Qt::Key_Percent,    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,   Qt::Key_ParenLeft,
};

// Characters that come from national layouts or input methods: letters with
// diacritics, the Arabic letters and marks the fields strip (and the damma
// they keep), signs, a CJK letter and a character outside the BMP.
inline const std::vector<QString> &foreignTexts()
{
    static const std::vector<QString> texts{
        unit(0x00E9),         unit(0x00C4), unit(0x00D7), unit(0x00F7), unit(0x2018),
        unit(0x2019),         unit(0x0627), unit(0x0628), unit(0x0640), unit(0x064B),
        unit(0x064F),         unit(0x0652), unit(0x060C), unit(0x061F), unit(0x0660),
        unit(0x0E01),         unit(0x4E2D), unit(0x00A0), unit(0x0301), QStringLiteral("\U0001F600"),
        QStringLiteral("\""), unit(0xFEFF),
    };
    return texts;
}

class KeyPicker {
public:
    // Keeps a reference, so the generator must outlive the picker and moves on with each draw.
    explicit KeyPicker(std::mt19937_64 &rng) : m_rng(rng) {}

    [[nodiscard]] KeySpec pick()
    {
        // The repeated cases are weights out of 16: letters get 3, digits and editing keys 2 each,
        // the other kinds 1. A new kind needs the 16 raised, or it takes a share from the default.
        switch (below(16)) {
        case 0:
        case 1:
        case 2: return letter();
        case 3:
        case 4: return digit();
        case 5: return shiftedDigit();
        case 6: return keypad();
        case 7: return control();
        case 8:
        case 9: return editing();
        case 10: return focusKey();
        case 11: return enterKey();
        case 12: return symbol();
        case 13: return foreign();
        case 14: return modifierAlone();
        default: return functionKey();
        }
    }

    // A key that types a character, for pressing two at once.
    [[nodiscard]] KeySpec printable()
    {
        switch (below(4)) {
        // Without modifiers, because a letter with Ctrl or Alt would not simply type its
        // character.
        case 0: return letter(false);
        case 1: return digit();
        case 2: return {Qt::Key_Space, {}, QStringLiteral(" ")};
        default: return symbol();
        }
    }

    // The distribution includes both ends, so below(16) gives 0 to 15. n must be at least 1.
    [[nodiscard]] int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_rng)); }
    // chance(0) is never true and chance(100) always is, as the draw runs from 0 to 99.
    [[nodiscard]] bool chance(int percent) { return below(100) < percent; }

private:
    KeySpec letter(bool withModifiers = true)
    {
        const int i = below(26);
        const int key = Qt::Key_A + i;
        const QString lower = QString(QChar(char16_t(u'a' + i)));
        // One in five is a capital without the Shift modifier, as Caps Lock gives it.
        if (!withModifiers)
            return {key, {}, chance(20) ? lower.toUpper() : lower};
        // The default takes two of the six draws, so a third of these letters are plain.
        switch (below(6)) {
        case 0: return {key, Qt::ShiftModifier, lower.toUpper()};
        case 1: // X gives the control code, QTest the letter
            return {key, Qt::ControlModifier, chance(50) ? unit(char16_t(i + 1)) : lower};
        case 2: return {key, Qt::AltModifier, lower};
        // Control codes count from 1 for A, so C, with i = 2, gives 3.
        case 3: return {key, Qt::ControlModifier | Qt::ShiftModifier, unit(char16_t(i + 1))};
        default: return {key, {}, lower};
        }
    }

    KeySpec digit()
    {
        const int i = below(10);
        const QString d = QString(QChar(char16_t(u'0' + i)));
        // With Ctrl the digit comes either without text or with its own, so that both forms are
        // tried.
        if (chance(15))
            return {Qt::Key_0 + i, Qt::ControlModifier, chance(50) ? QString() : d};
        return {Qt::Key_0 + i, {}, d};
    }

    KeySpec shiftedDigit()
    {
        const int i = below(10);
        // For i = 3 this is Key_NumberSign with "#" or else Key_3 with "3", both with Shift.
        if (chance(50)) // as X reports it
            return {kShiftedDigitKeys[i], Qt::ShiftModifier, QString(QChar(kShiftedDigits[i]))};
        return {Qt::Key_0 + i, Qt::ShiftModifier, QString(QChar(char16_t(u'0' + i)))};
    }

    KeySpec keypad()
    {
        static constexpr struct {
            int key;
            char16_t text;
        } kOthers[] = {
            {Qt::Key_Plus, u'+'},  {Qt::Key_Minus, u'-'},  {Qt::Key_Asterisk, u'*'},
            {Qt::Key_Slash, u'/'}, {Qt::Key_Period, u'.'}, {Qt::Key_Enter, u'\r'},
        };
        // The digits have the same key codes as the top row; only the keypad modifier tells them
        // apart.
        if (chance(70)) {
            const int i = below(10);
            return {Qt::Key_0 + i, Qt::KeypadModifier, QString(QChar(char16_t(u'0' + i)))};
        }
        const auto &k = kOthers[below(int(std::size(kOthers)))];
        return {k.key, Qt::KeypadModifier, unit(k.text)};
    }

    KeySpec control()
    {
        static constexpr char kLetters[] = "acvxzyhijm";
        // sizeof counts the closing null, hence the -1; without it a null could be drawn and give
        // a wrong key code.
        const char c = kLetters[below(int(sizeof kLetters) - 1)];
        const int key = Qt::Key_A + (c - 'a');
        // Some of these codes are characters with a meaning of their own: h gives 8 (backspace), i
        // 9 (tab), j 10 (line feed) and m 13 (carriage return).
        return {key, Qt::ControlModifier, chance(60) ? unit(char16_t(c - 'a' + 1)) : QString(QChar(c))};
    }

    KeySpec editing()
    {
        // A text of 0 marks a key that types nothing; it becomes an empty string below, not a null
        // character.
        static constexpr struct {
            int key;
            char16_t text;
        } kKeys[] = {
            {Qt::Key_Backspace, u'\b'}, {Qt::Key_Delete, 0x7F}, {Qt::Key_Home, 0},   {Qt::Key_End, 0},
            {Qt::Key_Left, 0},          {Qt::Key_Right, 0},     {Qt::Key_Up, 0},     {Qt::Key_Down, 0},
            {Qt::Key_PageUp, 0},        {Qt::Key_PageDown, 0},  {Qt::Key_Insert, 0}, {Qt::Key_Escape, 0x1B},
            {Qt::Key_Clear, 0},         {Qt::Key_Menu, 0},
        };
        // Three of the six entries are empty, so half the editing keys come without a modifier.
        static constexpr Qt::KeyboardModifiers kMods[] = {
            {}, {}, {}, Qt::ShiftModifier, Qt::ControlModifier, Qt::ShiftModifier | Qt::ControlModifier,
        };
        const auto &k = kKeys[below(int(std::size(kKeys)))];
        return {k.key, kMods[below(int(std::size(kMods)))], k.text ? unit(k.text) : QString()};
    }

    KeySpec focusKey()
    {
        switch (below(4)) {
        // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still set.
        case 0: return {Qt::Key_Backtab, Qt::ShiftModifier, QString()};
        case 1: return {Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t")};
        default: return {Qt::Key_Tab, {}, QStringLiteral("\t")};
        }
    }

    KeySpec enterKey()
    {
        // Space is among them because it presses a focused button. Return carries a line feed with
        // Ctrl and a carriage return without.
        switch (below(4)) {
        case 0: return {Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\n")};
        case 1: return {Qt::Key_Space, {}, QStringLiteral(" ")};
        case 2: return {Qt::Key_Space, Qt::ShiftModifier, QStringLiteral(" ")};
        default: return {Qt::Key_Return, {}, QStringLiteral("\r")};
        }
    }

    KeySpec symbol()
    {
        static constexpr char kSymbols[] = "\"-/:.,;'[]\\=`~_+<>?{}|";
        const char c = kSymbols[below(int(sizeof kSymbols) - 1)];
        // Qt's key codes for ASCII symbols are their Latin-1 codes.
        return {int(c), c == '"' || c == '_' || c == '+' ? Qt::ShiftModifier : Qt::KeyboardModifiers(),
                QString(QChar(c))};
    }

    KeySpec foreign()
    {
        const auto &texts = foreignTexts();
        // The key code is drawn without regard to the text, so only the text tells which character
        // was typed.
        return {chance(50) ? Qt::Key_unknown : Qt::Key_Eacute, {}, texts[below(int(texts.size()))]};
    }

    KeySpec modifierAlone()
    {
        static constexpr int kKeys[] = {Qt::Key_Shift,    Qt::Key_Control, Qt::Key_Alt,  Qt::Key_Meta,
                                        Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_AltGr};
        // No modifier flag and no text: the key goes out on its own, not as part of a combination.
        return {kKeys[below(int(std::size(kKeys)))], {}, QString()};
    }

    KeySpec functionKey()
    {
        // Qt numbers the function keys in sequence, so 0 to 23 reaches F1 to F24.
        const int i = below(24);
        return {Qt::Key_F1 + i, chance(20) ? Qt::ShiftModifier : Qt::KeyboardModifiers(), QString()};
    }

    std::mt19937_64 &m_rng;
};

} // namespace slotwise::soak
