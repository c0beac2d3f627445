#include "sheetpainter.h"

#include "fontfit.h"
#include "printsheet.h"
#include "rolecolour.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace slotwise {

namespace {

// Twips of the sheet to device units, rounded so that neighbouring edges meet
// exactly and stay sharp.
class TwipMap {
public:
    explicit TwipMap(const QRectF &target) : m_origin(target.topLeft()), m_scale(target.width() / kSheetWidth) {}

    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] double x(int twips) const { return std::round(m_origin.x() + twips * m_scale); }
    [[nodiscard]] double y(int twips) const { return std::round(m_origin.y() + twips * m_scale); }
    [[nodiscard]] QRectF rect(const TwipRect &r) const
    {
        return QRectF(QPointF(x(r.left), y(r.top)), QPointF(x(r.right()), y(r.top + r.height)));
    }

private:
    QPointF m_origin;
    double m_scale;
};

// The family fontconfig gives a plain sans serif. Named explicitly, it keeps
// fontconfig's own guess for a missing first family (a calligraphic script
// for Comic Sans MS on Debian) from being taken.
const QString &plainSansFamily()
{
    static const QString family = [] {
        QFont sans(QStringLiteral("sans-serif"));
        sans.setStyleHint(QFont::SansSerif);
        return QFontInfo(sans).family();
    }();
    return family;
}

QFont sheetFont(SheetFont which, double scale, int dpi)
{
    const SheetFontSpec layout = sheetFontSpec(which);
    QFont font(QString::fromLatin1(layout.family));
    if (layout.fallback)
        font.setFamilies({QString::fromLatin1(layout.family), QString::fromLatin1(layout.fallback), plainSansFamily()});
    else
        font.setStyleHint(QFont::SansSerif);
    font.setBold(layout.bold);
    // A point is 20 twips; the size follows the sheet's scale, not the device.
    const double pixels = layout.pointSize * 20.0 * scale;
    font.setPointSizeF(std::max(pixels * 72.0 / dpi, 0.01));
    return font;
}

// The room fitText() may give a text's advance, which it counts in whole
// device units as a label does: on paper the text's ink and its fractional
// advance must stay inside the box (off the lines beside it), and its line
// inside the box's height.
QSize roomForAdvance(const QFont &font, const QString &text, const QRectF &box, QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    const double advance = metrics.horizontalAdvance(text);
    const double excess = std::max(advance, metrics.tightBoundingRect(text).width()) - std::round(advance);
    return QSize(int(std::floor(box.width() - excess)), int(box.height()) - 2);
}

} // namespace

QRectF sheetTargetRect(const QRectF &area)
{
    const double scale = std::min(area.width() / kSheetWidth, area.height() / kSheetHeight);
    QRectF target(0, 0, kSheetWidth * scale, kSheetHeight * scale);
    target.moveCenter(area.center());
    return target;
}

void paintSheet(QPainter &painter, const PrintSheet &sheet, const QRectF &area)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const TwipMap map(sheetTargetRect(area));
    const double lineWidth = std::max(1.0, std::round(kSheetLineWidth * map.scale()));
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const std::array<QFont, 3> fonts{sheetFont(SheetFont::Label, map.scale(), dpi),
                                     sheetFont(SheetFont::Title, map.scale(), dpi),
                                     sheetFont(SheetFont::Footer, map.scale(), dpi)};

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(map.rect({0, 0, kSheetWidth, kSheetHeight}), toQColor(kSheetBackground));

    const QColor lineColour = toQColor(kSheetLineColour);
    QPen linePen(lineColour, lineWidth, Qt::SolidLine, Qt::FlatCap);
    const auto &order = sheet.paintOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const SheetItem &item = order[i];
        if (item.kind == SheetItem::Kind::Line) {
            const TwipLine &l = sheet.lines()[item.index].line;
            if (l.x1 == l.x2 || l.y1 == l.y2) {
                // The line covers its end point too, so borders close at the corners.
                const double left = map.x(std::min(l.x1, l.x2));
                const double top = map.y(std::min(l.y1, l.y2));
                const double right = map.x(std::max(l.x1, l.x2)) + lineWidth;
                const double bottom = map.y(std::max(l.y1, l.y2)) + lineWidth;
                painter.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), lineColour);
            } else {
                painter.setPen(linePen);
                painter.drawLine(QPointF(map.x(l.x1), map.y(l.y1)), QPointF(map.x(l.x2), map.y(l.y2)));
            }
            continue;
        }
        const SheetLabel &label = sheet.labels()[item.index];
        const QRectF rect = map.rect(label.rect);
        if (rect.isEmpty())
            continue;
        painter.fillRect(rect, toQColor(label.background));
        if (!label.showsText() || label.text.isEmpty())
            continue;
        // A text too wide for its room is fitted, it alone, as the window
        // fits its names.
        const QRectF box = map.rect(sheet.textBox(label));
        if (box.isEmpty())
            continue;
        const FittedText fitted =
            fitText(fonts[int(label.font)], label.text,
                    roomForAdvance(fonts[int(label.font)], label.text, box, painter.device()), painter.device());
        painter.setFont(fitted.font);
        painter.setPen(toQColor(label.foreground));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, fitted.text);
    }
    painter.restore();
}

} // namespace slotwise
