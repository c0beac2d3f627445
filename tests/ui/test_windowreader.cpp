// The window as a screen reader user meets it: what each change tells, the
// keys that press buttons, and that nothing acts behind an open message box,
// whether it comes as a key, a click or an accessibility action.

#include "accessibleevents.h"
#include "printfakes.h"
#include "subjecttext.h"
#include "windowdriver.h"

#include "gridpress.h"
#include "guardedfield.h"
#include "windowlayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

using Attempt = std::function<void(MainWindow &)>;

// Everything a press could change: slots, Divider places, the exam table,
// the choice and every field.
QString windowState(MainWindow &w)
{
    // dividerLeft is read for every Divider by index, so even a move by one step changes the
    // resulting text.
    QStringList dividers;
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        dividers << QString::number(w.grid().dividerLeft(d));
    QStringList fields;
    for (const FieldSpec &f : kFields)
        fields << w.field(f.id)->text();
    // Each part stands in its own brackets, so a test can search for one of them, as
    // enterAndReturnPressButtons does with "table[]", while nothingActsBehindABox compares the
    // whole string.
    return QStringLiteral("slots[%1] table[%2] chosen[%3] fields[%4] dividers[%5]")
        .arg(slotsText(w.grid()), tableText(w.examTable()), w.grid().chosenSubject(), fields.join(u' '),
             dividers.join(u' '));
}

// The checks return from this helper only: a failure is recorded and ends the running test as
// failed, yet the calling lambda or loop goes on with its next statement.
void doAction(QAccessibleInterface *iface, const QString &action)
{
    QVERIFY(iface);
    QVERIFY(iface->actionInterface());
    // The offered names are checked before the action is asked for, so a name the element does not
    // list fails here, with that name as the message.
    QVERIFY2(iface->actionInterface()->actionNames().contains(action), qPrintable(action));
    iface->actionInterface()->doAction(action);
}

// The interface belongs to Qt's accessibility cache, so callers use it and do not delete it.
QAccessibleInterface *accessibleOf(MainWindow &w, const char *name)
{
    return QAccessible::queryAccessibleInterface(control(w, name));
}

// Every message box that opens is counted and closed, one at a time.
class BoxCloser {
public:
    BoxCloser()
    {
        // Opening a box from a click or key holds up the test's own code until the box closes, so
        // the closing has to come from a timer, which goes on ticking in the box's event loop.
        m_timer.setInterval(20);
        // The lambda captures this without a context object. That holds because m_timer is a
        // member: the connection ends with the timer, when the BoxCloser itself goes.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // A box may still be the active modal widget at a later tick. Comparing it with m_last
            // keeps it from being counted twice, and m_last is set before whileOpen runs so that
            // the rule holds during that call too.
            if (box != m_last) {
                m_last = box;
                ++opened;
                // The exchange empties the member before the call, so a second box, or a tick
                // during the call, finds nothing left to run.
                if (whileOpen)
                    std::exchange(whileOpen, nullptr)();
            }
            // Reached only after whileOpen has returned, and again at each tick that still finds a
            // box, so a box that stays up is told to close once more.
            box->done(QMessageBox::Ok);
        });
        m_timer.start();
    }
    int opened = 0;
    // Runs once, inside the first box's own event loop, before it closes.
    std::function<void()> whileOpen;

private:
    QTimer m_timer;
    // Compared by address only and not dereferenced, since the box it points to may be gone by the
    // next tick.
    QMessageBox *m_last = nullptr;
};

} // namespace

// Lets QTest's data tables hold an Attempt in a column and QFETCH take it out again. It has to
// stand at global scope, after the alias and before the first addColumn<Attempt>.
Q_DECLARE_METATYPE(Attempt)

class TestWindowReader : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and, for those with data, before every row, so each row
    // starts with a newly opened window. The fakes are members and outlive the row, which is why
    // the dialog count is set back by hand.
    void init()
    {
        m_dialogs.shown = 0;
        m_window = openWindow(m_messages);
        // Printing goes to the fakes, so a press on Print shows up as m_dialogs.shown instead of
        // opening a dialog of the system.
        m_window->setPrintSystem(&m_dialogs, &m_printers);
    }
    // Called after each row, a failed one too. The pointer is null afterwards, so a further call
    // would delete nothing.
    void cleanup() { delete std::exchange(m_window, nullptr); }

    void eachChangeAnnouncedOnce_data();
    void eachChangeAnnouncedOnce();
    void enterAndReturnPressButtons_data();
    void enterAndReturnPressButtons();
    void gridNamesItsKeys();
    void nothingActsBehindABox_data();
    void nothingActsBehindABox();
    void aQueuedPressThatFindsABoxIsDropped();
    void placeOnEverySlotOpensOneBox();
    void examTableAnswersAsATable();
    void examTableByKeys();
    void f6Cycle_data();
    void f6Cycle();
    void gridAnswersAsATable_data();
    void gridAnswersAsATable();
    void slotsMoveTheirRightBoundary_data();
    void slotsMoveTheirRightBoundary();
    void gridFocusEventsEndOnTheSlot_data();
    void gridFocusEventsEndOnTheSlot();

private:
    RecordingMessages m_messages;
    // The window is given the addresses of this and the next member. They have to live as long as
    // it does, which holds because cleanup deletes the window while the test object still exists.
    FakeDialog m_dialogs;
    FakePrinterServices m_printers;
    MainWindow *m_window = nullptr;
};

// The spoken texts rest on what the test sets up first: MA202 in exam row 1 and in slots w9 and
// s8, CS101 as the chosen subject.
void TestWindowReader::eachChangeAnnouncedOnce_data()
{
    QTest::addColumn<Attempt>("press");
    QTest::addColumn<QStringList>("spoken");

    const auto action = [](const char *element, const char *name) {
        return Attempt([=](MainWindow &w) {
            doAction(gridAccessible(w, element), QLatin1String(name));
            // An action such as Place does not run inside doAction but from the event loop, so the
            // events are processed here for it to take effect.
            QCoreApplication::processEvents();
        });
    };
    const auto gridKey = [](const char *slot, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        return Attempt([=](MainWindow &w) {
            gridView(w).setFocus();
            // The keys act on the current slot, so it is set first. The result of slotAt is
            // dereferenced unchecked: the name in a row must be that of a real slot.
            gridView(w).setCurrentSlot(*WeekGrid::slotAt(QLatin1String(slot)));
            QTest::keyClick(&gridView(w), key, mods);
        });
    };
    QTest::newRow("Place action") << action("m9", "Place") << QStringList{"CS101 placed, M 9:00 to 10:00"};
    QTest::newRow("Free action on MA202") << action("w9", "Free") << QStringList{"W 9:00 to 10:00 freed"};
    // The T row has 90-minute slots from 8:00, so its second one, t9, runs from 9:30 to 11:00,
    // unlike m9, which runs from 9:00 to 10:00.
    QTest::newRow("Space") << gridKey("t9", Qt::Key_Space) << QStringList{"CS101 placed, T 9:30 to 11:00"};
    QTest::newRow("Delete") << gridKey("w9", Qt::Key_Delete) << QStringList{"W 9:00 to 10:00 freed"};
    // The boundary at the right edge of m9 is Label56, the same Divider the next row moves the
    // other way. Both rows start from a new window, so each tells one step from the start.
    QTest::newRow("Ctrl+Right, a Divider's step")
        << gridKey("m9", Qt::Key_Right, Qt::ControlModifier)
        << QStringList{"boundary moved 1 step right, 1 step right of its start"};
    QTest::newRow("Move left action") << action("Label56", "Move left")
                                      << QStringList{"boundary moved 1 step left, 1 step left of its start"};
    // MA202 already stands in w9, so placing CS101 there is refused, and the empty list demands
    // that no announcement is made.
    QTest::newRow("a refused press tells nothing but its box") << action("w9", "Place") << QStringList();
    // Row 1 of the exam table is taken by MA202, so PH301 lands in row 2.
    QTest::newRow("Ok") << Attempt([](MainWindow &w) {
        setEntry(w, QStringLiteral("PH301 3 15 06 2030 09 00 11 00"));
        click(w, "Command2");
    }) << QStringList{"PH301 added to the exam table, row 2"};
    // The 2 slots are w9 and s8. Clearing the table row and both slots counts as one change, so
    // one announcement is expected and not three.
    QTest::newRow("Remove") << Attempt([](MainWindow &w) {
        w.field(FieldId::RemoveName)->setText(QStringLiteral("MA202"));
        click(w, "Command3");
    }) << QStringList{"MA202 removed from the exam table and 2 slots"};
    // MA202 is the only subject in the table, so removing all of them is told in the same words as
    // removing it by name.
    QTest::newRow("Remove All") << Attempt([](MainWindow &w) { click(w, "Command4"); })
                                << QStringList{"MA202 removed from the exam table and 2 slots"};
}

// One announcement per change, and no name change from an object outside the
// tree (a parent that does not know its child).
void TestWindowReader::eachChangeAnnouncedOnce()
{
    QFETCH(Attempt, press);
    QFETCH(QStringList, spoken);

    ExamTable &table = m_window->examTable();
    table.writeExamRow(1, subjectFromText(QStringLiteral("MA202 1 06/03/2030 09:00-11:00")));
    m_window->grid().placeSubject(*WeekGrid::slotAt(QStringLiteral("w9")), QStringLiteral("MA202"));
    m_window->grid().placeSubject(*WeekGrid::slotAt(QStringLiteral("s8")), QStringLiteral("MA202"));
    m_window->grid().setChosenSubject(QStringLiteral("CS101"));
    // The clicks on Remove and Remove All need their buttons enabled.
    m_window->setRemoveEnabled(true);
    // Whatever the setup above still has queued is delivered now, before the recorder exists, so
    // that events holds only what the press causes.
    QCoreApplication::processEvents();

    AccessibleEvents events;
    QVERIFY2(AccessibleEvents::active(), "no accessibility bridge: run under tests/ui/with-a11y-bus.sh");
    press(*m_window);
    QCoreApplication::processEvents();
    QCOMPARE(events.announcements(), spoken);
    // An event names either an object or, with child at 0 or above, a child of that object by
    // index. The element meant is resolved first, then its parent is asked whether it knows it. An
    // element without a parent passes.
    for (const RecordedEvent &e : events.ofType(QAccessible::NameChanged)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(e.object);
        if (e.child >= 0)
            iface = iface->child(e.child);
        QVERIFY(iface);
        if (QAccessibleInterface *parent = iface->parent())
            QVERIFY2(parent->indexOfChild(iface) >= 0, qPrintable(e.name));
    }
}

// The last column is a piece of windowState, looked for with contains, so each row checks the exam
// table alone.
void TestWindowReader::enterAndReturnPressButtons_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("after");

    QTest::newRow("Return on Ok") << QByteArray("Command2") << int(Qt::Key_Return) << Qt::KeyboardModifiers()
                                  << "table[PH301 3 15/06/2030 09:00-11:00]";
    // Enter on the keypad is a key of its own and comes with KeypadModifier, so a button that
    // accepts only bare keys would miss it.
    QTest::newRow("keypad Enter on Ok") << QByteArray("Command2") << int(Qt::Key_Enter)
                                        << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                        << "table[PH301 3 15/06/2030 09:00-11:00]";
    QTest::newRow("Space on Ok, as before") << QByteArray("Command2") << int(Qt::Key_Space) << Qt::KeyboardModifiers()
                                            << "table[PH301 3 15/06/2030 09:00-11:00]";
    // The entry is filled in and valid, so an empty table afterwards shows that the key did not
    // press Ok.
    QTest::newRow("Shift+Return presses nothing")
        << QByteArray("Command2") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "table[]";
    QTest::newRow("Enter on Remove All") << QByteArray("Command4") << int(Qt::Key_Enter)
                                         << Qt::KeyboardModifiers(Qt::KeypadModifier) << "table[]";
    QTest::newRow("Return on Print") << QByteArray("Command5") << int(Qt::Key_Return) << Qt::KeyboardModifiers()
                                     << "table[]";
}

void TestWindowReader::enterAndReturnPressButtons()
{
    QFETCH(QByteArray, button);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, after);

    setEntry(*m_window, QStringLiteral("PH301 3 15 06 2030 09 00 11 00"));
    // Remove All has to be enabled for its row, as a disabled button takes neither the focus nor
    // the key.
    m_window->setRemoveEnabled(true);
    auto *b = control<QPushButton>(*m_window, button.constData());
    b->setFocus();
    QTest::keyClick(b, Qt::Key(key), modifiers);
    QVERIFY2(windowState(*m_window).contains(after), qPrintable(windowState(*m_window)));
    // Print leaves the table empty whether or not it was pressed, so the proof is the one dialog
    // shown.
    if (button == "Command5")
        QCOMPARE(m_dialogs.shown, 1);
    // The table is empty before the press as well, so "table[]" alone would prove nothing. The
    // subject field was filled by setEntry, and finding it empty shows that the button did act.
    if (button == "Command4")
        QCOMPARE(m_window->field(FieldId::SubjectName)->text(), QString());
}

// The grid's keys, in its tool tip and its description for screen readers.
void TestWindowReader::gridNamesItsKeys()
{
    WeekGridView &view = gridView(*m_window);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(grid);
    // Both texts must name every key, so a key added to one and forgotten in the other fails here.
    for (const QString &text : {view.toolTip(), grid->text(QAccessible::Description)}) {
        for (const char *key : {"F6", "arrows", "Home", "End", "Space", "Delete", "Ctrl+Left", "Ctrl+Right"})
            QVERIFY2(text.contains(QLatin1String(key)), key);
    }
}

void TestWindowReader::nothingActsBehindABox_data()
{
    QTest::addColumn<Attempt>("attempt");

    const auto action = [](const char *element, const char *name) {
        // Unlike the helper in eachChangeAnnouncedOnce_data, this one processes no events: the
        // test waits after each attempt, which gives a queued action its time to run.
        return Attempt([=](MainWindow &w) { doAction(gridAccessible(w, element), QLatin1String(name)); });
    };
    const auto press = [](const char *button) {
        return Attempt([=](MainWindow &w) {
            QAccessibleInterface *b = accessibleOf(w, button);
            doAction(b, QAccessibleActionInterface::pressAction());
        });
    };
    const auto key = [](const char *slot, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        return Attempt([=](MainWindow &w) {
            gridView(w).setCurrentSlot(*WeekGrid::slotAt(QLatin1String(slot)));
            QTest::keyClick(&gridView(w), k, mods);
        });
    };

    // The grid's actions and keys
    QTest::newRow("Place action on a free slot") << action("m10", "Place");
    // The test puts MA202 into w9 beforehand, so there is something to free, just as m10 is left
    // empty and CS101 chosen for the Place rows.
    QTest::newRow("Free action on an occupied slot") << action("w9", "Free");
    QTest::newRow("Move right action of a Divider") << action("Label46", "Move right");
    QTest::newRow("Move left action of a Divider") << action("Label56", "Move left");
    QTest::newRow("Space on a free slot") << key("m10", Qt::Key_Space);
    QTest::newRow("Delete on an occupied slot") << key("w9", Qt::Key_Delete);
    QTest::newRow("Ctrl+Right on a slot") << key("m9", Qt::Key_Right, Qt::ControlModifier);
    QTest::newRow("a click on a slot") << Attempt([](MainWindow &w) { click(w, "m10"); });
    // Qt's own Press action of the buttons, and Return on a focused one
    QTest::newRow("Press on Ok") << press("Command2");
    QTest::newRow("Press on Remove") << press("Command3");
    QTest::newRow("Press on Remove All") << press("Command4");
    QTest::newRow("Press on Print") << press("Command5");
    QTest::newRow("Return on Ok") << Attempt(
        [](MainWindow &w) { QTest::keyClick(control(w, "Command2"), Qt::Key_Return); });
    // The fields' text, set or edited
    QTest::newRow("Text1's value set") << Attempt(
        [](MainWindow &w) { accessibleOf(w, "Text1")->setText(QAccessible::Value, QStringLiteral("XY999")); });
    QTest::newRow("text inserted into Text3") << Attempt([](MainWindow &w) {
        QAccessibleEditableTextInterface *edit = accessibleOf(w, "Text3")->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(0, QStringLiteral("9"));
    });
    QTest::newRow("text deleted from Text6") << Attempt([](MainWindow &w) {
        QAccessibleEditableTextInterface *edit = accessibleOf(w, "Text6")->editableTextInterface();
        QVERIFY(edit);
        edit->deleteText(0, 2);
    });
}

// With "No Subject to Remove" open over the window, every route is refused:
// the window stays as it was and no second box or dialog opens.
void TestWindowReader::nothingActsBehindABox()
{
    QFETCH(Attempt, attempt);

    // Without a message service the window opens real message boxes, which is what BoxCloser looks
    // for. The recording service from init would open none.
    m_window->setMessageService(nullptr);
    // From here to the focus, the window is made ready so that the attempts would have an effect
    // if let through: a slot to free, a subject to place, an entry for Ok, a name for Remove and
    // an enabled Remove.
    m_window->grid().placeSubject(*WeekGrid::slotAt(QStringLiteral("w9")), QStringLiteral("MA202"));
    m_window->grid().setChosenSubject(QStringLiteral("CS101"));
    setEntry(*m_window, QStringLiteral("PH301 3 15 06 2030 09 00 11 00"));
    m_window->field(FieldId::RemoveName)->setText(QStringLiteral("MA202"));
    m_window->setRemoveEnabled(true);
    gridView(*m_window).setFocus();
    const QString before = windowState(*m_window);

    BoxCloser boxes;
    // Starts out empty, so the comparison with before also fails if whileOpen did not run at all.
    QString during;
    boxes.whileOpen = [&] {
        attempt(*m_window);
        QTest::qWait(150); // past a button's animated click
        // Taken while the box is still up. The comparison after the box has closed then catches an
        // attempt that was only put off.
        during = windowState(*m_window);
    };
    // Nothing stands in m9, so the right click, which asks to free the slot, brings up the box.
    click(*m_window, "m9", Qt::RightButton);
    QTRY_COMPARE(boxes.opened, 1);
    // Longer than two ticks of BoxCloser's 20 ms timer, so a second box that opens late is still
    // counted before the checks.
    QTest::qWait(50);
    QCOMPARE(during, before);
    QCOMPARE(windowState(*m_window), before);
    QCOMPARE(boxes.opened, 1);
    QCOMPARE(m_dialogs.shown, 0);
}

// A Place asked for just before a box opened runs while it is open: dropped.
void TestWindowReader::aQueuedPressThatFindsABoxIsDropped()
{
    m_window->setMessageService(nullptr);
    m_window->grid().setChosenSubject(QStringLiteral("CS101"));
    BoxCloser boxes;
    // Only queues the Place. No events are processed before the click, so the request is still
    // waiting when the box opens, and the box's own event loop delivers it.
    doAction(gridAccessible(*m_window, "m10"), QStringLiteral("Place"));
    click(*m_window, "m9", Qt::RightButton);
    // Compared without waiting, because the click returns only once its box has been closed.
    QCOMPARE(boxes.opened, 1);
    QCoreApplication::processEvents();
    QCOMPARE(gridText(*m_window, "mm10"), QString());
}

// With no subject chosen, "Place" on all 39 slots: one box, not 39.
void TestWindowReader::placeOnEverySlotOpensOneBox()
{
    m_window->setMessageService(nullptr);
    BoxCloser boxes;
    // All 39 requests are queued before the event loop runs. The first one handled opens a box,
    // and the rest arrive while it is open and are dropped.
    for (int s = 0; s < WeekGrid::SlotCount; ++s)
        doAction(gridAccessible(*m_window, kSlots[s].block), QStringLiteral("Place"));
    QTRY_COMPARE(boxes.opened, 1);
    // Ten ticks of the closing timer, time enough for a request that was put off instead of
    // dropped to open a second box.
    QTest::qWait(200);
    QCOMPARE(boxes.opened, 1);
    QCOMPARE(slotsText(m_window->grid()), QString());
}

// Every cell, asked for by row and column, is the label at that row and
// column, with its header, place and index; the labels are the table's own
// children.
void TestWindowReader::examTableAnswersAsATable()
{
    // writeExamRow counts rows from 1 and the accessible table from 0, so this entry is found at
    // row index 1 below.
    m_window->examTable().writeExamRow(2, subjectFromText(QStringLiteral("CS101 3 15/06/2030 09:00-11:00")));
    QAccessibleInterface *table = accessibleOf(*m_window, "ExamTable");
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface *t = table->tableInterface();
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 6);
    QCOMPARE(t->columnCount(), 4);
    // 6 rows of 4 cells. The column headers are not among the children, so they do not shift the
    // index of a cell.
    QCOMPARE(table->childCount(), 24);
    const QStringList headers{"Date of exam", "Subject", "Section", "Exam Time"};
    const char *const suffixes[] = {"d", "", "s", "t"};
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The label's name is built from the row, counted from 1, and the column's suffix: row
            // 1, column 3 gives "sub2t", and column 1, with no suffix, gives "sub2".
            const QByteArray name = "sub" + QByteArray::number(row + 1) + suffixes[column];
            auto *label = control<QLabel>(*m_window, name.constData());
            QAccessibleInterface *cell = t->cellAt(row, column);
            QVERIFY2(cell, name);
            QCOMPARE(cell->object(), label);
            // Label and table must lead to the same interface, so that a reader gets the same cell
            // whichever way it comes.
            QCOMPARE(QAccessible::queryAccessibleInterface(label), cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), label->text());
            QCOMPARE(cell->rect(), QRect(label->mapToGlobal(QPoint(0, 0)), label->size()));
            QCOMPARE(cell->parent(), table);
            // Cells are numbered row by row: row 1, column 2 has index 1 * 4 + 2 = 6.
            QCOMPARE(table->indexOfChild(cell), row * 4 + column);
            QCOMPARE(table->child(row * 4 + column), cell);
            QAccessibleTableCellInterface *c = cell->tableCellInterface();
            QVERIFY(c);
            QCOMPARE(c->rowIndex(), row);
            QCOMPARE(c->columnIndex(), column);
            QCOMPARE(c->rowExtent(), 1);
            QCOMPARE(c->columnExtent(), 1);
            QCOMPARE(c->table(), table);
            QCOMPARE(c->columnHeaderCells().size(), 1);
            QCOMPARE(c->columnHeaderCells().first()->text(QAccessible::Name), headers[column]);
            // Only row index 1 was written, so the cells of the other five rows are described as
            // empty.
            QCOMPARE(cell->text(QAccessible::Description), row == 1 ? QString() : QStringLiteral("empty row"));
        }
        // There are six rows but four columns, so the remainder keeps the column valid: rows 4 and
        // 5 ask for columns 0 and 1 again.
        QCOMPARE(t->columnDescription(row % 4), headers[row % 4]);
    }
    // One past the last row, and below one past the last column, give null and not a neighbouring
    // cell.
    QCOMPARE(t->cellAt(6, 0), nullptr);
    QCOMPARE(t->cellAt(0, 4), nullptr);
}

// F6 twice reaches the table on its first cell; the arrows move by cell, and
// each cell's focus event is the last one told.
void TestWindowReader::examTableByKeys()
{
    AccessibleEvents events;
    QVERIFY2(AccessibleEvents::active(), "no accessibility bridge: run under tests/ui/with-a11y-bus.sh");
    QWidget *panel = control(*m_window, "ExamTable");
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(panel);
    // Gives an empty string while no focus event has come, so that it can be polled. The cells are
    // labels with object names, so the event's object alone tells which one is meant.
    const auto lastFocus = [&] {
        const QList<RecordedEvent> focus = events.ofType(QAccessible::Focus);
        return focus.isEmpty() ? QString() : focus.last().object->objectName();
    };
    QTest::keyClick(m_window->focusWidget(), Qt::Key_F6);
    QTest::keyClick(m_window->focusWidget(), Qt::Key_F6);
    QCOMPARE(m_window->focusWidget(), panel);
    QTRY_COMPARE(lastFocus(), QStringLiteral("sub1d"));
    QCOMPARE(table->focusChild(), table->tableInterface()->cellAt(0, 0));
    QVERIFY(table->tableInterface()->cellAt(0, 0)->state().focused);
    // The focus is told on the cell alone. If the table claimed it too, two objects would count as
    // focused.
    QVERIFY(!table->state().focused);

    // Played in order from sub1d. The second Right, on the last column, and the second Up, on the
    // first row, must stay put: the cells neither wrap round nor run on into the next row.
    const struct {
        Qt::Key key;
        const char *reached;
    } moves[] = {{Qt::Key_Right, "sub1"}, {Qt::Key_Down, "sub2"}, {Qt::Key_End, "sub2t"}, {Qt::Key_Right, "sub2t"},
                 {Qt::Key_Home, "sub2d"}, {Qt::Key_Up, "sub1d"},  {Qt::Key_Up, "sub1d"}};
    for (const auto &m : moves) {
        QTest::keyClick(panel, m.key);
        QCOMPARE(lastFocus(), QLatin1String(m.reached));
        QAccessibleInterface *focused = table->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->object()->objectName(), QLatin1String(m.reached));
        QVERIFY(focused->state().focused);
    }
    // The moves passed through sub2t and ended on sub1d, so the cell left behind must have given
    // up its focused state.
    QVERIFY(!table->tableInterface()->cellAt(1, 3)->state().focused);
    QTest::keyClick(panel, Qt::Key_F6);
    QVERIFY(!table->tableInterface()->cellAt(0, 0)->state().focused);
    // Once F6 has left the table no cell may count as focused, not even the one the arrows last
    // reached.
    QCOMPARE(table->focusChild(), nullptr);
}

// meanwhile runs while the focus is in the exam table, after the second F6 and before the third,
// and back is where that third F6 must arrive.
void TestWindowReader::f6Cycle_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<Attempt>("meanwhile");
    QTest::addColumn<QByteArray>("back");

    const Attempt nothing = [](MainWindow &) {};
    QTest::newRow("from Text3 and back") << QByteArray("Text3") << nothing << QByteArray("Text3");
    QTest::newRow("from Print and back") << QByteArray("Command5") << nothing << QByteArray("Command5");
    // Regression: the focus went nowhere usable when the control it came
    // from had been disabled meanwhile.
    QTest::newRow("Text3 disabled meanwhile: the next that takes the focus")
        << QByteArray("Text3") << Attempt([](MainWindow &w) { w.setEntryEnabled(false); }) << QByteArray("Text6");
    QTest::newRow("Remove disabled meanwhile: Remove All")
        << QByteArray("Command3") << Attempt([](MainWindow &w) { control(w, "Command3")->setEnabled(false); })
        << QByteArray("Command4");
}

// F6 cycles: the control, the grid, the exam table, and back.
void TestWindowReader::f6Cycle()
{
    QFETCH(QByteArray, from);
    QFETCH(Attempt, meanwhile);
    QFETCH(QByteArray, back);

    // Remove and Remove All have to be enabled to take the focus, as start and as stand-by.
    m_window->setRemoveEnabled(true);
    QWidget *start = control(*m_window, from.constData());
    start->setFocus();
    QTest::keyClick(start, Qt::Key_F6);
    QCOMPARE(m_window->focusWidget(), &gridView(*m_window));
    QTest::keyClick(m_window->focusWidget(), Qt::Key_F6);
    QCOMPARE(m_window->focusWidget(), control(*m_window, "ExamTable"));
    meanwhile(*m_window);
    QTest::keyClick(m_window->focusWidget(), Qt::Key_F6);
    // Checked before the name is read, since focusWidget gives null when nothing in the window has
    // the focus.
    QVERIFY(m_window->focusWidget());
    QCOMPARE(m_window->focusWidget()->objectName(), QString::fromLatin1(back));
    QVERIFY(m_window->focusWidget()->isEnabled());
}

void TestWindowReader::gridAnswersAsATable_data()
{
    // Each move is a Divider's name with a sign at its end: "Label46+" is one step to the right,
    // "Label56-" one to the left.
    QTest::addColumn<QStringList>("moves");

    QTest::newRow("as it opens") << QStringList();
    QTest::newRow("after Divider moves") << QStringList{"Label46+", "Label46+", "Label56-", "Label52-"};
}

// Rows S, U, M, T, W; eighteen half-hour columns from 8:00; each slot one
// cell at its row, spanning two columns (60 minutes) or three (90), with its
// day caption as row header and its columns' start times as column headers,
// wherever its Divider stands. The expected places are counted here from
// the rows' slot lengths, not read from the grid's tables.
void TestWindowReader::gridAnswersAsATable()
{
    QFETCH(QStringList, moves);

    WeekGrid &grid = m_window->grid();
    for (const QString &m : moves) {
        const int d = *WeekGrid::dividerAt(m.chopped(1));
        // The result is checked so that a refused move fails here. Otherwise the row would go on
        // testing the grid as it opens.
        QVERIFY(grid.moveBoundary(d, m.endsWith(u'+') ? kDividerStep : -kDividerStep));
    }
    // A long name in a slot a Divider has narrowed: the cell's name is whole.
    grid.placeSubject(*WeekGrid::slotAt(QStringLiteral("s8")), QStringLiteral("CHEM220"));

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&gridView(*m_window));
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Week grid"));
    QAccessibleTableInterface *t = table->tableInterface();
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 5);
    QCOMPARE(t->columnCount(), 18);
    QCOMPARE(t->cellAt(5, 0), nullptr);
    QCOMPARE(t->cellAt(0, 18), nullptr);
    QCOMPARE(t->cellAt(0, -1), nullptr);

    // Column 3 gives 480 + 90 = 570 minutes, so "9:30". The minutes are padded to two digits, the
    // hour is not.
    const auto start = [](int column) {
        const int minute = 8 * 60 + 30 * column;
        return QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0'));
    };
    for (int c = 0; c < 18; ++c)
        QCOMPARE(t->columnDescription(c), start(c));

    const QString days = QStringLiteral("SUMTW");
    // Runs along with the rows and columns below and indexes kSlots, so that table must list the
    // slots row by row in the order S, U, M, T, W, each from left to right.
    int slot = 0;
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(t->rowDescription(row), QString(days[row]));
        // U and T have 90-minute slots, three columns each. That makes 6 slots in these two rows
        // and 9 in the other three, 39 in all, which the count after the loops confirms.
        const int span = (row == 1 || row == 3) ? 3 : 2;
        for (int column = 0; column < 18; column += span, ++slot) {
            const char *name = kSlots[slot].block;
            QAccessibleInterface *cell = gridAccessible(*m_window, name);
            QVERIFY2(cell, name);
            // Every half hour a slot covers must answer with the very same cell, so a reader
            // crossing the columns does not meet one slot as two or three.
            for (int c = column; c < column + span; ++c)
                QVERIFY2(t->cellAt(row, c) == cell, qPrintable(QStringLiteral("%1 at %2").arg(name).arg(c)));
            QAccessibleTableCellInterface *tc = cell->tableCellInterface();
            QVERIFY2(tc, name);
            QCOMPARE(tc->rowIndex(), row);
            QCOMPARE(tc->columnIndex(), column);
            QCOMPARE(tc->rowExtent(), 1);
            QCOMPARE(tc->columnExtent(), span);
            QCOMPARE(tc->table(), table);
            QCOMPARE(tc->isSelected(), false);
            const QList<QAccessibleInterface *> rowHeaders = tc->rowHeaderCells();
            QCOMPARE(rowHeaders.size(), 1);
            QCOMPARE(rowHeaders.first()->text(QAccessible::Name), QString(days[row]));
            QCOMPARE(rowHeaders.first()->parent(), table);
            QStringList headers;
            // Each header has to be a true child of the table as well, so that a reader can go
            // from it back to the grid.
            for (QAccessibleInterface *h : tc->columnHeaderCells()) {
                headers << h->text(QAccessible::Name);
                QCOMPARE(h->role(), QAccessible::ColumnHeader);
                QVERIFY(table->indexOfChild(h) >= 0);
            }
            QStringList expected;
            for (int c = column; c < column + span; ++c)
                expected << start(c);
            QCOMPARE(headers, expected);
            QCOMPARE(cell->text(QAccessible::Name), grid.slotText(slot));
            QCOMPARE(table->indexOfChild(cell) >= 0, true);
        }
    }
    QCOMPARE(slot, 39);
    QCOMPARE(gridAccessible(*m_window, "s8")->text(QAccessible::Name), QStringLiteral("CHEM220"));
    // The Dividers stay objects of their own with their two actions.
    QAccessibleInterface *label46 = gridAccessible(*m_window, "Label46");
    QVERIFY(label46);
    QCOMPARE(label46->actionInterface()->actionNames(), (QStringList{"Move left", "Move right"}));
}

// An empty action marks a slot with no boundary to move, and its divider and step go unused. For
// the others step is the expected change of dividerLeft, negative to the left.
void TestWindowReader::slotsMoveTheirRightBoundary_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("divider");
    QTest::addColumn<int>("step");

    QTest::newRow("m9 moves Label56 right") << QByteArray("m9") << "Move boundary right" << QByteArray("Label56") << 50;
    QTest::newRow("u8 moves Label46 left") << QByteArray("u8") << "Move boundary left" << QByteArray("Label46") << -50;
    QTest::newRow("s16, a row's last, has none") << QByteArray("s16") << "" << QByteArray() << 0;
    QTest::newRow("t15, before an EndMarker, has none") << QByteArray("t15") << "" << QByteArray() << 0;
}

// Every slot but a row's last offers the moves of the Divider at its right
// edge, as Ctrl+Left and Ctrl+Right do.
void TestWindowReader::slotsMoveTheirRightBoundary()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, action);
    QFETCH(QByteArray, divider);
    QFETCH(int, step);

    QAccessibleInterface *cell = gridAccessible(*m_window, slot.constData());
    QVERIFY(cell);
    QAccessibleActionInterface *actions = cell->actionInterface();
    if (action.isEmpty()) {
        QCOMPARE(actions->actionNames(), (QStringList{"Place", "Free"}));
        return;
    }
    QCOMPARE(actions->actionNames(), (QStringList{"Place", "Free", "Move boundary left", "Move boundary right"}));
    // The key must match the direction: a step of -50 belongs to Ctrl+Left, a step of 50 to
    // Ctrl+Right.
    QCOMPARE(actions->keyBindingsForAction(action),
             QStringList{step < 0 ? QStringLiteral("Ctrl+Left") : QStringLiteral("Ctrl+Right")});
    const int d = *WeekGrid::dividerAt(QString::fromLatin1(divider));
    const int before = m_window->grid().dividerLeft(d);
    // Created just before the action, so the single announcement counted at the end can only come
    // from this move.
    AccessibleEvents events;
    actions->doAction(action);
    QCoreApplication::processEvents();
    QCOMPARE(m_window->grid().dividerLeft(d), before + step);
    QVERIFY2(AccessibleEvents::active(), "no accessibility bridge: run under tests/ui/with-a11y-bus.sh");
    QCOMPARE(events.announcements().size(), 1);
}

void TestWindowReader::gridFocusEventsEndOnTheSlot_data()
{
    QTest::addColumn<Attempt>("keys");
    QTest::addColumn<QByteArray>("focused");

    // The list is captured by value because the lambda runs later, in the test itself. Events are
    // processed after every key, so focus events that are put off come out in the order of the
    // keys.
    const auto f6Then = [](QList<Qt::Key> keys) {
        return Attempt([=](MainWindow &w) {
            QTest::keyClick(w.focusWidget(), Qt::Key_F6);
            QCoreApplication::processEvents();
            for (Qt::Key k : keys) {
                QTest::keyClick(w.focusWidget(), k);
                QCoreApplication::processEvents();
            }
        });
    };
    // Regression: Qt's own focus event for the view came after the slot's.
    QTest::newRow("F6") << f6Then({}) << QByteArray("s8");
    // Regression: an arrow's move told nothing.
    QTest::newRow("F6, Right") << f6Then({Qt::Key_Right}) << QByteArray("s9");
    // Down goes from s8 into the U row and End to that row's last slot, the one from 15:30.
    QTest::newRow("F6, Down, End") << f6Then({Qt::Key_Down, Qt::Key_End}) << QByteArray("u15");
    // The 90-minute slots of row U do not line up with the 60-minute ones of S, yet Down and then
    // Up must come back to s9 and not to a neighbour.
    QTest::newRow("F6, Right, Down, Up") << f6Then({Qt::Key_Right, Qt::Key_Down, Qt::Key_Up}) << QByteArray("s9");
    QTest::newRow("a message box closed over the grid") << Attempt([](MainWindow &w) {
        w.setMessageService(nullptr);
        QTest::keyClick(w.focusWidget(), Qt::Key_F6);
        QTest::keyClick(w.focusWidget(), Qt::Key_Right);
        BoxCloser boxes;
        // Nothing stands in s9, so Delete opens a box, and keyClick returns once BoxCloser has
        // closed it.
        QTest::keyClick(&gridView(w), Qt::Key_Delete);
        QCOMPARE(boxes.opened, 1);
        // With no window manager, the window is made active again as one would.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
    }) << QByteArray("s9");
}

// After F6, each key and a box closing, the focused slot is the one focused
// object, and the last focus event told is its own.
void TestWindowReader::gridFocusEventsEndOnTheSlot()
{
    QFETCH(Attempt, keys);
    QFETCH(QByteArray, focused);

    // Set up before the keys, as the focus event that F6 causes belongs to what is checked.
    AccessibleEvents events;
    QVERIFY2(AccessibleEvents::active(), "no accessibility bridge: run under tests/ui/with-a11y-bus.sh");
    keys(*m_window);
    QTRY_VERIFY(!events.ofType(QAccessible::Focus).isEmpty());
    // Gives a focus event that comes late time to arrive, so that last is the final one and not
    // merely the first seen.
    QTest::qWait(20);
    const RecordedEvent last = events.ofType(QAccessible::Focus).last();
    // A slot's event is told on the grid view with the slot's child index, unlike in the exam
    // table, where the cell's label is itself the object. Object and index are therefore both
    // compared.
    QCOMPARE(last.object, &gridView(*m_window));
    QAccessibleInterface *slot = gridAccessible(*m_window, focused.constData());
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(&gridView(*m_window));
    QCOMPARE(last.child, grid->indexOfChild(slot));
    QVERIFY(slot->state().focused);
    QCOMPARE(grid->focusChild(), slot);
    // All children are counted, Dividers and headers too, so that a slot left behind with its
    // focused state still set is noticed.
    int focusedSlots = 0;
    for (int i = 0; i < grid->childCount(); ++i)
        focusedSlots += grid->child(i)->state().focused ? 1 : 0;
    QCOMPARE(focusedSlots, 1);
    QVERIFY(!grid->state().focused);
}

// The windows under test need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestWindowReader)
#include "test_windowreader.moc"
