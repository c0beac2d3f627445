#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace slotwise {

// A registered subject, its texts in the form acceptance gives them.
struct Subject {
    QString name;
    QString section;
    QString day;
    QString month;
    QString year;
    QString startHour;
    QString startMinute;
    QString endHour;
    QString endMinute;

    // "dd/mm/year"
    [[nodiscard]] QString dateText() const;
    // "hh:mm - hh:mm", 13 characters
    [[nodiscard]] QString timeText() const;
};

struct ExamCells {
    QString date;
    QString subject;
    QString section;
    QString time;
    friend bool operator==(const ExamCells &a, const ExamCells &b)
    {
        return a.date == b.date && a.subject == b.subject && a.section == b.section && a.time == b.time;
    }
};

// The six-row final-exam table. Rows are numbered 1 to 6 and never move.
class ExamTable : public QObject {
    Q_OBJECT
public:
    static constexpr int RowCount = 6;

    explicit ExamTable(QObject *parent = nullptr);

    [[nodiscard]] ExamCells examCells(int row) const;
    [[nodiscard]] bool rowIsFree(int row) const;
    // No row holds a subject.
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] std::optional<int> firstFreeRow() const;
    [[nodiscard]] std::optional<int> firstRowOnDate(const QString &dateText) const;
    // Every row whose Date cell equals dateText, top to bottom.
    [[nodiscard]] QList<int> rowsOnDate(const QString &dateText) const;
    [[nodiscard]] bool holdsSubject(const QString &name) const;

    void writeExamRow(int row, const Subject &subject);
    void clearExamRow(int row);

signals:
    void rowChanged(int row);

private:
    [[nodiscard]] const ExamCells &at(int row) const;
    std::array<ExamCells, RowCount> m_rows;
};

} // namespace slotwise
