// The real window as the program opens it, on the X screen it is given: run
// under Xvfb at several screen sizes and scales, with and without a window
// manager. SLOTWISE_EXPECT_SCROLL says whether the window must scroll there;
// SLOTWISE_SWITCH_TO (a screen size such as 640x480) has the screen switch
// to that size and back while the window is open, and
// SLOTWISE_SWITCH_SCROLLS whether it must scroll at that size.

#include "windowdriver.h"

#include "windowlayout.h"
#include "windowplacement.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>
#include <vector>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// What the X server says of the window, in screen pixels: Qt's own figures
// are rounded at a fractional scale and would hide a frame a pixel out.
class XServer {
public:
    XServer()
    {
        if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            m_c = x11->connection();
        if (m_c)
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }

    [[nodiscard]] bool valid() const { return m_c != nullptr; }

    // The window manager's frame around the window (_NET_FRAME_EXTENTS):
    // the window's own rectangle grown by it.
    [[nodiscard]] QRect frame(const QWidget &window) const
    {
        const auto id = xcb_window_t(window.winId());
        QRect r;
        if (auto *t = xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, id, m_root, 0, 0), nullptr)) {
            r.moveTopLeft(QPoint(t->dst_x, t->dst_y));
            std::free(t);
        }
        if (auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, id), nullptr)) {
            r.setSize(QSize(g->width, g->height));
            std::free(g);
        }
        const std::vector<quint32> e = cardinals(id, "_NET_FRAME_EXTENTS", 4);
        if (e.size() == 4)
            r.adjust(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
        return r;
    }

    // The screen less the panels (_NET_WORKAREA of the first desktop).
    [[nodiscard]] QRect available() const
    {
        QRect root;
        if (auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, m_root), nullptr)) {
            root = QRect(0, 0, g->width, g->height);
            std::free(g);
        }
        const std::vector<quint32> w = cardinals(m_root, "_NET_WORKAREA", 4);
        if (w.size() != 4)
            return root;
        return QRect(int(w[0]), int(w[1]), int(w[2]), int(w[3])) & root;
    }

private:
    [[nodiscard]] std::vector<quint32> cardinals(xcb_window_t window, const char *name, quint32 count) const
    {
        std::vector<quint32> values;
        auto *a = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 1, quint16(qstrlen(name)), name), nullptr);
        if (!a)
            return values;
        const xcb_atom_t atom = a->atom;
        std::free(a);
        if (atom == XCB_ATOM_NONE)
            return values;
        auto *r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, atom, XCB_ATOM_CARDINAL, 0, count), nullptr);
        if (r && r->format == 32 && r->value_len == count) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(r));
            values.assign(data, data + count);
        }
        std::free(r);
        return values;
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
};

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Switches the X screen to `size` ("640x480") with xrandr, making the mode
// first where the screen has none of that name.
bool switchScreen(const QString &size)
{
    const QStringList wh = size.split(QLatin1Char('x'));
    const int w = wh.value(0).toInt();
    const int h = wh.value(1).toInt();
    const auto run = [](const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral("xrandr"), args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    const QString output = QStringLiteral("screen");
    if (!run({QStringLiteral("--output"), output, QStringLiteral("--mode"), size})) {
        // A mode line: the timings do not matter to Xvfb.
        const QStringList mode{QStringLiteral("--newmode"), size,
                               QStringLiteral("25.175"),    QString::number(w),
                               QString::number(w + 16),     QString::number(w + 112),
                               QString::number(w + 160),    QString::number(h),
                               QString::number(h + 10),     QString::number(h + 12),
                               QString::number(h + 45)};
        if (!run(mode) || !run({QStringLiteral("--addmode"), output, size}))
            return false;
        return run({QStringLiteral("--output"), output, QStringLiteral("--mode"), size});
    }
    return true;
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameOnTheScreen();
    void keepsItsNamesAndContentSize();
    void startsAtTheTopLeft();
    void everyControlShown();
    void gridFocusScrolledIntoView();
    void focusedControlScrolledIntoView();
    void everyControlUnderTheMouse();
    void followsTheScreen();

private:
    [[nodiscard]] QRect shownPart() const;
    [[nodiscard]] QScrollArea *scrollArea() const { return m_window->findChild<QScrollArea *>(); }
    void checkFrame(bool scrolls);
    [[nodiscard]] static QSize contentSize()
    {
        return Twips::rect({kWindowLeft, kWindowTop, kClientWidth, kClientHeight}).size();
    }
    MainWindow *m_window = nullptr;
    bool m_scrolls = false;
    XServer m_x;
};

void TestSmallScreen::initTestCase()
{
    QVERIFY(m_x.valid());
    m_scrolls = qEnvironmentVariableIntValue("SLOTWISE_EXPECT_SCROLL") != 0;
    m_window = new MainWindow;
    showOnScreen(*m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window, 20000));
    // The second fit follows the first paint, once the frame is known.
    QTest::qWait(300);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window, 20000));
    QTest::qWait(100);
    qInfo("screen %s, available %s (X: %s), scale %g, frame %s (X: %s), client %dx%d",
          qPrintable(text(m_window->screen()->geometry())), qPrintable(text(m_window->screen()->availableGeometry())),
          qPrintable(text(m_x.available())), m_window->devicePixelRatioF(), qPrintable(text(m_window->frameGeometry())),
          qPrintable(text(m_x.frame(*m_window))), m_window->width(), m_window->height());
}

void TestSmallScreen::cleanupTestCase()
{
    delete m_window;
}

// The part of the content that shows: all of it, or the scroll area's view.
QRect TestSmallScreen::shownPart() const
{
    if (auto *area = scrollArea()) {
        const QWidget *view = area->viewport();
        return QRect(view->mapTo(m_window, QPoint(0, 0)), view->size());
    }
    return m_window->rect();
}

// The frame, as the window manager reports it, lies inside the available
// area, with its top-left corner at the area's where the window scrolls.
void TestSmallScreen::checkFrame(bool scrolls)
{
    const QRect available = m_x.available();
    QTRY_VERIFY2_WITH_TIMEOUT(
        available.contains(m_x.frame(*m_window)),
        qPrintable(QStringLiteral("frame at %1 in %2").arg(text(m_x.frame(*m_window)), text(available))), 10000);
    QCOMPARE(scrollArea() != nullptr, scrolls);
    if (scrolls)
        QCOMPARE(m_x.frame(*m_window).topLeft(), available.topLeft());
}

void TestSmallScreen::frameOnTheScreen()
{
    checkFrame(m_scrolls);
    // Qt's own figures say the same where they are not rounded.
    if (m_window->devicePixelRatioF() == 1.0)
        QVERIFY2(m_window->screen()->availableGeometry().contains(m_window->frameGeometry()),
                 qPrintable(text(m_window->frameGeometry())));
}

void TestSmallScreen::keepsItsNamesAndContentSize()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("Form1"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Slotwise  V 1.5 "));
    QVERIFY(m_window->isWindow());
    if (auto *area = scrollArea())
        QCOMPARE(area->widget()->size(), contentSize());
    else
        QCOMPARE(m_window->size(), contentSize());
    // Every control keeps its place in the content.
    for (const FieldSpec &f : kFields)
        QCOMPARE(control(*m_window, f.name)->geometry(), Twips::rect(f.rect));
    for (const ButtonSpec &b : kButtons)
        QCOMPARE(control(*m_window, b.name)->geometry(), Twips::rect(b.rect));
}

// Regression: the starting focus in Text1 scrolled the view to the right, so
// the grid's day captions and left edge were cut off at first sight.
void TestSmallScreen::startsAtTheTopLeft()
{
    QWidget *focus = m_window->focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), QStringLiteral("Text1"));
    QVERIFY(shownPart().contains(gridRect(*m_window, "Label1")));
    if (auto *area = scrollArea()) {
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
    }
}

// Regression: the controls moved into the scroll area stayed hidden where only
// the second fit (at the first paint) made the window scroll: an empty window.
void TestSmallScreen::everyControlShown()
{
    const QImage shot = m_window->screen()->grabWindow(m_window->winId()).toImage();
    const QColor background = m_window->palette().color(QPalette::Window);
    QStringList names;
    for (const FieldSpec &f : kFields)
        names << QLatin1String(f.name);
    for (const ButtonSpec &b : kButtons)
        names << QLatin1String(b.name);
    for (const LabelSpec &l : kPanelLabels)
        names << QLatin1String(l.name);
    for (const QString &name : names) {
        QWidget *c = control(*m_window, qPrintable(name));
        QVERIFY2(c->isVisible(), qPrintable(name + QStringLiteral(" is hidden")));
    }
    // On the screen: the grid view's lines and the first field's box are
    // drawn where they show, not the bare background.
    for (const char *name : {"Text1", "Command2"}) {
        QWidget *c = control(*m_window, name);
        const QRect r = QRect(c->mapTo(m_window, QPoint(0, 0)), c->size()) & shownPart();
        if (r.isEmpty())
            continue;
        const qreal dpr = m_window->devicePixelRatioF();
        const QRect px = devicePixels(r, dpr);
        int other = 0;
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                other += shot.pixelColor(x, y) != background;
        QVERIFY2(other > px.width(), qPrintable(QLatin1String(name) + QStringLiteral(" is not drawn")));
    }
    const QRect grid = gridRect(*m_window, "Label1") & shownPart();
    QVERIFY(!grid.isEmpty());
}

// Regression: F6 into the grid and the grid's keys move the focus to a slot
// without a focus change that the scroll area follows by itself: the slot
// with the focus must be scrolled into view all the same.
void TestSmallScreen::gridFocusScrolledIntoView()
{
    WeekGridView &view = gridView(*m_window);
    const auto slotShown = [&] {
        const QRect r = view.elementRect({GridElementKind::SlotBlock, view.currentSlot()});
        return shownPart().contains(QRect(view.mapTo(m_window, r.topLeft()), r.size()));
    };
    // From a field on the right, where the grid's first slot is out of sight
    // on a small screen.
    QWidget *print = control(*m_window, "Command5");
    print->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(shownPart().contains(QRect(print->mapTo(m_window, QPoint(0, 0)), print->size())));
    QTest::keyClick(m_window->focusWidget(), Qt::Key_F6);
    QTRY_VERIFY(view.hasFocus());
    QCOMPARE(view.currentSlot(), 0);
    QTRY_VERIFY2(slotShown(), "F6: the focused slot is out of sight");
    // To the end of row S, then down to row W: the bottom-right slot.
    for (const Qt::Key key :
         {Qt::Key_End, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(&view, key);
        QTRY_VERIFY2(slotShown(), qPrintable(QStringLiteral("slot %1 is out of sight").arg(view.currentSlot())));
    }
    // Row W's last slot.
    QCOMPARE(view.currentSlot(), WeekGrid::SlotCount - 1);
    // F6 goes on to the exam table, below the grid, and shows it; the next
    // F6 returns to the control it came from.
    QTest::keyClick(&view, Qt::Key_F6);
    QWidget *table = control(*m_window, "ExamTable");
    QTRY_COMPARE(m_window->focusWidget(), table);
    QTRY_VERIFY2(shownPart().intersects(QRect(table->mapTo(m_window, QPoint(0, 0)), table->size())),
                 "F6: the exam table is out of sight");
    QTest::keyClick(table, Qt::Key_F6);
    QTRY_COMPARE(m_window->focusWidget(), print);
}

// Tab through the window: each control it reaches shows whole.
void TestSmallScreen::focusedControlScrolledIntoView()
{
    const QStringList order{"Text1", "Text3", "Text2", "Text9",    "Text10",  "Text4",
                            "Text7", "Text5", "Text8", "Command2", "Command5"};
    control(*m_window, "Text1")->setFocus(Qt::TabFocusReason);
    for (const QString &name : order) {
        QWidget *now = m_window->focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), name);
        QTRY_VERIFY2(shownPart().contains(QRect(now->mapTo(m_window, QPoint(0, 0)), now->size())),
                     qPrintable(name + QStringLiteral(" is not whole in view")));
        QTest::keyClick(now, Qt::Key_Tab);
    }
    QCOMPARE(m_window->focusWidget()->objectName(), QStringLiteral("Text1"));
}

// Every control can be brought under the mouse: scrolled to, the point at its
// centre belongs to it.
void TestSmallScreen::everyControlUnderTheMouse()
{
    QStringList names;
    for (const FieldSpec &f : kFields)
        names << QLatin1String(f.name);
    for (const ButtonSpec &b : kButtons)
        names << QLatin1String(b.name);
    names << QStringLiteral("Label44") << QStringLiteral("sub6t") << QStringLiteral("ww16");
    auto *area = scrollArea();
    for (const QString &name : names) {
        // A grid element is found through the grid view, and is under the
        // mouse when the view is and the view's topmost element there is it.
        const bool inGrid = isGridName(qPrintable(name));
        WeekGridView &view = gridView(*m_window);
        QWidget *c = inGrid ? &view : control(*m_window, qPrintable(name));
        const QRect own = inGrid ? view.elementRect(gridElement(qPrintable(name))) : c->rect();
        if (area) {
            const QRect r(c->mapTo(area->widget(), own.topLeft()), own.size());
            area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2, r.height() / 2);
        }
        const QPoint centre = c->mapTo(m_window, own.center());
        QVERIFY2(shownPart().contains(centre), qPrintable(name));
        QCOMPARE(m_window->childAt(centre), c);
        if (inGrid) {
            const std::optional<GridElement> e = view.elementAt(own.center());
            QVERIFY2(e && *e == gridElement(qPrintable(name)), qPrintable(name));
        }
    }
}

// Regression: a screen switched to 640x480 under the open window left it at
// its full size, every field and button off the screen. It is fitted again by
// the same rule, both ways.
void TestSmallScreen::followsTheScreen()
{
    const QString to = qEnvironmentVariable("SLOTWISE_SWITCH_TO");
    if (to.isEmpty())
        QSKIP("the screen stays as it is in this run");
    const bool scrollsThere = qEnvironmentVariableIntValue("SLOTWISE_SWITCH_SCROLLS") != 0;
    const QSize before = m_window->screen()->geometry().size() * m_window->devicePixelRatioF();
    const QString back = QStringLiteral("%1x%2").arg(before.width()).arg(before.height());

    QVERIFY(switchScreen(to));
    QTRY_COMPARE_WITH_TIMEOUT(scrollArea() != nullptr, scrollsThere, 10000);
    checkFrame(scrollsThere);
    // The control with the focus shows.
    QWidget *focus = m_window->focusWidget();
    QTRY_VERIFY(shownPart().contains(QRect(focus->mapTo(m_window, QPoint(0, 0)), focus->size())));
    for (const char *name : {"Text1", "Command2", "Command5"})
        QVERIFY(control(*m_window, name)->isVisible());

    QVERIFY(switchScreen(back));
    QTRY_COMPARE_WITH_TIMEOUT(scrollArea() != nullptr, m_scrolls, 10000);
    checkFrame(m_scrolls);
    if (!m_scrolls) {
        QCOMPARE(m_window->size(), contentSize());
        QCOMPARE(control(*m_window, "Text1")->parentWidget(), m_window);
    }
    for (const char *name : {"Text1", "Command2", "Command5"})
        QVERIFY(control(*m_window, name)->isVisible());
}

QTEST_MAIN(TestSmallScreen)
#include "test_smallscreen.moc"
