#include "mainwindow.h"

#include "announcer.h"
#include "entryfields.h"
#include "examtablepanel.h"
#include "fontfit.h"
#include "gridpress.h"
#include "guardedfield.h"
#include "modalguard.h"
#include "pasteguard.h"
#include "programicon.h"
#include "rolecolour.h"
#include "slotdescription.h"
#include "slotwise_version.h"
#include "spokenchange.h"
#include "subjectacceptance.h"
#include "subjectremoval.h"
#include "twips.h"
#include "weekgridaccessible.h"
#include "weekgridview.h"
#include "windowlayout.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace slotwise {

namespace {

constexpr char16_t kCaption[] = u"Slotwise  V " SLOTWISE_VERSION_SHORT " ";
constexpr char kNotesFamily[] = "BrowalliaUPC";
constexpr double kNotesPointSize = 11.25;

// The grid's keys, for its tool tip and for screen readers.
constexpr char16_t kGridKeys[] = u"Keys: arrows move between slots, Home and End to a row's ends, Space or Enter "
                                 u"places, Delete frees, Ctrl+Left and Ctrl+Right move the boundary, F6 goes on";

MouseButton toMouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    default: return MouseButton::Middle;
    }
}

Qt::Alignment toQtAlignment(Align a)
{
    return (a == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const TwipRect &r, Align align,
                  const QPalette &palette)
{
    auto *label = new QLabel(parent);
    label->setText(text);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(Twips::rect(r));
    label->setAlignment(toQtAlignment(align));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

// A straight line of the window, filled in the text colour; it never takes a
// mouse press.
class Rule final : public QWidget {
public:
    explicit Rule(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), toQColor(ColourRole::WindowText));
    }
};

Rule *makeLine(QWidget *parent, const char *name, const TwipLine &l, int widthPx)
{
    auto *line = new Rule(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(Twips::line(l, widthPx));
    return line;
}

// The texts of a table of labels with their boxes, as the labels will show them.
template<size_t N>
std::vector<TextBox> textBoxes(const std::array<LabelSpec, N> &labels)
{
    std::vector<TextBox> boxes;
    boxes.reserve(N);
    for (const LabelSpec &l : labels)
        boxes.push_back({QString::fromUtf16(l.text), Twips::rect(l.rect).size()});
    return boxes;
}

// Whether the font database has the family, under its own name or with the
// foundry that Qt adds when two foundries make it.
bool familyInstalled(const QString &family)
{
    const QString withFoundry = family + QLatin1String(" [");
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&](const QString &f) {
        return f.compare(family, Qt::CaseInsensitive) == 0 || f.startsWith(withFoundry, Qt::CaseInsensitive);
    });
}

// Screen readers see the window as a frame (the window role's name on the
// accessibility bus), as they see other programs' main windows. Inside the
// title frame of its own on Wayland the frame is that, and the window an
// unnamed filler, which screen readers pass over.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}
    [[nodiscard]] QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }
};

QAccessibleInterface *windowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("slotwise::MainWindow") && object && object->isWidgetType())
        return new WindowAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    static const bool accessibleFactory = (QAccessible::installFactory(windowAccessible), true);
    Q_UNUSED(accessibleFactory);
    Twips::initFromScreen();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf16(kCaption));
    setWindowIcon(programIcon());

    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(ColourRole::InactiveCaptionText));
    setPalette(pal);
    setAutoFillBackground(true);
    m_labelPalette = rolePalette(pal, ColourRole::InactiveCaptionText, ColourRole::LabelText);

    fitCaptionFont();
    buildGrid();
    buildExamTable();
    buildPanels();
    setUpFocusOrder();
    m_announcer = new Announcer(this);
    setUpRepaintGroups();

    const QRect client = Twips::rect({kWindowLeft, kWindowTop, kClientWidth, kClientHeight});
    setFixedSize(client.size());
    setGeometry(client);

    connect(m_gridView, &WeekGridView::slotPressed, this, &MainWindow::onSlotPressed);
    connect(m_gridView, &WeekGridView::dividerPressed, this, &MainWindow::onDividerPressed);
    auto *const f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6->setContext(Qt::WindowShortcut);
    connect(f6, &QShortcut::activated, this, &MainWindow::toggleGridFocus);
    connect(&m_grid, &WeekGrid::chosenSubjectChanged, m_title, &QLabel::setText);
    connect(&m_table, &ExamTable::rowChanged, this, &MainWindow::showExamRow);
    connect(m_ok, &QPushButton::clicked, this, &MainWindow::onOk);
    connect(m_remove, &QPushButton::clicked, this, &MainWindow::onRemove);
    connect(m_removeAll, &QPushButton::clicked, this, &MainWindow::onRemoveAll);
    connect(m_print, &QPushButton::clicked, this, &MainWindow::onPrint);

    load();
}

MainWindow::~MainWindow()
{
    unload();
}

// The grid is the bottom-most control, at the client area's origin.
void MainWindow::buildGrid()
{
    installWeekGridAccessibility();
    m_gridView = new WeekGridView(m_grid, this);
    m_gridView->setGeometry(Twips::rect(kGridViewRect));
    m_gridView->setToolTip(QString::fromUtf16(kGridKeys));
    m_gridView->setAccessibleDescription(QString::fromUtf16(kGridKeys));
}

void MainWindow::buildExamTable()
{
    m_examPanel = new ExamTablePanel(this, m_labelPalette);
}

void MainWindow::buildPanels()
{
    const QFont notes = notesFont();
    for (const LabelSpec &l : kNoteLabels)
        makeLabel(this, l.name, QString::fromUtf16(l.text), l.rect, l.align, m_labelPalette)->setFont(notes);
    std::array<QLabel *, ExamTablePanel::ColumnCount> headers{};
    for (const LabelSpec &l : kPanelLabels) {
        QLabel *label = makeLabel(this, l.name, QString::fromUtf16(l.text), l.rect, l.align, m_labelPalette);
        if (label->objectName() == QLatin1String("Title"))
            m_title = label;
        for (int c = 0; c < ExamTablePanel::ColumnCount; ++c) {
            if (label->objectName() == QLatin1String(kExamColumns[c].header))
                headers[c] = label;
        }
    }
    m_examPanel->setHeaders(headers);

    for (const FieldSpec &f : kFields) {
        auto *edit = new GuardedField(f.id, m_vars, m_keystrokeFilter, this);
        edit->setGeometry(Twips::rect(f.rect));
        edit->setAccessibleName(QString::fromUtf16(f.accessibleName));
        m_fields[int(f.id) - 1] = edit;
    }
    field(FieldId::SubjectName)->setKeepsSelectionWithoutFocus(true);

    for (const ButtonSpec &b : kButtons) {
        auto *button = new QPushButton(QString::fromUtf16(b.text), this);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(Twips::rect(b.rect));
        button->setAutoDefault(false);
        button->setDefault(false);
        // Enter and Return press a focused button as Space does.
        button->installEventFilter(this);
        switch (b.id) {
        case ButtonId::Ok: m_ok = button; break;
        case ButtonId::Remove: m_remove = button; break;
        case ButtonId::RemoveAll: m_removeAll = button; break;
        case ButtonId::Print: m_print = button; break;
        }
    }
    setRemoveEnabled(false);

    // Separators and table rules over the labels they cross.
    for (const LineSpec &l : kWindowLines)
        makeLine(this, l.name, l.line, l.widthPx);
}

// The panel captions keep the default font unless it is too wide for them.
// Set before any control exists, so that all of them are made with it.
void MainWindow::fitCaptionFont()
{
    const QFont base = font();
    const QFont fitted = fittedFont(base, base.pointSizeF(), textBoxes(kPanelLabels));
    if (fitted.pointSizeF() != base.pointSizeF() || fitted.pixelSize() != base.pixelSize())
        setFont(fitted);
}

// BrowalliaUPC where it is installed; otherwise the font that stands in for
// it, as large as the notes allow. Without the family, the fit starts from a
// guess measured in the window font, whose engine is loaded already: asking
// Qt which font stands in would load one more at the largest size.
QFont MainWindow::notesFont() const
{
    QFont notes{QString::fromLatin1(kNotesFamily)};
    notes.setPointSizeF(kNotesPointSize);
    if (!familyInstalled(QLatin1String(kNotesFamily)))
        return fittedFont(notes, kNotesPointSize, textBoxes(kNoteLabels), font());
    if (QFontInfo(notes).family() != QLatin1String(kNotesFamily))
        notes = fittedFont(notes, kNotesPointSize, textBoxes(kNoteLabels));
    return notes;
}

void MainWindow::setUpFocusOrder()
{
    std::vector<QWidget *> order;
    for (FieldId id : kEntryFields)
        order.push_back(field(id));
    order.insert(order.end(), {m_ok, field(FieldId::RemoveName), m_remove, m_removeAll, m_print});
    for (size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    field(FieldId::SubjectName)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::setUpRepaintGroups()
{
    std::vector<QWidget *> entry;
    for (FieldId id : kEntryFields)
        entry.push_back(field(id));
    entry.push_back(m_ok);
    m_repaintGroups.add(std::move(entry));
    // Print below takes the focus when the remove panel closes.
    m_repaintGroups.add({field(FieldId::RemoveName), m_remove, m_removeAll, m_print});
    std::vector<QWidget *> cells;
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        for (int column = 0; column < ExamTablePanel::ColumnCount; ++column)
            cells.push_back(m_examPanel->cell(row, column));
    }
    m_repaintGroups.add(std::move(cells));
}

// Guards the ten fields against pastes, Text1 to Text10, then clears the
// form variables.
void MainWindow::load()
{
    for (GuardedField *f : m_fields)
        installPasteGuard(f);
    m_vars = FormVariables{};
    m_loaded = true;
}

void MainWindow::unload()
{
    if (!m_loaded)
        return;
    for (GuardedField *f : m_fields)
        removePasteGuard(f);
    m_loaded = false;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void MainWindow::setMessageService(MessageService *service)
{
    m_messages = service ? service : &m_messageBoxes;
}

void MainWindow::setClock(const Clock *clock)
{
    m_clock = clock ? clock : &m_systemClock;
}

QString MainWindow::fieldText(FieldId id) const
{
    return field(id)->text();
}

void MainWindow::setFieldText(FieldId id, const QString &text)
{
    field(id)->setText(text);
}

void MainWindow::setEntryEnabled(bool enabled)
{
    for (FieldId id : kEntryFields)
        field(id)->setEnabled(enabled);
    m_ok->setEnabled(enabled);
}

void MainWindow::setRemoveEnabled(bool enabled)
{
    field(FieldId::RemoveName)->setEnabled(enabled);
    m_remove->setEnabled(enabled);
    m_removeAll->setEnabled(enabled);
}

void MainWindow::showExamRow(int row)
{
    m_examPanel->showRow(row, m_table.examCells(row));
}

namespace {

// A control the focus can land on: shown, enabled, in the Tab order.
bool takesFocus(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

// F6: controls, grid, exam table, and back to the control the cycle left; if
// that one has been disabled since, to the next control in the Tab order
// that takes the focus.
void MainWindow::toggleGridFocus()
{
    if (m_gridView->hasFocus()) {
        m_examPanel->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_examPanel->hasFocus()) {
        QWidget *back = m_focusBeforeGrid;
        if (!takesFocus(back)) {
            // The next control of the window after the one it left in the
            // Tab order, or the first; the window may stand inside a title
            // frame of its own, whose controls are not its.
            QWidget *const from = back ? back : field(FieldId::SubjectName);
            back = !m_focusBeforeGrid && takesFocus(from) ? from : nullptr;
            for (QWidget *w = from->nextInFocusChain(); !back && w && w != from; w = w->nextInFocusChain()) {
                if (takesFocus(w) && isAncestorOf(w))
                    back = w;
            }
        }
        if (back)
            back->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_focusBeforeGrid = focusWidget();
    m_gridView->setFocus(Qt::OtherFocusReason);
}

QRect MainWindow::focusPart(const QWidget &control) const
{
    if (&control == m_gridView)
        return m_gridView->elementRect({GridElementKind::SlotBlock, m_gridView->currentSlot()});
    return control.rect();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *const key = static_cast<QKeyEvent *>(event);
        auto *const button = qobject_cast<QPushButton *>(watched);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (button && mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (button->isEnabled() && !key->isAutoRepeat())
                button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::refusedBehindBox() const
{
    return behindModalBox(this);
}

void MainWindow::announceChange(const SpokenState &before)
{
    m_announcer->announce(spokenChange(before, spokenState(m_grid, m_table), kDividerStep));
}

void MainWindow::onSlotPressed(int slot, Qt::MouseButton button)
{
    if (refusedBehindBox())
        return;
    const SpokenState before = spokenState(m_grid, m_table);
    pressSlot(m_grid, slot, toMouseButton(button), *m_messages);
    announceChange(before);
}

void MainWindow::onDividerPressed(int divider, Qt::MouseButton button)
{
    if (refusedBehindBox())
        return;
    const SpokenState before = spokenState(m_grid, m_table);
    pressDivider(m_grid, divider, toMouseButton(button));
    announceChange(before);
}

SubjectContext MainWindow::subjectContext()
{
    return SubjectContext{m_grid, m_table, m_vars, *this, *m_messages, *m_clock};
}

void MainWindow::onOk()
{
    if (refusedBehindBox())
        return;
    const SpokenState before = spokenState(m_grid, m_table);
    const RepaintBatch batch(m_repaintGroups, *this);
    // A key still held in an entry field has not had its release step there:
    // it runs first, so that no value its field forbids is written.
    for (FieldId id : kEntryFields)
        field(id)->applyReleaseRules();
    SubjectContext ctx = subjectContext();
    acceptSubject(ctx);
    announceChange(before);
}

void MainWindow::onRemove()
{
    if (refusedBehindBox())
        return;
    const SpokenState before = spokenState(m_grid, m_table);
    const RepaintBatch batch(m_repaintGroups, *this);
    SubjectContext ctx = subjectContext();
    removeSubject(ctx);
    announceChange(before);
}

void MainWindow::onRemoveAll()
{
    // Every slot may change, and no message box shows: the grid is repainted
    // once, after the last change.
    if (refusedBehindBox())
        return;
    const SpokenState before = spokenState(m_grid, m_table);
    const RepaintBatch batch(m_repaintGroups, *this);
    SubjectContext ctx = subjectContext();
    m_gridView->holdUpdates();
    removeAllSubjects(ctx);
    m_gridView->releaseUpdates();
    announceChange(before);
}

void MainWindow::setPrintSystem(PrintDialogBackend *dialogs, PrinterServices *printers)
{
    m_printDialogs = dialogs;
    m_printers = printers;
    m_printCommand.reset();
}

void MainWindow::onPrint()
{
    if (refusedBehindBox())
        return;
    if (!m_printCommand) {
        if ((!m_printDialogs || !m_printers) && !m_qtPrintSystem.dialogs)
            m_qtPrintSystem = makePrintSystem();
        PrintDialogBackend *const dialogs = m_printDialogs ? m_printDialogs : m_qtPrintSystem.dialogs.get();
        PrinterServices *const printers = m_printers ? m_printers : m_qtPrintSystem.printers.get();
        // A print module that cannot be loaded is told, as a failed job is.
        if (!dialogs || !printers) {
            showMessage(*m_messages, msg::PrintFailed);
            return;
        }
        m_printCommand = std::make_unique<PrintCommand>(*dialogs, *printers, m_messageRelay);
    }
    m_printCommand->run(m_grid, m_table, WindowHandle(winId()));
}

} // namespace slotwise
