#include "examtable.h"
#include "gridnames.h"
#include "pdftools.h"
#include "printsheet.h"
#include "rolecolour.h"
#include "sheetfixtures.h"
#include "sheetpainter.h"
#include "weekgrid.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace slotwise;
using slotwise::testing::dividerNamed;
using slotwise::testing::PdfTextRun;
using slotwise::testing::pdfTextRuns;
using slotwise::testing::slotNamed;
using slotwise::testing::subject;

namespace {

const QColor kMarker(255, 0, 255);
constexpr auto colour = &slotwise::toQColor;

// A sheet painted onto an image prefilled with the marker colour.
struct Rendered {
    QImage image;
    QRectF target;

    [[nodiscard]] double scale() const { return target.width() / kSheetWidth; }
    [[nodiscard]] QPoint pixel(double tx, double ty) const
    {
        // The small bias keeps a sheet edge that lies on a pixel edge inside.
        return QPoint(int(std::floor(target.x() + tx * scale() + 1e-6)),
                      int(std::floor(target.y() + ty * scale() + 1e-6)));
    }
    [[nodiscard]] QString at(double tx, double ty) const { return image.pixelColor(pixel(tx, ty)).name(); }
    // Pixels of the given colour inside a twip rectangle.
    [[nodiscard]] int count(const TwipRect &r, const QColor &c) const
    {
        const QPoint a = pixel(r.left, r.top);
        const QPoint b = pixel(r.right(), r.top + r.height);
        int n = 0;
        for (int y = a.y(); y < b.y(); ++y) {
            for (int x = a.x(); x < b.x(); ++x)
                n += image.pixelColor(x, y) == c;
        }
        return n;
    }
};

Rendered render(const PrintSheet &sheet, QSize size, QRectF area = {})
{
    Rendered r{QImage(size, QImage::Format_RGB32), {}};
    r.image.fill(kMarker);
    if (area.isNull())
        area = QRectF(QPointF(0, 0), size);
    r.target = sheetTargetRect(area);
    QPainter painter(&r.image);
    paintSheet(painter, sheet, area);
    return r;
}

// A sheet printed to a PDF page and rendered back at 150 dpi, with the
// sheet's twips mapped onto the page's pixels.
struct PrintedPage {
    QImage image;
    QRectF target;

    [[nodiscard]] double scale() const { return target.width() / kSheetWidth; }
    [[nodiscard]] int px(double tx) const { return int(std::floor(target.x() + tx * scale())); }
    [[nodiscard]] int py(double ty) const { return int(std::floor(target.y() + ty * scale())); }
};

constexpr int kDpi = 150;

PrintedPage printPage(const PrintSheet &sheet, QPageSize::PageSizeId paper, QPageLayout::Orientation orientation,
                      const QString &pdf)
{
    PrintedPage page;
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(paper));
        writer.setPageOrientation(orientation);
        QPainter painter(&writer);
        paintSheet(painter, sheet, QRectF(0, 0, writer.width(), writer.height()));
        const QRectF paint = writer.pageLayout().paintRect(QPageLayout::Inch);
        page.target =
            sheetTargetRect(QRectF(paint.x() * kDpi, paint.y() * kDpi, paint.width() * kDpi, paint.height() * kDpi));
    }
    QProcess raster;
    raster.start(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-singlefile"), pdf, pdf});
    raster.waitForFinished(30000);
    page.image = QImage(pdf + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    return page;
}

// The pixels where two renderings of the same page differ, as a box; empty
// when they do not.
QRect differences(const QImage &a, const QImage &b, const QRect &within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Dark pixels, as text ink on the sheet's light backgrounds.
int inkInColumn(const QImage &image, int x, int top, int bottom)
{
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        n += qGray(image.pixel(x, y)) < 128;
    return n;
}

} // namespace

class TestSheetPaint : public QObject {
    Q_OBJECT
private slots:
    void slotShading();
    void dividerAtMovedPlace();
    void titleCentredOnItsBar_data();
    void titleCentredOnItsBar();
    void fitsAndCentresInArea_data();
    void fitsAndCentresInArea();
    void lineWidth_data();
    void lineWidth();
    void narrowSlotKeepsTextInside();
    void everyTextFitsItsBox_data();
    void everyTextFitsItsBox();
    void pdfHoldsTextAndShading();
    void namesTooWidePrintTheirBeginning_data();
    void namesTooWidePrintTheirBeginning();
    void titlePrintsInAFontMeantForIt_data();
    void titlePrintsInAFontMeantForIt();
};

void TestSheetPaint::slotShading()
{
    WeekGrid grid;
    const int m9 = slotNamed("m9");
    grid.placeSubject(m9, QStringLiteral("CS101"));
    PrintSheet sheet;
    sheet.copyFrom(grid, ExamTable());
    const Rendered r = render(sheet, {843, 848});

    const SheetLabel &block = sheet.slotBlock(m9);
    const SheetLabel &tag = sheet.slotTag(m9);
    const SheetLabel &freeBlock = sheet.slotBlock(slotNamed("m10"));
    const SheetLabel &freeTag = sheet.slotTag(slotNamed("m10"));
    // Above the tag, and at the tag's left end where the centred name does not reach.
    QCOMPARE(r.at(block.rect.left + 400, block.rect.top + 60), colour(ColourRole::ScrollBar).name());
    QCOMPARE(r.at(tag.rect.left + 60, tag.rect.top + 120), colour(ColourRole::ScrollBar).name());
    QCOMPARE(r.at(freeBlock.rect.left + 400, freeBlock.rect.top + 60), colour(ColourRole::MenuBar).name());
    QCOMPARE(r.at(freeBlock.rect.left + 400, freeBlock.rect.top + 560), colour(ColourRole::MenuBar).name());
    QCOMPARE(colour(ColourRole::MenuBar).name(), QColor(Qt::white).name());

    // The name shows in the window-frame colour; a free tag shows nothing.
    const TwipRect inner{tag.rect.left + 60, tag.rect.top, tag.rect.width - 120, tag.rect.height};
    QVERIFY(r.count(inner, colour(ColourRole::WindowFrame)) > 5);
    const TwipRect freeInner{freeTag.rect.left + 60, freeTag.rect.top, freeTag.rect.width - 120, freeTag.rect.height};
    QCOMPARE(r.count(freeInner, colour(ColourRole::MenuBar)), [&] {
        const QPoint a = r.pixel(freeInner.left, freeInner.top);
        const QPoint b = r.pixel(freeInner.right(), freeInner.top + freeInner.height);
        return (b.x() - a.x()) * (b.y() - a.y());
    }());
}

void TestSheetPaint::dividerAtMovedPlace()
{
    WeekGrid grid;
    const int d = dividerNamed("Label55");
    for (int i = 0; i < 4; ++i)
        QVERIFY(grid.moveBoundary(d, 50));
    PrintSheet sheet;
    sheet.copyFrom(grid, ExamTable());
    const Rendered r = render(sheet, {1686, 1695});

    const int top = sheet.divider(d).rect.top;
    const QString frame = colour(ColourRole::WindowFrame).name();
    QCOMPARE(r.at(1640 + 15, top + 60), frame);
    QCOMPARE(r.at(1440 + 15, top + 60), colour(ColourRole::MenuBar).name());
    // Row S above keeps its divider on the hour line.
    QCOMPARE(r.at(1440 + 15, sheet.divider(dividerNamed("Label52")).rect.top + 60), frame);
}

void TestSheetPaint::titleCentredOnItsBar_data()
{
    QTest::addColumn<int>("width");

    // The font follows the sheet's scale, so the title keeps its width in twips.
    QTest::newRow("screen scale") << 562;
    QTest::newRow("three times the screen") << 1686;
    QTest::newRow("eight times the screen") << 4496;
}

void TestSheetPaint::titleCentredOnItsBar()
{
    QFETCH(int, width);

    const PrintSheet sheet;
    const Rendered r = render(sheet, {width, width * kSheetHeight / kSheetWidth + 1});
    const SheetLabel &title = sheet.title();
    QCOMPARE(r.at(title.rect.left + 20, title.rect.top + 20), colour(ColourRole::TitleBarText).name());

    const QPoint a = r.pixel(title.rect.left, title.rect.top);
    const QPoint b = r.pixel(title.rect.right(), title.rect.top + title.rect.height);
    const QColor ink = colour(title.foreground);
    int minX = b.x(), maxX = a.x(), inked = 0;
    for (int y = a.y(); y < b.y(); ++y) {
        for (int x = a.x(); x < b.x(); ++x) {
            if (r.image.pixelColor(x, y) == ink) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                ++inked;
            }
        }
    }
    QVERIFY2(inked > 20, "no title text drawn");
    // The word is centred on the bar, and about as wide as 24-point "Slotwise".
    QVERIFY(std::abs((minX + maxX) / 2.0 - (a.x() + b.x()) / 2.0) / r.scale() < 60);
    const double widthTwips = (maxX - minX) / r.scale();
    QVERIFY2(widthTwips > 1200 && widthTwips < 3000, qPrintable(QString::number(widthTwips)));
}

void TestSheetPaint::fitsAndCentresInArea_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QRectF>("area");

    QTest::newRow("wide area") << QSize(2000, 848) << QRectF(0, 0, 2000, 848);
    QTest::newRow("tall area") << QSize(843, 2000) << QRectF(0, 0, 843, 2000);
    QTest::newRow("offset area") << QSize(1200, 1200) << QRectF(150, 100, 900, 1000);
}

void TestSheetPaint::fitsAndCentresInArea()
{
    QFETCH(QSize, imageSize);
    QFETCH(QRectF, area);

    const Rendered r = render(PrintSheet(), imageSize, area);
    const QRect sheetPixels = r.target.toRect();
    QVERIFY(area.contains(r.target.adjusted(0.5, 0.5, -0.5, -0.5)));
    QCOMPARE(r.target.center(), area.center());
    QVERIFY(std::abs(r.target.width() / r.target.height() - double(kSheetWidth) / kSheetHeight) < 1e-9);
    QVERIFY(std::abs(r.target.width() - area.width()) < 1e-6 || std::abs(r.target.height() - area.height()) < 1e-6);

    // The sheet's white reaches its corners and nothing is drawn outside it.
    const QString white = colour(kSheetBackground).name();
    QCOMPARE(r.image.pixelColor(sheetPixels.topRight() + QPoint(-1, 1)).name(), white);
    QCOMPARE(r.image.pixelColor(sheetPixels.bottomLeft() + QPoint(1, -1)).name(), white);
    int outside = 0;
    for (int y = 0; y < imageSize.height(); ++y) {
        for (int x = 0; x < imageSize.width(); ++x) {
            if (!sheetPixels.adjusted(-1, -1, 1, 1).contains(x, y))
                outside += r.image.pixelColor(x, y) != kMarker;
        }
    }
    QCOMPARE(outside, 0);
}

void TestSheetPaint::lineWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expectedPixels");

    // 562 pixels across the sheet is 15 twips a pixel, the screen's scale.
    QTest::newRow("screen scale, one pixel") << 562 << 1;
    QTest::newRow("smaller than screen, still one pixel") << 300 << 1;
    QTest::newRow("four times the screen") << 2248 << 4;
    QTest::newRow("printer scale, 15 twips") << 8430 << 15;
}

void TestSheetPaint::lineWidth()
{
    QFETCH(int, width);
    QFETCH(int, expectedPixels);

    const PrintSheet sheet;
    const Rendered r = render(sheet, {width, width * kSheetHeight / kSheetWidth + 1});
    const QColor ink = colour(kSheetLineColour);
    // Down through row U's top line, inside s8/u8 but clear of their tags;
    // across the left border Line8 in row M.
    const int x = r.pixel(1000, 0).x();
    int horizontal = 0;
    for (int y = r.pixel(0, 1700).y(); y < r.pixel(0, 1900).y(); ++y)
        horizontal += r.image.pixelColor(x, y) == ink;
    const int y = r.pixel(0, 2500).y();
    int vertical = 0;
    for (int px = r.pixel(0, 0).x(); px < r.pixel(280, 0).x(); ++px)
        vertical += r.image.pixelColor(px, y) == ink;
    QCOMPARE(horizontal, expectedPixels);
    QCOMPARE(vertical, expectedPixels);
}

void TestSheetPaint::narrowSlotKeepsTextInside()
{
    // s9 shrunk to 5 twips holds a name far wider than itself; the name must
    // not reach into s8's tag to the left.
    WeekGrid grid;
    const int s9 = slotNamed("s9");
    for (int i = 0; i < 17; ++i)
        QVERIFY(grid.moveBoundary(dividerNamed("Label51"), -50));
    grid.placeSubject(s9, QStringLiteral("MATH2020"));
    PrintSheet sheet;
    sheet.copyFrom(grid, ExamTable());
    QCOMPARE(sheet.slotTag(s9).rect.width, 5);
    const Rendered r = render(sheet, {1686, 1695});

    const SheetLabel &ss8 = sheet.slotTag(slotNamed("s8"));
    const TwipRect besideS9{ss8.rect.left + 100, ss8.rect.top, 1430 - ss8.rect.left - 100, ss8.rect.height};
    QCOMPARE(r.count(besideS9, colour(ColourRole::WindowFrame)), 0);

    // The same name in a slot of full width does show.
    grid.placeSubject(slotNamed("s8"), QStringLiteral("MATH2020"));
    sheet.copyFrom(grid, ExamTable());
    QVERIFY(render(sheet, {1686, 1695}).count(besideS9, colour(ColourRole::WindowFrame)) > 10);
}

// Names of the widest glyphs in the narrowest slots, and the widest texts of
// the exam table, on every paper and orientation: each slot's name stays
// between the lines that bound its slot, whole, and every other text inside
// its own box. Regression: an eight-character name printed over both
// Dividers of a one-hour slot, or was cut at both ends.
void TestSheetPaint::everyTextFitsItsBox_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");

    QTest::newRow("A4 portrait") << QPageSize::A4 << QPageLayout::Portrait;
    QTest::newRow("A4 landscape") << QPageSize::A4 << QPageLayout::Landscape;
    QTest::newRow("Letter portrait") << QPageSize::Letter << QPageLayout::Portrait;
    QTest::newRow("Letter landscape") << QPageSize::Letter << QPageLayout::Landscape;
    QTest::newRow("A5 portrait") << QPageSize::A5 << QPageLayout::Portrait;
    QTest::newRow("A5 landscape") << QPageSize::A5 << QPageLayout::Landscape;
}

void TestSheetPaint::everyTextFitsItsBox()
{
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils is not installed");

    // Each slot with the lines that bound it: a Divider's right edge or a
    // border line's, and the next Divider's left edge or border line.
    struct Named {
        const char *slot;
        const char *name;
        int left;
        int right;
    };
    WeekGrid grid;
    WeekGrid blank;
    // m10 made 100 twips narrower than an hour.
    for (WeekGrid *g : {&grid, &blank}) {
        QVERIFY(g->moveBoundary(dividerNamed("Label57"), -50));
        QVERIFY(g->moveBoundary(dividerNamed("Label57"), -50));
    }
    const Named named[] = {
        {"ss8", "WWWWW888", 600 + kSheetLineWidth, 1440},
        {"ss12", "MMMMM888", 3960 + 30, 4800},
        {"ss16", "WWWWW888", 7320 + 30, 8160},
        {"mm10", "WWWWW888", 2280 + 30, 3020},
        {"uu9", "MMMMM888", 1800 + 135, 3000},
        {"tt12", "WWWWW888", 4320 + 135, 5520},
        {"ww12", "ABCDE123", 3960 + 30, 4800},
        {"mm16", "MUSIC110", 7320 + 30, 8160},
    };
    for (const Named &n : named) {
        grid.placeSubject(slotNamed(n.slot), QLatin1String(n.name));
        // Occupied, shaded alike, with nothing to see.
        blank.placeSubject(slotNamed(n.slot), QStringLiteral(" "));
    }
    ExamTable table;
    table.writeExamRow(1, subject("WWWWW888", "48", "28", "0808", "1858"));
    PrintSheet sheet;
    sheet.copyFrom(grid, table);
    PrintSheet plain;
    plain.copyFrom(blank, ExamTable());

    QTemporaryDir dir;
    const PrintedPage page = printPage(sheet, paper, orientation, dir.filePath(QStringLiteral("names.pdf")));
    const PrintedPage empty = printPage(plain, paper, orientation, dir.filePath(QStringLiteral("plain.pdf")));
    QVERIFY(!page.image.isNull() && page.image.size() == empty.image.size());

    for (const Named &n : named) {
        const SheetLabel &tag = sheet.slotTag(slotNamed(n.slot));
        const QRect room(QPoint(page.px(n.left), page.py(tag.rect.top)),
                         QPoint(page.px(n.right) - 1, page.py(tag.rect.top + tag.rect.height) - 1));
        // Wherever the name could be seen, into the neighbouring slots (which
        // hold no name of their own here).
        const QRect around(QPoint(page.px(n.left - 400), page.py(tag.rect.top - 100)),
                           QPoint(page.px(n.right + 400), page.py(tag.rect.top + tag.rect.height + 100)));
        const QRect ink = differences(page.image, empty.image, around);
        const QString where = QStringLiteral("%1 %2: ink %3,%4 to %5,%6 in the slot's %7,%8 to %9,%10")
                                  .arg(QLatin1String(n.slot), QLatin1String(n.name))
                                  .arg(ink.left())
                                  .arg(ink.top())
                                  .arg(ink.right())
                                  .arg(ink.bottom())
                                  .arg(room.left())
                                  .arg(room.top())
                                  .arg(room.right())
                                  .arg(room.bottom());
        QVERIFY2(!ink.isEmpty(), qPrintable(where));
        // Clear of both boundaries by a pixel, so neither crossed nor cut.
        QVERIFY2(ink.left() > room.left() && ink.right() < room.right(), qPrintable(where));
        QVERIFY2(ink.top() >= room.top() && ink.bottom() <= room.bottom(), qPrintable(where));
        QVERIFY2(ink.width() > room.width() / 2, qPrintable(where));
    }

    // Every other text: no ink in the outermost columns of its box, where a
    // cut or overrunning text would leave some; clear of the hour ticks that
    // touch the captions' foot.
    for (const SheetLabel &label : sheet.labels()) {
        if (!label.showsText() || label.text.isEmpty() || label.kind == SheetLabelKind::SlotTag)
            continue;
        const int top = page.py(label.rect.top + label.rect.height / 5);
        const int bottom = page.py(label.rect.top + label.rect.height * 4 / 5);
        const int left = page.px(label.rect.left);
        const int right = page.px(label.rect.right()) - 1;
        QVERIFY2(inkInColumn(page.image, left, top, bottom) == 0 && inkInColumn(page.image, right, top, bottom) == 0,
                 qPrintable(QStringLiteral("%1 \"%2\" reaches its box's ends").arg(label.name, label.text)));
        int inked = 0;
        for (int x = left; x <= right; ++x)
            inked += inkInColumn(page.image, x, top, bottom);
        QVERIFY2(inked > 0, qPrintable(QStringLiteral("%1 \"%2\" shows nothing").arg(label.name, label.text)));
    }

    // Only a text that must shrink does: the table's name keeps the size of
    // the section beside it, the slot's copy of it is smaller.
    const auto inkOf = [&](const SheetLabel &label) {
        const QRect box(QPoint(page.px(label.rect.left), page.py(label.rect.top)),
                        QPoint(page.px(label.rect.right()) - 1, page.py(label.rect.top + label.rect.height) - 1));
        return differences(page.image, empty.image, box);
    };
    const QRect tableName = inkOf(sheet.examCell(1, ExamColumn::Subject));
    const QRect section = inkOf(sheet.examCell(1, ExamColumn::Section));
    const QRect slotName = inkOf(sheet.slotTag(slotNamed("ss8")));
    QVERIFY2(std::abs(tableName.height() - section.height()) <= 1,
             qPrintable(QStringLiteral("%1 against %2").arg(tableName.height()).arg(section.height())));
    QVERIFY2(slotName.height() < tableName.height(),
             qPrintable(QStringLiteral("%1 against %2").arg(slotName.height()).arg(tableName.height())));
}

void TestSheetPaint::pdfHoldsTextAndShading()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        QSKIP("poppler-utils is not installed");

    WeekGrid grid;
    grid.placeSubject(slotNamed("m9"), QStringLiteral("CS101"));
    grid.placeSubject(slotNamed("uu11"), QStringLiteral("MATH202"));
    ExamTable table;
    table.writeExamRow(1, subject("CS101", "17", "05", "0900", "1130"));
    table.writeExamRow(3, subject("MATH202", "42", "28", "1300", "1445"));
    PrintSheet sheet;
    sheet.copyFrom(grid, table);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        paintSheet(painter, sheet, QRectF(0, 0, writer.width(), writer.height()));
    }
    const qint64 size = QFileInfo(pdf).size();
    QVERIFY2(size > 0 && size < 100 * 1024, qPrintable(QString::number(size)));

    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char *expected :
         {"Slotwise", "Weekly classes and exam dates", "Date of exam", "Subject", "Section", "Exam Time", "CS101",
          "MATH202", "05/06/2031", "28/06/2031", "09:00 - 11:30", "13:00 - 14:45", " 17 ", " 42 "}) {
        QVERIFY2(words.contains(QLatin1String(expected)),
                 qPrintable(QLatin1String(expected) + QStringLiteral(" in: ") + words));
    }
    // Three times: once in a slot, once in the table, and "Subject" has none.
    QCOMPARE(words.count(QStringLiteral("CS101")), 2);

    QProcess raster;
    raster.start(pdftoppm,
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                  dir.filePath(QStringLiteral("page"))});
    QVERIFY(raster.waitForFinished(30000));
    QImage page(dir.filePath(QStringLiteral("page-1.png")));
    QVERIFY(!page.isNull());
    // The page is A4 at 50 dpi; map sheet twips through the same fit.
    QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
    probe.setPageSize(QPageSize(QPageSize::A4));
    const QRectF paint = probe.pageLayout().paintRect(QPageLayout::Inch);
    const QRectF target =
        sheetTargetRect(QRectF(paint.x() * 50, paint.y() * 50, paint.width() * 50, paint.height() * 50));
    const double s = target.width() / kSheetWidth;
    auto at = [&](const SheetLabel &l, int dx, int dy) {
        return page.pixelColor(int(target.x() + (l.rect.left + dx) * s), int(target.y() + (l.rect.top + dy) * s))
            .name();
    };
    QCOMPARE(at(sheet.slotBlock(slotNamed("m9")), 400, 60), colour(ColourRole::ScrollBar).name());
    QCOMPARE(at(sheet.slotBlock(slotNamed("u11")), 600, 60), colour(ColourRole::ScrollBar).name());
    QCOMPARE(at(sheet.slotBlock(slotNamed("m10")), 400, 60), colour(ColourRole::MenuBar).name());
}

// HIST210 at S 10:00 with Label51 stepped right, printed on A4: the sheet
// fits names as the window does, so a name too wide even at the smallest
// size prints its beginning and an ellipsis, or nothing; never a piece of
// its middle. Regression: it printed at any size, however small.
void TestSheetPaint::namesTooWidePrintTheirBeginning_data()
{
    QTest::addColumn<int>("rightSteps");
    QTest::addColumn<QString>("prints"); // "whole", "beginning" or "nothing"

    QTest::newRow("five steps: whole") << 5 << "whole";
    QTest::newRow("ten steps: its beginning") << 10 << "beginning";
    QTest::newRow("fifteen steps: nothing") << 15 << "nothing";
}

void TestSheetPaint::namesTooWidePrintTheirBeginning()
{
    QFETCH(int, rightSteps);
    QFETCH(QString, prints);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");

    const QString name = QStringLiteral("HIST210");
    WeekGrid grid;
    grid.placeSubject(slotNamed("s10"), name);
    for (int i = 0; i < rightSteps; ++i)
        QVERIFY(grid.moveBoundary(dividerNamed("Label51"), 50));
    PrintSheet sheet;
    sheet.copyFrom(grid, ExamTable());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        paintSheet(painter, sheet, QRectF(0, 0, writer.width(), writer.height()));
    }
    // The name's letters begin no other word of the sheet.
    QStringList printed;
    for (const QString &word :
         testing::pdfText(pdf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (word.startsWith(u'H'))
            printed << word;
    }
    const QString where = printed.join(u' ');
    if (prints == QLatin1String("whole")) {
        QCOMPARE(printed, QStringList{name});
    } else if (prints == QLatin1String("beginning")) {
        QCOMPARE(printed.size(), 1);
        const QString letters = printed.first().chopped(1);
        QVERIFY2(printed.first().endsWith(QChar(0x2026)) && !letters.isEmpty() && name.startsWith(letters)
                     && letters.size() < name.size(),
                 qPrintable(where));
    } else {
        QVERIFY2(printed.isEmpty(), qPrintable(where));
    }
}

// The title and footer ask for Comic Sans MS; without it they print in Comic
// Neue, and without that in a plain bold sans serif, never in the script that
// fontconfig guesses. SLOTWISE_TITLE_FONT names the font expected where the
// test's fonts are set up for it.
// The title and the footer each print in Comic Neue where Comic Sans MS is
// missing, and in the plain sans serif where both are; never in fontconfig's
// slanted guess. Each text's own font is checked, since the footer's font
// proves nothing about the title's.
void TestSheetPaint::titlePrintsInAFontMeantForIt_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("title") << QStringLiteral("title");
    QTest::newRow("footer") << QStringLiteral("footer");
}

void TestSheetPaint::titlePrintsInAFontMeantForIt()
{
    QFETCH(QString, label);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftohtml")).isEmpty())
        QSKIP("poppler-utils is not installed");
    QString expected = qEnvironmentVariable("SLOTWISE_TITLE_FONT");
    if (expected.isEmpty()) {
        if (QFontDatabase::hasFamily(QStringLiteral("Comic Sans MS")))
            QSKIP("Comic Sans MS itself is installed");
        if (!QFontDatabase::hasFamily(QStringLiteral("Comic Neue")))
            QSKIP("fonts-comic-neue is not installed");
        expected = QStringLiteral("ComicNeue-Bold");
    }

    const PrintSheet sheet;
    const QString text = label == u"title" ? sheet.title().text : sheet.footer().text;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("title.pdf"));
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        paintSheet(painter, sheet, QRectF(0, 0, writer.width(), writer.height()));
    }
    const std::vector<PdfTextRun> runs = pdfTextRuns(pdf);
    QStringList seen;
    QStringList fonts;
    for (const PdfTextRun &run : runs) {
        seen << QStringLiteral("%1 (%2)").arg(run.text, run.font);
        if (run.text == text)
            fonts << run.font;
    }
    QVERIFY2(!fonts.isEmpty(), qPrintable(text + QStringLiteral(" not among: ") + seen.join(u", ")));
    QCOMPARE(fonts, QStringList{expected});
    for (const PdfTextRun &run : runs) {
        QVERIFY2(!run.font.contains(u"Italic") && !run.font.contains(u"Oblique") && !run.font.contains(u"Z003"),
                 qPrintable(seen.join(u", ")));
    }
}

QTEST_MAIN(TestSheetPaint)
#include "test_sheetpaint.moc"
