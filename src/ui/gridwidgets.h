#pragma once

#include "colourroles.h"
#include "rolecolour.h"

#include <QLabel>
#include <QWidget>

namespace slotwise {

// `base` with a background and a text colour.
[[nodiscard]] QPalette labelPalette(QPalette base, ColourRole background, ColourRole text);

// Gives a label a solid background in the colours of `palette`.
void setLabelPalette(QLabel *label, const QPalette &palette);

// A label of the weekly grid. It stays a label in every way (text, palette,
// font, geometry, presses, accessibility) but paints nothing itself: its
// GridPanel draws it with one painter for all of them, in its place in the
// stacking order, so a change of many grid labels costs one paint instead of
// one per label.
class GridLabel : public QLabel {
    Q_OBJECT
public:
    explicit GridLabel(QWidget *parent);

    // As QLabel's, and has the panel draw the new text.
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Asks the panel to draw the label's old and new place.
    void redraw();
    QRect m_drawn;
};

// A label that reports mouse presses: SlotBlocks, SlotTags and Dividers.
class PressLabel : public GridLabel {
    Q_OBJECT
public:
    PressLabel(int index, QWidget *parent);
    [[nodiscard]] int index() const { return m_index; }

signals:
    void pressed(int index, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    const int m_index;
};

// A straight line of the window; it never takes a mouse press. On a
// GridPanel the panel draws it.
class LineShape : public QWidget {
    Q_OBJECT
public:
    explicit LineShape(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const bool m_drawnByPanel;
};

// The weekly grid's background, and the painter of its GridLabels and
// LineShapes: each is drawn as it would draw itself, bottom-most first.
class GridPanel : public QWidget {
    Q_OBJECT
public:
    explicit GridPanel(QWidget *parent);

    // Asks for a repaint of `area`. Between holdUpdates() and
    // releaseUpdates() the areas are gathered into one rectangle and asked
    // for once: a change of every slot then costs one update instead of a
    // region built up from each label's rectangle.
    void markDirty(const QRect &area);
    void holdUpdates();
    void releaseUpdates();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_holding = false;
    QRect m_held;
};

} // namespace slotwise
