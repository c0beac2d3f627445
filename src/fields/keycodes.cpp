/*
 * Turns one key press, given as plain Qt values, into a code for the key itself and, separately,
 * into the characters it types. virtualKeyCode tries ranges and tables in a fixed order and the
 * first hit wins, so the order settles keys that more than one of them knows. typedCharacters lets
 * certain keys and the Ctrl combinations override the event's text. Neither function keeps
 * anything between calls or needs the other.
 */
#include "keycodes.h"

#include <array>

namespace slotwise {

namespace {

struct KeyCode {
    int key;
    qint16 code;
};

// Several Qt keys may share one code: Backtab is Tab with Shift held, so both give 9, and the
// keypad's Enter gives 13 like Return.
constexpr std::array<KeyCode, 30> kNamedKeys{{
    {Qt::Key_Backspace, vk::Backspace}, {Qt::Key_Tab, vk::Tab},         {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Clear, vk::Clear},         {Qt::Key_Return, vk::Return},   {Qt::Key_Enter, vk::Return},
    {Qt::Key_Shift, vk::Shift},         {Qt::Key_Control, vk::Control}, {Qt::Key_Alt, vk::Alt},
    {Qt::Key_AltGr, vk::Alt},           {Qt::Key_Pause, vk::Pause},     {Qt::Key_CapsLock, vk::CapsLock},
    {Qt::Key_Escape, vk::Escape},       {Qt::Key_Space, vk::Space},     {Qt::Key_PageUp, vk::PageUp},
    {Qt::Key_PageDown, vk::PageDown},   {Qt::Key_End, vk::End},         {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},           {Qt::Key_Up, vk::Up},           {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},           {Qt::Key_Print, vk::Print},     {Qt::Key_Insert, vk::Insert},
    {Qt::Key_Delete, vk::Delete},       {Qt::Key_Meta, vk::Meta},       {Qt::Key_Super_L, vk::Meta},
    {Qt::Key_Menu, vk::Menu},           {Qt::Key_NumLock, vk::NumLock}, {Qt::Key_ScrollLock, vk::ScrollLock},
}};

constexpr std::array<KeyCode, 6> kKeypadKeys{{
    {Qt::Key_Asterisk, vk::Multiply},
    {Qt::Key_Plus, vk::Add},
    {Qt::Key_Minus, vk::Subtract},
    {Qt::Key_Period, vk::Decimal},
    {Qt::Key_Comma, vk::Decimal},
    {Qt::Key_Slash, vk::Divide},
}};

// The punctuation keys of a US keyboard, both levels, by their key codes.
// The symbols of the digit row are missing on purpose: other layouts put them
// on keys of their own, so only the X key code can tell a digit key.
constexpr std::array<KeyCode, 22> kSymbolKeys{{
    {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
}};

template<std::size_t N>
qint16 lookUp(const std::array<KeyCode, N> &table, int key)
{
    for (const KeyCode &entry : table) {
        if (entry.key == key)
            return entry.code;
    }
    // 0 means "not in the table". Callers test the result as a truth value, so no entry may carry
    // the code 0.
    return 0;
}

// X keyboard key codes of the top-row keys 1 to 9 and 0.
constexpr quint32 kXkbDigit1 = 10;
constexpr quint32 kXkbDigit0 = 19;

} // namespace

qint16 virtualKeyCode(int key, Qt::KeyboardModifiers modifiers, quint32 xkbKeycode)
{
    // The keypad goes first because its keys have the same Qt values as the main block: a 5 gives
    // 101 here but 53 below, and Key_Plus gives 107 here but 187 from kSymbolKeys. Keypad keys not
    // found here, such as Enter, fall through to the later steps.
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return qint16(vk::Numpad0 + (key - Qt::Key_0));
        if (const qint16 code = lookUp(kKeypadKeys, key))
            return code;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return qint16(vk::Digit0 + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(vk::LetterA + (key - Qt::Key_A));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(vk::F1 + (key - Qt::Key_F1));
    if (const qint16 code = lookUp(kNamedKeys, key))
        return code;
    // Must come before kSymbolKeys, since a top-row key can report a symbol listed there. On a
    // French keyboard the 6 key reports Key_Minus with X key code 15, which gives 48 + 1 + 5 = 54
    // and not 189. The 0 key follows the 9 in X's numbering, so it is handled apart.
    if (xkbKeycode >= kXkbDigit1 && xkbKeycode <= kXkbDigit0) {
        return xkbKeycode == kXkbDigit0 ? vk::Digit0 : qint16(vk::Digit0 + 1 + (xkbKeycode - kXkbDigit1));
    }
    return lookUp(kSymbolKeys, key);
}

QString typedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool altOrMeta = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    // Ctrl held together with Alt or Meta goes on, and outside the switch below it types the
    // event's own text.
    if (altOrMeta && !ctrl)
        return {};
    switch (key) {
    case Qt::Key_Backspace: return QString(QChar(ctrl ? 127 : 8));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(ctrl ? 10 : 13));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return QString(QChar(9));
    default: break;
    }
    if (ctrl && !altOrMeta) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QString(QChar(char16_t(1 + (key - Qt::Key_A))));
        switch (key) {
        case Qt::Key_BracketLeft: return QString(QChar(27));
        case Qt::Key_Backslash: return QString(QChar(28));
        case Qt::Key_BracketRight: return QString(QChar(29));
        case Qt::Key_Space: return QString(QChar(32));
        default: break;
        }
        // Other Ctrl combinations count only if the text is a single control code; a printable
        // text such as "1" is dropped.
        if (text.size() == 1 && text.at(0).unicode() < 32)
            return text;
        return {};
    }
    QString typed = text;
    // Control codes with a meaning have returned by now, so any left in the text, such as the 127
    // that Delete may carry, are stripped.
    typed.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    return typed;
}

} // namespace slotwise
