#pragma once

// The typing rules of the ten text fields: what each field accepts when a
// character arrives, what a key-down does before it and how the text is
// cleaned when the key is released. All are plain functions of the field's
// text and the form variables, so a field widget only has to call them.

#include "formvariables.h"

#include <QString>
#include <QStringView>
#include <Qt>

#include <array>

namespace slotwise {

class KeystrokeFilter;

// Text1 (subject to add) and Text6 (subject to remove) hold subject names; the
// other eight hold numbers.
[[nodiscard]] constexpr bool isNameField(FieldId field) noexcept
{
    return field == FieldId::Text1 || field == FieldId::Text6;
}

inline constexpr int kNameMaxLength = 8;

struct NumberFieldLimits {
    FieldId field;
    int cap;        // from this length on only the exempt control codes get in
    int upperBound; // a greater value empties the field on key release
};

inline constexpr std::array<NumberFieldLimits, 8> kNumberFieldLimits{{
    {FieldId::Text2, 2, 31},    // exam day
    {FieldId::Text9, 2, 12},    // exam month
    {FieldId::Text10, 4, 2030}, // exam year
    {FieldId::Text3, 2, 50},    // section
    {FieldId::Text4, 2, 23},    // exam start hour
    {FieldId::Text7, 2, 59},    // exam start minute
    {FieldId::Text5, 2, 23},    // exam end hour
    {FieldId::Text8, 2, 59},    // exam end minute
}};

// The limits of a number field; nullptr for the name fields.
[[nodiscard]] constexpr const NumberFieldLimits *numberFieldLimits(FieldId field) noexcept
{
    for (const NumberFieldLimits &limits : kNumberFieldLimits) {
        if (limits.field == field)
            return &limits;
    }
    return nullptr;
}

// nameStripSet: the 83 characters the name fields drop on key release (the
// space, ASCII punctuation and symbols except '"', Arabic letters, marks and
// punctuation, and a few signs and quotes). numberStripSet adds the 52 Latin
// letters; the number fields keep only digits, which removes all of it too.
[[nodiscard]] bool isInNameStripSet(char16_t c) noexcept;
[[nodiscard]] bool isInNumberStripSet(char16_t c) noexcept;
[[nodiscard]] QString nameStripSet();
[[nodiscard]] QString numberStripSet();

// The character step: judges `code`, typed while the field holds `text`, and
// returns the code the field receives, 0 when it is swallowed. Goes through
// the window's keystroke filter, which holds the verdict afterwards.
[[nodiscard]] qint16 characterRule(FieldId field, QStringView text, const FormVariables &vars, qint16 code,
                                   KeystrokeFilter &filter);

// A complete subject name: one or more letters followed by exactly three
// digits, judged from the text alone.
[[nodiscard]] bool isCompleteName(QStringView name) noexcept;

// Sets the latches of a name field (n, X, p for Text1; c, m, d for Text6) to
// describe `text`: with no digit in it they are open, as for an empty field,
// and the expected length keeps its value; with digits they are latched, as
// if the text had been typed key by key (expected length: the letters before
// the first digit + 3). Number fields have no latches.
void describeNameInLatches(FieldId field, QStringView text, FormVariables &vars);

struct KeyDownResult {
    qint16 keyCode = 0;            // the key whose action the field performs
    bool deletesSelection = false; // the selection goes first
};

// The key-down step for the virtual-key code of the pressed key, with the
// field holding `text` (the selection included). Name fields latch their
// expected length on the first digit key and act as End, except Shift+Home,
// which acts as Home and keeps the selection, so that the whole name can be
// selected and typed over; number fields delete the selection; Text3 has no
// key-down step.
[[nodiscard]] KeyDownResult keyDownRule(FieldId field, QStringView text, qint16 keyCode, FormVariables &vars,
                                        Qt::KeyboardModifiers modifiers = {});

struct FieldText {
    QString text;
    int cursor = 0;
};

// The key-release step: name fields turn to upper case, lose nameStripSet and
// set their latches from the text that stays; number fields keep only digits
// and are emptied above their bound. The cursor keeps its place among the
// characters that stay. A field that the focus leaves runs it too, so that a
// key whose release lands elsewhere leaves nothing its rules forbid.
[[nodiscard]] FieldText keyReleaseRule(FieldId field, const FieldText &current, FormVariables &vars);

} // namespace slotwise
