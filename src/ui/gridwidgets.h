#pragma once

#include "colourroles.h"

#include <QLabel>
#include <QWidget>

namespace slotwise {

[[nodiscard]] QColor toQColor(ColourRole role);

// `base` with a background and a text colour.
[[nodiscard]] QPalette labelPalette(QPalette base, ColourRole background, ColourRole text);

// Gives a label a solid background in the colours of `palette`.
void setLabelPalette(QLabel *label, const QPalette &palette);

// A label that reports mouse presses: SlotBlocks, SlotTags and Dividers.
class PressLabel : public QLabel {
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

// A straight line of the window; it never takes a mouse press.
class LineShape : public QWidget {
    Q_OBJECT
public:
    explicit LineShape(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace slotwise
