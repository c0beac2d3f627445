#include "gridwidgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace slotwise {

QColor toQColor(ColourRole role)
{
    const Rgb c = resolveColour(role);
    return QColor(c.r, c.g, c.b);
}

QPalette labelPalette(QPalette base, ColourRole background, ColourRole text)
{
    base.setColor(QPalette::Window, toQColor(background));
    base.setColor(QPalette::WindowText, toQColor(text));
    return base;
}

void setLabelPalette(QLabel *label, const QPalette &palette)
{
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

PressLabel::PressLabel(int index, QWidget *parent)
    : QLabel(parent)
    , m_index(index)
{
}

void PressLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(m_index, event->button());
}

LineShape::LineShape(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(ColourRole::WindowText));
}

} // namespace slotwise
