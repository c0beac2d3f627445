// The window as a user sees it, checked against expectations of its own: the
// texts word for word, where text is drawn (measured from the pixels of the
// window grab), how the exam rows sit among the table's rules, the kept
// selection of the subject field and the paste guard on every field of the
// real window. No expected value here comes from the tables the window is
// built from.

#include "fieldinput.h"
#include "subjecttext.h"
#include "windowdriver.h"

#include "examtable.h"
#include "fieldrules.h"
#include "gridwidgets.h"
#include "guardedfield.h"
#include "pasteguard.h"
#include "rolecolour.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>

#include <functional>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

QObject *object(const QWidget &window, const char *name)
{
    QObject *o = window.findChild<QObject *>(QLatin1String(name));
    if (!o)
        qFatal("no control named %s", name);
    return o;
}

QString textOf(const QWidget &window, const char *name)
{
    return object(window, name)->property("text").toString();
}

// Where a control stands in the window's client area, in logical pixels:
// a widget by its geometry, an item painted by a parent by its "geometry".
QRect controlRect(const QWidget &window, const char *name)
{
    QObject *o = object(window, name);
    if (auto *w = qobject_cast<QWidget *>(o))
        return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    const QRect r = o->property("geometry").toRect();
    if (r.isNull())
        qFatal("control %s has no rectangle", name);
    return r;
}

// What the screen shows once the pending repaints are done: the window's
// backing store as the platform shows it, not a fresh render, so a change
// that asked for no repaint leaves its old pixels here.
QImage screenImage(QWidget &window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage grabWindow(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect toDevice(const QRect &r, qreal dpr)
{
    return QRect(QPoint(qRound(r.left() * dpr), qRound(r.top() * dpr)),
                 QPoint(qRound((r.right() + 1) * dpr) - 1, qRound((r.bottom() + 1) * dpr) - 1));
}

// The bounding box, in device pixels, of what differs between two grabs of
// the window inside `area`: the ink of a text that one grab shows and the
// other does not. Lines and neighbours drawn over the area are the same in
// both and drop out.
QRect inkBox(const QImage &with, const QImage &without, const QRect &area)
{
    QRect box;
    const QRect r = area & with.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(with.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(without.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            if (a[x] != b[x])
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Grabs the window with a text shown and again with it taken away.
struct InkGrabs {
    QImage with;
    QImage without;
};

InkGrabs grabsAround(QWidget &window, const std::function<void()> &show, const std::function<void()> &hide)
{
    show();
    InkGrabs g;
    g.with = grabWindow(window);
    hide();
    g.without = grabWindow(window);
    return g;
}

// Side bearings and rounding leave a centred text up to this far off centre.
constexpr int kCentreSlackPx = 2;

QString describeInk(const QRect &area, const QRect &ink)
{
    return QStringLiteral("box x %1..%2, ink x %3..%4, y %5..%6")
        .arg(area.left())
        .arg(area.right())
        .arg(ink.left())
        .arg(ink.right())
        .arg(ink.top())
        .arg(ink.bottom());
}

void verifyCentred(const QRect &area, const QRect &ink, qreal dpr, const QString &what)
{
    QVERIFY2(!ink.isEmpty(), qPrintable(what + QStringLiteral(": no text drawn")));
    const int leftMargin = ink.left() - area.left();
    const int rightMargin = area.right() - ink.right();
    QVERIFY2(qAbs(leftMargin - rightMargin) <= qCeil(kCentreSlackPx * dpr),
             qPrintable(what + QStringLiteral(" off centre: ") + describeInk(area, ink)));
}

// The rows of the device-pixel column x (from y0 to y1) where a one-pixel
// rule in the line colour crosses it; thicker bands (the footer's rule) are
// not rules of the table.
QList<int> ruleRows(const QImage &image, int x, int y0, int y1, QRgb lineColour, int thinPx)
{
    QList<int> rows;
    int runStart = -1;
    for (int y = y0; y <= y1 + 1; ++y) {
        const bool line = y <= y1 && y < image.height() && image.pixel(x, y) == lineColour;
        if (line && runStart < 0)
            runStart = y;
        if (!line && runStart >= 0) {
            if (y - runStart <= thinPx)
                rows << runStart;
            runStart = -1;
        }
    }
    return rows;
}

// An exam row as the table shows one.
Subject examSubject(int row)
{
    return subjectFromText(QStringLiteral("CS10%1 %1 15/06/2027 09:00-11:00").arg(row));
}

QByteArray examCellName(int row, const char *suffix)
{
    return "sub" + QByteArray::number(row) + suffix;
}

constexpr std::array<const char *, 4> kExamSuffixes{"d", "", "s", "t"};

// The ways to paste that reach a field without a real X server.
enum class PasteRoute { CtrlV, ShiftInsert, F18, ContextMenu, Drop };
constexpr std::array<PasteRoute, 5> kPasteRoutes{PasteRoute::CtrlV, PasteRoute::ShiftInsert, PasteRoute::F18,
                                                 PasteRoute::ContextMenu, PasteRoute::Drop};

const char *routeName(PasteRoute route)
{
    switch (route) {
    case PasteRoute::CtrlV: return "Ctrl+V";
    case PasteRoute::ShiftInsert: return "Shift+Insert";
    case PasteRoute::F18: return "F18";
    case PasteRoute::ContextMenu: return "context menu";
    case PasteRoute::Drop: return "drop";
    }
    return "";
}

void chooseMenuPaste(QLineEdit *field)
{
    QMenu *menu = openContextMenu(field);
    QVERIFY(menu);
    QAction *chosen = menuEntry(menu, "&Paste");
    QVERIFY(chosen);
    if (chosen->isEnabled())
        chosen->trigger();
    menu->close();
}

void pasteBy(PasteRoute route, QLineEdit *field, const QString &clip)
{
    switch (route) {
    case PasteRoute::CtrlV: QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); break;
    case PasteRoute::ShiftInsert: QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); break;
    case PasteRoute::F18: QTest::keyClick(field, Qt::Key_F18); break;
    case PasteRoute::ContextMenu: chooseMenuPaste(field); break;
    case PasteRoute::Drop: dropText(field, clip); break;
    }
}

} // namespace

class TestWindowLook : public QObject {
    Q_OBJECT
private slots:
    void init() { m_window = openWindow(m_messages); }
    void cleanup() { delete std::exchange(m_window, nullptr); }

    void caption();
    void texts_data();
    void texts();
    void labelTextSitsLeft_data();
    void labelTextSitsLeft();
    void labelTextIsCentred_data();
    void labelTextIsCentred();
    void slotNamesAreCentred_data();
    void slotNamesAreCentred();
    void examCellsAreCentred();
    void examRowsLieBetweenTheirRules();
    void subjectKeepsItsSelection_data();
    void subjectKeepsItsSelection();
    void pasteRefusedInEveryField_data();
    void pasteRefusedInEveryField();
    void screenShowsFreedSlots_data();
    void screenShowsFreedSlots();

private:
    MainWindow *m_window = nullptr;
    RecordingMessages m_messages;
};

void TestWindowLook::caption()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Slotwise  V 1.5 "));
}

void TestWindowLook::texts_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");

    const auto row = [](const char *name, const char *text) {
        QTest::addRow("%s", name) << QByteArray(name) << QString::fromUtf8(text);
    };
    // Usage notes; note 5 is one sentence over two labels.
    row("Label71", "Notes :");
    row("Label73", "1) Left Click to Add");
    row("Label72", "2) Right Click to Remove");
    row("Label74", "3) Left Click on the line to move it left");
    row("Label45", "4) Right Click on the line to move it right");
    row("Label75", "5) To select an added subject, write the ");
    row("Label76", " subject and then press ok");
    // Entry panel.
    row("Label39", "Add Subjects");
    row("Label25", "Subject :");
    row("Label27", "Section :");
    row("Label26", "Date of Exam :");
    row("Label43", "   D  /  M /  Y");
    row("Label28", "Exam Time :");
    row("Label42", "    H     :      M");
    row("Label29", "From :");
    row("Label40", ":");
    row("Label30", "To :");
    row("Label41", ":");
    row("Command2", "Ok");
    row("Label24", "The Chosen Subject :");
    row("Title", "");
    // Remove panel and Print.
    row("Label35", "Remove Subjects");
    row("Label36", "Subject :");
    row("Command3", "Remove");
    row("Command4", "Remove All");
    row("Command5", "Print");
    // Exam-table headers.
    row("Label31", "Date of exam");
    row("Label34", "Subject");
    row("Label37", "Section");
    row("Label38", "Exam Time");
    // Day and hour captions of the grid.
    row("Label1", "S");
    row("Label2", "U");
    row("Label3", "M");
    row("Label4", "T");
    row("Label5", "W");
    row("Label6", "9");
    row("Label7", "10");
    row("Label9", "11");
    row("Label8", "12");
    row("Label11", "13");
    row("Label12", "14");
    row("Label10", "15");
    row("Label13", "16");
    row("Label14", "17");
}

void TestWindowLook::texts()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, text);

    QCOMPARE(textOf(*m_window, name.constData()), text);
}

void TestWindowLook::labelTextSitsLeft_data()
{
    QTest::addColumn<QByteArray>("name");

    // Every label whose box is wide enough for its text to sit anywhere else.
    for (const char *name :
         {"Label71", "Label73", "Label72", "Label74", "Label45", "Label75", "Label76", "Label39", "Label25", "Label27",
          "Label26", "Label43", "Label28", "Label42", "Label29", "Label30", "Label35", "Label36"})
        QTest::addRow("%s", name) << QByteArray(name);
}

// A left-aligned text starts at its box's left edge, after its own leading
// spaces; "Date of Exam :" centred fails here.
void TestWindowLook::labelTextSitsLeft()
{
    QFETCH(QByteArray, name);

    QObject *label = object(*m_window, name.constData());
    const QString text = label->property("text").toString();
    const InkGrabs g = grabsAround(
        *m_window, [&] { label->setProperty("text", text); }, [&] { label->setProperty("text", QString()); });
    label->setProperty("text", text);

    const qreal dpr = g.with.devicePixelRatio();
    const QRect area = toDevice(controlRect(*m_window, name.constData()), dpr);
    const QRect ink = inkBox(g.with, g.without, area);
    QVERIFY2(!ink.isEmpty(), "no text drawn");

    const auto *w = qobject_cast<QWidget *>(label);
    const QFontMetrics fm(w ? w->font() : m_window->font());
    qsizetype leading = 0;
    while (leading < text.size() && text.at(leading) == u' ')
        ++leading;
    const int leadingPx = qCeil(fm.horizontalAdvance(QString(leading, u' ')) * dpr);
    const int leftMargin = ink.left() - area.left();
    const int rightMargin = area.right() - ink.right();
    QVERIFY2(leftMargin <= leadingPx + qCeil(2 * dpr), qPrintable(describeInk(area, ink)));
    // Room to its right shows that the box could have placed it elsewhere.
    QVERIFY2(rightMargin > leftMargin - leadingPx, qPrintable(describeInk(area, ink)));
}

void TestWindowLook::labelTextIsCentred_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Label24") << QByteArray("Label24") << QString();
    QTest::newRow("Title with a chosen subject") << QByteArray("Title") << QStringLiteral("CS101");
    QTest::newRow("Label31") << QByteArray("Label31") << QString();
    QTest::newRow("Label34") << QByteArray("Label34") << QString();
    QTest::newRow("Label37") << QByteArray("Label37") << QString();
    QTest::newRow("Label38") << QByteArray("Label38") << QString();
    QTest::newRow("credit line Label44") << QByteArray("Label44") << QString();
}

// "shown" empty: the label's own text; otherwise the ChosenSubject shown.
void TestWindowLook::labelTextIsCentred()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);

    QObject *label = object(*m_window, name.constData());
    InkGrabs g;
    if (shown.isEmpty()) {
        const QString text = label->property("text").toString();
        g = grabsAround(
            *m_window, [&] { label->setProperty("text", text); }, [&] { label->setProperty("text", QString()); });
        label->setProperty("text", text);
    } else {
        WeekGrid &grid = m_window->grid();
        g = grabsAround(*m_window, [&] { grid.setChosenSubject(shown); }, [&] { grid.setChosenSubject(QString()); });
    }
    const qreal dpr = g.with.devicePixelRatio();
    const QRect area = toDevice(controlRect(*m_window, name.constData()), dpr);
    verifyCentred(area, inkBox(g.with, g.without, area), dpr, QString::fromLatin1(name));
}

void TestWindowLook::slotNamesAreCentred_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("five characters") << QStringLiteral("CS101");
    QTest::newRow("three characters") << QStringLiteral("MA2");
    QTest::newRow("one wide letter") << QStringLiteral("W");
}

// Regression: names drawn left-aligned sit half under the left Divider. Every
// slot holds the name; it is measured against the same slots occupied by a
// name that draws nothing.
void TestWindowLook::slotNamesAreCentred()
{
    QFETCH(QString, name);

    WeekGrid &grid = m_window->grid();
    const auto fill = [&grid](const QString &text) {
        for (int s : WeekGrid::allSlots())
            grid.placeSubject(s, text);
    };
    const InkGrabs g = grabsAround(*m_window, [&] { fill(name); }, [&] { fill(QStringLiteral(" ")); });
    const qreal dpr = g.with.devicePixelRatio();
    for (int s : WeekGrid::allSlots()) {
        const QRect area = toDevice(Twips::rect(grid.tagRect(s)), dpr);
        verifyCentred(area, inkBox(g.with, g.without, area), dpr, QString::fromLatin1(kSlots[s].tag));
    }
}

// Regression: exam cells drawn left-aligned.
void TestWindowLook::examCellsAreCentred()
{
    ExamTable &table = m_window->examTable();
    const auto fill = [&table](bool filled) {
        for (int row = 1; row <= ExamTable::RowCount; ++row) {
            if (filled)
                table.writeExamRow(row, examSubject(row));
            else
                table.clearExamRow(row);
        }
    };
    const InkGrabs g = grabsAround(*m_window, [&] { fill(true); }, [&] { fill(false); });
    const qreal dpr = g.with.devicePixelRatio();
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        for (const char *suffix : kExamSuffixes) {
            const QByteArray cell = examCellName(row, suffix);
            const QRect area = toDevice(controlRect(*m_window, cell.constData()), dpr);
            verifyCentred(area, inkBox(g.with, g.without, area), dpr, QString::fromLatin1(cell));
        }
    }
}

// Each exam row stands inside its own band of the ruled table, every row the
// same way. The rules are found in the pixels just left of the date column:
// the header's top and bottom and the foot of each row. Regression: rows
// 40 twips closer than the rules.
void TestWindowLook::examRowsLieBetweenTheirRules()
{
    ExamTable &table = m_window->examTable();
    const InkGrabs g = grabsAround(
        *m_window,
        [&] {
            for (int row = 1; row <= ExamTable::RowCount; ++row)
                table.writeExamRow(row, examSubject(row));
        },
        [&] {
            for (int row = 1; row <= ExamTable::RowCount; ++row)
                table.clearExamRow(row);
        });
    const qreal dpr = g.with.devicePixelRatio();
    const QRect firstDate = toDevice(controlRect(*m_window, "sub1d"), dpr);
    const QRect header = toDevice(controlRect(*m_window, "Label31"), dpr);
    const QRgb lineColour = toQColor(ColourRole::WindowText).rgb();
    const int scanX = firstDate.left() - qCeil(3 * dpr);
    const QList<int> rules =
        ruleRows(g.without, scanX, header.top() - qCeil(20 * dpr), g.without.height() - 1, lineColour, qCeil(dpr));
    QCOMPARE(rules.size(), ExamTable::RowCount + 2);
    QVERIFY2(rules[0] < header.top() && header.bottom() < rules[1], "header outside its band");

    int cellOffset = 0;
    int inkOffset = 0;
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        const int above = rules[row];
        const int below = rules[row + 1];
        for (const char *suffix : kExamSuffixes) {
            const QByteArray cell = examCellName(row, suffix);
            const QRect area = toDevice(controlRect(*m_window, cell.constData()), dpr);
            const QRect ink = inkBox(g.with, g.without, area);
            const QByteArray where = cell + ": rules at " + QByteArray::number(above) + " and "
                + QByteArray::number(below) + ", cell " + QByteArray::number(area.top()) + ".."
                + QByteArray::number(area.bottom()) + ", ink " + QByteArray::number(ink.top()) + ".."
                + QByteArray::number(ink.bottom());
            QVERIFY2(!ink.isEmpty(), cell.constData());
            QVERIFY2(above < area.top() && area.bottom() < below, where.constData());
            QVERIFY2(above < ink.top() && ink.bottom() < below, where.constData());
            if (row == 1 && suffix == kExamSuffixes[0]) {
                cellOffset = area.top() - above;
                inkOffset = ink.top() - above;
            }
            // Every row sits in its band as the first one does.
            QVERIFY2(qAbs(area.top() - above - cellOffset) <= qCeil(dpr), where.constData());
            QVERIFY2(qAbs(ink.top() - above - inkOffset) <= qCeil(dpr), where.constData());
        }
    }
}

void TestWindowLook::subjectKeepsItsSelection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("leaveBy");

    QTest::newRow("Tab, selected forwards") << 1 << 3 << "Tab";
    QTest::newRow("Tab, selected backwards") << 5 << -4 << "Tab";
    QTest::newRow("Tab, whole name selected") << 0 << 5 << "Tab";
    QTest::newRow("click into Section") << 2 << 2 << "click Text3";
    QTest::newRow("click into the exam day") << 0 << 2 << "click Text2";
}

// Text1 keeps its selection, still highlighted, when the focus leaves it.
void TestWindowLook::subjectKeepsItsSelection()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, leaveBy);

    auto *text1 = control<QLineEdit>(*m_window, "Text1");
    QCOMPARE(m_window->focusWidget(), text1);
    QTest::keyClicks(text1, QStringLiteral("CS101"));
    // What the typing left queued runs before the selection is made.
    QCoreApplication::processEvents();
    text1->setSelection(start, length);
    const QString selected = text1->selectedText();
    QVERIFY(!selected.isEmpty());

    const QRect fieldArea = controlRect(*m_window, "Text1");
    const QRgb highlight = text1->palette().color(QPalette::Highlight).rgb();
    const auto highlightedPixels = [&] {
        const QImage image = grabWindow(*m_window);
        const QRect area = toDevice(fieldArea, image.devicePixelRatio());
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(x, y) == highlight ? 1 : 0;
        }
        return count;
    };
    const int highlightedWithFocus = highlightedPixels();
    QVERIFY(highlightedWithFocus > 0);

    // Keys go to the window, which hands each press and release to whichever
    // control has the focus at that moment.
    QWindow *window = m_window->windowHandle();
    if (leaveBy == u"Tab") {
        QTest::keyClick(window, Qt::Key_Tab);
    } else {
        click(*m_window, qPrintable(leaveBy.section(u' ', 1)));
    }
    QVERIFY(m_window->focusWidget() != text1);
    QCoreApplication::processEvents();
    QCOMPARE(text1->selectedText(), selected);
    QCOMPARE(text1->text(), QStringLiteral("CS101"));
    QVERIFY2(highlightedPixels() > 0, "the kept selection is not highlighted");
}

void TestWindowLook::pasteRefusedInEveryField_data()
{
    QTest::addColumn<QByteArray>("name");

    for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10"})
        QTest::addRow("%s", name) << QByteArray(name);
}

// Regression: the guard missing on one field. Every route is tried in the
// real window; then, with that field's guard taken off, the two routes that
// no keystroke rule touches paste, which shows that they reach the field.
void TestWindowLook::pasteRefusedInEveryField()
{
    QFETCH(QByteArray, name);

    m_window->setRemoveEnabled(true);
    auto *field = control<GuardedField>(*m_window, name.constData());
    // A text each field would take as it is.
    const QString clip = isNameField(field->fieldId()) ? QStringLiteral("CS101") : QStringLiteral("12");
    QGuiApplication::clipboard()->setText(clip);
    QVERIFY(field->isEnabled());
    field->setFocus(Qt::OtherFocusReason);

    for (PasteRoute route : kPasteRoutes) {
        pasteBy(route, field, clip);
        QVERIFY2(field->text().isEmpty(), routeName(route));
    }

    removePasteGuard(field);
    for (PasteRoute route : {PasteRoute::ContextMenu, PasteRoute::Drop}) {
        field->clear();
        pasteBy(route, field, clip);
        QCOMPARE(field->text(), clip);
    }
    field->clear();
    installPasteGuard(field);
}

void TestWindowLook::screenShowsFreedSlots_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("removed");

    // Regression: the grid's repaint held while every slot changed, and never asked for.
    QTest::newRow("Remove All") << QByteArray("Command4") << QString();
    QTest::newRow("Remove") << QByteArray("Command3") << QStringLiteral("CS101");
}

void TestWindowLook::screenShowsFreedSlots()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, removed);

    WeekGrid &grid = m_window->grid();
    ExamTable &table = m_window->examTable();
    table.writeExamRow(1, examSubject(1));
    m_window->setRemoveEnabled(true);
    for (int s : WeekGrid::allSlots())
        grid.placeSubject(s, QStringLiteral("CS101"));
    const QImage before = screenImage(*m_window);
    const qreal dpr = before.devicePixelRatio();
    // Qt 6.4's offscreen grab of a scaled window is cut to its logical size.
    if (before.width() != qRound(m_window->width() * dpr))
        QSKIP("the platform's window grab does not cover the window at this scale");
    // A point of each slot's block that its name never covers.
    const auto probe = [&](int s) {
        const QRect r = toDevice(Twips::rect(grid.blockRect(s)), dpr);
        return QPoint(r.center().x(), r.top() + int(2 * dpr));
    };
    const QColor occupied = toQColor(ColourRole::MenuText);
    const QColor freeColour = toQColor(ColourRole::InactiveCaptionText);
    for (int s : WeekGrid::allSlots())
        QCOMPARE(before.pixelColor(probe(s)).rgb(), occupied.rgb());

    if (!removed.isEmpty())
        control<QLineEdit>(*m_window, "Text6")->setText(removed);
    click(*m_window, button.constData());

    const QImage after = screenImage(*m_window);
    for (int s : WeekGrid::allSlots()) {
        QVERIFY2(!grid.isOccupied(s), kSlots[s].block);
        QCOMPARE(after.pixelColor(probe(s)).rgb(), freeColour.rgb());
    }
    QVERIFY(m_messages.shown.isEmpty());
}

QTEST_MAIN(TestWindowLook)
#include "test_windowlook.moc"
