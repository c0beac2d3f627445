#pragma once

#include "examtable.h"

#include <QWidget>

#include <array>

class QLabel;

namespace slotwise {

// The exam table's 24 cells (`sub1d` ... `sub6t`), each a label of its own,
// on a panel that draws the table's ruling under them. Screen readers see the panel as
// one table of 6 rows by 4 columns (Date, Subject, Section, Time), whose
// cells are named by their texts and whose column headers are the captions
// above it.
class ExamTablePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 4;

    // The panel covers the ruled area in `palette`'s window colour; the
    // cells are labels centred in its colours.
    ExamTablePanel(QWidget *parent, const QPalette &palette);

    // The column captions, controls of the window above the table.
    void setHeaders(const std::array<QLabel *, ColumnCount> &headers) { m_headers = headers; }

    // Row 1..6, column 0..3.
    [[nodiscard]] QLabel *cell(int row, int column) const { return m_cells[row - 1][column]; }
    [[nodiscard]] QLabel *header(int column) const { return m_headers[column]; }

    // Shows an ExamRow's texts, and tells screen readers of each change.
    void showRow(int row, const ExamCells &cells);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<std::array<QLabel *, ColumnCount>, ExamTable::RowCount> m_cells{};
    std::array<QLabel *, ColumnCount> m_headers{};
};

} // namespace slotwise
