/*
 * Draws a panel's text labels and lines in one paint pass of the panel instead of one per child. A
 * GridLabel that changes its text, look or geometry calls redraw(), which passes the affected
 * rectangles to GridPanel::markDirty(). The panel asks Qt for a repaint at once, or gathers the
 * rectangles until releaseUpdates(). Its paintEvent() then reads each child's current state, so
 * nothing about the drawing is cached.
 */
#include "gridwidgets.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace slotwise {

QPalette labelPalette(QPalette base, ColourRole background, ColourRole text)
{
    // Without a colour group, setColor() sets active, inactive and disabled alike, so the colours
    // stay the same in each state.
    base.setColor(QPalette::Window, toQColor(background));
    base.setColor(QPalette::WindowText, toQColor(text));
    return base;
}

void setLabelPalette(QLabel *label, const QPalette &palette)
{
    label->setPalette(palette);
    // A grid label's background is drawn by its panel.
    if (!qobject_cast<GridLabel *>(label))
        label->setAutoFillBackground(true);
}

// Qt never paints the label itself: with its updates off it is left out of
// every paint pass, and its changes are drawn by the panel.
GridLabel::GridLabel(QWidget *parent) : QLabel(parent)
{
    setUpdatesEnabled(false);
}

void GridLabel::setText(const QString &text)
{
    if (text == this->text())
        return;
    QLabel::setText(text);
    redraw();
}

void GridLabel::paintEvent(QPaintEvent *) {}

void GridLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // These events alter what the panel reads while painting; the label's own update() does
    // nothing with updates off.
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::ContentsRectChange:
    case QEvent::StyleChange: redraw(); break;
    default: break;
    }
}

void GridLabel::moveEvent(QMoveEvent *event)
{
    QLabel::moveEvent(event);
    redraw();
}

void GridLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    redraw();
}

// Moving from x 0 to x 50 marks both places, or the old text would stay on screen. m_drawn is set
// last because the comparison needs the previous geometry.
void GridLabel::redraw()
{
    if (auto *panel = qobject_cast<GridPanel *>(parentWidget())) {
        if (!m_drawn.isNull() && m_drawn != geometry())
            panel->markDirty(m_drawn);
        panel->markDirty(geometry());
    } else if (QWidget *parent = parentWidget()) {
        if (!m_drawn.isNull() && m_drawn != geometry())
            parent->update(m_drawn);
        parent->update(geometry());
    }
    m_drawn = geometry();
}

PressLabel::PressLabel(int index, QWidget *parent) : GridLabel(parent), m_index(index) {}

void PressLabel::mousePressEvent(QMouseEvent *event)
{
    // The press ends here and does not travel on to the parent.
    event->accept();
    emit pressed(m_index, event->button());
}

LineShape::LineShape(QWidget *parent) : QWidget(parent), m_drawnByPanel(qobject_cast<GridPanel *>(parent) != nullptr)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The parent is examined only at construction. Off a panel, the line fills its whole
    // rectangle, so Qt can skip erasing the background.
    if (m_drawnByPanel)
        setUpdatesEnabled(false);
    else
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void LineShape::paintEvent(QPaintEvent *)
{
    if (m_drawnByPanel)
        return;
    QPainter p(this);
    p.fillRect(rect(), toQColor(ColourRole::WindowText));
}

GridPanel::GridPanel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void GridPanel::markDirty(const QRect &area)
{
    // The union is a bounding box: 10x10 areas at x 0 and x 90 become one of 100x10.
    if (m_holding)
        m_held |= area;
    else
        update(area);
}

void GridPanel::holdUpdates()
{
    m_holding = true;
}

// Holds do not nest: the first release ends them, and clearing m_held lets the next hold start
// empty.
void GridPanel::releaseUpdates()
{
    m_holding = false;
    if (!m_held.isNull())
        update(m_held);
    m_held = QRect();
}

// Draws what each child would: a line filled in the text colour; a label's
// background in its palette and its plain text as QLabel draws it, clipped
// to the label.
void GridPanel::paintEvent(QPaintEvent *event)
{
    const QRegion &area = event->region();
    QPainter p(this);
    const QColor lineColour = toQColor(ColourRole::WindowText);
    // children() follows the stacking order, so later children cover earlier ones.
    for (QObject *child : children()) {
        auto *const w = qobject_cast<QWidget *>(child);
        if (!w || w->isHidden())
            continue;
        const QRect g = w->geometry();
        if (!area.intersects(g))
            continue;
        if (qobject_cast<LineShape *>(w)) {
            p.fillRect(g, lineColour);
            continue;
        }
        auto *const label = qobject_cast<GridLabel *>(w);
        if (!label)
            continue;
        p.fillRect(g, label->palette().brush(label->backgroundRole()));
        if (label->text().isEmpty())
            continue;
        QStyleOption opt;
        opt.initFrom(label);
        // Clip, offset and font belong to one label; unrestored, they would carry over to the next
        // child.
        p.save();
        p.setClipRect(g);
        p.translate(g.topLeft());
        p.setFont(label->font());
        const int flags =
            int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())) | Qt::TextForceLeftToRight;
        label->style()->drawItemText(&p, label->contentsRect(), flags, opt.palette, label->isEnabled(), label->text(),
                                     label->foregroundRole());
        p.restore();
    }
}

} // namespace slotwise
