// The window keeps its proportions and its texts fit at any scale: run with
// QT_SCALE_FACTOR=2 or QT_FONT_DPI=192 as well as at the normal scale.

#include "windowdriver.h"

#include "gridnavigation.h"
#include "gridpress.h"
#include "weekgrid.h"
#include "windowlayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Q_DECLARE_METATYPE(slotwise::TwipRect)

using namespace slotwise;
using namespace slotwise::testing;

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowIsTheTwipSize();
    void controlsKeepTheirProportions_data();
    void controlsKeepTheirProportions();
    void textsFit();
    void slotNamesFit_data();
    void slotNamesFit();
    void grabbedPixelsFollowTheDeviceRatio();

private:
    MainWindow *m_window = nullptr;
};

void TestScaling::initTestCase()
{
    m_window = new MainWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    qInfo("logical DPI %.0f, device pixel ratio %.1f", Twips::dpi(), m_window->devicePixelRatioF());
}

void TestScaling::cleanupTestCase()
{
    delete m_window;
}

void TestScaling::windowIsTheTwipSize()
{
    const double perTwip = Twips::dpi() / 1440.0;
    QVERIFY(qAbs(m_window->width() - kClientWidth * perTwip) <= 1.0);
    QVERIFY(qAbs(m_window->height() - kClientHeight * perTwip) <= 1.0);
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
}

void TestScaling::controlsKeepTheirProportions_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<TwipRect>("rect");

    QTest::newRow("a slot block") << QByteArray("w16") << kSlots[38].blockRect;
    QTest::newRow("a slot tag") << QByteArray("uu9") << kSlots[10].tagRect;
    QTest::newRow("a wide divider") << QByteArray("Label46") << kDividers[8].rect;
    for (const FieldSpec &f : kFields)
        QTest::newRow(f.name) << QByteArray(f.name) << f.rect;
    for (const ButtonSpec &b : kButtons)
        QTest::newRow(b.name) << QByteArray(b.name) << b.rect;
    QTest::newRow("footer") << QByteArray("Label44") << kPanelLabels[19].rect;
}

void TestScaling::controlsKeepTheirProportions()
{
    QFETCH(QByteArray, name);
    QFETCH(TwipRect, rect);

    // Each edge sits at the same fraction of the window as in twips, to a pixel.
    const QRect g = isGridName(name.constData()) ? gridRect(*m_window, name.constData())
                                                 : control(*m_window, name.constData())->geometry();
    const double sx = double(m_window->width()) / kClientWidth;
    const double sy = double(m_window->height()) / kClientHeight;
    QVERIFY2(qAbs(g.left() - rect.left * sx) <= 1.0, qPrintable(QString::number(g.left())));
    QVERIFY2(qAbs(g.left() + g.width() - rect.right() * sx) <= 1.0, qPrintable(QString::number(g.width())));
    QVERIFY2(qAbs(g.top() - rect.top * sy) <= 1.0, qPrintable(QString::number(g.top())));
    QVERIFY2(qAbs(g.top() + g.height() - (rect.top + rect.height) * sy) <= 1.0,
             qPrintable(QString::number(g.height())));
}

void TestScaling::textsFit()
{
    const auto labels = m_window->findChildren<QLabel *>();
    int checked = 0;
    for (const QLabel *label : labels) {
        if (label->text().isEmpty())
            continue;
        const QFontMetrics fm(label->font());
        QVERIFY2(fm.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->objectName()));
        QVERIFY2(fm.height() <= label->height() + 2, qPrintable(label->objectName()));
        ++checked;
    }
    // The grid's captions, drawn by its view in its font.
    const WeekGridView &view = gridView(*m_window);
    for (int c = 0; c < kCaptionCount; ++c) {
        const GridElement caption{GridElementKind::Caption, c};
        const QFontMetrics fm(view.elementFont(caption));
        const QRect r = view.elementRect(caption);
        QVERIFY2(fm.horizontalAdvance(view.elementText(caption)) <= r.width(), captionSpec(c).name);
        QVERIFY2(fm.height() <= r.height() + 2, captionSpec(c).name);
        ++checked;
    }
    QVERIFY(checked >= 40);
    for (const auto *button : m_window->findChildren<QPushButton *>()) {
        const QFontMetrics fm(button->font());
        QVERIFY2(fm.horizontalAdvance(button->text()) < button->width(), qPrintable(button->objectName()));
    }
    // A full name fits its field.
    auto *name = control<QLineEdit>(*m_window, "Text1");
    QVERIFY(QFontMetrics(name->font()).horizontalAdvance(QStringLiteral("CHEM2200")) < name->width());
}

// Regression: an eight-character name in a one-hour slot was cut off
// ("WWWWW88..."), as the tags kept the window font whatever their width.
//
// A name placed first and narrowed afterwards by steps of the Divider at the
// slot's right edge is fitted again to the narrower slot.
void TestScaling::slotNamesFit_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("leftSteps");

    // A one-hour slot, the narrow and the wide ninety-minute slots.
    for (int slot : {0, 10, 9}) {
        for (const char *name : {"WWWWW888", "MMMMM000", "WWWW888", "W888", "CS101"})
            QTest::addRow("%s in %s", name, kSlots[slot].tag) << slot << QString::fromLatin1(name) << 0;
    }
    QTest::newRow("CS101 in ss8, ten steps narrower") << 0 << "CS101" << 10;
    QTest::newRow("CS101 in ss8, five steps narrower") << 0 << "CS101" << 5;
    QTest::newRow("MMMMM000 in uu9, six steps narrower") << 10 << "MMMMM000" << 6;
}

void TestScaling::slotNamesFit()
{
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(int, leftSteps);

    WeekGrid &grid = m_window->grid();
    const WeekGridView &view = gridView(*m_window);
    const GridElement tag{GridElementKind::SlotTag, slot};
    const int neighbour = slot + 1;
    grid.placeSubject(neighbour, QStringLiteral("CS101"));
    grid.placeSubject(slot, name);
    const int divider = dividerRightOf(slot);
    for (int i = 0; i < leftSteps; ++i)
        QVERIFY(grid.moveBoundary(divider, -kDividerStep));
    QCOMPARE(view.elementText(tag), name);
    const QRect box = view.elementRect(tag);
    const QFontMetrics fm(view.elementFont(tag));
    QVERIFY2(fm.horizontalAdvance(name) <= box.width(),
             qPrintable(QStringLiteral("%1 px in %2 px").arg(fm.horizontalAdvance(name)).arg(box.width())));
    QVERIFY(fm.height() <= box.height() + 2);

    // Only the name that must shrink shrinks.
    const bool fitsWindowFont = QFontMetrics(m_window->font()).horizontalAdvance(name) <= box.width();
    QCOMPARE(view.elementFont(tag) == m_window->font(), fitsWindowFont);
    QCOMPARE(view.elementFont({GridElementKind::SlotTag, neighbour}), m_window->font());
    QCOMPARE(control<QLabel>(*m_window, "Label44")->font(), m_window->font());

    // Freed and back in place, the slot has the window font again.
    grid.clearSlot(slot);
    grid.clearSlot(neighbour);
    QVERIFY(grid.moveBoundary(divider, kDividerStep * leftSteps) || leftSteps == 0);
    QCOMPARE(view.elementFont(tag), m_window->font());
}

void TestScaling::grabbedPixelsFollowTheDeviceRatio()
{
    const QImage image = m_window->grab().toImage();
    const double dpr = m_window->devicePixelRatioF();
    QCOMPARE(image.width(), qRound(m_window->width() * dpr));
    QCOMPARE(image.height(), qRound(m_window->height() * dpr));
    // A Divider shows in its colour at its own place, whatever the scale.
    const QRect d = gridRect(*m_window, "Label46");
    const QPoint centre = d.center() * dpr;
    QCOMPARE(image.pixelColor(centre).name(), QStringLiteral("#004e98"));
}

QTEST_MAIN(TestScaling)
#include "test_scaling.moc"
