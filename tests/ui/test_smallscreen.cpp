// The real window as the program opens it, on the X screen it is given: run
// under Xvfb at several screen sizes and scales, with and without a window
// manager. SLOTWISE_EXPECT_SCROLL says whether the window must scroll there.

#include "windowdriver.h"

#include "windowlayout.h"
#include "windowplacement.h"

#include <QScreen>
#include <QScrollArea>

using namespace slotwise;
using namespace slotwise::testing;

class TestSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameOnTheScreen();
    void keepsItsNamesAndContentSize();
    void focusedControlScrolledIntoView();
    void everyControlUnderTheMouse();

private:
    [[nodiscard]] QRect shownPart() const;
    MainWindow *m_window = nullptr;
    bool m_scrolls = false;
};

void TestSmallScreen::initTestCase()
{
    m_scrolls = qEnvironmentVariableIntValue("SLOTWISE_EXPECT_SCROLL") != 0;
    m_window = new MainWindow;
    showOnScreen(*m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window, 20000));
    // The second fit follows the first paint, once the frame is known.
    QTest::qWait(300);
    qInfo("screen %dx%d, available %d,%d %dx%d, frame %d,%d %dx%d, client %dx%d", m_window->screen()->size().width(),
          m_window->screen()->size().height(), m_window->screen()->availableGeometry().x(),
          m_window->screen()->availableGeometry().y(), m_window->screen()->availableGeometry().width(),
          m_window->screen()->availableGeometry().height(), m_window->frameGeometry().x(),
          m_window->frameGeometry().y(), m_window->frameGeometry().width(), m_window->frameGeometry().height(),
          m_window->width(), m_window->height());
}

void TestSmallScreen::cleanupTestCase()
{
    delete m_window;
}

// The part of the content that shows: all of it, or the scroll area's view.
QRect TestSmallScreen::shownPart() const
{
    if (auto *area = m_window->findChild<QScrollArea *>()) {
        const QWidget *view = area->viewport();
        return QRect(view->mapTo(m_window, QPoint(0, 0)), view->size());
    }
    return m_window->rect();
}

void TestSmallScreen::frameOnTheScreen()
{
    const QRect available = m_window->screen()->availableGeometry();
    QTRY_VERIFY2(available.contains(m_window->frameGeometry()),
                 qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                                .arg(m_window->frameGeometry().x())
                                .arg(m_window->frameGeometry().y())
                                .arg(m_window->frameGeometry().width())
                                .arg(m_window->frameGeometry().height())));
    QCOMPARE(m_window->findChild<QScrollArea *>() != nullptr, m_scrolls);
    if (m_scrolls)
        QCOMPARE(m_window->frameGeometry().topLeft(), available.topLeft());
}

void TestSmallScreen::keepsItsNamesAndContentSize()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("Form1"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Slotwise  V 1.5 "));
    QVERIFY(m_window->isWindow());
    const QSize content = Twips::rect({kWindowLeft, kWindowTop, kClientWidth, kClientHeight}).size();
    if (auto *area = m_window->findChild<QScrollArea *>())
        QCOMPARE(area->widget()->size(), content);
    else
        QCOMPARE(m_window->size(), content);
    // Every control keeps its place in the content.
    for (const FieldSpec &f : kFields)
        QCOMPARE(control(*m_window, f.name)->geometry(), Twips::rect(f.rect));
    for (const ButtonSpec &b : kButtons)
        QCOMPARE(control(*m_window, b.name)->geometry(), Twips::rect(b.rect));
}

// Tab through the window: each control it reaches shows whole.
void TestSmallScreen::focusedControlScrolledIntoView()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window, 20000));
    const QStringList order{"Text1", "Text3", "Text2", "Text9",    "Text10",  "Text4",
                            "Text7", "Text5", "Text8", "Command2", "Command5"};
    control(*m_window, "Text1")->setFocus(Qt::TabFocusReason);
    for (const QString &name : order) {
        QWidget *now = m_window->focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), name);
        const QRect shown = shownPart();
        QTRY_VERIFY2(shown.contains(QRect(now->mapTo(m_window, QPoint(0, 0)), now->size())),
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
    auto *area = m_window->findChild<QScrollArea *>();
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

QTEST_MAIN(TestSmallScreen)
#include "test_smallscreen.moc"
