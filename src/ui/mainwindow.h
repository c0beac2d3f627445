#pragma once

#include "clock.h"
#include "examtable.h"
#include "formvariables.h"
#include "messagebox.h"
#include "subjectform.h"
#include "weekgrid.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace slotwise {

class PressLabel;

// Form1: the weekly grid, the exam table, the add and remove panels and
// "Print". It owns the models and shows every change of them at once.
class MainWindow : public QWidget, public SubjectForm {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    [[nodiscard]] WeekGrid &grid() { return m_grid; }
    [[nodiscard]] ExamTable &examTable() { return m_table; }
    [[nodiscard]] FormVariables &formVariables() { return m_vars; }

    // Tests swap in a recorder and a fixed date; nullptr restores the defaults.
    void setMessageService(MessageService *service);
    void setClock(const Clock *clock);

    // SubjectForm
    [[nodiscard]] QString fieldText(FieldId field) const override;
    void setFieldText(FieldId field, const QString &text) override;
    void setEntryEnabled(bool enabled) override;
    void setRemoveEnabled(bool enabled) override;

    [[nodiscard]] QLineEdit *field(FieldId id) const { return m_fields[int(id) - 1]; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildGrid();
    void buildPanels();
    void buildExamTable();
    void setUpFocusOrder();
    void fitFonts();
    void load();
    void unload();

    void showSlot(int slot);
    void placeSlot(int slot);
    void placeDivider(int divider);
    void showExamRow(int row);

    void onSlotPressed(int slot, Qt::MouseButton button);
    void onDividerPressed(int divider, Qt::MouseButton button);
    void onOk();
    void onRemove();
    void onRemoveAll();
    void onPrint();

    [[nodiscard]] SubjectContext subjectContext();

    WeekGrid m_grid;
    ExamTable m_table;
    FormVariables m_vars;
    MessageBoxService m_messageBoxes{this};
    SystemClock m_systemClock;
    MessageService *m_messages = &m_messageBoxes;
    const Clock *m_clock = &m_systemClock;
    bool m_loaded = false;

    std::array<PressLabel *, WeekGrid::SlotCount> m_blocks{};
    std::array<PressLabel *, WeekGrid::SlotCount> m_tags{};
    std::array<PressLabel *, WeekGrid::DividerCount> m_dividers{};
    std::array<QLineEdit *, 10> m_fields{};
    std::array<std::array<QLabel *, 4>, ExamTable::RowCount> m_examCells{};
    QLabel *m_title = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_removeAll = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace slotwise
