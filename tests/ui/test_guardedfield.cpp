/*
 * Drives form fields with simulated keys, input method text, menu entries, mouse clicks and drops,
 * then compares the field text, the shared form variables, the clipboard or the requests a field
 * makes. Most tests build a FieldForm, optionally with the paste guard on its fields, and feed it
 * through play, pasteBy or chooseMenuEntry. Table tests take their rows from the matching _data
 * slot, and short scripts stand for the keystrokes. The clipboard is shared by the whole process,
 * so init refills it before each run. Request tests swap in a recorder, which shows what the field
 * asked for without carrying it out.
 */
#include "guardedfield.h"
#include "pasteguard.h"

#include "fieldinput.h"
#include "formvariablestext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <array>
#include <memory>

using namespace slotwise;
using slotwise::testing::describe;
using slotwise::testing::dropText;
using slotwise::testing::menuEntry;
using slotwise::testing::openContextMenu;

namespace {

// A parent owning the form variables and the ten fields, guarded or not.
class FieldForm : public QWidget {
public:
    // Every field gets the same vars and filter, so state left by typing in one field is there for
    // the others. Those two members must therefore be declared in the form itself and not per
    // field.
    explicit FieldForm(bool guarded)
    {
        // FieldId values count from 1 and the array from 0: i = 0 creates FieldId(1), i = 9
        // creates FieldId(10). The accessor field() undoes the same shift.
        for (int i = 0; i < int(m_fields.size()); ++i) {
            m_fields[i] = new GuardedField(FieldId(i + 1), vars, filter, this);
            // Rows are 30 pixels apart and 24 high, so fields never overlap: the third covers y 60
            // to 83. A click at (5, 5) inside a field cannot hit its neighbour.
            m_fields[i]->setGeometry(0, 30 * i, 120, 24);
            if (guarded)
                installPasteGuard(m_fields[i]);
        }
    }
    ~FieldForm() override
    {
        // The fields are children, deleted by the QWidget destructor after this body, so the
        // pointers are still valid here. The call is made for unguarded forms too, where there is
        // nothing to take off.
        for (GuardedField *field : m_fields)
            removePasteGuard(field);
    }
    // There is no range check: the id must be one of the ten, 1 to 10, or the index leaves the
    // array.
    [[nodiscard]] GuardedField *field(FieldId id) const { return m_fields[int(id) - 1]; }

    FormVariables vars;
    KeystrokeFilter filter;

private:
    std::array<GuardedField *, 10> m_fields{};
};

// Turns text such as "n=1 X=5 p=1" into a FormVariables, to be compared with the form's own
// through describe. Inside FieldForm the member of the same name hides this function.
FormVariables vars(const QString &assignments)
{
    return testing::formVariables(assignments);
}

// Returns Qt::Key_unknown for a name outside the table. Callers must check for that, so that a
// misspelt script fails instead of sending a meaningless key.
Qt::Key namedKey(const QString &name)
{
    // Built once, on the first call. "Enter" gives Key_Return, the main key, and not Key_Enter,
    // which Qt uses for the keypad one.
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("BS"), Qt::Key_Backspace}, {QStringLiteral("Del"), Qt::Key_Delete},
        {QStringLiteral("Home"), Qt::Key_Home},    {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Left"), Qt::Key_Left},    {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("Ins"), Qt::Key_Insert},   {QStringLiteral("F18"), Qt::Key_F18},
        {QStringLiteral("Shift"), Qt::Key_Shift},  {QStringLiteral("Ctrl"), Qt::Key_Control},
    };
    return keys.value(name, Qt::Key_unknown);
}

// Plays a compact key script into a field: characters ("a", "1", "\""),
// named keys ("BS", "Home", "Ins"), "KP1" for keypad digits, "!" for Shift+1
// as X reports it, prefixes "S-", "C-", "CS-", "M-" for Shift, Ctrl, both and
// Alt, "+Ctrl"/"-Ctrl" to press or release a modifier alone, and the non-key
// steps "all" (select all), "sel:start,length", "at:position", "cut" (a cut
// request) and "menucut" (Cut chosen from the field's own context menu).
void chooseMenuEntry(GuardedField *field, const char *label);

// Tokens run strictly left to right, and the whole-word steps are tested before the fallback that
// reads a token as a key. A failed QVERIFY2 in here leaves only this function: the test is marked
// failed, but its caller goes on.
void play(GuardedField *field, const QString &script)
{
    // Blanks only separate tokens, so a script cannot type one directly; the token "Space" does
    // that.
    for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
        if (token == u"all") {
            field->selectAll();
        } else if (token.startsWith(u"sel:")) {
            // "sel:2,3" on CS101 selects 101. A negative length selects backwards: "sel:5,-5"
            // covers the whole name with the cursor left at its start.
            const QStringList range = token.mid(4).split(u',');
            field->setSelection(range.at(0).toInt(), range.at(1).toInt());
        } else if (token == u"cut") {
            field->request(FieldRequest::Cut);
        } else if (token == u"menucut") {
            chooseMenuEntry(field, "Cu&t");
        } else if (token.startsWith(u"at:")) {
            field->setCursorPosition(token.mid(3).toInt());
        } else if (token == u"!") {
            QTest::keyClick(field, Qt::Key_Exclam, Qt::ShiftModifier);
        } else if (token.startsWith(u"KP")) {
            // The digit key codes are consecutive, so "KP5" becomes Key_0 + 5 = Key_5. Only the
            // keypad modifier tells it from the top row.
            QTest::keyClick(field, Qt::Key(Qt::Key_0 + token.mid(2).toInt()), Qt::KeypadModifier);
        } else if (token.size() > 1 && (token.startsWith(u'+') || token.startsWith(u'-'))) {
            // The size test above keeps a lone "+" or "-" out of this branch, so those two are
            // typed as plain characters.
            const Qt::Key key = namedKey(token.mid(1));
            QVERIFY2(key != Qt::Key_unknown, qPrintable(token));
            if (token.startsWith(u'+'))
                QTest::keyPress(field, key);
            else
                QTest::keyRelease(field, key);
        } else {
            Qt::KeyboardModifiers modifiers;
            QString rest = token;
            // A prefix needs at least three characters, as in "C-z": dash is 1, the prefix "C" and
            // the rest "z". Tokens such as "BS" hold no dash, so their S is not taken for Shift.
            const int dash = token.size() > 2 ? int(token.indexOf(u'-')) : -1;
            if (dash > 0) {
                const QString prefix = token.left(dash);
                if (prefix.contains(u'S'))
                    modifiers |= Qt::ShiftModifier;
                if (prefix.contains(u'C'))
                    modifiers |= Qt::ControlModifier;
                if (prefix.contains(u'M'))
                    modifiers |= Qt::AltModifier;
                rest = token.mid(dash + 1);
            }
            // One character goes to the QTest overload that works out the key from the character;
            // anything longer must be a name from the table. "S-A" takes the first way and "S-Del"
            // the second.
            if (rest.size() == 1) {
                QTest::keyClick(field, rest.at(0).toLatin1(), modifiers);
            } else {
                const Qt::Key key = namedKey(rest);
                QVERIFY2(key != Qt::Key_unknown, qPrintable(token));
                QTest::keyClick(field, key, modifiers);
            }
        }
    }
}

// Chooses an entry of the field's context menu by its untranslated label.
void chooseMenuEntry(GuardedField *field, const char *label)
{
    // Looks the entry up in a freshly opened menu, so its enabled state reflects the selection and
    // text at this moment.
    QMenu *menu = openContextMenu(field);
    QVERIFY(menu);
    QAction *chosen = menuEntry(menu, label);
    QVERIFY2(chosen, label);
    // Triggering a disabled action does nothing and reports nothing, so without this check a
    // greyed entry would look like a request that had no effect.
    QVERIFY2(chosen->isEnabled(), label);
    chosen->trigger();
    // Triggering an action from code does not close its menu, so it is closed here before further
    // keys are sent.
    menu->close();
}

// The ways of bringing text into a field from outside. It also serves as a test data column, which
// is why it is declared as a metatype below.
enum class PasteRoute { CtrlV, ShiftInsert, CtrlShiftInsert, F18, ContextMenu, MiddleButton, Drop };

// Performs one paste attempt as a user would. Nothing is checked here, since the same route is run
// both with and without the guard.
void pasteBy(PasteRoute route, GuardedField *field)
{
    switch (route) {
    case PasteRoute::CtrlV: QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); break;
    case PasteRoute::ShiftInsert: QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); break;
    case PasteRoute::CtrlShiftInsert:
        QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case PasteRoute::F18: QTest::keyClick(field, Qt::Key_F18); break;
    case PasteRoute::ContextMenu: chooseMenuEntry(field, "&Paste"); break;
    case PasteRoute::MiddleButton: QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(5, 5)); break;
    // A drop carries its own text and ignores the clipboard. It is the same "21" that init puts
    // there, so one expected value fits both kinds of route.
    case PasteRoute::Drop: dropText(field, QStringLiteral("21")); break;
    }
}

// A request procedure that notes every request and performs none.
GuardedField::RequestProc recorder(QList<FieldRequest> &seen)
{
    // The list is captured by reference and must outlive every request made through this
    // procedure. Returning Null hands the field nothing to carry out, so its text stays as it was.
    return [&seen](FieldRequest request) {
        seen.append(request);
        return FieldRequest::Null;
    };
}

} // namespace

// The macro has to stand at global scope, hence its place after the unnamed namespace. It lets
// addColumn and QFETCH carry these types through QVariant.
Q_DECLARE_METATYPE(slotwise::FieldId)
Q_DECLARE_METATYPE(PasteRoute)

class TestGuardedField : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row. Rows that copy or cut
    // change the clipboard, so without the reset one row's result would depend on the row before
    // it.
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("21")); }
    void nameFieldsHoldEightCharacters();
    void typing_data();
    void typing();
    void heldKeyReleasesOnce();
    void tabRunsNoStep();
    void focusLeavingRunsReleaseStep_data();
    void focusLeavingRunsReleaseStep();
    void inputMethodCommitIsFiltered_data();
    void inputMethodCommitIsFiltered();
    void pasteRoutesAskThroughTheProc_data();
    void pasteRoutesAskThroughTheProc();
    void pasteGuardRefusesClipboardRoutes_data();
    void pasteGuardRefusesClipboardRoutes();
    void pasteOfferedInTheGuardedMenu();
    void ctrlVInNameFieldNeverAsksToPaste();
    void editingRequestsPassTheGuard_data();
    void editingRequestsPassTheGuard();
    void eachFieldGetsItsOwnProcBack();
    void repeatedInstallAndStrayRemoveAreHarmless();
    void destroyedFieldLeavesNoSavedProc();
};

void TestGuardedField::nameFieldsHoldEightCharacters()
{
    // Covers both name fields, Text1 and Text6, and checks that the id given at construction comes
    // back as object name and as fieldId.
    FieldForm form(true);
    QCOMPARE(form.field(FieldId::Text1)->maxLength(), 8);
    QCOMPARE(form.field(FieldId::Text6)->maxLength(), 8);
    QCOMPARE(form.field(FieldId::Text3)->objectName(), QStringLiteral("Text3"));
    QCOMPARE(form.field(FieldId::Text10)->fieldId(), FieldId::Text10);
}

void TestGuardedField::typing_data()
{
    // The script is played on top of the initial text. The state column lists the form variables
    // expected afterwards, in the form read by vars().
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("state");

    // In the finished names below the expected X is the number of letters plus 3: CS101 gives 2 +
    // 3 = 5, CSE101 gives 6 and MATH101 gives 7.
    const auto T1 = FieldId::Text1;
    const QString cs101 = QStringLiteral("n=1 X=5 p=1");
    // Names: letters, then digits up to the expected length.
    QTest::newRow("cs101 in upper case") << T1 << "" << "c s 1 0 1" << "CS101" << cs101;
    // CS plus three digits reaches length 5, so the 2 and the a that follow are both refused.
    QTest::newRow("sixth character refused") << T1 << "" << "c s 1 0 1 2 a" << "CS101" << cs101;
    // Backspace leaves CS10, which still ends in digits, so the letter is refused and the state
    // stays that of CS101.
    QTest::newRow("regression, Backspace in the digits let a letter in")
        << T1 << "" << "c s 1 0 1 BS a" << "CS10" << cs101;
    // Here Backspace removes the only digit. CS is all letters again, e is accepted, and the next
    // digit latches anew with 3 + 3 = 6.
    QTest::newRow("Backspace to the letters reopens for a letter")
        << T1 << "" << "c s 1 BS e 1" << "CSE1" << "n=1 X=6 p=1";
    QTest::newRow("digit after Backspace keeps X at letters + 3") << T1 << "" << "c s 1 0 1 BS 1 2" << "CS101" << cs101;
    // The 1 comes after a single letter and is dropped without latching. S is then accepted, and 2
    // 3 4 complete a name of 2 + 3 characters.
    QTest::newRow("regression, a swallowed digit after one letter shortened the name")
        << T1 << "" << "c 1 s 2 3 4" << "CS234" << cs101;
    QTest::newRow("digit into empty name reopens on release") << T1 << "" << "1" << "" << "X=3";
    // "!" without a key code is the "!" key, as on a French keyboard.
    QTest::newRow("regression, ! closed the latch") << T1 << "" << "c s !" << "CS" << "";
    QTest::newRow("regression, after ! letters were refused")
        << T1 << "" << "c s ! a 1 0 1" << "CSA101" << "n=1 X=6 p=1";
    QTest::newRow("keypad digits") << T1 << "" << "c s KP1 KP0 KP1" << "CS101" << cs101;
    // Names grow only at the end: moving the cursor with Home or Left does not change where the
    // next letter goes. Number fields differ, as the row with Home and a digit in Text2 shows.
    QTest::newRow("Home then a letter appends") << T1 << "" << "c s Home d" << "CSD" << "";
    QTest::newRow("Left then a letter appends") << T1 << "" << "c s Left Left d" << "CSD" << "";
    QTest::newRow("Delete in the middle deletes nothing") << T1 << "CSE" << "at:1 Del" << "CSE" << "";
    // The selection is S1. Removing it leaves C01, and one more character goes from the end,
    // giving C0 with one letter, so X = 1 + 3 = 4.
    QTest::newRow("Backspace inside a selection") << T1 << "CS101" << "sel:1,2 BS" << "C0" << "n=1 X=4 p=1";
    QTest::newRow("letter types over a selected name") << T1 << "CS" << "all a" << "A" << "";
    // With the cursor after C, the shifted letter replaces everything behind it: SE goes and A
    // takes its place.
    QTest::newRow("Shift letter after a click replaces the tail") << T1 << "CSE" << "at:1 S-A" << "CA" << "";
    QTest::newRow("Alt+x types nothing") << T1 << "" << "M-x" << "" << "";
    QTest::newRow("Enter types nothing") << T1 << "" << "c Enter" << "C" << "";
    // Text6 reports through variables of its own, m, c and d, so a mix-up between the two name
    // fields shows in the state column. The expected m again equals letters plus 3.
    QTest::newRow("Text6 keeps its own latch") << FieldId::Text6 << "" << "c s 1 0 1" << "CS101" << "m=5 c=1 d=1";
    // Typing over a selection gives the name typed: the latches follow the text.
    QTest::newRow("regression, MATH101 over a selected CS101 gave MA101")
        << T1 << "CS101" << "all m a t h 1 0 1" << "MATH101" << "n=1 X=7 p=1";
    QTest::newRow("regression, MATH101 over CS101 selected from its end gave MA101")
        << T1 << "CS101" << "sel:5,-5 m a t h 1 0 1" << "MATH101" << "n=1 X=7 p=1";
    QTest::newRow("regression, Shift+Home over CS101 gave CS101")
        << T1 << "CS101" << "S-Home m a t h 1 0 1" << "MATH101" << "n=1 X=7 p=1";
    // Shift+Home from position 2 would normally select only CS. The expected MA201 requires that
    // the whole name was selected and replaced.
    QTest::newRow("Shift+Home after a click inside selects the whole name")
        << T1 << "CS101" << "at:2 S-Home m a 2 0 1" << "MA201" << "n=1 X=5 p=1";
    QTest::newRow("Shift+Home twice keeps the selection") << T1 << "CS101" << "S-Home S-Home b" << "B" << "X=5";
    // Deleting 101 leaves only letters, so e must be accepted and the length worked out again:
    // CSE101, X = 6. A latch still set for CS101 would refuse the e.
    QTest::newRow("regression, digits deleted through a selection kept the latch")
        << T1 << "CS101" << "sel:2,3 Del e 1 0 1" << "CSE101" << "n=1 X=6 p=1";
    QTest::newRow("regression, digits cut by the menu kept the latch")
        << T1 << "CS101" << "sel:2,3 cut e 1 0 1" << "CSE101" << "n=1 X=6 p=1";
    QTest::newRow("regression, Text6 MATH101 over a selected CS101 gave MA101")
        << FieldId::Text6 << "CS101" << "all m a t h 1 0 1" << "MATH101" << "m=7 c=1 d=1";
    QTest::newRow("regression, Text6 digits deleted through a selection kept the latch")
        << FieldId::Text6 << "CS101" << "sel:2,3 Del e 1 0 1" << "CSE101" << "m=6 c=1 d=1";
    // The same edits on a name typed key by key, which latched it as typing
    // does: a latch that fails to follow the edit then shows.
    QTest::newRow("regression, typed CS101, 101 cut by the menu kept the latch")
        << T1 << "" << "c s 1 0 1 sel:2,3 menucut e 1 0 1" << "CSE101" << "n=1 X=6 p=1";
    QTest::newRow("regression, typed CS101, 101 cut by Shift+Delete kept the latch")
        << T1 << "" << "c s 1 0 1 sel:2,3 S-Del e 1 0 1" << "CSE101" << "n=1 X=6 p=1";
    QTest::newRow("regression, typed CS101, 101 deleted through a selection kept the latch")
        << T1 << "" << "c s 1 0 1 sel:2,3 Del e 1 0 1" << "CSE101" << "n=1 X=6 p=1";
    QTest::newRow("regression, typed CS101, MATH101 typed over it gave MA101")
        << T1 << "" << "c s 1 0 1 all m a t h 1 0 1" << "MATH101" << "n=1 X=7 p=1";
    QTest::newRow("regression, Text6 typed CS101, 101 cut by the menu kept the latch")
        << FieldId::Text6 << "" << "c s 1 0 1 sel:2,3 menucut e 1 0 1" << "CSE101" << "m=6 c=1 d=1";

    // Numbers: anything below the cap, digits only after release, bounds.
    const auto T2 = FieldId::Text2;
    // A value beyond the bound empties the field instead of losing its last digit: 35 and 32
    // vanish while 31 stays.
    QTest::newRow("Text2 3 then 5 empties") << T2 << "" << "3 5" << "" << "";
    QTest::newRow("Text2 31 stays") << T2 << "" << "3 1" << "31" << "";
    QTest::newRow("Text2 32 empties") << T2 << "" << "3 2" << "" << "";
    QTest::newRow("Text2 letter stripped") << T2 << "" << "1 x" << "1" << "";
    QTest::newRow("Text2 third digit refused") << T2 << "" << "1 2 3" << "12" << "";
    QTest::newRow("Text2 space at cap stripped") << T2 << "" << "1 2 Space" << "12" << "";
    // The 9 arrives between the press and release of Space, when the field already holds two
    // digits. Neither character may remain after the release.
    QTest::newRow("digit pressed while Space is held at the cap refused")
        << FieldId::Text7 << "05" << "+Space 9 -Space" << "05" << "";
    QTest::newRow("Text2 quotation mark stripped") << T2 << "" << "1 \"" << "1" << "";
    QTest::newRow("Text2 Shift+1 stripped") << T2 << "" << "1 !" << "1" << "";
    QTest::newRow("Text2 keypad digits") << T2 << "" << "KP1 KP5" << "15" << "";
    QTest::newRow("Text10 2030 stays") << FieldId::Text10 << "" << "2 0 3 0" << "2030" << "";
    // The upper bound is inclusive: 2030 stays in the row above, and one more clears all four
    // digits.
    QTest::newRow("Text10 2031 empties") << FieldId::Text10 << "" << "2 0 3 1" << "" << "";
    // Text2 drops its selection when a key goes down, which makes room for the 3. Text3 in the
    // next row does not, so there the field counts as full and the key is refused.
    QTest::newRow("selected full Text2 typed over") << T2 << "12" << "all 3" << "3" << "";
    QTest::newRow("selected full Text3 unchanged") << FieldId::Text3 << "12" << "all 3" << "12" << "";
    QTest::newRow("Text3 Backspace in a selection") << FieldId::Text3 << "12" << "sel:0,1 BS" << "2" << "";
    // The selected 03 goes, leaving 20, and then the 2 in front of the gap goes as well. In the
    // Text3 row above nothing stands before the selection, so only the selection is lost.
    QTest::newRow("Text10 Backspace in a selection") << FieldId::Text10 << "2030" << "sel:1,2 BS" << "0" << "";
    QTest::newRow("Text2 Home then a digit") << T2 << "1" << "Home 2" << "21" << "";
    QTest::newRow("Text2 Enter types nothing") << T2 << "" << "1 Enter" << "1" << "";
    // Even a modifier pressed alone removes a selection in Text2, while Text3 keeps it. This is
    // why Ctrl+C behaves differently in the two fields.
    QTest::newRow("Ctrl alone deletes a Text2 selection") << T2 << "12" << "all +Ctrl -Ctrl" << "" << "";
    QTest::newRow("Ctrl alone keeps a Text3 selection") << FieldId::Text3 << "12" << "all +Ctrl -Ctrl" << "12" << "";
    QTest::newRow("Ctrl+Z undoes typing in Text3") << FieldId::Text3 << "" << "1 C-z" << "" << "";
    // Had Ctrl+A selected the text, the 2 would have replaced the 1 and left "2" instead of "12".
    QTest::newRow("Ctrl+A selects nothing") << T2 << "1" << "C-a 2" << "12" << "";
}

void TestGuardedField::typing()
{
    QFETCH(FieldId, field);
    QFETCH(QString, initial);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(QString, state);

    FieldForm form(true);
    GuardedField *target = form.field(field);
    // The initial text is set, not typed, so no keystroke step runs on it. Rows that need a
    // latched name start empty and type it.
    target->setText(initial);
    play(target, script);
    QCOMPARE(target->text(), expected);
    // Both sides are turned into text, so a mismatch prints readable variables.
    QCOMPARE(describe(form.vars), describe(vars(state)));
}

// A held key repeats press and character; its release step runs once.
void TestGuardedField::heldKeyReleasesOnce()
{
    FieldForm form(true);
    GuardedField *name = form.field(FieldId::Text1);
    // The events are built by hand because the auto-repeat flag has to be chosen for each one,
    // which QTest::keyPress does not offer.
    auto send = [name](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), autoRepeat);
        QApplication::sendEvent(name, &event);
    };
    send(QEvent::KeyPress, false);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, true);
    // Three presses give three letters, still in lower case: the step that raises them must ignore
    // the auto-repeat releases.
    QCOMPARE(name->text(), QStringLiteral("aaa"));
    send(QEvent::KeyRelease, false);
    QCOMPARE(name->text(), QStringLiteral("AAA"));
}

// Tab moves the focus; its release, which lands in the next field, cleans nothing.
void TestGuardedField::tabRunsNoStep()
{
    FieldForm form(true);
    form.show();
    form.activateWindow();
    // Focus events reach a widget only while its window is active, so the test cannot go on
    // without this.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    GuardedField *first = form.field(FieldId::Text1);
    GuardedField *next = form.field(FieldId::Text2);
    first->setFocus();
    // "1x" is a probe: the release step of a number field would strip the x, so its survival shows
    // that the step did not run.
    next->setText(QStringLiteral("1x"));

    QTest::keyPress(first, Qt::Key_Tab);
    QCOMPARE(form.focusWidget(), next);
    // The focus moved on the press, so the release is sent to the second field, where a real
    // keyboard would deliver it.
    QTest::keyRelease(next, Qt::Key_Tab);
    QCOMPARE(next->text(), QStringLiteral("1x"));
    // Any other release does run the step. Without this contrast, the check above would also pass
    // if the field never cleaned itself.
    QTest::keyRelease(next, Qt::Key_Shift);
    QCOMPARE(next->text(), QStringLiteral("1"));
}

void TestGuardedField::focusLeavingRunsReleaseStep_data()
{
    // The held key is pressed after the typed script and gets no release. The column "left" is the
    // text expected once the focus has gone.
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("state");

    // Keys typed, then one more pressed and not yet released when the focus leaves.
    QTest::newRow("regression, day 35 kept") << FieldId::Text2 << "3" << "5" << "" << "";
    QTest::newRow("regression, year 2099 kept") << FieldId::Text10 << "2 0 9" << "9" << "" << "";
    QTest::newRow("regression, section 99 kept") << FieldId::Text3 << "9" << "9" << "" << "";
    QTest::newRow("regression, minute 75 kept") << FieldId::Text8 << "7" << "5" << "" << "";
    QTest::newRow("regression, letter kept in a minute") << FieldId::Text7 << "0" << "a" << "0" << "";
    QTest::newRow("regression, e acute kept in a day")
        << FieldId::Text2 << "1" << QStringLiteral("\u00E9") << "1" << "";
    QTest::newRow("regression, quotation mark kept in a month") << FieldId::Text9 << "1" << "\"" << "1" << "";
    QTest::newRow("regression, name left in lower case") << FieldId::Text1 << "c s" << "a" << "CSA" << "";
    // The last digit is only pressed, yet the state must match a name typed with all its releases:
    // raised to CS101 and latched.
    QTest::newRow("a held digit in a name latches") << FieldId::Text1 << "c s 1 0" << "1" << "CS101" << "n=1 X=5 p=1";
    QTest::newRow("regression, space kept in a name") << FieldId::Text6 << "c s" << " " << "CS" << "";
    QTest::newRow("a value in range stays") << FieldId::Text4 << "2" << "3" << "23" << "";
}

// A key whose release lands in another field (Tab or a click during key
// rollover): the field the focus leaves runs its release step then.
void TestGuardedField::focusLeavingRunsReleaseStep()
{
    QFETCH(FieldId, field);
    QFETCH(QString, typed);
    QFETCH(QString, held);
    QFETCH(QString, left);
    QFETCH(QString, state);

    FieldForm form(true);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    GuardedField *target = form.field(field);
    // Any field but the target will do as the next focus, so only a target of Text5 needs the
    // alternative.
    GuardedField *other = form.field(field == FieldId::Text5 ? FieldId::Text4 : FieldId::Text5);
    target->setFocus();
    play(target, typed);
    const QChar c = held.at(0);
    // Maps the held character to its key code: 5 becomes Key_0 + 5 and a becomes Key_A. Whatever
    // matches no case is sent as Key_Eacute, so a row with another symbol needs a case here.
    const int key = c.isDigit()  ? Qt::Key_0 + c.digitValue()
        : c >= u'a' && c <= u'z' ? Qt::Key_A + (c.unicode() - u'a')
        : c == u' '              ? Qt::Key_Space
        : c == u'"'              ? Qt::Key_QuoteDbl
                                 : Qt::Key_Eacute;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, held);
    QApplication::sendEvent(target, &press);
    // The character must have got in, or the check after the focus change would pass without any
    // release step having run.
    QVERIFY2(target->text().endsWith(held), qPrintable(target->text()));

    // The reason given is a mouse click, so no Tab key event takes part in leaving the field.
    other->setFocus(Qt::MouseFocusReason);
    QCOMPARE(form.focusWidget(), other);
    QCOMPARE(target->text(), left);
    QCOMPARE(describe(form.vars), describe(vars(state)));
}

void TestGuardedField::inputMethodCommitIsFiltered_data()
{
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");

    // The commit is judged character by character: the 1 meets only one letter and is dropped,
    // then b is accepted. The result stays in lower case, as no key release follows.
    QTest::newRow("digit refused among the first two") << FieldId::Text1 << "a1b" << "ab";
    QTest::newRow("symbol refused in a name") << FieldId::Text6 << "cs!1" << "cs1";
    QTest::newRow("number field stops at its cap") << FieldId::Text2 << "123" << "12";
}

void TestGuardedField::inputMethodCommitIsFiltered()
{
    QFETCH(FieldId, field);
    QFETCH(QString, commit);
    QFETCH(QString, expected);

    FieldForm form(true);
    GuardedField *target = form.field(field);
    // Text still being composed is not part of text(), so "pre" must leave no trace once the
    // commit replaces it.
    QInputMethodEvent composing(QStringLiteral("pre"), {});
    QApplication::sendEvent(target, &composing);
    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QApplication::sendEvent(target, &committing);
    QCOMPARE(target->text(), expected);
}

void TestGuardedField::pasteRoutesAskThroughTheProc_data()
{
    QTest::addColumn<PasteRoute>("route");
    QTest::addColumn<FieldRequest>("request");

    // Ctrl+Shift+Insert and the middle button ask for the selection, not the clipboard, and a drop
    // has a request of its own.
    QTest::newRow("Ctrl+V") << PasteRoute::CtrlV << FieldRequest::Paste;
    QTest::newRow("Shift+Insert") << PasteRoute::ShiftInsert << FieldRequest::Paste;
    QTest::newRow("Ctrl+Shift+Insert") << PasteRoute::CtrlShiftInsert << FieldRequest::PasteSelection;
    QTest::newRow("F18") << PasteRoute::F18 << FieldRequest::Paste;
    QTest::newRow("context menu") << PasteRoute::ContextMenu << FieldRequest::Paste;
    QTest::newRow("middle button") << PasteRoute::MiddleButton << FieldRequest::PasteSelection;
    QTest::newRow("drop") << PasteRoute::Drop << FieldRequest::Drop;
}

// Every paste route is a request through the field's procedure; with the
// guard in front the procedure sees only the null request.
void TestGuardedField::pasteRoutesAskThroughTheProc()
{
    QFETCH(PasteRoute, route);
    QFETCH(FieldRequest, request);

    FieldForm form(false);
    GuardedField *field = form.field(FieldId::Text2);
    QList<FieldRequest> seen;
    // The recorder is set before the guard is installed, so the guard goes in front of it. In the
    // other order the recorder would replace the guard.
    field->setRequestProc(recorder(seen));

    pasteBy(route, field);
    QCOMPARE(seen, QList<FieldRequest>{request});

    seen.clear();
    installPasteGuard(field);
    pasteBy(route, field);
    // The guard still calls the procedure behind it, once, but with Null in place of the real
    // request.
    QCOMPARE(seen, QList<FieldRequest>{FieldRequest::Null});
    QCOMPARE(field->text(), QString());
}

void TestGuardedField::pasteGuardRefusesClipboardRoutes_data()
{
    QTest::addColumn<PasteRoute>("route");

    // The routes that ask for PasteSelection are not listed: init fills only the ordinary
    // clipboard, so they would have no known text to compare with.
    QTest::newRow("Ctrl+V") << PasteRoute::CtrlV;
    QTest::newRow("Shift+Insert") << PasteRoute::ShiftInsert;
    QTest::newRow("F18") << PasteRoute::F18;
    QTest::newRow("context menu") << PasteRoute::ContextMenu;
    QTest::newRow("drop") << PasteRoute::Drop;
}

// Unguarded, the route pastes; guarded, nothing changes; removed, it pastes again.
void TestGuardedField::pasteGuardRefusesClipboardRoutes()
{
    QFETCH(PasteRoute, route);

    FieldForm form(false);
    GuardedField *field = form.field(FieldId::Text2);
    // This first paste shows that the route works at all; only then does an unchanged field under
    // the guard mean a refusal.
    pasteBy(route, field);
    QCOMPARE(field->text(), QStringLiteral("21"));

    // The field must be empty again, since "21" already fills it and would hide a refusal caused
    // by the cap.
    field->clear();
    installPasteGuard(field);
    pasteBy(route, field);
    QCOMPARE(field->text(), QString());

    removePasteGuard(field);
    pasteBy(route, field);
    QCOMPARE(field->text(), QStringLiteral("21"));
}

void TestGuardedField::pasteOfferedInTheGuardedMenu()
{
    FieldForm form(true);
    GuardedField *field = form.field(FieldId::Text4);
    QMenu *menu = openContextMenu(field);
    QVERIFY(menu);
    // Uses the QLineEdit translation context, so the comparison also holds when Qt's own texts are
    // translated.
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    bool offered = false;
    // The menu text may carry its shortcut after a tab, as in "&Paste\tCtrl+V", so only the part
    // before the tab is compared.
    for (QAction *action : menu->actions())
        offered = offered || (action->text().section(u'\t', 0, 0) == paste && action->isEnabled());
    // Closed before the check, because a failing QVERIFY returns at once and would leave the menu
    // open.
    menu->close();
    QVERIFY(offered);
}

// The character step swallows code 22 in a name before anything is asked.
void TestGuardedField::ctrlVInNameFieldNeverAsksToPaste()
{
    // Without a guard, an empty list can only come from the field itself. Code 22 is the control
    // character of Ctrl+V: V is 86, less 64.
    FieldForm form(false);
    GuardedField *name = form.field(FieldId::Text1);
    QList<FieldRequest> seen;
    name->setRequestProc(recorder(seen));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(seen, QList<FieldRequest>{});

    // A number field at its cap of two digits swallows the character in the same way, so the
    // shared list must still be empty.
    GuardedField *full = form.field(FieldId::Text2);
    full->setText(QStringLiteral("12"));
    full->setRequestProc(recorder(seen));
    QTest::keyClick(full, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(seen, QList<FieldRequest>{});
}

void TestGuardedField::editingRequestsPassTheGuard_data()
{
    // An empty menuEntry means that the script alone does the work. A clipboard of "21" is the
    // value from init and shows that nothing was copied.
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("menuEntry");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("clipboard");

    const auto T2 = FieldId::Text2;
    const auto T3 = FieldId::Text3;
    // Ctrl+C, X and Z are characters: below the cap they pass, at it they are swallowed.
    QTest::newRow("Ctrl+C copies") << T3 << "1" << "all C-c" << "" << "1" << "1";
    QTest::newRow("Ctrl+X cuts") << T3 << "1" << "all C-x" << "" << "" << "1";
    QTest::newRow("Ctrl+Z undoes a cut") << T3 << "1" << "all C-x C-z" << "" << "1" << "1";
    QTest::newRow("Ctrl+C swallowed at the cap") << T3 << "12" << "all C-c" << "" << "12" << "21";
    // Ctrl+Insert and Shift+Delete produce no character, so the cap does not stop them as it stops
    // Ctrl+C in the row above.
    QTest::newRow("Ctrl+Insert copies at the cap") << T3 << "12" << "all C-Ins" << "" << "12" << "12";
    QTest::newRow("Shift+Delete cuts at the cap") << T3 << "12" << "all S-Del" << "" << "" << "12";
    // The press of Ctrl already removes the selection in Text2, so by the time C arrives there is
    // nothing to copy and the clipboard keeps its text.
    QTest::newRow("Ctrl+C in Text2 finds the selection deleted") << T2 << "1" << "all C-c" << "" << "" << "21";
    QTest::newRow("menu Copy") << T2 << "12" << "all" << "&Copy" << "12" << "12";
    QTest::newRow("menu Cut") << T2 << "12" << "all" << "Cu&t" << "" << "12";
    QTest::newRow("menu Delete") << T2 << "12" << "all" << "Delete" << "" << "21";
    // Delete takes the selected 1 and leaves 2; Undo brings back 12.
    QTest::newRow("menu Undo after Delete") << T2 << "12" << "sel:0,1 Del" << "&Undo" << "12" << "21";
    QTest::newRow("menu Select All") << T2 << "12" << "" << "Select All" << "12" << "21";
    QTest::newRow("menu Cut in a name") << FieldId::Text1 << "CS1" << "all" << "Cu&t" << "" << "CS1";
}

void TestGuardedField::editingRequestsPassTheGuard()
{
    QFETCH(FieldId, field);
    QFETCH(QString, initial);
    QFETCH(QString, script);
    QFETCH(QString, menuEntry);
    QFETCH(QString, expected);
    QFETCH(QString, clipboard);

    FieldForm form(true);
    GuardedField *target = form.field(field);
    target->setText(initial);
    play(target, script);
    // The menu comes after the script because its entries act on the selection the script has
    // made.
    if (!menuEntry.isEmpty())
        chooseMenuEntry(target, qPrintable(menuEntry));
    QCOMPARE(target->text(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestGuardedField::eachFieldGetsItsOwnProcBack()
{
    FieldForm form(false);
    GuardedField *day = form.field(FieldId::Text2);
    GuardedField *section = form.field(FieldId::Text3);
    QList<FieldRequest> seenByDay;
    QList<FieldRequest> seenBySection;
    day->setRequestProc(recorder(seenByDay));
    section->setRequestProc(recorder(seenBySection));

    installPasteGuard(day);
    installPasteGuard(section);
    // Removed in the order of installation on purpose: if saved procedures shared a single slot,
    // day would now receive the one that belongs to section.
    removePasteGuard(day);
    removePasteGuard(section);

    day->request(FieldRequest::Paste);
    QCOMPARE(seenByDay, QList<FieldRequest>{FieldRequest::Paste});
    QCOMPARE(seenBySection, QList<FieldRequest>{});
    section->request(FieldRequest::Cut);
    QCOMPARE(seenBySection, QList<FieldRequest>{FieldRequest::Cut});
}

void TestGuardedField::repeatedInstallAndStrayRemoveAreHarmless()
{
    FieldForm form(false);
    GuardedField *field = form.field(FieldId::Text5);
    installPasteGuard(field);
    // The second install must not save the guard as if it were the field's own procedure, or the
    // single removal below would put the guard back and the paste would fail.
    installPasteGuard(field);
    removePasteGuard(field);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("21"));

    QList<FieldRequest> seen;
    field->setRequestProc(recorder(seen));
    // Nothing is installed at this point, so the removal must leave the recorder in place; the
    // request below has to reach it.
    removePasteGuard(field);
    field->request(FieldRequest::Paste);
    QCOMPARE(seen, QList<FieldRequest>{FieldRequest::Paste});
}

void TestGuardedField::destroyedFieldLeavesNoSavedProc()
{
    // Declared before the fields so that they outlive both of them.
    FormVariables vars;
    KeystrokeFilter filter;
    auto gone = std::make_unique<GuardedField>(FieldId::Text7, vars, filter);
    installPasteGuard(gone.get());
    gone.reset();

    // The allocator may well hand out the same address again.
    auto fresh = std::make_unique<GuardedField>(FieldId::Text7, vars, filter);
    QList<FieldRequest> seen;
    fresh->setRequestProc(recorder(seen));
    // No guard was put on this field. An entry left over from the destroyed one under the same
    // address would be restored here over the recorder, and the list would stay empty.
    removePasteGuard(fresh.get());
    fresh->request(FieldRequest::Paste);
    QCOMPARE(seen, QList<FieldRequest>{FieldRequest::Paste});
}

// Supplies main with a QApplication, which widgets need, and runs the slots. The moc include must
// follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGuardedField)
#include "test_guardedfield.moc"
