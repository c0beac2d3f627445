#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <vector>

class QPaintDevice;

namespace slotwise {

// A text and the pixel box of the label that shows it.
struct TextBox {
    QString text;
    QSize box;
};

inline constexpr double kFitStepPoints = 0.25;
inline constexpr double kFitMinPoints = 5.0;

// Sizes are measured on `device` where one is given (the print sheet's
// painter gives its printer or image), on the screen otherwise, in that
// device's pixels.

// Whether every text is at most as wide as its box, and the font's line at
// most two pixels taller than it.
[[nodiscard]] bool fontFits(const QFont &font, const std::vector<TextBox> &texts, const QPaintDevice *device = nullptr);

// `font` at the largest size on the quarter-point scale from maxPoints down
// to 5 points at which every text fits; at 5 points when none does. A
// maxPoints of zero or below means the size the font really has (a font
// sized in pixels has no point size of its own); `font` unchanged when it
// fits as it is, or when there is no usable font to measure. No size of
// zero or below is ever set.
[[nodiscard]] QFont fittedFont(QFont font, double maxPoints, const std::vector<TextBox> &texts,
                               const QPaintDevice *device = nullptr);

// The same size as above, found from a first guess measured in `guide`, a
// font whose engine is already loaded (the window font), instead of
// measuring at the largest size first: each pixel size measured costs Qt a
// font engine, and the largest is rarely the one that is drawn.
[[nodiscard]] QFont fittedFont(QFont font, double maxPoints, const std::vector<TextBox> &texts, const QFont &guide);

// One text as it is drawn in its box: the font and the text shown.
struct FittedText {
    QFont font;
    QString text;
    bool smaller = false; // font is smaller than the one asked for
};

inline constexpr QChar kEllipsis = u'\u2026';

// The one fitting of a name into the room its label leaves it, on the window
// and on the print sheet alike: `text` in `font` where it fits `box`, else in
// the font fittedFont() gives from the font's own size down. Where the whole
// text is too wide even at the smallest size, the text shown is its
// beginning with an ellipsis ("HIST…", "HI…"), or "" where not even one
// letter and the ellipsis fit.
[[nodiscard]] FittedText fitText(const QFont &font, const QString &text, QSize box,
                                 const QPaintDevice *device = nullptr);

} // namespace slotwise
