#pragma once

#include "clock.h"
#include "examtable.h"
#include "formvariables.h"
#include "keystrokefilter.h"
#include "messagebox.h"
#include "printcommand.h"
#include "printsystem.h"
#include "repaintgroups.h"
#include "subjectform.h"
#include "weekgrid.h"
#include "windowplacement.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace slotwise {

class Announcer;
class GuardedField;
struct SpokenState;
class WeekGridView;
class ExamTablePanel;

// Form1: the weekly grid, the exam table, the add and remove panels and
// "Print". It owns the models and shows every change of them at once.
class MainWindow : public QWidget, public SubjectForm, public FocusParts {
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
    // The print dialog and print system; nullptr restores Qt's.
    void setPrintSystem(PrintDialogBackend *dialogs, PrinterServices *printers);

    // SubjectForm
    [[nodiscard]] QString fieldText(FieldId field) const override;
    void setFieldText(FieldId field, const QString &text) override;
    void setEntryEnabled(bool enabled) override;
    void setRemoveEnabled(bool enabled) override;

    // FocusParts: the grid's focus is on its current slot.
    [[nodiscard]] QRect focusPart(const QWidget &control) const override;

    [[nodiscard]] GuardedField *field(FieldId id) const { return m_fields[int(id) - 1]; }
    // The weekly grid; its elements are found through it by control name.
    [[nodiscard]] WeekGridView *gridView() const { return m_gridView; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGrid();
    void buildPanels();
    void buildExamTable();
    void setUpFocusOrder();
    void setUpRepaintGroups();
    void fitCaptionFont();
    [[nodiscard]] QFont notesFont() const;
    void load();
    void unload();

    void showExamRow(int row);
    // F6: into the grid, and from it back to the control that had the focus.
    void toggleGridFocus();

    // While a modal box of the window is open, every press is refused, by
    // whatever route it came (a queued one that finds the box open too).
    [[nodiscard]] bool refusedBehindBox() const;
    // Tells screen readers what changed since `before`.
    void announceChange(const SpokenState &before);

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
    // Shared by the character rules of the ten fields.
    KeystrokeFilter m_keystrokeFilter;
    MessageBoxService m_messageBoxes{this};
    SystemClock m_systemClock;
    MessageService *m_messages = &m_messageBoxes;
    const Clock *m_clock = &m_systemClock;

    // Relays to whichever message service is current, for the print command.
    class MessageRelay final : public MessageService {
    public:
        explicit MessageRelay(MessageService *const &target) : m_target(target) {}
        void showMessage(const QString &text) override { m_target->showMessage(text); }

    private:
        MessageService *const &m_target;
    };
    MessageRelay m_messageRelay{m_messages};
    // The real print system, made at the first print that needs it; null
    // below stands for it.
    PrintSystem m_qtPrintSystem;
    PrintDialogBackend *m_printDialogs = nullptr;
    PrinterServices *m_printers = nullptr;
    // Made at the first print; its sheet lasts for the rest of the run.
    std::unique_ptr<PrintCommand> m_printCommand;
    bool m_loaded = false;

    // Made once and shared by the labels, instead of one built for every
    // label and every change of a slot.
    QPalette m_labelPalette;

    WeekGridView *m_gridView = nullptr;
    QPointer<QWidget> m_focusBeforeGrid;
    std::array<GuardedField *, 10> m_fields{};
    ExamTablePanel *m_examPanel = nullptr;
    // The add panel, the remove panel with Print, and the exam table, each
    // repainted as one rectangle by a handler that changes it.
    RepaintGroups m_repaintGroups;
    QLabel *m_title = nullptr;
    Announcer *m_announcer = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_removeAll = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace slotwise
