#include "mainwindow.h"

#include "examtablepanel.h"
#include "fontfit.h"
#include "gridpress.h"
#include "guardedfield.h"
#include "pasteguard.h"
#include "rolecolour.h"
#include "slotdescription.h"
#include "slotwise_version.h"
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
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <vector>

// The icon resource lives in this static library; register it before use.
static void initIconResource()
{
    Q_INIT_RESOURCE(icons);
}

namespace slotwise {

namespace {

constexpr char16_t kCaption[] = u"Slotwise  V " SLOTWISE_VERSION_SHORT " ";
constexpr char kNotesFamily[] = "BrowalliaUPC";
constexpr double kNotesPointSize = 11.25;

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
// accessibility bus), as they see other programs' main windows.
QAccessibleInterface *windowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("slotwise::MainWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The icon as a pixmap, read by Qt's own PNG reader: a QIcon made from the
// file name would first look through the icon engine plugins, and through
// every image plugin for the format, before the window's first frame.
QIcon windowIconPicture()
{
    QImageReader reader(QStringLiteral(":/icons/slotwise-32.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    initIconResource();
    static const bool accessibleFactory = (QAccessible::installFactory(windowAccessible), true);
    Q_UNUSED(accessibleFactory);
    Twips::initFromScreen();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf16(kCaption));
    setWindowIcon(windowIconPicture());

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
    const std::array<QWidget *, 14> order{
        field(FieldId::SubjectName),
        field(FieldId::Section),
        field(FieldId::ExamDay),
        field(FieldId::ExamMonth),
        field(FieldId::ExamYear),
        field(FieldId::StartHour),
        field(FieldId::StartMinute),
        field(FieldId::EndHour),
        field(FieldId::EndMinute),
        m_ok,
        field(FieldId::RemoveName),
        m_remove,
        m_removeAll,
        m_print,
    };
    for (size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    field(FieldId::SubjectName)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::setUpRepaintGroups()
{
    std::vector<QWidget *> entry;
    for (const FieldSpec &f : kFields) {
        if (f.id != FieldId::RemoveName)
            entry.push_back(field(f.id));
    }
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
    for (const FieldSpec &f : kFields) {
        if (f.id != FieldId::RemoveName)
            field(f.id)->setEnabled(enabled);
    }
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

void MainWindow::toggleGridFocus()
{
    if (m_gridView->hasFocus()) {
        if (m_focusBeforeGrid && m_focusBeforeGrid->isEnabled())
            m_focusBeforeGrid->setFocus(Qt::OtherFocusReason);
        else
            focusNextChild();
        return;
    }
    m_focusBeforeGrid = focusWidget();
    m_gridView->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onSlotPressed(int slot, Qt::MouseButton button)
{
    pressSlot(m_grid, slot, toMouseButton(button), *m_messages);
}

void MainWindow::onDividerPressed(int divider, Qt::MouseButton button)
{
    pressDivider(m_grid, divider, toMouseButton(button));
}

SubjectContext MainWindow::subjectContext()
{
    return SubjectContext{m_grid, m_table, m_vars, *this, *m_messages, *m_clock};
}

void MainWindow::onOk()
{
    const RepaintBatch batch(m_repaintGroups, *this);
    // A key still held in an entry field has not had its release step there:
    // it runs first, so that no value its field forbids is written.
    for (GuardedField *f : m_fields) {
        if (f->fieldId() != FieldId::RemoveName)
            f->applyReleaseRules();
    }
    SubjectContext ctx = subjectContext();
    acceptSubject(ctx);
}

void MainWindow::onRemove()
{
    const RepaintBatch batch(m_repaintGroups, *this);
    SubjectContext ctx = subjectContext();
    removeSubject(ctx);
}

void MainWindow::onRemoveAll()
{
    const RepaintBatch batch(m_repaintGroups, *this);
    // Every slot may change, and no message box shows: the grid is repainted
    // once, after the last change.
    SubjectContext ctx = subjectContext();
    m_gridView->holdUpdates();
    removeAllSubjects(ctx);
    m_gridView->releaseUpdates();
}

void MainWindow::setPrintSystem(PrintDialogBackend *dialogs, PrinterServices *printers)
{
    m_printDialogs = dialogs;
    m_printers = printers;
    m_printCommand.reset();
}

void MainWindow::onPrint()
{
    if (!m_printCommand) {
        if ((!m_printDialogs || !m_printers) && !m_qtPrintSystem.dialogs)
            m_qtPrintSystem = makePrintSystem();
        PrintDialogBackend *const dialogs = m_printDialogs ? m_printDialogs : m_qtPrintSystem.dialogs.get();
        PrinterServices *const printers = m_printers ? m_printers : m_qtPrintSystem.printers.get();
        if (!dialogs || !printers)
            return;
        m_printCommand = std::make_unique<PrintCommand>(*dialogs, *printers, m_messageRelay);
    }
    m_printCommand->run(m_grid, m_table, WindowHandle(winId()));
}

} // namespace slotwise
