#include "fontfit.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace slotwise {

namespace {

// How much the texts must shrink to fit, measured in `fm`: the largest text
// against its box, at most `scale`.
double shrinkFactor(const QFontMetrics &fm, const std::vector<TextBox> &texts, double scale)
{
    for (const TextBox &t : texts) {
        if (const int width = fm.horizontalAdvance(t.text); width > 0)
            scale = std::min(scale, double(t.box.width()) / width);
        if (const int height = fm.height(); height > 0)
            scale = std::min(scale, double(t.box.height() + 2) / height);
    }
    return scale;
}

} // namespace

bool fontFits(const QFont &font, const std::vector<TextBox> &texts)
{
    const QFontMetrics fm(font);
    return std::all_of(texts.begin(), texts.end(), [&fm](const TextBox &t) {
        return fm.horizontalAdvance(t.text) <= t.box.width() && fm.height() <= t.box.height() + 2;
    });
}

// Widths and heights grow with the size, so the size where the texts stop
// fitting is found from one measurement at the largest size and confirmed by
// its neighbours on the scale, instead of measuring every size from the top.
QFont fittedFont(QFont font, double maxPoints, const std::vector<TextBox> &texts)
{
    // A font sized in pixels answers -1 for its point size: fit from the size
    // it really has. Without a usable font there is no size to fit from.
    if (maxPoints <= 0) {
        if (fontFits(font, texts))
            return font;
        maxPoints = QFontInfo(font).pointSizeF();
    }
    if (maxPoints <= 0)
        return font;

    const auto fitsAt = [&font, &texts](double pt) {
        font.setPointSizeF(pt);
        return fontFits(font, texts);
    };
    // The nearest size on the scale at or below pt.
    const auto onScale = [maxPoints](double pt) {
        return maxPoints - std::ceil((maxPoints - pt) / kFitStepPoints - 1e-9) * kFitStepPoints;
    };
    if (fitsAt(maxPoints))
        return font;
    // Below the smallest size there is nothing to choose from.
    const double minPoints = std::min(kFitMinPoints, maxPoints);
    if (maxPoints - kFitStepPoints < minPoints) {
        font.setPointSizeF(minPoints);
        return font;
    }

    // The largest text against its box, at the largest size.
    const double scale = shrinkFactor(QFontMetrics(font), texts, 1.0);
    double pt = std::clamp(onScale(maxPoints * scale), minPoints, maxPoints - kFitStepPoints);

    if (fitsAt(pt)) {
        while (pt + kFitStepPoints < maxPoints && fitsAt(pt + kFitStepPoints))
            pt += kFitStepPoints;
    } else {
        while (pt - kFitStepPoints >= minPoints && !fitsAt(pt - kFitStepPoints))
            pt -= kFitStepPoints;
        pt = std::max(minPoints, pt - kFitStepPoints);
    }
    font.setPointSizeF(pt);
    return font;
}

QFont fittedFont(QFont font, double maxPoints, const std::vector<TextBox> &texts, const QFont &guide)
{
    const double guidePoints = guide.pointSizeF() > 0 ? guide.pointSizeF() : QFontInfo(guide).pointSizeF();
    const double minPoints = std::min(kFitMinPoints, maxPoints);
    // A font sized in pixels, a scale of one size or no usable guide: the
    // plain search.
    if (maxPoints <= 0 || maxPoints - kFitStepPoints < minPoints || guidePoints <= 0)
        return fittedFont(font, maxPoints, texts);

    const auto fitsAt = [&font, &texts](double pt) {
        font.setPointSizeF(pt);
        return fontFits(font, texts);
    };
    // The size at which the texts would just fit if they grew with the size
    // from the guide's; the nearest size on the scale at or below it.
    const double guess = guidePoints * shrinkFactor(QFontMetrics(guide), texts, maxPoints / guidePoints);
    double pt = maxPoints - std::ceil((maxPoints - guess) / kFitStepPoints - 1e-9) * kFitStepPoints;
    const double lowest = maxPoints - std::floor((maxPoints - minPoints) / kFitStepPoints + 1e-9) * kFitStepPoints;
    pt = std::clamp(pt, lowest, maxPoints);

    // Up while the next size fits, or down to the first size that fits.
    if (fitsAt(pt)) {
        while (pt + kFitStepPoints <= maxPoints && fitsAt(pt + kFitStepPoints))
            pt += kFitStepPoints;
    } else {
        while (pt - kFitStepPoints >= minPoints && !fitsAt(pt - kFitStepPoints))
            pt -= kFitStepPoints;
        pt = std::max(minPoints, pt - kFitStepPoints);
    }
    font.setPointSizeF(pt);
    return font;
}

} // namespace slotwise
