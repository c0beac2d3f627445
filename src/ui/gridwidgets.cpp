#include "gridwidgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace slotwise {

QColor toQColor(ColourRole role)
{
    const Rgb c = resolveColour(role);
    return QColor(c.r, c.g, c.b);
}

void setLabelColours(QLabel *label, ColourRole background, ColourRole text)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, toQColor(background));
    pal.setColor(QPalette::WindowText, toQColor(text));
    label->setPalette(pal);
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
