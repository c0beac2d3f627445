#pragma once

// What "Ok" and "Remove" may do, stated apart from the code that does it: the
// acceptance fuzzer and the soak both judge the handlers by these rules.

#include "examtable.h"
#include "formvariables.h"
#include "weekgrid.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace slotwise::testing {

using ExamRows = std::array<ExamCells, ExamTable::RowCount>;
using SlotTexts = std::array<QString, WeekGrid::SlotCount>;
// The ten field texts, Text1 first.
using FieldTexts = std::array<QString, 10>;

[[nodiscard]] ExamRows rowsOf(const ExamTable &table);
[[nodiscard]] SlotTexts slotTextsOf(const WeekGrid &grid);
[[nodiscard]] QString fieldOf(const FieldTexts &fields, FieldId id);

// A one-character text with a leading zero; any other as it is.
[[nodiscard]] QString padded(const QString &text);
// The day, month and time fields, which "Ok" pads to two digits.
[[nodiscard]] bool isPadded(FieldId id);
// One or more letters, then exactly three digits.
[[nodiscard]] bool isCompleteNameText(const QString &text);
[[nodiscard]] std::optional<int> firstFreeRow(const ExamRows &rows);

// Every message a press of "Ok" may show (it shows one at the most).
[[nodiscard]] const QStringList &acceptanceMessages();
// The row an accepted entry writes: the fields as typed, padded, the name
// upper-cased.
[[nodiscard]] ExamCells acceptedRow(const FieldTexts &before);
// Whether "Ok" may leave a field holding `now` where it held `was`: it pads,
// upper-cases the name or empties a field, and changes nothing else.
[[nodiscard]] bool okMayLeave(FieldId id, const QString &was, const QString &now);

// Whether the upper-case name was in a slot, a row or the ChosenSubject.
[[nodiscard]] bool isHeld(const QString &name, const QString &chosen, const SlotTexts &slotTexts, const ExamRows &rows);
// The messages "Remove" shows for the upper-case name, in order: an empty
// name is told once, as empty.
[[nodiscard]] QStringList removalMessages(const QString &name, bool held);

// The latches of a name field that describe `name`: open without a digit, the
// expected length kept as it was; latched with a digit, the expected length
// the (ASCII) letters before the first digit + 3.
struct NameLatches {
    qint16 digitDown = 0;      // n or c
    qint16 latch = 0;          // p or d
    qint16 expectedLength = 0; // X or m
};
[[nodiscard]] NameLatches nameLatchesFor(const QString &name, qint16 expectedBefore);
[[nodiscard]] NameLatches text1Latches(const FormVariables &vars);
[[nodiscard]] NameLatches text6Latches(const FormVariables &vars);
[[nodiscard]] bool operator==(const NameLatches &a, const NameLatches &b);
[[nodiscard]] QString latchesText(const NameLatches &latches);

// The first way the table is not whole ("" when it is): a free row is empty,
// a held row is written in full, no subject is held twice.
[[nodiscard]] QString tableFault(const ExamTable &table);

} // namespace slotwise::testing
