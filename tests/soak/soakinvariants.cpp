/*
 * Judges one event by its before and after: the old state, the presses and the button clicks give
 * a prediction, and the window must match it. snapshot() has to be taken before the event and
 * handed to check() with the event once it is done. The part checks run in a fixed order, since
 * checkGrid() also gathers the messages that checkMessages() compares at the end. The expected
 * enabled states live on from event to event: checkEnabledStates() moves them, and the next
 * snapshot copies them.
 */
#include "soakinvariants.h"

#include "gridoracle.h"
#include "rolecolour.h"

#include "fieldrules.h"
#include "gridgeometry.h"
#include "gridwidgets.h"
#include "leadingnumber.h"
#include "messages.h"
#include "twips.h"

#include <QApplication>

#include <algorithm>

namespace slotwise::soak {

using namespace slotwise::testing;

namespace {

// Whether `after` can be left of `before` by deleting characters only.
bool isSubsequence(const QString &after, const QString &before)
{
    // i counts the characters of `after` found so far, in order. "AC" out of "ABC" brings it to 2
    // and passes; "CA" stops at 1 and fails. An empty `after` passes, so losing the whole text
    // counts as deletion.
    qsizetype i = 0;
    for (QChar c : before) {
        if (i < after.size() && after.at(i) == c)
            ++i;
    }
    return i == after.size();
}

bool isNameText(const QString &text)
{
    // An empty text passes, as a field may be empty at any time. Lower case fails, so a name field
    // has to hold capitals by the time the event is done.
    if (text.size() > kNameMaxLength)
        return false;
    for (QChar c : text) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// The latch a name text calls for: open without a digit, else latched at the
// letters before the first digit + 3.
struct NameLatchText {
    // The length means something only while latched; checkNameLatch() doesn't look at it for an
    // open latch.
    bool latched = false;
    int expectedLength = 0;
};

NameLatchText latchOf(const QString &text)
{
    // With no digit find_if returns the end, so the distance equals the size and the latch is
    // open.
    const qsizetype firstDigit =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) - text.begin();
    if (firstDigit == text.size())
        return {};
    // "CSE11" has its first digit at index 3, so the latch expects 6 characters, although only 5
    // are typed yet.
    return {true, int(firstDigit) + 3};
}

// Only ASCII digits pass. QChar::isDigit() would let in others such as the Arabic-Indic zero
// U+0660, which the soak types too. An empty text passes.
bool isDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

Snapshot SoakInvariants::snapshot() const
{
    Snapshot s;
    const WeekGrid &grid = m_w.window.grid();
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
        s.slotText[size_t(slot)] = grid.slotText(slot);
        s.block[size_t(slot)] = grid.blockRect(slot);
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        s.dividerLeft[size_t(d)] = grid.dividerLeft(d);
    s.chosen = grid.chosenSubject();
    s.rows = rowsOf(m_w.window.examTable());
    // Filed by field id and not by list position, so the checks can look up a field's old text
    // with index(id).
    for (GuardedField *field : m_w.fields)
        s.fields[size_t(index(field->fieldId()))] = field->text();
    // These are the states the earlier clicks call for, not those read from the widgets. A click
    // is thus judged against the prediction, which checkEnabledStates() has compared with the
    // widgets.
    s.entryEnabled = m_entryEnabled;
    s.removeEnabled = m_removeEnabled;
    s.vars = m_w.window.formVariables();
    return s;
}

void SoakInvariants::check(const Snapshot &before, const Event &event)
{
    m_event = event;
    const int totalClicks = m_w.clicks[0] + m_w.clicks[1] + m_w.clicks[2] + m_w.clicks[3];
    // The later checks pick one branch by the clicked button, so a second click in the same event
    // would go unexamined.
    SOAK_VERIFY(totalClicks <= 1, QStringLiteral("%1 button clicks in one event").arg(totalClicks));
    // An open popup grabs mouse and keyboard, so the events after it would no longer reach the
    // window.
    SOAK_VERIFY(!QApplication::activePopupWidget(), QStringLiteral("a popup stayed open"));
    // Noted warnings are joined into the failure text and not cleared here, so the list has to be
    // empty at each check.
    SOAK_VERIFY(m_warnings.isEmpty(), m_warnings.join(u'\n'));
    // The state before the event counts, because an Ok that fills the last free row switches
    // itself off.
    if (m_w.clicksOf(Button::Ok))
        SOAK_VERIFY(before.entryEnabled, QStringLiteral("a disabled Ok was clicked"));
    if (m_w.clicksOf(Button::Remove) || m_w.clicksOf(Button::RemoveAll))
        SOAK_VERIFY(before.removeEnabled, QStringLiteral("a disabled remove button was clicked"));
    // The grid goes first because it fills the expected messages that checkMessages() needs. The
    // order also decides which broken rule is reported when one event breaks several.
    checkGrid(before);
    SOAK_RETURN_IF_FAILED();
    checkTable(before);
    SOAK_RETURN_IF_FAILED();
    checkChosen(before);
    SOAK_RETURN_IF_FAILED();
    checkFields(before);
    SOAK_RETURN_IF_FAILED();
    checkEnabledStates();
    SOAK_RETURN_IF_FAILED();
    checkVariables(before);
    SOAK_RETURN_IF_FAILED();
    checkMessages(before);
    SOAK_RETURN_IF_FAILED();
    if (QWidget *focus = m_w.window.focusWidget())
        SOAK_VERIFY(focus->isEnabled(), QStringLiteral("focus on the disabled ") + focus->objectName());
}

// The grid: what presses on slots and Dividers must have done, then the
// model's invariants, then the window against the model.
void SoakInvariants::checkGrid(const Snapshot &before)
{
    // Working copies of the old state: the presses and clicks are replayed on them, and the real
    // grid must then equal them.
    std::array<QString, WeekGrid::SlotCount> texts = before.slotText;
    std::array<TwipRect, WeekGrid::SlotCount> blocks = before.block;
    std::array<int, WeekGrid::DividerCount> dividers = before.dividerLeft;
    // Cleared for each event, or messages predicted for an earlier press would be expected again.
    m_expectedMessages.clear();

    const QString targetName = m_event.target ? m_event.target->objectName() : QString();
    SOAK_VERIFY(!qobject_cast<LineShape *>(m_event.target), QStringLiteral("a line took a press: ") + targetName);
    // Replayed one by one, since the second press meets what the first left. A double left press
    // on an empty slot with a subject chosen fills it first and then expects ClassTimeClash.
    for (int i = 0; i < m_event.presses; ++i) {
        if (const std::optional<int> slot = WeekGrid::slotAt(targetName)) {
            QString &text = texts[size_t(*slot)];
            if (m_event.button == Qt::LeftButton) {
                // A missing subject is tested before an occupied slot, so a left press on a full
                // slot with nothing chosen expects only NoSubjectToAdd.
                if (before.chosen.isEmpty())
                    m_expectedMessages << QString::fromUtf16(msg::NoSubjectToAdd);
                else if (!text.isEmpty())
                    m_expectedMessages << QString::fromUtf16(msg::ClassTimeClash);
                else
                    text = before.chosen;
            } else if (m_event.button == Qt::RightButton) {
                // The message is expected only for an empty slot; a second right press on a full
                // slot therefore brings it.
                if (text.isEmpty())
                    m_expectedMessages << QString::fromUtf16(msg::NoSubjectToRemove);
                text.clear();
            }
        } else if (const std::optional<int> d = WeekGrid::dividerAt(targetName)) {
            const DividerSpec &layout = kDividers[size_t(*d)];
            int step = 0;
            // Right moves the divider by +50 and left by -50. Label47 takes any button but the
            // right one as left, while the others ignore the middle button.
            if (m_event.button == Qt::RightButton)
                step = 50;
            else if (m_event.button == Qt::LeftButton || targetName == u"Label47")
                step = -50;
            // An end marker doesn't move, and the zero step also keeps its slot numbers from being
            // used as indexes below.
            if (layout.isEndMarker())
                step = 0;
            if (step != 0) {
                TwipRect &left = blocks[size_t(layout.leftSlot)];
                TwipRect &right = blocks[size_t(layout.rightSlot)];
                // A step that would make either width negative is dropped whole, not shortened: a
                // left block 30 wide stays at 30 under a step of -50. Otherwise widths of 1000 and
                // 1000 become 950 and 1050, so their sum and the outer edges stay.
                if (left.width + step >= 0 && right.width - step >= 0) {
                    dividers[size_t(*d)] += step;
                    left.width += step;
                    right.left += step;
                    right.width -= step;
                }
            }
        }
    }
    if (m_w.clicksOf(Button::Remove)) {
        // Taken from the snapshot, because Remove itself may empty or capitalise Text6. An empty
        // name matches only slots that are empty already.
        const QString name = before.fields[size_t(index(FieldId::Text6))].toUpper();
        for (QString &text : texts) {
            if (text == name)
                text.clear();
        }
    }
    if (m_w.clicksOf(Button::RemoveAll)) {
        for (QString &text : texts)
            text.clear();
    }

    const WeekGrid &grid = m_w.window.grid();
    const QColor occupied = toQColor(ColourRole::MenuText);
    const QColor empty = toQColor(ColourRole::InactiveCaptionText);
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
        const TwipRect block = grid.blockRect(slot);
        const TwipRect tag = grid.tagRect(slot);
        SOAK_COMPARE(grid.slotText(slot), texts[size_t(slot)]);
        // Presses shift blocks sideways only, so left and width are predicted. Top and height are
        // covered by comparing the labels' geometry with the model's rectangles.
        SOAK_COMPARE(block.left, blocks[size_t(slot)].left);
        SOAK_COMPARE(block.width, blocks[size_t(slot)].width);

        const QLabel *blockLabel = m_w.blocks[size_t(slot)];
        const QLabel *tagLabel = m_w.tags[size_t(slot)];
        SOAK_COMPARE(tagLabel->text(), grid.slotText(slot));
        // The subject is shown by the tag alone; its block carries colour but no text.
        SOAK_COMPARE(blockLabel->text(), QString());
        const QColor bg = grid.isOccupied(slot) ? occupied : empty;
        SOAK_COMPARE(blockLabel->palette().color(QPalette::Window), bg);
        SOAK_COMPARE(tagLabel->palette().color(QPalette::Window), bg);
        SOAK_COMPARE(blockLabel->geometry(), Twips::rect(block));
        SOAK_COMPARE(tagLabel->geometry(), Twips::rect(tag));
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        SOAK_COMPARE(grid.dividerLeft(d), dividers[size_t(d)]);
        SOAK_COMPARE(m_w.dividerWidgets[size_t(d)]->geometry(), Twips::rect(grid.dividerRect(d)));
    }
    const QString fault = gridFault(grid);
    SOAK_VERIFY(fault.isEmpty(), fault);
}

void SoakInvariants::checkTable(const Snapshot &before)
{
    const ExamTable &table = m_w.window.examTable();
    const QString removed = before.fields[size_t(index(FieldId::Text6))].toUpper();
    const QString fault = tableFault(table);
    SOAK_VERIFY(fault.isEmpty(), fault);
    int written = 0;
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        // Table rows count from 1, the snapshot and the label lists from 0.
        const ExamCells cells = table.examCells(row);
        const ExamCells &was = before.rows[size_t(row - 1)];
        const bool free = cells.subject.isEmpty();
        const std::vector<QLabel *> &labels = m_w.cells[size_t(row - 1)];
        SOAK_COMPARE(labels[0]->text(), cells.date);
        SOAK_COMPARE(labels[1]->text(), cells.subject);
        SOAK_COMPARE(labels[2]->text(), cells.section);
        SOAK_COMPARE(labels[3]->text(), cells.time);

        if (m_w.clicksOf(Button::RemoveAll)) {
            SOAK_VERIFY(free, QStringLiteral("row %1 survived Remove All").arg(row));
        } else if (m_w.clicksOf(Button::Remove)) {
            // A row that held the removed subject must lose all its cells, not just the subject;
            // the others stay as they were.
            SOAK_COMPARE(cells, was.subject == removed ? ExamCells{} : was);
        } else if (m_w.clicksOf(Button::Ok) && !(cells == was)) {
            // Ok may also refuse the entry, so only a changed row is examined. It must have been
            // the first free one: with rows 1 and 2 taken and 3 free, a change in row 5 fails. Its
            // cells must match what the old field texts call for.
            ++written;
            SOAK_VERIFY(was.subject.isEmpty(), QStringLiteral("Ok overwrote row %1").arg(row));
            SOAK_COMPARE(std::optional<int>(row), firstFreeRow(before.rows));
            SOAK_COMPARE(cells, acceptedRow(before.fields));
            SOAK_VERIFY(isCompleteNameText(cells.subject), QStringLiteral("Ok wrote the name ") + cells.subject);
        } else if (!m_w.clicksOf(Button::Ok)) {
            SOAK_COMPARE(cells, was);
        }
    }
    SOAK_VERIFY(written <= 1, QStringLiteral("one Ok wrote %1 rows").arg(written));
    if (written) {
        ++m_accepted;
        // A written row and a message exclude each other: an accepted entry is silent.
        SOAK_COMPARE(m_w.messages.shown, QStringList());
    }
    // Counts the Ok clicks that met a table already full before the event.
    if (m_w.clicksOf(Button::Ok) && !firstFreeRow(before.rows))
        ++m_fullTables;
}

void SoakInvariants::checkChosen(const Snapshot &before)
{
    const QString chosen = m_w.window.grid().chosenSubject();
    SOAK_COMPARE(m_w.title->text(), chosen);
    const QString typed = before.fields[size_t(index(FieldId::Text1))];
    if (m_w.clicksOf(Button::Ok)) {
        // Ok may leave the old choice or take the typed name, as typed or in capitals. Which of
        // them is not tied here to whether a row was written.
        SOAK_VERIFY(chosen == before.chosen || chosen == typed || chosen == typed.toUpper(),
                    QStringLiteral("Ok chose ") + chosen);
    } else if (m_w.clicksOf(Button::Remove)) {
        const QString name = before.fields[size_t(index(FieldId::Text6))].toUpper();
        // The choice is dropped only if it was the removed name; removing another subject leaves
        // it.
        SOAK_COMPARE(chosen, before.chosen == name ? QString() : before.chosen);
    } else if (m_w.clicksOf(Button::RemoveAll)) {
        SOAK_COMPARE(chosen, QString());
    } else {
        SOAK_COMPARE(chosen, before.chosen);
    }
}

void SoakInvariants::checkFields(const Snapshot &before)
{
    const bool tableEmpty = m_w.window.examTable().isEmpty();
    for (GuardedField *field : m_w.fields) {
        const FieldId id = field->fieldId();
        const QString text = field->text();
        const QString was = before.fields[size_t(index(id))];
        if (isNameField(id)) {
            SOAK_VERIFY(isNameText(text), field->objectName() + QStringLiteral(" holds ") + describe(text));
        } else {
            // Any field that is not a name field needs limits here, so a new field id must come
            // with them.
            const NumberFieldLimits *limits = numberFieldLimits(id);
            SOAK_VERIFY(isDigits(text), field->objectName() + QStringLiteral(" holds ") + describe(text));
            SOAK_VERIFY(leadingNumber(text) <= limits->upperBound,
                        field->objectName() + QStringLiteral(" holds ") + text + QStringLiteral(" above its bound"));
            // The bound alone doesn't limit the length: "0005" has the value 5 but takes four
            // characters.
            SOAK_VERIFY(text.size() <= limits->cap,
                        field->objectName() + QStringLiteral(" holds ") + text
                            + QStringLiteral(", longer than its cap"));
        }

        if (m_w.clicksOf(Button::RemoveAll)) {
            SOAK_COMPARE(text, QString());
        } else if (m_w.clicksOf(Button::Remove)) {
            // Text6 is emptied once the table has no subject left; otherwise it keeps its name in
            // capitals. The table is read after the event for this.
            if (id == FieldId::Text6)
                SOAK_COMPARE(text, tableEmpty ? QString() : was.toUpper());
            else
                SOAK_COMPARE(text, was);
        } else if (m_w.clicksOf(Button::Ok)) {
            SOAK_VERIFY(okMayLeave(id, was, text),
                        field->objectName() + QStringLiteral(": ") + was + QStringLiteral(" became ") + text);
            if (id == FieldId::Text6)
                SOAK_COMPARE(text, was);
        } else if (m_event.pasteDirect) {
            SOAK_COMPARE(text, was);
        } else if (m_event.pasteByKey) {
            // A paste by key may cost characters but must add none: "AB1" may become "A1", never
            // "AB12".
            SOAK_VERIFY(isSubsequence(text, was),
                        field->objectName() + QStringLiteral(": paste made ") + was + QStringLiteral(" into ") + text);
        } else if (!m_event.keys && !m_event.menuEdited) {
            // Keys and menu edits may change a text freely within the rules above; any other event
            // must leave it alone.
            SOAK_COMPARE(text, was);
        }
    }
}

// What the presses of this event must have left enabled, and what holds
// whatever the history: the remove controls are on exactly while the table
// holds a subject, and the entry panel is off only while no row is free.
void SoakInvariants::checkEnabledStates()
{
    const ExamTable &table = m_w.window.examTable();
    const bool empty = m_w.window.examTable().isEmpty();
    if (m_w.clicksOf(Button::Ok)) {
        if (!table.firstFreeRow())
            m_entryEnabled = false;
        // Row 1 can stand for the whole table: Ok fills the first free row, so the first entry
        // lands there. If row 1 is free while later rows are taken, the flag is already on.
        if (!table.rowIsFree(1))
            m_removeEnabled = true;
    } else if (m_w.clicksOf(Button::Remove)) {
        // Entry comes on even if no row matched the name, so it may be on with a full table. That
        // is why only the reverse, entry off with a free row, is tested below.
        m_entryEnabled = true;
        if (empty)
            m_removeEnabled = false;
    } else if (m_w.clicksOf(Button::RemoveAll)) {
        m_entryEnabled = true;
        m_removeEnabled = false;
    }
    SOAK_COMPARE(m_removeEnabled, !empty);
    if (!m_entryEnabled)
        SOAK_VERIFY(!table.firstFreeRow(), QStringLiteral("entry off with row %1 free").arg(*table.firstFreeRow()));

    for (GuardedField *field : m_w.fields) {
        // Text6 belongs to the remove controls; the other fields follow the entry panel.
        const bool expected = field->fieldId() == FieldId::Text6 ? m_removeEnabled : m_entryEnabled;
        SOAK_COMPARE(field->isEnabled(), expected);
    }
    SOAK_COMPARE(m_w.buttons[size_t(Button::Ok)]->isEnabled(), m_entryEnabled);
    SOAK_COMPARE(m_w.buttons[size_t(Button::Remove)]->isEnabled(), m_removeEnabled);
    SOAK_COMPARE(m_w.buttons[size_t(Button::RemoveAll)]->isEnabled(), m_removeEnabled);
    SOAK_COMPARE(m_w.buttons[size_t(Button::Print)]->isEnabled(), true);
}

void SoakInvariants::checkVariables(const Snapshot &before)
{
    const FormVariables &v = m_w.window.formVariables();
    SOAK_COMPARE(v.n, v.p);
    SOAK_COMPARE(v.c, v.d);
    SOAK_VERIFY(v.n == 0 || v.n == 1, QStringLiteral("n is %1").arg(v.n));
    SOAK_VERIFY(v.c == 0 || v.c == 1, QStringLiteral("c is %1").arg(v.c));
    // A latched length is the first digit's index plus 3, and that index is below kNameMaxLength,
    // so this ceiling is never passed.
    SOAK_VERIFY(v.X >= 0 && v.X <= kNameMaxLength + 3, QStringLiteral("X is %1").arg(v.X));
    SOAK_VERIFY(v.m >= 0 && v.m <= kNameMaxLength + 3, QStringLiteral("m is %1").arg(v.m));
    SOAK_COMPARE(v.r, qint16(0));
    // Every press keeps X and m: a name left in a field is described by the
    // length its typing latched, an emptied field keeps it.
    if (m_w.clicksOf(Button::Ok) || m_w.clicksOf(Button::Remove) || m_w.clicksOf(Button::RemoveAll)) {
        SOAK_COMPARE(v.X, before.vars.X);
        SOAK_COMPARE(v.m, before.vars.m);
    }
    // Whatever changed a name field's text (a key, a menu edit, the release
    // step its focus-out runs, or a press), its latches describe that text.
    checkNameLatch(FieldId::Text1, v.n, v.X);
    checkNameLatch(FieldId::Text6, v.c, v.m);
}

void SoakInvariants::checkNameLatch(FieldId id, qint16 digitDown, qint16 expectedLength)
{
    // The list is indexed by id here, so its order must agree with index().
    const QString text = m_w.fields[size_t(index(id))]->text();
    const NameLatchText latch = latchOf(text);
    const QString what = m_w.fields[size_t(index(id))]->objectName() + QStringLiteral(" holds ") + text;
    if (latch.latched) {
        SOAK_VERIFY(digitDown == 1, what + QStringLiteral(", open"));
        SOAK_VERIFY(expectedLength == latch.expectedLength,
                    what + QStringLiteral(", latched at %1").arg(expectedLength));
    } else {
        SOAK_VERIFY(digitDown == 0, what + QStringLiteral(", latched"));
    }
}

void SoakInvariants::checkMessages(const Snapshot &before)
{
    const QStringList &shown = m_w.messages.shown;
    // Counted before any comparison, so messages of a failing event are in the totals too.
    for (const QString &text : shown)
        ++m_messageCounts[text];
    if (m_w.clicksOf(Button::Ok)) {
        // Ok is held to one message out of the known set; which one is not predicted.
        SOAK_VERIFY(shown.size() <= 1, QStringLiteral("Ok showed ") + shown.join(u", "));
        for (const QString &text : shown)
            SOAK_VERIFY(acceptanceMessages().contains(text), QStringLiteral("Ok showed ") + text);
    } else if (m_w.clicksOf(Button::Remove)) {
        const QString name = before.fields[size_t(index(FieldId::Text6))].toUpper();
        // Looked up in the old state, since after the click the name is gone from it.
        const bool held = isHeld(name, before.chosen, before.slotText, before.rows);
        SOAK_COMPARE(shown, removalMessages(name, held));
    } else if (m_w.clicksOf(Button::Print)) {
        // Printing may fail for reasons outside the window, so both silence and PrintFailed pass.
        SOAK_VERIFY(shown.isEmpty() || shown == QStringList{QString::fromUtf16(msg::PrintFailed)},
                    QStringLiteral("Print showed ") + shown.join(u", "));
    } else {
        // Order and repeats count: a double left press on a slot with nothing chosen must show
        // NoSubjectToAdd twice. For events that predict nothing the list must be empty.
        SOAK_COMPARE(shown, m_expectedMessages);
    }
}

} // namespace slotwise::soak
