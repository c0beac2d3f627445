/*
 * Checks the exam table's cells, its searches and its change signal, using fillTable to build
 * tables from one-line texts. Rows count from 1, and a row is free before a write and again after
 * clearExamRow. queries_data gives each table together with the answers that queries expects from
 * it.
 */
#include "examtable.h"

#include "subjectbench.h"

#include <QSignalSpy>
#include <QTest>

using namespace slotwise;
using namespace slotwise::testing;

class TestExamTable : public QObject {
    Q_OBJECT
private slots:
    void cellsOfAWrittenRow();
    void queries_data();
    void queries();
    void changesAreAnnounced();
};

void TestExamTable::cellsOfAWrittenRow()
{
    ExamTable table;
    table.writeExamRow(3, {"CS101", "7", "05", "03", "2003", "09", "00", "11", "30"});
    // writeExamRow takes the subject first, but ExamCells starts with the date.
    QCOMPARE(table.examCells(3), (ExamCells{"05/03/2003", "CS101", "7", "09:00 - 11:30"}));
    QCOMPARE(table.examCells(3).time.size(), 13);
    QVERIFY(!table.rowIsFree(3));
    table.clearExamRow(3);
    QCOMPARE(table.examCells(3), ExamCells{});
    QVERIFY(table.rowIsFree(3));
}

void TestExamTable::queries_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("firstFree");
    QTest::addColumn<QList<int>>("onDate");
    QTest::addColumn<bool>("holdsEmpty");
    QTest::addColumn<bool>("isEmpty");

    const QString a = QStringLiteral("AA101 1 05/03/2003 09:00-11:00");
    const QString b = QStringLiteral("BB101 1 06/03/2003 09:00-11:00");
    QTest::newRow("empty") << "" << 1 << QList<int>{} << true << true;
    // Rows 1 and 3 are held and row 2 is free. replace changes a string in place, so it works on a
    // copy of a.
    QTest::newRow("gap is filled first") << a + " | | " + QString(a).replace("AA", "CC") << 2 << QList<int>{1, 3}
                                         << true << false;
    QTest::newRow("other date only") << b << 2 << QList<int>{} << true << false;
    // Regression: a table counted empty while row 1 was free.
    QTest::newRow("only the last row held") << " | | | | | " + b << 1 << QList<int>{} << true << false;
    QStringList six;
    // The six rows differ in name only; they share one date, so the date search must list them
    // all.
    for (const char *name : {"AA101", "BB101", "CC101", "DD101", "EE101", "FF101"})
        six << QString(a).replace("AA101", name);
    QTest::newRow("full") << six.join(" | ") << 0 << QList<int>{1, 2, 3, 4, 5, 6} << false << false;
}

void TestExamTable::queries()
{
    QFETCH(QString, table);
    QFETCH(int, firstFree);
    QFETCH(QList<int>, onDate);
    QFETCH(bool, holdsEmpty);
    QFETCH(bool, isEmpty);

    ExamTable t;
    fillTable(t, table);
    // An empty optional becomes 0, which cannot be mistaken for a row because rows start at 1.
    QCOMPARE(t.firstFreeRow().value_or(0), firstFree);
    QCOMPARE(t.rowsOnDate(QStringLiteral("05/03/2003")), onDate);
    QCOMPARE(t.firstRowOnDate(QStringLiteral("05/03/2003")).value_or(0), onDate.value(0, 0));
    // A free row's Subject cell is "", so "" counts as held while a row is free.
    QCOMPARE(t.holdsSubject(QString()), holdsEmpty);
    QCOMPARE(t.isEmpty(), isEmpty);
}

void TestExamTable::changesAreAnnounced()
{
    ExamTable table;
    QSignalSpy changed(&table, &ExamTable::rowChanged);
    table.writeExamRow(2, {"CS101", "7", "05", "03", "2003", "09", "00", "11", "30"});
    table.clearExamRow(2);
    table.clearExamRow(2); // already free: nothing to show
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 2);
}

// The tests run without an application object. The class is declared in a .cpp, so its moc output
// is included below.
QTEST_APPLESS_MAIN(TestExamTable)
#include "test_examtable.moc"
