/*
 * Drives a window with a random stream of key, mouse, paste and whole-entry events until a wanted
 * count is reached or the test fails. run() repeats nextEvent(), which picks one kind of event,
 * and that kind does its work through one or more calls of step(). step() takes a snapshot, resets
 * m_event, performs the action, answers menus left open and then has the checks compare the window
 * with the snapshot. The action fills m_event while it runs, so the popup handling and the checks
 * know what was attempted. The random choices here are drawn from m_keys, so adding, removing or
 * moving a draw changes the events that follow for a given seed.
 */
#include "soakevents.h"

#include "guardedfield.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace slotwise::soak {

using namespace slotwise::testing;

namespace {

constexpr size_t kRecentEvents = 60;

} // namespace

SoakEvents::SoakEvents(quint64 seed, SoakWindow &window, SoakInvariants &checks)
    : m_w(window), m_checks(checks), m_rng(seed), m_keys(m_rng)
{
    // Each of the four replies is equally likely. Case 0 returns without touching the record; the
    // others run a choice on it. The callback captures this, so this object must still exist
    // whenever the window opens a print dialog.
    m_w.dialog.answer = [this](PrintDialogRecord &record) {
        switch (m_keys.below(4)) {
        case 0: return qint32(0);
        case 1: return confirmChoice(printerChoice(QStringLiteral("Laser_2")))(record);
        case 2: return confirmChoice(printerChoice(QStringLiteral("Gone")))(record);
        default: return confirmChoice(fileChoice(QStringLiteral("/nonexistent/sheet.pdf")))(record);
        }
    };
}

// Runs one event and checks everything after it.
template<typename Perform>
void SoakEvents::step(const QString &what, Perform &&perform)
{
    // The snapshot comes first, so that it holds the state from before the action.
    const Snapshot before = m_checks.snapshot();
    m_event = Event{};
    m_event.what = what;
    // Clicks and messages of the previous step are dropped, so the check sees just those that this
    // step causes.
    m_w.clicks = {};
    m_w.messages.shown.clear();
    // Recorded before the action runs, so a step that fails is itself in the report.
    // answerPopups() also appends the chosen menu entry to this last item.
    m_recent.push_back(what);
    // With 60 kept, the 61st push drops the oldest.
    if (m_recent.size() > kRecentEvents)
        m_recent.pop_front();

    // Popups are answered before the check, which therefore also covers what a chosen menu entry
    // did. m_done goes up before the check too, so a failure report counts the failing step.
    perform();
    answerPopups();
    ++m_done;
    m_checks.check(before, m_event);
}

// The argument is a total for m_done, not a number of further events: once m_done is 100, run(100)
// performs nothing. One nextEvent() can take many steps, so the total may be overshot.
void SoakEvents::run(qint64 events)
{
    while (m_done < events && !QTest::currentTestFailed())
        nextEvent();
    if (QTest::currentTestFailed())
        reportFailure();
}

void SoakEvents::nextEvent()
{
    // Out of 1000: 400 keys, 40 rollovers, 360 mouse, 80 buttons, 80 pastes, 30 entries and 10
    // removals. These are shares of calls, not of steps; a typed entry alone takes dozens of
    // steps.
    const int roll = m_keys.below(1000);
    if (roll < 400)
        keyEvent();
    else if (roll < 440)
        rolloverEvent();
    else if (roll < 800)
        mouseEvent();
    else if (roll < 880)
        buttonEvent();
    else if (roll < 960)
        pasteEvent();
    else if (roll < 990)
        typeEntry();
    else
        typeRemoval();
}

void SoakEvents::keyEvent()
{
    const KeySpec key = m_keys.pick();
    // A held key gets 2 + (0 to 3), so 2 to 5 presses. The whole stroke with its repeats is one
    // step and is checked once, after the last release.
    const int repeats = m_keys.chance(5) ? 2 + m_keys.below(4) : 1;
    step(QStringLiteral("key %1 mods %2 text %3 x%4")
             .arg(key.key, 0, 16)
             .arg(int(key.modifiers), 0, 16)
             .arg(describe(key.text))
             .arg(repeats),
         [&] { stroke(key, repeats); });
}

// Two keys down at once, released in either order.
void SoakEvents::rolloverEvent()
{
    // A space first: at a number field's cap only control codes get in.
    const KeySpec first = m_keys.chance(40) ? KeySpec{Qt::Key_Space, {}, QStringLiteral(" ")} : m_keys.printable();
    const KeySpec second = m_keys.printable();
    // Drawn before step() because the description, built first, has to tell the release order.
    const bool secondUpFirst = m_keys.chance(50);
    step(QStringLiteral("rollover %1 %2%3")
             .arg(describe(first.text), describe(second.text),
                  secondUpFirst ? QString() : QStringLiteral(" outer first")),
         [&] {
             // Set by hand because this path bypasses stroke(). For the same reason no Shift or
             // Control key events are sent around the two keys.
             m_event.keys = true;
             sendKey(QEvent::KeyPress, first);
             sendKey(QEvent::KeyPress, second);
             if (secondUpFirst) {
                 sendKey(QEvent::KeyRelease, second);
                 sendKey(QEvent::KeyRelease, first);
             } else {
                 sendKey(QEvent::KeyRelease, first);
                 sendKey(QEvent::KeyRelease, second);
             }
         });
}

void SoakEvents::mouseEvent()
{
    static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton button = kButtons[m_keys.below(3)];
    const QPoint p = randomPoint();
    const bool twice = m_keys.chance(10);
    press(p, button, twice);
}

void SoakEvents::buttonEvent()
{
    // Out of 100: 60 Ok, 24 Remove, 2 RemoveAll and 14 Print.
    const int roll = m_keys.below(100);
    const Button b = roll < 60 ? Button::Ok
        : roll < 84            ? Button::Remove
        : roll < 86            ? Button::RemoveAll
                               : Button::Print;
    // The setting stays until the next Print drawn here, so a Print button reached through
    // mouseEvent() or a random key works with the last value.
    if (b == Button::Print)
        m_w.printers.failStart = m_keys.chance(30);
    QWidget *button = m_w.buttons[size_t(b)];
    // geometry() is relative to the button's parent while press() expects window coordinates, so
    // this relies on the buttons being direct children of the window.
    if (m_keys.chance(80)) {
        press(button->geometry().center(), Qt::LeftButton, false);
    } else {
        // Through the keyboard: focus the button, then Space.
        button->setFocus(Qt::TabFocusReason);
        // The focus change above happened outside step(), so it is already part of the snapshot
        // and the check sees only what Space does.
        stepKey({Qt::Key_Space, {}, QStringLiteral(" ")});
    }
}

void SoakEvents::pasteEvent()
{
    // Among these, QChar(0x0663) counts as a digit for QChar::isDigit() though it is not ASCII,
    // and the \U0001F600 character takes two UTF-16 units.
    static const QStringList kClipboard{
        QStringLiteral("21"),         QStringLiteral("CS101"),
        QStringLiteral("x"),          QStringLiteral("12345"),
        QStringLiteral("2 0"),        QString(40, u'9'),
        QStringLiteral("ab\tcd\n"),   QString(QChar(0x0663)),
        QStringLiteral("\U0001F600"), QString(),
    };
    const QString text = kClipboard.at(m_keys.below(int(kClipboard.size())));
    QGuiApplication::clipboard()->setText(text);
    // Where a separate selection exists, as on X11, a middle click pastes from it. Both hold the
    // same text, so the description is right for either source.
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    GuardedField *field = m_w.fields[size_t(m_keys.below(int(m_w.fields.size())))];
    // When this press is skipped, the key cases 0 to 4 act on whichever widget has the focus,
    // which need not be the field named in the description. Cases 5 to 7 address the field
    // directly.
    if (m_keys.chance(50) && field->isEnabled())
        press(field->geometry().center(), Qt::LeftButton, false);
    SOAK_RETURN_IF_FAILED();

    const QString what = QStringLiteral("paste %1 into %2 by ").arg(describe(text), field->objectName());
    switch (m_keys.below(8)) {
    case 0:
        // The two Ctrl+V cases differ only in the text they carry: the control code here, the
        // plain letter in the next case.
        stepPasteKey(what + QStringLiteral("Ctrl+V (X)"), {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")});
        break;
    case 1:
        stepPasteKey(what + QStringLiteral("Ctrl+V (QTest)"), {Qt::Key_V, Qt::ControlModifier, QStringLiteral("v")});
        break;
    case 2: stepPasteKey(what + QStringLiteral("Shift+Insert"), {Qt::Key_Insert, Qt::ShiftModifier, QString()}); break;
    case 3:
        stepPasteKey(what + QStringLiteral("Ctrl+Shift+Insert"),
                     {Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, QString()});
        break;
    case 4: stepPasteKey(what + QStringLiteral("F18"), {Qt::Key_F18, {}, QString()}); break;
    case 5:
        step(what + QStringLiteral("context menu"), [&] {
            // Flags like these must be set inside the callable, since step() replaces m_event just
            // before running it. wantsMenuPaste makes answerPopups() look for the Paste entry.
            m_event.pasteDirect = true;
            m_event.wantsMenuPaste = true;
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(field, &menu);
        });
        break;
    case 6:
        step(what + QStringLiteral("middle button"), [&] {
            m_event.pasteDirect = true;
            QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(4, 4));
        });
        break;
    default:
        step(what + QStringLiteral("drop"), [&] {
            m_event.pasteDirect = true;
            // The drag events keep only a pointer to the data, so it has to live until both have
            // been sent.
            QMimeData mime;
            mime.setText(text);
            QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            // A drop follows only an accepted enter, the order in which Qt delivers a real drag.
            if (enter.isAccepted()) {
                QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(field, &drop);
            }
        });
        break;
    }
}

// A whole entry as a user types it: the name field, then Tab from field
// to field, each one emptied first, then "Ok".
void SoakEvents::typeEntry()
{
    // Mostly good values from a few dates and hours, so that exams share
    // days, clash and fill the table; now and then one that is refused.
    const auto pick = [this](const QStringList &good, const QStringList &bad) {
        // An empty bad list always gives a good value and, because of the short circuit, uses no
        // random draw for the choice.
        const QStringList &list = bad.isEmpty() || m_keys.chance(88) ? good : bad;
        return list.at(m_keys.below(int(list.size())));
    };
    // The order must match the Tab order starting at the name field, because values are matched to
    // fields only by pressing Tab. The first value joins two picks, for example "cs" + "101" gives
    // "cs101".
    const std::array<QString, 9> values{
        pick({QStringLiteral("cs"), QStringLiteral("MA"), QStringLiteral("phys"), QStringLiteral("Ee"),
              QStringLiteral("ABCDE")},
             {QStringLiteral("x"), QStringLiteral("abcdef")})
            + pick({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")},
                   {QStringLiteral("7"), QStringLiteral("1234")}),
        pick({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("50")},
             {QStringLiteral("0"), QStringLiteral("51")}),
        pick({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("15")},
             {QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("29")}),
        pick({QStringLiteral("3"), QStringLiteral("4")}, {QStringLiteral("2"), QStringLiteral("13")}),
        pick({QStringLiteral("2027"), QStringLiteral("2028")}, {QStringLiteral("2026"), QStringLiteral("3")}),
        pick({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("13")}, {QStringLiteral("24")}),
        pick({QStringLiteral("0"), QStringLiteral("30")}, {QStringLiteral("59"), QStringLiteral("60")}),
        pick({QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("9")}, {QStringLiteral("24")}),
        pick({QStringLiteral("0"), QStringLiteral("30")}, {QStringLiteral("59"), QStringLiteral("60")}),
    };
    // This press puts the focus on the first field, which is why the loop sends Tab only from the
    // second value on: eight Tabs for nine values.
    press(m_w.fields[index(FieldId::SubjectName)]->geometry().center(), Qt::LeftButton, false);
    for (size_t i = 0; i < values.size() && !QTest::currentTestFailed(); ++i) {
        if (i > 0)
            stepKey({Qt::Key_Tab, {}, QStringLiteral("\t")});
        emptyFocusedField();
        // Now and then a field is left empty after being cleared.
        if (!m_keys.chance(2))
            typeText(values[i]);
    }
    SOAK_RETURN_IF_FAILED();
    if (m_keys.chance(50)) {
        // One more Tab after the ninth field has to land on "Ok" for the Space to press it.
        stepKey({Qt::Key_Tab, {}, QStringLiteral("\t")});
        stepKey({Qt::Key_Space, {}, QStringLiteral(" ")});
    } else {
        press(m_w.buttons[size_t(Button::Ok)]->geometry().center(), Qt::LeftButton, false);
    }
}

// A name typed into the remove field, then "Remove".
void SoakEvents::typeRemoval()
{
    QString name;
    // Table rows count from 1, so the draw covers 1 to RowCount. A free row has no name to take
    // and falls through to the fixed names.
    const int row = 1 + m_keys.below(ExamTable::RowCount);
    if (m_keys.chance(70) && !m_w.window.examTable().rowIsFree(row))
        name = m_w.window.examTable().examCells(row).subject;
    else
        name = m_keys.chance(50) ? QStringLiteral("CS101") : QStringLiteral("MA20");
    if (m_keys.chance(30))
        name = name.toLower();
    press(m_w.fields[index(FieldId::RemoveName)]->geometry().center(), Qt::LeftButton, false);
    emptyFocusedField();
    typeText(name);
    SOAK_RETURN_IF_FAILED();
    press(m_w.buttons[size_t(Button::Remove)]->geometry().center(), Qt::LeftButton, false);
}

void SoakEvents::emptyFocusedField()
{
    // The cast gives null when the focus is on something other than a GuardedField; nothing is
    // sent then.
    auto *field = qobject_cast<GuardedField *>(m_w.window.focusWidget());
    if (!field)
        return;
    // Backspace deletes to the left, so the cursor has to be at the end first. The length is read
    // once afterwards: "CS101" takes End and five Backspaces, six steps in all.
    stepKey({Qt::Key_End, {}, QString()});
    for (qsizetype n = field->text().size(); n > 0 && !QTest::currentTestFailed(); --n)
        stepKey({Qt::Key_Backspace, {}, QStringLiteral("\b")});
}

void SoakEvents::typeText(const QString &text)
{
    // Only ASCII letters and digits have a key here; other characters are skipped without an
    // event.
    for (QChar c : text) {
        if (QTest::currentTestFailed())
            return;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            const bool keypad = m_keys.chance(30);
            // The keypad flag has no key of its own in stroke(), so it adds no modifier press. '7'
            // becomes Qt::Key_0 + 7, which is Qt::Key_7.
            stepKey({Qt::Key_0 + (u - u'0'), keypad ? Qt::KeypadModifier : Qt::NoModifier, QString(c)});
        } else if (u >= u'a' && u <= u'z') {
            // Both cases of a letter use the same key code; the text and the Shift modifier tell
            // them apart.
            stepKey({Qt::Key_A + (u - u'a'), {}, QString(c)});
        } else if (u >= u'A' && u <= u'Z') {
            stepKey({Qt::Key_A + (u - u'A'), Qt::ShiftModifier, QString(c)});
        }
    }
}

void SoakEvents::stepKey(const KeySpec &key)
{
    step(QStringLiteral("key %1 text %2").arg(key.key, 0, 16).arg(describe(key.text)), [&] { stroke(key, 1); });
}

void SoakEvents::stepPasteKey(const QString &what, const KeySpec &key)
{
    step(what, [&] {
        m_event.pasteByKey = true;
        stroke(key, 1);
    });
}

// A press at a point of the client area goes to whichever control is
// topmost there, as the platform would deliver it.
void SoakEvents::press(QPoint p, Qt::MouseButton button, bool twice)
{
    // childAt() gives null over bare window background, and the window itself then takes the
    // press.
    QWidget *target = m_w.window.childAt(p);
    if (!target)
        target = &m_w.window;
    // Decided before the description is built, so that the text and the number of presses agree.
    if (qobject_cast<QAbstractButton *>(target))
        twice = false;
    // On the grid each press reaches what lies under the pointer at that
    // moment: the second press of a double click may find a Divider gone.
    const auto reachedNow = [&] {
        if (target == m_w.grid) {
            if (const std::optional<GridElement> e = m_w.grid->elementAt(target->mapFrom(&m_w.window, p)))
                return WeekGridView::elementName(*e);
        }
        return target->objectName();
    };
    // Taken before the step, because the press itself may change what lies there.
    const QString reached = reachedNow();
    step(QStringLiteral("%1 %2 at %3,%4 on %5")
             .arg(twice ? u"double" : u"press")
             .arg(button == Qt::LeftButton        ? u"left"
                      : button == Qt::RightButton ? u"right"
                                                  : u"middle")
             .arg(p.x())
             .arg(p.y())
             .arg(reached),
         [&] {
             m_event.target = target;
             m_event.targetName = reached;
             m_event.button = button;
             m_event.presses = twice ? 2 : 1;
             m_event.pressNames = {reached};
             const QPoint local = target->mapFrom(&m_w.window, p);
             QTest::mousePress(target, button, {}, local);
             QTest::mouseRelease(target, button, {}, local);
             if (twice) {
                 // Asked again between the two clicks, so pressNames holds one name per press in
                 // order, and the second may differ from the first.
                 m_event.pressNames.push_back(reachedNow());
                 QTest::mouseDClick(target, button, {}, local);
                 QTest::mouseRelease(target, button, {}, local);
             }
             // The context menu event is sent by hand after the release. A menu it opens is left
             // to answerPopups().
             if (button == Qt::RightButton) {
                 QContextMenuEvent menu(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
                 QApplication::sendEvent(target, &menu);
             }
         });
}

void SoakEvents::sendKey(QEvent::Type type, const KeySpec &key, bool autoRepeat)
{
    // Recorded before delivery, since the key may move the current slot or the focus. Modifier
    // keys pressed by stroke() are recorded as well; releases are not.
    if (type == QEvent::KeyPress && m_w.grid->hasFocus())
        m_event.gridKeys.push_back({key.key, key.modifiers, m_w.grid->currentSlot(), 1});
    // The event enters at the window, so Qt chooses the receiver by focus and shortcuts.
    // windowHandle() is null until the native window exists, so the window must have been created
    // by now.
    qt_handleKeyEvent(m_w.window.windowHandle(), type, key.key, key.modifiers, key.text, autoRepeat);
}

// One keystroke: its modifiers go down first; a held key repeats with
// auto-repeated releases between; the modifiers come up before or after
// the key, as X delivers them either way.
void SoakEvents::stroke(const KeySpec &key, int repeats)
{
    static constexpr struct {
        Qt::KeyboardModifier modifier;
        int key;
    } kModifierKeys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift},
        {Qt::ControlModifier, Qt::Key_Control},
        {Qt::AltModifier, Qt::Key_Alt},
        {Qt::MetaModifier, Qt::Key_Meta},
    };
    m_event.keys = true;
    Qt::KeyboardModifiers held;
    for (const auto &m : kModifierKeys) {
        if (key.modifiers & m.modifier) {
            // A modifier's own press carries only those already down. For Ctrl+Shift+Insert, Shift
            // goes down with none, Control with Shift, and Insert with both.
            sendKey(QEvent::KeyPress, {m.key, held, QString()});
            held |= m.modifier;
        }
    }
    for (int i = 0; i < repeats; ++i) {
        // With three repeats this sends press, release, press, release, press, all but the first
        // marked as auto-repeat. The final release below is an ordinary one.
        if (i > 0)
            sendKey(QEvent::KeyRelease, key, true);
        sendKey(QEvent::KeyPress, key, i > 0);
    }
    // A key without held modifiers skips the draw and takes the second branch, where
    // releaseModifiers() has nothing to send.
    const bool modifiersFirst = held && m_keys.chance(30);
    const auto releaseModifiers = [&] {
        for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
            // Modifiers come up in reverse order, and each release still carries its own flag; the
            // flag is cleared only afterwards.
            if (held & it->modifier)
                sendKey(QEvent::KeyRelease, {it->key, held, QString()});
            held &= ~Qt::KeyboardModifiers(it->modifier);
        }
    };
    if (modifiersFirst) {
        releaseModifiers();
        // The modifiers are already up, so their flags are gone from this release. The keypad flag
        // stays because it belongs to the key, not to a held modifier.
        sendKey(QEvent::KeyRelease, {key.key, key.modifiers & Qt::KeypadModifier, key.text});
    } else {
        sendKey(QEvent::KeyRelease, key);
        releaseModifiers();
    }
}

QPoint SoakEvents::randomPoint()
{
    const auto inRect = [this](const QRect &r) {
        // The lower bound of 1 keeps the range valid for an empty rectangle, which then gives its
        // left top corner.
        return QPoint(r.left() + m_keys.below(std::max(1, r.width())), r.top() + m_keys.below(std::max(1, r.height())));
    };
    const auto inside = [&](const QWidget *w) { return inRect(w->geometry()); };
    // The list must not be empty, since an entry is always indexed.
    const auto from = [&](const std::vector<QString> &list) {
        return inRect(m_w.rectOf(list[size_t(m_keys.below(int(list.size())))]));
    };
    // Of eleven equal shares, slot controls get three, dividers two and the other six kinds one
    // each.
    switch (m_keys.below(11)) {
    case 0:
    case 1:
    case 2: return from(m_w.slotControls);
    case 3:
    case 4: return from(m_w.dividers);
    case 5: return from(m_w.endMarkers);
    case 6: return from(m_w.lines);
    case 7: return from(m_w.labels);
    case 8: return inside(m_w.fieldWidgets[size_t(m_keys.below(int(m_w.fieldWidgets.size())))]);
    case 9: return inside(m_w.buttons[size_t(m_keys.below(int(m_w.buttons.size())))]);
    // The window's geometry is in screen coordinates for a top-level window, so its corner is
    // taken off again: a window at 100,50 and a draw of 130,90 give 30,40.
    default: return inside(&m_w.window) - m_w.window.geometry().topLeft();
    }
}

// A context menu stays open until the user picks an entry or leaves it.
void SoakEvents::answerPopups()
{
    bool answered = false;
    // The limit keeps a popup that will not close, or one that keeps opening another, from holding
    // the run forever.
    for (int guard = 0; guard < 4; ++guard) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        answered = true;
        if (auto *menu = qobject_cast<QMenu *>(popup)) {
            QList<QAction *> entries;
            for (QAction *action : menu->actions()) {
                // Separators, disabled entries and submenus are left out. A disabled Paste is thus
                // never chosen, and the menu is closed without an action.
                if (!action->isSeparator() && action->isEnabled() && !action->menu())
                    entries << action;
            }
            QAction *chosen = nullptr;
            // Looked up in QLineEdit's own translations so that it matches in any language. The
            // part of an entry's text after the tab is the shortcut hint and is cut off before
            // comparing.
            const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
            for (QAction *action : entries) {
                if (m_event.wantsMenuPaste && action->text().section(u'\t', 0, 0) == paste)
                    chosen = action;
            }
            if (!m_event.wantsMenuPaste && !entries.isEmpty() && m_keys.chance(70))
                chosen = entries.at(m_keys.below(int(entries.size())));
            if (chosen) {
                m_recent.back() += QStringLiteral(" menu ") + chosen->text().section(u'\t', 0, 0);
                static const QStringList kEditing{QStringLiteral("&Undo"), QStringLiteral("&Redo"),
                                                  QStringLiteral("Cu&t"), QStringLiteral("Delete")};
                // Notes that the entry may change text without being a paste, before it is
                // triggered.
                for (const QString &label : kEditing) {
                    if (chosen->text().section(u'\t', 0, 0)
                        == QCoreApplication::translate("QLineEdit", label.toLatin1().constData()))
                        m_event.menuEdited = true;
                }
                // Triggered before the popup is closed, as closing may delete the menu together
                // with its actions.
                chosen->trigger();
            }
        }
        popup->close();
    }
    // Menus deleted on close wait for a deferred delete event, which is sent here so that they are
    // gone before the check runs. With a null receiver, other pending deletions run too.
    if (answered)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SoakEvents::reportFailure()
{
    // m_done already includes the failing step, so a failure in the very first one is reported as
    // event 1.
    qWarning().noquote() << "soak: failed at event" << m_done << "; the events before it, oldest first:";
    for (const QString &what : m_recent)
        qWarning().noquote() << "  " << what;
}

} // namespace slotwise::soak
