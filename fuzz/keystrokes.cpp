// Sequences of key-down, character and key-release steps against one field,
// played through the field rules the way the field widget plays them, with
// selections, caret moves, cuts and held keys between. After every key release
// the field's contents must obey its rules.
//
// Input: one byte for the field, one each for the starting latches of Text1
// and Text6, then steps of three bytes (what, a, b).

#include "fuzzcheck.h"

#include "fieldrules.h"
#include "formvariables.h"
#include "keycodes.h"
#include "keystrokefilter.h"

#include <algorithm>

using namespace slotwise;
using namespace slotwise::fuzz;

namespace {

// A single-line field as far as the rules see it: text, caret and selection,
// with QLineEdit's insertion, Backspace and Delete. A name field's latches
// follow every change of its text, as the field widget's do.
struct Field {
    FieldId id;
    FormVariables *vars = nullptr;
    KeystrokeFilter filter; // kept for the whole run, as the window keeps its one
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;
    int maxLength = 32767;

    void changed(const QString &before)
    {
        if (text != before)
            describeNameInLatches(id, text, *vars);
    }

    void clamp()
    {
        cursor = std::clamp(cursor, 0, int(text.size()));
        selectionStart = std::clamp(selectionStart, 0, int(text.size()));
        selectionLength = std::clamp(selectionLength, 0, int(text.size()) - selectionStart);
    }

    void deleteSelection()
    {
        if (selectionLength == 0)
            return;
        const QString before = text;
        text.remove(selectionStart, selectionLength);
        cursor = selectionStart;
        selectionLength = 0;
        changed(before);
    }

    void insert(const QString &s)
    {
        deleteSelection();
        const QString before = text;
        const int room = maxLength - int(text.size());
        const QString kept = s.left(std::max(0, room));
        text.insert(cursor, kept);
        cursor += int(kept.size());
        changed(before);
    }

    void backspace()
    {
        if (selectionLength > 0) {
            deleteSelection();
        } else if (cursor > 0) {
            const QString before = text;
            text.remove(--cursor, 1);
            changed(before);
        }
    }

    void del()
    {
        if (selectionLength > 0) {
            deleteSelection();
        } else if (cursor < text.size()) {
            const QString before = text;
            text.remove(cursor, 1);
            changed(before);
        }
    }

    void moveTo(int position)
    {
        cursor = std::clamp(position, 0, int(text.size()));
        selectionLength = 0;
    }
};

void keyDown(Field &f, FormVariables &vars, qint16 keyCode)
{
    const KeyDownResult down = keyDownRule(f.id, f.text, keyCode, vars);
    if (isNameField(f.id))
        require(down.keyCode == vk::End, "a name field acts as End on every key-down");
    else
        require(down.keyCode == keyCode, "a number field keeps its key code");
    if (down.deletesSelection)
        f.deleteSelection();
    switch (down.keyCode) {
    case vk::End: f.moveTo(int(f.text.size())); break;
    case vk::Home: f.moveTo(0); break;
    case vk::Left: f.moveTo(f.cursor - 1); break;
    case vk::Right: f.moveTo(f.cursor + 1); break;
    case vk::Delete: f.del(); break;
    default: break;
    }
}

void character(Field &f, const FormVariables &vars, char16_t unit)
{
    const auto code = qint16(unit);
    const qint16 passed = characterRule(f.id, f.text, vars, code, f.filter);
    require(passed == 0 || passed == code, "the character rule passes the code or swallows it");
    require(f.filter.charCode == passed, "the verdict is left in the filter's code");
    const bool exempt = unit == 8 || unit == 9 || unit == 10 || unit == 13 || unit == 32;
    if (exempt)
        require(passed == code, "Backspace, Tab, line feed, Enter and space always pass");
    if (isNameField(f.id) && passed != 0 && !exempt) {
        const bool letter = (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
        const bool digit = unit >= u'0' && unit <= u'9';
        require(letter || digit, "a name field takes letters and digits only");
    }
    if (const NumberFieldLimits *limits = numberFieldLimits(f.id); limits && f.text.size() >= limits->cap)
        require(passed == 0 || exempt, "a full number field takes control codes only");

    switch (quint16(passed)) {
    case 0:
    case 3:
    case 22:
    case 26: // swallowed, copy, a guarded paste, undo
        break;
    case 8: f.backspace(); break;
    case 24: f.deleteSelection(); break;
    default:
        if (quint16(passed) >= 32 && quint16(passed) != 127)
            f.insert(QString(QChar(unit)));
        break;
    }
}

void release(Field &f, FormVariables &vars)
{
    const FieldText cleaned = keyReleaseRule(f.id, {f.text, f.cursor}, vars);
    require(cleaned.cursor >= 0 && cleaned.cursor <= cleaned.text.size(), "the caret stays inside the text");
    FormVariables again = vars;
    require(keyReleaseRule(f.id, cleaned, again).text == cleaned.text, "a second release changes nothing");
    if (cleaned.text != f.text) {
        f.text = cleaned.text;
        f.cursor = cleaned.cursor;
        f.selectionLength = 0;
    }

    if (isNameField(f.id)) {
        require(f.text.size() <= kNameMaxLength, "a name holds at most 8 characters", f.text);
        for (QChar c : f.text)
            require((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'), "a name holds A-Z and 0-9 only", f.text);
        // The latches describe the text: open without a digit, else latched
        // at the letters before the first digit + 3.
        const qsizetype firstDigit =
            std::find_if(f.text.begin(), f.text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) - f.text.begin();
        const bool hasDigit = firstDigit < f.text.size();
        const qint16 digitDown = f.id == FieldId::Text6 ? vars.c : vars.n;
        const qint16 expected = f.id == FieldId::Text6 ? vars.m : vars.X;
        require(digitDown == (hasDigit ? 1 : 0), "the latch says whether the name holds a digit", f.text);
        if (hasDigit)
            require(expected == firstDigit + 3, "the expected length is the letters before the digits + 3", f.text);
    } else {
        const NumberFieldLimits *limits = numberFieldLimits(f.id);
        require(f.text.size() <= limits->cap, "a number field holds at most its cap", f.text);
        int value = 0;
        for (QChar c : f.text) {
            require(c >= u'0' && c <= u'9', "a number field holds digits only", f.text);
            value = value * 10 + (c.unicode() - u'0');
        }
        require(value <= limits->upperBound, "a number field stays within its bound", f.text);
    }
}

void checkLatches(const Field &f, const FormVariables &vars)
{
    require(vars.n == vars.p && (vars.n == 0 || vars.n == 1), "n and p move together");
    require(vars.c == vars.d && (vars.c == 0 || vars.c == 1), "c and d move together");
    require(vars.r == 0, "r belongs to removal");
    if (isNameField(f.id)) {
        const qint16 expected = f.id == FieldId::Text6 ? vars.m : vars.X;
        require(expected >= 0 && expected <= kNameMaxLength + 3, "the expected name length is letters + 3");
    }
}

// A keystroke of a usual kind: its key code and the character it types.
struct Stroke {
    qint16 keyCode;
    char16_t unit; // 0: types nothing
};

Stroke usualStroke(std::uint8_t a, std::uint8_t b)
{
    const bool alternative = b & 1;
    if (a < 26)
        return {qint16(vk::LetterA + a), char16_t((alternative ? u'A' : u'a') + a)};
    if (a < 36)
        return {qint16((alternative ? vk::Numpad0 : vk::Digit0) + (a - 26)), char16_t(u'0' + (a - 26))};
    switch (a) {
    case 36: return {vk::Space, u' '};
    case 37: return {vk::Backspace, 8};
    case 38: return {vk::Delete, 0};
    case 39: return {vk::Home, 0};
    case 40: return {vk::End, 0};
    case 41: return {vk::Left, 0};
    case 42: return {vk::Shift, 0};
    case 43: return {qint16(vk::LetterA + ('V' - 'A')), 22}; // Ctrl+V
    case 44: return {qint16(vk::Digit0 + 1), u'!'};          // Shift+1
    case 45: return {222, u'"'};
    case 46: return {0, 0x064F};
    case 47: return {vk::Return, 13};
    default: return {qint16(a), char16_t(b | (a << 8))};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    FormVariables vars;
    Field f;
    f.vars = &vars;
    f.id = FieldId(1 + in.byte() % 10);
    if (isNameField(f.id))
        f.maxLength = kNameMaxLength;
    const std::uint8_t name1 = in.byte();
    const std::uint8_t name6 = in.byte();
    vars.X = qint16(name1 % 12);
    vars.n = vars.p = qint16(name1 >> 7);
    vars.m = qint16(name6 % 12);
    vars.c = vars.d = qint16(name6 >> 7);

    for (int steps = 0; !in.atEnd() && steps < 512; ++steps) {
        const std::uint8_t what = in.byte();
        const std::uint8_t a = in.byte();
        const std::uint8_t b = in.byte();
        switch (what % 9) {
        case 0: keyDown(f, vars, qint16(b & 0x80 ? (a | ((b & 0x7F) << 8)) : a)); break;
        case 1: character(f, vars, char16_t(a | (b << 8))); break;
        case 2: release(f, vars); break;
        case 3: {
            const Stroke s = usualStroke(a, b);
            keyDown(f, vars, s.keyCode);
            if (s.unit)
                character(f, vars, s.unit);
            release(f, vars);
            break;
        }
        case 4: // a selection made with the mouse
            f.selectionStart = a;
            f.selectionLength = b;
            break;
        case 5: // a click that puts the caret somewhere
            f.moveTo(a);
            break;
        case 6: // the end of "Ok" or "Remove": the latches describe the text kept
            describeNameInLatches(f.id, f.text, vars);
            break;
        case 7: // cut from the context menu
            f.deleteSelection();
            break;
        default: { // a held key: key-down and character repeat, one release
            const Stroke s = usualStroke(a, b);
            for (int i = 0; i < 2 + (b >> 6); ++i) {
                keyDown(f, vars, s.keyCode);
                if (s.unit)
                    character(f, vars, s.unit);
            }
            release(f, vars);
            break;
        }
        }
        f.clamp();
        checkLatches(f, vars);
    }
    return 0;
}
