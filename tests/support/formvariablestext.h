#pragma once

// Form variables in a compact text form for test tables: "n=1 X=5 p=1" (the
// variables not named are 0), and back.

#include "formvariables.h"

#include <QString>
#include <QStringList>

#include <array>

namespace slotwise::testing {

// The one-letter names of the text form, in the order it writes them.
struct FormVariableLetter {
    char16_t letter;
    qint16 FormVariables::*member;
};

inline constexpr std::array<FormVariableLetter, 7> kFormVariableLetters{{
    {u'n', &FormVariables::nameDigitDown},
    {u'X', &FormVariables::nameExpectedLength},
    {u'p', &FormVariables::nameLengthLatched},
    {u'm', &FormVariables::removeExpectedLength},
    {u'c', &FormVariables::removeDigitDown},
    {u'd', &FormVariables::removeLengthLatched},
    {u'r', &FormVariables::unmatchedLabels},
}};

[[nodiscard]] inline FormVariables formVariables(const QString &assignments)
{
    FormVariables v;
    for (const QString &part : assignments.split(u' ', Qt::SkipEmptyParts)) {
        const QString name = part.section(u'=', 0, 0);
        const auto value = qint16(part.section(u'=', 1).toInt());
        bool known = false;
        for (const FormVariableLetter &l : kFormVariableLetters) {
            if (name.size() == 1 && name.front() == QChar(l.letter)) {
                v.*l.member = value;
                known = true;
            }
        }
        if (!known)
            qFatal("unknown form variable %s", qPrintable(name));
    }
    return v;
}

[[nodiscard]] inline QString describe(const FormVariables &v)
{
    QStringList parts;
    for (const FormVariableLetter &l : kFormVariableLetters)
        parts << QChar(l.letter) + u'=' + QString::number(v.*l.member);
    return parts.join(u' ');
}

} // namespace slotwise::testing
