#include <QFile>
#include <QImage>
#include <QTest>
#include <QXmlStreamReader>

// The window takes its icon from the compiled-in resource; these check that
// the resource paths resolve and that the pictures are usable as they are.
class TestIconResource : public QObject {
    Q_OBJECT
private slots:
    void smallIconIsA16ColourPalette();
    void smallIconHasTransparentCorners_data();
    void smallIconHasTransparentCorners();
    void scalableIconIsAWellFormedSvg();
};

void TestIconResource::smallIconIsA16ColourPalette()
{
    const QImage icon(QStringLiteral(":/icons/slotwise-32.png"));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY2(icon.colorCount() <= 16, qPrintable(QStringLiteral("%1 colours").arg(icon.colorCount())));
    QCOMPARE(qAlpha(icon.pixel(16, 16)), 255);
}

void TestIconResource::smallIconHasTransparentCorners_data()
{
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("top right") << QPoint(31, 0);
    QTest::newRow("bottom left") << QPoint(0, 31);
    QTest::newRow("bottom right") << QPoint(31, 31);
}

// An opaque background would show as a square on a coloured title bar.
void TestIconResource::smallIconHasTransparentCorners()
{
    QFETCH(QPoint, corner);
    const QImage icon(QStringLiteral(":/icons/slotwise-32.png"));
    QCOMPARE(qAlpha(icon.pixel(corner)), 0);
}

void TestIconResource::scalableIconIsAWellFormedSvg()
{
    QFile file(QStringLiteral(":/icons/slotwise.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    // Same 32-unit canvas as the small icon, so both show one picture.
    QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

QTEST_GUILESS_MAIN(TestIconResource)
#include "test_iconresource.moc"
