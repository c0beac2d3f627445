#include "mainwindow.h"

#include "fontfit.h"
#include "gridpress.h"
#include "gridwidgets.h"
#include "guardedfield.h"
#include "pasteguard.h"
#include "slotdescription.h"
#include "slotwise_version.h"
#include "subjectacceptance.h"
#include "subjectremoval.h"
#include "twips.h"
#include "windowlayout.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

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
    // On the grid's panel, the panel draws the label.
    QLabel *label = qobject_cast<GridPanel *>(parent) ? new GridLabel(parent) : new QLabel(parent);
    label->setText(text);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(Twips::rect(r));
    label->setAlignment(toQtAlignment(align));
    setLabelPalette(label, palette);
    return label;
}

LineShape *makeLine(QWidget *parent, const char *name, const TwipLine &l, int widthPx)
{
    auto *line = new LineShape(parent);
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
    m_labelPalette = labelPalette(pal, ColourRole::InactiveCaptionText, ColourRole::LabelText);
    m_dividerPalette = labelPalette(pal, ColourRole::Desktop, ColourRole::LabelText);
    m_slotPalettes = {labelPalette(pal, ColourRole::InactiveCaptionText, ColourRole::InactiveCaptionText),
                      labelPalette(pal, ColourRole::MenuText, ColourRole::InactiveCaptionText)};

    fitCaptionFont();
    buildGrid();
    buildExamTable();
    buildPanels();
    setUpFocusOrder();

    const QRect client = Twips::rect({kWindowLeft, kWindowTop, kClientWidth, kClientHeight});
    setFixedSize(client.size());
    setGeometry(client);

    connect(&m_grid, &WeekGrid::slotChanged, this, &MainWindow::showSlot);
    connect(&m_grid, &WeekGrid::slotGeometryChanged, this, &MainWindow::placeSlot);
    connect(&m_grid, &WeekGrid::dividerMoved, this, &MainWindow::placeDivider);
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

void MainWindow::buildGrid()
{
    // The panel is the bottom-most control; the grid's controls on it are
    // created bottom-most first, so that later controls stack above.
    auto *const g = new GridPanel(this);
    m_gridPanel = g;
    g->setObjectName(QStringLiteral("GridPanel"));
    g->setGeometry(Twips::rect(kGridPanelRect));

    auto linesOf = [g](GridLineLayer layer) {
        for (const GridLineSpec &l : kGridLines) {
            if (l.layer == layer)
                makeLine(g, l.name, l.line, 1);
        }
    };

    linesOf(GridLineLayer::Bottom);
    for (const CaptionSpec &c : kDayCaptions)
        makeLabel(g, c.name, QLatin1String(c.text), c.rect, Align::Left, m_labelPalette);
    for (const CaptionSpec &c : kHourCaptions)
        makeLabel(g, c.name, QLatin1String(c.text), c.rect, Align::Left, m_labelPalette);

    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        auto *block = new PressLabel(s, g);
        block->setObjectName(QLatin1String(kSlots[s].block));
        block->setCursor(Qt::ArrowCursor);
        connect(block, &PressLabel::pressed, this, &MainWindow::onSlotPressed);
        m_blocks[s] = block;
    }
    linesOf(GridLineLayer::RowLine);
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        auto *tag = new PressLabel(s, g);
        tag->setObjectName(QLatin1String(kSlots[s].tag));
        tag->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        tag->setCursor(Qt::ArrowCursor);
        connect(tag, &PressLabel::pressed, this, &MainWindow::onSlotPressed);
        m_tags[s] = tag;
    }
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        placeSlot(s);
        showSlot(s);
    }

    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        auto *divider = new PressLabel(d, g);
        divider->setObjectName(QLatin1String(kDividers[d].name));
        setLabelPalette(divider, m_dividerPalette);
        divider->setAccessibleDescription(dividerDescription(d));
        if (kDividers[d].isEndMarker()) {
            divider->setCursor(Qt::ArrowCursor);
        } else {
            divider->setCursor(Qt::SizeHorCursor);
            connect(divider, &PressLabel::pressed, this, &MainWindow::onDividerPressed);
        }
        m_dividers[d] = divider;
        placeDivider(d);
    }
    linesOf(GridLineLayer::AboveDividers);
}

void MainWindow::buildExamTable()
{
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        for (int col = 0; col < int(kExamColumns.size()); ++col) {
            const ExamColumnSpec &c = kExamColumns[col];
            const QByteArray name = "sub" + QByteArray::number(row) + c.suffix;
            const TwipRect r{c.left, kExamRowTop + kExamRowPitch * (row - 1), c.width, kExamCellHeight};
            m_examCells[row - 1][col] = makeLabel(this, name.constData(), QString(), r, Align::Centre, m_labelPalette);
        }
    }
}

void MainWindow::buildPanels()
{
    const QFont notes = notesFont();
    for (const LabelSpec &l : kNoteLabels)
        makeLabel(this, l.name, QString::fromUtf16(l.text), l.rect, l.align, m_labelPalette)->setFont(notes);
    for (const LabelSpec &l : kPanelLabels) {
        QLabel *label = makeLabel(this, l.name, QString::fromUtf16(l.text), l.rect, l.align, m_labelPalette);
        if (label->objectName() == QLatin1String("Title"))
            m_title = label;
    }

    for (const FieldSpec &f : kFields) {
        auto *edit = new GuardedField(f.id, m_vars, m_keystrokeFilter, this);
        edit->setObjectName(QLatin1String(f.name));
        edit->setGeometry(Twips::rect(f.rect));
        edit->setAccessibleName(QString::fromUtf16(f.accessibleName));
        m_fields[int(f.id) - 1] = edit;
    }
    field(FieldId::Text1)->setKeepsSelectionWithoutFocus(true);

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
        field(FieldId::Text1),
        field(FieldId::Text3),
        field(FieldId::Text2),
        field(FieldId::Text9),
        field(FieldId::Text10),
        field(FieldId::Text4),
        field(FieldId::Text7),
        field(FieldId::Text5),
        field(FieldId::Text8),
        m_ok,
        field(FieldId::Text6),
        m_remove,
        m_removeAll,
        m_print,
    };
    for (size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    field(FieldId::Text1)->setFocus(Qt::OtherFocusReason);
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
        if (f.id != FieldId::Text6)
            field(f.id)->setEnabled(enabled);
    }
    m_ok->setEnabled(enabled);
}

void MainWindow::setRemoveEnabled(bool enabled)
{
    field(FieldId::Text6)->setEnabled(enabled);
    m_remove->setEnabled(enabled);
    m_removeAll->setEnabled(enabled);
}

void MainWindow::showSlot(int slot)
{
    // Setting a palette costs Qt a lookup of the class's palette even when
    // nothing changes: only a change of colour is set.
    const QPalette &colours = m_slotPalettes[m_grid.isOccupied(slot) ? 1 : 0];
    const auto coloured = [&colours](const QLabel *label) {
        const QPalette &p = label->palette();
        return label->testAttribute(Qt::WA_SetPalette) && p.color(QPalette::Window) == colours.color(QPalette::Window)
            && p.color(QPalette::WindowText) == colours.color(QPalette::WindowText);
    };
    if (!coloured(m_blocks[slot]))
        setLabelPalette(m_blocks[slot], colours);
    if (!coloured(m_tags[slot]))
        setLabelPalette(m_tags[slot], colours);
    m_tags[slot]->setText(m_grid.slotText(slot));
    fitSlotTag(slot);
    if (m_slotPlaces[slot].isEmpty())
        m_slotPlaces[slot] = slotPlace(slot);
    const QString description = slotDescription(m_slotPlaces[slot], m_grid.slotText(slot));
    m_blocks[slot]->setAccessibleDescription(description);
    m_tags[slot]->setAccessibleDescription(description);
}

void MainWindow::placeSlot(int slot)
{
    m_blocks[slot]->setGeometry(Twips::rect(m_grid.blockRect(slot)));
    const QRect tag = Twips::rect(m_grid.tagRect(slot));
    const bool resized = tag.size() != m_tags[slot]->size();
    m_tags[slot]->setGeometry(tag);
    if (coverSlotTag(slot) || resized)
        fitSlotTag(slot);
}

// The Dividers over a SlotTag's ends hide part of it: its name is centred in
// what they leave visible. Returns whether that part changed.
bool MainWindow::coverSlotTag(int slot)
{
    const QRect whole = Twips::rect(m_grid.tagRect(slot));
    const QRect visible = Twips::rect(m_grid.visibleTagRect(slot));
    const QMargins covered(visible.left() - whole.left(), 0, whole.right() - visible.right(), 0);
    if (m_tags[slot]->contentsMargins() == covered)
        return false;
    m_tags[slot]->setContentsMargins(covered);
    return true;
}

// A name too wide for the visible part of its slot in the window font is
// shown in a smaller font of its own; every other text keeps the window font.
void MainWindow::fitSlotTag(int slot)
{
    PressLabel *const tag = m_tags[slot];
    const QString text = tag->text();
    const QFont windowFont = font();
    const std::vector<TextBox> box{{text, Twips::rect(m_grid.visibleTagRect(slot)).size()}};
    if (text.isEmpty() || fontFits(windowFont, box)) {
        if (tag->testAttribute(Qt::WA_SetFont))
            tag->setFont(QFont());
        return;
    }
    tag->setFont(fittedFont(windowFont, windowFont.pointSizeF(), box));
}

void MainWindow::placeDivider(int divider)
{
    m_dividers[divider]->setGeometry(Twips::rect(m_grid.dividerRect(divider)));
    // A Divider stepped over a narrow slot reaches the tag beyond it too.
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        if (kSlots[s].row == kDividers[divider].row && coverSlotTag(s))
            fitSlotTag(s);
    }
}

void MainWindow::showExamRow(int row)
{
    const ExamCells cells = m_table.examCells(row);
    auto &labels = m_examCells[row - 1];
    labels[0]->setText(cells.date);
    labels[1]->setText(cells.subject);
    labels[2]->setText(cells.section);
    labels[3]->setText(cells.time);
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
    // A key still held in an entry field has not had its release step there:
    // it runs first, so that no value its field forbids is written.
    for (GuardedField *f : m_fields) {
        if (f->fieldId() != FieldId::Text6)
            f->applyReleaseRules();
    }
    SubjectContext ctx = subjectContext();
    acceptSubject(ctx);
}

void MainWindow::onRemove()
{
    SubjectContext ctx = subjectContext();
    removeSubject(ctx);
}

void MainWindow::onRemoveAll()
{
    // Every slot may change, and no message box shows: the grid is repainted
    // once, after the last change.
    SubjectContext ctx = subjectContext();
    m_gridPanel->holdUpdates();
    removeAllSubjects(ctx);
    m_gridPanel->releaseUpdates();
}

void MainWindow::setPrintSystem(PrintDialogBackend *dialogs, PrinterServices *printers)
{
    m_printDialogs = dialogs ? dialogs : &m_qtPrintDialogs;
    m_printers = printers ? printers : &m_qtPrinters;
    m_printCommand.reset();
}

void MainWindow::onPrint()
{
    if (!m_printCommand)
        m_printCommand = std::make_unique<PrintCommand>(*m_printDialogs, *m_printers, m_messageRelay);
    m_printCommand->run(m_grid, m_table, WindowHandle(winId()));
}

} // namespace slotwise
