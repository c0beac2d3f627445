/*
 * Plays scripted button presses against a form and subject table, and checks what the panels,
 * messages and rows look like afterwards. Each data row gets one Bench, so every press acts on the
 * state left by the presses before it. The steps are short strings that the test splits into form
 * input, noting both enabled flags after each press. Most rows start from six adds that fill the
 * table and append further steps, so the list of states has to grow by one entry for each step
 * added.
 */
#include "subjectacceptance.h"
#include "subjectremoval.h"

#include "subjectbench.h"

#include <QTest>

using namespace slotwise;
using namespace slotwise::testing;

// Presses of "Ok", "Remove" and "Remove All" in a row, and the enabled states
// of the add panel and the remove controls after each.
class TestSubjectPanels : public QObject {
    Q_OBJECT
private slots:
    void sequence_data();
    void sequence();
};

namespace {

// Steps: "ok NAME ..." types the nine entry fields (the expected length
// set to the name's length, as typing it straight through does), "remove
// NAME" types NAME into Text6 (its expected length likewise), "all" presses "Remove All".
QStringList sixSubjects()
{
    QStringList steps;
    // The list's size is read before the new step is appended, so the days run from 6 for AA101 to
    // 11 for FF101, matching SixRows.
    for (const char *name : {"AA101", "BB101", "CC101", "DD101", "EE101", "FF101"})
        steps << QStringLiteral("ok %1 1 %2 3 2003 9 0 11 0").arg(QLatin1String(name)).arg(6 + steps.size());
    return steps;
}

// These texts have to match, character for character, what sequence() builds from the two flags.
const QString On = QStringLiteral("entry-on remove-on");
const QString EntryOnly = QStringLiteral("entry-on remove-off");
const QString RemoveOnly = QStringLiteral("entry-off remove-on");

// Rows are listed in table order. Free rows after the last taken one leave no text, while one
// between taken rows shows as an empty place between bars.
const QString SixRows = QStringLiteral("AA101 1 06/03/2003 09:00-11:00 | BB101 1 07/03/2003 09:00-11:00"
                                       " | CC101 1 08/03/2003 09:00-11:00 | DD101 1 09/03/2003 09:00-11:00"
                                       " | EE101 1 10/03/2003 09:00-11:00 | FF101 1 11/03/2003 09:00-11:00");

} // namespace

void TestSubjectPanels::sequence_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("tableAfter");
    QTest::addColumn<QString>("chosenAfter");

    const QStringList fill = sixSubjects();
    // The sixth add takes the last free row, so only its state has the add panel off.
    const QStringList filled{On, On, On, On, On, RemoveOnly};

    QTest::newRow("six subjects fill the table") << fill << filled << QStringList() << SixRows << "FF101";
    // Removing CC101 frees row 3 and opens the add panel; GG101 then takes that row and closes it
    // again. The times are equal, so replacing the name, number and date is enough.
    QTest::newRow("remove one of six, then a new one fills its row")
        << fill + QStringList{"remove CC101", "ok GG101 2 12 3 2003 9 0 11 0"} << filled + QStringList{On, RemoveOnly}
        << QStringList() << QString(SixRows).replace("CC101 1 08/03/2003", "GG101 2 12/03/2003") << "GG101";
    QTest::newRow("remove all after six")
        << fill + QStringList{"all"} << filled + QStringList{EntryOnly} << QStringList() << "" << "";
    // BB101 is still there after the first removal, so the remove controls go off only after the
    // second.
    QTest::newRow("remove each in turn") << QStringList{fill[0], fill[1], "remove AA101", "remove BB101"}
                                         << QStringList{On, On, On, EntryOnly} << QStringList() << "" << "";
    // The failed removal turns the add panel on although no row is free, and the refused entry
    // turns it off. The message is MissingInformation and not TableFull, so the incomplete entry
    // is reported first even when the table is full.
    QTest::newRow("a refusal with row 6 taken disables the add panel again")
        << fill + QStringList{"remove ZZ999", "ok GG101 _ 12 3 2003 9 0 11 0"} << filled + QStringList{On, RemoveOnly}
        << QStringList{QString::fromUtf16(msg::SubjectNotFound), QString::fromUtf16(msg::MissingInformation)} << SixRows
        << "FF101";
    // This entry is complete, so it gets as far as the TableFull refusal. The table and the chosen
    // subject stay as they were.
    QTest::newRow("a full table refuses after a remove that found nothing")
        << fill + QStringList{"remove ZZ999", "ok GG101 2 12 3 2003 9 0 11 0"} << filled + QStringList{On, RemoveOnly}
        << QStringList{QString::fromUtf16(msg::SubjectNotFound), QString::fromUtf16(msg::TableFull)} << SixRows
        << "FF101";
    // The add panel closes when no row is free, and only then.
    const QString RowThreeFree = QStringLiteral("AA101 1 06/03/2003 09:00-11:00 | GG101 2 12/03/2003 09:00-11:00 | |"
                                                " DD101 1 09/03/2003 09:00-11:00 | EE101 1 10/03/2003 09:00-11:00"
                                                " | FF101 1 11/03/2003 09:00-11:00");
    // Rows 2 and 3 are free when GG101 arrives, and it takes the lower one. Row 6 is taken
    // throughout, so the panel's state cannot be read from the last row alone.
    QTest::newRow("regression, add panel closed with row 3 free: a new one fills row 2")
        << fill + QStringList{"remove BB101", "remove CC101", "ok GG101 2 12 3 2003 9 0 11 0"}
        << filled + QStringList{On, On, On} << QStringList() << RowThreeFree << "GG101";
    QTest::newRow("regression, add panel closed with row 3 free: a refusal keeps it open")
        << fill
            + QStringList{"remove BB101", "remove CC101", "ok GG101 2 12 3 2003 9 0 11 0",
                          "ok HH101 _ 13 3 2003 9 0 11 0"}
        << filled + QStringList{On, On, On, On} << QStringList{QString::fromUtf16(msg::MissingInformation)}
        << RowThreeFree << "GG101";
    // HH101 goes into row 3, the last gap, and only that press turns the add panel off.
    QTest::newRow("the last free row closes the add panel, wherever it is")
        << fill
            + QStringList{"remove BB101", "remove CC101", "ok GG101 2 12 3 2003 9 0 11 0",
                          "ok HH101 2 13 3 2003 9 0 11 0"}
        << filled + QStringList{On, On, On, RemoveOnly} << QStringList()
        << QString(SixRows)
               .replace("BB101 1 07/03/2003", "GG101 2 12/03/2003")
               .replace("CC101 1 08/03/2003", "HH101 2 13/03/2003")
        << "HH101";
    // An entry with only a known name adds no row and shows no message; it moves the choice from
    // BB101 back to AA101. The section() call keeps the first two rows of SixRows.
    QTest::newRow("selecting keeps the states")
        << QStringList{fill[0], fill[1], "ok AA101 _ _ _ _ _ _ _ _"} << QStringList{On, On, On} << QStringList()
        << QString(SixRows).section(" | ", 0, 1) << "AA101";
    QTest::newRow("a refusal on an empty table leaves the remove controls off")
        << QStringList{"ok AA101 _ 6 3 2003 9 0 11 0"} << QStringList{EntryOnly}
        << QStringList{QString::fromUtf16(msg::MissingInformation)} << "" << "";
    // BB101 stays in row 2 and does not move up, so CC101 lands in front of it in row 1.
    QTest::newRow("removing row 1 keeps the remove controls for row 2")
        << QStringList{fill[0], fill[1], "remove AA101", "ok CC101 1 8 3 2003 9 0 11 0"} << QStringList{On, On, On, On}
        << QStringList() << "CC101 1 08/03/2003 09:00-11:00 | BB101 1 07/03/2003 09:00-11:00" << "CC101";
}

void TestSubjectPanels::sequence()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, states);
    QFETCH(QStringList, messages);
    QFETCH(QString, tableAfter);
    QFETCH(QString, chosenAfter);

    Bench b;
    QStringList seen;
    for (const QString &step : steps) {
        // A step of "all" has no second word, so the name is empty there and goes unused.
        const QString name = step.section(u' ', 1, 1);
        if (step.startsWith(u"ok ")) {
            // Everything after the first space is passed on, which is the name and the eight
            // values behind it.
            setEntry(b.form, step.section(u' ', 1));
            b.vars.nameExpectedLength = qint16(name.size());
            acceptSubject(b.ctx);
        } else if (step.startsWith(u"remove ")) {
            b.form.setFieldText(FieldId::RemoveName, name);
            b.vars.removeExpectedLength = qint16(name.size());
            removeSubject(b.ctx);
        } else {
            // Any other step text fails here, so a mistyped step cannot pass as "Remove All".
            QCOMPARE(step, QStringLiteral("all"));
            removeAllSubjects(b.ctx);
        }
        seen << (b.form.entryEnabled ? QStringLiteral("entry-on") : QStringLiteral("entry-off")) + u' '
                + (b.form.removeEnabled ? QStringLiteral("remove-on") : QStringLiteral("remove-off"));
    }
    // Whole lists are compared, so a missing or extra state fails as well as a wrong one.
    QCOMPARE(seen, states);
    // Messages are checked in order but not tied to a step, since a press that shows none adds
    // nothing to the list.
    QCOMPARE(b.messages.shown, messages);
    QCOMPARE(tableText(b.table), tableAfter);
    QCOMPARE(b.grid.chosenSubject(), chosenAfter);
}

QTEST_APPLESS_MAIN(TestSubjectPanels)
#include "test_subjectpanels.moc"
