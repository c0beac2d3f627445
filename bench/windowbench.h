#pragma once

// The main window as the benchmark drives it: a recording message service, a
// fixed date, and the states the measured actions start from.

#include "doubles.h"
#include "examtable.h"
#include "mainwindow.h"

#include <QDate>
#include <QPushButton>
#include <QStringList>

#include <array>

namespace slotwise::bench {

using slotwise::testing::FixedClock;
using slotwise::testing::RecordingMessages;

// The subjects of the exam table's rows, in order.
constexpr std::array<const char *, ExamTable::RowCount> kNames{"CS101", "MA202", "PH110", "EN001", "CH210", "HI300"};

// Row row's subject (1-based), its exam on a day of its own in June 2030.
[[nodiscard]] Subject examSubject(int row);

// The window with a recording message service and a fixed date. It sets up,
// outside the timing, the state each measured action starts from; the actions
// themselves go through the controls as a user's would.
// The light state has a few slots occupied; the worst state is what a user
// reaches when a term is planned: six subjects, every slot occupied and
// every boundary moved.
enum class GridState { Light, Worst };

class WindowBench {
public:
    explicit WindowBench(GridState state = GridState::Light) : m_state(state)
    {
        m_window.setMessageService(&m_messages);
        m_window.setClock(&m_clock);
        m_ok = child<QPushButton>("Command2");
        m_remove = child<QPushButton>("Command3");
        m_removeAll = child<QPushButton>("Command4");
    }

    [[nodiscard]] MainWindow &window() { return m_window; }
    [[nodiscard]] RecordingMessages &messages() { return m_messages; }
    [[nodiscard]] QPushButton *ok() const { return m_ok; }
    [[nodiscard]] QPushButton *remove() const { return m_remove; }
    [[nodiscard]] QPushButton *removeAll() const { return m_removeAll; }

    template<typename T = QWidget>
    [[nodiscard]] T *child(const char *name) const
    {
        T *w = m_window.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control named %s", name);
        return w;
    }

    [[nodiscard]] GridState state() const { return m_state; }

    // Empty grid, table, choice and fields, with the start's enabled states;
    // in the worst state every slot then holds a subject of the table's and
    // every Divider stands a step off its start.
    void reset();

    // Rows 1..rows of the exam table, with the remove panel enabled as after
    // accepting them.
    void fillTable(int rows);

    // A busy week: every third slot holds one of the table's subjects (in the
    // worst state every slot does already).
    void fillGrid();

    // The add panel's fields as typing the subject would leave them.
    void fillEntry(const Subject &s, const QString &name);

private:
    const GridState m_state;
    MainWindow m_window;
    RecordingMessages m_messages;
    // The fixed date the window sees, so that its exams are never in the past.
    FixedClock m_clock{QDate(2030, 1, 1)};
    QPushButton *m_ok = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_removeAll = nullptr;
};

} // namespace slotwise::bench
