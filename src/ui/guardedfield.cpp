#include "guardedfield.h"

#include "fieldrules.h"
#include "keycodes.h"
#include "modalguard.h"
#include "windowlayout.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <array>
#include <utility>

namespace slotwise {

namespace {

// X and Wayland report X keyboard key codes as native scan codes.
bool platformHasXkbKeycodes()
{
    static const bool xkb = [] {
        const QString platform = QGuiApplication::platformName();
        return platform == u"xcb" || platform.startsWith(u"wayland");
    }();
    return xkb;
}

struct MenuRequest {
    const char *label; // untranslated, as QLineEdit labels its menu entries
    FieldRequest request;
};

// The entries of QLineEdit's standard context menu that act on the text.
constexpr std::array<MenuRequest, 5> kMenuRequests{{
    {"&Undo", FieldRequest::Undo},
    {"Cu&t", FieldRequest::Cut},
    {"&Copy", FieldRequest::Copy},
    {"&Paste", FieldRequest::Paste},
    {"Delete", FieldRequest::Clear},
}};

// A menu entry reads "label<Tab>shortcut"; the label is in the application's
// language, translated in QLineEdit's context.
QAction *menuEntry(const QMenu &menu, const char *label)
{
    const QString translated = QCoreApplication::translate("QLineEdit", label);
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator() && action->text().section(u'\t', 0, 0) == translated)
            return action;
    }
    return nullptr;
}

} // namespace

GuardedField::GuardedField(FieldId id, FormVariables &vars, KeystrokeFilter &filter, QWidget *parent)
    : QLineEdit(parent), m_id(id), m_vars(vars), m_filter(filter)
{
    setObjectName(QLatin1String(fieldControlName(id)));
    // A screen reader's text actions set the text directly, past every key
    // rule; behind a modal box they are undone at once, as a key would have
    // been refused.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        if (m_restoring)
            return;
        if (!behindModalBox(this)) {
            m_kept = now;
            return;
        }
        m_restoring = true;
        setText(m_kept);
        m_restoring = false;
    });
    if (isNameField(id)) {
        setMaxLength(kNameMaxLength);
        // Typing over a selection, cutting or deleting through one: the
        // latches describe the name the field now holds (its text as it
        // stands, a refused change undone).
        connect(this, &QLineEdit::textChanged, this, [this] { describeNameInLatches(m_id, text(), m_vars); });
    }
}

GuardedField::RequestProc GuardedField::setRequestProc(RequestProc proc)
{
    return std::exchange(m_proc, std::move(proc));
}

void GuardedField::request(FieldRequest request)
{
    perform(passThroughProc(request));
}

FieldRequest GuardedField::passThroughProc(FieldRequest request) const
{
    return m_proc ? m_proc(request) : request;
}

void GuardedField::perform(FieldRequest request)
{
    switch (request) {
    case FieldRequest::Null:
    case FieldRequest::Drop: // dropped text comes with its event, see dropEvent
        break;
    case FieldRequest::Cut: cut(); break;
    case FieldRequest::Copy: copy(); break;
    case FieldRequest::Paste: paste(); break;
    case FieldRequest::PasteSelection:
        if (QClipboard *clipboard = QGuiApplication::clipboard(); clipboard->supportsSelection()) {
            deselect();
            insert(clipboard->text(QClipboard::Selection));
        }
        break;
    case FieldRequest::Clear:
        if (hasSelectedText())
            del();
        break;
    case FieldRequest::Undo: undo(); break;
    }
}

void GuardedField::keyPressEvent(QKeyEvent *event)
{
    const quint32 xkbKeycode = platformHasXkbKeycodes() ? event->nativeScanCode() : 0;
    const qint16 pressed = virtualKeyCode(event->key(), event->modifiers(), xkbKeycode);
    const KeyDownResult down = keyDownRule(m_id, text(), pressed, m_vars, event->modifiers());
    if (down.deletesSelection && hasSelectedText())
        del();
    // Shift+Home in a name selects from the end, where its caret stays.
    if (isNameField(m_id) && down.keyCode == vk::Home)
        end(false);
    performKeyAction(down.keyCode, event->modifiers());
    typeCharacters(typedCharacters(event->key(), event->modifiers(), event->text()));
    event->accept();
}

// The key-down action of a virtual-key code: caret movement and the editing
// keys. Keys that type characters act in the character step instead.
void GuardedField::performKeyAction(qint16 keyCode, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (keyCode) {
    case vk::End: end(shift); break;
    case vk::Home: home(shift); break;
    case vk::Left: ctrl ? cursorWordBackward(shift) : cursorBackward(shift); break;
    case vk::Right: ctrl ? cursorWordForward(shift) : cursorForward(shift); break;
    case vk::Delete:
        if (shift && !ctrl) {
            request(FieldRequest::Cut);
        } else {
            if (ctrl && !hasSelectedText())
                cursorWordForward(true);
            del();
        }
        break;
    case vk::Insert:
        if (shift)
            request(ctrl ? FieldRequest::PasteSelection : FieldRequest::Paste);
        else if (ctrl)
            request(FieldRequest::Copy);
        break;
    case vk::F18: request(FieldRequest::Paste); break;
    default: break;
    }
}

// The character step, one character at a time, then what a single-line field
// does with the code that survives it.
void GuardedField::typeCharacters(const QString &typed)
{
    for (qsizetype i = 0; i < typed.size(); ++i) {
        qsizetype units = 1;
        if (typed.at(i).isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate())
            units = 2;
        const QString character = typed.mid(i, units);
        i += units - 1;

        const qint16 code = characterRule(m_id, text(), m_vars, qint16(character.at(0).unicode()), m_filter);
        switch (quint16(code)) {
        case 0: break;
        case 3: request(FieldRequest::Copy); break;
        case 8: backspace(); break;
        case 22: request(FieldRequest::Paste); break;
        case 24: request(FieldRequest::Cut); break;
        case 26: request(FieldRequest::Undo); break;
        default:
            if (quint16(code) >= 32 && quint16(code) != 127)
                insert(character);
            break;
        }
    }
}

void GuardedField::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its press; its release counts once. Tab's release
    // lands in the field the focus moved to, which saw no press.
    const bool counts = !event->isAutoRepeat() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab;
    if (counts)
        applyReleaseRules();
    QLineEdit::keyReleaseEvent(event);
}

void GuardedField::applyReleaseRules()
{
    const FieldText cleaned = keyReleaseRule(m_id, {text(), cursorPosition()}, m_vars);
    if (cleaned.text != text()) {
        setText(cleaned.text);
        setCursorPosition(cleaned.cursor);
    }
}

void GuardedField::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The base class ends the composition and replaces what the input method
    // asks for; the committed text then goes through the character step.
    QInputMethodEvent ending;
    ending.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&ending);
    typeCharacters(committed);
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
    }
    event->accept();
}

void GuardedField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly()) {
        request(FieldRequest::PasteSelection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void GuardedField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    routeMenuRequests(*menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The standard menu calls QLineEdit's slots directly; its editing entries are
// sent through the request procedure instead.
void GuardedField::routeMenuRequests(QMenu &menu)
{
    for (const MenuRequest &entry : kMenuRequests) {
        QAction *action = menuEntry(menu, entry.label);
        if (!action)
            continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        const FieldRequest request = entry.request;
        connect(action, &QAction::triggered, this, [this, request] { this->request(request); });
    }
}

void GuardedField::dragEnterEvent(QDragEnterEvent *event)
{
    if (passThroughProc(FieldRequest::Drop) == FieldRequest::Drop)
        QLineEdit::dragEnterEvent(event);
    else
        event->ignore();
}

void GuardedField::dragMoveEvent(QDragMoveEvent *event)
{
    if (passThroughProc(FieldRequest::Drop) == FieldRequest::Drop)
        QLineEdit::dragMoveEvent(event);
    else
        event->ignore();
}

void GuardedField::dropEvent(QDropEvent *event)
{
    if (passThroughProc(FieldRequest::Drop) == FieldRequest::Drop)
        QLineEdit::dropEvent(event);
    else
        event->ignore();
}

void GuardedField::focusOutEvent(QFocusEvent *event)
{
    // A key pressed here may be released after the focus has gone (Tab or a
    // click during key rollover): its release step runs now instead.
    applyReleaseRules();

    // QLineEdit drops the selection when the focus leaves; put it back.
    const int start = selectionStart();
    const int length = selectedText().size();
    const bool caretAtStart = start >= 0 && cursorPosition() == start;
    QLineEdit::focusOutEvent(event);
    if (m_keepSelection && start >= 0 && length > 0 && !hasSelectedText()) {
        if (caretAtStart)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    }
}

} // namespace slotwise
