#pragma once

// How a key event becomes the 16-bit virtual-key code of the key-down step and
// the character codes of the character step. Works on Qt's key, modifiers and
// text only, so it needs no display.

#include <QString>
#include <Qt>

namespace slotwise {

// Virtual-key codes: the physical key, whatever character it types.
namespace vk {
inline constexpr qint16 Backspace = 8;
inline constexpr qint16 Tab = 9;
inline constexpr qint16 Clear = 12;
inline constexpr qint16 Return = 13;
inline constexpr qint16 Shift = 16;
inline constexpr qint16 Control = 17;
inline constexpr qint16 Alt = 18;
inline constexpr qint16 Pause = 19;
inline constexpr qint16 CapsLock = 20;
inline constexpr qint16 Escape = 27;
inline constexpr qint16 Space = 32;
inline constexpr qint16 PageUp = 33;
inline constexpr qint16 PageDown = 34;
inline constexpr qint16 End = 35;
inline constexpr qint16 Home = 36;
inline constexpr qint16 Left = 37;
inline constexpr qint16 Up = 38;
inline constexpr qint16 Right = 39;
inline constexpr qint16 Down = 40;
inline constexpr qint16 Print = 44;
inline constexpr qint16 Insert = 45;
inline constexpr qint16 Delete = 46;
inline constexpr qint16 Digit0 = 48;  // to 57 for 9, main keyboard block
inline constexpr qint16 LetterA = 65; // to 90 for Z
inline constexpr qint16 Meta = 91;
inline constexpr qint16 Menu = 93;
inline constexpr qint16 Numpad0 = 96; // to 105 for 9
inline constexpr qint16 Multiply = 106;
inline constexpr qint16 Add = 107;
inline constexpr qint16 Subtract = 109;
inline constexpr qint16 Decimal = 110;
inline constexpr qint16 Divide = 111;
inline constexpr qint16 F1 = 112; // to 135 for F24
inline constexpr qint16 F18 = 129;
inline constexpr qint16 NumLock = 144;
inline constexpr qint16 ScrollLock = 145;
} // namespace vk

// The virtual-key code of a pressed key. Shift+1 reports Qt::Key_Exclam but is
// the digit key 1 (49): `xkbKeycode`, the X keyboard key code where the
// platform has one (0 otherwise), names the top-row digit keys on any layout;
// a punctuation key is never a digit key, whatever its symbol ("!" has a key
// of its own on a French keyboard), and without a key code none is. Keypad
// digits (Qt::KeypadModifier) are 96 to 105. Unknown keys give 0.
[[nodiscard]] qint16 virtualKeyCode(int key, Qt::KeyboardModifiers modifiers, quint32 xkbKeycode = 0);

// The characters a key types, one code per UTF-16 unit, control codes
// included: Ctrl+A to Ctrl+Z give 1 to 26 (Ctrl+V is 22) whatever text the
// event carries, Backspace 8, Enter 13, Ctrl+Enter 10, Escape 27. Alt or Meta
// without Ctrl types nothing; keys without text type nothing.
[[nodiscard]] QString typedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString &text);

} // namespace slotwise
