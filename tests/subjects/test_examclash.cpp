/*
 * Checks examTimesClash against worked pairs of exams and against random ones, and leadingNumber,
 * which reads the digits a text starts with. The _data methods fill the rows, and Qt Test runs the
 * method of the same name once for each row. Times are compared as typed, with one correction: an
 * end that reads earlier than its start is taken as twelve hours later, so 11:00 - 01:00 ends at
 * 13:00. The random test needs no table, since it works out the expected overlap from minutes
 * since midnight.
 */
#include "examclash.h"
#include "leadingnumber.h"

#include <QRandomGenerator>
#include <QTest>

using namespace slotwise;

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A row for the registered exam "hh:mm - hh:mm" and a new exam "hh:mm-hh:mm".
void clashRow(const char *name, const char *registered, const char *newExam, bool clash)
{
    // The new exam's dash becomes a colon, so 10:00-12:00 splits into 10, 00, 12 and 00, while the
    // registered time keeps the spaced form of a table cell.
    const QStringList t = QString::fromLatin1(newExam).replace(u'-', u':').split(u':');
    Q_ASSERT(t.size() == 4);
    QTest::newRow(name) << QString::fromLatin1(registered) << t[0] << t[1] << t[2] << t[3] << clash;
}

} // namespace

class TestExamClash : public QObject {
    Q_OBJECT
private slots:
    void clash_data();
    void clash();
    void wellOrderedExamsClashExactlyWhenTheyOverlap();
    void argumentsAreLeftAlone();
    void leadingNumber_data();
    void leadingNumber();
};

void TestExamClash::clash_data()
{
    // clashRow and the direct newRow calls stream their values in this column order.
    QTest::addColumn<QString>("rowTime");
    QTest::addColumn<QString>("startHour");
    QTest::addColumn<QString>("startMinute");
    QTest::addColumn<QString>("endHour");
    QTest::addColumn<QString>("endMinute");
    QTest::addColumn<bool>("clash");

    // Worked cases.
    clashRow("new start inside", "09:00 - 11:00", "10:00-12:00", true);
    clashRow("same start", "09:00 - 11:00", "09:00-09:30", true);
    clashRow("start inside, same end", "09:00 - 11:00", "10:30-11:00", true);
    clashRow("new end inside", "09:00 - 11:00", "08:00-10:00", true);
    clashRow("new exam inside", "09:00 - 11:00", "09:30-10:30", true);
    // Spans that only touch do not clash: 11:00 ends one exam and starts the other.
    clashRow("starts as the other ends", "09:00 - 11:00", "11:00-12:00", false);
    clashRow("ends as the other starts", "09:00 - 11:00", "08:00-09:00", false);
    clashRow("row across noon, new inside", "11:00 - 01:00", "12:00-12:30", true);
    // The row's end reads 09:00, before 10:00, so it counts as 21:00 and 12:00-13:00 lies inside.
    clashRow("row across noon to 21:00", "10:00 - 09:00", "12:00-13:00", true);
    clashRow("hours as typed, 1 o'clock is not 13", "13:00 - 15:00", "01:00-03:00", false);

    // Enclosing exams clash.
    clashRow("enclosing", "09:00 - 11:00", "08:00-12:00", true);
    clashRow("enclosing by a minute each side", "09:00 - 11:00", "08:59-11:01", true);
    clashRow("identical", "09:00 - 11:00", "09:00-11:00", true);

    // Edges.
    clashRow("same start, longer", "09:00 - 11:00", "09:00-15:00", true);
    clashRow("same end, earlier start", "09:00 - 11:00", "07:00-11:00", true);
    clashRow("wholly before", "09:00 - 11:00", "07:00-08:00", false);
    clashRow("wholly after", "09:00 - 11:00", "11:30-12:00", false);
    clashRow("row across noon, meets its end", "11:00 - 01:00", "13:00-14:00", false);
    clashRow("row across noon, meets its start", "11:00 - 01:00", "10:00-11:00", false);
    clashRow("row across noon, overlaps its end", "11:00 - 01:00", "12:59-14:00", true);
    clashRow("new across noon, overlaps row", "12:00 - 13:30", "11:00-01:00", true);
    // 11:00-01:00 ends at 13:00, just where the row starts.
    clashRow("new across noon, meets row", "13:00 - 14:00", "11:00-01:00", false);
    // 23:00 - 01:00 stays inverted after the one correction (2300 to 1300).
    clashRow("inverted row, same end", "23:00 - 01:00", "12:00-01:00", true);
    clashRow("inverted row, same start", "23:00 - 01:00", "23:00-23:30", true);
    clashRow("inverted row, ends before its end", "23:00 - 01:00", "10:00-12:00", false);
    clashRow("inverted row, starts after its start", "23:00 - 01:00", "23:10-23:50", false);
    // The row reads 2300 to 1300, so a new start of 1200 lies below its start and a new end of
    // 1400 above its end.
    clashRow("inverted row, enclosing by numbers", "23:00 - 01:00", "12:00-14:00", true);
    clashRow("inverted new, against morning row", "09:00 - 11:00", "23:00-01:00", false);

    // Any text is read without failing; missing digits count as 0.
    QTest::newRow("empty row text") << "" << "09" << "00" << "10" << "00" << false;
    // The absent end counts as 0, before 09:00, and moves to 12:00, so 10:00-11:00 lies inside.
    QTest::newRow("row text of start only") << "09:00" << "10" << "00" << "11" << "00" << true;
    QTest::newRow("row text cut inside end") << "09:00 - 1" << "10" << "00" << "11" << "00" << true;
    QTest::newRow("empty new texts") << "09:00 - 11:00" << "" << "" << "" << "" << false;
    QTest::newRow("new texts of letters") << "09:00 - 11:00" << "ab" << "cd" << "ef" << "gh" << false;
    // False fits hour and minute joined before the digits are read: 9x30 gives 9 and 0859 gives
    // 859, a span that is over before 900. Read apart, the start would be 930, inside the row.
    QTest::newRow("digits stop at a letter") << "09:00 - 11:00" << "9x" << "30" << "08" << "59" << false;
    QTest::newRow("one-digit new texts") << "09:00 - 11:00" << "9" << "30" << "10" << "5" << true;
    QTest::newRow("huge new numbers") << "09:00 - 11:00" << "99999999999999" << "99999999999999"
                                      << "1" << "00" << false;
    QTest::newRow("huge row numbers") << "99:99 - 99:99" << "09" << "00" << "10" << "00" << false;
    // Letters read as 0, so the row starts at 0, the same start as 00:00.
    QTest::newRow("row text of letters") << "ab:cd - ef:gh" << "00" << "00" << "01" << "00" << true;
}

void TestExamClash::clash()
{
    QFETCH(QString, rowTime);
    QFETCH(QString, startHour);
    QFETCH(QString, startMinute);
    QFETCH(QString, endHour);
    QFETCH(QString, endMinute);
    QFETCH(bool, clash);

    QCOMPARE(examTimesClash(rowTime, startHour, startMinute, endHour, endMinute), clash);
}

// The rule, all its branches together, is overlap of the two spans in time.
// Exams of random start and length below twelve hours are written as a user
// may: the end as it falls, or twelve hours earlier when that reads as across
// noon (always so past midnight).
void TestExamClash::wellOrderedExamsClashExactlyWhenTheyOverlap()
{
    constexpr int Day = 24 * 60, HalfDay = 12 * 60;
    QRandomGenerator random(20030305);
    struct Written {
        int start, end;
        QString sh, sm, eh, em;
    };
    auto exam = [&] {
        // bounded(n) stays below n, so an exam lasts 1 to 719 minutes.
        const int start = int(random.bounded(Day));
        const int end = start + 1 + int(random.bounded(HalfDay - 1));
        // Start 23:30 and 60 minutes give end 1470, past the day's 1440, written as 750 or 12:30.
        // Because an exam is shorter than twelve hours, the shortened end reads before its start,
        // and that is what lets the twelve hours be put back.
        const int written = end >= Day || (end >= HalfDay && random.bounded(2) == 1) ? end - HalfDay : end;
        return Written{
            start, end, twoDigits(start / 60), twoDigits(start % 60), twoDigits(written / 60), twoDigits(written % 60)};
    };
    for (int i = 0; i < 20000; ++i) {
        const Written row = exam();
        const Written added = exam();
        const QString rowTime = row.sh + u':' + row.sm + QStringLiteral(" - ") + row.eh + u':' + row.em;
        // Both comparisons are strict, so touching spans do not overlap. Minutes run on past
        // midnight: 23:30 to 24:30 does not meet an exam at 00:10.
        const bool overlap = added.start < row.end && row.start < added.end;
        const bool clash = examTimesClash(rowTime, added.sh, added.sm, added.eh, added.em);
        if (clash != overlap) {
            // The loop has no row name to report, so the failure text carries the pair of times.
            const QString what = rowTime + QStringLiteral(" against ") + added.sh + u':' + added.sm
                + QStringLiteral(" - ") + added.eh + u':' + added.em;
            QFAIL(qPrintable(what));
        }
    }
}

void TestExamClash::argumentsAreLeftAlone()
{
    // Both ends read before their starts, so both get the twelve hours (11:00-13:00 against
    // 12:00-13:30), and the texts passed in must not show it.
    const QString row = QStringLiteral("11:00 - 01:00");
    const QString sh = QStringLiteral("12"), sm = QStringLiteral("00"), eh = QStringLiteral("01"),
                  em = QStringLiteral("30");
    QVERIFY(examTimesClash(row, sh, sm, eh, em));
    QCOMPARE(row, QStringLiteral("11:00 - 01:00"));
    QCOMPARE(QStringList({sh, sm, eh, em}), QStringList({"12", "00", "01", "30"}));
}

void TestExamClash::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");

    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("digits") << "2003" << qint64(2003);
    QTest::newRow("leading zeros") << "0900" << qint64(900);
    QTest::newRow("stops at a letter") << "9x5" << qint64(9);
    QTest::newRow("starts with a letter") << "x9" << qint64(0);
    QTest::newRow("starts with a space") << " 5" << qint64(0);
    QTest::newRow("sign is no digit") << "+3" << qint64(0);
    QTest::newRow("other scripts' digits are no digits") << "\u0663" << qint64(0);
    QTest::newRow("largest below the cap") << "999999999998" << qint64(999999999998);
    // Longer runs stop growing instead of overflowing.
    QTest::newRow("held at the cap") << "99999999999999999999999999" << kLeadingNumberCap;
}

void TestExamClash::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    // Qualified, because inside the class the plain name finds this test method.
    QCOMPARE(slotwise::leadingNumber(text), value);
}

QTEST_APPLESS_MAIN(TestExamClash)
#include "test_examclash.moc"
