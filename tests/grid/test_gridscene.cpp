// The grid's scene: every element once in its stacking order, the accessible
// children numbered in that order, and each change naming the elements it
// touched.

#include "gridnames.h"
#include "gridscene.h"
#include "weekgrid.h"

#include <QTest>

#include <set>

using namespace slotwise;
using slotwise::testing::dividerNamed;
using slotwise::testing::slotNamed;

namespace {

int sceneIndex(const char *name)
{
    const std::optional<GridElement> e = GridScene::element(QString::fromLatin1(name));
    if (!e)
        qFatal("no grid element named %s", name);
    return GridScene::indexOf(*e);
}

// The names of the elements a change touched, with what changed of each:
// "ss10:box" for a text box alone, "s9:rect,box", "mm9:text,colour".
QStringList describe(const GridScene &scene, const std::vector<SceneChange> &changes)
{
    QStringList out;
    for (const SceneChange &c : changes) {
        QStringList what;
        if (c.has(SceneChange::Rect))
            what << QStringLiteral("rect");
        if (c.has(SceneChange::TextRect))
            what << QStringLiteral("box");
        if (c.has(SceneChange::Text))
            what << QStringLiteral("text");
        if (c.has(SceneChange::Colour))
            what << QStringLiteral("colour");
        out << QLatin1String(scene.at(c.element).name) + u':' + what.join(u',');
    }
    return out;
}

} // namespace

class TestGridScene : public QObject {
    Q_OBJECT
private slots:
    void everyElementOnce();
    void stacking_data();
    void stacking();
    void childrenInSceneOrder();
    void changes_data();
    void changes();
    void textBoxIsTheVisiblePart();
};

void TestGridScene::everyElementOnce()
{
    const WeekGrid grid;
    const GridScene scene(grid);
    QCOMPARE(int(scene.elements().size()), GridScene::ElementCount);
    std::set<QString> names;
    for (int i = 0; i < GridScene::ElementCount; ++i) {
        const SceneElement &e = scene.at(i);
        QCOMPARE(GridScene::indexOf(e.id), i);
        QCOMPARE(GridScene::element(QString::fromLatin1(e.name)), std::optional<GridElement>(e.id));
        names.insert(QLatin1String(e.name));
    }
    QCOMPARE(int(names.size()), GridScene::ElementCount);
}

// Of two elements, the one drawn above the other (and so the one a press
// reaches first where both are).
void TestGridScene::stacking_data()
{
    QTest::addColumn<QByteArray>("above");
    QTest::addColumn<QByteArray>("below");

    // Regression: Line42 was drawn under the EndMarkers.
    QTest::newRow("Line42 over the EndMarker Label19") << QByteArray("Line42") << QByteArray("Label19");
    QTest::newRow("Line42 over the EndMarker Label20") << QByteArray("Line42") << QByteArray("Label20");
    QTest::newRow("Line2 over the Dividers") << QByteArray("Line2") << QByteArray("Label63");
    QTest::newRow("an EndMarker over its row's last tag") << QByteArray("Label19") << QByteArray("uu15");
    QTest::newRow("a Divider over the tags") << QByteArray("Label52") << QByteArray("ss16");
    QTest::newRow("overlapping Dividers: the later above") << QByteArray("Label51") << QByteArray("Label52");
    QTest::newRow("a tag over its block") << QByteArray("mm9") << QByteArray("m9");
    QTest::newRow("a tag over the row lines") << QByteArray("ss8") << QByteArray("Line39");
    QTest::newRow("a row line over the blocks") << QByteArray("Line39") << QByteArray("w16");
    QTest::newRow("Line1 with the row lines") << QByteArray("Line1") << QByteArray("s8");
    QTest::newRow("a block over the captions") << QByteArray("s8") << QByteArray("Label14");
    QTest::newRow("a caption over the hour ticks") << QByteArray("Label1") << QByteArray("Line16");
    QTest::newRow("Line13 under everything else") << QByteArray("Label6") << QByteArray("Line13");
}

void TestGridScene::stacking()
{
    QFETCH(QByteArray, above);
    QFETCH(QByteArray, below);

    QVERIFY2(sceneIndex(above.constData()) > sceneIndex(below.constData()), above + " under " + below);
}

// Captions, slots and Dividers are children in scene order; a SlotTag is its
// slot's child and a line none.
void TestGridScene::childrenInSceneOrder()
{
    int last = -1;
    for (int child = 0; child < GridScene::ChildCount; ++child) {
        const GridElement e = GridScene::elementOfChild(child);
        QCOMPARE(GridScene::childOf(e), std::optional<int>(child));
        QVERIFY(GridScene::indexOf(e) > last);
        last = GridScene::indexOf(e);
    }
    const int m9 = slotNamed("m9");
    QCOMPARE(GridScene::childOf({GridElementKind::SlotTag, m9}), GridScene::childOf({GridElementKind::SlotBlock, m9}));
    QCOMPARE(GridScene::childOf(*GridScene::element(u"Line42")), std::nullopt);
}

// A change in the grid and the elements that the scene says it touched.
// Steps are "Label52+16": a Divider and its steps (+ right, - left), taken
// before the change.
void TestGridScene::changes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("touched");

    QTest::newRow("a name placed") << "" << "place mm9" << QStringList{"m9:colour", "mm9:text,colour"};
    QTest::newRow("a step right") << "" << "Label56+1"
                                  << QStringList{"m9:rect,box", "m10:rect,box", "mm9:rect,box", "mm10:rect,box",
                                                 "Label56:rect,box"};
    // Regression: a SlotTag beyond a squeezed slot, newly reached by the
    // Divider, was not repainted.
    QTest::newRow("a step over a squeezed slot reaches the tag beyond")
        << "Label52+16" << "Label52+1"
        << QStringList{"s8:rect,box", "s9:rect,box", "ss8:rect,box", "ss9:rect,box", "ss10:box", "Label52:rect,box"};
}

void TestGridScene::changes()
{
    QFETCH(QString, before);
    QFETCH(QString, change);
    QFETCH(QStringList, touched);

    WeekGrid grid;
    GridScene scene(grid);
    const auto step = [&](const QString &text, std::vector<SceneChange> *changes) {
        const qsizetype sign = std::max(text.indexOf(u'+'), text.indexOf(u'-'));
        const int divider = dividerNamed(qPrintable(text.left(sign)));
        const int count = text.mid(sign).toInt();
        for (int i = 0; i < std::abs(count); ++i) {
            QVERIFY(grid.moveBoundary(divider, count < 0 ? -50 : 50));
            const std::vector<SceneChange> &c = scene.dividerMoved(divider);
            if (changes)
                *changes = c;
        }
    };
    if (!before.isEmpty())
        step(before, nullptr);
    std::vector<SceneChange> changes;
    if (change.startsWith(QLatin1String("place "))) {
        const int slot = slotNamed(qPrintable(change.mid(6)));
        grid.placeSubject(slot, QStringLiteral("CS101"));
        changes = scene.slotChanged(slot);
    } else {
        step(change, &changes);
    }
    QCOMPARE(describe(scene, changes), touched);
}

// A SlotTag's text box is the part of it that the Dividers of its row leave
// visible; every other element's is its rectangle.
void TestGridScene::textBoxIsTheVisiblePart()
{
    WeekGrid grid;
    for (int i = 0; i < 17; ++i)
        QVERIFY(grid.moveBoundary(dividerNamed("Label52"), 50));
    const GridScene scene(grid);
    for (const SceneElement &e : scene.elements()) {
        if (e.id.kind == GridElementKind::SlotTag)
            QCOMPARE(e.textRect, grid.visibleTagRect(e.id.index));
        else
            QCOMPARE(e.textRect, e.rect);
    }
    QCOMPARE(scene.at({GridElementKind::SlotTag, slotNamed("ss10")}).textRect.left, 2320);
}

QTEST_MAIN(TestGridScene)
#include "test_gridscene.moc"
