// Font fitting against the plain search that tries every size from the top.

#include "fontfit.h"
#include "twips.h"
#include "windowlayout.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace slotwise;

namespace {

double sizeByFullScan(QFont font, double maxPoints, const std::vector<TextBox> &texts)
{
    for (double pt = maxPoints; pt >= kFitMinPoints; pt -= kFitStepPoints) {
        font.setPointSizeF(pt);
        if (fontFits(font, texts))
            return pt;
    }
    return kFitMinPoints;
}

template<size_t N>
std::vector<TextBox> boxesOf(const std::array<LabelSpec, N> &labels)
{
    std::vector<TextBox> boxes;
    for (const LabelSpec &l : labels)
        boxes.push_back({QString::fromUtf16(l.text), Twips::rect(l.rect).size()});
    return boxes;
}

QFont sized(const QString &family, double pt)
{
    QFont f(family);
    f.setPointSizeF(pt);
    return f;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<TextBox>)

class TestFontFit : public QObject {
    Q_OBJECT
private slots:
    void sameSizeAsFullScan_data();
    void sameSizeAsFullScan();
    void guidedSameSizeAsFullScan_data();
    void guidedSameSizeAsFullScan();
    void pixelSizedFontFitsFromItsRealSize_data();
    void pixelSizedFontFitsFromItsRealSize();
    void fitTextShowsWholeOrBeginning_data();
    void fitTextShowsWholeOrBeginning();
};

void TestFontFit::sameSizeAsFullScan_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("maxPoints");
    QTest::addColumn<std::vector<TextBox>>("texts");

    const QFont standIn = sized(QStringLiteral("BrowalliaUPC"), 11.25);
    const QFont base = QFont();
    const QString longText = QStringLiteral("4) Right Click on the line to move it right");

    // The window's own labels.
    QTest::newRow("usage notes in the stand-in font") << standIn << 11.25 << boxesOf(kNoteLabels);
    QTest::newRow("panel captions in the default font") << base << base.pointSizeF() << boxesOf(kPanelLabels);

    // The ends of the scale and the two limits.
    QTest::newRow("fits at the largest size")
        << standIn << 11.25 << std::vector<TextBox>{{QStringLiteral("Ok"), QSize(400, 40)}};
    QTest::newRow("too wide even at 5 points") << standIn << 11.25 << std::vector<TextBox>{{longText, QSize(20, 40)}};
    QTest::newRow("too low for any size")
        << standIn << 11.25 << std::vector<TextBox>{{QStringLiteral("Ok"), QSize(400, 2)}};
    QTest::newRow("height decides") << standIn << 11.25 << std::vector<TextBox>{{QStringLiteral("Ok"), QSize(400, 9)}};
    QTest::newRow("narrowest of several boxes decides")
        << base << 12.0
        << std::vector<TextBox>{
               {longText, QSize(400, 40)}, {longText, QSize(150, 40)}, {QStringLiteral("x"), QSize(5, 40)}};
    QTest::newRow("largest size off the quarter scale")
        << standIn << 10.1 << std::vector<TextBox>{{longText, QSize(170, 40)}};

    // Fixed letter spacing does not grow with the size, so the first guess
    // is several steps too large.
    QFont spaced = standIn;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    for (int width = 150; width <= 330; width += 30)
        QTest::addRow("letter-spaced note in %d px", width)
            << spaced << 11.25 << std::vector<TextBox>{{longText, QSize(width, 40)}};

    // Every width and height from a loose to a tight box, where rounding to
    // whole pixels leaves the first guess a step or more off either way.
    for (int width = 60; width <= 360; width += 7)
        QTest::addRow("long note in %d px", width)
            << standIn << 11.25 << std::vector<TextBox>{{longText, QSize(width, 17)}};
    for (int width = 4; width <= 30; ++width)
        QTest::addRow("two letters in %d px", width)
            << base << 12.0 << std::vector<TextBox>{{QStringLiteral("Wi"), QSize(width, 40)}};
    for (int height = 3; height <= 20; ++height)
        QTest::addRow("one line %d px high", height)
            << base << 12.0 << std::vector<TextBox>{{QStringLiteral("Ok"), QSize(400, height)}};

    // Boxes a pixel either side of a text's width or a line's height at each
    // pixel size: where a size decided from another size's measurement,
    // without measuring it, would come closest to deciding wrongly.
    const QStringList borderTexts{QStringLiteral("The Chosen Subject :"), QStringLiteral(":"), longText};
    const auto addBorderRows = [&](const char *variant, const QFont &font, const QStringList &rowTexts) {
        for (int pixels = 7; pixels <= 15; ++pixels) {
            QFont atPixels = font;
            atPixels.setPixelSize(pixels);
            const QFontMetrics fm(atPixels);
            for (const QString &text : rowTexts) {
                const int width = fm.horizontalAdvance(text);
                for (int slack : {-1, 0, 1})
                    QTest::addRow("%s, \"%s\" %d px wide at %d px, box %+d", variant, qPrintable(text), width, pixels,
                                  slack)
                        << font << 11.25 << std::vector<TextBox>{{text, QSize(width + slack, 40)}};
            }
            for (int slack : {-1, 0, 1})
                QTest::addRow("%s, line %d px high at %d px, box %+d", variant, fm.height(), pixels, slack)
                    << font << 11.25
                    << std::vector<TextBox>{{QStringLiteral("Ok"), QSize(400, fm.height() - 2 + slack)}};
        }
    };
    for (const char *family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Comic Neue"})
        addBorderRows(family, sized(QLatin1String(family), 11.25), borderTexts);

    // Fonts whose widths do not simply scale with the pixel size, or scale
    // from another design: each must give the plain search's size too.
    const QStringList someTexts{QStringLiteral("The Chosen Subject :"), longText};
    QFont bold = standIn;
    bold.setBold(true);
    addBorderRows("bold", bold, someTexts);
    QFont stretched = standIn;
    stretched.setStretch(QFont::Expanded);
    addBorderRows("stretched", stretched, someTexts);
    QFont fullHinting = standIn;
    fullHinting.setHintingPreference(QFont::PreferFullHinting);
    addBorderRows("fully hinted", fullHinting, someTexts);
    QFont noHinting = standIn;
    noHinting.setHintingPreference(QFont::PreferNoHinting);
    addBorderRows("unhinted", noHinting, someTexts);
    QFont wordSpaced = standIn;
    wordSpaced.setWordSpacing(2);
    addBorderRows("word-spaced", wordSpaced, someTexts);

    // Fonts made for another resolution than the screen's, as a printer's or
    // an image's are: where a point size rounds to the pixel size the search
    // computes, its measurement looks sound but bounds sizes that do not.
    // Regressions: without the search in full once a measured size shows the
    // bounds unsound, the bounded search gave sizes that do not fit; and a
    // guided search that measured only sizes rounding alike never saw it.
    for (int dpi : {90, 100, 110, 120, 150, 300}) {
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        const QByteArray variant = "at " + QByteArray::number(dpi) + " dpi";
        addBorderRows(variant.constData(), QFont(standIn, &device), borderTexts);
    }

    // Several texts, each the one that decides at another size.
    QTest::newRow("notes and captions together") << standIn << 11.25 << [] {
        std::vector<TextBox> all = boxesOf(kNoteLabels);
        const std::vector<TextBox> captions = boxesOf(kPanelLabels);
        all.insert(all.end(), captions.begin(), captions.end());
        return all;
    }();
}

void TestFontFit::sameSizeAsFullScan()
{
    QFETCH(QFont, font);
    QFETCH(double, maxPoints);
    QFETCH(std::vector<TextBox>, texts);

    QCOMPARE(fittedFont(font, maxPoints, texts).pointSizeF(), sizeByFullScan(font, maxPoints, texts));
}

// The guide only decides where the search starts: a guide far too small,
// far too large, of another family or letter-spaced unlike the font must
// give the same size.
void TestFontFit::guidedSameSizeAsFullScan_data()
{
    sameSizeAsFullScan_data();
}

void TestFontFit::guidedSameSizeAsFullScan()
{
    QFETCH(QFont, font);
    QFETCH(double, maxPoints);
    QFETCH(std::vector<TextBox>, texts);

    QFont spaced = sized(QStringLiteral("DejaVu Serif"), 9);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QFont pixels;
    pixels.setPixelSize(14);
    const double expected = sizeByFullScan(font, maxPoints, texts);
    for (const QFont &guide : {QFont(), sized(QFont().family(), 5), sized(QFont().family(), 30),
                               sized(QStringLiteral("DejaVu Sans Mono"), 7), spaced, pixels, font}) {
        QCOMPARE(fittedFont(font, maxPoints, texts, guide).pointSizeF(), expected);
        QCOMPARE(fittedFont(font, maxPoints, texts, guide).letterSpacing(), font.letterSpacing());
    }
}

// Regression: a font sized in pixels answers -1 for its point size, and the
// fit asked Qt for negative sizes ("Point size <= 0") and never shrank it.
void TestFontFit::pixelSizedFontFitsFromItsRealSize_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("boxWidth");

    const QString note = QStringLiteral("4) Right Click on the line to move it right");
    for (int pixels : {9, 12, 16}) {
        QFont f;
        f.setPixelSize(pixels);
        const int natural = QFontMetrics(f).horizontalAdvance(note);
        QTest::addRow("%d px, fits as it is", pixels) << pixels << natural + 4;
        QTest::addRow("%d px, must shrink by a third", pixels) << pixels << natural * 2 / 3;
        QTest::addRow("%d px, narrower than the smallest size", pixels) << pixels << 4;
    }
}

void TestFontFit::pixelSizedFontFitsFromItsRealSize()
{
    QFETCH(int, pixels);
    QFETCH(int, boxWidth);

    QTest::failOnWarning(QRegularExpression(QStringLiteral("Point size")));
    QFont font;
    font.setPixelSize(pixels);
    const std::vector<TextBox> texts{
        {QStringLiteral("4) Right Click on the line to move it right"), QSize(boxWidth, 40)}};
    const double realPoints = QFontInfo(font).pointSizeF();
    QVERIFY(realPoints > 0);

    const QFont fitted = fittedFont(font, font.pointSizeF(), texts);
    if (fontFits(font, texts)) {
        QCOMPARE(fitted, font);
        return;
    }
    QVERIFY(fitted.pointSizeF() > 0);
    QCOMPARE(fitted.pointSizeF(), sizeByFullScan(sized(font.family(), realPoints), realPoints, texts));
}

// One name in one box, on the screen or on a 300-dpi image (the print
// sheet's painter measures on its device): whole in the font given, whole in
// a smaller one, or its longest beginning that fits beside an ellipsis at
// the smallest size, or nothing.
void TestFontFit::fitTextShowsWholeOrBeginning_data()
{
    QTest::addColumn<bool>("onImage");
    QTest::addColumn<int>("boxWidth");  // in percent of the name's width as given
    QTest::addColumn<QString>("shows"); // "as given", "smaller", "beginning", "nothing"

    for (bool onImage : {false, true}) {
        const char *where = onImage ? "on a 300-dpi image" : "on the screen";
        QTest::addRow("fits as it is, %s", where) << onImage << 110 << "as given";
        QTest::addRow("too wide, whole in a smaller size, %s", where) << onImage << 60 << "smaller";
        // Regression: a name too wide at the smallest size was cut at both
        // ends by its label.
        QTest::addRow("too wide at the smallest size, its beginning, %s", where) << onImage << 25 << "beginning";
        QTest::addRow("no room for a letter and the ellipsis, %s", where) << onImage << 0 << "nothing";
    }
}

void TestFontFit::fitTextShowsWholeOrBeginning()
{
    QFETCH(bool, onImage);
    QFETCH(int, boxWidth);
    QFETCH(QString, shows);

    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    const QPaintDevice *device = onImage ? &image : nullptr;
    const QFont font = sized(QStringLiteral("DejaVu Sans"), 12);
    const QFontMetrics given = device ? QFontMetrics(font, device) : QFontMetrics(font);
    const QString name = QStringLiteral("HIST210");
    const QSize box(given.horizontalAdvance(name) * boxWidth / 100, given.height() + 4);

    const FittedText fitted = fitText(font, name, box, device);
    const QFontMetrics drawn = device ? QFontMetrics(fitted.font, device) : QFontMetrics(fitted.font);
    QVERIFY(drawn.horizontalAdvance(fitted.text) <= box.width());
    if (shows == QLatin1String("as given")) {
        QCOMPARE(fitted.text, name);
        QCOMPARE(fitted.font, font);
        QVERIFY(!fitted.smaller);
    } else if (shows == QLatin1String("smaller")) {
        QCOMPARE(fitted.text, name);
        QVERIFY(fitted.smaller);
        QVERIFY(fitted.font.pointSizeF() < font.pointSizeF());
        QVERIFY(fitted.font.pointSizeF() >= kFitMinPoints);
    } else if (shows == QLatin1String("beginning")) {
        QCOMPARE(fitted.font.pointSizeF(), kFitMinPoints);
        QVERIFY2(fitted.text.endsWith(kEllipsis) && fitted.text.size() >= 2, qPrintable(fitted.text));
        const QString letters = fitted.text.chopped(1);
        QVERIFY(name.startsWith(letters) && letters.size() < name.size());
        QVERIFY(drawn.horizontalAdvance(name.left(letters.size() + 1) + kEllipsis) > box.width());
    } else {
        QCOMPARE(fitted.text, QString());
    }
}

QTEST_MAIN(TestFontFit)
#include "test_fontfit.moc"
