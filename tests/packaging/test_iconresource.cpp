#include "programicon.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QXmlStreamReader>

// The window takes its icon from the compiled-in resource: one picture for
// each size, the small ones drawn on their own pixel grid, and the icon picks
// the picture that a size and a scale need.
class TestIconResource : public QObject {
    Q_OBJECT
private slots:
    void pictures_data();
    void pictures();
    void smallPicturesAreCrisp_data();
    void smallPicturesAreCrisp();
    void thirtyTwoIsA16ColourPalette();
    void iconAtEachScale_data();
    void iconAtEachScale();
    void announcedSizes();
    void announcedPicturesAreBuiltIn();
    void scalableIconIsAWellFormedSvg();
};

namespace {

QImage picture(int size)
{
    return QImage(QStringLiteral(":/icons/slotwise-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestIconResource::pictures_data()
{
    QTest::addColumn<int>("size");
    for (const int size : slotwise::kProgramIconSizes)
        QTest::addRow("%d px", size) << size;
}

// Each picture has its size, an opaque middle, and clear corners: an opaque
// background would show as a square on a coloured title bar.
void TestIconResource::pictures()
{
    QFETCH(int, size);
    const QImage icon = picture(size);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
}

void TestIconResource::smallPicturesAreCrisp_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16 px") << 16;
    QTest::newRow("22 px") << 22;
    QTest::newRow("24 px") << 24;
    QTest::newRow("32 px") << 32;
}

// Drawn for their size, the small pictures have every pixel opaque or clear;
// a larger drawing scaled down has blended edges. Regression: the 16-pixel
// icon was the scalable drawing shrunk, and blurry.
void TestIconResource::smallPicturesAreCrisp()
{
    QFETCH(int, size);
    const QImage icon = picture(size);
    int blended = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int alpha = qAlpha(icon.pixel(x, y));
            blended += alpha != 0 && alpha != 255 ? 1 : 0;
        }
    }
    QCOMPARE(blended, 0);
    // The larger picture shrunk to this size would not be.
    const QImage shrunk = picture(256).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(shrunk != icon);
}

void TestIconResource::thirtyTwoIsA16ColourPalette()
{
    const QImage icon(QStringLiteral(":/icons/slotwise-32.png"));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY2(icon.colorCount() <= 16, qPrintable(QStringLiteral("%1 colours").arg(icon.colorCount())));
}

void TestIconResource::iconAtEachScale_data()
{
    QTest::addColumn<int>("logical");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("from");
    // The title bar's 22-pixel icon.
    QTest::newRow("title bar at scale 1") << 22 << 1.0 << 22;
    // Regression: at scale 2 the title bar showed the 32-pixel picture enlarged.
    QTest::newRow("title bar at scale 2") << 22 << 2.0 << 48;
    QTest::newRow("title bar at scale 1.5") << 22 << 1.5 << 48;
    QTest::newRow("16 at scale 1") << 16 << 1.0 << 16;
    QTest::newRow("16 at scale 2") << 16 << 2.0 << 32;
    QTest::newRow("32 at scale 2") << 32 << 2.0 << 64;
    QTest::newRow("128 at scale 2") << 128 << 2.0 << 256;
}

// The pixmap has the device pixels the scale needs and comes from the
// picture drawn at that size, or the next larger one scaled down.
void TestIconResource::iconAtEachScale()
{
    QFETCH(int, logical);
    QFETCH(qreal, scale);
    QFETCH(int, from);
    const QPixmap shown = slotwise::programIcon().pixmap(QSize(logical, logical), scale);
    const int device = qRound(logical * scale);
    QCOMPARE(shown.size(), QSize(device, device));
    QCOMPARE(shown.devicePixelRatio(), scale);
    QImage expected = picture(from).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (from != device)
        expected = expected.scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    expected.setDevicePixelRatio(scale);
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// What Qt on X puts in the window's icon property when the window is made:
// every size a title bar or panel takes up to scale 2, and nothing larger.
// Regression: the 128 and 256 pixel pictures there cost 1.4 ms (5 %) of the
// start-up under X.
void TestIconResource::announcedSizes()
{
    const QList<QSize> sizes = slotwise::programIcon().availableSizes();
    for (const int s : {16, 22, 24, 32, 48, 64})
        QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QStringLiteral("%1 px not announced").arg(s)));
    for (const QSize &size : sizes)
        QVERIFY2(size.width() <= 64, qPrintable(QStringLiteral("%1 px announced").arg(size.width())));
}

// The announced pictures come built into the program as pixels, so that no
// start decodes them: each the PNG picture's own pixels, premultiplied as a
// pixmap holds them.
void TestIconResource::announcedPicturesAreBuiltIn()
{
    for (const QSize &size : slotwise::programIcon().availableSizes()) {
        const slotwise::EmbeddedIconPicture *found = nullptr;
        for (int i = 0; i < slotwise::kEmbeddedIconPictureCount; ++i) {
            if (slotwise::kEmbeddedIconPictures[i].size == size.width())
                found = &slotwise::kEmbeddedIconPictures[i];
        }
        QVERIFY2(found, qPrintable(QStringLiteral("%1 px not built in").arg(size.width())));
        const QImage builtIn(reinterpret_cast<const uchar *>(found->pixels), found->size, found->size, found->size * 4,
                             QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(builtIn, picture(found->size).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

void TestIconResource::scalableIconIsAWellFormedSvg()
{
    QFile file(QStringLiteral(":/icons/slotwise.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    // Same 32-unit canvas as the 32-pixel picture, so both show one drawing.
    QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

QTEST_MAIN(TestIconResource)
#include "test_iconresource.moc"
