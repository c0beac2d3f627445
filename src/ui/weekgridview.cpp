/*
 * Draws the weekly grid in one widget and turns mouse, keyboard and accessible presses into the
 * signals slotPressed and dividerPressed. It only reads the WeekGrid; changes made there come back
 * through slotChanged and dividerMoved. The pixel rectangles of slots and Dividers are cached at
 * construction, and painting, hit testing and accessibility share them, so the Twips scale must be
 * set before a view is made. Repaints for slots, Dividers and focus go through markDirty, which
 * lets a caller hold a batch and paint it once.
 */
#include "weekgridview.h"

#include "fontfit.h"
#include "gridnavigation.h"
#include "gridpress.h"
#include "rolecolour.h"
#include "slotdescription.h"
#include "twips.h"
#include "weekgridaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <vector>

namespace slotwise {

namespace {

const Qt::Alignment kCaptionAlign = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment kTagAlign = Qt::AlignHCenter | Qt::AlignTop;

template<size_t N>
std::optional<int> indexByName(const std::array<CaptionSpec, N> &table, const QString &name)
{
    for (size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(table[i].name))
            return int(i);
    }
    return std::nullopt;
}

} // namespace

// Captions share one index: the days come first, then the hours, so the first hour has the index
// kDayCaptions.size(). An index past both tables throws from at().
const CaptionSpec &captionSpec(int caption)
{
    const int days = int(kDayCaptions.size());
    return caption < days ? kDayCaptions.at(caption) : kHourCaptions.at(caption - days);
}

WeekGridView::WeekGridView(WeekGrid &grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    // The factory has to be in place before anything asks for this view's accessible interface.
    installWeekGridAccessibility();
    setObjectName(QStringLiteral("WeekGridView"));
    // The keyboard reaches the grid through F6 only: it stays out of the
    // Tab order, and a click leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events arrive only while a button is held, and the pointer would not
    // change shape over a Divider.
    setMouseTracking(true);
    setAutoFillBackground(true);

    const QPalette base = parent ? parent->palette() : palette();
    m_captionPalette = rolePalette(base, ColourRole::InactiveCaptionText, ColourRole::LabelText);
    // Entry 0 is for a free slot and entry 1 for an occupied one; the painting code and
    // elementBackground index by that.
    m_slotPalettes = {rolePalette(base, ColourRole::InactiveCaptionText, ColourRole::InactiveCaptionText),
                      rolePalette(base, ColourRole::MenuText, ColourRole::InactiveCaptionText)};
    m_dividerColour = toQColor(ColourRole::Desktop);
    m_lineColour = toQColor(ColourRole::WindowText);

    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        m_blocks[s] = Twips::rect(m_grid.blockRect(s));
        m_tags[s] = Twips::rect(m_grid.tagRect(s));
        m_visibleTags[s] = Twips::rect(m_grid.visibleTagRect(s));
        // Fitting measures the text against m_visibleTags[s], so that rectangle must be set first.
        fitSlotTag(s);
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        m_dividers[d] = Twips::rect(m_grid.dividerRect(d));

    connect(&m_grid, &WeekGrid::slotChanged, this, &WeekGridView::onSlotChanged);
    connect(&m_grid, &WeekGrid::dividerMoved, this, &WeekGridView::onDividerMoved);
}

WeekGridView::~WeekGridView() = default;

std::optional<GridElement> WeekGridView::element(const QString &name)
{
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        if (name == QLatin1String(kSlots[s].block))
            return GridElement{GridElementKind::SlotBlock, s};
        if (name == QLatin1String(kSlots[s].tag))
            return GridElement{GridElementKind::SlotTag, s};
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        if (name == QLatin1String(kDividers[d].name))
            return GridElement{GridElementKind::Divider, d};
    }
    if (const std::optional<int> c = indexByName(kDayCaptions, name))
        return GridElement{GridElementKind::Caption, *c};
    // The position in the hour table is shifted past the days to give the common index that
    // captionSpec expects.
    if (const std::optional<int> c = indexByName(kHourCaptions, name))
        return GridElement{GridElementKind::Caption, int(kDayCaptions.size()) + *c};
    for (int l = 0; l < int(kGridLines.size()); ++l) {
        if (name == QLatin1String(kGridLines[l].name))
            return GridElement{GridElementKind::Line, l};
    }
    return std::nullopt;
}

QString WeekGridView::elementName(const GridElement &e)
{
    switch (e.kind) {
    case GridElementKind::Caption: return QLatin1String(captionSpec(e.index).name);
    case GridElementKind::SlotBlock: return QLatin1String(kSlots.at(e.index).block);
    case GridElementKind::SlotTag: return QLatin1String(kSlots.at(e.index).tag);
    case GridElementKind::Divider: return QLatin1String(kDividers.at(e.index).name);
    case GridElementKind::Line: return QLatin1String(kGridLines.at(e.index).name);
    }
    return {};
}

QRect WeekGridView::elementRect(const GridElement &e) const
{
    switch (e.kind) {
    case GridElementKind::Caption: return Twips::rect(captionSpec(e.index).rect);
    case GridElementKind::SlotBlock: return m_blocks.at(e.index);
    case GridElementKind::SlotTag: return m_tags.at(e.index);
    case GridElementKind::Divider: return m_dividers.at(e.index);
    case GridElementKind::Line: return Twips::line(kGridLines.at(e.index).line, 1);
    }
    return {};
}

// A tag's text is laid out in the part of it that stays visible, while its background still fills
// the whole of elementRect.
QRect WeekGridView::elementTextRect(const GridElement &e) const
{
    return e.kind == GridElementKind::SlotTag ? m_visibleTags.at(e.index) : elementRect(e);
}

QString WeekGridView::elementText(const GridElement &e) const
{
    switch (e.kind) {
    case GridElementKind::Caption: return QLatin1String(captionSpec(e.index).text);
    case GridElementKind::SlotTag: return m_grid.slotText(e.index);
    default: return {};
    }
}

QColor WeekGridView::elementBackground(const GridElement &e) const
{
    switch (e.kind) {
    case GridElementKind::Caption: return m_captionPalette.color(QPalette::Window);
    case GridElementKind::SlotBlock:
    case GridElementKind::SlotTag: return m_slotPalettes[m_grid.isOccupied(e.index) ? 1 : 0].color(QPalette::Window);
    case GridElementKind::Divider: return m_dividerColour;
    case GridElementKind::Line: return m_lineColour;
    }
    return {};
}

QFont WeekGridView::elementFont(const GridElement &e) const
{
    if (e.kind == GridElementKind::SlotTag && m_tagFonts.at(e.index))
        return *m_tagFonts[e.index];
    return font();
}

Qt::CursorShape WeekGridView::elementCursor(const GridElement &e) const
{
    // EndMarkers share the Divider kind but keep the plain arrow, since they offer no move.
    if (e.kind == GridElementKind::Divider && !kDividers.at(e.index).isEndMarker())
        return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

// Topmost first: Dividers and EndMarkers, SlotTags, SlotBlocks, captions,
// later ones of a kind above earlier ones.
std::optional<GridElement> WeekGridView::elementAt(const QPoint &point) const
{
    // Each loop runs backwards because later elements are painted over earlier ones, and the kinds
    // come in the reverse of paintEvent's order. Lines are never reported, so a click on one goes
    // to whatever lies beneath it.
    for (int d = WeekGrid::DividerCount - 1; d >= 0; --d) {
        if (m_dividers[d].contains(point))
            return GridElement{GridElementKind::Divider, d};
    }
    for (int s = WeekGrid::SlotCount - 1; s >= 0; --s) {
        if (m_tags[s].contains(point))
            return GridElement{GridElementKind::SlotTag, s};
    }
    for (int s = WeekGrid::SlotCount - 1; s >= 0; --s) {
        if (m_blocks[s].contains(point))
            return GridElement{GridElementKind::SlotBlock, s};
    }
    for (int c = kCaptionCount - 1; c >= 0; --c) {
        if (Twips::rect(captionSpec(c).rect).contains(point))
            return GridElement{GridElementKind::Caption, c};
    }
    return std::nullopt;
}

void WeekGridView::setCurrentSlot(int slot)
{
    // Dropping values out of range keeps m_current usable as an array index in painting and focus
    // handling.
    if (slot < 0 || slot >= WeekGrid::SlotCount || slot == m_current)
        return;
    const int before = m_current;
    m_current = slot;
    // Without the focus no frame is drawn, so there is nothing to repaint or announce;
    // focusInEvent does both when the focus arrives.
    if (hasFocus()) {
        markDirty(m_blocks[before]);
        markDirty(m_blocks[slot]);
        sendAccessibleEvent(slotChild(slot), QAccessible::Focus);
    }
}

QString WeekGridView::slotDescription(int slot) const
{
    return slotwise::slotDescription(slot, m_grid.slotText(slot));
}

QString WeekGridView::dividerDescription(int divider) const
{
    // The second argument is the Divider's distance from its place in the layout table: 0 when it
    // stands there, negative when it has moved left.
    return slotwise::dividerDescription(divider, m_grid.dividerLeft(divider) - kDividers.at(divider).rect.left,
                                        kDividerStep);
}

// The hold is a flag, not a count: a second call changes nothing, and the first releaseUpdates
// ends it.
void WeekGridView::holdUpdates()
{
    m_holding = true;
}

void WeekGridView::releaseUpdates()
{
    m_holding = false;
    // A null rectangle means that nothing was marked during the hold, and no repaint is asked for.
    // The area is then cleared so that the next batch starts empty.
    if (!m_held.isNull())
        update(m_held);
    m_held = QRect();
}

void WeekGridView::markDirty(const QRect &area)
{
    // The held area is one bounding rectangle, so two changes far apart also repaint everything
    // between them.
    if (m_holding)
        m_held |= area;
    else
        update(area);
}

void WeekGridView::pressSlotLater(int slot, Qt::MouseButton button)
{
    // The view is the context object of the queued call, so Qt drops the call if the view is
    // destroyed before the event loop reaches it.
    QMetaObject::invokeMethod(this, [this, slot, button] { emit slotPressed(slot, button); }, Qt::QueuedConnection);
}

void WeekGridView::pressDividerLater(int divider, Qt::MouseButton button)
{
    QMetaObject::invokeMethod(
        this, [this, divider, button] { emit dividerPressed(divider, button); }, Qt::QueuedConnection);
}

void WeekGridView::onSlotChanged(int slot)
{
    // paintEvent uses the font chosen here, so the fit for the new text comes before the repaint.
    // The text is also the slot's accessible name and part of what its description is made from,
    // hence both events.
    fitSlotTag(slot);
    markDirty(m_blocks[slot] | m_tags[slot]);
    sendAccessibleEvent(slotChild(slot), QAccessible::NameChanged);
    sendAccessibleEvent(slotChild(slot), QAccessible::DescriptionChanged);
}

// A step changes the Divider and its two slots, which lie side by side: one
// rectangle over their old and new places is repainted.
void WeekGridView::onDividerMoved(int divider)
{
    const DividerSpec &d = kDividers.at(divider);
    const QRect moved = Twips::rect(m_grid.dividerRect(divider));
    // The old place is joined in before the cache is overwritten; otherwise the strip that the
    // Divider leaves would keep its colour on screen.
    QRect area = m_dividers[divider] | moved;
    m_dividers[divider] = moved;
    // An EndMarker has no pair of slots to update, so only its own rectangle and the row's tags
    // are looked at.
    if (!d.isEndMarker()) {
        for (int slot : {d.leftSlot, d.rightSlot}) {
            const QRect block = Twips::rect(m_grid.blockRect(slot));
            const QRect tag = Twips::rect(m_grid.tagRect(slot));
            area |= m_blocks[slot] | m_tags[slot] | block | tag;
            m_blocks[slot] = block;
            m_tags[slot] = tag;
            sendAccessibleEvent(slotChild(slot), QAccessible::LocationChanged);
        }
    }
    // A Divider stepped over a narrow slot reaches the tag beyond it too.
    area |= coverSlotTags(d.row);
    markDirty(area);
    sendAccessibleEvent(dividerChild(divider), QAccessible::LocationChanged);
    sendAccessibleEvent(dividerChild(divider), QAccessible::DescriptionChanged);
}

// Compares each tag's visible part in the row with the cached one, refits those that differ and
// returns the area they cover. The caller must have updated m_tags first. If nothing differs the
// result is null, which adds nothing to the caller's union.
QRect WeekGridView::coverSlotTags(DayRow row)
{
    QRect changed;
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        if (kSlots[s].row != row)
            continue;
        const QRect visible = Twips::rect(m_grid.visibleTagRect(s));
        if (visible == m_visibleTags[s])
            continue;
        m_visibleTags[s] = visible;
        fitSlotTag(s);
        changed |= m_tags[s];
    }
    return changed;
}

// A name too wide for the visible part of its slot in the view's font is
// shown in a smaller font of its own; every other text keeps the view's font.
void WeekGridView::fitSlotTag(int slot)
{
    const QString text = m_grid.slotText(slot);
    const QFont base = font();
    const std::vector<TextBox> box{{text, m_visibleTags[slot].size()}};
    // Clearing the slot's own font matters when a long name gives way to a short one or to none,
    // or when the slot has grown: the smaller font would otherwise remain.
    if (text.isEmpty() || fontFits(base, box)) {
        m_tagFonts[slot].reset();
        return;
    }
    m_tagFonts[slot] = fittedFont(base, base.pointSizeF(), box);
}

void WeekGridView::sendAccessibleEvent(int child, int type) const
{
    // Qt's event takes a non-const object, hence the cast. The child index sends the event to the
    // caption, slot or Divider rather than to the view itself.
    QAccessibleEvent event(const_cast<WeekGridView *>(this), QAccessible::Event(type));
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

// Text as a label draws it: clipped to r, aligned in box (a label's contents
// rectangle: its place in the label, the label's full height), in the
// palette's text colour.
void WeekGridView::paintText(QPainter &p, const QRect &r, const QRect &box, const QString &text, const QFont &font,
                             Qt::Alignment align, const QPalette &palette) const
{
    // The clip is given in the view's coordinates, so it must be set before the translation.
    // Saving and restoring keeps clip, origin and font from leaking into the next element.
    p.save();
    p.setClipRect(r);
    p.translate(r.topLeft());
    p.setFont(font);
    // Both flags fix the direction, so left stays left even when the application's layout runs
    // from right to left.
    const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, align)) | Qt::TextForceLeftToRight;
    // The horizontal extent comes from box, the height from r. With r starting at 100 and box at
    // 130, 60 wide, the text is aligned in a strip from 30 to 90 in the translated coordinates.
    const QRect contents(box.left() - r.left(), 0, box.width(), r.height());
    style()->drawItemText(&p, contents, flags, palette, true, text, QPalette::WindowText);
    p.restore();
}

void WeekGridView::paintEvent(QPaintEvent *event)
{
    const QRegion &area = event->region();
    QPainter p(this);
    // Draws the lines of one layer, so that the three layers can be slipped in between the other
    // elements below.
    const auto lines = [&](GridLineLayer layer) {
        for (const GridLineSpec &l : kGridLines) {
            if (l.layer != layer)
                continue;
            const QRect r = Twips::line(l.line, 1);
            if (area.intersects(r))
                p.fillRect(r, m_lineColour);
        }
    };

    // From here the order of the steps is the stacking order. Moving one changes what covers what,
    // and for Dividers, tags, blocks and captions it would also break the agreement with
    // elementAt.
    lines(GridLineLayer::Bottom);
    const QFont captionFont = font();
    const QBrush captionBrush = m_captionPalette.brush(QPalette::Window);
    for (int c = 0; c < kCaptionCount; ++c) {
        const CaptionSpec &layout = captionSpec(c);
        const QRect r = Twips::rect(layout.rect);
        if (!area.intersects(r))
            continue;
        p.fillRect(r, captionBrush);
        paintText(p, r, r, QLatin1String(layout.text), captionFont, kCaptionAlign, m_captionPalette);
    }
    // All blocks are filled before any tag is drawn, so that the row lines can pass over the
    // blocks and still lie under the tags.
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        if (area.intersects(m_blocks[s]))
            p.fillRect(m_blocks[s], m_slotPalettes[m_grid.isOccupied(s) ? 1 : 0].brush(QPalette::Window));
    }
    lines(GridLineLayer::RowLine);
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        const QRect &r = m_tags[s];
        if (!area.intersects(r))
            continue;
        const QPalette &colours = m_slotPalettes[m_grid.isOccupied(s) ? 1 : 0];
        p.fillRect(r, colours.brush(QPalette::Window));
        const QString text = m_grid.slotText(s);
        // The whole tag is the clip and its visible part is the box, so the name is centred where
        // it can be seen instead of running under a Divider.
        if (!text.isEmpty())
            paintText(p, r, m_visibleTags[s], text, m_tagFonts[s] ? *m_tagFonts[s] : font(), kTagAlign, colours);
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        if (area.intersects(m_dividers[d]))
            p.fillRect(m_dividers[d], m_dividerColour);
    }
    lines(GridLineLayer::AboveDividers);

    // The focused slot's frame: a dashed line over a solid one, so that it
    // shows on a free and on an occupied slot alike.
    if (hasFocus()) {
        // A one-pixel pen draws a rectangle one pixel wider than its width. A block 10 wide gives
        // a frame of width 7 that covers pixels 1 to 8, leaving one free on each side; a block 3
        // wide leaves no width and gets no frame.
        const QRect frame = m_blocks[m_current].adjusted(1, 1, -2, -2);
        if (frame.width() > 0 && frame.height() > 0 && area.intersects(m_blocks[m_current])) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::white, 1));
            p.drawRect(frame);
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawRect(frame);
        }
    }
}

void WeekGridView::mousePressEvent(QMouseEvent *event)
{
    const std::optional<GridElement> e = elementAt(event->position().toPoint());
    // Ignoring the press passes it on to the parent widget, as if the grid had no caption there.
    if (!e || e->kind == GridElementKind::Caption) {
        event->ignore();
        return;
    }
    event->accept();
    if (e->kind == GridElementKind::Divider)
        emit dividerPressed(e->index, event->button());
    else
        emit slotPressed(e->index, event->button());
}

void WeekGridView::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<GridElement> e = elementAt(event->position().toPoint());
    const Qt::CursorShape shape = e ? elementCursor(*e) : Qt::ArrowCursor;
    // Remembering the last shape limits setCursor to real changes instead of calling it for each
    // mouse move.
    if (shape != m_cursor) {
        m_cursor = shape;
        setCursor(shape);
    }
    QWidget::mouseMoveEvent(event);
}

void WeekGridView::keyPressEvent(QKeyEvent *event)
{
    // Arrows and Enter on the numeric keypad carry this modifier; removing it makes them equal to
    // the ordinary keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const auto move = [this](GridMove m) { setCurrentSlot(slotAfterMove(m_current, m)); };
    if (mods == Qt::ControlModifier && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        // The Divider is looked up from the current slot. When there is none the key is still used
        // up, so Ctrl with an arrow does not reach the parent.
        const int divider = dividerRightOf(m_current);
        if (divider != kNoSlot)
            emit dividerPressed(divider, event->key() == Qt::Key_Left ? Qt::LeftButton : Qt::RightButton);
        return;
    }
    // QWidget's handler ignores the key, which lets the parent have combinations such as
    // Shift+Left.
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
    // A right-button press is also what the accessible action Free sends, so both ways reach the
    // receiver alike.
    case Qt::Key_Delete:
    case Qt::Key_Backspace: emit slotPressed(m_current, Qt::RightButton); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

void WeekGridView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    markDirty(m_blocks[m_current]);
    // Qt knows only that the view gained the focus; this event tells a screen reader which slot is
    // meant.
    sendAccessibleEvent(slotChild(m_current), QAccessible::Focus);
}

void WeekGridView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The view no longer has the focus when this is painted, so the repaint removes the frame.
    markDirty(m_blocks[m_current]);
}

void WeekGridView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Fitted fonts are derived from the view's font and go stale with it. Captions use that font
    // directly, so the whole view is repainted.
    if (event->type() == QEvent::FontChange) {
        for (int s = 0; s < WeekGrid::SlotCount; ++s)
            fitSlotTag(s);
        update();
    }
}

// The arrows, Home and End move the grid's focus: they must reach the view
// even where the window would take them for something else.
bool WeekGridView::event(QEvent *event)
{
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of trying
    // shortcuts first. Modifiers are not looked at, so Ctrl+Left and Ctrl+Right are claimed as
    // well.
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
