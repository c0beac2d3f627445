// What reaches the screen after "Ok", "Remove" and "Remove All": the region
// the window's controls paint, read from their paint events in the window's
// coordinates (what the backing store flushes, one damage rectangle each on
// an X server). It covers every control whose look changed, stays inside
// the panels those controls belong to, and beside the grid has no more
// rectangles than those around the changed controls of each panel need.

#include "subjecttext.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>

#include <map>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// The region painted in the window while it lives, in window coordinates.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget &window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintedRegion() override { qApp->removeEventFilter(this); }
    [[nodiscard]] const QRegion &region() const { return m_region; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *const w = static_cast<QWidget *>(watched);
            if (w == &m_window || m_window.isAncestorOf(w))
                m_region += static_cast<QPaintEvent *>(event)->region().translated(w->mapTo(&m_window, QPoint()));
        }
        return false;
    }

private:
    QWidget &m_window;
    QRegion m_region;
};

void paintPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
}

// The window's panels by their controls' names, as a user sees them.
const std::map<QString, QStringList> &panels()
{
    static const std::map<QString, QStringList> p = [] {
        std::map<QString, QStringList> m;
        QStringList entry;
        for (FieldId id : kEntryOrder)
            entry << QLatin1String(fieldName(id));
        entry << QStringLiteral("Command2");
        m[QStringLiteral("add panel")] = entry;
        m[QStringLiteral("remove panel")] = {QStringLiteral("Text6"), QStringLiteral("Command3"),
                                             QStringLiteral("Command4"), QStringLiteral("Command5")};
        m[QStringLiteral("title")] = {QStringLiteral("Title")};
        QStringList cells;
        for (int row = 1; row <= 6; ++row) {
            for (const char *suffix : {"d", "", "s", "t"})
                cells << QStringLiteral("sub%1%2").arg(row).arg(QLatin1String(suffix));
        }
        m[QStringLiteral("exam table")] = cells;
        return m;
    }();
    return p;
}

// What a control shows: enabled, focused, its text.
QString look(const QWidget &w)
{
    QString s = QStringLiteral("%1%2").arg(w.isEnabled()).arg(w.hasFocus());
    if (const auto *e = qobject_cast<const QLineEdit *>(&w))
        s += e->text();
    else if (const auto *l = qobject_cast<const QLabel *>(&w))
        s += l->text();
    else if (const auto *b = qobject_cast<const QAbstractButton *>(&w))
        s += b->text();
    return s;
}

QString gridLook(const QWidget &window)
{
    QString s;
    for (const SlotSpec &slot : kSlots)
        s += gridText(window, slot.tag) + u'|';
    return s;
}

QRect rectIn(const QWidget &window, const QWidget &w)
{
    return QRect(w.mapTo(&window, QPoint()), w.size());
}

void addSubjects(MainWindow &w, int count)
{
    for (int i = 1; i <= count; ++i) {
        typeEntry(w, QStringLiteral("SUB%1 1 %2 1 2027 9 0 11 0").arg(100 + i).arg(i));
        click(w, "Command2");
        // The subject just added is the chosen one: it fills a few slots.
        for (int s = 0; s < 3; ++s)
            click(w, kSlots[size_t((i - 1) * 6 + s)].block);
    }
}

} // namespace

class TestWindowRepaint : public QObject {
    Q_OBJECT
private slots:
    void init() { m_window = openWindow(m_messages, &m_clock); }
    void cleanup() { delete std::exchange(m_window, nullptr); }
    void handlerRepaintsWhatChanged_data();
    void handlerRepaintsWhatChanged();

private:
    RecordingMessages m_messages;
    FixedClock m_clock{QDate(2026, 1, 1)};
    MainWindow *m_window = nullptr;
};

void TestWindowRepaint::handlerRepaintsWhatChanged_data()
{
    QTest::addColumn<int>("subjects");
    QTest::addColumn<QString>("removeName"); // typed into Text6 first
    QTest::addColumn<QString>("entry");      // typed into the add panel first
    QTest::addColumn<QString>("button");

    // Regression: Remove All repainted each field, button and table cell
    // apart, and the window's slivers between them: 65 rectangles.
    QTest::newRow("Remove All, six subjects in a busy grid") << 6 << QString() << QString() << "Command4";
    QTest::newRow("Remove All, one subject") << 1 << QString() << QString() << "Command4";
    QTest::newRow("Remove, the first of six") << 6 << "SUB101" << QString() << "Command3";
    QTest::newRow("Remove, the last of three") << 3 << "SUB103" << QString() << "Command3";
    QTest::newRow("Ok, a fifth subject") << 4 << QString() << "NEW105 2 9 2 2027 13 0 15 0" << "Command2";
    QTest::newRow("Ok, the sixth subject fills the table")
        << 5 << QString() << "NEW106 2 9 2 2027 13 0 15 0" << "Command2";
}

void TestWindowRepaint::handlerRepaintsWhatChanged()
{
    QFETCH(int, subjects);
    QFETCH(QString, removeName);
    QFETCH(QString, entry);
    QFETCH(QString, button);

    MainWindow &w = *m_window;
    addSubjects(w, subjects);
    if (!removeName.isEmpty()) {
        auto *text6 = control<QLineEdit>(w, "Text6");
        text6->setFocus();
        QTest::keyClicks(text6, removeName);
    }
    if (!entry.isEmpty())
        typeEntry(w, entry);
    QCOMPARE(m_messages.takeAll(), QStringList());
    paintPending();

    std::map<QString, QString> before;
    for (const auto &[panel, names] : panels()) {
        for (const QString &name : names)
            before[name] = look(*control(w, qPrintable(name)));
    }
    const QString gridBefore = gridLook(w);
    QWidget *const focusBefore = QApplication::focusWidget();

    QRegion painted;
    {
        const PaintedRegion recorder(w);
        control<QPushButton>(w, qPrintable(button))->click();
        paintPending();
        painted = recorder.region();
    }
    QCOMPARE(m_messages.takeAll(), QStringList());

    // Each panel's changed controls, the grid if a slot changed, and the
    // control that took the focus: the least that must reach the screen.
    QRegion needed;
    QRegion changedControls;
    for (const auto &[panel, names] : panels()) {
        QRect around;
        for (const QString &name : names) {
            const QWidget &c = *control(w, qPrintable(name));
            if (look(c) != before[name]) {
                around |= rectIn(w, c);
                changedControls += rectIn(w, c);
            }
        }
        needed += around;
    }
    if (gridLook(w) != gridBefore)
        needed += rectIn(w, gridView(w));
    if (QWidget *f = QApplication::focusWidget(); f && f != focusBefore)
        needed += rectIn(w, *f);
    QVERIFY(!changedControls.isEmpty());

    QVERIFY2((changedControls - painted).isEmpty(), "a control that changed was not repainted");
    QVERIFY2((painted - needed).isEmpty(), "something that did not change was repainted outside its panel");
    // The grid view asks for its own slots' rectangles; the count is of the
    // rest of the window.
    const QRect grid = rectIn(w, gridView(w));
    const QRegion outside = painted - grid;
    const QRegion neededOutside = needed - grid;
    QVERIFY2(outside.rectCount() <= neededOutside.rectCount(),
             qPrintable(QStringLiteral("%1 rectangles painted beside the grid where %2 would do")
                            .arg(outside.rectCount())
                            .arg(neededOutside.rectCount())));
}

QTEST_MAIN(TestWindowRepaint)
#include "test_windowrepaint.moc"
