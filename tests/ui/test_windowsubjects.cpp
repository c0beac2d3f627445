// Subjects registered, chosen and removed through the real window: typed with
// QTest into the fields, with the buttons pressed like a user would.

#include "subjectoracle.h"
#include "subjecttext.h"
#include "windowdriver.h"

#include "rolecolour.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// Joins the entry fields in kEntryOrder with spaces and writes an empty one as "_". This is the
// notation typeEntry() is given, so what was typed and what is left can be compared token by
// token: name, section, day, month, year, then start and end as hour and minute.
QString entryShown(const MainWindow &w)
{
    QStringList parts;
    for (FieldId id : kEntryOrder) {
        const QString t = control<QLineEdit>(w, fieldName(id))->text();
        parts << (t.isEmpty() ? QStringLiteral("_") : t);
    }
    return parts.join(u' ');
}

// Reads the four labels of one exam table row, sub1d, sub1, sub1s and sub1t for row 1, as
// date|name|section|time. An empty row still has its three separators, so a free row compares
// equal to "|||".
QString rowShown(const MainWindow &w, int row)
{
    QStringList cells;
    for (const char *suffix : {"d", "", "s", "t"}) {
        const QByteArray name = "sub" + QByteArray::number(row) + suffix;
        cells << control<QLabel>(w, name.constData())->text();
    }
    return cells.join(u'|');
}

// Presses "Ok" with a simulated mouse click. The held-key test also presses it through
// QPushButton::click(), which leaves the focus where it was.
void pressOk(MainWindow &w)
{
    click(w, "Command2");
}

bool enabled(const MainWindow &w, const char *name)
{
    return control(w, name)->isEnabled();
}

} // namespace

// Drives the real window through its controls and compares what it then shows. QtTest uses one
// object of this class for all the test functions, so state that must not leak from one to the
// next belongs in the window, which init() opens afresh and cleanup() deletes for each data row.
class TestWindowSubjects : public QObject {
    Q_OBJECT
private slots:
    void init() { m_window = openWindow(m_messages, &m_clock); }
    // Deletes the window while the recorder and the clock it was opened with are still alive. The
    // exchange leaves null behind, so no stale pointer remains between rows, and deleting null is
    // harmless.
    void cleanup() { delete std::exchange(m_window, nullptr); }

    void roadOfOneClass();
    void okThroughTheWindow_data();
    void okThroughTheWindow();
    void typingAfterAPress_data();
    void typingAfterAPress();
    void sixSubjectsThenRemoveOneThenAll();
    void removeByLowerCaseName();
    void removeMessagesInOrder_data();
    void removeMessagesInOrder();
    void nameTypedOverASelectedName();
    void addPanelOpenWhileARowIsFree();
    void okAfterAKeyHeldInAField_data();
    void okAfterAKeyHeldInAField();

private:
    MainWindow *m_window = nullptr;
    // Collects the messages in place of a user reading them. takeAll() hands them over and empties
    // the list, while reading `shown` leaves them there, so a test with several presses takes them
    // after each one.
    RecordingMessages m_messages;
    // Today for the window is 22 December 2026. The rows on old dates are built around this day,
    // so moving it means changing them too.
    FixedClock m_clock{QDate(2026, 12, 22)};
};

// One subject from typing to the grid: the entry is registered in row 1, becomes the chosen
// subject, and a click on a block then writes it into that slot.
void TestWindowSubjects::roadOfOneClass()
{
    MainWindow &w = *m_window;
    typeEntry(w, QStringLiteral("cs101 3 5 3 2027 9 0 11 0"));
    // CS101 is two letters and three digits, hence 5. It is read before "Ok", because an accepted
    // entry empties the fields.
    QCOMPARE(w.formVariables().nameExpectedLength, qint16(5));
    pressOk(w);
    QCOMPARE(m_messages.shown, QStringList());
    // The entry's 5 3 2027 and 9 0 11 0 come out padded to two digits, day before month. The name
    // is in upper case although it was typed in lower case.
    QCOMPARE(rowShown(w, 1), QStringLiteral("05/03/2027|CS101|3|09:00 - 11:00"));
    QCOMPARE(control<QLabel>(w, "Title")->text(), QStringLiteral("CS101"));
    QCOMPARE(entryShown(w), QStringLiteral("_ _ _ _ _ _ _ _ _"));
    for (const char *name : {"Text6", "Command3", "Command4", "Command2", "Text1"})
        QVERIFY2(enabled(w, name), name);

    // The click goes to the block m9 and the name appears under the tag mm9. Both take the filled
    // colour, so the two backgrounds are checked apart.
    click(w, "m9");
    QCOMPARE(gridText(w, "mm9"), QStringLiteral("CS101"));
    QCOMPARE(gridBackground(w, "m9"), toQColor(ColourRole::MenuText));
    QCOMPARE(gridBackground(w, "mm9"), toQColor(ColourRole::MenuText));
    QCOMPARE(m_messages.shown, QStringList());
}

// Each row gives an entry, the one message it must raise (empty for none), the fields afterwards
// and the chosen subject in Title. A refused entry stays in its fields, with day, month and times
// padded and section and year as typed; an accepted one leaves nine "_".
void TestWindowSubjects::okThroughTheWindow_data()
{
    QTest::addColumn<QString>("first"); // accepted first, or empty
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fieldsAfter");
    QTest::addColumn<QString>("chosenAfter");

    QTest::newRow("missing section, zeros and upper case stay")
        << "" << "ab12 _ 5 3 2027 9 0 11 0" << "Missing Information" << "AB12 _ 05 03 2027 09 00 11 00" << "";
    QTest::newRow("31 February is no date")
        << "" << "MA201 2 31 2 2027 9 0 11 0" << "Wrong Date" << "MA201 2 31 02 2027 09 00 11 00" << "";
    QTest::newRow("section 0") << "" << "MA201 0 1 2 2027 9 0 11 0" << "Wrong Section"
                               << "MA201 0 01 02 2027 09 00 11 00" << "";
    // The day before the fixed clock's 22 December 2026 is refused. The row "today passes" below
    // enters the 22nd itself, so the two pin the limit from both sides.
    QTest::newRow("yesterday is old") << "" << "ma201 2 21 12 2026 9 0 11 0" << "Old Date"
                                      << "MA201 2 21 12 2026 09 00 11 00" << "";
    QTest::newRow("a year typed as 3 is old")
        << "" << "MA201 2 1 1 3 9 0 11 0" << "Old Date" << "MA201 2 01 01 3 09 00 11 00" << "";
    QTest::newRow("today passes") << "" << "MA201 2 22 12 2026 9 0 11 0" << "" << "_ _ _ _ _ _ _ _ _" << "MA201";
    QTest::newRow("empty exam time") << "" << "MA201 2 1 2 2027 10 0 10 0" << "Check The Time Of The Final Exam"
                                     << "MA201 2 01 02 2027 10 00 10 00" << "";
    // 10:00 to 12:00 cuts into CS101's 9:00 to 11:00 on 5 March, so the entry is refused and CS101
    // stays chosen.
    QTest::newRow("same day, overlapping")
        << "CS101 3 5 3 2027 9 0 11 0" << "MA201 2 5 3 2027 10 0 12 0" << "Disagreement in the final exam"
        << "MA201 2 05 03 2027 10 00 12 00" << "CS101";
    // Starting at 11:00, just when CS101 ends, is no clash: an exam's end does not count as taken
    // time.
    QTest::newRow("same day, end to start")
        << "CS101 3 5 3 2027 9 0 11 0" << "MA201 2 5 3 2027 11 0 12 0" << "" << "_ _ _ _ _ _ _ _ _" << "MA201";
    QTest::newRow("a name one digit short")
        << "" << "MA20 2 5 3 2027 9 0 11 0" << "Uncomplete Subject Name" << "MA20 2 05 03 2027 09 00 11 00" << "";
    // 12:00 to 13:00 is clear of CS101's exam on the same day, so the times give no reason to
    // refuse. The name MA20, with two digits instead of three, must still be caught.
    QTest::newRow("one digit short on a shared date")
        << "CS101 3 5 3 2027 9 0 11 0" << "MA20 2 5 3 2027 12 0 13 0" << "Uncomplete Subject Name"
        << "MA20 2 05 03 2027 12 00 13 00" << "CS101";
    // The typed name matches CS101 once in upper case, so the press selects instead of
    // registering. The other section and date raise nothing, and the fields stay filled, unlike
    // after a new subject is accepted.
    QTest::newRow("a registered name typed again selects it")
        << "CS101 3 5 3 2027 9 0 11 0" << "cs101 4 6 3 2027 9 0 11 0" << "" << "CS101 4 06 03 2027 09 00 11 00"
        << "CS101";
    // With eight fields empty this would be "Missing Information" for an unknown name. A
    // registered name must therefore be looked up before the empty fields are reported.
    QTest::newRow("complete name alone selects")
        << "CS101 3 5 3 2027 9 0 11 0" << "CS101 _ _ _ _ _ _ _ _" << "" << "CS101 _ _ _ _ _ _ _ _" << "CS101";
    // Complete is judged from the name typed: letters, then three digits.
    QTest::newRow("regression, MATHS accepted with the X left by CS101")
        << "CS101 3 5 3 2027 9 0 11 0" << "maths 2 6 3 2027 9 0 11 0" << "Uncomplete Subject Name"
        << "MATHS 2 06 03 2027 09 00 11 00" << "CS101";
    // The 1 after the single letter C must stay out, so that S and E can still follow and the
    // three digits after them complete CSE101.
    QTest::newRow("regression, keys C 1 S E 1 0 1 gave CS10, accepted")
        << "" << "c1se101 2 6 3 2027 9 0 11 0" << "" << "_ _ _ _ _ _ _ _ _" << "CSE101";
    QTest::newRow("every field empty") << "" << "_ _ _ _ _ _ _ _ _" << "Missing Information" << "_ _ _ _ _ _ _ _ _"
                                       << "";
}

// Registers `first` if there is one, then enters `entry` and compares message, fields, title and
// the state of the name field.
void TestWindowSubjects::okThroughTheWindow()
{
    QFETCH(QString, first);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, fieldsAfter);
    QFETCH(QString, chosenAfter);

    MainWindow &w = *m_window;
    if (!first.isEmpty()) {
        typeEntry(w, first);
        pressOk(w);
        QCOMPARE(m_messages.takeAll(), QStringList());
        // Each non-empty `first` in the table registers CS101, which is why the name can be fixed
        // here. A row starting from another subject would need its own name in this call.
        w.grid().setChosenSubject(QStringLiteral("CS101"));
    }
    typeEntry(w, entry);
    pressOk(w);
    QCOMPARE(m_messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(entryShown(w), fieldsAfter);
    QCOMPARE(control<QLabel>(w, "Title")->text(), chosenAfter);
    // The name field's latches describe the name it shows.
    QCOMPARE(latchesText(subjectNameLatches(w.formVariables())),
             latchesText(nameLatchesFor(control<QLineEdit>(w, "Text1")->text(), w.formVariables().nameExpectedLength)));
}

// Each row types a name, presses a button and types on in the same field. `shown` is what the
// field must then hold, which tells whether the window still knew how many letters and digits were
// already there.
void TestWindowSubjects::typingAfterAPress_data()
{
    QTest::addColumn<QString>("first"); // accepted first, or empty
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("typedNext");
    QTest::addColumn<QString>("shown");

    // A refused press leaves the name in its field, latched as typed: a letter
    // after its digits stays out, its last digit still gets in.
    const QString ph110 = QStringLiteral("PH110 1 5 3 2027 9 0 11 0");
    QTest::newRow("regression, cs10 then Ok, Missing Information, then a gave CS10A")
        << "" << "Text1" << "cs10" << "Command2" << QStringList{"Missing Information"} << "a1" << "CS101";
    QTest::newRow("regression, CS10 then Ok, Wrong Date, then a gave CS10A")
        << "" << "Text1" << "CS10 7 0 3 2027 9 0 11 0" << "Command2" << QStringList{"Wrong Date"} << "a1" << "CS101";
    QTest::newRow("regression, CS10 then Ok, Uncomplete Subject Name, then a gave CS10A")
        << "" << "Text1" << "CS10 7 5 3 2027 9 0 11 0" << "Command2" << QStringList{"Uncomplete Subject Name"} << "a1"
        << "CS101";
    // Text6 is only enabled while a subject is registered, so PH110 goes in first. The remove
    // field must keep its state after a refused press just as Text1 does.
    QTest::newRow("regression, ab10 then Remove, Uncomplete Subject Name, then x gave AB10X")
        << ph110 << "Text6" << "ab10" << "Command3" << QStringList{"Uncomplete Subject Name"} << "x1" << "AB101";
    // An emptied field is open again: a new name is typed from its letters.
    QTest::newRow("accepted, then a new name")
        << "" << "Text1" << "cs101 7 5 3 2027 9 0 11 0" << "Command2" << QStringList() << "math2" << "MATH2";
    // Remove All needs a registered subject too, hence PH110. The unfinished CS10 in Text1 must go
    // with it: left there, its digits would keep the letters of "math2" out.
    QTest::newRow("Remove All, then a new name")
        << ph110 << "Text1" << "cs10" << "Command4" << QStringList() << "math2" << "MATH2";
}

// A name typed after a press goes on from what the field then holds.
void TestWindowSubjects::typingAfterAPress()
{
    QFETCH(QString, first);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QStringList, messages);
    QFETCH(QString, typedNext);
    QFETCH(QString, shown);

    MainWindow &w = *m_window;
    if (!first.isEmpty()) {
        typeEntry(w, first);
        pressOk(w);
        QCOMPARE(m_messages.takeAll(), QStringList());
    }
    auto *name = control<QLineEdit>(w, qPrintable(field));
    // A space marks a whole entry for typeEntry(). A single word is typed straight into the field
    // under test, which may be Text6, a field outside the entry order.
    if (typed.contains(u' ')) {
        typeEntry(w, typed);
    } else {
        name->setFocus();
        QTest::keyClicks(name, typed);
    }
    click(w, qPrintable(button));
    QCOMPARE(m_messages.takeAll(), messages);

    // The mouse press on the button can take the focus away, so the field gets it back before the
    // next keys, as when a user returns to it.
    name->setFocus();
    QTest::keyClicks(name, typedNext);
    QCOMPARE(name->text(), shown);
}

// Follows the panels through a full table: the sixth subject closes the add panel, one removal
// reopens it, a refill closes it again, and Remove All empties everything except the moved
// boundary.
void TestWindowSubjects::sixSubjectsThenRemoveOneThenAll()
{
    MainWindow &w = *m_window;
    click(w, "Label52", Qt::RightButton); // a moved boundary survives everything below
    for (int i = 1; i <= 6; ++i) {
        // Gives SUB101 on 1 January to SUB106 on 6 January. All have the same hours, so the
        // different days are what keeps the exams from clashing.
        typeEntry(w, QStringLiteral("SUB%1 1 %2 1 2027 9 0 11 0").arg(100 + i).arg(i));
        pressOk(w);
        QCOMPARE(m_messages.takeAll(), QStringList());
        // The table has six rows, so the add panel must stay open after subjects 1 to 5 and close
        // with the sixth. The remove panel is open from the first subject on.
        const bool full = i == 6;
        for (FieldId id : kEntryOrder)
            QCOMPARE(enabled(w, fieldName(id)), !full);
        QCOMPARE(enabled(w, "Command2"), !full);
        QVERIFY(enabled(w, "Text6") && enabled(w, "Command3") && enabled(w, "Command4"));
    }
    QCOMPARE(control<QLabel>(w, "Title")->text(), QStringLiteral("SUB106"));
    // Puts the chosen SUB106 into a slot, so that Remove All has something to clear in the grid.
    click(w, "m9");

    // Remove row 1: the add panel comes back, the remove panel stays.
    auto *text6 = control<QLineEdit>(w, "Text6");
    text6->setFocus();
    QTest::keyClicks(text6, QStringLiteral("sub101"));
    click(w, "Command3");
    QCOMPARE(m_messages.takeAll(), QStringList());
    // Removing row 1 leaves a gap: SUB102 stays in row 2 and does not move up. The next subject
    // accepted takes that gap.
    QCOMPARE(rowShown(w, 1), QStringLiteral("|||"));
    QCOMPARE(rowShown(w, 2), QStringLiteral("02/01/2027|SUB102|1|09:00 - 11:00"));
    QVERIFY(enabled(w, "Command2") && enabled(w, "Text1"));
    QVERIFY(enabled(w, "Text6") && enabled(w, "Command3") && enabled(w, "Command4"));
    // With other subjects left, the removed name stays in the field. It is emptied only when the
    // last subject goes, as after Remove All below.
    QCOMPARE(text6->text(), QStringLiteral("SUB101"));

    // The next subject fills the gap in row 1.
    typeEntry(w, QStringLiteral("NEW107 1 9 1 2027 9 0 11 0"));
    pressOk(w);
    QCOMPARE(rowShown(w, 1), QStringLiteral("09/01/2027|NEW107|1|09:00 - 11:00"));
    QVERIFY(!enabled(w, "Command2"));

    click(w, "Command4");
    QCOMPARE(m_messages.takeAll(), QStringList());
    for (int row = 1; row <= 6; ++row)
        QCOMPARE(rowShown(w, row), QStringLiteral("|||"));
    for (const SlotSpec &s : kSlots)
        QCOMPARE(gridText(w, s.tag), QString());
    QCOMPARE(control<QLabel>(w, "Title")->text(), QString());
    QCOMPARE(text6->text(), QString());
    QVERIFY(enabled(w, "Command2") && enabled(w, "Text1"));
    QVERIFY(!enabled(w, "Text6") && !enabled(w, "Command3") && !enabled(w, "Command4"));
    // The boundary moved by the first click is layout, not subject data, so Remove All must leave
    // it. It is checked both as the divider's position and as the left edge, 1490, of the slot s9.
    QCOMPARE(w.grid().dividerLeft(*WeekGrid::dividerAt(QStringLiteral("Label52"))), 1490);
    QCOMPARE(gridRect(w, "s9"), Twips::rect({1490, 480, 805, 615}));
}

// Removing a subject must also clear each slot it fills. PH110 is chosen by being accepted, so the
// three clicks need no selection first.
void TestWindowSubjects::removeByLowerCaseName()
{
    MainWindow &w = *m_window;
    typeEntry(w, QStringLiteral("PH110 1 5 3 2027 9 0 11 0"));
    pressOk(w);
    for (const char *slot : {"s8", "uu9", "w16"})
        click(w, slot);
    auto *text6 = control<QLineEdit>(w, "Text6");
    text6->setFocus();
    QTest::keyClicks(text6, QStringLiteral("ph110"));
    // The field turns the letters to upper case while typing, which is how a name typed as ph110
    // finds the registered PH110.
    QCOMPARE(text6->text(), QStringLiteral("PH110"));
    click(w, "Command3");
    QCOMPARE(m_messages.shown, QStringList());
    for (const char *tag : {"ss8", "uu9", "ww16"}) {
        QCOMPARE(gridText(w, tag), QString());
        QCOMPARE(gridBackground(w, tag), toQColor(ColourRole::InactiveCaptionText));
    }
    QCOMPARE(control<QLabel>(w, "Title")->text(), QString());
    // The last subject went: the remove panel closes and its field empties.
    QVERIFY(!enabled(w, "Text6") && !enabled(w, "Command3") && !enabled(w, "Command4"));
    QCOMPARE(text6->text(), QString());
}

// ZZ999 has the full form, two letters and three digits, but is not registered. PH11 lacks a digit
// and must be reported as incomplete, not as unknown.
void TestWindowSubjects::removeMessagesInOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("complete name not found") << "ZZ999" << QStringList{"Subject Not Found"};
    QTest::newRow("incomplete name") << "PH11" << QStringList{"Uncomplete Subject Name"};
}

void TestWindowSubjects::removeMessagesInOrder()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);

    MainWindow &w = *m_window;
    typeEntry(w, QStringLiteral("PH110 1 5 3 2027 9 0 11 0"));
    pressOk(w);
    auto *text6 = control<QLineEdit>(w, "Text6");
    text6->setFocus();
    QTest::keyClicks(text6, typed);
    click(w, "Command3");
    QCOMPARE(m_messages.shown, messages);
    // A refused removal must leave the registered subject in its row.
    QCOMPARE(rowShown(w, 1), QStringLiteral("05/03/2027|PH110|1|09:00 - 11:00"));

    // Emptied by hand: "Write a subject" only, not also incomplete.
    m_messages.shown.clear();
    text6->clear();
    click(w, "Command3");
    QCOMPARE(m_messages.shown, QStringList{"Write a subject"});
}

// A name typed over a selected one is the name typed, in both name fields.
void TestWindowSubjects::nameTypedOverASelectedName()
{
    MainWindow &w = *m_window;
    // CS101 is not registered here, so the name alone is refused and stays in Text1, which gives
    // the next step a complete name to type over.
    typeEntry(w, QStringLiteral("CS101 _ _ _ _ _ _ _ _"));
    pressOk(w);
    QCOMPARE(m_messages.takeAll(), QStringList{"Missing Information"});
    auto *text1 = control<QLineEdit>(w, "Text1");
    text1->setFocus();
    // With everything selected, the first key replaces the old name, so the limits of CS101, full
    // at five characters, must not apply to it. MATH101 needs seven: four letters and three
    // digits.
    text1->selectAll();
    QTest::keyClicks(text1, QStringLiteral("math101"));
    QCOMPARE(text1->text(), QStringLiteral("MATH101"));
    // The leading "_" leaves Text1 alone, so "Ok" judges the name typed over the old one.
    typeEntry(w, QStringLiteral("_ 2 6 3 2027 9 0 11 0"));
    pressOk(w);
    QCOMPARE(m_messages.takeAll(), QStringList());
    QCOMPARE(rowShown(w, 1), QStringLiteral("06/03/2027|MATH101|2|09:00 - 11:00"));

    auto *text6 = control<QLineEdit>(w, "Text6");
    text6->setFocus();
    // The same in the remove field. The removal that follows succeeds only if the window takes the
    // name as MATH101 and not as the CS101 typed before it.
    QTest::keyClicks(text6, QStringLiteral("cs101"));
    text6->selectAll();
    QTest::keyClicks(text6, QStringLiteral("math101"));
    QCOMPARE(text6->text(), QStringLiteral("MATH101"));
    click(w, "Command3");
    QCOMPARE(m_messages.takeAll(), QStringList());
    QCOMPARE(rowShown(w, 1), QStringLiteral("|||"));
}

// The add panel closes when no row is free, and only then.
void TestWindowSubjects::addPanelOpenWhileARowIsFree()
{
    MainWindow &w = *m_window;
    for (int i = 1; i <= 6; ++i) {
        typeEntry(w, QStringLiteral("SUB%1 1 %2 1 2027 9 0 11 0").arg(100 + i).arg(i));
        pressOk(w);
    }
    QVERIFY(!enabled(w, "Command2"));
    auto *text6 = control<QLineEdit>(w, "Text6");
    for (const char *name : {"SUB102", "SUB103"}) {
        text6->setFocus();
        // The first removed name stays in the field while other subjects remain, so it has to be
        // cleared before the second is typed.
        text6->clear();
        QTest::keyClicks(text6, QLatin1String(name));
        click(w, "Command3");
    }
    QCOMPARE(m_messages.takeAll(), QStringList());

    typeEntry(w, QStringLiteral("NEW107 1 9 1 2027 9 0 11 0"));
    pressOk(w);
    // Rows 2 and 3 are both free, and the new subject takes the lower one. One row is still free
    // after it, so the add panel must stay open until NEW108 fills row 3.
    QCOMPARE(rowShown(w, 2), QStringLiteral("09/01/2027|NEW107|1|09:00 - 11:00"));
    QCOMPARE(rowShown(w, 3), QStringLiteral("|||"));
    for (FieldId id : kEntryOrder)
        QVERIFY2(enabled(w, fieldName(id)), fieldName(id));
    QVERIFY(enabled(w, "Command2"));

    typeEntry(w, QStringLiteral("NEW108 1 10 1 2027 9 0 11 0"));
    pressOk(w);
    QCOMPARE(m_messages.takeAll(), QStringList());
    QCOMPARE(rowShown(w, 3), QStringLiteral("10/01/2027|NEW108|1|09:00 - 11:00"));
    for (FieldId id : kEntryOrder)
        QVERIFY2(!enabled(w, fieldName(id)), fieldName(id));
    QVERIFY(!enabled(w, "Command2"));
}

// Each case is run by both routes, giving eight rows. The held key would turn minute 7 into 75,
// day 3 into 35 or section 9 into 99; none of these may be written, and the press ends in "Missing
// Information" with row 1 empty.
void TestWindowSubjects::okAfterAKeyHeldInAField_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("field");
    QTest::addColumn<char>("held");
    QTest::addColumn<bool>("byMouse"); // else pressed without a focus change, as an assistive tool does
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("row1");

    // The entry is typed, then one more key goes down in a field and is
    // still held when "Ok" is pressed.
    for (const bool mouse : {true, false}) {
        // The suffix keeps the row names apart, since both passes of the loop add the same four
        // cases.
        const QString route = mouse ? QStringLiteral(", clicked") : QStringLiteral(", pressed");
        QTest::newRow(qPrintable("regression, minute 75 written" + route))
            << "CS101 3 5 3 2027 9 0 11 7" << "Text8" << '5' << mouse << "Missing Information" << "|||";
        QTest::newRow(qPrintable("regression, day 35 written" + route))
            << "CS101 3 3 3 2027 9 0 11 0" << "Text2" << '5' << mouse << "Missing Information" << "|||";
        // Here the extra key is a letter. It must be dropped without harming the minute already
        // typed, so the entry is accepted with its times intact.
        QTest::newRow(qPrintable("regression, a letter in a minute written" + route))
            << "CS101 3 5 3 2027 9 0 11 0" << "Text7" << 'a' << mouse << ""
            << "05/03/2027|CS101|3|09:00 - 11:00";
        QTest::newRow(qPrintable("regression, section 99 written" + route))
            << "CS101 9 5 3 2027 9 0 11 0" << "Text3" << '9' << mouse << "Missing Information" << "|||";
    }
}

void TestWindowSubjects::okAfterAKeyHeldInAField()
{
    QFETCH(QString, entry);
    QFETCH(QString, field);
    QFETCH(char, held);
    QFETCH(bool, byMouse);
    QFETCH(QString, message);
    QFETCH(QString, row1);

    MainWindow &w = *m_window;
    typeEntry(w, entry);
    auto *target = control<QLineEdit>(w, qPrintable(field));
    target->setFocus();
    // keyPress() sends no release, so whatever the field does on key release has not happened when
    // "Ok" is handled.
    QTest::keyPress(target, held);
    // A mouse press can move the focus and so lets the field react to losing it. click() on the
    // button does not, so there "Ok" itself must cope with the unfinished field.
    if (byMouse)
        pressOk(w);
    else
        control<QPushButton>(w, "Command2")->click();
    QCOMPARE(m_messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rowShown(w, 1), row1);
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots. The
// .moc is included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestWindowSubjects)
#include "test_windowsubjects.moc"
