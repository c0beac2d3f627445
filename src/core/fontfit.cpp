#include "fontfit.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace slotwise {

namespace {

// The resolution Qt gives a font that was made without a paint device.
int defaultFontDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

// Qt draws a point size at a whole number of pixels, so every size of the
// scale that lands on the same pixel size measures alike. Each measured size
// checks this against the engine's own pixel size (a resolution other than
// the screen's shows there).
int pixelsFor(double points, int dpi)
{
    return qRound(std::floor(points * dpi / 72.0 * 100.0 + 0.5) / 100.0);
}

// The quarter-point scale from maxPoints down to the smallest size at or
// above minPoints.
std::vector<double> scaleOf(double maxPoints, double minPoints)
{
    const int steps = int(std::floor((maxPoints - minPoints) / kFitStepPoints + 1e-9));
    std::vector<double> sizes;
    for (int k = 0; k <= std::max(steps, 0); ++k)
        sizes.push_back(maxPoints - k * kFitStepPoints);
    return sizes;
}

// Only spacing and small capitals keep widths from growing with the pixel
// size.
bool widthsScaleWithSize(const QFont &font)
{
    return !(font.resolveMask() & (QFont::LetterSpacingResolved | QFont::WordSpacingResolved))
        && font.capitalization() == QFont::MixedCase;
}

// Whether each size fits, measured where it must be and otherwise bounded
// from the sizes measured already. Every engine that Qt makes for a new
// pixel size costs a font match and the glyphs' metrics, and most sizes of a
// search are far enough from fitting to be decided without one.
//
// The bounds: with sub-pixel advances each glyph's advance is its design
// advance scaled to the pixel size and cut to 1/64 pixel (kerning rounds
// likewise), so a text of n characters measured W wide (rounded) at p1
// pixels measures at p pixels within r·(W ± 0.5) ± n·(1 + r)/32, r = p / p1;
// twice the worst truncation, kerning included. A line's height is two
// rounded metrics: within r·(H ± 3) ± 1. Hinted advances (whole pixels, no
// fractions at all) make a measurement no base for bounds; a pixel size
// other than the one computed here ends the bounds for the whole search.
class SizeSearch {
public:
    SizeSearch(const QFont &font, const std::vector<TextBox> &texts, std::vector<double> sizes, bool bounded,
               const QPaintDevice *device)
        : m_font(font), m_texts(texts), m_sizes(std::move(sizes)), m_levels(m_sizes.size()), m_device(device),
          m_dpi(device ? device->logicalDpiY() : defaultFontDpi()),
          m_bounded(bounded && !device && widthsScaleWithSize(font))
    {
        m_lineLimit = m_texts.empty() ? 0 : m_texts.front().box.height() + 2;
        for (const TextBox &t : m_texts)
            m_lineLimit = std::min(m_lineLimit, t.box.height() + 2);
        for (Level &level : m_levels)
            level.widths.assign(m_texts.size(), -1);
    }

    [[nodiscard]] size_t count() const { return m_sizes.size(); }
    [[nodiscard]] double size(size_t k) const { return m_sizes[k]; }
    [[nodiscard]] int pixels(size_t k) const { return pixelsFor(m_sizes[k], m_dpi); }
    // A measured pixel size other than pixels(): the bounds were not sound.
    [[nodiscard]] bool broken() const { return m_broken; }

    [[nodiscard]] bool fits(size_t k)
    {
        Level &level = m_levels[k];
        if (!level.fits)
            level.fits = decide(k);
        return *level.fits;
    }

    // Every text measured at size k, for a first guess.
    [[nodiscard]] const std::vector<int> &widthsAt(size_t k, int &height)
    {
        const QFontMetrics &fm = metricsAt(k);
        for (size_t i = 0; i < m_texts.size(); ++i)
            measure(k, i, fm);
        height = m_levels[k].height;
        return m_levels[k].widths;
    }

private:
    struct Level {
        std::vector<int> widths; // -1: not measured
        int height = -1;
        bool pixelsKnown = false;
        std::optional<bool> base;
        std::optional<bool> fits;
        std::optional<QFontMetrics> metrics;
    };

    struct Bounds {
        double low = -HUGE_VAL;
        double high = HUGE_VAL;
        [[nodiscard]] bool known() const { return std::isfinite(low); }
    };

    // A text still to be measured at a size: how close its bounds come to
    // failing, and whether it was ever measured.
    struct OpenText {
        size_t text;
        double closeness;
        bool measuredElsewhere;
    };

    QFont fontAt(size_t k) const
    {
        QFont f = m_font;
        f.setPointSizeF(m_sizes[k]);
        return f;
    }

    const QFontMetrics &metricsAt(size_t k)
    {
        Level &level = m_levels[k];
        if (level.metrics)
            return *level.metrics;
        const QFont f = fontAt(k);
        if (m_device)
            level.metrics.emplace(f, m_device);
        else
            level.metrics.emplace(f);
        level.height = level.metrics->height();
        if (m_bounded) {
            level.pixelsKnown = QFontInfo(f).pixelSize() == pixels(k);
            // A font made for another resolution (a printer's, an image's)
            // lands on the computed pixel size at some sizes only, so a
            // measurement that agrees does not make its bounds sound.
            m_broken = m_broken || !level.pixelsKnown || qRound(level.metrics->fontDpi()) != m_dpi;
        }
        return *level.metrics;
    }

    // Whether the widths measured at size j bound those of other sizes:
    // sub-pixel advances show as fractions in the widest text.
    bool isBase(size_t j)
    {
        Level &level = m_levels[j];
        if (!level.pixelsKnown || m_texts.empty())
            return false;
        if (!level.base) {
            const auto widest =
                std::max_element(m_texts.begin(), m_texts.end(),
                                 [](const TextBox &a, const TextBox &b) { return a.text.size() < b.text.size(); });
            const double w = QFontMetricsF(fontAt(j)).horizontalAdvance(widest->text);
            level.base = std::abs(w - std::round(w)) > 1e-6;
        }
        return *level.base;
    }

    int measure(size_t k, size_t i, const QFontMetrics &fm)
    {
        int &w = m_levels[k].widths[i];
        if (w < 0)
            w = fm.horizontalAdvance(m_texts[i].text);
        return w;
    }

    // A measured size at the same pixel size measures the same.
    void adoptSamePixelSize(size_t k)
    {
        Level &level = m_levels[k];
        for (size_t j = 0; j < m_levels.size(); ++j) {
            const Level &other = m_levels[j];
            if (j == k || !other.pixelsKnown || pixels(j) != pixels(k))
                continue;
            level.height = other.height;
            for (size_t i = 0; i < m_texts.size(); ++i) {
                if (level.widths[i] < 0)
                    level.widths[i] = other.widths[i];
            }
        }
    }

    Bounds widthBounds(size_t k, size_t i)
    {
        Bounds b;
        const double n = m_texts[i].text.size();
        for (size_t j = 0; j < m_levels.size(); ++j) {
            const Level &base = m_levels[j];
            if (base.widths[i] < 0 || j == k || !isBase(j))
                continue;
            const double r = double(pixels(k)) / pixels(j);
            const double slack = n * (1 + r) / 32;
            b.low = std::max(b.low, r * (base.widths[i] - 0.5) - slack);
            b.high = std::min(b.high, r * (base.widths[i] + 0.5) + slack);
        }
        return b;
    }

    Bounds heightBounds(size_t k)
    {
        Bounds b;
        for (size_t j = 0; j < m_levels.size(); ++j) {
            const Level &base = m_levels[j];
            if (j == k || !isBase(j))
                continue;
            const double r = double(pixels(k)) / pixels(j);
            b.low = std::max(b.low, r * (base.height - 3) - 1);
            b.high = std::min(b.high, r * (base.height + 3) + 1);
        }
        return b;
    }

    bool decide(size_t k)
    {
        Level &level = m_levels[k];
        if (m_texts.empty())
            return true;
        if (m_bounded)
            adoptSamePixelSize(k);

        // Each text: fits, does not, or must be measured (the closest to
        // failing first, and all those never measured).
        std::vector<OpenText> open;
        bool heightOpen = level.height < 0;
        if (!heightOpen && level.height > m_lineLimit)
            return false;
        if (heightOpen && m_bounded) {
            const Bounds h = heightBounds(k);
            if (h.low > m_lineLimit)
                return false;
            heightOpen = h.high > m_lineLimit;
        }
        for (size_t i = 0; i < m_texts.size(); ++i) {
            const int limit = m_texts[i].box.width();
            if (m_texts[i].text.isEmpty())
                continue;
            if (level.widths[i] >= 0) {
                if (level.widths[i] > limit)
                    return false;
                continue;
            }
            if (!m_bounded) {
                open.push_back({i, 0.0, false});
                continue;
            }
            const Bounds w = widthBounds(k, i);
            if (w.low >= limit + 0.5)
                return false;
            if (w.high >= limit + 0.5)
                open.push_back({i, w.known() ? w.low - limit : 0.0, w.known()});
        }
        if (open.empty() && !heightOpen)
            return true;

        const QFontMetrics &fm = metricsAt(k);
        if (level.height > m_lineLimit)
            return false;
        if (m_bounded) {
            // Texts never measured become bases for later sizes.
            for (const OpenText &o : open) {
                if (!o.measuredElsewhere)
                    measure(k, o.text, fm);
            }
            std::stable_sort(open.begin(), open.end(),
                             [](const OpenText &a, const OpenText &b) { return a.closeness > b.closeness; });
        }
        return std::all_of(open.begin(), open.end(),
                           [&](const OpenText &o) { return measure(k, o.text, fm) <= m_texts[o.text].box.width(); });
    }

    QFont m_font;
    const std::vector<TextBox> &m_texts;
    std::vector<double> m_sizes;
    std::vector<Level> m_levels;
    const QPaintDevice *m_device;
    int m_dpi;
    bool m_bounded;
    bool m_broken = false;
    int m_lineLimit = 0;
};

// The index of the largest size whose pixel size is at most the reference's
// shrunk by the most any text must shrink there.
size_t guessFrom(const SizeSearch &search, const std::vector<TextBox> &texts, const std::vector<int> &widths,
                 int height, int referencePixels)
{
    double shrink = 1.0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (widths[i] > 0)
            shrink = std::min(shrink, double(texts[i].box.width()) / widths[i]);
        if (height > 0)
            shrink = std::min(shrink, double(texts[i].box.height() + 2) / height);
    }
    const double target = referencePixels * shrink + 1e-9;
    size_t k = 0;
    while (k + 1 < search.count() && search.pixels(k) > target)
        ++k;
    return k;
}

// The largest size on the scale at which every text fits, walking from a
// first guess: measured at the largest size, or in `guide` when one is given.
double fittedSize(const QFont &font, double maxPoints, const std::vector<TextBox> &texts, const QFont *guide,
                  bool bounded, const QPaintDevice *device)
{
    const double minPoints = std::min(kFitMinPoints, maxPoints);
    SizeSearch search(font, texts, scaleOf(maxPoints, minPoints), bounded, device);
    const size_t last = search.count() - 1;

    size_t k = 0;
    if (guide && last > 0) {
        const QFontMetrics fm(*guide);
        std::vector<int> widths;
        for (const TextBox &t : texts)
            widths.push_back(fm.horizontalAdvance(t.text));
        k = guessFrom(search, texts, widths, fm.height(), QFontInfo(*guide).pixelSize());
    } else {
        if (search.fits(0))
            return search.size(0);
        if (last == 0)
            return minPoints;
        int height = 0;
        const std::vector<int> &widths = search.widthsAt(0, height);
        k = std::max<size_t>(1, guessFrom(search, texts, widths, height, search.pixels(0)));
    }

    // Up while the next size fits, or down to the first size that fits.
    double answer = minPoints;
    if (search.fits(k)) {
        while (k > 0 && search.fits(k - 1))
            --k;
        answer = search.size(k);
    } else {
        while (k < last && !search.fits(k + 1))
            ++k;
        if (k < last)
            answer = search.size(k + 1);
    }
    if (search.broken())
        return fittedSize(font, maxPoints, texts, guide, false, device);
    return answer;
}

} // namespace

bool fontFits(const QFont &font, const std::vector<TextBox> &texts, const QPaintDevice *device)
{
    const QFontMetrics fm = device ? QFontMetrics(font, device) : QFontMetrics(font);
    return std::all_of(texts.begin(), texts.end(), [&fm](const TextBox &t) {
        return fm.horizontalAdvance(t.text) <= t.box.width() && fm.height() <= t.box.height() + 2;
    });
}

QFont fittedFont(QFont font, double maxPoints, const std::vector<TextBox> &texts, const QPaintDevice *device)
{
    // A font sized in pixels answers -1 for its point size: fit from the size
    // it really has. Without a usable font there is no size to fit from.
    if (maxPoints <= 0) {
        if (fontFits(font, texts, device))
            return font;
        maxPoints = QFontInfo(font).pointSizeF();
    }
    if (maxPoints <= 0)
        return font;
    font.setPointSizeF(fittedSize(font, maxPoints, texts, nullptr, true, device));
    return font;
}

QFont fittedFont(QFont font, double maxPoints, const std::vector<TextBox> &texts, const QFont &guide)
{
    const double guidePoints = guide.pointSizeF() > 0 ? guide.pointSizeF() : QFontInfo(guide).pointSizeF();
    if (maxPoints <= 0 || guidePoints <= 0)
        return fittedFont(font, maxPoints, texts);
    font.setPointSizeF(fittedSize(font, maxPoints, texts, &guide, true, nullptr));
    return font;
}

FittedText fitText(const QFont &font, const QString &text, QSize box, const QPaintDevice *device)
{
    const std::vector<TextBox> texts{{text, box}};
    if (text.isEmpty() || fontFits(font, texts, device))
        return {font, text, false};
    const QFont smaller = fittedFont(font, font.pointSizeF(), texts, device);
    const QFontMetrics fm = device ? QFontMetrics(smaller, device) : QFontMetrics(smaller);
    if (fm.horizontalAdvance(text) <= box.width())
        return {smaller, text, true};
    // Too wide even at the smallest size: its beginning and an ellipsis, or
    // nothing where not one letter fits beside the ellipsis. Never a piece
    // cut out of its middle, which could read as another name.
    for (qsizetype letters = text.size() - 1; letters >= 1; --letters) {
        const QString shown = text.left(letters) + kEllipsis;
        if (fm.horizontalAdvance(shown) <= box.width())
            return {smaller, shown, true};
    }
    return {smaller, QString(), true};
}

} // namespace slotwise
