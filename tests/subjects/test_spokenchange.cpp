// What a screen reader is told after each kind of press: the real rules run
// on a bench, and the words compare the state before and after.

#include "gridnames.h"
#include "gridpress.h"
#include "spokenchange.h"
#include "subjectacceptance.h"
#include "subjectbench.h"
#include "subjectremoval.h"

#include <QTest>

#include <functional>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// MA201 fills row 1 and CS101 row 2, so the first free row is 3. The cases below rely on this
// order.
const QString Two = QStringLiteral("MA201 1 06/03/2003 09:00-11:00 | CS101 7 05/03/2003 09:00-11:00");

using Press = std::function<void(Bench &)>;

} // namespace

// Lets a Press be stored in a test data column and fetched again. The macro specialises a Qt
// template, so it has to stay at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Press)

class TestSpokenChange : public QObject {
    Q_OBJECT
private slots:
    void oneChangeOneSentence_data();
    void oneChangeOneSentence();
    void slotHoursOfEveryRow();
};

// The first three columns set the bench up, press is the one action under test, and spoken is the
// exact sentence expected, empty when nothing may be told. Each row streams its values in column
// order, with the types declared here.
void TestSpokenChange::oneChangeOneSentence_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("placed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<Press>("press");
    QTest::addColumn<QString>("spoken");

    // These helpers only build the press. It runs later, in the test function, so the arguments
    // are captured by value; the captured names point at string literals, which outlive this
    // function.
    const auto slot = [](const char *name, MouseButton b) {
        return Press([=](Bench &bench) { pressSlot(bench.grid, slotNamed(name), b, bench.messages); });
    };
    // All the presses run inside one Press, between the two states compared, so three presses must
    // give one sentence about 3 steps.
    const auto divider = [](const char *name, MouseButton b, int times) {
        return Press([=](Bench &bench) {
            for (int i = 0; i < times; ++i)
                pressDivider(bench.grid, dividerNamed(name), b);
        });
    };
    // Takes all nine fields in kEntryOrder: "CS101 3 15 06 2003 09 00 11 00" is section 3 on
    // 15/06/2003, 09:00 to 11:00.
    const auto ok = [](const char *entry) {
        return Press([=](Bench &bench) {
            setEntry(bench.form, QLatin1String(entry));
            acceptSubject(bench.ctx);
        });
    };
    const auto remove = [](const char *name) {
        return Press([=](Bench &bench) {
            bench.form.setFieldText(FieldId::RemoveName, QLatin1String(name));
            removeSubject(bench.ctx);
        });
    };
    const Press removeAll = [](Bench &bench) { removeAllSubjects(bench.ctx); };

    // The grid
    QTest::newRow("placed") << Two << "" << "CS101" << slot("m9", MouseButton::Left) << "CS101 placed, M 9:00 to 10:00";
    // The number in a slot's name is not its exact start: t9 begins at 9:30.
    QTest::newRow("placed in a 90-minute row")
        << Two << "" << "CS101" << slot("t9", MouseButton::Left) << "CS101 placed, T 9:30 to 11:00";
    QTest::newRow("freed") << Two << "m9=CS101" << "" << slot("m9", MouseButton::Right) << "M 9:00 to 10:00 freed";
    // The slot already holds MA201, so the state is the same before and after.
    QTest::newRow("refused place: nothing") << Two << "m9=MA201" << "CS101" << slot("m9", MouseButton::Left) << "";
    QTest::newRow("no subject chosen: nothing") << "" << "" << "" << slot("m9", MouseButton::Left) << "";
    QTest::newRow("boundary right from its start") << "" << "" << "" << divider("Label46", MouseButton::Right, 1)
                                                   << "boundary moved 1 step right, 1 step right of its start";
    QTest::newRow("boundary left, three steps") << "" << "" << "" << divider("Label56", MouseButton::Left, 3)
                                                << "boundary moved 3 steps left, 3 steps left of its start";
    QTest::newRow("EndMarker: nothing") << "" << "" << "" << divider("Label19", MouseButton::Left, 1) << "";

    // Ok, Remove and Remove All
    QTest::newRow("added") << "" << "" << "" << ok("CS101 3 15 06 2003 09 00 11 00")
                           << "CS101 added to the exam table, row 1";
    QTest::newRow("added to the first free row")
        << Two << "" << "" << ok("PH301 3 15 06 2003 09 00 11 00") << "PH301 added to the exam table, row 3";
    // The entry repeats row 1 of the table, so no row is added and only the chosen subject
    // changes.
    QTest::newRow("chosen again") << Two << "" << "" << ok("MA201 1 06 03 2003 09 00 11 00") << "MA201 chosen";
    // The "_" leaves the section empty.
    QTest::newRow("refused Ok: nothing") << "" << "" << "" << ok("CS101 _ 15 06 2003 09 00 11 00") << "";
    // The slot w9 holds MA201 and stays, so the count is 2, not 3.
    QTest::newRow("removed from the table and two slots")
        << Two << "m9=CS101 t11=CS101 w9=MA201" << "CS101" << remove("CS101")
        << "CS101 removed from the exam table and 2 slots";
    // With one slot and no table row, the words are the same as for a right press on that slot.
    QTest::newRow("removed from one slot alone: the slot freed")
        << "" << "m9=CS101" << "" << remove("CS101") << "M 9:00 to 10:00 freed";
    QTest::newRow("removed from two slots alone")
        << "" << "m9=CS101 w16=CS101" << "" << remove("CS101") << "CS101 removed from 2 slots";
    QTest::newRow("removed from the table alone")
        << Two << "" << "" << remove("MA201") << "MA201 removed from the exam table";
    QTest::newRow("not found: nothing") << Two << "" << "" << remove("PH301") << "";
    // The subjects are named in table order, MA201 first, although CS101 holds the earlier slot.
    QTest::newRow("all removed") << Two << "m9=CS101 w9=MA201 s8=MA201" << "CS101" << removeAll
                                 << "MA201, CS101 removed from the exam table and 3 slots";
    QTest::newRow("all removed from nothing") << "" << "" << "" << removeAll << "";
}

void TestSpokenChange::oneChangeOneSentence()
{
    QFETCH(QString, table);
    QFETCH(QString, placed);
    QFETCH(QString, chosen);
    QFETCH(Press, press);
    QFETCH(QString, spoken);

    Bench bench;
    fillTable(bench.table, table);
    placeSlots(bench.grid, placed);
    bench.grid.setChosenSubject(chosen);
    // Taken after the setup, so that filling the table, placing the slots and choosing a subject
    // are not told as part of the change.
    const SpokenState before = spokenState(bench.grid, bench.table);
    press(bench);
    QCOMPARE(spokenChange(before, spokenState(bench.grid, bench.table), kDividerStep), spoken);
}

// Each row's slots are told by their row letter and their own hours.
void TestSpokenChange::slotHoursOfEveryRow()
{
    QCOMPARE(slotHours(slotNamed("s8")), QStringLiteral("S 8:00 to 9:00"));
    // Like t9, u15 starts on the half hour, at 15:30, and lasts 90 minutes.
    QCOMPARE(slotHours(slotNamed("u15")), QStringLiteral("U 15:30 to 17:00"));
    QCOMPARE(slotHours(slotNamed("m16")), QStringLiteral("M 16:00 to 17:00"));
    QCOMPARE(slotHours(slotNamed("t8")), QStringLiteral("T 8:00 to 9:30"));
    QCOMPARE(slotHours(slotNamed("w12")), QStringLiteral("W 12:00 to 13:00"));
}

QTEST_MAIN(TestSpokenChange)
#include "test_spokenchange.moc"
