// The grid without a mouse, on real X with the accessibility bus: the road
// of one class by keyboard only (type the subject, Ok, F6 into the grid, to
// m9, Space, a Divider step, Delete, F6 back, Print through the dialog), the
// same road through accessibility actions only, Up and Down across rows of
// 60 and 90 minutes, and the exam table read as a table.

#include "e2elayout.h"
#include "pdftools.h"
#include "roadinputs.h"
#include "runningprogram.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTest>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

const QString kButton = QStringLiteral("push button");

} // namespace

class TestGridRoads : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void keyboardOnlyRoad();
    void accessibilityActionsOnlyRoad();
    void upAndDownAcrossRows_data();
    void upAndDownAcrossRows();
    void examTableReadsAsATable();

private:
    // Closes the running program, if any, as a user would, and checks that it
    // ended well.
    void stopProgram();
    // A slot's object, found at its block's starting place when the program
    // started and read now, wherever Divider steps have moved it.
    [[nodiscard]] AccessibleInfo slotNamed(const char *block) const;
    // Types CS101, section 12, 15/06 next year, 9:00 to 11:30 from Text1 and
    // Tabs on to Ok.
    [[nodiscard]] QString typeTheSubject();
    [[nodiscard]] AccessibleInfo slotAt(const char *block) const;
    [[nodiscard]] AccessibleInfo dividerAt(const char *name) const;
    [[nodiscard]] AccessibleInfo buttonAt(ButtonId id) const;
    // The slot that has the focused state, by its block's name; empty when
    // none has.
    [[nodiscard]] QString focusedSlot() const;
    [[nodiscard]] AccessibleRef examTable() const;
    [[nodiscard]] QString examRow(int row) const;
    [[nodiscard]] QStringList cupsOutput() const;

    DesktopUser m_user;
    std::unique_ptr<RunningProgram> m_program;
    QString m_year;
    QString m_cupsOut;
    QHash<QString, AccessibleRef> m_slots;
};

void TestGridRoads::initTestCase()
{
    m_year = roadExamYear();
    if (m_year.isEmpty())
        QSKIP("the year field takes no year after 2030");
    m_cupsOut = cupsOutputDir();
    QVERIFY2(QFileInfo(m_cupsOut).isDir(), kCupsFixtureHint);
}

// Each test starts the program afresh; the rows of the Up and Down table
// share one.
static bool sharesTheProgram()
{
    return qstrcmp(QTest::currentTestFunction(), "upAndDownAcrossRows") == 0;
}

void TestGridRoads::init()
{
    if (!sharesTheProgram())
        stopProgram();
    if (!m_program || !m_program->isRunning()) {
        m_program = std::make_unique<RunningProgram>();
        VERIFY_DONE(m_program->start(QStringLiteral(SLOTWISE_PROGRAM)));
        m_slots.clear();
        for (const SlotSpec &s : kSlots)
            m_slots.insert(QLatin1String(s.block), slotAt(s.block).ref);
    }
}

void TestGridRoads::cleanup()
{
    if (!sharesTheProgram() || QTest::currentTestFailed())
        stopProgram();
}

void TestGridRoads::cleanupTestCase()
{
    stopProgram();
}

void TestGridRoads::stopProgram()
{
    if (m_program && m_program->isRunning())
        QCOMPARE(m_program->closeWindow(QStringLiteral(SLOTWISE_XCLOSE)), 0);
    m_program.reset();
}

AccessibleInfo TestGridRoads::slotNamed(const char *block) const
{
    return m_program->read(m_slots.value(QLatin1String(block)));
}

QString TestGridRoads::typeTheSubject()
{
    if (QString e = m_user.keys({"c", "s", "1", "0", "1", "Tab", "1", "2", "Tab", "1", "5", "Tab", "6", "Tab"});
        !e.isEmpty())
        return e;
    if (QString e = m_user.type(m_year); !e.isEmpty())
        return e;
    return m_user.keys({"Tab", "9", "Tab", "0", "Tab", "1", "1", "Tab", "3", "0", "Tab"});
}

AccessibleInfo TestGridRoads::slotAt(const char *block) const
{
    const auto control = m_program->controlAt(slotSpec(block).blockRect, kButton);
    return control ? *control : AccessibleInfo{};
}

AccessibleInfo TestGridRoads::dividerAt(const char *name) const
{
    const DividerSpec &d = dividerSpec(name);
    for (const AccessibleRef &ref : m_program->controlRefs()) {
        const AccessibleInfo info = m_program->atspi().info(ref);
        if (info.role == u"label" && info.description.startsWith(u"moves the boundary")
            && info.extents.top() == screenRect(d.rect).top()
            && qAbs(info.extents.left() - screenRect(d.rect).left()) <= 20)
            return info;
    }
    return {};
}

AccessibleInfo TestGridRoads::buttonAt(ButtonId id) const
{
    const auto control = m_program->controlAt(buttonRect(id), kButton);
    return control ? *control : AccessibleInfo{};
}

QString TestGridRoads::focusedSlot() const
{
    for (const SlotSpec &s : kSlots) {
        if (slotNamed(s.block).focused)
            return QLatin1String(s.block);
    }
    return {};
}

AccessibleRef TestGridRoads::examTable() const
{
    // The week grid is a table too: the exam table is the one of four columns.
    for (const AccessibleRef &ref : m_program->controlRefs()) {
        if (m_program->atspi().roleName(ref) == u"table" && m_program->atspi().tableColumns(ref) == 4)
            return ref;
    }
    return {};
}

// A row of the exam table read through the table, cells joined by " | ".
QString TestGridRoads::examRow(int row) const
{
    const AccessibleRef table = examTable();
    QStringList cells;
    for (int column = 0; column < 4; ++column)
        cells << m_program->atspi().name(m_program->atspi().tableCell(table, row - 1, column));
    return cells.join(QStringLiteral(" | "));
}

// The print system's output files with their times: a queue writes each
// job to its one file.
QStringList TestGridRoads::cupsOutput() const
{
    QStringList files;
    for (const QFileInfo &f : QDir(m_cupsOut).entryInfoList(QDir::Files))
        files << f.fileName() + u' ' + QString::number(f.lastModified().toMSecsSinceEpoch()) + u' '
                + QString::number(f.size());
    return files;
}

void TestGridRoads::keyboardOnlyRoad()
{
    const QStringList printedBefore = cupsOutput();
    // The window opens with the subject field focused.
    VERIFY_DONE(typeTheSubject());
    QTRY_VERIFY(buttonAt(ButtonId::Ok).focused);
    VERIFY_DONE(m_user.keys({"space"}));
    QTRY_COMPARE(examRow(1), QStringLiteral("15/06/%1 | CS101 | 12 | 09:00 - 11:30").arg(m_year));
    QVERIFY(!m_program->messageBoxShown());

    VERIFY_DONE(m_user.keys({"F6"}));
    QTRY_COMPARE(focusedSlot(), QStringLiteral("s8"));
    VERIFY_DONE(m_user.keys({"Down", "Down", "Right"}));
    QTRY_COMPARE(focusedSlot(), QStringLiteral("m9"));
    VERIFY_DONE(m_user.keys({"space"}));
    QTRY_COMPARE(slotNamed("m9").name, QStringLiteral("CS101"));
    QCOMPARE(slotNamed("m9").description, QStringLiteral("row M, 9:00 to 10:00, CS101"));
    QVERIFY(!m_program->messageBoxShown());

    VERIFY_DONE(m_user.keys({"ctrl+Right"}));
    QTRY_VERIFY(dividerAt("Label56").description.endsWith(u", moved 1 step right"));
    VERIFY_DONE(m_user.keys({"Delete"}));
    QTRY_COMPARE(slotNamed("m9").name, QString());
    QCOMPARE(slotNamed("m9").description, QStringLiteral("row M, 9:00 to 10:00, free"));
    QCOMPARE(focusedSlot(), QStringLiteral("m9"));

    // F6 on to the exam table, then back to Ok.
    VERIFY_DONE(m_user.keys({"F6", "F6"}));
    QTRY_VERIFY(buttonAt(ButtonId::Ok).focused);
    QCOMPARE(focusedSlot(), QString());
    // Tab from Ok: Text6, Remove, Remove All, Print.
    VERIFY_DONE(m_user.keys({"Tab", "Tab", "Tab", "Tab"}));
    QTRY_VERIFY(buttonAt(ButtonId::Print).focused);
    VERIFY_DONE(m_user.keys({"space"}));
    QVERIFY(m_program->waitForDialog(QStringLiteral("Print"), 10000).isValid());
    // The dialog's default button prints on the chosen printer.
    VERIFY_DONE(m_user.keys({"Return"}));
    QTRY_VERIFY(!m_program->hasDialog(QStringLiteral("Print")));
    QTRY_VERIFY_WITH_TIMEOUT(cupsOutput() != printedBefore, 15000);
    QStringList printed = cupsOutput();
    for (const QString &before : printedBefore)
        printed.removeAll(before);
    QVERIFY(!printed.isEmpty());
    const QString pdf = QDir(m_cupsOut).filePath(printed.first().section(u' ', 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(pdfText(pdf).contains(u"CS101"), 15000);
    QVERIFY(!m_program->messageBoxShown());
}

void TestGridRoads::accessibilityActionsOnlyRoad()
{
    const AtspiClient &bus = m_program->atspi();
    VERIFY_DONE(typeTheSubject());
    const AccessibleInfo ok = buttonAt(ButtonId::Ok);
    QVERIFY(bus.actionNames(ok.ref).contains(QStringLiteral("Press")));
    QVERIFY(bus.doAction(ok.ref, int(bus.actionNames(ok.ref).indexOf(QStringLiteral("Press")))));
    QTRY_COMPARE(examRow(1), QStringLiteral("15/06/%1 | CS101 | 12 | 09:00 - 11:30").arg(m_year));

    const AccessibleInfo m9 = slotNamed("m9");
    QVERIFY(m9.ref.isValid());
    // m9 also moves the Divider at its right edge.
    QCOMPARE(bus.actionNames(m9.ref), (QStringList{"Place", "Free", "Move boundary left", "Move boundary right"}));
    QVERIFY(bus.doAction(m9.ref, 0));
    QTRY_COMPARE(bus.name(m9.ref), QStringLiteral("CS101"));
    QCOMPARE(bus.description(m9.ref), QStringLiteral("row M, 9:00 to 10:00, CS101"));

    // Place on a held slot: the call answers at once, the message box opens
    // after it.
    qint64 answeredIn = -1;
    QVERIFY(bus.doAction(m9.ref, 0, &answeredIn));
    QVERIFY2(answeredIn < 1000, qPrintable(QString::number(answeredIn)));
    const std::optional<MessageBoxSeen> box = m_program->waitForMessageBox(5000);
    QVERIFY(box);
    QVERIFY(box->texts.contains(QStringLiteral("Disagreement in the Class Time")));
    VERIFY_DONE(m_program->dismiss(*box, m_user));

    const AccessibleInfo label56 = dividerAt("Label56");
    QVERIFY(label56.ref.isValid());
    QCOMPARE(bus.actionNames(label56.ref), (QStringList{"Move left", "Move right"}));
    QVERIFY(bus.doAction(label56.ref, 1));
    QTRY_VERIFY(bus.description(label56.ref).endsWith(u", moved 1 step right"));
    const AccessibleInfo label19 = m_program->controlAt(dividerSpec("Label19").rect, QStringLiteral("label")).value();
    QCOMPARE(bus.actionNames(label19.ref), QStringList());

    QVERIFY(bus.doAction(m9.ref, 1));
    QTRY_COMPARE(bus.name(m9.ref), QString());
    QVERIFY(!m_program->messageBoxShown());

    const QStringList printedBefore = cupsOutput();
    const AccessibleInfo print = buttonAt(ButtonId::Print);
    QVERIFY(bus.doAction(print.ref, int(bus.actionNames(print.ref).indexOf(QStringLiteral("Press")))));
    const AccessibleRef dialog = m_program->waitForDialog(QStringLiteral("Print"), 10000);
    QVERIFY(dialog.isValid());
    const std::optional<AccessibleInfo> printButton =
        bus.find(dialog, [](const AccessibleInfo &i) { return i.role == u"push button" && i.name == u"Print"; });
    QVERIFY(printButton);
    QVERIFY(bus.doAction(printButton->ref, int(bus.actionNames(printButton->ref).indexOf(QStringLiteral("Press")))));
    QTRY_VERIFY(!m_program->hasDialog(QStringLiteral("Print")));
    QTRY_VERIFY_WITH_TIMEOUT(cupsOutput() != printedBefore, 15000);
}

// Keys from s8 in the grid, and the slot they reach.
void TestGridRoads::upAndDownAcrossRows_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("reached");

    QTest::newRow("s8 Down to u8") << QStringList{"Down"} << "u8";
    QTest::newRow("s10 Down to u9 (10:00 in 9:30-11:00)") << QStringList{"Right", "Right", "Down"} << "u9";
    QTest::newRow("m11 Up to u11") << QStringList{"Down", "Down", "Right", "Right", "Right", "Up"} << "u11";
    QTest::newRow("m10 Up to u9") << QStringList{"Down", "Down", "Right", "Right", "Up"} << "u9";
    QTest::newRow("u9 Up to s9 (9:30 in 9:00-10:00)") << QStringList{"Down", "Right", "Up"} << "s9";
    QTest::newRow("t15 Down to w15, End of t") << QStringList{"Down", "Down", "Down", "End", "Down"} << "w15";
    QTest::newRow("w8 Down stays") << QStringList{"Down", "Down", "Down", "Down", "Down"} << "w8";
}

void TestGridRoads::upAndDownAcrossRows()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, reached);

    // Into the grid, and back to s8: every row's first slot starts at 8:00.
    if (focusedSlot().isEmpty())
        VERIFY_DONE(m_user.keys({"F6"}));
    VERIFY_DONE(m_user.keys({"Home", "Up", "Up", "Up", "Up"}));
    QTRY_COMPARE(focusedSlot(), QStringLiteral("s8"));
    VERIFY_DONE(m_user.keys(keys));
    QTRY_COMPARE(focusedSlot(), reached);
}

void TestGridRoads::examTableReadsAsATable()
{
    VERIFY_DONE(typeTheSubject());
    QTRY_VERIFY(buttonAt(ButtonId::Ok).focused);
    VERIFY_DONE(m_user.keys({"space"}));
    const AccessibleRef table = examTable();
    QVERIFY(table.isValid());
    const AtspiClient &bus = m_program->atspi();
    QCOMPARE(bus.tableRows(table), 6);
    QCOMPARE(bus.tableColumns(table), 4);
    QTRY_COMPARE(examRow(1), QStringLiteral("15/06/%1 | CS101 | 12 | 09:00 - 11:30").arg(m_year));
    QCOMPARE(examRow(6), QStringLiteral(" |  |  | "));
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers << bus.name(bus.columnHeader(table, column));
    QCOMPARE(headers, (QStringList{"Date of exam", "Subject", "Section", "Exam Time"}));
    // Each cell stands where its label is drawn.
    QCOMPARE(bus.info(bus.tableCell(table, 0, 1)).extents, screenRect(examCellRect(1, 1)));

    // The week grid reads as a table too: five day rows, eighteen half-hour
    // columns, a slot the cell at each of its columns.
    AccessibleRef grid;
    for (const AccessibleRef &ref : m_program->controlRefs()) {
        if (bus.roleName(ref) == u"table" && bus.tableColumns(ref) == 18)
            grid = ref;
    }
    QVERIFY(grid.isValid());
    QCOMPARE(bus.name(grid), QStringLiteral("Week grid"));
    QCOMPARE(bus.tableRows(grid), 5);
    QCOMPARE(bus.description(bus.tableCell(grid, 3, 4)), QStringLiteral("row T, 9:30 to 11:00, free"));
    QCOMPARE(bus.description(bus.tableCell(grid, 3, 5)), QStringLiteral("row T, 9:30 to 11:00, free"));
    QCOMPARE(bus.name(bus.columnHeader(grid, 0)), QStringLiteral("8:00"));
}

QTEST_MAIN(TestGridRoads)
#include "test_gridroads.moc"
