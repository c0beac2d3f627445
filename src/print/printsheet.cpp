#include "printsheet.h"

#include "examtable.h"
#include "weekgrid.h"

#include <array>
#include <stdexcept>

namespace slotwise {

namespace {

// The sheet's own vertical layout, by DayRow S, U, M, T, W.
constexpr std::array<int, 5> kRowTop{1200, 1800, 2400, 3000, 3600};
constexpr std::array<int, 5> kTagTop{1365, 1995, 2595, 3195, 3795};
constexpr std::array<int, 5> kDayCaptionTop{1425, 2025, 2625, 3225, 3825};
constexpr int kHourCaptionTop = 840;
constexpr int kLabelHeight = 255;
constexpr int kRowHeight = 615;
constexpr int kWCaption = 4;
constexpr int kWCaptionLeft = 285;
constexpr int kWCaptionWidth = 195;

constexpr TwipRect kTitleRect{0, 0, 8175, 735};
constexpr TwipRect kFooterRect{0, 7920, 8415, 375};

// The exam table keeps the window's columns and row pitch, lower down.
constexpr int kExamTableDrop = 720;
constexpr int kExamHeaderTopOnSheet = kExamHeaderTop + kExamTableDrop;
constexpr int kExamRowTopOnSheet = kExamRowTop + kExamTableDrop;

struct LineSpec {
    const char *name;
    TwipLine line;
};

constexpr std::array<LineSpec, 31> kLines{{
    {"Line8", {120, 1080, 120, 4200}},
    {"Line2", {600, 1080, 600, 4200}},
    {"Line13", {8160, 1080, 8160, 4200}},
    {"Line42", {8160, 1200, 8160, 4200}},
    {"Line38", {120, 1200, 8160, 1200}},
    {"Line39", {120, 1800, 8160, 1800}},
    {"Line37", {120, 2400, 8160, 2400}},
    {"Line21", {120, 3000, 8160, 3000}},
    {"Line20", {120, 3600, 8160, 3600}},
    {"Line19", {120, 4200, 8160, 4200}},
    {"Line9", {1440, 1080, 1440, 1200}},
    {"Line10", {2280, 1080, 2280, 1200}},
    {"Line11", {3120, 1080, 3120, 1200}},
    {"Line12", {3960, 1080, 3960, 1200}},
    {"Line14", {4800, 1080, 4800, 1200}},
    {"Line15", {5640, 1080, 5640, 1200}},
    {"Line17", {6480, 1080, 6480, 1200}},
    {"Line16", {7320, 1080, 7320, 1200}},
    {"Line3", {120, 4440, 8160, 4440}},
    {"Line4", {120, 4920, 8160, 4920}},
    {"Line24", {120, 5400, 8160, 5400}},
    {"Line25", {120, 5880, 8160, 5880}},
    {"Line26", {120, 6360, 8160, 6360}},
    {"Line27", {120, 6840, 8160, 6840}},
    {"Line28", {120, 7320, 8160, 7320}},
    {"Line7", {120, 7800, 8160, 7800}},
    {"Line6", {120, 4440, 120, 7800}},
    {"Line5", {1920, 4440, 1920, 7800}},
    {"Line22", {3600, 4440, 3600, 7800}},
    {"Line23", {5280, 4440, 5280, 7800}},
    {"Line18", {8160, 4440, 8160, 7800}},
}};

// Order in which a copy visits the parts; it follows the main window's
// control order rather than the tables'.
constexpr std::array<DayRow, 5> kSlotCopyRows{DayRow::S, DayRow::M, DayRow::W, DayRow::U, DayRow::T};

constexpr std::array<const char *, 36> kDividerCopyOrder{
    "Label47", "Label48", "Label49", "Label50", "Label51", "Label52", "Label53", "Label54",
    "Label55", "Label56", "Label57", "Label58", "Label59", "Label60", "Label61", "Label62",
    "Label63", "Label64", "Label65", "Label66", "Label67", "Label68", "Label69", "Label70",
    "Label15", "Label16", "Label17", "Label18", "Label19", "Label20", "Label21", "Label22",
    "Label23", "Label46", "Label32", "Label33",
};

constexpr std::array<const char *, 17> kLineCopyOrder{
    "Line2", "Line8", "Line9", "Line10", "Line11", "Line12", "Line14", "Line15", "Line17",
    "Line16", "Line13", "Line38", "Line39", "Line37", "Line21", "Line20", "Line19",
};

constexpr int kTitle = 0;
constexpr int kFooter = 1;
constexpr int kFirstBlock = 2;
constexpr int kFirstTag = kFirstBlock + WeekGrid::SlotCount;
constexpr int kFirstDivider = kFirstTag + WeekGrid::SlotCount;
constexpr int kFirstDayCaption = kFirstDivider + WeekGrid::DividerCount;
constexpr int kFirstHourCaption = kFirstDayCaption + int(kDayCaptions.size());
constexpr int kFirstHeader = kFirstHourCaption + int(kHourCaptions.size());
constexpr int kFirstCell = kFirstHeader + int(kExamColumns.size());
constexpr int kLabelCount = kFirstCell + PrintSheet::ExamRowCount * int(kExamColumns.size());

int rowIndex(DayRow row)
{
    return int(row);
}

struct CopyOrder {
    std::vector<int> slotOrder;
    std::vector<int> dividers;
    std::vector<int> captions; // label indices of Label1 ... Label14
    struct LinePair {
        int window; // index into kGridLines
        int sheet;  // index into kLines, and so into lines()
    };
    std::vector<LinePair> gridLines;
};

const CopyOrder &copyOrder()
{
    static const CopyOrder order = [] {
        CopyOrder o;
        for (DayRow row : kSlotCopyRows) {
            for (int s = 0; s < WeekGrid::SlotCount; ++s) {
                if (kSlots[s].row == row)
                    o.slotOrder.push_back(s);
            }
        }
        for (const char *name : kDividerCopyOrder)
            o.dividers.push_back(*WeekGrid::dividerAt(QLatin1String(name)));
        for (int n = 1; n <= int(kDayCaptions.size() + kHourCaptions.size()); ++n) {
            const QString name = QStringLiteral("Label%1").arg(n);
            for (int i = 0; i < int(kDayCaptions.size()); ++i) {
                if (name == QLatin1String(kDayCaptions[i].name))
                    o.captions.push_back(kFirstDayCaption + i);
            }
            for (int i = 0; i < int(kHourCaptions.size()); ++i) {
                if (name == QLatin1String(kHourCaptions[i].name))
                    o.captions.push_back(kFirstHourCaption + i);
            }
        }
        for (const char *name : kLineCopyOrder) {
            CopyOrder::LinePair pair{-1, -1};
            for (int i = 0; i < int(kGridLines.size()); ++i) {
                if (qstrcmp(name, kGridLines[i].name) == 0)
                    pair.window = i;
            }
            for (int i = 0; i < int(kLines.size()); ++i) {
                if (qstrcmp(name, kLines[i].name) == 0)
                    pair.sheet = i;
            }
            Q_ASSERT(pair.window >= 0 && pair.sheet >= 0);
            o.gridLines.push_back(pair);
        }
        return o;
    }();
    return order;
}

// The main window's left edge of a DayCaption or HourCaption label.
int windowCaptionLeft(int labelIndex)
{
    if (labelIndex < kFirstHourCaption)
        return kDayCaptions[labelIndex - kFirstDayCaption].rect.left;
    return kHourCaptions[labelIndex - kFirstHourCaption].rect.left;
}

SheetLabel makeLabel(const char *name, SheetLabelKind kind, TwipRect rect, ColourRole background,
                     ColourRole foreground, QString text = {})
{
    SheetLabel l;
    l.name = QString::fromLatin1(name);
    l.kind = kind;
    l.rect = rect;
    l.text = std::move(text);
    l.background = background;
    l.foreground = foreground;
    return l;
}

} // namespace

PrintSheet::PrintSheet()
{
    m_labels.reserve(kLabelCount);

    SheetLabel title = makeLabel("Label24", SheetLabelKind::Title, kTitleRect, ColourRole::TitleBarText,
                                 ColourRole::LabelText, QStringLiteral("Slotwise"));
    title.font = SheetFont::Title;
    m_labels.push_back(title);
    SheetLabel footer = makeLabel("Label25", SheetLabelKind::Footer, kFooterRect, ColourRole::MenuBar,
                                  ColourRole::LabelText,
                                  QStringLiteral("Weekly classes and exam dates"));
    footer.font = SheetFont::Footer;
    m_labels.push_back(footer);

    for (const SlotSpec &s : kSlots) {
        const TwipRect r{s.blockRect.left, kRowTop[rowIndex(s.row)], s.blockRect.width, kRowHeight};
        // The first block's hidden text colour differs from the others'.
        const ColourRole text = &s == &kSlots[0] ? ColourRole::White : ColourRole::HighlightText;
        m_labels.push_back(makeLabel(s.block, SheetLabelKind::SlotBlock, r, ColourRole::MenuBar, text));
    }
    for (const SlotSpec &s : kSlots) {
        const TwipRect r{s.tagRect.left, kTagTop[rowIndex(s.row)], s.tagRect.width, kLabelHeight};
        m_labels.push_back(makeLabel(s.tag, SheetLabelKind::SlotTag, r, ColourRole::MenuBar,
                                     ColourRole::WindowFrame));
    }
    for (const DividerSpec &d : kDividers) {
        const TwipRect r{d.rect.left, kRowTop[rowIndex(d.row)], d.rect.width, kRowHeight};
        m_labels.push_back(makeLabel(d.name, d.isEndMarker() ? SheetLabelKind::EndMarker : SheetLabelKind::Divider,
                                     r, ColourRole::WindowFrame, ColourRole::WindowFrame));
    }
    for (int i = 0; i < int(kDayCaptions.size()); ++i) {
        const CaptionSpec &c = kDayCaptions[i];
        TwipRect r{c.rect.left, kDayCaptionTop[i], c.rect.width, kLabelHeight};
        if (i == kWCaption) {
            r.left = kWCaptionLeft;
            r.width = kWCaptionWidth;
        }
        m_labels.push_back(makeLabel(c.name, SheetLabelKind::DayCaption, r, ColourRole::MenuBar,
                                     ColourRole::LabelText, QString::fromLatin1(c.text)));
    }
    for (const CaptionSpec &c : kHourCaptions) {
        const TwipRect r{c.rect.left, kHourCaptionTop, c.rect.width, kLabelHeight};
        m_labels.push_back(makeLabel(c.name, SheetLabelKind::HourCaption, r, ColourRole::MenuBar,
                                     ColourRole::LabelText, QString::fromLatin1(c.text)));
    }
    for (const ExamColumnSpec &c : kExamColumns) {
        const TwipRect r{c.left, kExamHeaderTopOnSheet, c.width, kExamCellHeight};
        m_labels.push_back(makeLabel(c.header, SheetLabelKind::ExamHeader, r, ColourRole::MenuBar,
                                     ColourRole::LabelText, QString::fromUtf16(c.headerText)));
    }
    for (int row = 1; row <= ExamRowCount; ++row) {
        for (const ExamColumnSpec &c : kExamColumns) {
            const TwipRect r{c.left, kExamRowTopOnSheet + kExamRowPitch * (row - 1), c.width, kExamCellHeight};
            const QByteArray name = "sub" + QByteArray::number(row) + c.suffix;
            m_labels.push_back(makeLabel(name.constData(), SheetLabelKind::ExamCell, r, ColourRole::MenuBar,
                                         ColourRole::LabelText));
        }
    }
    Q_ASSERT(int(m_labels.size()) == kLabelCount);

    m_lines.reserve(kLines.size());
    for (const LineSpec &l : kLines)
        m_lines.push_back({QString::fromLatin1(l.name), l.line});

    // Drawing order, bottom first.
    auto addLabels = [this](int first, int count, auto &&keep) {
        for (int i = first; i < first + count; ++i) {
            if (keep(i))
                m_paintOrder.push_back({SheetItem::Kind::Label, i});
        }
    };
    auto all = [](int) { return true; };
    auto addLines = [this](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            for (int i = 0; i < int(m_lines.size()); ++i) {
                if (m_lines[i].name == QLatin1String(name))
                    m_paintOrder.push_back({SheetItem::Kind::Line, i});
            }
        }
    };
    auto dividerInRow = [](bool hourly) {
        return [hourly](int i) {
            const DayRow row = kDividers[i - kFirstDivider].row;
            return (row == DayRow::S || row == DayRow::M || row == DayRow::W) == hourly;
        };
    };

    addLines({"Line42"});
    addLines({"Line3", "Line4", "Line24", "Line25", "Line26", "Line27", "Line28", "Line7", "Line6", "Line5",
              "Line22", "Line23", "Line18"});
    addLabels(kFirstHeader, kLabelCount - kFirstHeader, all);
    addLabels(kFirstBlock, WeekGrid::SlotCount, all);
    addLines({"Line14", "Line15", "Line17", "Line16"});
    addLabels(kFirstDayCaption, kFirstHeader - kFirstDayCaption, all);
    addLines({"Line8", "Line9", "Line10", "Line11", "Line12"});
    addLabels(kFirstTag, WeekGrid::SlotCount, all);
    addLabels(kFirstDivider, WeekGrid::DividerCount, dividerInRow(false));
    addLines({"Line2"});
    addLines({"Line39", "Line38", "Line37", "Line21", "Line20", "Line19"});
    addLabels(kFirstDivider, WeekGrid::DividerCount, dividerInRow(true));
    addLines({"Line13"});
    m_paintOrder.push_back({SheetItem::Kind::Label, kTitle});
    m_paintOrder.push_back({SheetItem::Kind::Label, kFooter});
    Q_ASSERT(m_paintOrder.size() == m_labels.size() + m_lines.size());
}

void PrintSheet::copyFrom(const WeekGrid &grid, const ExamTable &table)
{
    const CopyOrder &order = copyOrder();

    for (int s : order.slotOrder)
        at(kFirstTag + s).text = grid.slotText(s);
    for (int s : order.slotOrder) {
        const ColourRole shade = at(kFirstTag + s).text.isEmpty() ? ColourRole::MenuBar : ColourRole::ScrollBar;
        at(kFirstTag + s).background = shade;
        at(kFirstBlock + s).background = shade;
    }
    for (int s : order.slotOrder)
        at(kFirstTag + s).rect.left = grid.tagRect(s).left;
    for (int s : order.slotOrder)
        at(kFirstTag + s).rect.width = grid.tagRect(s).width;
    for (int d : order.dividers)
        at(kFirstDivider + d).rect.left = grid.dividerLeft(d);
    for (int s : order.slotOrder)
        at(kFirstBlock + s).rect.left = grid.blockRect(s).left;
    for (int s : order.slotOrder)
        at(kFirstBlock + s).rect.width = grid.blockRect(s).width;
    for (int c : order.captions)
        at(c).rect.left = windowCaptionLeft(c);
    for (const CopyOrder::LinePair &l : order.gridLines)
        m_lines[l.sheet].line.x1 = kGridLines[l.window].line.x1;
    for (const CopyOrder::LinePair &l : order.gridLines)
        m_lines[l.sheet].line.x2 = kGridLines[l.window].line.x2;

    auto cell = [this](int row, ExamColumn column) -> QString & {
        return at(kFirstCell + (row - 1) * int(kExamColumns.size()) + int(column)).text;
    };
    for (int row = 1; row <= ExamRowCount; ++row)
        cell(row, ExamColumn::Subject) = table.examCells(row).subject;
    for (int row = 1; row <= ExamRowCount; ++row)
        cell(row, ExamColumn::Date) = table.examCells(row).date;
    for (int row = 1; row <= ExamRowCount; ++row)
        cell(row, ExamColumn::Time) = table.examCells(row).time;
    for (int row = 1; row <= ExamRowCount; ++row)
        cell(row, ExamColumn::Section) = table.examCells(row).section;
}

const SheetLabel *PrintSheet::label(QStringView name) const
{
    for (const SheetLabel &l : m_labels) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

const SheetLine *PrintSheet::line(QStringView name) const
{
    for (const SheetLine &l : m_lines) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

const SheetLabel &PrintSheet::title() const
{
    return m_labels[kTitle];
}

const SheetLabel &PrintSheet::footer() const
{
    return m_labels[kFooter];
}

const SheetLabel &PrintSheet::slotBlock(int slot) const
{
    if (slot < 0 || slot >= WeekGrid::SlotCount)
        throw std::out_of_range("slot");
    return m_labels[kFirstBlock + slot];
}

const SheetLabel &PrintSheet::slotTag(int slot) const
{
    if (slot < 0 || slot >= WeekGrid::SlotCount)
        throw std::out_of_range("slot");
    return m_labels[kFirstTag + slot];
}

const SheetLabel &PrintSheet::divider(int divider) const
{
    if (divider < 0 || divider >= WeekGrid::DividerCount)
        throw std::out_of_range("divider");
    return m_labels[kFirstDivider + divider];
}

const SheetLabel &PrintSheet::dayCaption(int caption) const
{
    if (caption < 0 || caption >= int(kDayCaptions.size()))
        throw std::out_of_range("day caption");
    return m_labels[kFirstDayCaption + caption];
}

const SheetLabel &PrintSheet::hourCaption(int caption) const
{
    if (caption < 0 || caption >= int(kHourCaptions.size()))
        throw std::out_of_range("hour caption");
    return m_labels[kFirstHourCaption + caption];
}

const SheetLabel &PrintSheet::examHeader(ExamColumn column) const
{
    return m_labels[kFirstHeader + int(column)];
}

const SheetLabel &PrintSheet::examCell(int row, ExamColumn column) const
{
    if (row < 1 || row > ExamRowCount)
        throw std::out_of_range("exam row");
    return m_labels[kFirstCell + (row - 1) * int(kExamColumns.size()) + int(column)];
}

SheetLabel &PrintSheet::at(int index)
{
    return m_labels[index];
}

} // namespace slotwise
