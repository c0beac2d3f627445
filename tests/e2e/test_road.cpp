// The real program on its own X server, used as a student would: a subject
// typed in and registered, placed in a slot, a Divider moved, a clashing exam
// refused, a second subject registered and removed again, the sheet printed
// to a PDF file through the real print dialog, and the window closed from the
// window manager's close request. Input is real X input only; what the user
// sees is read back over the accessibility bus and from screenshots.
//
// The steps share one run of the program and build on each other, in order;
// after a failed step the rest are skipped.

#include "e2elayout.h"
#include "pdftools.h"
#include "printdialoguser.h"
#include "roadinputs.h"
#include "runningprogram.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace slotwise;
using namespace slotwise::testing;

// Qt Test calls the private slots in the order they are declared, so the declarations below set
// the order of the road, and moving one changes what the next step finds. Controls are looked up
// in a list read once at the start, while their text, name and state are read afresh from the
// program for each check.
class TestRoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensReadyForTheFirstSubject();
    void typesTheFirstSubject();
    void okRegistersIt();
    void leftClickPlacesItInM9();
    void rightClickMovesADivider();
    void clashingExamIsRefused();
    void secondSubjectIsRegisteredAndRemoved();
    void printsTheSheetToAPdfFile();
    void closeRequestEndsWithStatusZero();

private:
    [[nodiscard]] AccessibleRef controlRef(const TwipRect &r, const QString &role) const;
    [[nodiscard]] QString fieldText(FieldId id) const;
    [[nodiscard]] QString labelText(const TwipRect &r) const;
    // A slot's name as a screen reader reads it: one object at its block.
    [[nodiscard]] QString slotText(const SlotSpec &slot) const;
    [[nodiscard]] bool enabled(const TwipRect &r, const QString &role) const;
    [[nodiscard]] QString clickField(FieldId id);
    [[nodiscard]] QString clickButton(ButtonId id);
    [[nodiscard]] QString exam(int row) const;

    DesktopUser m_user;
    RunningProgram m_program;
    // The extents stay those of the start even after a control has moved, so the rectangles of the
    // layout keep working as lookup keys.
    QList<AccessibleInfo> m_controls; // the main window's controls as they opened
    QTemporaryDir m_work;
    // Both exams use this one year, so they fall on the same date and only their hours decide
    // whether they clash.
    QString m_year;
    QString m_cupsOut;
    QByteArray m_failedStep; // the road ends at the first step that fails
};

void TestRoad::initTestCase()
{
    m_year = roadExamYear();
    // A skip in initTestCase leaves out all the steps, so without a usable year the program is not
    // even started.
    if (m_year.isEmpty())
        QSKIP("the year field takes no year after 2030");
    m_cupsOut = cupsOutputDir();
    // The directory has to exist now: QDir lists a missing directory as empty, and the printing
    // step would then pass without showing that no job went to a printer.
    QVERIFY2(QFileInfo(m_cupsOut).isDir(), kCupsFixtureHint);
    QVERIFY(m_work.isValid());

    VERIFY_DONE(m_program.start(QStringLiteral(SLOTWISE_PROGRAM)));
    for (const AccessibleRef &child : m_program.controlRefs())
        m_controls << m_program.read(child);
}

void TestRoad::init()
{
    if (!m_failedStep.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the road ended at %1").arg(QString::fromLatin1(m_failedStep))));
}

void TestRoad::cleanup()
{
    // A skipped step does not count as failed, so the name kept here stays that of the first step
    // that failed.
    if (QTest::currentTestFailed())
        m_failedStep = QTest::currentTestFunction();
}

// Finds a control by its role and the place it had when the program opened. The rectangle must
// match to the pixel. Without a match the result is an invalid reference, which the opening step
// rules out for the fields and buttons of the layout.
AccessibleRef TestRoad::controlRef(const TwipRect &r, const QString &role) const
{
    const QRect wanted = screenRect(r);
    for (const AccessibleInfo &control : m_controls) {
        if (control.extents == wanted && control.role == role)
            return control.ref;
    }
    return {};
}

QString TestRoad::fieldText(FieldId id) const
{
    return m_program.read(controlRef(fieldRect(id), QStringLiteral("text"))).text;
}

QString TestRoad::labelText(const TwipRect &r) const
{
    return m_program.read(controlRef(r, QStringLiteral("label"))).name;
}

QString TestRoad::slotText(const SlotSpec &slot) const
{
    return m_program.read(controlRef(slot.blockRect, QStringLiteral("push button"))).name;
}

bool TestRoad::enabled(const TwipRect &r, const QString &role) const
{
    return m_program.read(controlRef(r, role)).enabled;
}

QString TestRoad::clickField(FieldId id)
{
    return m_user.click(screenCentre(fieldRect(id)));
}

QString TestRoad::clickButton(ButtonId id)
{
    return m_user.click(screenCentre(buttonRect(id)));
}

// A row of the exam table as the user reads it, cells joined by " | ".
QString TestRoad::exam(int row) const
{
    QStringList cells;
    for (int column = 0; column < 4; ++column)
        cells << m_program.read(controlRef(examCellRect(row, column), QStringLiteral("cell"))).name;
    // Four empty cells still give three separators, so an empty row reads " |  |  | " and not an
    // empty string.
    return cells.join(QStringLiteral(" | "));
}

void TestRoad::opensReadyForTheFirstSubject()
{
    // Every control sits where the layout puts it, on the screen.
    for (const FieldSpec &f : kFields)
        QVERIFY2(controlRef(f.rect, QStringLiteral("text")).isValid(), f.name);
    for (const ButtonSpec &b : kButtons)
        QVERIFY2(controlRef(b.rect, QStringLiteral("push button")).isValid(), b.name);

    QCOMPARE(labelText(panelLabelRect("Label39")), QStringLiteral("Add Subjects"));
    QCOMPARE(labelText(panelLabelRect("Label24")), QStringLiteral("The Chosen Subject :"));
    QCOMPARE(labelText(panelLabelRect("Title")), QString());
    QCOMPARE(m_program.read(controlRef(buttonRect(ButtonId::Ok), QStringLiteral("push button"))).name,
             QStringLiteral("Ok"));
    // The focus may arrive a moment after the window is up, so this is polled; the checks around
    // it read a state that needs no waiting.
    QTRY_VERIFY(m_program.read(controlRef(fieldRect(FieldId::SubjectName), QStringLiteral("text"))).focused);
    QVERIFY(enabled(buttonRect(ButtonId::Print), QStringLiteral("push button")));
    // With no subject registered there is nothing to remove. okRegistersIt checks that the same
    // three controls become enabled.
    QVERIFY(!enabled(fieldRect(FieldId::RemoveName), QStringLiteral("text")));
    QVERIFY(!enabled(buttonRect(ButtonId::Remove), QStringLiteral("push button")));
    QVERIFY(!enabled(buttonRect(ButtonId::RemoveAll), QStringLiteral("push button")));
}

void TestRoad::typesTheFirstSubject()
{
    // Both offers are digits that the fields could hold, 21 as a day and 07 as the start of a
    // year, so a paste that got through would show up in the comparisons below.
    VERIFY_DONE(m_user.offerSelection(QStringLiteral("clipboard"), QStringLiteral("21")));
    VERIFY_DONE(m_user.offerSelection(QStringLiteral("primary"), QStringLiteral("07")));

    VERIFY_DONE(clickField(FieldId::SubjectName));
    // Typed in lower case and expected back as CS101. Each Tab moves on in the order name,
    // section, day, month, year, start hour, start minute, end hour, end minute, and the last one
    // lands on Ok.
    VERIFY_DONE(m_user.keys({"c", "s", "1", "0", "1", "Tab", "1", "2", "Tab"}));
    // Text2: the clipboard is refused, the keypad types digits.
    VERIFY_DONE(m_user.keys({"ctrl+v"}));
    VERIFY_DONE(m_user.keys({"KP_1", "KP_5"}, true));
    VERIFY_DONE(m_user.keys({"Tab", "6"}));
    // Text10: the middle button does not paste the primary selection.
    VERIFY_DONE(m_user.click(screenCentre(fieldRect(FieldId::ExamYear)), 2));
    VERIFY_DONE(clickField(FieldId::ExamYear));
    VERIFY_DONE(m_user.type(m_year));
    VERIFY_DONE(m_user.keys({"Tab", "9", "Tab", "0", "Tab", "1", "1", "Tab", "3", "0", "Tab"}));

    // The focus reaches Ok with the last Tab, after all the earlier keys have been handled.
    // Waiting for it here lets the fields be compared once, without polling.
    QTRY_VERIFY(m_program.read(controlRef(buttonRect(ButtonId::Ok), QStringLiteral("push button"))).focused);
    QCOMPARE(fieldText(FieldId::SubjectName), QStringLiteral("CS101"));
    QCOMPARE(fieldText(FieldId::Section), QStringLiteral("12"));
    QCOMPARE(fieldText(FieldId::ExamDay), QStringLiteral("15"));
    QCOMPARE(fieldText(FieldId::ExamMonth), QStringLiteral("6"));
    QCOMPARE(fieldText(FieldId::ExamYear), m_year);
    QCOMPARE(fieldText(FieldId::StartHour), QStringLiteral("9"));
    QCOMPARE(fieldText(FieldId::StartMinute), QStringLiteral("0"));
    QCOMPARE(fieldText(FieldId::EndHour), QStringLiteral("11"));
    QCOMPARE(fieldText(FieldId::EndMinute), QStringLiteral("30"));
    QVERIFY(!m_program.messageBoxShown());
}

void TestRoad::okRegistersIt()
{
    VERIFY_DONE(clickButton(ButtonId::Ok));
    // The table pads what was typed: month 6 becomes 06, hour 9 with minute 0 becomes 09:00. The
    // row is awaited first, and the other effects of the click are then read once.
    QTRY_COMPARE(exam(1), QStringLiteral("15/06/%1 | CS101 | 12 | 09:00 - 11:30").arg(m_year));
    QVERIFY(!m_program.messageBoxShown());
    QCOMPARE(labelText(panelLabelRect("Title")), QStringLiteral("CS101"));
    QCOMPARE(exam(2), QStringLiteral(" |  |  | "));
    // Registering empties the fields, and clashingExamIsRefused relies on that when it types
    // straight into them.
    for (const FieldSpec &f : kFields)
        QCOMPARE(fieldText(f.id), QString());
    QVERIFY(enabled(fieldRect(FieldId::RemoveName), QStringLiteral("text")));
    QVERIFY(enabled(buttonRect(ButtonId::Remove), QStringLiteral("push button")));
    QVERIFY(enabled(buttonRect(ButtonId::RemoveAll), QStringLiteral("push button")));
}

void TestRoad::leftClickPlacesItInM9()
{
    const SlotSpec &m9 = slotSpec("m9");
    const SlotSpec &m10 = slotSpec("m10");
    // A click places the chosen subject, the one shown in Title, which is CS101 since the previous
    // step.
    VERIFY_DONE(m_user.click(screenCentre(m9.blockRect)));
    QTRY_COMPARE(slotText(m9), QStringLiteral("CS101"));
    QVERIFY(!m_program.messageBoxShown());
    QCOMPARE(slotText(m10), QString());

    QString problem;
    const QImage screen = m_user.screenshot(&problem);
    QVERIFY2(!screen.isNull(), qPrintable(problem));
    // Above the tag, inside the block.
    const QPoint inM9 = screenPoint(m9.blockRect.left + 400, m9.blockRect.top + 60);
    const QPoint inM10 = screenPoint(m10.blockRect.left + 400, m10.blockRect.top + 60);
    // The first comparison ties the block to its colour role, the second pins that role to plain
    // black, so a wrongly resolved role cannot satisfy both. The neighbour m10 shows that the
    // colour stays within the clicked slot.
    QCOMPARE(colourAt(screen, inM9), colourName(resolveColour(ColourRole::MenuText)));
    QCOMPARE(colourAt(screen, inM9), QStringLiteral("#000000"));
    QCOMPARE(colourAt(screen, inM10), colourName(resolveColour(ColourRole::InactiveCaptionText)));
}

void TestRoad::rightClickMovesADivider()
{
    const DividerSpec &label52 = dividerSpec("Label52");
    // The reference is taken once and kept, because the list holds only the opening rectangles and
    // a lookup by the new place would find nothing.
    const AccessibleRef divider = controlRef(label52.rect, QStringLiteral("label"));
    QVERIFY(divider.isValid());
    VERIFY_DONE(m_user.click(screenCentre(label52.rect), 3));

    TwipRect moved = label52.rect;
    // One right click shifts the Divider 50 twips to the right, from 1440 to 1490 as the probes of
    // the printing step spell out.
    moved.left += 50;
    QTRY_COMPARE(m_program.read(divider).extents, screenRect(moved));
    QVERIFY(!m_program.messageBoxShown());

    const QImage screen = m_user.screenshot();
    const int middle = label52.rect.top + label52.rect.height / 2;
    // The first point lies 15 twips inside the new place. The second lies 5 twips inside the old
    // one, at 1445 and so left of the new edge at 1490, where the background must be back.
    QCOMPARE(colourAt(screen, screenPoint(moved.left + 15, middle)), colourName(resolveColour(ColourRole::Desktop)));
    QCOMPARE(colourAt(screen, screenPoint(label52.rect.left + 5, middle)),
             colourName(resolveColour(ColourRole::InactiveCaptionText)));
}

void TestRoad::clashingExamIsRefused()
{
    VERIFY_DONE(clickField(FieldId::SubjectName));
    // The exam runs from 10:00 to 12:00 on the date of CS101, so it overlaps 09:00 - 11:30 from
    // 10:00 on. Month and minutes are typed with their leading zeros, which the fields keep.
    VERIFY_DONE(m_user.keys({"m", "a", "2", "1", "2", "Tab", "3", "Tab", "1", "5", "Tab", "0", "6", "Tab"}));
    VERIFY_DONE(m_user.type(m_year));
    VERIFY_DONE(m_user.keys({"Tab", "1", "0", "Tab", "0", "0", "Tab", "1", "2", "Tab", "0", "0"}));
    // The last field typed must be complete before Ok is clicked, or the click could meet a
    // half-filled form.
    QTRY_COMPARE(fieldText(FieldId::EndMinute), QStringLiteral("00"));
    VERIFY_DONE(clickButton(ButtonId::Ok));

    const std::optional<MessageBoxSeen> box = m_program.waitForMessageBox(5000);
    QVERIFY2(box, "no message box");
    QCOMPARE(box->texts, (QStringList{QStringLiteral("Disagreement in the final exam"), QStringLiteral("OK")}));
    // The box has to be gone before the main window is used again in the next step.
    VERIFY_DONE(m_program.dismiss(*box, m_user));

    // A refusal leaves the table and the chosen subject alone and keeps what was typed. The next
    // step depends on this, since it edits only the two hours.
    QCOMPARE(exam(2), QStringLiteral(" |  |  | "));
    QCOMPARE(labelText(panelLabelRect("Title")), QStringLiteral("CS101"));
    QCOMPARE(fieldText(FieldId::SubjectName), QStringLiteral("MA212"));
    QCOMPARE(fieldText(FieldId::StartHour), QStringLiteral("10"));
}

void TestRoad::secondSubjectIsRegisteredAndRemoved()
{
    // The student moves the exam to the afternoon.
    VERIFY_DONE(clickField(FieldId::StartHour));
    // End puts the caret behind both digits wherever the click left it, and two BackSpaces then
    // empty the field for the new hour.
    VERIFY_DONE(m_user.keys({"End", "BackSpace", "BackSpace", "1", "3"}));
    VERIFY_DONE(clickField(FieldId::EndHour));
    VERIFY_DONE(m_user.keys({"End", "BackSpace", "BackSpace", "1", "5"}));
    QTRY_COMPARE(fieldText(FieldId::EndHour), QStringLiteral("15"));
    VERIFY_DONE(clickButton(ButtonId::Ok));
    // With 10 changed to 13 and 12 to 15 the exam starts after 11:30, so the same date is
    // accepted. The minutes are still those of the refused attempt.
    QTRY_COMPARE(exam(2), QStringLiteral("15/06/%1 | MA212 | 3 | 13:00 - 15:00").arg(m_year));
    QVERIFY(!m_program.messageBoxShown());
    QCOMPARE(labelText(panelLabelRect("Title")), QStringLiteral("MA212"));

    const SlotSpec &t14 = slotSpec("t14");
    VERIFY_DONE(m_user.click(screenCentre(t14.blockRect)));
    QTRY_COMPARE(slotText(t14), QStringLiteral("MA212"));

    VERIFY_DONE(clickField(FieldId::RemoveName));
    VERIFY_DONE(m_user.keys({"m", "a"}));
    VERIFY_DONE(m_user.keys({"KP_2", "KP_1", "KP_2"}, true));
    QTRY_COMPARE(fieldText(FieldId::RemoveName), QStringLiteral("MA212"));
    VERIFY_DONE(clickButton(ButtonId::Remove));
    // Removal clears the table row, the slot and Title together, because MA212 was also the chosen
    // subject. CS101 keeps its row and its slot, and with one subject left Remove stays enabled.
    QTRY_COMPARE(exam(2), QStringLiteral(" |  |  | "));
    QVERIFY(!m_program.messageBoxShown());
    QCOMPARE(slotText(t14), QString());
    QCOMPARE(labelText(panelLabelRect("Title")), QString());
    QCOMPARE(exam(1), QStringLiteral("15/06/%1 | CS101 | 12 | 09:00 - 11:30").arg(m_year));
    QCOMPARE(slotText(slotSpec("m9")), QStringLiteral("CS101"));
    QVERIFY(enabled(buttonRect(ButtonId::Remove), QStringLiteral("push button")));

    const QImage screen = m_user.screenshot();
    QCOMPARE(colourAt(screen, screenPoint(t14.blockRect.left + 400, t14.blockRect.top + 60)),
             colourName(resolveColour(ColourRole::InactiveCaptionText)));
}

void TestRoad::printsTheSheetToAPdfFile()
{
    const QString pdf = m_work.filePath(QStringLiteral("week.pdf"));
    PrintDialogUser dialog(m_program, m_user);
    VERIFY_DONE(dialog.open());
    // Laser is what the dialog offers first, so the file output has to be chosen before a file
    // name is set.
    QCOMPARE(dialog.chosen(), QStringLiteral("Laser"));
    VERIFY_DONE(dialog.choose(PrintDialogUser::kPrintToFile));
    VERIFY_DONE(dialog.setFileName(pdf));
    VERIFY_DONE(dialog.press(QStringLiteral("Print")));
    QTRY_VERIFY(!dialog.isOpen());
    // The dialog closing does not yet mean that the file is written, so its size is awaited
    // separately before anything is read from it.
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(!m_program.messageBoxShown());
    // An empty directory shows that the job went to the file alone and not to the printer as well.
    QCOMPARE(QDir(m_cupsOut).entryList(QDir::Files), QStringList());

    QCOMPARE(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    for (const QString &expected : {QStringLiteral("Slotwise"), QStringLiteral("CS101"),
                                    QStringLiteral("15/06/") + m_year, QStringLiteral("09:00 - 11:30")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    QVERIFY2(!text.contains(u"MA212"), "the removed subject is not printed");

    const SheetOnPage sheet(renderFirstPage(pdf, 200));
    QVERIFY(sheet.isValid());
    // On the sheet the grid stands 720 twips lower than in the window.
    struct Probe {
        // The coordinates are twips on the sheet, each the left or top edge of an item plus an
        // offset into it. For m9 the height is 1680 + 720 + 90 = 2490, which is 90 twips below the
        // top of its block.
        const char *what;
        int x;
        int y;
        ColourRole role;
    };
    // The sheet uses other colour roles than the window: ScrollBar instead of MenuText for an
    // occupied slot, MenuBar instead of InactiveCaptionText for a free one, and WindowFrame
    // instead of Desktop for a Divider.
    const Probe probes[] = {
        {"occupied m9", 1440 + 400, 1680 + 720 + 90, ColourRole::ScrollBar},
        {"free t14", 5640 + 600, 2280 + 720 + 90, ColourRole::MenuBar},
        {"moved Label52", 1490 + 15, 480 + 720 + 300, ColourRole::WindowFrame},
        {"where Label52 was", 1440 + 5, 480 + 720 + 300, ColourRole::MenuBar},
    };
    for (const Probe &probe : probes)
        QVERIFY2(near(sheet.colourAt(probe.x, probe.y), resolveColour(probe.role)),
                 qPrintable(QStringLiteral("%1: %2").arg(probe.what, describe(sheet.colourAt(probe.x, probe.y)))));
}

void TestRoad::closeRequestEndsWithStatusZero()
{
    // This has to be the last step, since no program is left to read from afterwards.
    QCOMPARE(m_program.closeWindow(QStringLiteral(SLOTWISE_XCLOSE)), 0);
}

// The test process needs no GUI of its own, because the window belongs to the separate program it
// starts.
QTEST_GUILESS_MAIN(TestRoad)
#include "test_road.moc"
