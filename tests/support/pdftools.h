/*
 * Runs poppler's command line tools on a PDF and turns their output into text, page facts, text
 * runs with fonts, or an image. The functions that read text go through runTool and parse what it
 * returns. For colours, renderFirstPage makes the image, SheetOnPage locates the sheet on it and
 * maps twips to pixels, and near compares the pixel with the expected role colour.
 */
#pragma once

// Reading printed PDF output back with poppler's tools, and finding the
// sheet's twips on a rendered page.

#include "colourroles.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace slotwise::testing {

inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start, takes over 30 seconds or exits with an error gives an empty
    // string. Callers therefore see a failed tool as no text, an invalid size or 0 pages.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfText(const QString &pdf)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Page size in points, from pdfinfo.
inline QSizeF pdfPageSize(const QString &pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const auto match = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The document's Title, from pdfinfo.
inline QString pdfTitle(const QString &pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // Without MultilineOption, ^ and $ would match only at the ends of the whole output, and Title
    // is one line among several.
    const auto match =
        QRegularExpression(QStringLiteral(R"(^Title:\s+(.*)$)"), QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

inline int pdfPageCount(const QString &pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const auto match = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// A piece of text on a PDF's first page, as poppler groups it, and the font
// it is drawn in, named as the PDF names it less a subset's "ABCDEF+" prefix.
struct PdfTextRun {
    QString text;
    QString font;
};

inline std::vector<PdfTextRun> pdfTextRuns(const QString &pdf)
{
    const QString xml = runTool(QStringLiteral("pdftohtml"),
                                {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"),
                                 QStringLiteral("-q"), QStringLiteral("-fontfullname"), QStringLiteral("-f"),
                                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf});
    QMap<QString, QString> fonts; // by fontspec id
    std::vector<PdfTextRun> runs;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"fontspec") {
            // Takes what follows the last plus sign, so "ABCDEF+Sans" becomes "Sans". A name
            // without a plus is kept whole.
            fonts.insert(attributes.value(QLatin1String("id")).toString(),
                         attributes.value(QLatin1String("family")).toString().section(u'+', -1));
        } else if (reader.name() == u"text") {
            const QString font = fonts.value(attributes.value(QLatin1String("font")).toString());
            // Bold or italic text comes as child elements inside the text element. Without
            // IncludeChildElements the reader would raise an error there and the loop would end
            // early.
            runs.push_back({reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(), font});
        }
    }
    return runs;
}

inline QImage renderFirstPage(const QString &pdf, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
             prefix});
    // The image is loaded before the temporary directory is deleted on return. With -singlefile
    // the tool adds no page number, so the name is just the prefix and .png. If rendering failed,
    // the result is a null image.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Finds the sheet on a rendered page by its outer lines: the long verticals
// at x 120 and 8160 and the long horizontals from y 1200 to 7800, each drawn
// 15 twips wide to the right of or below its position.
class SheetOnPage {
public:
    explicit SheetOnPage(const QImage &page) : m_page(page)
    {
        const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 96; };
        std::vector<int> columns(page.width()), rows(page.height());
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (dark(x, y)) {
                    ++columns[x];
                    ++rows[y];
                }
        const auto span = [](const std::vector<int> &counts) {
            const int most = *std::max_element(counts.begin(), counts.end());
            int first = -1, last = -1;
            for (int i = 0; i < int(counts.size()); ++i)
                if (most > 0 && counts[i] > most * 8 / 10) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            return std::pair{first, last};
        };
        const auto [left, right] = span(columns);
        const auto [top, bottom] = span(rows);
        m_valid = left >= 0 && top >= 0;
        // 8055 is 8160 + 15 - 120, the width from the first line's left edge to the last line's
        // right edge, and 6615 is 7800 + 15 - 1200. The 1 is added because the last dark pixel
        // belongs to the line.
        m_scaleX = (right + 1 - left) / 8055.0;
        m_scaleY = (bottom + 1 - top) / 6615.0;
        m_left = left;
        m_top = top;
    }

    // Check this before using colourAt: on a page where no lines were found, the origin and scales
    // mean nothing.
    [[nodiscard]] bool isValid() const { return m_valid && m_scaleX > 0; }
    [[nodiscard]] double scaleX() const { return m_scaleX; }
    [[nodiscard]] double scaleY() const { return m_scaleY; }
    // The page's colour at a point of the sheet, in twips.
    [[nodiscard]] QColor colourAt(int x, int y) const
    {
        // The sheet's corner at 120, 1200 maps to m_left, m_top. With a scale of 0.1, x 1120 lies
        // 100 pixels right of it. Points outside the image give an invalid colour, which near
        // rejects.
        const int px = int(m_left + (x - 120) * m_scaleX);
        const int py = int(m_top + (y - 1200) * m_scaleY);
        if (px < 0 || py < 0 || px >= m_page.width() || py >= m_page.height())
            return QColor();
        return QColor(m_page.pixel(px, py));
    }

private:
    QImage m_page;
    bool m_valid = false;
    double m_scaleX = 0;
    double m_scaleY = 0;
    int m_left = 0;
    int m_top = 0;
};

// Allows a difference of 8 in each channel, so an expected 200 accepts 192 to 208. This absorbs
// small rounding differences from rendering.
inline bool near(const QColor &colour, Rgb expected)
{
    return colour.isValid() && std::abs(colour.red() - expected.r) <= 8 && std::abs(colour.green() - expected.g) <= 8
        && std::abs(colour.blue() - expected.b) <= 8;
}

inline QString describe(const QColor &colour)
{
    return colour.isValid() ? colour.name() : QStringLiteral("off the page");
}

} // namespace slotwise::testing
