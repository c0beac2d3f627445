// The window keeps its proportions and its texts fit at any scale: run with
// QT_SCALE_FACTOR=2 or QT_FONT_DPI=192 as well as at the normal scale.

#include "windowdriver.h"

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
    void cleanup();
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
    const QRect g = control(*m_window, name.constData())->geometry();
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
// ("WWWWW88..."), as the tags kept the window font whatever their width; and
// a name fitted to the whole tag lost its first stroke under the Divider on
// its left (WWWWW888 in m9 under Label55).
void TestScaling::slotNamesFit_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("steps"); // narrowing steps from each of its Dividers

    // A one-hour slot at the border, one between two Dividers, the narrow and
    // the wide ninety-minute slots.
    for (int slot : {0, 16, 10, 9}) {
        for (const char *name : {"WWWWW888", "MMMMM000", "WWWW888", "W888", "CS101"})
            QTest::addRow("%s in %s", name, kSlots[slot].tag) << slot << QString::fromLatin1(name) << 0;
    }
    // Narrowed by Divider steps on both sides.
    // (Below about 48 pixels WWWWW888 no longer fits at the smallest size.)
    for (const auto &[slot, steps] : {std::pair{16, 1}, {10, 1}, {10, 3}})
        QTest::addRow("WWWWW888 in %s narrowed %d times", kSlots[slot].tag, steps)
            << slot << QStringLiteral("WWWWW888") << steps;
}

void TestScaling::slotNamesFit()
{
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(int, steps);

    WeekGrid &grid = m_window->grid();
    // The slot's Dividers: the one whose right-hand slot it is, and the other.
    int before = -1, after = -1;
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        if (kDividers[d].rightSlot == slot)
            before = d;
        if (kDividers[d].leftSlot == slot)
            after = d;
    }
    // The last slot of a ninety-minute row ends under its EndMarker.
    for (int d = 0; d < WeekGrid::DividerCount && after < 0; ++d) {
        if (kDividers[d].isEndMarker() && kDividers[d].row == kSlots[slot].row && slot + 1 < WeekGrid::SlotCount
            && kSlots[slot + 1].row != kSlots[slot].row)
            after = d;
    }
    for (int i = 0; i < steps; ++i) {
        QVERIFY(grid.moveBoundary(before, 50));
        QVERIFY(grid.moveBoundary(after, -50));
    }
    const int neighbour = slot + 1;
    grid.placeSubject(neighbour, QStringLiteral("CS101"));
    grid.placeSubject(slot, name);
    const auto *tag = control<QLabel>(*m_window, kSlots[slot].tag);
    QCOMPARE(tag->text(), name);
    const QFontMetrics fm(tag->font());
    QVERIFY2(fm.horizontalAdvance(name) <= tag->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px in %2 px").arg(fm.horizontalAdvance(name)).arg(tag->width())));
    QVERIFY(fm.height() <= tag->height() + 2);

    // The centred name clears the Dividers drawn over the tag's ends.
    const QRect inside = tag->contentsRect().translated(tag->pos());
    const int advance = fm.horizontalAdvance(name);
    const int textLeft = inside.left() + (inside.width() - advance) / 2;
    const int textRight = textLeft + advance; // one past its last pixel
    if (before >= 0) {
        const QRect d = control(*m_window, kDividers[before].name)->geometry();
        QVERIFY2(d.right() < textLeft,
                 qPrintable(QStringLiteral("%1 ends at %2, the name starts at %3")
                                .arg(QLatin1String(kDividers[before].name))
                                .arg(d.right())
                                .arg(textLeft)));
    }
    if (after >= 0) {
        const QRect d = control(*m_window, kDividers[after].name)->geometry();
        QVERIFY2(d.left() >= textRight,
                 qPrintable(QStringLiteral("%1 starts at %2, the name ends before %3")
                                .arg(QLatin1String(kDividers[after].name))
                                .arg(d.left())
                                .arg(textRight)));
    }

    // Only the name that must shrink shrinks.
    const bool fitsWindowFont = QFontMetrics(m_window->font()).horizontalAdvance(name) <= tag->contentsRect().width();
    QCOMPARE(tag->font() == m_window->font(), fitsWindowFont);
    QCOMPARE(control<QLabel>(*m_window, kSlots[neighbour].tag)->font(), m_window->font());
    QCOMPARE(control<QLabel>(*m_window, "Label44")->font(), m_window->font());

    // Freed, the slot has the window font again.
    grid.clearSlot(slot);
    grid.clearSlot(neighbour);
    QCOMPARE(tag->font(), m_window->font());
}

// Every row starts from the grid as it opens.
void TestScaling::cleanup()
{
    WeekGrid &grid = m_window->grid();
    for (int s = 0; s < WeekGrid::SlotCount; ++s)
        grid.clearSlot(s);
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        while (grid.dividerLeft(d) != kDividers[d].rect.left)
            QVERIFY(grid.moveBoundary(d, grid.dividerLeft(d) < kDividers[d].rect.left ? 50 : -50));
    }
}

void TestScaling::grabbedPixelsFollowTheDeviceRatio()
{
    const QImage image = m_window->grab().toImage();
    const double dpr = m_window->devicePixelRatioF();
    QCOMPARE(image.width(), qRound(m_window->width() * dpr));
    QCOMPARE(image.height(), qRound(m_window->height() * dpr));
    // A Divider shows in its colour at its own place, whatever the scale.
    const QRect d = control(*m_window, "Label46")->geometry();
    const QPoint centre = d.center() * dpr;
    QCOMPARE(image.pixelColor(centre).name(), QStringLiteral("#004e98"));
}

QTEST_MAIN(TestScaling)
#include "test_scaling.moc"
