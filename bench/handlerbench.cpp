// Every handler with the repaint it causes, and a full repaint of the window:
// a table of cases, run in one state of the window.

#include "measurements.h"

#include "gridgeometry.h"
#include "gridnavigation.h"
#include "gridpress.h"
#include "guardedfield.h"
#include "messages.h"
#include "weekgrid.h"
#include "weekgridview.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <array>
#include <vector>

namespace slotwise::bench {

namespace {

constexpr double kHandlerMs = 1.0;
// Exam table rows at the start of a case: all, or all but the one a case
// needs free.
constexpr int kFull = ExamTable::RowCount;
constexpr int kOneFree = ExamTable::RowCount - 1;

// What the cases act on: the window in one state, the controls they press,
// and what a case's setup notes for its check.
struct HandlerContext {
    explicit HandlerContext(WindowBench &bench)
        : b(bench), w(bench.window()), grid(w.grid()), table(w.examTable()), worst(bench.state() == GridState::Worst),
          slot(*WeekGrid::slotAt(QStringLiteral("m9"))), view(w.gridView()),
          tagCentre(view->elementRect({GridElementKind::SlotTag, slot}).center()),
          divider(*WeekGrid::dividerAt(QStringLiteral("Label47")))
    {
        clashing.startHour = QStringLiteral("10");
        clashing.endHour = QStringLiteral("12");
    }

    // Names of the worst state's figures end in " (worst)".
    [[nodiscard]] QString named(const char *name) const
    {
        const QString n = QLatin1String(name);
        return worst ? n + QStringLiteral(" (worst)") : n;
    }

    // The reset window with the first rows of the exam table filled, as many
    // as the state asks for.
    void start(int lightRows, int worstRows)
    {
        b.reset();
        b.fillTable(worst ? worstRows : lightRows);
    }

    WindowBench &b;
    MainWindow &w;
    WeekGrid &grid;
    ExamTable &table;
    const bool worst;
    const int slot;
    WeekGridView *const view;
    const QPoint tagCentre;
    const int divider;
    const QString chosen = QLatin1String(kNames[0]);
    // An exam at the time of row 1's.
    Subject clashing = examSubject(1);
    int dividerStart = 0;
    int acceptRow = 0;
    std::vector<QWidget *> allWidgets;
    QPixmap grabbed;
};

using Step = void (*)(HandlerContext &);

// One row of the table. Each run calls setup untimed, then act (timed with
// the painting it causes), then check.
struct HandlerCase {
    const char *name;
    // Untimed, once before the runs (also when --only leaves the case out, so
    // that the cases after it start from the same state); null when the case
    // goes on from where the row before left the window.
    Step prepare;
    Step setup;
    Step act;
    bool (*check)(HandlerContext &);
    // The widget the action must repaint; null when it changes nothing.
    QWidget *(*repainted)(HandlerContext &);
    double boundMs;
    // The action must cause at least as many paint events as allWidgets
    // holds widgets.
    bool paintsAll = false;
};

void restoreDivider(HandlerContext &h)
{
    if (h.grid.dividerLeft(h.divider) != h.dividerStart)
        h.grid.moveBoundary(h.divider, h.dividerStart - h.grid.dividerLeft(h.divider));
}

void clearField(HandlerContext &h, FieldId id)
{
    h.w.field(id)->setText(QString());
    h.w.formVariables() = FormVariables{};
}

void pressOk(HandlerContext &h)
{
    QTest::mouseClick(h.b.ok(), Qt::LeftButton);
}

QWidget *shownByGrid(HandlerContext &h)
{
    return h.view;
}

// Where the Divider is now: each step moves it.
QPoint dividerCentre(HandlerContext &h)
{
    return h.view->elementRect({GridElementKind::Divider, h.divider}).center();
}

// The grid with the keyboard focus on slot m9, the one the presses use.
void focusGridOnSlot(HandlerContext &h)
{
    h.view->setFocus();
    h.view->setCurrentSlot(h.slot);
}

QWidget *wholeWindow(HandlerContext &h)
{
    return &h.w;
}

constexpr std::array<HandlerCase, 17> kCases{{
    // A press on a slot and a Divider step.
    {"left press on a free slot (places)", nullptr,
     [](HandlerContext &h) {
         h.start(0, kFull);
         h.grid.clearSlot(h.slot);
         h.grid.setChosenSubject(h.chosen);
     },
     [](HandlerContext &h) { QTest::mouseClick(h.view, Qt::LeftButton, {}, h.tagCentre); },
     [](HandlerContext &h) { return h.grid.slotText(h.slot) == h.chosen; }, shownByGrid, kHandlerMs},
    {"right press on a held slot (frees)", nullptr,
     [](HandlerContext &h) {
         h.start(0, kFull);
         h.grid.placeSubject(h.slot, h.chosen);
     },
     [](HandlerContext &h) { QTest::mouseClick(h.view, Qt::RightButton, {}, h.tagCentre); },
     [](HandlerContext &h) { return !h.grid.isOccupied(h.slot); }, shownByGrid, kHandlerMs},
    {"Divider step, left press",
     [](HandlerContext &h) {
         h.start(0, kFull);
         h.dividerStart = h.grid.dividerLeft(h.divider);
     },
     restoreDivider, [](HandlerContext &h) { QTest::mouseClick(h.view, Qt::LeftButton, {}, dividerCentre(h)); },
     [](HandlerContext &h) { return h.grid.dividerLeft(h.divider) == h.dividerStart - kDividerStep; }, shownByGrid,
     kHandlerMs},
    {"Divider step, right press", nullptr, restoreDivider,
     [](HandlerContext &h) { QTest::mouseClick(h.view, Qt::RightButton, {}, dividerCentre(h)); },
     [](HandlerContext &h) { return h.grid.dividerLeft(h.divider) == h.dividerStart + kDividerStep; }, shownByGrid,
     kHandlerMs},

    // The same from the keyboard, in the grid with the focus.
    {"Space on a free slot (places)", focusGridOnSlot,
     [](HandlerContext &h) {
         h.grid.clearSlot(h.slot);
         h.grid.setChosenSubject(h.chosen);
     },
     [](HandlerContext &h) { QTest::keyClick(h.view, Qt::Key_Space); },
     [](HandlerContext &h) { return h.grid.slotText(h.slot) == h.chosen; }, shownByGrid, kHandlerMs},
    {"Delete on a held slot (frees)", nullptr, [](HandlerContext &h) { h.grid.placeSubject(h.slot, h.chosen); },
     [](HandlerContext &h) { QTest::keyClick(h.view, Qt::Key_Delete); },
     [](HandlerContext &h) { return !h.grid.isOccupied(h.slot); }, shownByGrid, kHandlerMs},
    {"Ctrl+Right, Divider step", nullptr,
     [](HandlerContext &h) {
         const int d = dividerRightOf(h.slot);
         h.dividerStart = kDividers[d].rect.left;
         h.grid.moveBoundary(d, h.dividerStart - h.grid.dividerLeft(d));
     },
     [](HandlerContext &h) { QTest::keyClick(h.view, Qt::Key_Right, Qt::ControlModifier); },
     [](HandlerContext &h) { return h.grid.dividerLeft(dividerRightOf(h.slot)) == h.dividerStart + kDividerStep; },
     shownByGrid, kHandlerMs},
    {"Right arrow, focus to the next slot", nullptr, [](HandlerContext &h) { h.view->setCurrentSlot(h.slot); },
     [](HandlerContext &h) { QTest::keyClick(h.view, Qt::Key_Right); },
     [](HandlerContext &h) { return h.view->currentSlot() == h.slot + 1; }, shownByGrid, kHandlerMs},

    // The entry fields take keys while a row is free.
    {"keystroke in a name field (Text1)", [](HandlerContext &h) { h.start(0, kOneFree); },
     [](HandlerContext &h) { clearField(h, FieldId::SubjectName); },
     [](HandlerContext &h) { QTest::keyClick(h.w.field(FieldId::SubjectName), Qt::Key_C); },
     [](HandlerContext &h) { return h.w.field(FieldId::SubjectName)->text() == QLatin1String("C"); },
     [](HandlerContext &h) -> QWidget * { return h.w.field(FieldId::SubjectName); }, kHandlerMs},
    {"keystroke in a number field (Text2)", nullptr, [](HandlerContext &h) { clearField(h, FieldId::ExamDay); },
     [](HandlerContext &h) { QTest::keyClick(h.w.field(FieldId::ExamDay), Qt::Key_1); },
     [](HandlerContext &h) { return h.w.field(FieldId::ExamDay)->text() == QLatin1String("1"); },
     [](HandlerContext &h) -> QWidget * { return h.w.field(FieldId::ExamDay); }, kHandlerMs},

    // "Ok": a subject accepted into the next free row, and two refusals.
    {"\"Ok\", accepted", nullptr,
     [](HandlerContext &h) {
         if (h.worst) {
             h.b.reset();
             h.b.fillTable(kOneFree);
         } else if (!h.table.firstFreeRow()) {
             h.b.reset();
         }
         h.acceptRow = *h.table.firstFreeRow();
         const Subject s = examSubject(h.acceptRow);
         h.b.fillEntry(s, s.name);
     },
     pressOk,
     [](HandlerContext &h) { return h.table.examCells(h.acceptRow).subject == QLatin1String(kNames[h.acceptRow - 1]); },
     [](HandlerContext &h) { return h.b.child<QWidget>("Title"); }, kHandlerMs},
    {"\"Ok\", refused: exam clash", nullptr,
     [](HandlerContext &h) {
         h.start(1, kOneFree);
         h.b.fillEntry(h.clashing, h.worst ? QStringLiteral("BI400") : QStringLiteral("MA202"));
     },
     pressOk,
     [](HandlerContext &h) {
         return h.b.messages().shown == QStringList{QString::fromUtf16(msg::ExamClash)}
         && h.table.rowIsFree(h.worst ? ExamTable::RowCount : 2);
     },
     nullptr, kHandlerMs},
    {"\"Ok\", refused: missing information", nullptr, [](HandlerContext &h) { h.start(0, kOneFree); }, pressOk,
     [](HandlerContext &h) { return h.b.messages().shown == QStringList{QString::fromUtf16(msg::MissingInformation)}; },
     nullptr, kHandlerMs},

    // The remove panel.
    {"\"Remove\"", nullptr,
     [](HandlerContext &h) {
         h.start(3, kFull);
         h.b.fillGrid();
         h.w.setFieldText(FieldId::RemoveName, h.chosen);
         h.w.formVariables().removeExpectedLength = qint16(h.chosen.size());
     },
     [](HandlerContext &h) { QTest::mouseClick(h.b.remove(), Qt::LeftButton); },
     [](HandlerContext &h) {
         return !h.table.holdsSubject(h.chosen) && !h.grid.isOccupied(0) && h.b.messages().shown.isEmpty();
     },
     [](HandlerContext &h) { return h.b.child<QWidget>("sub1"); }, kHandlerMs},
    {"\"Remove All\"", nullptr,
     [](HandlerContext &h) {
         h.start(kFull, kFull);
         h.b.fillGrid();
     },
     [](HandlerContext &h) { QTest::mouseClick(h.b.removeAll(), Qt::LeftButton); },
     [](HandlerContext &h) { return h.table.rowIsFree(ExamTable::RowCount) && !h.grid.isOccupied(0); },
     [](HandlerContext &h) { return h.b.child<QWidget>("sub6"); }, kHandlerMs},

    // Every widget asks to be painted and the window paints them all in one
    // pass, as after its whole backing store was lost. (A repaint() of the
    // window alone leaves opaque children to the backing store.)
    {"full repaint of the main window",
     [](HandlerContext &h) {
         h.allWidgets = {&h.w};
         for (QWidget *widget : h.w.findChildren<QWidget *>()) {
             if (widget->isVisible() && widget->updatesEnabled())
                 h.allWidgets.push_back(widget);
         }
     },
     [](HandlerContext &h) {
         if (h.table.rowIsFree(ExamTable::RowCount) || (h.worst && !h.grid.isOccupied(h.slot))) {
             h.start(kFull, kFull);
             h.b.fillGrid();
         }
     },
     [](HandlerContext &h) {
         for (QWidget *widget : h.allWidgets)
             widget->update();
         paintPending();
     },
     [](HandlerContext &) { return true; }, wholeWindow, 4.0, true},
    // The window rendered into a pixmap in one pass, without the backing
    // store's bookkeeping of dirty widgets; widgets wholly covered by others
    // are left out.
    {"render of the whole window (grab)", nullptr, [](HandlerContext &) {},
     [](HandlerContext &h) { h.grabbed = h.w.grab(); },
     [](HandlerContext &h) { return h.grabbed.size() == h.w.size(); }, wholeWindow, 0.0},
}};

} // namespace

void measureHandlers(const Options &opt, Runner &runner, GridState state)
{
    WindowBench b(state);
    if (!showAndPaint(b.window())) {
        runner.fail(QStringLiteral("handlers"), "the window was never painted");
        return;
    }
    HandlerContext h(b);
    for (const HandlerCase &c : kCases) {
        if (c.prepare)
            c.prepare(h);
        runner.handler({h.named(c.name), [&] { c.setup(h); }, [&] { c.act(h); }, [&] { return c.check(h); },
                        c.repainted ? c.repainted(h) : nullptr, c.paintsAll ? int(h.allWidgets.size()) : 0},
                       opt.runs, c.boundMs);
    }
}

} // namespace slotwise::bench
