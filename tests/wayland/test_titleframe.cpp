#include "mainwindow.h"
#include "titleframe.h"
#include "windowplacement.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTest>

#include <memory>

// The title bar that the window shows inside on Wayland, driven offscreen:
// what it does to the window it holds, and which presses close it.
class TestTitleFrame : public QObject {
    Q_OBJECT
private slots:
    void holdsTheWindowAtItsSize();
    void givesTheWindowBack();
    void closing_data();
    void closing();
    void titleInkFollowsActivation();
    void screenReadersSeeOneWindow();
    void smallScreen_data();
    void smallScreen();
    void smallScreenFocusScrolls();
    void smallScreenKeysScrollTheFocusedPart();
    void screenGrowsAgain();
    void f6ComesBackInsideTheFrame();
};

namespace {

// A fixed-size window with a field that has the focus, counting its closes;
// three more fields in its corners.
class Window final : public QWidget {
public:
    Window()
    {
        setWindowTitle(QStringLiteral("Slotwise  V 1.5 "));
        setFixedSize(200, 100);
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Text1"));
        field->setGeometry(10, 10, 40, 20);
        for (const QPoint at : {QPoint(150, 10), QPoint(10, 75), QPoint(150, 75)}) {
            auto *const corner = new QLineEdit(this);
            corner->setGeometry(QRect(at, QSize(40, 20)));
            corners.append(corner);
        }
        field->setFocus(Qt::OtherFocusReason);
    }
    QLineEdit *field;
    QList<QLineEdit *> corners;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

// A window whose one control keeps its focus on a part of itself that the
// right arrow key moves 50 pixels on, as the grid does with its slots.
class PartsWindow final : public QWidget, public slotwise::FocusParts {
public:
    PartsWindow()
    {
        setFixedSize(400, 100);
        grid = new Strip(this);
        grid->setGeometry(0, 0, 400, 100);
        grid->setFocus(Qt::OtherFocusReason);
    }
    [[nodiscard]] QRect focusPart(const QWidget &control) const override
    {
        return &control == grid ? QRect(grid->current, 60, 40, 20) : control.rect();
    }
    class Strip final : public QWidget {
    public:
        using QWidget::QWidget;
        int current = 0;

    protected:
        void keyPressEvent(QKeyEvent *event) override
        {
            if (event->key() == Qt::Key_Right)
                current += 50;
        }
    };
    Strip *grid;
};

} // namespace

void TestTitleFrame::holdsTheWindowAtItsSize()
{
    Window window;
    slotwise::TitleFrame frame(&window);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Qt's own title bar: 30 pixels above, a 3-pixel border round the rest.
    QCOMPARE(frame.size(), QSize(206, 133));
    QCOMPARE(frame.minimumSize(), frame.maximumSize());
    QCOMPARE(window.geometry(), QRect(3, 30, 200, 100));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Slotwise  V 1.5 "));
    QVERIFY(frame.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(frame.focusWidget(), window.field);
    QCOMPARE(frame.titleBar().closeButtonRect(), QRect(206 - 8 - 18, 6, 18, 18));
}

void TestTitleFrame::givesTheWindowBack()
{
    Window window;
    // Becomes null if the frame's destructor deletes the window along with its children.
    QPointer<QWidget> held(&window);
    {
        slotwise::TitleFrame frame(&window);
        frame.show();
    }
    QVERIFY(held);
    QCOMPARE(window.parentWidget(), nullptr);
}

void TestTitleFrame::closing_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("closes");
    // The middle of the close button, which covers x 180 to 197 and y 6 to 23: 206 - 8 - 9 = 189.
    const QPoint button(206 - 8 - 9, 15);
    QTest::newRow("click on the close button") << button << button << true;
    QTest::newRow("click on the button's corner") << QPoint(206 - 26, 6) << QPoint(206 - 26, 6) << true;
    QTest::newRow("pressed on the button, released beside it") << button << QPoint(100, 15) << false;
    // One 18-pixel button and a 5-pixel gap further left: 180 - 5 - 18 = 157, so the middle is at
    // 166.
    QTest::newRow("click where maximise would be") << QPoint(206 - 49 + 9, 15) << QPoint(206 - 49 + 9, 15) << false;
    QTest::newRow("click on the title") << QPoint(100, 15) << QPoint(100, 15) << false;
}

void TestTitleFrame::closing()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, closes);
    Window window;
    slotwise::TitleFrame frame(&window);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Press and release are sent separately because one row releases at a different point.
    QTest::mousePress(&frame, Qt::LeftButton, {}, press);
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, release);
    QCOMPARE(frame.isVisible(), !closes);
    QCOMPARE(window.closes, closes ? 1 : 0);
}

namespace {

// How many pixels of the title bar's title and close button show in `ink`,
// read from what the frame last put on the screen (not a fresh rendering).
int inkPixels(slotwise::TitleFrame &frame, const QColor &ink)
{
    QCoreApplication::processEvents();
    const QImage shown = frame.screen()->grabWindow(frame.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect bar = frame.titleBar().titleRect().united(frame.titleBar().closeButtonRect());
    int count = 0;
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        for (int x = bar.left(); x <= bar.right(); ++x)
            count += shown.pixel(x, y) == ink.rgb() ? 1 : 0;
    }
    return count;
}

} // namespace

// The title and the cross are drawn in the window text colour while the frame
// is the active window, dimmed while another one is; the frame repaints as the
// activation moves. Regression: a frame that was not repainted kept the active
// look with another window active.
void TestTitleFrame::titleInkFollowsActivation()
{
    Window window;
    slotwise::TitleFrame frame(&window);
    const QColor active = frame.palette().color(QPalette::Active, QPalette::WindowText);
    const QColor dimmed = frame.palette().color(QPalette::Disabled, QPalette::WindowText);
    QVERIFY(active != dimmed);
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTRY_VERIFY(inkPixels(frame, active) > 20);

    QWidget other;
    other.setGeometry(400, 300, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY2(inkPixels(frame, dimmed) > 20, "the frame still looks active beside the active window");
    QCOMPARE(inkPixels(frame, active), 0);

    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTRY_VERIFY2(inkPixels(frame, active) > 20, "the frame looks inactive once active again");
}

// The frame is what a screen reader finds at the top: a frame with the
// window's title; the window inside it is an unnamed filler, which screen
// readers pass over, and its controls are reached through it.
void TestTitleFrame::screenReadersSeeOneWindow()
{
    Window window;
    slotwise::TitleFrame frame(&window);
    frame.show();
    QAccessibleInterface *const top = QAccessible::queryAccessibleInterface(&frame);
    QVERIFY(top);
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name), QStringLiteral("Slotwise  V 1.5 "));
    QCOMPARE(top->childCount(), 1);
    QAccessibleInterface *const inner = top->child(0);
    QCOMPARE(inner->object(), &window);
    QCOMPARE(inner->text(QAccessible::Name), QString());
    QCOMPARE(inner->parent(), top);
    QCOMPARE(inner->child(0)->object(), window.field);
}

void TestTitleFrame::smallScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("scrolls");
    // The frame is 206 x 133; a scroll bar along one side takes room from the
    // other.
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QTest::newRow("room to spare") << QSize(640, 480) << QSize(206, 133) << false;
    QTest::newRow("just fits") << QSize(206, 133) << QSize(206, 133) << false;
    QTest::newRow("too narrow") << QSize(150, 480) << QSize(150, 133 + bar) << true;
    QTest::newRow("too low") << QSize(640, 90) << QSize(206 + bar, 90) << true;
    QTest::newRow("too small both ways") << QSize(150, 90) << QSize(150, 90) << true;
}

// On a screen too small for it the frame takes the available size, the
// window scrolls below the bar, and the close button stays on the screen.
void TestTitleFrame::smallScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, frame);
    QFETCH(bool, scrolls);
    Window window;
    slotwise::TitleFrame titleFrame(&window);
    titleFrame.fitTo(available);
    titleFrame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&titleFrame));
    QCOMPARE(titleFrame.size(), frame);
    QCOMPARE(titleFrame.scrollArea() != nullptr, scrolls);
    const QRect close = titleFrame.titleBar().closeButtonRect();
    QVERIFY2(close.right() < available.width(), qPrintable(QStringLiteral("close button at x %1").arg(close.right())));
    QCOMPARE(close.right(), frame.width() - 1 - 8);
    // The window keeps its own size whatever the frame's.
    QCOMPARE(window.size(), QSize(200, 100));
    QCOMPARE(titleFrame.focusWidget(), window.field);
}

// Each control that takes the focus is scrolled into view whole, the corner
// ones included; the window goes back to its creator.
void TestTitleFrame::smallScreenFocusScrolls()
{
    auto window = std::make_unique<Window>();
    QPointer<QWidget> held(window.get());
    {
        slotwise::TitleFrame frame(window.get());
        frame.fitTo(QSize(120, 80));
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QScrollArea *const area = frame.scrollArea();
        QVERIFY(area);
        for (QLineEdit *const control : window->corners) {
            control->setFocus(Qt::TabFocusReason);
            const QRect seen(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
            QTRY_VERIFY2(area->viewport()->rect().contains(
                             QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size())),
                         qPrintable(QStringLiteral("control at %1,%2 in a %3x%4 view")
                                        .arg(seen.x())
                                        .arg(seen.y())
                                        .arg(area->viewport()->width())
                                        .arg(area->viewport()->height())));
        }
    }
    QVERIFY(held);
    QCOMPARE(window->parentWidget(), nullptr);
}

// A key that moves the focus within one control scrolls the part that has
// it into view, as the arrow keys move the grid's current slot.
void TestTitleFrame::smallScreenKeysScrollTheFocusedPart()
{
    PartsWindow window;
    slotwise::TitleFrame frame(&window);
    frame.fitTo(QSize(200, 200));
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QScrollArea *const area = frame.scrollArea();
    QVERIFY(area);
    for (int step = 1; step <= 7; ++step) {
        QTest::keyClick(window.grid, Qt::Key_Right);
        const QRect part(window.grid->mapTo(area->viewport(), QPoint(window.grid->current, 60)), QSize(40, 20));
        QTRY_VERIFY2(area->viewport()->rect().contains(
                         QRect(window.grid->mapTo(area->viewport(), QPoint(window.grid->current, 60)), QSize(40, 20))),
                     qPrintable(QStringLiteral("step %1: part at %2 in a %3-pixel view")
                                    .arg(step)
                                    .arg(part.x())
                                    .arg(area->viewport()->width())));
    }
}

// When the screen has room again the window goes back below the bar at its
// own size, with the focus where it was.
void TestTitleFrame::screenGrowsAgain()
{
    Window window;
    slotwise::TitleFrame frame(&window);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.fitTo(QSize(150, 90));
    QVERIFY(frame.scrollArea());
    window.corners.last()->setFocus(Qt::TabFocusReason);
    frame.fitTo(QSize(640, 480));
    QCOMPARE(frame.scrollArea(), nullptr);
    QCOMPARE(frame.size(), QSize(206, 133));
    QCOMPARE(window.parentWidget(), &frame);
    QCOMPARE(window.geometry(), QRect(3, 30, 200, 100));
    QVERIFY(window.isVisible());
    QCOMPARE(frame.focusWidget(), window.corners.last());
    // And small again.
    frame.fitTo(QSize(150, 90));
    QVERIFY(frame.scrollArea());
    QCOMPARE(frame.size(), QSize(150, 90));
}

// Regression: inside the title frame the window is not a window of its own,
// and F6 from the exam table found no control to come back to once the one
// it had left was disabled: the focus stayed in the table.
void TestTitleFrame::f6ComesBackInsideTheFrame()
{
    slotwise::MainWindow window;
    slotwise::TitleFrame frame(&window);
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    auto *const section = window.findChild<QWidget *>(QStringLiteral("Text3"));
    auto *const table = window.findChild<QWidget *>(QStringLiteral("ExamTable"));
    QVERIFY(section && table);
    section->setFocus();
    QTest::keyClick(section, Qt::Key_F6);
    QTest::keyClick(window.focusWidget(), Qt::Key_F6);
    QCOMPARE(window.focusWidget(), table);
    window.setEntryEnabled(false);
    QTest::keyClick(table, Qt::Key_F6);
    QWidget *const back = window.focusWidget();
    QVERIFY(back && back != table && back != section);
    QVERIFY(back->isEnabled());
    QVERIFY(window.isAncestorOf(back));
}

QTEST_MAIN(TestTitleFrame)
#include "test_titleframe.moc"
