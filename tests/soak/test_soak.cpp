// Random events into the real main window: keystrokes of every kind into the
// focused control, presses of all three buttons anywhere, button clicks,
// paste attempts by every route and whole entries typed and removed, with the
// window's invariants checked after every single event.
//
// SLOTWISE_SOAK_SEED replays a run, SLOTWISE_SOAK_EVENTS sets its length; the
// seed is printed first, and a failure prints the events that led to it.

#include "soakkeys.h"

#include "printfakes.h"

#include "examtable.h"
#include "fieldrules.h"
#include "gridwidgets.h"
#include "guardedfield.h"
#include "leadingnumber.h"
#include "mainwindow.h"
#include "messages.h"
#include "twips.h"
#include "weekgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <deque>
#include <random>

using namespace slotwise;
using namespace slotwise::soak;
using namespace slotwise::testing;

// Compares only when the values differ, so that passing costs next to nothing
// and a failure still shows both values.
#define SOAK_COMPARE(actual, expected)                                                             \
    do {                                                                                           \
        if (!((actual) == (expected)))                                                             \
            QCOMPARE(actual, expected);                                                            \
    } while (false)

#define SOAK_VERIFY(condition, what)                                                               \
    do {                                                                                           \
        if (!(condition))                                                                          \
            QVERIFY2(condition, qPrintable(what));                                                 \
    } while (false)

#define SOAK_RETURN_IF_FAILED()                                                                    \
    do {                                                                                           \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace {

constexpr qint64 kDefaultEvents = 50000;
constexpr size_t kRecentEvents = 60;

constexpr std::array<FieldId, 9> kEntryFields{
    FieldId::Text1, FieldId::Text3, FieldId::Text2, FieldId::Text9, FieldId::Text10,
    FieldId::Text4, FieldId::Text7, FieldId::Text5, FieldId::Text8,
};
constexpr std::array<FieldId, 6> kPaddedFields{
    FieldId::Text2, FieldId::Text9, FieldId::Text7, FieldId::Text8, FieldId::Text4, FieldId::Text5,
};

enum class Button : std::uint8_t { Ok, Remove, RemoveAll, Print };
constexpr std::array<const char *, 4> kButtonNames{"Command2", "Command3", "Command4", "Command5"};

class SoakClock final : public Clock {
public:
    [[nodiscard]] QDate today() const override { return QDate(2027, 3, 5); }
};

qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

int index(FieldId id)
{
    return int(id) - 1;
}

QString padded(const QString &text)
{
    return !text.isEmpty() && text.size() < 2 ? u'0' + text : text;
}

bool isPadded(FieldId id)
{
    return std::find(kPaddedFields.begin(), kPaddedFields.end(), id) != kPaddedFields.end();
}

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

// A complete subject name: one or more letters, then exactly three digits.
bool isCompleteNameText(const QString &text)
{
    const qsizetype letters = text.size() - 3;
    if (letters < 1)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (i < letters ? !letter : (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

// The latch a name text calls for: open without a digit, else latched at the
// letters before the first digit + 3.
struct NameLatchText {
    bool latched = false;
    int expectedLength = 0;
};

NameLatchText latchOf(const QString &text)
{
    const qsizetype firstDigit = std::find_if(text.begin(), text.end(),
                                              [](QChar c) { return c >= u'0' && c <= u'9'; })
        - text.begin();
    if (firstDigit == text.size())
        return {};
    return {true, int(firstDigit) + 3};
}

bool isDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Everything the checks compare before and after one event.
struct Snapshot {
    std::array<QString, WeekGrid::SlotCount> slotText;
    std::array<TwipRect, WeekGrid::SlotCount> block;
    std::array<int, WeekGrid::DividerCount> dividerLeft{};
    QString chosen;
    std::array<ExamCells, ExamTable::RowCount> rows;
    std::array<QString, 10> fields;
    bool entryEnabled = true;
    bool removeEnabled = false;
    FormVariables vars;
};

// What one event was, as far as the checks need to know.
struct Event {
    QString what;
    bool keys = false;          // keystrokes reached the window
    bool pasteByKey = false;    // a paste key: the modifiers' key-down may delete a selection
    bool pasteDirect = false;   // a paste by menu, middle button or drop: nothing may change
    bool wantsMenuPaste = false;
    bool menuEdited = false;    // a context-menu entry that edits text was chosen
    QWidget *target = nullptr;  // what the mouse pressed
    Qt::MouseButton button = Qt::NoButton;
    int presses = 0;            // a double click presses twice
};

} // namespace

class Soak {
public:
    explicit Soak(quint64 seed)
        : m_rng(seed)
        , m_keys(m_rng)
    {
        m_printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
        m_dialog.answer = [this](PrintDialogRecord &record) {
            switch (m_keys.below(4)) {
            case 0: return qint32(0);
            case 1: return confirmChoice(printerChoice(QStringLiteral("Laser_2")))(record);
            case 2: return confirmChoice(printerChoice(QStringLiteral("Gone")))(record);
            default: return confirmChoice(fileChoice(QStringLiteral("/nonexistent/sheet.pdf")))(record);
            }
        };
        m_window.setMessageService(&m_messages);
        m_window.setClock(&m_clock);
        m_window.setPrintSystem(&m_dialog, &m_printers);
        classifyControls();
        for (size_t b = 0; b < kButtonNames.size(); ++b) {
            auto *button = m_window.findChild<QPushButton *>(QLatin1String(kButtonNames[b]));
            m_buttons[b] = button;
            QObject::connect(button, &QPushButton::clicked, [this, b] { ++m_clicks[b]; });
        }
        m_window.show();
        m_window.activateWindow();
    }

    bool start() { return QTest::qWaitForWindowActive(&m_window); }

    void run(qint64 events)
    {
        while (m_done < events && !QTest::currentTestFailed())
            nextEvent();
        if (QTest::currentTestFailed())
            reportFailure();
    }

    [[nodiscard]] qint64 done() const { return m_done; }
    [[nodiscard]] int accepted() const { return m_accepted; }
    [[nodiscard]] int fullTables() const { return m_fullTables; }
    [[nodiscard]] const QMap<QString, int> &messageCounts() const { return m_messageCounts; }

    void noteWarning(const QString &text) { m_warnings << text; }

private:
    // Which event comes next, and the composite ones.

    void nextEvent()
    {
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

    void keyEvent()
    {
        const KeySpec key = m_keys.pick();
        const int repeats = m_keys.chance(5) ? 2 + m_keys.below(4) : 1;
        step(QStringLiteral("key %1 mods %2 text %3 x%4").arg(key.key, 0, 16).arg(int(key.modifiers), 0, 16)
                 .arg(describe(key.text)).arg(repeats),
             [&] { stroke(key, repeats); });
    }

    // Two keys down at once, released in either order.
    void rolloverEvent()
    {
        // A space first: at a number field's cap only control codes get in.
        const KeySpec first = m_keys.chance(40) ? KeySpec{Qt::Key_Space, {}, QStringLiteral(" ")} : m_keys.printable();
        const KeySpec second = m_keys.printable();
        const bool secondUpFirst = m_keys.chance(50);
        step(QStringLiteral("rollover %1 %2%3").arg(describe(first.text), describe(second.text),
                                                    secondUpFirst ? QString() : QStringLiteral(" outer first")),
             [&] {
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

    void mouseEvent()
    {
        static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        const Qt::MouseButton button = kButtons[m_keys.below(3)];
        const QPoint p = randomPoint();
        const bool twice = m_keys.chance(10);
        press(p, button, twice);
    }

    void buttonEvent()
    {
        const int roll = m_keys.below(100);
        const Button b = roll < 60 ? Button::Ok : roll < 84 ? Button::Remove : roll < 86 ? Button::RemoveAll : Button::Print;
        if (b == Button::Print)
            m_printers.failStart = m_keys.chance(30);
        QWidget *button = m_buttons[size_t(b)];
        if (m_keys.chance(80)) {
            press(button->geometry().center(), Qt::LeftButton, false);
        } else {
            // Through the keyboard: focus the button, then Space.
            button->setFocus(Qt::TabFocusReason);
            stepKey({Qt::Key_Space, {}, QStringLiteral(" ")});
        }
    }

    void pasteEvent()
    {
        static const QStringList kClipboard{
            QStringLiteral("21"), QStringLiteral("CS101"), QStringLiteral("x"), QStringLiteral("12345"),
            QStringLiteral("2 0"), QString(40, u'9'), QStringLiteral("ab\tcd\n"), QString(QChar(0x0663)),
            QStringLiteral("\U0001F600"), QString(),
        };
        const QString text = kClipboard.at(m_keys.below(int(kClipboard.size())));
        QGuiApplication::clipboard()->setText(text);
        if (QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        GuardedField *field = m_fields[size_t(m_keys.below(int(m_fields.size())))];
        if (m_keys.chance(50) && field->isEnabled())
            press(field->geometry().center(), Qt::LeftButton, false);
        SOAK_RETURN_IF_FAILED();

        const QString what = QStringLiteral("paste %1 into %2 by ").arg(describe(text), field->objectName());
        switch (m_keys.below(8)) {
        case 0:
            stepPasteKey(what + QStringLiteral("Ctrl+V (X)"), {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")});
            break;
        case 1:
            stepPasteKey(what + QStringLiteral("Ctrl+V (QTest)"), {Qt::Key_V, Qt::ControlModifier, QStringLiteral("v")});
            break;
        case 2:
            stepPasteKey(what + QStringLiteral("Shift+Insert"), {Qt::Key_Insert, Qt::ShiftModifier, QString()});
            break;
        case 3:
            stepPasteKey(what + QStringLiteral("Ctrl+Shift+Insert"),
                         {Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, QString()});
            break;
        case 4:
            stepPasteKey(what + QStringLiteral("F18"), {Qt::Key_F18, {}, QString()});
            break;
        case 5:
            step(what + QStringLiteral("context menu"), [&] {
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
                QMimeData mime;
                mime.setText(text);
                QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(field, &enter);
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
    void typeEntry()
    {
        // Mostly good values from a few dates and hours, so that exams share
        // days, clash and fill the table; now and then one that is refused.
        const auto pick = [this](const QStringList &good, const QStringList &bad) {
            const QStringList &list = bad.isEmpty() || m_keys.chance(88) ? good : bad;
            return list.at(m_keys.below(int(list.size())));
        };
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
        press(m_fields[index(FieldId::Text1)]->geometry().center(), Qt::LeftButton, false);
        for (size_t i = 0; i < values.size() && !QTest::currentTestFailed(); ++i) {
            if (i > 0)
                stepKey({Qt::Key_Tab, {}, QStringLiteral("\t")});
            emptyFocusedField();
            if (!m_keys.chance(2))
                typeText(values[i]);
        }
        SOAK_RETURN_IF_FAILED();
        if (m_keys.chance(50)) {
            stepKey({Qt::Key_Tab, {}, QStringLiteral("\t")});
            stepKey({Qt::Key_Space, {}, QStringLiteral(" ")});
        } else {
            press(m_buttons[size_t(Button::Ok)]->geometry().center(), Qt::LeftButton, false);
        }
    }

    // A name typed into the remove field, then "Remove".
    void typeRemoval()
    {
        QString name;
        const int row = 1 + m_keys.below(ExamTable::RowCount);
        if (m_keys.chance(70) && !m_window.examTable().rowIsFree(row))
            name = m_window.examTable().examCells(row).subject;
        else
            name = m_keys.chance(50) ? QStringLiteral("CS101") : QStringLiteral("MA20");
        if (m_keys.chance(30))
            name = name.toLower();
        press(m_fields[index(FieldId::Text6)]->geometry().center(), Qt::LeftButton, false);
        emptyFocusedField();
        typeText(name);
        SOAK_RETURN_IF_FAILED();
        press(m_buttons[size_t(Button::Remove)]->geometry().center(), Qt::LeftButton, false);
    }

    void emptyFocusedField()
    {
        auto *field = qobject_cast<GuardedField *>(m_window.focusWidget());
        if (!field)
            return;
        stepKey({Qt::Key_End, {}, QString()});
        for (qsizetype n = field->text().size(); n > 0 && !QTest::currentTestFailed(); --n)
            stepKey({Qt::Key_Backspace, {}, QStringLiteral("\b")});
    }

    void typeText(const QString &text)
    {
        for (QChar c : text) {
            if (QTest::currentTestFailed())
                return;
            const char16_t u = c.unicode();
            if (u >= u'0' && u <= u'9') {
                const bool keypad = m_keys.chance(30);
                stepKey({Qt::Key_0 + (u - u'0'), keypad ? Qt::KeypadModifier : Qt::NoModifier, QString(c)});
            } else if (u >= u'a' && u <= u'z') {
                stepKey({Qt::Key_A + (u - u'a'), {}, QString(c)});
            } else if (u >= u'A' && u <= u'Z') {
                stepKey({Qt::Key_A + (u - u'A'), Qt::ShiftModifier, QString(c)});
            }
        }
    }

    // Single events, each checked on its own.

    void stepKey(const KeySpec &key)
    {
        step(QStringLiteral("key %1 text %2").arg(key.key, 0, 16).arg(describe(key.text)),
             [&] { stroke(key, 1); });
    }

    void stepPasteKey(const QString &what, const KeySpec &key)
    {
        step(what, [&] {
            m_event.pasteByKey = true;
            stroke(key, 1);
        });
    }

    // A press at a point of the client area goes to whichever control is
    // topmost there, as the platform would deliver it.
    void press(QPoint p, Qt::MouseButton button, bool twice)
    {
        QWidget *target = m_window.childAt(p);
        if (!target)
            target = &m_window;
        if (qobject_cast<QAbstractButton *>(target))
            twice = false;
        step(QStringLiteral("%1 %2 at %3,%4 on %5")
                 .arg(twice ? u"double" : u"press")
                 .arg(button == Qt::LeftButton ? u"left" : button == Qt::RightButton ? u"right" : u"middle")
                 .arg(p.x()).arg(p.y()).arg(target->objectName()),
             [&] {
                 m_event.target = target;
                 m_event.button = button;
                 m_event.presses = twice ? 2 : 1;
                 const QPoint local = target->mapFrom(&m_window, p);
                 QTest::mousePress(target, button, {}, local);
                 QTest::mouseRelease(target, button, {}, local);
                 if (twice) {
                     QTest::mouseDClick(target, button, {}, local);
                     QTest::mouseRelease(target, button, {}, local);
                 }
                 if (button == Qt::RightButton) {
                     QContextMenuEvent menu(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
                     QApplication::sendEvent(target, &menu);
                 }
             });
    }

    void sendKey(QEvent::Type type, const KeySpec &key, bool autoRepeat = false)
    {
        qt_handleKeyEvent(m_window.windowHandle(), type, key.key, key.modifiers, key.text, autoRepeat);
    }

    // One keystroke: its modifiers go down first; a held key repeats with
    // auto-repeated releases between; the modifiers come up before or after
    // the key, as X delivers them either way.
    void stroke(const KeySpec &key, int repeats)
    {
        static constexpr struct { Qt::KeyboardModifier modifier; int key; } kModifierKeys[] = {
            {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control},
            {Qt::AltModifier, Qt::Key_Alt}, {Qt::MetaModifier, Qt::Key_Meta},
        };
        m_event.keys = true;
        Qt::KeyboardModifiers held;
        for (const auto &m : kModifierKeys) {
            if (key.modifiers & m.modifier) {
                sendKey(QEvent::KeyPress, {m.key, held, QString()});
                held |= m.modifier;
            }
        }
        for (int i = 0; i < repeats; ++i) {
            if (i > 0)
                sendKey(QEvent::KeyRelease, key, true);
            sendKey(QEvent::KeyPress, key, i > 0);
        }
        const bool modifiersFirst = held && m_keys.chance(30);
        const auto releaseModifiers = [&] {
            for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
                if (held & it->modifier)
                    sendKey(QEvent::KeyRelease, {it->key, held, QString()});
                held &= ~Qt::KeyboardModifiers(it->modifier);
            }
        };
        if (modifiersFirst) {
            releaseModifiers();
            sendKey(QEvent::KeyRelease, {key.key, key.modifiers & Qt::KeypadModifier, key.text});
        } else {
            sendKey(QEvent::KeyRelease, key);
            releaseModifiers();
        }
    }

    QPoint randomPoint()
    {
        const auto inside = [this](const QWidget *w) {
            const QRect r = w->geometry();
            return QPoint(r.left() + m_keys.below(std::max(1, r.width())),
                          r.top() + m_keys.below(std::max(1, r.height())));
        };
        const auto from = [&](const std::vector<QWidget *> &list) {
            return inside(list[size_t(m_keys.below(int(list.size())))]);
        };
        switch (m_keys.below(11)) {
        case 0: case 1: case 2: return from(m_slotControls);
        case 3: case 4: return from(m_dividers);
        case 5: return from(m_endMarkers);
        case 6: return from(m_lines);
        case 7: return from(m_labels);
        case 8: return from(m_fieldWidgets);
        case 9: return inside(m_buttons[size_t(m_keys.below(int(m_buttons.size())))]);
        default: return inside(&m_window) - m_window.geometry().topLeft();
        }
    }

    // Runs one event and checks everything after it.
    template<typename Perform>
    void step(const QString &what, Perform &&perform)
    {
        const Snapshot before = snapshot();
        m_event = Event{};
        m_event.what = what;
        m_clicks = {};
        m_messages.shown.clear();
        m_recent.push_back(what);
        if (m_recent.size() > kRecentEvents)
            m_recent.pop_front();

        perform();
        answerPopups();
        ++m_done;
        check(before);
    }

    // A context menu stays open until the user picks an entry or leaves it.
    void answerPopups()
    {
        bool answered = false;
        for (int guard = 0; guard < 4; ++guard) {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                break;
            answered = true;
            if (auto *menu = qobject_cast<QMenu *>(popup)) {
                QList<QAction *> entries;
                for (QAction *action : menu->actions()) {
                    if (!action->isSeparator() && action->isEnabled() && !action->menu())
                        entries << action;
                }
                QAction *chosen = nullptr;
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
                    for (const QString &label : kEditing) {
                        if (chosen->text().section(u'\t', 0, 0)
                            == QCoreApplication::translate("QLineEdit", label.toLatin1().constData()))
                            m_event.menuEdited = true;
                    }
                    chosen->trigger();
                }
            }
            popup->close();
        }
        if (answered)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The state before an event and the checks after it.

    void classifyControls()
    {
        for (QWidget *w : m_window.findChildren<QWidget *>()) {
            const QString name = w->objectName();
            if (WeekGrid::slotAt(name)) {
                m_slotControls.push_back(w);
            } else if (const std::optional<int> d = WeekGrid::dividerAt(name)) {
                (kDividers[*d].isEndMarker() ? m_endMarkers : m_dividers).push_back(w);
                m_dividerWidgets[size_t(*d)] = w;
            } else if (auto *field = qobject_cast<GuardedField *>(w)) {
                m_fieldWidgets.push_back(w);
                m_fields[size_t(index(field->fieldId()))] = field;
            } else if (qobject_cast<LineShape *>(w)) {
                m_lines.push_back(w);
            } else if (auto *label = qobject_cast<QLabel *>(w)) {
                m_labels.push_back(w);
                if (name.startsWith(u"sub"))
                    m_cellLabels.insert(name, label);
            }
        }
        for (int s = 0; s < WeekGrid::SlotCount; ++s) {
            m_blocks[size_t(s)] = m_window.findChild<QLabel *>(QLatin1String(kSlots[s].block));
            m_tags[size_t(s)] = m_window.findChild<QLabel *>(QLatin1String(kSlots[s].tag));
        }
        m_title = m_window.findChild<QLabel *>(QStringLiteral("Title"));
        for (int row = 1; row <= ExamTable::RowCount; ++row) {
            for (const char *suffix : {"d", "", "s", "t"}) {
                const QString name = QStringLiteral("sub%1%2").arg(row).arg(QLatin1String(suffix));
                m_cells[size_t(row - 1)].push_back(m_cellLabels.value(name));
            }
        }
    }

    Snapshot snapshot()
    {
        Snapshot s;
        const WeekGrid &grid = m_window.grid();
        for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
            s.slotText[size_t(slot)] = grid.slotText(slot);
            s.block[size_t(slot)] = grid.blockRect(slot);
        }
        for (int d = 0; d < WeekGrid::DividerCount; ++d)
            s.dividerLeft[size_t(d)] = grid.dividerLeft(d);
        s.chosen = grid.chosenSubject();
        for (int row = 1; row <= ExamTable::RowCount; ++row)
            s.rows[size_t(row - 1)] = m_window.examTable().examCells(row);
        for (GuardedField *field : m_fields)
            s.fields[size_t(index(field->fieldId()))] = field->text();
        s.entryEnabled = m_entryEnabled;
        s.removeEnabled = m_removeEnabled;
        s.vars = m_window.formVariables();
        return s;
    }

    [[nodiscard]] int clicksOf(Button b) const { return m_clicks[size_t(b)]; }

    void check(const Snapshot &before)
    {
        const int totalClicks = m_clicks[0] + m_clicks[1] + m_clicks[2] + m_clicks[3];
        SOAK_VERIFY(totalClicks <= 1, QStringLiteral("%1 button clicks in one event").arg(totalClicks));
        SOAK_VERIFY(!QApplication::activePopupWidget(), QStringLiteral("a popup stayed open"));
        SOAK_VERIFY(m_warnings.isEmpty(), m_warnings.join(u'\n'));
        if (clicksOf(Button::Ok))
            SOAK_VERIFY(before.entryEnabled, QStringLiteral("a disabled Ok was clicked"));
        if (clicksOf(Button::Remove) || clicksOf(Button::RemoveAll))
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
        if (QWidget *focus = m_window.focusWidget())
            SOAK_VERIFY(focus->isEnabled(), QStringLiteral("focus on the disabled ") + focus->objectName());
    }

    // The grid: what presses on slots and Dividers must have done, then the
    // model's invariants, then the window against the model.
    void checkGrid(const Snapshot &before)
    {
        std::array<QString, WeekGrid::SlotCount> texts = before.slotText;
        std::array<TwipRect, WeekGrid::SlotCount> blocks = before.block;
        std::array<int, WeekGrid::DividerCount> dividers = before.dividerLeft;
        m_expectedMessages.clear();

        const QString targetName = m_event.target ? m_event.target->objectName() : QString();
        SOAK_VERIFY(!qobject_cast<LineShape *>(m_event.target), QStringLiteral("a line took a press: ") + targetName);
        for (int i = 0; i < m_event.presses; ++i) {
            if (const std::optional<int> slot = WeekGrid::slotAt(targetName)) {
                QString &text = texts[size_t(*slot)];
                if (m_event.button == Qt::LeftButton) {
                    if (before.chosen.isEmpty())
                        m_expectedMessages << QString::fromUtf16(msg::NoSubjectToAdd);
                    else if (!text.isEmpty())
                        m_expectedMessages << QString::fromUtf16(msg::ClassTimeClash);
                    else
                        text = before.chosen;
                } else if (m_event.button == Qt::RightButton) {
                    if (text.isEmpty())
                        m_expectedMessages << QString::fromUtf16(msg::NoSubjectToRemove);
                    text.clear();
                }
            } else if (const std::optional<int> d = WeekGrid::dividerAt(targetName)) {
                const DividerSpec &layout = kDividers[size_t(*d)];
                int step = 0;
                if (m_event.button == Qt::RightButton)
                    step = 50;
                else if (m_event.button == Qt::LeftButton || targetName == u"Label47")
                    step = -50;
                if (layout.isEndMarker())
                    step = 0;
                if (step != 0) {
                    TwipRect &left = blocks[size_t(layout.leftSlot)];
                    TwipRect &right = blocks[size_t(layout.rightSlot)];
                    if (left.width + step >= 0 && right.width - step >= 0) {
                        dividers[size_t(*d)] += step;
                        left.width += step;
                        right.left += step;
                        right.width -= step;
                    }
                }
            }
        }
        if (clicksOf(Button::Remove)) {
            const QString name = before.fields[size_t(index(FieldId::Text6))].toUpper();
            for (QString &text : texts) {
                if (text == name)
                    text.clear();
            }
        }
        if (clicksOf(Button::RemoveAll)) {
            for (QString &text : texts)
                text.clear();
        }

        const WeekGrid &grid = m_window.grid();
        const QColor occupied = toQColor(ColourRole::MenuText);
        const QColor empty = toQColor(ColourRole::InactiveCaptionText);
        for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
            const QString name = QLatin1String(kSlots[slot].block);
            const TwipRect block = grid.blockRect(slot);
            const TwipRect tag = grid.tagRect(slot);
            SOAK_COMPARE(grid.slotText(slot), texts[size_t(slot)]);
            SOAK_COMPARE(grid.isOccupied(slot), !grid.slotText(slot).isEmpty());
            SOAK_COMPARE(block.left, blocks[size_t(slot)].left);
            SOAK_COMPARE(block.width, blocks[size_t(slot)].width);
            SOAK_COMPARE(tag.left, block.left);
            SOAK_COMPARE(tag.width, block.width);
            SOAK_VERIFY(block.width >= 0, name + QStringLiteral(" has a negative width"));
            SOAK_COMPARE(block.top, kSlots[slot].blockRect.top);
            SOAK_COMPARE(tag.top, kSlots[slot].tagRect.top);

            const QLabel *blockLabel = m_blocks[size_t(slot)];
            const QLabel *tagLabel = m_tags[size_t(slot)];
            SOAK_COMPARE(tagLabel->text(), grid.slotText(slot));
            SOAK_COMPARE(blockLabel->text(), QString());
            const QColor bg = grid.isOccupied(slot) ? occupied : empty;
            SOAK_COMPARE(blockLabel->palette().color(QPalette::Window), bg);
            SOAK_COMPARE(tagLabel->palette().color(QPalette::Window), bg);
            SOAK_COMPARE(blockLabel->geometry(), Twips::rect(block));
            SOAK_COMPARE(tagLabel->geometry(), Twips::rect(tag));
        }
        for (int d = 0; d < WeekGrid::DividerCount; ++d) {
            const DividerSpec &layout = kDividers[size_t(d)];
            SOAK_COMPARE(grid.dividerLeft(d), dividers[size_t(d)]);
            SOAK_COMPARE(m_dividerWidgets[size_t(d)]->geometry(), Twips::rect(grid.dividerRect(d)));
            if (layout.isEndMarker()) {
                SOAK_COMPARE(grid.dividerLeft(d), layout.rect.left);
                continue;
            }
            // A boundary carries the inner edges of its pair with it.
            const int moved = grid.dividerLeft(d) - layout.rect.left;
            SOAK_COMPARE(grid.blockRect(layout.leftSlot).right(), kSlots[layout.leftSlot].blockRect.right() + moved);
            SOAK_COMPARE(grid.blockRect(layout.rightSlot).left, kSlots[layout.rightSlot].blockRect.left + moved);
        }
        // The outer edges of every row stay where they started.
        for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
            const bool firstOfRow = slot == 0 || kSlots[slot - 1].row != kSlots[slot].row;
            const bool lastOfRow = slot + 1 == WeekGrid::SlotCount || kSlots[slot + 1].row != kSlots[slot].row;
            if (firstOfRow)
                SOAK_COMPARE(grid.blockRect(slot).left, kSlots[slot].blockRect.left);
            if (lastOfRow)
                SOAK_COMPARE(grid.blockRect(slot).right(), kSlots[slot].blockRect.right());
        }
    }

    [[nodiscard]] static ExamCells expectedRow(const Snapshot &before)
    {
        const auto field = [&](FieldId id) { return before.fields[size_t(index(id))]; };
        const auto pad = [&](FieldId id) { return padded(field(id)); };
        return {
            pad(FieldId::Text2) + u'/' + pad(FieldId::Text9) + u'/' + field(FieldId::Text10),
            field(FieldId::Text1).toUpper(),
            field(FieldId::Text3),
            pad(FieldId::Text4) + u':' + pad(FieldId::Text7) + QStringLiteral(" - ") + pad(FieldId::Text5)
                + u':' + pad(FieldId::Text8),
        };
    }

    void checkTable(const Snapshot &before)
    {
        const ExamTable &table = m_window.examTable();
        const QString removed = before.fields[size_t(index(FieldId::Text6))].toUpper();
        int written = 0;
        for (int row = 1; row <= ExamTable::RowCount; ++row) {
            const ExamCells cells = table.examCells(row);
            const ExamCells &was = before.rows[size_t(row - 1)];
            const bool free = cells.subject.isEmpty();
            SOAK_COMPARE(table.rowIsFree(row), free);
            if (free) {
                SOAK_COMPARE(cells, ExamCells{});
            } else {
                SOAK_VERIFY(!cells.date.isEmpty() && !cells.section.isEmpty() && !cells.time.isEmpty(),
                            QStringLiteral("row %1 written in part").arg(row));
                for (int other = row + 1; other <= ExamTable::RowCount; ++other)
                    SOAK_VERIFY(table.examCells(other).subject != cells.subject,
                                QStringLiteral("rows %1 and %2 hold %3").arg(row).arg(other).arg(cells.subject));
            }
            const std::vector<QLabel *> &labels = m_cells[size_t(row - 1)];
            SOAK_COMPARE(labels[0]->text(), cells.date);
            SOAK_COMPARE(labels[1]->text(), cells.subject);
            SOAK_COMPARE(labels[2]->text(), cells.section);
            SOAK_COMPARE(labels[3]->text(), cells.time);

            if (clicksOf(Button::RemoveAll)) {
                SOAK_VERIFY(free, QStringLiteral("row %1 survived Remove All").arg(row));
            } else if (clicksOf(Button::Remove)) {
                SOAK_COMPARE(cells, was.subject == removed ? ExamCells{} : was);
            } else if (clicksOf(Button::Ok) && !(cells == was)) {
                ++written;
                SOAK_VERIFY(was.subject.isEmpty(), QStringLiteral("Ok overwrote row %1").arg(row));
                SOAK_COMPARE(std::optional<int>(row), firstFreeRow(before));
                SOAK_COMPARE(cells, expectedRow(before));
                SOAK_VERIFY(isCompleteNameText(cells.subject), QStringLiteral("Ok wrote the name ") + cells.subject);
            } else if (!clicksOf(Button::Ok)) {
                SOAK_COMPARE(cells, was);
            }
        }
        SOAK_VERIFY(written <= 1, QStringLiteral("one Ok wrote %1 rows").arg(written));
        if (written) {
            ++m_accepted;
            SOAK_COMPARE(m_messages.shown, QStringList());
        }
        if (clicksOf(Button::Ok) && !firstFreeRow(before))
            ++m_fullTables;
    }

    [[nodiscard]] static std::optional<int> firstFreeRow(const Snapshot &s)
    {
        for (int row = 1; row <= ExamTable::RowCount; ++row) {
            if (s.rows[size_t(row - 1)].subject.isEmpty())
                return row;
        }
        return std::nullopt;
    }

    void checkChosen(const Snapshot &before)
    {
        const QString chosen = m_window.grid().chosenSubject();
        SOAK_COMPARE(m_title->text(), chosen);
        const QString typed = before.fields[size_t(index(FieldId::Text1))];
        if (clicksOf(Button::Ok)) {
            SOAK_VERIFY(chosen == before.chosen || chosen == typed || chosen == typed.toUpper(),
                        QStringLiteral("Ok chose ") + chosen);
        } else if (clicksOf(Button::Remove)) {
            const QString name = before.fields[size_t(index(FieldId::Text6))].toUpper();
            SOAK_COMPARE(chosen, before.chosen == name ? QString() : before.chosen);
        } else if (clicksOf(Button::RemoveAll)) {
            SOAK_COMPARE(chosen, QString());
        } else {
            SOAK_COMPARE(chosen, before.chosen);
        }
    }

    void checkFields(const Snapshot &before)
    {
        const bool tableEmpty = tableIsEmpty();
        for (GuardedField *field : m_fields) {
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
                            field->objectName() + QStringLiteral(" holds ") + text + QStringLiteral(", longer than its cap"));
            }

            if (clicksOf(Button::RemoveAll)) {
                SOAK_COMPARE(text, QString());
            } else if (clicksOf(Button::Remove)) {
                if (id == FieldId::Text6)
                    SOAK_COMPARE(text, tableEmpty ? QString() : was.toUpper());
                else
                    SOAK_COMPARE(text, was);
            } else if (clicksOf(Button::Ok)) {
                const bool padding = isPadded(id);
                SOAK_VERIFY(text == was || text.isEmpty() || (padding && text == padded(was))
                                || (id == FieldId::Text1 && text == was.toUpper()),
                            field->objectName() + QStringLiteral(": ") + was + QStringLiteral(" became ") + text);
                if (id == FieldId::Text6)
                    SOAK_COMPARE(text, was);
            } else if (m_event.pasteDirect) {
                SOAK_COMPARE(text, was);
            } else if (m_event.pasteByKey) {
                SOAK_VERIFY(isSubsequence(text, was), field->objectName() + QStringLiteral(": paste made ") + was + QStringLiteral(" into ") + text);
            } else if (!m_event.keys && !m_event.menuEdited) {
                SOAK_COMPARE(text, was);
            }
        }
    }

    [[nodiscard]] bool tableIsEmpty()
    {
        for (int row = 1; row <= ExamTable::RowCount; ++row) {
            if (!m_window.examTable().rowIsFree(row))
                return false;
        }
        return true;
    }

    // What the presses of this event must have left enabled, and what holds
    // whatever the history: the remove controls are on exactly while the table
    // holds a subject, and the entry panel is off only while no row is free.
    void checkEnabledStates()
    {
        const ExamTable &table = m_window.examTable();
        const bool empty = tableIsEmpty();
        if (clicksOf(Button::Ok)) {
            if (!table.firstFreeRow())
                m_entryEnabled = false;
            if (!table.rowIsFree(1))
                m_removeEnabled = true;
        } else if (clicksOf(Button::Remove)) {
            m_entryEnabled = true;
            if (empty)
                m_removeEnabled = false;
        } else if (clicksOf(Button::RemoveAll)) {
            m_entryEnabled = true;
            m_removeEnabled = false;
        }
        SOAK_COMPARE(m_removeEnabled, !empty);
        if (!m_entryEnabled)
            SOAK_VERIFY(!table.firstFreeRow(), QStringLiteral("entry off with row %1 free").arg(*table.firstFreeRow()));

        for (GuardedField *field : m_fields) {
            const bool expected = field->fieldId() == FieldId::Text6 ? m_removeEnabled : m_entryEnabled;
            SOAK_COMPARE(field->isEnabled(), expected);
        }
        SOAK_COMPARE(m_buttons[size_t(Button::Ok)]->isEnabled(), m_entryEnabled);
        SOAK_COMPARE(m_buttons[size_t(Button::Remove)]->isEnabled(), m_removeEnabled);
        SOAK_COMPARE(m_buttons[size_t(Button::RemoveAll)]->isEnabled(), m_removeEnabled);
        SOAK_COMPARE(m_buttons[size_t(Button::Print)]->isEnabled(), true);
    }

    void checkVariables(const Snapshot &before)
    {
        const FormVariables &v = m_window.formVariables();
        SOAK_COMPARE(v.n, v.p);
        SOAK_COMPARE(v.c, v.d);
        SOAK_VERIFY(v.n == 0 || v.n == 1, QStringLiteral("n is %1").arg(v.n));
        SOAK_VERIFY(v.c == 0 || v.c == 1, QStringLiteral("c is %1").arg(v.c));
        SOAK_VERIFY(v.X >= 0 && v.X <= kNameMaxLength + 3, QStringLiteral("X is %1").arg(v.X));
        SOAK_VERIFY(v.m >= 0 && v.m <= kNameMaxLength + 3, QStringLiteral("m is %1").arg(v.m));
        SOAK_COMPARE(v.r, qint16(0));
        if (clicksOf(Button::Ok)) {
            SOAK_COMPARE(v.p, qint16(0));
            SOAK_COMPARE(v.X, before.vars.X);
        }
        if (clicksOf(Button::Remove)) {
            SOAK_COMPARE(v.d, qint16(0));
            SOAK_COMPARE(v.m, before.vars.m);
        }
        if (clicksOf(Button::RemoveAll)) {
            SOAK_COMPARE(v.p, qint16(0));
            SOAK_COMPARE(v.d, qint16(0));
            SOAK_COMPARE(v.X, before.vars.X);
            SOAK_COMPARE(v.m, before.vars.m);
        }
        // Whatever changed a name field's text (a key, a menu edit, or the
        // release step its focus-out runs), its latches describe that text.
        // Only the end of a press opens a latch over a text with digits.
        checkNameLatch(FieldId::Text1, v.n, v.X, before.vars.X, clicksOf(Button::Ok) || clicksOf(Button::RemoveAll));
        checkNameLatch(FieldId::Text6, v.c, v.m, before.vars.m, clicksOf(Button::Remove) || clicksOf(Button::RemoveAll));
    }

    void checkNameLatch(FieldId id, qint16 digitDown, qint16 expectedLength, qint16 expectedBefore, bool pressOpened)
    {
        const QString text = m_fields[size_t(index(id))]->text();
        const NameLatchText latch = latchOf(text);
        const QString what = m_fields[size_t(index(id))]->objectName() + QStringLiteral(" holds ") + text;
        if (latch.latched && digitDown == 1)
            SOAK_VERIFY(expectedLength == latch.expectedLength, what + QStringLiteral(", latched at %1").arg(expectedLength));
        else if (latch.latched)
            SOAK_VERIFY(pressOpened || expectedLength == expectedBefore, what + QStringLiteral(", open"));
        else
            SOAK_VERIFY(digitDown == 0, what + QStringLiteral(", latched"));
    }

    void checkMessages(const Snapshot &before)
    {
        const QStringList &shown = m_messages.shown;
        for (const QString &text : shown)
            ++m_messageCounts[text];
        if (clicksOf(Button::Ok)) {
            static const QStringList kAcceptance{
                QString::fromUtf16(msg::MissingInformation), QString::fromUtf16(msg::WrongDate),
                QString::fromUtf16(msg::WrongSection), QString::fromUtf16(msg::OldDate),
                QString::fromUtf16(msg::AlreadyOnTable), QString::fromUtf16(msg::CheckExamTime),
                QString::fromUtf16(msg::ExamClash), QString::fromUtf16(msg::UncompleteName),
                QString::fromUtf16(msg::TableFull),
            };
            SOAK_VERIFY(shown.size() <= 1, QStringLiteral("Ok showed ") + shown.join(u", "));
            for (const QString &text : shown)
                SOAK_VERIFY(kAcceptance.contains(text), QStringLiteral("Ok showed ") + text);
        } else if (clicksOf(Button::Remove)) {
            const QString name = before.fields[size_t(index(FieldId::Text6))].toUpper();
            const bool complete = isCompleteNameText(name);
            bool held = before.chosen == name;
            for (const QString &text : before.slotText)
                held = held || text == name;
            for (const ExamCells &cells : before.rows)
                held = held || cells.subject == name;
            QStringList expected;
            if (name.isEmpty())
                expected << QString::fromUtf16(msg::WriteASubject);
            if (!complete)
                expected << QString::fromUtf16(msg::UncompleteName);
            if (complete && !held)
                expected << QString::fromUtf16(msg::SubjectNotFound);
            SOAK_COMPARE(shown, expected);
        } else if (clicksOf(Button::Print)) {
            SOAK_VERIFY(shown.isEmpty() || shown == QStringList{QString::fromUtf16(msg::PrintFailed)},
                        QStringLiteral("Print showed ") + shown.join(u", "));
        } else {
            SOAK_COMPARE(shown, m_expectedMessages);
        }
    }

    static QString describe(const QString &text)
    {
        QString out(QChar(u'"'));
        for (QChar c : text) {
            if (c.unicode() < 32 || c.unicode() > 126)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
        return out + u'"';
    }

    void reportFailure()
    {
        qWarning().noquote() << "soak: failed at event" << m_done << "; the events before it, oldest first:";
        for (const QString &what : m_recent)
            qWarning().noquote() << "  " << what;
    }

    std::mt19937_64 m_rng;
    KeyPicker m_keys;
    RecordingMessages m_messages;
    SoakClock m_clock;
    FakeDialog m_dialog;
    FakePrinterServices m_printers;
    MainWindow m_window;

    std::vector<QWidget *> m_slotControls, m_dividers, m_endMarkers, m_lines, m_labels, m_fieldWidgets;
    std::array<QWidget *, WeekGrid::DividerCount> m_dividerWidgets{};
    std::array<QLabel *, WeekGrid::SlotCount> m_blocks{};
    std::array<QLabel *, WeekGrid::SlotCount> m_tags{};
    std::array<GuardedField *, 10> m_fields{};
    std::array<QPushButton *, 4> m_buttons{};
    std::array<std::vector<QLabel *>, ExamTable::RowCount> m_cells;
    QHash<QString, QLabel *> m_cellLabels;
    QLabel *m_title = nullptr;

    // The enabled states the clicks so far call for.
    bool m_entryEnabled = true;
    bool m_removeEnabled = false;

    Event m_event;
    std::array<int, 4> m_clicks{};
    QStringList m_expectedMessages;
    QStringList m_warnings;
    std::deque<QString> m_recent;
    qint64 m_done = 0;
    int m_accepted = 0;
    int m_fullTables = 0;
    QMap<QString, int> m_messageCounts;
};

namespace {

Soak *g_soak = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// Any warning from Qt during the run counts as a failure of the event that
// caused it, except the offscreen platform's notes on what it cannot do
// (raising a window, grabbing the keyboard for a popup menu).
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool platformLimit = text.startsWith(u"This plugin does not support");
    if (type != QtDebugMsg && type != QtInfoMsg && g_soak && !platformLimit && !text.startsWith(u"soak:"))
        g_soak->noteWarning(text);
    if (!platformLimit)
        g_previousHandler(type, context, text);
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void randomEvents();
};

void TestSoak::randomEvents()
{
    const quint64 seed = quint64(environmentNumber("SLOTWISE_SOAK_SEED", qint64(std::random_device{}() & 0x7fffffff)));
    const qint64 events = environmentNumber("SLOTWISE_SOAK_EVENTS", kDefaultEvents);
    qInfo().noquote() << QStringLiteral("soak: seed %1, %2 events (SLOTWISE_SOAK_SEED=%1 replays this run)")
                             .arg(seed).arg(events);

    Soak soak(seed);
    QVERIFY(soak.start());
    g_soak = &soak;
    g_previousHandler = qInstallMessageHandler(collectWarnings);
    QElapsedTimer timer;
    timer.start();
    soak.run(events);
    qInstallMessageHandler(g_previousHandler);
    g_soak = nullptr;

    QStringList counts;
    for (auto it = soak.messageCounts().begin(); it != soak.messageCounts().end(); ++it)
        counts << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    qInfo().noquote() << QStringLiteral("soak: seed %1, %2 events in %3 s; %4 subjects accepted, %5 presses of Ok on a "
                                        "full table; messages: %6")
                             .arg(seed).arg(soak.done()).arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                             .arg(soak.accepted()).arg(soak.fullTables()).arg(counts.join(u"; "));
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
