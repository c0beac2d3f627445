// The window keeps its proportions and its texts fit at any scale: run with
// QT_SCALE_FACTOR=2 or QT_FONT_DPI=192 as well as at the normal scale.

#include "windowdriver.h"

#include "gridnavigation.h"
#include "gridpress.h"
#include "weekgrid.h"
#include "windowlayout.h"

#include <QAccessible>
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
    void slotNamesRefitWhenNarrowed_data();
    void slotNamesRefitWhenNarrowed();
    void namesTooWideShowTheirBeginning_data();
    void namesTooWideShowTheirBeginning();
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
    const WeekGridView &view = gridView(*m_window);
    const GridElement tag{GridElementKind::SlotTag, slot};
    QCOMPARE(view.elementText(tag), name);
    const QFontMetrics fm(view.elementFont(tag));
    const QRect inside = view.elementTextRect(tag);
    QVERIFY2(fm.horizontalAdvance(name) <= inside.width(),
             qPrintable(QStringLiteral("%1 px in %2 px").arg(fm.horizontalAdvance(name)).arg(inside.width())));
    QVERIFY(fm.height() <= view.elementRect(tag).height() + 2);

    // The centred name clears the Dividers drawn over the tag's ends.
    const int advance = fm.horizontalAdvance(name);
    const int textLeft = inside.left() + (inside.width() - advance) / 2;
    const int textRight = textLeft + advance; // one past its last pixel
    if (before >= 0) {
        const QRect d = gridRect(*m_window, kDividers[before].name);
        QVERIFY2(d.right() < textLeft,
                 qPrintable(QStringLiteral("%1 ends at %2, the name starts at %3")
                                .arg(QLatin1String(kDividers[before].name))
                                .arg(d.right())
                                .arg(textLeft)));
    }
    if (after >= 0) {
        const QRect d = gridRect(*m_window, kDividers[after].name);
        QVERIFY2(d.left() >= textRight,
                 qPrintable(QStringLiteral("%1 starts at %2, the name ends before %3")
                                .arg(QLatin1String(kDividers[after].name))
                                .arg(d.left())
                                .arg(textRight)));
    }

    // Only the name that must shrink shrinks.
    const bool fitsWindowFont = QFontMetrics(m_window->font()).horizontalAdvance(name) <= inside.width();
    QCOMPARE(view.elementFont(tag) == m_window->font(), fitsWindowFont);
    QCOMPARE(view.elementFont({GridElementKind::SlotTag, neighbour}), m_window->font());
    QCOMPARE(control<QLabel>(*m_window, "Label44")->font(), m_window->font());

    // Freed, the slot has the window font again.
    grid.clearSlot(slot);
    grid.clearSlot(neighbour);
    QCOMPARE(view.elementFont(tag), m_window->font());
}

// A name placed first and narrowed afterwards by steps of the Divider at the
// slot's right edge is fitted again to the narrower slot (CS101 in ss8 after
// ten left steps was 29 px in a 24 px slot).
void TestScaling::slotNamesRefitWhenNarrowed_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("leftSteps");

    QTest::newRow("CS101 in ss8, ten steps narrower") << 0 << "CS101" << 10;
    QTest::newRow("CS101 in ss8, five steps narrower") << 0 << "CS101" << 5;
    QTest::newRow("MMMMM000 in uu9, six steps narrower") << 10 << "MMMMM000" << 6;
}

void TestScaling::slotNamesRefitWhenNarrowed()
{
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(int, leftSteps);

    WeekGrid &grid = m_window->grid();
    const WeekGridView &view = gridView(*m_window);
    const GridElement tag{GridElementKind::SlotTag, slot};
    grid.placeSubject(slot, name);
    const int divider = dividerRightOf(slot);
    for (int i = 0; i < leftSteps; ++i)
        QVERIFY(grid.moveBoundary(divider, -kDividerStep));
    const QRect box = view.elementTextRect(tag);
    const QFontMetrics fm(view.elementFont(tag));
    QVERIFY2(fm.horizontalAdvance(name) <= box.width(),
             qPrintable(QStringLiteral("%1 px in %2 px").arg(fm.horizontalAdvance(name)).arg(box.width())));
    QCOMPARE(view.elementFont(tag) == m_window->font(),
             QFontMetrics(m_window->font()).horizontalAdvance(name) <= box.width());
}

// HIST210 at S 10:00 with the Divider between S 9:00 and S 10:00 (Label51)
// moved right: where the whole name does not fit even at the smallest size,
// the slot shows its beginning and an ellipsis, or nothing. Regression: at
// ten, eleven and fourteen steps the slot showed "IST21", "ST2" and "T2",
// pieces of its middle that read as other names.
void TestScaling::namesTooWideShowTheirBeginning_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rightSteps");
    QTest::addColumn<QString>("shows"); // "whole", "beginning" or "nothing"

    QTest::newRow("HIST210, five steps: whole, smaller") << "HIST210" << 5 << "whole";
    QTest::newRow("HIST210, ten steps: its beginning") << "HIST210" << 10 << "beginning";
    QTest::newRow("HIST210, eleven steps: its beginning") << "HIST210" << 11 << "beginning";
    QTest::newRow("HIST210, twelve steps: its beginning") << "HIST210" << 12 << "beginning";
    QTest::newRow("HIST210, fifteen steps: nothing") << "HIST210" << 15 << "nothing";
    QTest::newRow("HIST210, sixteen steps: nothing") << "HIST210" << 16 << "nothing";
}

void TestScaling::namesTooWideShowTheirBeginning()
{
    QFETCH(QString, name);
    QFETCH(int, rightSteps);
    QFETCH(QString, shows);

    WeekGrid &grid = m_window->grid();
    const WeekGridView &view = gridView(*m_window);
    const int s10 = *WeekGrid::slotAt(QStringLiteral("s10"));
    const GridElement tag{GridElementKind::SlotTag, s10};
    grid.placeSubject(s10, name);
    for (int i = 0; i < rightSteps; ++i)
        QVERIFY(grid.moveBoundary(*WeekGrid::dividerAt(QStringLiteral("Label51")), kDividerStep));

    const QString shown = view.elementShownText(tag);
    const QFontMetrics fm(view.elementFont(tag));
    const int room = view.elementTextRect(tag).width();
    const QString where = QStringLiteral("\"%1\" in %2 px").arg(shown).arg(room);
    if (shows == QLatin1String("whole")) {
        QCOMPARE(shown, name);
    } else if (shows == QLatin1String("beginning")) {
        // The longest beginning that fits beside the ellipsis, at the smallest size.
        QVERIFY2(shown.size() >= 2 && shown.endsWith(kEllipsis), qPrintable(where));
        const QString letters = shown.chopped(1);
        QVERIFY2(name.startsWith(letters) && letters.size() < name.size(), qPrintable(where));
        QCOMPARE(view.elementFont(tag).pointSizeF(), kFitMinPoints);
        QVERIFY2(fm.horizontalAdvance(name.left(letters.size() + 1) + kEllipsis) > room, qPrintable(where));
    } else {
        QVERIFY2(shown.isEmpty(), qPrintable(where));
        QVERIFY2(fm.horizontalAdvance(name.left(1) + kEllipsis) > room, qPrintable(where));
    }
    QVERIFY2(fm.horizontalAdvance(shown) <= room, qPrintable(where));

    // The screen reader keeps the whole name (the child is taken by its
    // number: the Divider covers a slot so narrow).
    QAccessibleInterface *children = QAccessible::queryAccessibleInterface(const_cast<WeekGridView *>(&view));
    QVERIFY(children);
    QAccessibleInterface *slot = children->child(*GridScene::childOf(tag));
    QVERIFY(slot);
    QCOMPARE(slot->text(QAccessible::Name), name);
    QCOMPARE(slot->text(QAccessible::Description), QStringLiteral("row S, 10:00 to 11:00, ") + name);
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
    const QRect d = gridRect(*m_window, "Label46");
    const QPoint centre = d.center() * dpr;
    QCOMPARE(image.pixelColor(centre).name(), QStringLiteral("#004e98"));
}

QTEST_MAIN(TestScaling)
#include "test_scaling.moc"
