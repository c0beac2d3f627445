// What the grid view paints is what it says: a name in the font and text box
// its accessors give, the elements stacked as its scene orders them, and a
// change repainting every element it touched, the focus frames included.

#include "windowdriver.h"

#include "colourroles.h"
#include "gridpress.h"
#include "rolecolour.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// The paint events of one widget, as one region.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget *w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// Divider steps as "Label52+17 Label56-6": a Divider's name, then how many
// steps right (+) or left (-).
void stepDividers(WeekGrid &grid, const QString &steps)
{
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype sign = step.indexOf(QRegularExpression(QStringLiteral("[+-]")));
        const int divider = *WeekGrid::dividerAt(step.left(sign));
        const int count = step.mid(sign).toInt();
        for (int i = 0; i < std::abs(count); ++i)
            QVERIFY(grid.moveBoundary(divider, count < 0 ? -kDividerStep : kDividerStep));
    }
}

QImage grabOf(QWidget &w)
{
    QCoreApplication::processEvents();
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A logical rectangle in the device pixels of an image of ratio dpr.
QRect devicePixels(const QRect &r, qreal dpr)
{
    return QRect(QPoint(qRound(r.left() * dpr), qRound(r.top() * dpr)),
                 QPoint(qRound((r.right() + 1) * dpr) - 1, qRound((r.bottom() + 1) * dpr) - 1));
}

} // namespace

class TestGridPaint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void namesArePaintedAsTheViewSays_data();
    void namesArePaintedAsTheViewSays();
    void whatIsOnTop_data();
    void whatIsOnTop();
    void aStepRepaintsTheTagsItReaches();
    void keysRepaintBothFocusFrames_data();
    void keysRepaintBothFocusFrames();

private:
    [[nodiscard]] WeekGridView &view() const { return gridView(*m_window); }

    MainWindow *m_window = nullptr;
    RecordingMessages m_messages;
};

void TestGridPaint::init()
{
    m_window = openWindow(m_messages);
}

void TestGridPaint::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestGridPaint::namesArePaintedAsTheViewSays_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<bool>("whole");

    QTest::newRow("a name that fits, between the Dividers") << "mm9" << "CS101" << "" << false << true;
    QTest::newRow("a name beyond an overlapping Divider") << "ss10" << "CS101" << "Label52+17" << false << true;
    // Regression: the name was drawn in the view's font, clipped, while the
    // accessors told of the fitted one.
    QTest::newRow("a long name in a narrowed slot, fitted") << "mm9" << "WWWWW888" << "" << true << true;
    // Regression: names were centred in the whole SlotTag, not in the part
    // the Dividers leave visible.
    QTest::newRow("centred in what the Divider leaves, not the whole tag")
        << "ss10" << "MMMMM000" << "Label52+17" << true << true;
    // Regression: a name too wide even at the smallest size was cut at both
    // ends ("IST21") instead of shortened.
    QTest::newRow("too wide at the smallest size, shortened") << "ss10" << "HIST210" << "Label51+10" << true << false;
}

// The pixels of the name's text box are those of its shown text drawn, as a
// label draws it, in the font and box that the view's accessors give.
void TestGridPaint::namesArePaintedAsTheViewSays()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QFETCH(QString, steps);
    QFETCH(bool, fitted);
    QFETCH(bool, whole);

    WeekGrid &grid = m_window->grid();
    stepDividers(grid, steps);
    const GridElement e = gridElement(qPrintable(tag));
    grid.placeSubject(e.index, name);
    const QFont font = view().elementFont(e);
    const QString shown = view().elementShownText(e);
    QCOMPARE(font != view().font(), fitted);
    QCOMPARE(shown == name, whole);
    QCOMPARE(view().elementText(e), name);

    const QImage painted = grabOf(view());
    const qreal dpr = painted.devicePixelRatio();
    const QRect rect = view().elementRect(e);
    const QRect box = view().elementTextRect(e);
    QVERIFY(!box.isEmpty());

    QImage expected(painted.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(dpr);
    expected.fill(Qt::magenta);
    {
        QPainter p(&expected);
        p.fillRect(rect, view().elementBackground(e));
        p.setClipRect(rect);
        p.setFont(font);
        const QPalette colours = rolePalette(view().palette(), ColourRole::MenuText, ColourRole::InactiveCaptionText);
        view().style()->drawItemText(&p, QRect(box.left(), rect.top(), box.width(), rect.height()),
                                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextForceLeftToRight, colours, true, shown,
                                     QPalette::WindowText);
    }
    const QRect pixels = devicePixels(box, dpr);
    int differing = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            differing += painted.pixel(x, y) != expected.pixel(x, y);
    }
    QCOMPARE(differing, 0);
}

// A point in twips and the colour role of what lies on top there.
void TestGridPaint::whatIsOnTop_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("role");

    const int line = int(ColourRole::WindowText);
    const int divider = int(ColourRole::Desktop);
    // Regression: Line42 drawn under the EndMarkers.
    QTest::newRow("Line42 over the EndMarker of row U") << 8160 << 1300 << line;
    QTest::newRow("Line42 over the EndMarker of row T") << 8160 << 2500 << line;
    QTest::newRow("Line2 over s8") << 600 << 700 << line;
    QTest::newRow("an EndMarker over its row's last SlotTag") << 8045 << 1350 << divider;
    QTest::newRow("a row line over the SlotBlocks") << 1000 << 1080 << line;
    QTest::newRow("a Divider over the row line") << 1450 << 1080 << divider;
    QTest::newRow("a Divider over an hour tick") << 1440 << 700 << divider;
    QTest::newRow("an hour tick above row S") << 1440 << 420 << line;
}

void TestGridPaint::whatIsOnTop()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, role);

    const QImage painted = grabOf(view());
    const qreal dpr = painted.devicePixelRatio();
    const QPoint p(int(Twips::px(x) * dpr), int(Twips::px(y) * dpr));
    QCOMPARE(QColor(painted.pixel(p)).name(), toQColor(ColourRole(role)).name());
}

// Regression: a SlotTag beyond a squeezed slot, newly reached by the
// Divider, was refitted but not repainted.
void TestGridPaint::aStepRepaintsTheTagsItReaches()
{
    WeekGrid &grid = m_window->grid();
    const GridElement ss10 = gridElement("ss10");
    grid.placeSubject(ss10.index, QStringLiteral("MMMMM000"));
    stepDividers(grid, QStringLiteral("Label52+16"));
    const QRect before = view().elementTextRect(ss10);
    QCoreApplication::processEvents();

    PaintRecorder paints(&view());
    stepDividers(grid, QStringLiteral("Label52+1"));
    QCoreApplication::processEvents();
    QVERIFY(view().elementTextRect(ss10) != before);
    QCOMPARE(paints.painted.intersected(view().elementRect(ss10)), QRegion(view().elementRect(ss10)));
}

void TestGridPaint::keysRepaintBothFocusFrames_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    QTest::newRow("Right") << "s8" << int(Qt::Key_Right) << "s9";
    QTest::newRow("Left") << "u11" << int(Qt::Key_Left) << "u9";
    QTest::newRow("Home") << "w13" << int(Qt::Key_Home) << "w8";
    QTest::newRow("End") << "t9" << int(Qt::Key_End) << "t15";
}

// Regression: a key repainted only one of the two slots whose frame changes.
void TestGridPaint::keysRepaintBothFocusFrames()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    view().setFocus();
    view().setCurrentSlot(*WeekGrid::slotAt(from));
    QCoreApplication::processEvents();
    const QImage framedBefore = grabOf(view());

    PaintRecorder paints(&view());
    QTest::keyClick(&view(), Qt::Key(key));
    QCoreApplication::processEvents();
    QCOMPARE(QLatin1String(kSlots[size_t(view().currentSlot())].block), to);
    for (const QString &slot : {from, to}) {
        const QRect block = view().elementRect(gridElement(qPrintable(slot)));
        QCOMPARE(paints.painted.intersected(block), QRegion(block));
    }
    QVERIFY(grabOf(view()) != framedBefore);
}

QTEST_MAIN(TestGridPaint)
#include "test_gridpaint.moc"
