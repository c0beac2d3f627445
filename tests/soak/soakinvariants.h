#pragma once

// What must hold after every event of the soak: what the event's presses and
// clicks must have done to the models, what holds whatever the history, and
// the window's controls against its models.

#include "soakwindow.h"
#include "subjectoracle.h"

#include <QMap>
#include <QStringList>

namespace slotwise::soak {

// Everything the checks compare before and after one event.
struct Snapshot {
    testing::SlotTexts slotText;
    std::array<TwipRect, WeekGrid::SlotCount> block;
    std::array<int, WeekGrid::DividerCount> dividerLeft{};
    QString chosen;
    testing::ExamRows rows;
    testing::FieldTexts fields;
    bool entryEnabled = true;
    bool removeEnabled = false;
    FormVariables vars;
};

class SoakInvariants {
public:
    explicit SoakInvariants(SoakWindow &window) : m_w(window) {}

    [[nodiscard]] Snapshot snapshot() const;
    // Fails the running test at the first broken invariant.
    void check(const Snapshot &before, const Event &event);

    // A warning from Qt fails the event that caused it.
    void noteWarning(const QString &text) { m_warnings << text; }

    [[nodiscard]] int accepted() const { return m_accepted; }
    [[nodiscard]] int fullTables() const { return m_fullTables; }
    [[nodiscard]] const QMap<QString, int> &messageCounts() const { return m_messageCounts; }

private:
    void checkGrid(const Snapshot &before);
    void checkTable(const Snapshot &before);
    void checkChosen(const Snapshot &before);
    void checkFields(const Snapshot &before);
    void checkEnabledStates();
    void checkVariables(const Snapshot &before);
    void checkNameLatch(FieldId id, qint16 digitDown, qint16 expectedLength);
    void checkMessages(const Snapshot &before);

    SoakWindow &m_w;
    Event m_event;

    // The enabled states the clicks so far call for.
    bool m_entryEnabled = true;
    bool m_removeEnabled = false;

    QStringList m_expectedMessages;
    QStringList m_warnings;
    int m_accepted = 0;
    int m_fullTables = 0;
    QMap<QString, int> m_messageCounts;
};

} // namespace slotwise::soak
