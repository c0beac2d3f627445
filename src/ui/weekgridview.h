#pragma once

#include "fontfit.h"
#include "gridscene.h"
#include "weekgrid.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <array>
#include <optional>

namespace slotwise {

// The weekly grid as one widget: it paints the elements of its GridScene
// bottom first, answers presses for the topmost element under the pointer,
// moves a keyboard focus through the slots, and repaints only the elements
// that a change touches. Every element keeps its control name, by which it
// is found here.
class WeekGridView : public QWidget {
    Q_OBJECT
public:
    WeekGridView(WeekGrid &grid, QWidget *parent);
    ~WeekGridView() override;

    [[nodiscard]] WeekGrid &grid() const { return m_grid; }

    // The element of a control name ("s8", "ss8", "Label47", "Label1",
    // "Line38"); none for a name of no grid element.
    [[nodiscard]] static std::optional<GridElement> element(const QString &name);
    [[nodiscard]] static QString elementName(const GridElement &e);

    // Where the element stands, in the view's pixels (the view sits at the
    // window's origin, so these are the window's too).
    [[nodiscard]] QRect elementRect(const GridElement &e) const;
    // Where its text is aligned (the scene's text box).
    [[nodiscard]] QRect elementTextRect(const GridElement &e) const;
    // Its text: a caption's, a SlotTag's subject; empty for the rest. The
    // screen reader is told this whole text.
    [[nodiscard]] QString elementText(const GridElement &e) const;
    // The text as drawn: a name too wide for its text box even at the
    // smallest size shows only its beginning with an ellipsis, or nothing.
    [[nodiscard]] QString elementShownText(const GridElement &e) const;
    [[nodiscard]] QColor elementBackground(const GridElement &e) const;
    // The view's font, or for a name too wide for its text box in it, the
    // smaller one it is drawn in.
    [[nodiscard]] QFont elementFont(const GridElement &e) const;
    [[nodiscard]] Qt::CursorShape elementCursor(const GridElement &e) const;
    // The topmost element under `point` that a press would reach; lines
    // take none.
    [[nodiscard]] std::optional<GridElement> elementAt(const QPoint &point) const;

    // The slot that has, or last had, the grid's keyboard focus.
    [[nodiscard]] int currentSlot() const { return m_current; }
    void setCurrentSlot(int slot);

    // What a screen reader says beyond a slot's or Divider's name.
    [[nodiscard]] QString slotDescription(int slot) const;
    [[nodiscard]] QString dividerDescription(int divider) const;

    // Between the two, every change is gathered into one rectangle that is
    // repainted once (Remove All changes every slot).
    void holdUpdates();
    void releaseUpdates();

    // A left or right press on a slot or a Divider, as the accessibility
    // actions make them; queued, so that the accessibility call returns before
    // any message box opens. The keyboard presses at once.
    void pressSlotLater(int slot, Qt::MouseButton button);
    void pressDividerLater(int divider, Qt::MouseButton button);

signals:
    void slotPressed(int slot, Qt::MouseButton button);
    void dividerPressed(int divider, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Repaints what the changes touched (their old and new places, as one
    // rectangle), refits the names whose text or text box changed, and tells
    // the screen reader.
    void apply(const std::vector<SceneChange> &changes);
    void fitSlotTag(int slot);
    void takePixels(int element);
    [[nodiscard]] const QPalette &textPalette(const SceneElement &e) const;
    void markDirty(const QRect &area);
    void sendAccessibleEvent(const GridElement &e, int type) const;
    // Text as a label draws it: clipped to r, aligned in box.
    void paintText(QPainter &p, const QRect &r, const QRect &box, const QString &text, const QFont &font,
                   Qt::Alignment align, const QPalette &palette) const;

    WeekGrid &m_grid;
    GridScene m_scene;
    // Each scene element's rectangle and text box in pixels, by its index.
    std::vector<QRect> m_rects;
    std::vector<QRect> m_textRects;
    // A name too wide for its slot in the view's font has a font of its own,
    // and where it is too wide even so, a shortened text.
    std::array<std::optional<FittedText>, WeekGrid::SlotCount> m_fitted{};
    // The window's palette with each pair of colour roles the scene names.
    QPalette m_basePalette;
    mutable std::vector<std::pair<int, QPalette>> m_palettes;

    // Tells screen readers that the current slot has the focus, after Qt's
    // own focus event for the view, so that the slot's is the last one.
    void tellFocusLater();

    int m_current = 0;
    // The minute that a run of Up and Down keeps; -1 outside a run.
    int m_runMinute = -1;
    bool m_holding = false;
    QRect m_held;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
};

} // namespace slotwise
