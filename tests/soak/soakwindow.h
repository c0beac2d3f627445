#pragma once

// The real main window as the soak drives and checks it: its stand-ins for
// the messages, the date and the print system, its controls sorted by kind,
// the button clicks of the current event and what that event was.

#include "doubles.h"
#include "printfakes.h"

#include "examtable.h"
#include "formvariables.h"
#include "guardedfield.h"
#include "mainwindow.h"
#include "weekgrid.h"
#include "weekgridview.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <array>
#include <vector>

// Compares only when the values differ, so that passing costs next to nothing
// and a failure still shows both values.
#define SOAK_COMPARE(actual, expected)                                                                                 \
    do {                                                                                                               \
        if (!((actual) == (expected)))                                                                                 \
            QCOMPARE(actual, expected);                                                                                \
    } while (false)

#define SOAK_VERIFY(condition, what)                                                                                   \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            QVERIFY2(condition, qPrintable(what));                                                                     \
    } while (false)

#define SOAK_RETURN_IF_FAILED()                                                                                        \
    do {                                                                                                               \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

namespace slotwise::soak {

enum class Button : std::uint8_t { Ok, Remove, RemoveAll, Print };
inline constexpr std::array<const char *, 4> kButtonNames{"Command2", "Command3", "Command4", "Command5"};

[[nodiscard]] inline int index(FieldId id)
{
    return int(id) - 1;
}

// A text with its control and non-ASCII characters escaped, in quotes.
[[nodiscard]] QString describe(const QString &text);

// What one event was, as far as the checks need to know.
struct Event {
    QString what;
    bool keys = false;        // keystrokes reached the window
    bool pasteByKey = false;  // a paste key: the modifiers' key-down may delete a selection
    bool pasteDirect = false; // a paste by menu, middle button or drop: nothing may change
    bool wantsMenuPaste = false;
    bool menuEdited = false;   // a context-menu entry that edits text was chosen
    QWidget *target = nullptr; // what the mouse pressed
    QString targetName;        // the control or grid element it reached
    QStringList pressNames;    // what each press reached
    // Keys that reached the grid while it had the focus, with the slot that
    // had its focus then and how often each repeated.
    struct GridKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        int slot = 0;
        int repeats = 1;
    };
    std::vector<GridKey> gridKeys;
    Qt::MouseButton button = Qt::NoButton;
    int presses = 0; // a double click presses twice
};

class SoakWindow {
public:
    SoakWindow();

    [[nodiscard]] bool start() { return QTest::qWaitForWindowActive(&window); }
    [[nodiscard]] int clicksOf(Button b) const { return clicks[size_t(b)]; }

    testing::RecordingMessages messages;
    testing::FixedClock clock{QDate(2027, 3, 5)};
    testing::FakeDialog dialog;
    testing::FakePrinterServices printers;
    MainWindow window;

    // Controls by kind, by name: grid elements are found through the grid
    // view, the rest are widgets of the window.
    std::vector<QString> slotControls, dividers, endMarkers, lines, labels;
    std::vector<QWidget *> fieldWidgets;
    WeekGridView *grid = nullptr;
    // Where a named control stands in the client area.
    [[nodiscard]] QRect rectOf(const QString &name) const;
    std::array<GuardedField *, 10> fields{};
    std::array<QPushButton *, 4> buttons{};
    // Each row's Date, Subject, Section and Time cells.
    std::array<std::vector<QLabel *>, ExamTable::RowCount> cells;
    QLabel *title = nullptr;

    // The clicks of each button during the current event.
    std::array<int, 4> clicks{};

private:
    void classifyControls();
};

} // namespace slotwise::soak
