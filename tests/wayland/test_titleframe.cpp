/*
 * These offscreen tests wrap a small fixed-size window in a TitleFrame and check three things: the
 * geometry that results, that the window outlives the frame, and which mouse presses close it.
 * Each test declares its Window before the frame, so the frame is destroyed first. The positions
 * used by the closing rows are worked out from the frame width of 206 that the first test
 * establishes.
 */
#include "titleframe.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The title bar that the window shows inside on Wayland, driven offscreen:
// what it does to the window it holds, and which presses close it.
class TestTitleFrame : public QObject {
    Q_OBJECT
private slots:
    void holdsTheWindowAtItsSize();
    void givesTheWindowBack();
    void closing_data();
    void closing();
};

namespace {

// A fixed-size window with a field that has the focus, counting its closes.
class Window final : public QWidget {
public:
    Window()
    {
        setWindowTitle(QStringLiteral("Slotwise  V 1.5 "));
        setFixedSize(200, 100);
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Text1"));
        field->setFocus(Qt::OtherFocusReason);
    }
    QLineEdit *field;
    // Counts close events, so a test can tell one close from none or from two.
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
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
    // Equal minimum and maximum sizes mean the frame keeps the fixed size of the window it holds.
    QCOMPARE(frame.minimumSize(), frame.maximumSize());
    QCOMPARE(window.geometry(), QRect(3, 30, 200, 100));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Slotwise  V 1.5 "));
    QVERIFY(frame.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(frame.focusWidget(), window.field);
    QCOMPARE(frame.closeButtonRect(), QRect(206 - 8 - 18, 6, 18, 18));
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

QTEST_MAIN(TestTitleFrame)
#include "test_titleframe.moc"
