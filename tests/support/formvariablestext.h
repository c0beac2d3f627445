#pragma once

// Form variables in a compact text form for test tables: "n=1 X=5 p=1" (the
// variables not named are 0), and back.

#include "formvariables.h"

#include <QString>
#include <QStringList>

namespace slotwise::testing {

[[nodiscard]] inline FormVariables formVariables(const QString &assignments)
{
    FormVariables v;
    for (const QString &part : assignments.split(u' ', Qt::SkipEmptyParts)) {
        const QString name = part.section(u'=', 0, 0);
        const auto value = qint16(part.section(u'=', 1).toInt());
        if (name == u"n")
            v.n = value;
        else if (name == u"X")
            v.X = value;
        else if (name == u"p")
            v.p = value;
        else if (name == u"m")
            v.m = value;
        else if (name == u"c")
            v.c = value;
        else if (name == u"d")
            v.d = value;
        else if (name == u"r")
            v.r = value;
        else
            qFatal("unknown form variable %s", qPrintable(name));
    }
    return v;
}

[[nodiscard]] inline QString describe(const FormVariables &v)
{
    return QStringLiteral("n=%1 X=%2 p=%3 m=%4 c=%5 d=%6 r=%7")
        .arg(v.n)
        .arg(v.X)
        .arg(v.p)
        .arg(v.m)
        .arg(v.c)
        .arg(v.d)
        .arg(v.r);
}

} // namespace slotwise::testing
