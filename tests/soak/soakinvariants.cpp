#include "soakinvariants.h"

#include "doubles.h"
#include "gridoracle.h"
#include "rolecolour.h"

#include "fieldrules.h"
#include "gridgeometry.h"
#include "gridpress.h"
#include "leadingnumber.h"
#include "messages.h"
#include "twips.h"

#include <QApplication>

namespace slotwise::soak {

using namespace slotwise::testing;

namespace {

// Whether `after` can be left of `before` by deleting characters only.
bool isSubsequence(const QString &after, const QString &before)
{
    qsizetype i = 0;
    for (QChar c : before) {
        if (i < after.size() && after.at(i) == c)
            ++i;
    }
    return i == after.size();
}

bool isNameText(const QString &text)
{
    if (text.size() > kNameMaxLength)
        return false;
    for (QChar c : text) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// The window's reading of a mouse button: any but left and right acts as the
// middle one.
MouseButton gridButton(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        return MouseButton::Left;
    if (button == Qt::RightButton)
        return MouseButton::Right;
    return MouseButton::Middle;
}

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
    for (GuardedField *field : m_w.fields)
        s.fields[size_t(index(field->fieldId()))] = field->text();
    s.entryEnabled = m_entryEnabled;
    s.removeEnabled = m_removeEnabled;
    s.vars = m_w.window.formVariables();
    return s;
}

void SoakInvariants::check(const Snapshot &before, const Event &event)
{
    m_event = event;
    const int totalClicks = m_w.clicks[0] + m_w.clicks[1] + m_w.clicks[2] + m_w.clicks[3];
    SOAK_VERIFY(totalClicks <= 1, QStringLiteral("%1 button clicks in one event").arg(totalClicks));
    SOAK_VERIFY(!QApplication::activePopupWidget(), QStringLiteral("a popup stayed open"));
    SOAK_VERIFY(m_warnings.isEmpty(), m_warnings.join(u'\n'));
    if (m_w.clicksOf(Button::Ok))
        SOAK_VERIFY(before.entryEnabled, QStringLiteral("a disabled Ok was clicked"));
    if (m_w.clicksOf(Button::Remove) || m_w.clicksOf(Button::RemoveAll))
        SOAK_VERIFY(before.removeEnabled, QStringLiteral("a disabled remove button was clicked"));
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
// model's invariants, then the window against the model. The presses go
// through the grid's own rules (their cases are in test_weekgrid) on a grid
// that follows the window's: what is checked here is that the window hands
// each press, once, with its button, to the control under the mouse.
void SoakInvariants::checkGrid(const Snapshot &before)
{
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
        m_grid.placeSubject(slot, before.slotText[size_t(slot)]);
        SOAK_COMPARE(m_grid.blockRect(slot), before.block[size_t(slot)]);
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        SOAK_COMPARE(m_grid.dividerLeft(d), before.dividerLeft[size_t(d)]);
    m_grid.setChosenSubject(before.chosen);

    const QString targetName = m_event.targetName;
    const std::optional<GridElement> element = WeekGridView::element(targetName);
    SOAK_VERIFY(!element || element->kind != GridElementKind::Line,
                QStringLiteral("a line took a press: ") + targetName);
    // The grid's keys as the presses they stand for: Space and Enter a left
    // and Delete and BackSpace a right press on the focused slot, Ctrl+Left
    // and Ctrl+Right a left and right press on the Divider at its right edge.
    struct Press {
        QString name;
        Qt::MouseButton button;
    };
    std::vector<Press> presses;
    for (const QString &name : m_event.pressNames)
        presses.push_back({name, m_event.button});
    for (const Event::GridKey &k : m_event.gridKeys) {
        const Qt::KeyboardModifiers mods = k.modifiers & ~Qt::KeypadModifier;
        Press press{QString(), Qt::NoButton};
        if (mods == Qt::NoModifier) {
            if (k.key == Qt::Key_Space || k.key == Qt::Key_Return || k.key == Qt::Key_Enter)
                press = {QLatin1String(kSlots[size_t(k.slot)].block), Qt::LeftButton};
            else if (k.key == Qt::Key_Delete || k.key == Qt::Key_Backspace)
                press = {QLatin1String(kSlots[size_t(k.slot)].block), Qt::RightButton};
        } else if (mods == Qt::ControlModifier && (k.key == Qt::Key_Left || k.key == Qt::Key_Right)) {
            for (const DividerSpec &d : kDividers) {
                if (d.leftSlot == k.slot)
                    press = {QLatin1String(d.name), k.key == Qt::Key_Left ? Qt::LeftButton : Qt::RightButton};
            }
        }
        for (int r = 0; r < k.repeats && !press.name.isEmpty(); ++r)
            presses.push_back(press);
    }
    testing::RecordingMessages pressMessages;
    for (const Press &press : presses) {
        if (const std::optional<int> slot = WeekGrid::slotAt(press.name))
            pressSlot(m_grid, *slot, gridButton(press.button), pressMessages);
        else if (const std::optional<int> d = WeekGrid::dividerAt(press.name))
            pressDivider(m_grid, *d, gridButton(press.button));
    }
    m_expectedMessages = pressMessages.shown;
    if (m_w.clicksOf(Button::Remove)) {
        const QString name = before.fields[size_t(index(FieldId::RemoveName))].toUpper();
        for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
            if (m_grid.slotText(slot) == name)
                m_grid.clearSlot(slot);
        }
    }
    if (m_w.clicksOf(Button::RemoveAll)) {
        for (int slot = 0; slot < WeekGrid::SlotCount; ++slot)
            m_grid.clearSlot(slot);
    }

    const WeekGrid &grid = m_w.window.grid();
    const QColor occupied = toQColor(ColourRole::MenuText);
    const QColor empty = toQColor(ColourRole::InactiveCaptionText);
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
        const TwipRect block = grid.blockRect(slot);
        const TwipRect tag = grid.tagRect(slot);
        SOAK_COMPARE(grid.slotText(slot), m_grid.slotText(slot));
        SOAK_COMPARE(block.left, m_grid.blockRect(slot).left);
        SOAK_COMPARE(block.width, m_grid.blockRect(slot).width);

        const GridElement blockElement{GridElementKind::SlotBlock, slot};
        const GridElement tagElement{GridElementKind::SlotTag, slot};
        const WeekGridView &view = *m_w.grid;
        SOAK_COMPARE(view.elementText(tagElement), grid.slotText(slot));
        SOAK_COMPARE(view.elementText(blockElement), QString());
        const QColor bg = grid.isOccupied(slot) ? occupied : empty;
        SOAK_COMPARE(view.elementBackground(blockElement), bg);
        SOAK_COMPARE(view.elementBackground(tagElement), bg);
        SOAK_COMPARE(view.elementRect(blockElement), Twips::rect(block));
        SOAK_COMPARE(view.elementRect(tagElement), Twips::rect(tag));
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        SOAK_COMPARE(grid.dividerLeft(d), m_grid.dividerLeft(d));
        SOAK_COMPARE(m_w.grid->elementRect({GridElementKind::Divider, d}), Twips::rect(grid.dividerRect(d)));
    }
    const QString fault = gridFault(grid);
    SOAK_VERIFY(fault.isEmpty(), fault);
}

void SoakInvariants::checkTable(const Snapshot &before)
{
    const ExamTable &table = m_w.window.examTable();
    const QString removed = before.fields[size_t(index(FieldId::RemoveName))].toUpper();
    const QString fault = tableFault(table);
    SOAK_VERIFY(fault.isEmpty(), fault);
    int written = 0;
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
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
            SOAK_COMPARE(cells, was.subject == removed ? ExamCells{} : was);
        } else if (m_w.clicksOf(Button::Ok) && !(cells == was)) {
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
        SOAK_COMPARE(m_w.messages.shown, QStringList());
    }
    if (m_w.clicksOf(Button::Ok) && !firstFreeRow(before.rows))
        ++m_fullTables;
}

void SoakInvariants::checkChosen(const Snapshot &before)
{
    const QString chosen = m_w.window.grid().chosenSubject();
    SOAK_COMPARE(m_w.title->text(), chosen);
    const QString typed = before.fields[size_t(index(FieldId::SubjectName))];
    if (m_w.clicksOf(Button::Ok)) {
        SOAK_VERIFY(chosen == before.chosen || chosen == typed || chosen == typed.toUpper(),
                    QStringLiteral("Ok chose ") + chosen);
    } else if (m_w.clicksOf(Button::Remove)) {
        const QString name = before.fields[size_t(index(FieldId::RemoveName))].toUpper();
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
            const NumberFieldLimits *limits = numberFieldLimits(id);
            SOAK_VERIFY(isDigits(text), field->objectName() + QStringLiteral(" holds ") + describe(text));
            SOAK_VERIFY(leadingNumber(text) <= limits->upperBound,
                        field->objectName() + QStringLiteral(" holds ") + text + QStringLiteral(" above its bound"));
            SOAK_VERIFY(text.size() <= limits->cap,
                        field->objectName() + QStringLiteral(" holds ") + text
                            + QStringLiteral(", longer than its cap"));
        }

        if (m_w.clicksOf(Button::RemoveAll)) {
            SOAK_COMPARE(text, QString());
        } else if (m_w.clicksOf(Button::Remove)) {
            if (id == FieldId::RemoveName)
                SOAK_COMPARE(text, tableEmpty ? QString() : was.toUpper());
            else
                SOAK_COMPARE(text, was);
        } else if (m_w.clicksOf(Button::Ok)) {
            SOAK_VERIFY(okMayLeave(id, was, text),
                        field->objectName() + QStringLiteral(": ") + was + QStringLiteral(" became ") + text);
            if (id == FieldId::RemoveName)
                SOAK_COMPARE(text, was);
        } else if (m_event.pasteDirect) {
            SOAK_COMPARE(text, was);
        } else if (m_event.pasteByKey) {
            SOAK_VERIFY(isSubsequence(text, was),
                        field->objectName() + QStringLiteral(": paste made ") + was + QStringLiteral(" into ") + text);
        } else if (!m_event.keys && !m_event.menuEdited) {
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
        if (!table.rowIsFree(1))
            m_removeEnabled = true;
    } else if (m_w.clicksOf(Button::Remove)) {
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
        const bool expected = field->fieldId() == FieldId::RemoveName ? m_removeEnabled : m_entryEnabled;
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
    SOAK_COMPARE(v.nameDigitDown, v.nameLengthLatched);
    SOAK_COMPARE(v.removeDigitDown, v.removeLengthLatched);
    SOAK_VERIFY(v.nameDigitDown == 0 || v.nameDigitDown == 1,
                QStringLiteral("nameDigitDown is %1").arg(v.nameDigitDown));
    SOAK_VERIFY(v.removeDigitDown == 0 || v.removeDigitDown == 1,
                QStringLiteral("removeDigitDown is %1").arg(v.removeDigitDown));
    SOAK_VERIFY(v.nameExpectedLength >= 0 && v.nameExpectedLength <= kNameMaxLength + 3,
                QStringLiteral("nameExpectedLength is %1").arg(v.nameExpectedLength));
    SOAK_VERIFY(v.removeExpectedLength >= 0 && v.removeExpectedLength <= kNameMaxLength + 3,
                QStringLiteral("removeExpectedLength is %1").arg(v.removeExpectedLength));
    SOAK_COMPARE(v.unmatchedLabels, qint16(0));
    // Every press keeps the expected lengths: a name left in a field is
    // described by the length its typing latched, an emptied field keeps it.
    if (m_w.clicksOf(Button::Ok) || m_w.clicksOf(Button::Remove) || m_w.clicksOf(Button::RemoveAll)) {
        SOAK_COMPARE(v.nameExpectedLength, before.vars.nameExpectedLength);
        SOAK_COMPARE(v.removeExpectedLength, before.vars.removeExpectedLength);
    }
    // Whatever changed a name field's text (a key, a menu edit, the release
    // step its focus-out runs, or a press), its latches describe that text.
    checkNameLatch(FieldId::SubjectName, v.nameDigitDown, v.nameExpectedLength);
    checkNameLatch(FieldId::RemoveName, v.removeDigitDown, v.removeExpectedLength);
}

void SoakInvariants::checkNameLatch(FieldId id, qint16 digitDown, qint16 expectedLength)
{
    const QString text = m_w.fields[size_t(index(id))]->text();
    const NameLatches latches = nameLatchesFor(text, expectedLength);
    const QString what = m_w.fields[size_t(index(id))]->objectName() + QStringLiteral(" holds ") + text;
    if (latches.digitDown == 1) {
        SOAK_VERIFY(digitDown == 1, what + QStringLiteral(", open"));
        SOAK_VERIFY(expectedLength == latches.expectedLength,
                    what + QStringLiteral(", latched at %1").arg(expectedLength));
    } else {
        SOAK_VERIFY(digitDown == 0, what + QStringLiteral(", latched"));
    }
}

void SoakInvariants::checkMessages(const Snapshot &before)
{
    const QStringList &shown = m_w.messages.shown;
    for (const QString &text : shown)
        ++m_messageCounts[text];
    if (m_w.clicksOf(Button::Ok)) {
        SOAK_VERIFY(shown.size() <= 1, QStringLiteral("Ok showed ") + shown.join(u", "));
        for (const QString &text : shown)
            SOAK_VERIFY(acceptanceMessages().contains(text), QStringLiteral("Ok showed ") + text);
    } else if (m_w.clicksOf(Button::Remove)) {
        const QString name = before.fields[size_t(index(FieldId::RemoveName))].toUpper();
        const bool held = isHeld(name, before.chosen, before.slotText, before.rows);
        SOAK_COMPARE(shown, removalMessages(name, held));
    } else if (m_w.clicksOf(Button::Print)) {
        SOAK_VERIFY(shown.isEmpty() || shown == QStringList{QString::fromUtf16(msg::PrintFailed)},
                    QStringLiteral("Print showed ") + shown.join(u", "));
    } else {
        SOAK_COMPARE(shown, m_expectedMessages);
    }
}

} // namespace slotwise::soak
