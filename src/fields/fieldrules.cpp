/*
 * Judges and cleans the text of a field around each keystroke: keyDownRule runs first, then
 * characterRule, then keyReleaseRule. For a name, the key-down step latches the expected length,
 * the character step reads it to decide what may still be typed, and the release step cleans the
 * text and sets the latches again from what stays. Nothing is remembered here between calls: the
 * latches live in the caller's FormVariables and the verdict in its KeystrokeFilter.
 */
#include "fieldrules.h"

#include "keycodes.h"
#include "keystrokefilter.h"

#include <algorithm>

namespace slotwise {

namespace {

// Both ends belong to the range.
struct CodeRange {
    char16_t first;
    char16_t last;
};

// Both the lookup and the listed set read this table, so ranges must not overlap or nameStripSet
// would repeat characters. The array size must match the list: a spare entry would be {0, 0} and
// match U+0000.
constexpr std::array<CodeRange, 14> kNameStripRanges{{
    {0x0020, 0x0021},
    {0x0023, 0x002F},
    {0x003A, 0x0040},
    {0x005B, 0x0060},
    {0x007B, 0x007E},
    {0x00D7, 0x00D7}, // multiplication sign
    {0x00F7, 0x00F7}, // division sign
    {0x060C, 0x060C}, // Arabic comma
    {0x061B, 0x061B}, // Arabic semicolon
    {0x061F, 0x061F}, // Arabic question mark
    {0x0621, 0x063A}, // Arabic letters hamza to ghain
    {0x0640, 0x064E}, // tatweel, Arabic letters feh to yeh, fathatan to fatha
    {0x0650, 0x0652}, // kasra, shadda, sukun (damma stays)
    {0x2018, 0x2019}, // single quotation marks
}};

// The three variables a name field keeps: n, X, p for Text1 and c, m, d for
// Text6.
struct NameLatch {
    // References into FormVariables, so writes reach the form directly. characterRule reads
    // digitDown, while keyDownRule tests latched; the two are set together.
    qint16 &digitDown;
    qint16 &expectedLength;
    qint16 &latched;
};

// Every field but Text6 gets the variables of Text1, so callers rule out number fields first.
NameLatch nameLatch(FieldId field, FormVariables &vars)
{
    if (field == FieldId::Text6)
        return {vars.c, vars.m, vars.d};
    return {vars.n, vars.X, vars.p};
}

constexpr qint16 kTrue = -1;
constexpr qint16 kFalse = 0;

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// QChar::isDigit would also accept digits of other scripts, such as U+0663, which the arithmetic
// in exceeds cannot read.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isDigitKey(qint16 keyCode)
{
    return (keyCode >= vk::Digit0 && keyCode <= vk::Digit0 + 9)
        || (keyCode >= vk::Numpad0 && keyCode <= vk::Numpad0 + 9);
}

// The letters before the first digit: the length of the name's letter part.
int lettersBeforeFirstDigit(QStringView text)
{
    // Other characters are skipped, not counted, because a key-down can see text not yet cleaned:
    // "A B1" gives 2.
    int letters = 0;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            break;
        if (isAsciiLetter(c))
            ++letters;
    }
    return letters;
}

QString cleanName(QStringView text)
{
    QString cleaned = text.toString().toUpper();
    cleaned.removeIf([](QChar c) { return isInNameStripSet(c.unicode()); });
    return cleaned;
}

QString digitsOnly(QStringView text)
{
    QString kept = text.toString();
    kept.removeIf([](QChar c) { return !isAsciiDigit(c); });
    return kept;
}

// Whether the number written by the leading digits of `text` exceeds `bound`;
// stops reading as soon as it does, so long texts cannot overflow.
bool exceeds(QStringView text, int bound)
{
    // The value is at most the bound before each step, so one more digit always fits. Leading
    // zeros do no harm, and empty text never exceeds.
    qint64 value = 0;
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            break;
        value = value * 10 + (c.unicode() - '0');
        if (value > bound)
            return true;
    }
    return false;
}

} // namespace

bool isInNameStripSet(char16_t c) noexcept
{
    for (const CodeRange &range : kNameStripRanges) {
        if (c >= range.first && c <= range.last)
            return true;
    }
    return false;
}

bool isInNumberStripSet(char16_t c) noexcept
{
    return isInNameStripSet(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

QString nameStripSet()
{
    QString set;
    for (const CodeRange &range : kNameStripRanges) {
        // The counter is wider than char16_t, which would wrap to 0 and never end on a range that
        // reaches 0xFFFF.
        for (char32_t c = range.first; c <= range.last; ++c)
            set.append(QChar(char16_t(c)));
    }
    return set;
}

QString numberStripSet()
{
    QString set = nameStripSet();
    for (char16_t c = 'A'; c <= 'Z'; ++c)
        set.append(QChar(c));
    for (char16_t c = 'a'; c <= 'z'; ++c)
        set.append(QChar(c));
    return set;
}

qint16 characterRule(FieldId field, QStringView text, const FormVariables &vars, qint16 code, KeystrokeFilter &filter)
{
    // A number field below its cap never calls the filter, so this is the code returned; letters
    // typed there go on key release.
    filter.charCode = code;
    const qsizetype length = text.size();
    if (isNameField(field)) {
        const bool digitDown = (field == FieldId::Text6 ? vars.c : vars.n) != 0;
        const qint16 expected = field == FieldId::Text6 ? vars.m : vars.X;
        // The stages run from letters, through letters or digits, to digits up to the expected
        // length, then nothing more. With "CS" in the field, the key-down of 1 has set the
        // expected length to 5, so digits enter at lengths 2, 3 and 4 and "CS101" is full.
        if (length < 2)
            filter.filterKey(kTrue, kTrue, kFalse, kFalse, kFalse);
        else if (length < 5 && !digitDown)
            filter.filterKey(kTrue, kTrue, kTrue, kFalse, kFalse);
        else if (length < expected)
            filter.filterKey(kFalse, kFalse, kTrue, kFalse, kFalse);
        else
            filter.filterKey(kFalse, kFalse, kFalse, kFalse, kFalse);
    } else if (const NumberFieldLimits *limits = numberFieldLimits(field); limits && length >= limits->cap) {
        // Above the cap too: a key pressed while a space typed at the cap is
        // still held down would otherwise get in and stay after the space goes.
        filter.filterKey(kFalse, kFalse, kFalse, kFalse, kFalse);
    }
    return filter.charCode;
}

bool isCompleteName(QStringView name) noexcept
{
    // The size is signed, so a text shorter than three gives a negative count and is refused.
    // "CS101" gives 2: indexes 0 and 1 must be letters, 2 to 4 digits.
    const qsizetype letters = name.size() - 3;
    if (letters < 1)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool ok = i < letters ? isAsciiLetter(name.at(i)) : isAsciiDigit(name.at(i));
        if (!ok)
            return false;
    }
    return true;
}

void describeNameInLatches(FieldId field, QStringView text, FormVariables &vars)
{
    if (!isNameField(field))
        return;
    NameLatch latch = nameLatch(field, vars);
    const bool hasDigit = std::any_of(text.begin(), text.end(), isAsciiDigit);
    if (hasDigit) {
        latch.expectedLength = qint16(lettersBeforeFirstDigit(text) + 3);
        latch.latched = 1;
        latch.digitDown = 1;
    } else {
        latch.digitDown = 0;
        latch.latched = 0;
    }
}

KeyDownResult keyDownRule(FieldId field, QStringView text, qint16 keyCode, FormVariables &vars,
                          Qt::KeyboardModifiers modifiers)
{
    if (field == FieldId::Text3)
        return {keyCode, false};
    if (!isNameField(field))
        return {keyCode, true};

    NameLatch latch = nameLatch(field, vars);
    // Only the first digit key sets the length; later ones find the latch closed. The key code
    // decides, not the character, so a digit key whose character is refused latches too, until the
    // release step opens it again.
    if (isDigitKey(keyCode) && latch.latched == 0) {
        latch.expectedLength = qint16(lettersBeforeFirstDigit(text) + 3);
        latch.latched = 1;
        latch.digitDown = 1;
    }
    // Opened before the character is removed. If digits remain, as in "CS10", the release step
    // latches again with length 5.
    if (keyCode == vk::Backspace) {
        latch.digitDown = 0;
        latch.latched = 0;
    }
    if (keyCode == vk::Home && (modifiers & Qt::ShiftModifier))
        return {vk::Home, false};
    // Acting as End puts the caret behind the text, so typing extends the name instead of slipping
    // letters in among its digits.
    return {vk::End, true};
}

FieldText keyReleaseRule(FieldId field, const FieldText &current, FormVariables &vars)
{
    const int cursor = qBound(0, current.cursor, int(current.text.size()));
    // Cleaning the part before the caret alone counts the characters that stay there: "a bc" with
    // the caret at 3 becomes "ABC" with the caret at 2.
    const QStringView before = QStringView(current.text).left(cursor);
    if (isNameField(field)) {
        FieldText cleaned{cleanName(current.text), int(cleanName(before).size())};
        describeNameInLatches(field, cleaned.text, vars);
        return cleaned;
    }
    FieldText cleaned{digitsOnly(current.text), int(digitsOnly(before).size())};
    const NumberFieldLimits *limits = numberFieldLimits(field);
    // The whole entry goes, caret included: in Text2, "45" is emptied and "31" stays. Values that
    // are too low are not caught here.
    if (limits && exceeds(cleaned.text, limits->upperBound))
        cleaned = {};
    return cleaned;
}

} // namespace slotwise
