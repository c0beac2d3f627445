// Every handler with the repaint it causes, and a full repaint of the window,
// in one state of the window.

#include "measurements.h"

#include "gridgeometry.h"
#include "gridpress.h"
#include "guardedfield.h"
#include "messages.h"
#include "weekgrid.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <tuple>
#include <vector>

namespace slotwise::bench {

void measureHandlers(const Options &opt, Runner &runner, GridState state)
{
    WindowBench b(state);
    const bool worst = state == GridState::Worst;
    // Names of the worst state's figures end in " (worst)".
    const auto named = [worst](const QString &name) {
        return worst ? name + QStringLiteral(" (worst)") : name;
    };
    // Tables as full as the case allows in the worst state.
    const auto tableRows = [worst](int light) { return worst ? ExamTable::RowCount : light; };
    MainWindow &w = b.window();
    if (!showAndPaint(w)) {
        runner.fail(QStringLiteral("handlers"), "the window was never painted");
        return;
    }
    WeekGrid &grid = w.grid();
    ExamTable &table = w.examTable();
    constexpr double kHandlerMs = 1.0;

    const int slot = *WeekGrid::slotAt(QStringLiteral("m9"));
    QLabel *const tag = b.child<QLabel>(kSlots[slot].tag);
    // Where a grid label shows a change: itself, or the panel that draws it
    // when the label paints nothing of its own (its updates off).
    const auto shownBy = [](QWidget *label) { return label->updatesEnabled() ? label : label->parentWidget(); };
    const QString chosen = QLatin1String(kNames[0]);
    runner.handler({named(QStringLiteral("left press on a free slot (places)")),
                    [&] {
                        b.reset();
                        b.fillTable(tableRows(0));
                        grid.clearSlot(slot);
                        grid.setChosenSubject(chosen);
                    },
                    [&] { QTest::mouseClick(tag, Qt::LeftButton, {}, tag->rect().center()); },
                    [&] { return grid.slotText(slot) == chosen; }, shownBy(tag)},
                   opt.runs, kHandlerMs);
    runner.handler({named(QStringLiteral("right press on a held slot (frees)")),
                    [&] {
                        b.reset();
                        b.fillTable(tableRows(0));
                        grid.placeSubject(slot, chosen);
                    },
                    [&] { QTest::mouseClick(tag, Qt::RightButton, {}, tag->rect().center()); },
                    [&] { return !grid.isOccupied(slot); }, shownBy(tag)},
                   opt.runs, kHandlerMs);

    const int divider = *WeekGrid::dividerAt(QStringLiteral("Label47"));
    b.reset();
    b.fillTable(tableRows(0));
    const int dividerStart = grid.dividerLeft(divider);
    QLabel *const dividerLabel = b.child<QLabel>(kDividers[divider].name);
    for (const auto &[button, step, name] :
         {std::tuple(Qt::LeftButton, -kDividerStep, "Divider step, left press"),
          std::tuple(Qt::RightButton, kDividerStep, "Divider step, right press")}) {
        runner.handler({named(QLatin1String(name)),
                        [&] {
                            if (grid.dividerLeft(divider) != dividerStart)
                                grid.moveBoundary(divider, dividerStart - grid.dividerLeft(divider));
                        },
                        [&, button = button] {
                            QTest::mouseClick(dividerLabel, button, {}, dividerLabel->rect().center());
                        },
                        [&, step = step] { return grid.dividerLeft(divider) == dividerStart + step; },
                        shownBy(dividerLabel)},
                       opt.runs, kHandlerMs);
    }

    // The entry fields take keys while a row is free.
    b.reset();
    b.fillTable(worst ? ExamTable::RowCount - 1 : 0);
    for (const auto &[id, key, typed, name] :
         {std::tuple(FieldId::Text1, Qt::Key_C, "C", "keystroke in a name field (Text1)"),
          std::tuple(FieldId::Text2, Qt::Key_1, "1", "keystroke in a number field (Text2)")}) {
        GuardedField *const field = w.field(id);
        runner.handler({named(QLatin1String(name)),
                        [&, field = field] {
                            field->setText(QString());
                            w.formVariables() = FormVariables{};
                        },
                        [&, field = field, key = key] { QTest::keyClick(field, key); },
                        [&, field = field, typed = typed] { return field->text() == QLatin1String(typed); },
                        field},
                       opt.runs, kHandlerMs);
    }

    int acceptRow = 0;
    runner.handler({named(QStringLiteral("\"Ok\", accepted")),
                    [&] {
                        if (worst) {
                            b.reset();
                            b.fillTable(ExamTable::RowCount - 1);
                        } else if (!table.firstFreeRow()) {
                            b.reset();
                        }
                        acceptRow = *table.firstFreeRow();
                        const Subject s = examSubject(acceptRow);
                        b.fillEntry(s, s.name);
                    },
                    [&] { QTest::mouseClick(b.ok(), Qt::LeftButton); },
                    [&] { return table.examCells(acceptRow).subject == QLatin1String(kNames[acceptRow - 1]); },
                    b.child<QWidget>("Title")},
                   opt.runs, kHandlerMs);

    Subject clashing = examSubject(1);
    clashing.startHour = QStringLiteral("10");
    clashing.endHour = QStringLiteral("12");
    runner.handler({named(QStringLiteral("\"Ok\", refused: exam clash")),
                    [&] {
                        b.reset();
                        b.fillTable(worst ? ExamTable::RowCount - 1 : 1);
                        b.fillEntry(clashing, worst ? QStringLiteral("BI400") : QStringLiteral("MA202"));
                    },
                    [&] { QTest::mouseClick(b.ok(), Qt::LeftButton); },
                    [&] {
                        return b.messages().shown == QStringList{QString::fromUtf16(msg::ExamClash)}
                            && table.rowIsFree(worst ? ExamTable::RowCount : 2);
                    },
                    nullptr},
                   opt.runs, kHandlerMs);
    runner.handler({named(QStringLiteral("\"Ok\", refused: missing information")),
                    [&] {
                        b.reset();
                        b.fillTable(worst ? ExamTable::RowCount - 1 : 0);
                    },
                    [&] { QTest::mouseClick(b.ok(), Qt::LeftButton); },
                    [&] { return b.messages().shown == QStringList{QString::fromUtf16(msg::MissingInformation)}; },
                    nullptr},
                   opt.runs, kHandlerMs);

    runner.handler({named(QStringLiteral("\"Remove\"")),
                    [&] {
                        b.reset();
                        b.fillTable(tableRows(3));
                        b.fillGrid();
                        w.setFieldText(FieldId::Text6, chosen);
                        w.formVariables().m = qint16(chosen.size());
                    },
                    [&] { QTest::mouseClick(b.remove(), Qt::LeftButton); },
                    [&] { return !table.holdsSubject(chosen) && !grid.isOccupied(0) && b.messages().shown.isEmpty(); },
                    b.child<QWidget>("sub1")},
                   opt.runs, kHandlerMs);
    runner.handler({named(QStringLiteral("\"Remove All\"")),
                    [&] {
                        b.reset();
                        b.fillTable(ExamTable::RowCount);
                        b.fillGrid();
                    },
                    [&] { QTest::mouseClick(b.removeAll(), Qt::LeftButton); },
                    [&] { return table.rowIsFree(ExamTable::RowCount) && !grid.isOccupied(0); },
                    b.child<QWidget>("sub6")},
                   opt.runs, kHandlerMs);

    // Every widget asks to be painted and the window paints them all in one
    // pass, as after its whole backing store was lost. (A repaint() of the
    // window alone leaves opaque children to the backing store.)
    std::vector<QWidget *> allWidgets{&w};
    QPixmap grabbed;
    for (QWidget *widget : w.findChildren<QWidget *>()) {
        // The grid's labels and lines are left to their panel.
        if (widget->isVisible() && widget->updatesEnabled())
            allWidgets.push_back(widget);
    }
    runner.handler({named(QStringLiteral("full repaint of the main window")),
                    [&] {
                        if (table.rowIsFree(ExamTable::RowCount) || (worst && !grid.isOccupied(slot))) {
                            b.reset();
                            b.fillTable(ExamTable::RowCount);
                            b.fillGrid();
                        }
                    },
                    [&] {
                        for (QWidget *widget : allWidgets)
                            widget->update();
                        paintPending();
                    },
                    [] { return true; }, &w, int(allWidgets.size())},
                   opt.runs, 4.0);
    // The window rendered into a pixmap in one pass, without the backing
    // store's bookkeeping of dirty widgets; widgets wholly covered by others
    // are left out.
    runner.handler({named(QStringLiteral("render of the whole window (grab)")),
                    [] {},
                    [&] { grabbed = w.grab(); },
                    [&] { return grabbed.size() == w.size(); }, &w},
                   opt.runs, 0.0);
}

} // namespace slotwise::bench
