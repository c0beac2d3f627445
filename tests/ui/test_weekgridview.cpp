// The grid view on its own terms: which element a press reaches, where the
// keys move its focus and what they press, its accessibility actions, the
// rectangles a change repaints, and the focus frame, in the real window.

#include "windowdriver.h"

#include "gridnavigation.h"
#include "gridpress.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// The paint events of one widget, with their regions.
class PaintRecorder final : public QObject {
public:
    // The filter stays installed for as long as the recorder lives, and Qt drops it when the
    // recorder is destroyed. The recorder does not own the widget, so a local one in a test is
    // enough.
    explicit PaintRecorder(QWidget *w) { w->installEventFilter(this); }
    // One entry for each paint event, in the order delivered, so the list's length tells how many
    // repaints a change caused and each region tells how far it reached.
    QList<QRegion> regions;

protected:
    // Notes the region before the widget handles the event. Other events pass through without
    // being recorded.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        // False hands the event on to the widget. True would swallow the paint, and the view would
        // stay undrawn.
        return false;
    }
};

// The slot number indexes kSlots directly with no range check, so it must be a valid slot, as the
// view's current slot is here.
QString nameOfSlot(int slot)
{
    return QLatin1String(kSlots[size_t(slot)].block);
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and, where a _data function
// exists, around each of its rows. A row may therefore move Dividers or place subjects freely
// without the next one seeing it, and no test may count on what another left behind.
class TestWeekGridView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pressesReachTheTopmostElement_data();
    void pressesReachTheTopmostElement();
    void keysMoveTheFocus_data();
    void keysMoveTheFocus();
    void keysPress_data();
    void keysPress();
    void f6GoesInAndBack();
    void aMousePressLeavesTheFocus();
    void actions_data();
    void actions();
    void accessibleRectsStayOnePixelWide();
    void focusIsToldToScreenReaders();
    void repaintRectangles();
    void focusFrameOnlyWithFocus();

private:
    // Looked up anew at each call, because each row has its own window and a kept pointer would
    // dangle after cleanup().
    [[nodiscard]] WeekGridView &view() const { return gridView(*m_window); }

    MainWindow *m_window = nullptr;
    // Belongs to the test object and so outlives the single windows. The tests compare the whole
    // list, so a message left over from an earlier row would fail the next one.
    RecordingMessages m_messages;
};

void TestWeekGridView::init()
{
    m_window = openWindow(m_messages);
}

// Runs after a failed row too, so a check that returns early from a test does not leak the window.
void TestWeekGridView::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

// Points in twips, after the Divider steps given (Divider name, steps; a
// negative count is left).
void TestWeekGridView::pressesReachTheTopmostElement_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("divider");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("reached");

    QTest::newRow("tag over its block") << 1800 << 1900 << "" << 0 << "mm9";
    QTest::newRow("block above its tag") << 1800 << 1700 << "" << 0 << "m9";
    QTest::newRow("block below its tag") << 1800 << 2250 << "" << 0 << "m9";
    QTest::newRow("row line takes no press") << 1600 << 1680 << "" << 0 << "m9";
    QTest::newRow("Divider over the right slot's edge") << 1462 << 1900 << "" << 0 << "Label55";
    QTest::newRow("wide Divider over the gap") << 1867 << 1300 << "" << 0 << "Label46";
    QTest::newRow("EndMarker") << 8100 << 1300 << "" << 0 << "Label19";
    QTest::newRow("day caption") << 350 << 800 << "" << 0 << "Label1";
    // An empty name stands for no element at all: elementAt() gives an empty optional there, which
    // the test turns into an empty string.
    QTest::newRow("nothing above row S") << 1440 << 420 << "" << 0 << "";
    // A step is 50 twips, as keysPress expects, so four steps left take the point 1462 of the
    // Divider to 1262. The next row presses near the old place and must reach what the Divider no
    // longer covers.
    QTest::newRow("moved Divider, where it went") << 1262 << 1900 << "Label55" << -4 << "Label55";
    QTest::newRow("moved Divider, where it was") << 1455 << 1900 << "Label55" << -4 << "mm9";
    // 17 steps of 50 are 850 twips, which take the point 1462 to 612. The press at 620 lies just
    // right of that and must reach the neighbour's tag, not the sliver of a slot that is left.
    QTest::newRow("over a slot narrowed to 5 twips, its neighbour") << 620 << 1900 << "Label55" << -17 << "mm9";
    // Regression: of two overlapping Dividers, the one drawn below took the
    // press.
    QTest::newRow("overlapping Dividers, the one drawn above") << 2300 << 560 << "Label52" << 17 << "Label51";
}

// Asks elementAt() directly and sends no mouse event, so the row tests the choice of element
// alone: nothing is placed and no message can appear.
void TestWeekGridView::pressesReachTheTopmostElement()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, divider);
    QFETCH(int, steps);
    QFETCH(QString, reached);

    if (!divider.isEmpty()) {
        // The optional is dereferenced unchecked, so a row that names a Divider must spell a real
        // one.
        const int d = *WeekGrid::dividerAt(divider);
        // The sign gives the direction and the size the number of moves: -4 makes four moves of
        // -kDividerStep. Each move must be accepted, so a refused one fails the row here instead
        // of leaving the Divider short of the point that is pressed.
        for (int i = 0; i < std::abs(steps); ++i)
            QVERIFY(m_window->grid().moveBoundary(d, steps < 0 ? -kDividerStep : kDividerStep));
    }
    const std::optional<GridElement> e = view().elementAt(QPoint(Twips::px(x), Twips::px(y)));
    // A null QString compares equal to an empty one, so "nothing reached" matches the "" in the
    // table.
    QCOMPARE(e ? WeekGridView::elementName(*e) : QString(), reached);
}

void TestWeekGridView::keysMoveTheFocus_data()
{
    QTest::addColumn<QString>("from");
    // Keys are kept as int to match the column's type, hence the casts in the rows and the cast
    // back to Qt::Key in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    QTest::newRow("Right") << "s8" << int(Qt::Key_Right) << "s9";
    // A name carries only the hour of the slot's start. Row U has 90-minute slots, and u9 runs
    // from 9:30 to 11:00, so the slot before u11 is u9 and there is no u10.
    QTest::newRow("Left") << "u11" << int(Qt::Key_Left) << "u9";
    QTest::newRow("Left at the row's start stays") << "m8" << int(Qt::Key_Left) << "m8";
    QTest::newRow("Right at the row's end stays") << "u15" << int(Qt::Key_Right) << "u15";
    QTest::newRow("Home") << "w13" << int(Qt::Key_Home) << "w8";
    QTest::newRow("End in a 90-minute row") << "t9" << int(Qt::Key_End) << "t15";
    QTest::newRow("Up on the top row stays") << "s12" << int(Qt::Key_Up) << "s12";
    QTest::newRow("Down on the bottom row stays") << "w9" << int(Qt::Key_Down) << "w9";
    // Across rows of 60 and 90 minutes: the slot whose hours hold the start.
    QTest::newRow("m11 Up, the same start") << "m11" << int(Qt::Key_Up) << "u11";
    QTest::newRow("m10 Up, inside 9:30-11:00") << "m10" << int(Qt::Key_Up) << "u9";
    QTest::newRow("m9 Up, 9:00 inside 8:00-9:30") << "m9" << int(Qt::Key_Up) << "u8";
    QTest::newRow("u9 Up, 9:30 inside 9:00-10:00") << "u9" << int(Qt::Key_Up) << "s9";
    QTest::newRow("u9 Down") << "u9" << int(Qt::Key_Down) << "m9";
    QTest::newRow("u15 Down, 15:30 inside 15:00-16:00") << "u15" << int(Qt::Key_Down) << "m15";
    QTest::newRow("s16 Down, 16:00 inside 15:30-17:00") << "s16" << int(Qt::Key_Down) << "u15";
    QTest::newRow("m12 Down, 12:00 inside 11:00-12:30") << "m12" << int(Qt::Key_Down) << "t11";
    QTest::newRow("t12 Down, 12:30 inside 12:00-13:00") << "t12" << int(Qt::Key_Down) << "w12";
    // A slot holds its start but not its end. 14:00 is both the end of t12 (12:30 and 90 minutes)
    // and the start of t14, and the key must choose t14.
    QTest::newRow("w14 Up, the start 14:00 held by t14") << "w14" << int(Qt::Key_Up) << "t14";
}

void TestWeekGridView::keysMoveTheFocus()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    view().setFocus();
    view().setCurrentSlot(*WeekGrid::slotAt(from));
    QTest::keyClick(&view(), Qt::Key(key));
    QCOMPARE(nameOfSlot(view().currentSlot()), to);
    // Moving the focus neither places nor frees, so it must not raise the messages that those
    // presses can.
    QVERIFY(m_messages.shown.isEmpty());
}

// A key on the focused slot does what the mouse does, messages included.
void TestWeekGridView::keysPress_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    // The Divider expected to move, and by how many twips in the next column. An empty name with 0
    // means that every Divider must stay where it was.
    QTest::addColumn<QString>("divider");
    QTest::addColumn<int>("step");

    const int none = 0;
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Space places") << "m9" << "" << int(Qt::Key_Space) << none << "CS101" << "" << "" << 0;
    QTest::newRow("Return places") << "m9" << "" << int(Qt::Key_Return) << none << "CS101" << "" << "" << 0;
    // Enter on the keypad is a key of its own and comes with KeypadModifier set, so a check for
    // "no modifiers at all" would wrongly turn it away.
    QTest::newRow("keypad Enter places") << "u9" << "" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "CS101"
                                         << "" << "" << 0;
    QTest::newRow("Space on an occupied slot") << "m9" << "MA202" << int(Qt::Key_Space) << none << "MA202"
                                               << "Disagreement in the Class Time" << "" << 0;
    // The slot holds MA202 while the test has CS101 chosen: freeing does not depend on the chosen
    // subject.
    QTest::newRow("Delete frees") << "m9" << "MA202" << int(Qt::Key_Delete) << none << "" << "" << "" << 0;
    QTest::newRow("BackSpace frees") << "t15" << "MA202" << int(Qt::Key_Backspace) << none << "" << "" << "" << 0;
    QTest::newRow("Delete on a free slot") << "m9" << "" << int(Qt::Key_Delete) << none << ""
                                           << "No Subject to Remove" << "" << 0;
    QTest::newRow("Shift+Space does nothing") << "m9" << "" << int(Qt::Key_Space) << int(Qt::ShiftModifier) << ""
                                              << "" << "" << 0;
    // The arrow gives only the direction. The Divider is the one on the focused slot's right in
    // both cases, so Ctrl+Left and Ctrl+Right on m9 both move Label56.
    QTest::newRow("Ctrl+Left moves the right Divider left")
        << "m9" << "" << int(Qt::Key_Left) << ctrl << "" << "" << "Label56" << -50;
    QTest::newRow("Ctrl+Right moves it right")
        << "m9" << "" << int(Qt::Key_Right) << ctrl << "" << "" << "Label56" << 50;
    QTest::newRow("Ctrl+Right on a wide Divider")
        << "u8" << "" << int(Qt::Key_Right) << ctrl << "" << "" << "Label46" << 50;
    QTest::newRow("Ctrl+Left next to Label47 moves it left") << "s13" << "" << int(Qt::Key_Left) << ctrl << "" << ""
                                                             << "Label47" << -50;
    QTest::newRow("Ctrl+Right on a row's last slot")
        << "s16" << "" << int(Qt::Key_Right) << ctrl << "" << "" << "" << 0;
    QTest::newRow("Ctrl+Left before an EndMarker") << "u15" << "" << int(Qt::Key_Left) << ctrl << "" << "" << "" << 0;
}

// Sets up the slot, sends one key and then checks everything the key could have touched: the text,
// the messages, all the Dividers and the focused slot.
void TestWeekGridView::keysPress()
{
    QFETCH(QString, slot);
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(QString, message);
    QFETCH(QString, divider);
    QFETCH(int, step);

    WeekGrid &grid = m_window->grid();
    const int s = *WeekGrid::slotAt(slot);
    grid.setChosenSubject(QStringLiteral("CS101"));
    // An empty text leaves the slot free, so the same call prepares both the free and the occupied
    // rows.
    grid.placeSubject(s, before);
    // All positions are noted before the key, so that a key that moves the wrong Divider, or a
    // second one as well, is caught.
    std::array<int, WeekGrid::DividerCount> lefts{};
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        lefts[d] = grid.dividerLeft(d);

    view().setFocus();
    view().setCurrentSlot(s);
    QTest::keyClick(&view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid.slotText(s), after);
    // The whole list is compared, so the message must appear exactly once and no other beside it.
    QCOMPARE(m_messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        const bool moved = QLatin1String(kDividers[d].name) == divider;
        // For Ctrl+Left on m9, Label56 must stand at its old left less 50 and each other Divider
        // at its old left plus 0.
        QCOMPARE(grid.dividerLeft(d), lefts[d] + (moved ? step : 0));
    }
    // Without Ctrl the arrows move the focus. With it they must move the Divider only and leave
    // the focus on the slot.
    QCOMPARE(nameOfSlot(view().currentSlot()), slot);
}

void TestWeekGridView::f6GoesInAndBack()
{
    QWidget *section = control(*m_window, "Text3");
    section->setFocus();
    QTest::keyClick(section, Qt::Key_F6);
    QVERIFY(view().hasFocus());
    QCOMPARE(nameOfSlot(view().currentSlot()), QStringLiteral("s8"));
    // Down from s8, which starts at 8:00, lands on u8. The grid is thus left on a slot other than
    // its first, which is what the second visit checks.
    QTest::keyClick(&view(), Qt::Key_Down);
    QTest::keyClick(&view(), Qt::Key_F6);
    QCOMPARE(m_window->focusWidget(), section);
    // Back in, on the slot it left.
    QWidget *print = control(*m_window, "Command5");
    // Comes in from a different control this time, so that the way back must be the latest control
    // and not the one remembered from the first visit.
    print->setFocus();
    QTest::keyClick(print, Qt::Key_F6);
    QVERIFY(view().hasFocus());
    QCOMPARE(nameOfSlot(view().currentSlot()), QStringLiteral("u8"));
    QTest::keyClick(&view(), Qt::Key_F6);
    QCOMPARE(m_window->focusWidget(), print);
}

void TestWeekGridView::aMousePressLeavesTheFocus()
{
    m_window->grid().setChosenSubject(QStringLiteral("CS101"));
    QWidget *name = control(*m_window, "Text1");
    name->setFocus();
    click(*m_window, "m9");
    QCOMPARE(gridText(*m_window, "mm9"), QStringLiteral("CS101"));
    QCOMPARE(m_window->focusWidget(), name);
    // And from inside the grid it stays there, on its slot.
    view().setFocus();
    // The focused slot differs from the one clicked, so the check below would notice if the press
    // took the focus slot along.
    view().setCurrentSlot(*WeekGrid::slotAt(QStringLiteral("w8")));
    click(*m_window, "m10");
    QVERIFY(view().hasFocus());
    QCOMPARE(nameOfSlot(view().currentSlot()), QStringLiteral("w8"));
}

void TestWeekGridView::actions_data()
{
    // Held as QByteArray because the helpers take a plain C string. The rows must wrap the name
    // explicitly, since a bare literal streamed into a row is stored as a QString and would not
    // match the column.
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");

    const QStringList slotActions{"Place", "Free"};
    const QStringList dividerActions{"Move left", "Move right"};
    QTest::newRow("Place on a free slot") << QByteArray("m9") << slotActions << "Place" << "" << "CS101" << 0 << "";
    // A tag's name leads to the slot it lies on: the actions offered and the result are those of
    // the slot.
    QTest::newRow("Place on its tag's place")
        << QByteArray("uu9") << slotActions << "Place" << "" << "CS101" << 0 << "";
    QTest::newRow("Place on an occupied slot")
        << QByteArray("m9") << slotActions << "Place" << "MA202" << "MA202" << 0 << "Disagreement in the Class Time";
    QTest::newRow("Free") << QByteArray("m9") << slotActions << "Free" << "MA202" << "" << 0 << "";
    QTest::newRow("Free on a free slot") << QByteArray("m9") << slotActions << "Free" << "" << "" << 0
                                         << "No Subject to Remove";
    QTest::newRow("Move left") << QByteArray("Label56") << dividerActions << "Move left" << "" << "" << -50 << "";
    QTest::newRow("Move right") << QByteArray("Label46") << dividerActions << "Move right" << "" << "" << 50 << "";
    // Offers no actions, yet one is asked for all the same: an unknown action must do nothing, not
    // even show a message.
    QTest::newRow("EndMarker") << QByteArray("Label19") << QStringList() << "Move left" << "" << "" << 0 << "";
}

// Every action answers at once and presses right after.
void TestWeekGridView::actions()
{
    QFETCH(QByteArray, element);
    QFETCH(QStringList, names);
    QFETCH(QString, action);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, step);
    QFETCH(QString, message);

    WeekGrid &grid = m_window->grid();
    grid.setChosenSubject(QStringLiteral("CS101"));
    // The index counts slots or Dividers depending on the kind, so the kind must be looked at
    // before the index is used on the grid.
    const GridElement e = gridElement(element.constData());
    const bool isDivider = e.kind == GridElementKind::Divider;
    if (!isDivider)
        grid.placeSubject(e.index, before);
    const int leftBefore = isDivider ? grid.dividerLeft(e.index) : 0;

    QAccessibleInterface *iface = gridAccessible(*m_window, element.constData());
    QVERIFY(iface);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), names);
    actions->doAction(action);
    // Nothing yet: the call has returned before the press.
    QVERIFY(m_messages.shown.isEmpty());
    if (!isDivider)
        QCOMPARE(grid.slotText(e.index), before);
    else
        QCOMPARE(grid.dividerLeft(e.index), leftBefore);
    // The press is waiting in the event loop, and this one pass must carry it out. The checks
    // before and after it differ only in that.
    QCoreApplication::processEvents();

    if (!isDivider)
        QCOMPARE(grid.slotText(e.index), after);
    else
        QCOMPARE(grid.dividerLeft(e.index), leftBefore + step);
    QCOMPARE(m_messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    // A slot's accessible name is its text, so it follows the change and is empty once the slot is
    // free.
    if (!isDivider)
        QCOMPARE(iface->text(QAccessible::Name), after);
}

// A slot narrowed to 5 twips (under one pixel) keeps a pixel-wide rectangle.
void TestWeekGridView::accessibleRectsStayOnePixelWide()
{
    WeekGrid &grid = m_window->grid();
    QAccessibleInterface *s8 = gridAccessible(*m_window, "s8");
    QVERIFY(s8);
    // Label52 is the boundary between s8 and s9, so moving it left narrows s8 and widens s9.
    const int label52 = *WeekGrid::dividerAt(QStringLiteral("Label52"));
    for (int i = 0; i < 17; ++i)
        QVERIFY(grid.moveBoundary(label52, -kDividerStep));
    QCOMPARE(grid.blockRect(0).width, 5);
    // The view's own rectangle comes out with no width, because 5 twips are less than a pixel.
    // Only the accessible rectangle is widened, to 1, so that a screen reader is not given an
    // empty one.
    QCOMPARE(view().elementRect(gridElement("s8")).width(), 0);
    QCOMPARE(s8->rect().width(), 1);
    // Accessible rectangles are in global coordinates, so the view's must be mapped first. The
    // widening must not shift the corner.
    QCOMPARE(s8->rect().topLeft(), view().mapToGlobal(view().elementRect(gridElement("s8")).topLeft()));
    QCOMPARE(gridAccessible(*m_window, "Label52")->text(QAccessible::Description),
             QStringLiteral("moves the boundary between row S, 8:00 to 9:00 and row S, 9:00 to 10:00, moved 17 steps "
                            "left"));
}

// The focused slot has the focused state, and only while the grid has the
// focus; it is the grid's focus child as the keys move. (The events sent
// with each change reach a bridge only where the platform has one: the
// road tests on X read the states over the bus.)
void TestWeekGridView::focusIsToldToScreenReaders()
{
    // Qt's accessibility cache owns the interfaces, so the test must not delete them.
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(&view());
    QAccessibleInterface *m9 = gridAccessible(*m_window, "m9");
    QAccessibleInterface *m10 = gridAccessible(*m_window, "m10");
    QVERIFY(grid && m9 && m10);
    // The sum has no term for the tags: a slot and its tag are one child to a screen reader.
    QCOMPARE(grid->childCount(), kCaptionCount + WeekGrid::SlotCount + WeekGrid::DividerCount);

    QVERIFY(m9->state().focusable);
    QVERIFY(!m9->state().focused);
    // The view remembers the slot even without the focus, but the state must not show it until
    // setFocus() below.
    view().setCurrentSlot(*WeekGrid::slotAt(QStringLiteral("m9")));
    QVERIFY(!m9->state().focused); // not while the grid lacks the focus
    QCOMPARE(grid->focusChild(), nullptr);
    view().setFocus();
    QVERIFY(m9->state().focused);
    // Compares pointers, so the grid must hand out the same interface for a slot each time and not
    // a new one per call.
    QCOMPARE(grid->focusChild(), m9);

    QTest::keyClick(&view(), Qt::Key_Right);
    QVERIFY(m10->state().focused);
    QVERIFY(!m9->state().focused);
    QCOMPARE(grid->focusChild(), m10);

    m_window->grid().setChosenSubject(QStringLiteral("CS101"));
    QTest::keyClick(&view(), Qt::Key_Space);
    QCOMPARE(m10->text(QAccessible::Name), QStringLiteral("CS101"));
    QCOMPARE(m10->text(QAccessible::Description), QStringLiteral("row M, 10:00 to 11:00, CS101"));

    control(*m_window, "Text1")->setFocus();
    QVERIFY(!m10->state().focused);
    // Dividers never take the keyboard focus; the keys move them from the slot on their left.
    QVERIFY(!gridAccessible(*m_window, "Label46")->state().focusable);
}

// A change repaints one rectangle: a slot's block, a Divider step its two
// slots and the Divider, Remove All the slots' bounding rectangle.
void TestWeekGridView::repaintRectangles()
{
    WeekGrid &grid = m_window->grid();
    PaintRecorder paints(&view());
    // Lets pending paints arrive first and only then clears the list. The other way round, a late
    // paint from the step before would be counted as part of the next change.
    const auto settle = [&] {
        QCoreApplication::processEvents();
        paints.regions.clear();
    };
    settle();

    grid.setChosenSubject(QStringLiteral("CS101"));
    click(*m_window, "mm9");
    QCoreApplication::processEvents();
    // Comparing whole lists asks for exactly one paint event with exactly this region. The press
    // was on the tag, but the whole block is expected.
    QCOMPARE(paints.regions, QList<QRegion>{QRegion(view().elementRect(gridElement("m9")))});
    settle();

    // Taken before the click, because the step changes all three rectangles and the old ones are
    // needed to work out what must be repainted.
    const QRect u8 = view().elementRect(gridElement("u8"));
    const QRect u9 = view().elementRect(gridElement("u9"));
    const QRect label46 = view().elementRect(gridElement("Label46"));
    click(*m_window, "Label46", Qt::RightButton);
    QCoreApplication::processEvents();
    // The | of two rectangles is their bounding rectangle. The Divider counts at its old place,
    // which must be cleared, and at its new one, which must be drawn.
    const QRect stepped = u8 | u9 | label46 | view().elementRect(gridElement("Label46"));
    QCOMPARE(paints.regions, QList<QRegion>{QRegion(stepped)});
    settle();

    for (int s : {0, 20, 38})
        grid.placeSubject(s, QStringLiteral("CS101"));
    // The subjects went straight into the grid, so the button is enabled by hand: a disabled
    // button ignores the click. The settle after it drops the paints these preparations caused.
    m_window->setRemoveEnabled(true);
    settle();
    QTest::mouseClick(control<QPushButton>(*m_window, "Command4"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(paints.regions.size(), 1);
    // Separate updates for slots that lie apart could still arrive as one event whose region has
    // several rectangles, so the count of rectangles is checked as well.
    QCOMPARE(paints.regions.first().rectCount(), 1);
    QVERIFY(paints.regions.first().contains(view().elementRect(gridElement("s8"))));
    QVERIFY(paints.regions.first().contains(view().elementRect(gridElement("w16"))));
}

// With the focus elsewhere the pixels are those of a grid never focused; in
// the grid a frame shows on the focused slot and nowhere else.
void TestWeekGridView::focusFrameOnlyWithFocus()
{
    // Handles pending events first, so that focus changes have taken effect. One fixed image
    // format makes the pixels and whole images comparable.
    const auto grab = [&] {
        QCoreApplication::processEvents();
        return view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // With m10 filled and m9 left free, the loop checks the frame on an occupied slot and on a
    // free one.
    m_window->grid().placeSubject(*WeekGrid::slotAt(QStringLiteral("m10")), QStringLiteral("CS101"));
    // Must be taken before the view first gets the focus, as it is the reference for every
    // comparison below.
    const QImage never = grab();
    for (const char *slot : {"m9", "m10"}) {
        view().setFocus();
        view().setCurrentSlot(*WeekGrid::slotAt(QLatin1String(slot)));
        const QImage focused = grab();
        const qreal dpr = focused.devicePixelRatio();
        const QRect block = view().elementRect(gridElement(slot));
        // The image is in device pixels, the block in logical ones. QRect::right() is the last
        // column inside, so 1 is added before scaling and taken off after. A block from 10 with
        // width 20 at scale 1.5 has right() 29 and gives 15 to 44, which is 30 pixels.
        const QRect blockPx(QPoint(qRound(block.left() * dpr), qRound(block.top() * dpr)),
                            QPoint(qRound((block.right() + 1) * dpr) - 1, qRound((block.bottom() + 1) * dpr) - 1));
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < never.height(); ++y) {
            for (int x = 0; x < never.width(); ++x) {
                if (never.pixel(x, y) != focused.pixel(x, y))
                    ++(blockPx.contains(x, y) ? inside : outside);
            }
        }
        QVERIFY2(inside > 0, slot);
        QCOMPARE(outside, 0);
        // Taking the focus away must restore the very first picture, with no trace of the frame,
        // and it gives the next slot the same start.
        control(*m_window, "Text1")->setFocus();
        QCOMPARE(grab(), never);
    }
}

// The test class is declared in a .cpp file, so the moc output has to be included below for its
// Q_OBJECT code to be built.
QTEST_MAIN(TestWeekGridView)
#include "test_weekgridview.moc"
