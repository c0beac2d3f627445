#pragma once

#include "examtable.h"

#include <QWidget>

#include <array>
#include <utility>

#include <QLabel>

namespace slotwise {

class ExamTablePanel;

// One cell of the exam table: a label that frames itself while it is the
// table's focused cell.
class ExamCellLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ExamCellLabel(ExamTablePanel *panel);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The exam table's 24 cells (`sub1d` ... `sub6t`), each a label of its own,
// on a panel that draws the table's ruling under them. Screen readers see the panel as
// one table of 6 rows by 4 columns (Date, Subject, Section, Time), whose
// cells are the labels, named by their texts, and whose column headers are
// the captions above it. The keyboard reaches it through F6 only; there the
// arrows move a current cell, framed while the table has the focus.
class ExamTablePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 4;
    static constexpr int RowCount = ExamTable::RowCount;

    // The panel covers the ruled area in `palette`'s window colour; the
    // cells are labels centred in its colours.
    ExamTablePanel(QWidget *parent, const QPalette &palette);

    // The column captions, controls of the window above the table.
    void setHeaders(const std::array<QLabel *, ColumnCount> &headers) { m_headers = headers; }

    // Row 1..6, column 0..3.
    [[nodiscard]] QLabel *cell(int row, int column) const { return m_cells[row - 1][column]; }
    [[nodiscard]] QLabel *header(int column) const { return m_headers[column]; }

    // Shows an ExamRow's texts; each label tells screen readers of its change.
    void showRow(int row, const ExamCells &cells);

    // The cell that has, or last had, the table's keyboard focus: row 0..5,
    // column 0..3.
    [[nodiscard]] int currentRow() const { return m_row; }
    [[nodiscard]] int currentColumn() const { return m_column; }
    void setCurrentCell(int row, int column);
    [[nodiscard]] bool isCurrentCell(const QLabel *cell) const;
    // Whether no cell of row 0..5 shows a text.
    [[nodiscard]] bool rowIsEmpty(int row) const;
    // Row 0..5 and column 0..3 of a cell label; -1, -1 for another widget.
    [[nodiscard]] std::pair<int, int> cellPosition(const QLabel *cell) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Tells screen readers that the current cell has the focus, after Qt's
    // own focus event for the panel.
    void tellFocusLater();

    std::array<std::array<QLabel *, ColumnCount>, ExamTable::RowCount> m_cells{};
    std::array<QLabel *, ColumnCount> m_headers{};
    int m_row = 0;
    int m_column = 0;
};

} // namespace slotwise
