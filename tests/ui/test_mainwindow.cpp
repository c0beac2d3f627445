/*
 * Drives a live MainWindow through simulated keys and mouse presses and compares what it shows,
 * and what it tells assistive tools, with the WeekGrid model behind it. Each test works on a
 * window of its own, opened just before it and deleted just after, so no test depends on another's
 * grid. The usual path is to set up the model, press a control found by name or position, then
 * compare the model with the expected result and the window with the model. The layout tables
 * kSlots, kDividers and kGridLines link element names to model indexes and starting rectangles.
 */
#include "windowdriver.h"

#include "gridpress.h"
#include "rolecolour.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// The window shows exactly what the grid model holds.
void checkMirrorsModel(MainWindow &window)
{
    // A failing QCOMPARE returns from this helper only, not from the test that called it, so
    // callers make it their last step.
    WeekGrid &grid = window.grid();
    for (int s : WeekGrid::allSlots()) {
        const char *block = kSlots[s].block;
        const char *tag = kSlots[s].tag;
        QCOMPARE(gridRect(window, block), Twips::rect(grid.blockRect(s)));
        QCOMPARE(gridRect(window, tag), Twips::rect(grid.tagRect(s)));
        QCOMPARE(gridText(window, tag), grid.slotText(s));
        // Only the tag carries the subject; the block around it must stay without text even when
        // its slot is held.
        QCOMPARE(gridText(window, block), QString());
        // Both parts of a slot take their background from the occupied state, so a press that
        // updates the text but not the colour fails here.
        const QColor expected = toQColor(grid.isOccupied(s) ? ColourRole::MenuText : ColourRole::InactiveCaptionText);
        QCOMPARE(gridBackground(window, block), expected);
        QCOMPARE(gridBackground(window, tag), expected);
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        QCOMPARE(gridRect(window, kDividers[d].name), Twips::rect(grid.dividerRect(d)));
    QCOMPARE(control<QLabel>(window, "Title")->text(), grid.chosenSubject());
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot ending in _data first, to
// fill the table for the test of the same name. init() and cleanup() run around each table row,
// not just around each test.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { m_window = openWindow(m_messages); }
    // The member is set to null as the window is deleted, so it never points at a dead window
    // between two tests.
    void cleanup() { delete std::exchange(m_window, nullptr); }

    void windowFrame();
    void startState();
    void focusOrder();
    void notesFitTheirLabels();
    void slotControlsPress_data();
    void slotControlsPress();
    void pressesReachTheTopmostControl_data();
    void pressesReachTheTopmostControl();
    void dividerControlsPress_data();
    void dividerControlsPress();
    void gridControlsStayWhole();
    void pointerShapes();
    void enterPressesNoButton();
    void randomPressesKeepWindowInStep();
    void accessibleNames_data();
    void accessibleNames();
    void accessibleDescriptions_data();
    void accessibleDescriptions();
    void windowIsAFrame();

private:
    MainWindow *m_window = nullptr;
    // Outlives the single windows. Tests that compare the whole list count on it being empty when
    // their window has just opened.
    RecordingMessages m_messages;
};

void TestMainWindow::windowFrame()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Slotwise  V 1.5 "));
    // Sizes are written in twips, 1440 to the inch. At 96 DPI a pixel is 15 twips, which makes the
    // client area 727 by 503 pixels.
    const QSize client(Twips::px(10905), Twips::px(7545));
    QCOMPARE(m_window->size(), client);
    // Minimum and maximum both equal to the current size keep the user from resizing the window.
    QCOMPARE(m_window->minimumSize(), client);
    QCOMPARE(m_window->maximumSize(), client);
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // geometry() leaves out the window frame, so this is the corner of the client area: 15,40 in
    // pixels at 96 DPI.
    QCOMPARE(m_window->geometry().topLeft(), QPoint(Twips::px(225), Twips::px(600)));
    QCOMPARE(m_window->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

void TestMainWindow::startState()
{
    for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text7", "Text8", "Text9", "Text10"}) {
        QVERIFY2(control(*m_window, name)->isEnabled(), name);
        QCOMPARE(control<QLineEdit>(*m_window, name)->text(), QString());
    }
    for (const char *name : {"Text6", "Command3", "Command4"})
        QVERIFY2(!control(*m_window, name)->isEnabled(), name);
    QVERIFY(control(*m_window, "Command2")->isEnabled());
    QVERIFY(control(*m_window, "Command5")->isEnabled());
    QCOMPARE(m_window->focusWidget(), control(*m_window, "Text1"));
    QCOMPARE(control<QLabel>(*m_window, "Title")->text(), QString());
    QCOMPARE(control<QLineEdit>(*m_window, "Text1")->maxLength(), 8);
    QCOMPARE(control<QLineEdit>(*m_window, "Text6")->maxLength(), 8);
    for (int row = 1; row <= 6; ++row) {
        for (const char *suffix : {"", "d", "s", "t"}) {
            const QByteArray name = "sub" + QByteArray::number(row) + suffix;
            QCOMPARE(control<QLabel>(*m_window, name.constData())->text(), QString());
        }
    }
    const FormVariables &v = m_window->formVariables();
    // The bitwise OR is zero only when every one of these variables is zero, so one comparison
    // covers them all.
    QCOMPARE(v.nameDigitDown | v.nameExpectedLength | v.nameLengthLatched | v.removeExpectedLength | v.removeDigitDown
                 | v.removeLengthLatched | v.unmatchedLabels,
             0);
    checkMirrorsModel(*m_window);
}

void TestMainWindow::focusOrder()
{
    // Enable everything so that Tab visits every control.
    m_window->setRemoveEnabled(true);
    // The list starts with the control after Text1, which has the focus at the start, and ends
    // with Text1 itself: fourteen Tabs must close the circle. Text6, Command3 and Command4 start
    // disabled, and Tab would skip them without the call above.
    const QStringList expected{"Text3", "Text2",    "Text9", "Text10",   "Text4",    "Text7",    "Text5",
                               "Text8", "Command2", "Text6", "Command3", "Command4", "Command5", "Text1"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        // The focus widget is asked for anew on each round, because every Tab must go to the
        // control that the one before it reached.
        QTest::keyClick(m_window->focusWidget(), Qt::Key_Tab);
        visited << m_window->focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void TestMainWindow::notesFitTheirLabels()
{
    for (const char *name : {"Label71", "Label73", "Label72", "Label74", "Label45", "Label75", "Label76", "Label26",
                             "Label24", "Label35", "Label44"}) {
        auto *label = control<QLabel>(*m_window, name);
        const QFontMetrics fm(label->font());
        // The width must fit exactly, while the height may exceed the label by two pixels.
        QVERIFY2(fm.horizontalAdvance(label->text()) <= label->width(), name);
        QVERIFY2(fm.height() <= label->height() + 2, name);
    }
}

void TestMainWindow::slotControlsPress_data()
{
    QTest::addColumn<QByteArray>("controlName");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("before");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");

    // The block and the tag of a slot are both pressed, since either must act for the whole slot.
    // Four names with six cases each give 24 rows.
    for (const char *name : {"m9", "mm9", "u15", "uu15"}) {
        const QByteArray n(name);
        QTest::addRow("%s left places", name) << n << "CS101" << "" << Qt::LeftButton << "CS101" << "";
        QTest::addRow("%s left on occupied", name) << n << "CS101" << "MA201" << Qt::LeftButton << "MA201"
                                                   << "Disagreement in the Class Time";
        QTest::addRow("%s left nothing chosen", name) << n << "" << "" << Qt::LeftButton << "" << "NO Subject to Add";
        QTest::addRow("%s right frees", name) << n << "" << "MA201" << Qt::RightButton << "" << "";
        QTest::addRow("%s right on free", name) << n << "CS101" << "" << Qt::RightButton << ""
                                                << "No Subject to Remove";
        // The slot is held and another subject is chosen, so a middle press taken for a left one
        // would show a message, and one taken for a right one would free the slot.
        QTest::addRow("%s middle", name) << n << "CS101" << "MA201" << Qt::MiddleButton << "MA201" << "";
    }
}

void TestMainWindow::slotControlsPress()
{
    QFETCH(QByteArray, controlName);
    QFETCH(QString, chosen);
    QFETCH(QString, before);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, after);
    QFETCH(QString, message);

    WeekGrid &grid = m_window->grid();
    // slotAt() gives an optional that is dereferenced unchecked, so controlName must be the name
    // of a block or a tag.
    const int slot = *WeekGrid::slotAt(QString::fromLatin1(controlName));
    grid.setChosenSubject(chosen);
    // An empty subject leaves the slot free, which is how the rows with an empty "before" start.
    grid.placeSubject(slot, before);
    click(*m_window, controlName.constData(), button);
    QCOMPARE(grid.slotText(slot), after);
    // An empty message column means that no message at all was shown, not that one with empty text
    // was.
    QCOMPARE(m_messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    checkMirrorsModel(*m_window);
}

void TestMainWindow::pressesReachTheTopmostControl_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("reached");

    // Points are in twips, measured in the window. Where elements overlap, the one drawn on top
    // must get the press, and pressAt() returns its name.
    QTest::newRow("row line over m9 reaches the lower row's block") << 1600 << 1680 << "m9";
    QTest::newRow("tag over its block") << 1800 << 1900 << "mm9";
    QTest::newRow("block outside its tag") << 1800 << 1750 << "m9";
    QTest::newRow("divider over both slots") << 1455 << 1900 << "Label55";
    QTest::newRow("wide divider over the gap") << 1867 << 1300 << "Label46";
    QTest::newRow("hour caption") << 1500 << 200 << "Label6";
    // Where no element sits, the press lands on the grid's view, which
    // handles none.
    QTest::newRow("hour tick band above row S") << 1440 << 420 << "WeekGridView";
}

void TestMainWindow::pressesReachTheTopmostControl()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, reached);

    // With a subject chosen, a left press that reaches a slot places it, so the check at the end
    // also covers a window that has just changed.
    m_window->grid().setChosenSubject(QStringLiteral("CS101"));
    QCOMPARE(pressAt(*m_window, x, y, Qt::LeftButton), reached);
    checkMirrorsModel(*m_window);
}

void TestMainWindow::dividerControlsPress_data()
{
    QTest::addColumn<QByteArray>("divider");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("step");

    // The step is the expected shift from the starting position in twips, negative to the left and
    // 0 for a press that must not move anything.
    QTest::newRow("Label52 right") << QByteArray("Label52") << Qt::RightButton << 50;
    QTest::newRow("Label52 left") << QByteArray("Label52") << Qt::LeftButton << -50;
    QTest::newRow("Label52 middle") << QByteArray("Label52") << Qt::MiddleButton << 0;
    // The middle button is not treated alike everywhere: it moves Label47 to the left but leaves
    // Label52 where it is.
    QTest::newRow("Label47 middle") << QByteArray("Label47") << Qt::MiddleButton << -50;
    QTest::newRow("Label46 left") << QByteArray("Label46") << Qt::LeftButton << -50;
    QTest::newRow("EndMarker Label19 right") << QByteArray("Label19") << Qt::RightButton << 0;
    QTest::newRow("EndMarker Label20 left") << QByteArray("Label20") << Qt::LeftButton << 0;
}

void TestMainWindow::dividerControlsPress()
{
    QFETCH(QByteArray, divider);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, step);

    const int d = *WeekGrid::dividerAt(QString::fromLatin1(divider));
    // A subject is placed first, so the closing check compares a held slot too. An EndMarker does
    // not use its rightSlot here; slot 14 is filled instead.
    m_window->grid().placeSubject(kDividers[d].isEndMarker() ? 14 : kDividers[d].rightSlot, QStringLiteral("CS101"));
    click(*m_window, divider.constData(), button);
    QCOMPARE(m_window->grid().dividerLeft(d), kDividers[d].rect.left + step);
    QVERIFY(m_messages.shown.isEmpty());
    checkMirrorsModel(*m_window);
}

// The grid's elements lie inside its view; none may be cut off by it,
// wherever the Dividers are moved.
void TestMainWindow::gridControlsStayWhole()
{
    WeekGrid &grid = m_window->grid();
    // The view's area is mapped to window coordinates, because gridRect() answers in those as
    // well.
    const QRect viewArea(gridView(*m_window).mapTo(m_window, QPoint(0, 0)), gridView(*m_window).size());
    const auto checkInside = [&](const char *name) {
        const QRect inWindow = gridRect(*m_window, name);
        // An intersection equal to the element's own rectangle means that no part of it sticks
        // out.
        QVERIFY2((inWindow & viewArea) == inWindow, name);
        QVERIFY2((inWindow & m_window->rect()) == inWindow, name);
    };
    for (const GridLineSpec &l : kGridLines)
        checkInside(l.name);
    for (const CaptionSpec &c : kDayCaptions)
        checkInside(c.name);
    for (const CaptionSpec &c : kHourCaptions)
        checkInside(c.name);
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        const DividerSpec &layout = kDividers[d];
        for (const int step : {-50, 50}) {
            // moveBoundary() returns false once it refuses a step, so this empty loop pushes the
            // Divider to its limit: first as far left as it goes, then, on the second round, as
            // far right.
            while (grid.moveBoundary(d, step)) {}
            checkInside(layout.name);
            if (!layout.isEndMarker()) {
                for (int s : {layout.leftSlot, layout.rightSlot}) {
                    checkInside(kSlots[s].block);
                    checkInside(kSlots[s].tag);
                }
            }
        }
        // Takes the Divider back to its start in one move, so that the next one is tried from the
        // opening layout. One standing 200 twips to the right of its start is moved by -200.
        grid.moveBoundary(d, layout.rect.left - grid.dividerLeft(d));
    }
}

// The shape the pointer takes over each element, as the view shows it when
// the pointer moves there.
void TestMainWindow::pointerShapes()
{
    WeekGridView &view = gridView(*m_window);
    const auto shapeOver = [&](const char *name) {
        const QRect r = view.elementRect(gridElement(name));
        // QRect::bottom() is the last row inside the rectangle, so the pointer goes to the row
        // above it: for a top of 100 and a height of 20, y is 118.
        QTest::mouseMove(&view, QPoint(r.left() + r.width() / 2, r.bottom() - 1));
        // The pair holds the shape set for the element and the shape the view really shows after
        // the move. The second would stay behind if the view did not follow the pointer.
        return std::make_pair(view.elementCursor(gridElement(name)), view.cursor().shape());
    };
    const auto arrow = std::make_pair(Qt::ArrowCursor, Qt::ArrowCursor);
    const auto sizing = std::make_pair(Qt::SizeHorCursor, Qt::SizeHorCursor);
    for (const SlotSpec &s : kSlots) {
        QCOMPARE(shapeOver(s.block), arrow);
        QCOMPARE(shapeOver(s.tag), arrow);
    }
    for (const DividerSpec &d : kDividers)
        QCOMPARE(shapeOver(d.name), d.isEndMarker() ? arrow : sizing);
}

void TestMainWindow::enterPressesNoButton()
{
    // A QSignalSpy can be neither copied nor moved, so the vector holds it through a pointer.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char *name : {"Command2", "Command3", "Command4", "Command5"}) {
        auto *button = control<QPushButton>(*m_window, name);
        QVERIFY(!button->isDefault());
        spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    for (const char *name : {"Text1", "Text3", "Text8"}) {
        QWidget *field = control(*m_window, name);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        // Qt reports the Enter key of the number pad as a key of its own, apart from Return, so
        // both are tried.
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(field, Qt::Key_Escape);
    }
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    // Escape was pressed as well, and it must not have closed or hidden the window.
    QVERIFY(m_window->isVisible());
}

void TestMainWindow::randomPressesKeepWindowInStep()
{
    // The fixed seed gives the same presses on every run, so a failure can be repeated.
    QRandomGenerator rng(7);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    m_window->grid().setChosenSubject(QStringLiteral("PH110"));
    for (int i = 0; i < 1500; ++i) {
        // bounded() leaves out its upper limit: x runs from 300 to 8299 twips and y from 400 to
        // 3599.
        const int x = 300 + int(rng.bounded(8000));
        const int y = 400 + int(rng.bounded(3200));
        pressAt(*m_window, x, y, buttons[rng.bounded(3)]);
        // Switches the chosen subject every hundred presses: cleared after press 0, PH110 after
        // press 100, cleared again after press 200. Left presses are thus tried both with and
        // without a subject to place.
        if (i % 100 == 0)
            m_window->grid().setChosenSubject(i % 200 ? QStringLiteral("PH110") : QString());
    }
    checkMirrorsModel(*m_window);
}

void TestMainWindow::accessibleNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QAccessible::Role>("role");

    // The spoken name gives the field's purpose, since an empty line edit has no text to be known
    // by. Buttons and labels further down are expected to speak their visible text.
    QTest::newRow("Text1") << QByteArray("Text1") << "Subject" << QAccessible::EditableText;
    QTest::newRow("Text3") << QByteArray("Text3") << "Section" << QAccessible::EditableText;
    QTest::newRow("Text2") << QByteArray("Text2") << "Exam day" << QAccessible::EditableText;
    QTest::newRow("Text9") << QByteArray("Text9") << "Exam month" << QAccessible::EditableText;
    QTest::newRow("Text10") << QByteArray("Text10") << "Exam year" << QAccessible::EditableText;
    QTest::newRow("Text4") << QByteArray("Text4") << "Exam start hour" << QAccessible::EditableText;
    QTest::newRow("Text7") << QByteArray("Text7") << "Exam start minute" << QAccessible::EditableText;
    QTest::newRow("Text5") << QByteArray("Text5") << "Exam end hour" << QAccessible::EditableText;
    QTest::newRow("Text8") << QByteArray("Text8") << "Exam end minute" << QAccessible::EditableText;
    QTest::newRow("Text6") << QByteArray("Text6") << "Subject to remove" << QAccessible::EditableText;
    QTest::newRow("Ok") << QByteArray("Command2") << "Ok" << QAccessible::Button;
    QTest::newRow("Remove") << QByteArray("Command3") << "Remove" << QAccessible::Button;
    QTest::newRow("Remove All") << QByteArray("Command4") << "Remove All" << QAccessible::Button;
    QTest::newRow("Print") << QByteArray("Command5") << "Print" << QAccessible::Button;
    QTest::newRow("a note") << QByteArray("Label74") << "3) Left Click on the line to move it left"
                            << QAccessible::StaticText;
    QTest::newRow("a header") << QByteArray("Label38") << "Exam Time" << QAccessible::StaticText;
}

void TestMainWindow::accessibleNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, spoken);
    QFETCH(QAccessible::Role, role);

    // Qt keeps the interface in its own cache and owns it, so the test must not delete it.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control(*m_window, name.constData()));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), spoken);
    QCOMPARE(iface->role(), role);
}

// A slot's description tells its row, hours and subject, and follows the
// slot; its name stays the visible text.
void TestMainWindow::accessibleDescriptions_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("placed");
    QTest::addColumn<QString>("described");

    // Tag and block of the same slot must give the same description.
    QTest::newRow("a held tag") << QByteArray("mm9") << "CS101" << "row M, 9:00 to 10:00, CS101";
    QTest::newRow("its block") << QByteArray("m9") << "CS101" << "row M, 9:00 to 10:00, CS101";
    QTest::newRow("a free tag") << QByteArray("uu8") << "" << "row U, 8:00 to 9:30, free";
    QTest::newRow("a free block") << QByteArray("t15") << "" << "row T, 15:30 to 17:00, free";
}

void TestMainWindow::accessibleDescriptions()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, placed);
    QFETCH(QString, described);

    WeekGrid &grid = m_window->grid();
    const int slot = *WeekGrid::slotAt(QLatin1String(name));
    if (!placed.isEmpty())
        grid.placeSubject(slot, placed);
    // Block and tag are one accessible object, named by the tag's text.
    QAccessibleInterface *iface = gridAccessible(*m_window, name.constData());
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Description), described);
    QCOMPARE(iface->text(QAccessible::Name), placed);

    // Kept current: freed, and held again by another subject, and unchanged
    // by a Divider step.
    grid.clearSlot(slot);
    // The same interface is asked again after each change, so a description fixed when the
    // interface was made would fail here.
    QVERIFY(iface->text(QAccessible::Description).endsWith(QStringLiteral(", free")));
    grid.placeSubject(slot, QStringLiteral("MA202"));
    QVERIFY(iface->text(QAccessible::Description).endsWith(QStringLiteral(", MA202")));
    // Moves each Divider that borders the slot one step to the right. This changes the slot's
    // width but must not change the hours in its description.
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        if (kDividers[d].leftSlot == slot || kDividers[d].rightSlot == slot)
            grid.moveBoundary(d, kDividerStep);
    }
    // Everything up to the last comma is kept and the new subject added: "row M, 9:00 to 10:00,
    // CS101" becomes "row M, 9:00 to 10:00, MA202".
    QCOMPARE(iface->text(QAccessible::Description), described.left(described.lastIndexOf(u',')) + ", MA202");
    // Only sizes are compared, because the interface gives its rectangle in screen coordinates and
    // gridRect() in window coordinates.
    QCOMPARE(iface->rect().size(), gridRect(*m_window, kSlots[slot].block).size());

    // A Divider also tells where it stands: Label46 moved a step right above
    // when the slot is one of its two.
    QAccessibleInterface *divider = gridAccessible(*m_window, "Label46");
    QVERIFY(divider);
    const DividerSpec &label46 = kDividers[size_t(*WeekGrid::dividerAt(QStringLiteral("Label46")))];
    // Of the rows above, only uu8 lies beside Label46, so only there has the loop moved it; the
    // other rows expect "at its start".
    const bool stepped = label46.leftSlot == slot || label46.rightSlot == slot;
    QCOMPARE(divider->text(QAccessible::Description),
             QStringLiteral("moves the boundary between row U, 8:00 to 9:30 and row U, 9:30 to 11:00")
                 + (stepped ? QStringLiteral(", moved 1 step right") : QStringLiteral(", at its start")));
    QCOMPARE(divider->role(), QAccessible::StaticText);
}

void TestMainWindow::windowIsAFrame()
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m_window);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), m_window->windowTitle());
}

// The test class is defined in a .cpp file, so the moc output for its Q_OBJECT is included below,
// after the class it needs to see.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
