#pragma once

// What the road tests type and where they find the printed pages.

#include <QDate>
#include <QString>

namespace slotwise::testing {

// The exam year the roads type: next year, or "" once that is past 2030, the
// last year the year field takes.
[[nodiscard]] inline QString roadExamYear()
{
    const int year = QDate::currentDate().year() + 1;
    return year > 2030 ? QString() : QString::number(year);
}

// The folder into which the private CUPS's queues write their PDF files.
[[nodiscard]] inline QString cupsOutputDir()
{
    return qEnvironmentVariable("SLOTWISE_CUPS_BASE") + QStringLiteral("/out");
}

inline constexpr char kCupsFixtureHint[] = "run this test through tests/support/cups-fixture.sh run";

} // namespace slotwise::testing
