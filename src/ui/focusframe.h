#pragma once

#include <QPainter>
#include <QPen>
#include <QRect>

namespace slotwise {

// The keyboard focus's frame, the grid's slot and the exam table's cell
// alike: a dashed line over a solid one, so that it shows on a free and on
// an occupied place; `frame` is the rectangle its lines run along.
inline void paintFocusFrame(QPainter &p, const QRect &frame)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(frame);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(frame);
}

} // namespace slotwise
