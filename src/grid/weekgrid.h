#pragma once

#include "gridgeometry.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace slotwise {

// The weekly timetable: 39 slots with their texts and geometry, the Dividers
// between them and the ChosenSubject. A slot is its index in kSlots, a Divider
// its index in kDividers (EndMarkers included). Every change is announced.
class WeekGrid : public QObject {
    Q_OBJECT
public:
    static constexpr int SlotCount = int(kSlots.size());
    static constexpr int DividerCount = int(kDividers.size());

    explicit WeekGrid(QObject *parent = nullptr);

    [[nodiscard]] static std::array<int, SlotCount> allSlots();
    // The slot of a SlotBlock or SlotTag control name.
    [[nodiscard]] static std::optional<int> slotAt(const QString &controlName);
    [[nodiscard]] static std::optional<int> dividerAt(const QString &controlName);

    [[nodiscard]] QString slotText(int slot) const;
    [[nodiscard]] bool isOccupied(int slot) const;
    void placeSubject(int slot, const QString &name);
    void clearSlot(int slot);

    [[nodiscard]] QString chosenSubject() const { return m_chosen; }
    void setChosenSubject(const QString &name);

    [[nodiscard]] TwipRect blockRect(int slot) const;
    [[nodiscard]] TwipRect tagRect(int slot) const;
    // The part of a SlotTag that shows: its rect less the Dividers and
    // EndMarkers of its row that lie over its ends (they are drawn above it).
    // Its width is 0 where they cover it whole.
    [[nodiscard]] TwipRect visibleTagRect(int slot) const;
    [[nodiscard]] int dividerLeft(int divider) const;
    [[nodiscard]] TwipRect dividerRect(int divider) const;

    // Moves a Divider and resizes its two slots by step twips. A step that
    // would leave a width below zero is refused whole; returns whether it moved.
    bool moveBoundary(int divider, int step);

signals:
    void slotChanged(int slot);     // text, and so colour
    void dividerMoved(int divider); // and so its two slots' lefts and widths
    void chosenSubjectChanged(const QString &name);

private:
    struct SlotState {
        QString text;
        int left = 0;
        int width = 0;
    };
    std::array<SlotState, SlotCount> m_slots;
    std::array<int, DividerCount> m_dividerLeft{};
    QString m_chosen;
};

} // namespace slotwise
