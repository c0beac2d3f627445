/*
 * Draws the week grid and turns mouse, keyboard and screen reader input into signals. The view
 * does not change the grid itself: a press leaves as slotPressed or dividerPressed, and whatever
 * changes in the grid comes back through slotChanged or dividerMoved. The scene turns each of
 * those into a list of altered elements, from which apply refreshes the cached pixel rectangles
 * and fitted names, marks the area to repaint and tells screen readers. Painting and hit testing
 * read those caches, so a change that bypasses apply leaves them stale.
 */
#include "weekgridview.h"

#include "focusframe.h"
#include "fontfit.h"
#include "gridnavigation.h"
#include "gridpress.h"
#include "rolecolour.h"
#include "slotdescription.h"
#include "twips.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <vector>

namespace slotwise {

WeekGridView::WeekGridView(WeekGrid &grid, QWidget *parent) : QWidget(parent), m_grid(grid), m_scene(grid)
{
    setObjectName(QStringLiteral("WeekGridView"));
    // The keyboard reaches the grid through F6 only: it stays out of the
    // Tab order, and a click leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is down, and the cursor would not change
    // over a Divider.
    setMouseTracking(true);
    // paintEvent fills only the elements' own rectangles; what lies outside them gets its
    // background here.
    setAutoFillBackground(true);

    m_basePalette = parent ? parent->palette() : palette();
    m_rects.resize(GridScene::ElementCount);
    m_textRects.resize(GridScene::ElementCount);
    for (int i = 0; i < GridScene::ElementCount; ++i)
        takePixels(i);
    // Comes after the loop above, because fitting measures against the text rectangles that
    // takePixels stores.
    for (int s = 0; s < WeekGrid::SlotCount; ++s)
        fitSlotTag(s);

    connect(&m_grid, &WeekGrid::slotChanged, this, [this](int slot) { apply(m_scene.slotChanged(slot)); });
    connect(&m_grid, &WeekGrid::dividerMoved, this, [this](int divider) { apply(m_scene.dividerMoved(divider)); });
}

WeekGridView::~WeekGridView() = default;

std::optional<GridElement> WeekGridView::element(const QString &name)
{
    return GridScene::element(name);
}

QString WeekGridView::elementName(const GridElement &e)
{
    return QLatin1String(GridScene::nameOf(e));
}

// Lines are one pixel wide at every scale.
void WeekGridView::takePixels(int element)
{
    // A line has no text box of its own, so its pixel band serves as both rectangles.
    const SceneElement &e = m_scene.at(element);
    const bool line = e.id.kind == GridElementKind::Line;
    m_rects[element] = line ? Twips::line(e.line, 1) : Twips::rect(e.rect);
    m_textRects[element] = line ? m_rects[element] : Twips::rect(e.textRect);
}

QRect WeekGridView::elementRect(const GridElement &e) const
{
    return m_rects[GridScene::indexOf(e)];
}

QRect WeekGridView::elementTextRect(const GridElement &e) const
{
    return m_textRects[GridScene::indexOf(e)];
}

QString WeekGridView::elementText(const GridElement &e) const
{
    return m_scene.at(e).text;
}

QColor WeekGridView::elementBackground(const GridElement &e) const
{
    return toQColor(m_scene.at(e).background);
}

// What is painted, which may be shortened; elementText keeps the full name, and screen readers get
// that one. The kind is tested first because m_fitted is indexed by slot and holds nothing for
// other kinds.
QString WeekGridView::elementShownText(const GridElement &e) const
{
    if (e.kind == GridElementKind::SlotTag && m_fitted.at(e.index))
        return m_fitted[e.index]->text;
    return m_scene.at(e).text;
}

QFont WeekGridView::elementFont(const GridElement &e) const
{
    if (e.kind == GridElementKind::SlotTag && m_fitted.at(e.index))
        return m_fitted[e.index]->font;
    return font();
}

Qt::CursorShape WeekGridView::elementCursor(const GridElement &e) const
{
    if (e.kind == GridElementKind::Divider && !kDividers.at(e.index).isEndMarker())
        return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

std::optional<GridElement> WeekGridView::elementAt(const QPoint &point) const
{
    // Tests the same pixel rectangles that are painted, so rounding cannot make a press disagree
    // with the picture.
    return m_scene.topmost([&](int element) { return m_rects[element].contains(point); });
}

void WeekGridView::setCurrentSlot(int slot)
{
    if (slot < 0 || slot >= WeekGrid::SlotCount || slot == m_current)
        return;
    const int before = m_current;
    m_current = slot;
    // A new slot ends the run of Up and Down moves. keyPressEvent therefore stores its own run
    // minute after calling this method.
    m_runMinute = -1;
    // Without the focus no frame is drawn, so there is nothing to repaint or announce;
    // focusInEvent does both when the focus arrives.
    if (hasFocus()) {
        markDirty(elementRect({GridElementKind::SlotBlock, before}));
        markDirty(elementRect({GridElementKind::SlotBlock, slot}));
        sendAccessibleEvent({GridElementKind::SlotBlock, slot}, QAccessible::Focus);
    }
}

QString WeekGridView::slotDescription(int slot) const
{
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    return slotwise::slotDescription(slot, m_grid.slotText(slot));
}

QString WeekGridView::dividerDescription(int divider) const
{
    // The signed distance from the Divider's initial place: one that started at 3000 and now
    // stands at 2700 is described with -300.
    return slotwise::dividerDescription(divider, m_grid.dividerLeft(divider) - kDividers.at(divider).rect.left,
                                        kDividerStep);
}

void WeekGridView::holdUpdates()
{
    // A flag, not a count: the first releaseUpdates ends the hold, however many calls came before
    // it. Only repaints are held; accessibility events still go out at once.
    m_holding = true;
}

void WeekGridView::releaseUpdates()
{
    m_holding = false;
    if (!m_held.isNull())
        update(m_held);
    m_held = QRect();
}

void WeekGridView::markDirty(const QRect &area)
{
    // Held areas merge into one bounding rectangle, so two distant slots also repaint what lies
    // between them.
    if (m_holding)
        m_held |= area;
    else
        update(area);
}

void WeekGridView::pressSlotLater(int slot, Qt::MouseButton button)
{
    // The view is the call's context object, so a queued press is dropped if the view is destroyed
    // first.
    QMetaObject::invokeMethod(this, [this, slot, button] { emit slotPressed(slot, button); }, Qt::QueuedConnection);
}

void WeekGridView::pressDividerLater(int divider, Qt::MouseButton button)
{
    QMetaObject::invokeMethod(
        this, [this, divider, button] { emit dividerPressed(divider, button); }, Qt::QueuedConnection);
}

void WeekGridView::apply(const std::vector<SceneChange> &changes)
{
    QRect area;
    for (const SceneChange &c : changes) {
        const SceneElement &e = m_scene.at(c.element);
        // The old rectangle is taken before takePixels overwrites it, the new one after. A 4-pixel
        // Divider moving from x 100 to 110 thus marks 100 to 113, which also clears its old place.
        area |= m_rects[c.element];
        if (c.has(SceneChange::Rect) || c.has(SceneChange::TextRect)) {
            takePixels(c.element);
            area |= m_rects[c.element];
        }
        // Must follow takePixels, since a changed text box alters what fits even when the name
        // stays the same.
        if (e.id.kind == GridElementKind::SlotTag && (c.has(SceneChange::Text) || c.has(SceneChange::TextRect)))
            fitSlotTag(e.id.index);
    }
    markDirty(area);
    // A second pass, so that a screen reader answering an event with questions finds every
    // rectangle already updated.
    for (const SceneChange &c : changes) {
        const GridElement &e = m_scene.at(c.element).id;
        if (e.kind == GridElementKind::SlotTag && c.has(SceneChange::Text)) {
            sendAccessibleEvent(e, QAccessible::NameChanged);
            sendAccessibleEvent(e, QAccessible::DescriptionChanged);
        }
        if (e.kind == GridElementKind::SlotBlock && c.has(SceneChange::Rect))
            sendAccessibleEvent(e, QAccessible::LocationChanged);
        // The description states how far the Divider has moved, so it changes with the place.
        if (e.kind == GridElementKind::Divider && c.has(SceneChange::Rect)) {
            sendAccessibleEvent(e, QAccessible::LocationChanged);
            sendAccessibleEvent(e, QAccessible::DescriptionChanged);
        }
    }
}

// A name too wide for the text box of its slot in the view's font is shown in
// a smaller font of its own, shortened where even the smallest is too wide;
// every other text keeps the view's font.
void WeekGridView::fitSlotTag(int slot)
{
    const SceneElement &tag = m_scene.at({GridElementKind::SlotTag, slot});
    // An empty entry means the full text in the view's font, which is what painting and
    // elementFont fall back to.
    m_fitted[slot].reset();
    if (tag.text.isEmpty())
        return;
    const FittedText fitted = fitText(font(), tag.text, m_textRects[GridScene::indexOf(tag.id)].size());
    if (fitted.smaller)
        m_fitted[slot] = fitted;
}

void WeekGridView::sendAccessibleEvent(const GridElement &e, int type) const
{
    const std::optional<int> child = GridScene::childOf(e);
    if (!child)
        return;
    QAccessibleEvent event(const_cast<WeekGridView *>(this), QAccessible::Event(type));
    // The same numbering as GridAccessible::child; elements without a child were left out above.
    event.setChild(*child);
    QAccessible::updateAccessibility(&event);
}

const QPalette &WeekGridView::textPalette(const SceneElement &e) const
{
    // One number per colour pair, the foreground in the low eight bits: background 3 and
    // foreground 5 give 3 * 256 + 5 = 773. Foreground values must stay below 256 for the keys to
    // remain distinct.
    const int key = int(e.background) << 8 | int(e.foreground);
    for (const auto &[k, palette] : m_palettes) {
        if (k == key)
            return palette;
    }
    m_palettes.emplace_back(key, rolePalette(m_basePalette, e.background, e.foreground));
    return m_palettes.back().second;
}

// Text as a label draws it: clipped to r, aligned in box (a label's contents
// rectangle: its place in the label, the label's full height), in the
// palette's text colour.
void WeekGridView::paintText(QPainter &p, const QRect &r, const QRect &box, const QString &text, const QFont &font,
                             Qt::Alignment align, const QPalette &palette) const
{
    p.save();
    // Set before the translation, as r is in the view's coordinates and would otherwise be shifted
    // twice.
    p.setClipRect(r);
    p.translate(r.topLeft());
    p.setFont(font);
    const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, align)) | Qt::TextForceLeftToRight;
    // Relative to the new origin: with r starting at 100 and box at 104, the contents start at 4.
    const QRect contents(box.left() - r.left(), 0, box.width(), r.height());
    style()->drawItemText(&p, contents, flags, palette, true, text, QPalette::WindowText);
    p.restore();
}

void WeekGridView::paintEvent(QPaintEvent *event)
{
    const QRegion &area = event->region();
    QPainter p(this);
    // Index order is painting order: a later element covers an earlier one where they overlap.
    for (int i = 0; i < GridScene::ElementCount; ++i) {
        const QRect &r = m_rects[i];
        if (!area.intersects(r))
            continue;
        const SceneElement &e = m_scene.at(i);
        p.fillRect(r, toQColor(e.background));
        if (e.text.isEmpty())
            continue;
        const bool fitted = e.id.kind == GridElementKind::SlotTag && m_fitted[e.id.index];
        const QString &shown = fitted ? m_fitted[e.id.index]->text : e.text;
        if (!shown.isEmpty())
            paintText(p, r, m_textRects[i], shown, fitted ? m_fitted[e.id.index]->font : font(), e.align,
                      textPalette(e));
    }

    // The focused slot's frame.
    if (hasFocus()) {
        const QRect block = elementRect({GridElementKind::SlotBlock, m_current});
        // One pixel in at the left and top, two at the right and bottom: a block 40 wide at x 10
        // gets a frame 37 wide at x 11. A block of 3 pixels or fewer gets none.
        const QRect frame = block.adjusted(1, 1, -2, -2);
        if (frame.width() > 0 && frame.height() > 0 && area.intersects(block))
            paintFocusFrame(p, frame);
    }
}

void WeekGridView::mousePressEvent(QMouseEvent *event)
{
    const std::optional<GridElement> e = elementAt(event->position().toPoint());
    if (!e || e->kind == GridElementKind::Caption) {
        // Lets the press travel on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    m_runMinute = -1;
    if (e->kind == GridElementKind::Divider)
        emit dividerPressed(e->index, event->button());
    else
        emit slotPressed(e->index, event->button());
}

void WeekGridView::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<GridElement> e = elementAt(event->position().toPoint());
    const Qt::CursorShape shape = e ? elementCursor(*e) : Qt::ArrowCursor;
    if (shape != m_cursor) {
        m_cursor = shape;
        setCursor(shape);
    }
    QWidget::mouseMoveEvent(event);
}

void WeekGridView::keyPressEvent(QKeyEvent *event)
{
    // Keypad keys carry this modifier; left in, it would send the keypad's Enter and arrows to the
    // branch for modified keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Up and Down keep the minute of their run; any other key ends it.
    const auto move = [this](GridMove m) {
        const GridCursor to = cursorAfterMove({m_current, m_runMinute}, m);
        setCurrentSlot(to.slot);
        // Has to come after setCurrentSlot, which resets the minute whenever the slot changes.
        m_runMinute = to.runMinute;
    };
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)
        m_runMinute = -1;
    if (mods == Qt::ControlModifier && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int divider = dividerRightOf(m_current);
        if (divider != kNoSlot)
            emit dividerPressed(divider, event->key() == Qt::Key_Left ? Qt::LeftButton : Qt::RightButton);
        // Consumed even where the slot has no Divider at its right, so the key does nothing
        // elsewhere.
        return;
    }
    if (mods != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: move(GridMove::Left); break;
    case Qt::Key_Right: move(GridMove::Right); break;
    case Qt::Key_Up: move(GridMove::Up); break;
    case Qt::Key_Down: move(GridMove::Down); break;
    case Qt::Key_Home: move(GridMove::Home); break;
    case Qt::Key_End: move(GridMove::End); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: emit slotPressed(m_current, Qt::LeftButton); break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: emit slotPressed(m_current, Qt::RightButton); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

// Only the focused slot's frame appears or goes: QWidget's own handlers would
// repaint the whole grid.
void WeekGridView::focusInEvent(QFocusEvent *)
{
    markDirty(elementRect({GridElementKind::SlotBlock, m_current}));
    tellFocusLater();
}

void WeekGridView::tellFocusLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again because the focus may have left before the queued call runs; the slot
            // announced is the one current by then.
            if (hasFocus())
                sendAccessibleEvent({GridElementKind::SlotBlock, m_current}, QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

void WeekGridView::focusOutEvent(QFocusEvent *)
{
    markDirty(elementRect({GridElementKind::SlotBlock, m_current}));
}

void WeekGridView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The fits were measured against the old font, so each is made anew before the repaint.
        for (int s = 0; s < WeekGrid::SlotCount; ++s)
            fitSlotTag(s);
        update();
    }
}

// The arrows, Home and End move the grid's focus: they must reach the view
// even where the window would take them for something else.
bool WeekGridView::event(QEvent *event)
{
    // Accepting this event makes Qt deliver the key as an ordinary press instead of trying it as a
    // shortcut. Modifiers are not looked at, so Ctrl+Left and Ctrl+Right reach keyPressEvent too.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *const key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End: event->accept(); return true;
        default: break;
        }
    }
    return QWidget::event(event);
}

} // namespace slotwise
