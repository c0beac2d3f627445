#include "messagebox.h"
#include "messages.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

// The message boxes as a Wayland compositor shows them: under weston (run
// through weston-session.sh), which leaves the title bars to the program, each
// box has the program's title bar with the whole title "Slotwise" on screen
// whatever the message's length, and a close button only; a minimise request
// leaves it on the screen.
class TestWaylandMessageBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void titleBar_data();
    void titleBar();
    void minimiseLeavesItShown();
};

namespace {

struct Seen {
    QString window;
    int stripLeft = 0;
    int stripRight = 0;
    std::optional<std::pair<int, int>> title;
    QString buttons;
};

// One screenshot of the output, read by shotprobe.
std::optional<Seen> look(QString *error)
{
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
        *error =
            QStringLiteral("weston-screenshooter failed: ") + QString::fromLocal8Bit(shooter.readAllStandardError());
        return std::nullopt;
    }
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    if (shots.size() != 1) {
        *error = QStringLiteral("expected one screenshot, found %1").arg(shots.size());
        return std::nullopt;
    }
    QProcess probe;
    probe.start(QStringLiteral(SLOTWISE_SHOTPROBE), {dir.filePath(shots.first())});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0) {
        *error = QStringLiteral("shotprobe failed");
        return std::nullopt;
    }
    Seen seen;
    for (const QString &line : QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n')) {
        const QStringList words = line.split(u' ');
        if (words.first() == QLatin1String("window"))
            seen.window = words.mid(1).join(u' ');
        else if (words.first() == QLatin1String("strip") && words.size() == 3)
            seen = {seen.window, words[1].toInt(), words[2].toInt(), seen.title, seen.buttons};
        else if (words.first() == QLatin1String("title") && words.size() == 3)
            seen.title = std::pair{words[1].toInt(), words[2].toInt()};
        else if (words.first() == QLatin1String("buttons"))
            seen.buttons = words.mid(1).join(u' ');
    }
    return seen;
}

} // namespace

void TestWaylandMessageBox::initTestCase()
{
    // A failure here makes Qt Test skip the rows, since another platform would not draw the title
    // bar being measured.
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             qPrintable(QGuiApplication::platformName()));
}

// Screenshots until the output shows a window with a title twice alike.
std::optional<Seen> lookSteady(QString *error)
{
    std::optional<Seen> seen;
    std::optional<Seen> previous;
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        seen = look(error);
        if (!seen)
            break;
        if (seen->title && previous && previous->window == seen->window && previous->title == seen->title)
            break;
        previous = seen;
    }
    return seen;
}

void TestWaylandMessageBox::titleBar_data()
{
    QTest::addColumn<QString>("text");
    // Regression: a message this short gave a box whose title showed "Slotw".
    QTest::newRow("shortest message") << QString::fromUtf16(slotwise::msg::OldDate);
    QTest::newRow("short message") << QString::fromUtf16(slotwise::msg::WrongDate);
    QTest::newRow("long message") << QString::fromUtf16(slotwise::msg::AlreadyOnTable);
}

void TestWaylandMessageBox::titleBar()
{
    QFETCH(QString, text);
    slotwise::MessageBoxService service(nullptr);
    std::optional<Seen> seen;
    QString error;
    QString boxText;
    int boxWidth = 0;
    // The box is modal: it is looked at from a timer inside its own loop,
    // once it has drawn the same picture twice, then dismissed with OK.
    QTimer::singleShot(0, this, [&] {
        auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            error = QStringLiteral("no message box");
            return;
        }
        boxText = box->text();
        boxWidth = box->width();
        if (QTest::qWaitForWindowExposed(box, 5000)) {
            seen = lookSteady(&error);
        } else {
            error = QStringLiteral("the box was never shown");
        }
        box->button(QMessageBox::Ok)->click();
    });
    service.showMessage(text);

    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(boxText, text);
    QVERIFY(seen.has_value());
    QVERIFY2(seen->title.has_value(),
             qPrintable(QStringLiteral("no title in the box's title bar (window %1)").arg(seen->window)));
    const auto [first, last] = *seen->title;
    QVERIFY2(first > seen->stripLeft && last < seen->stripRight,
             qPrintable(QStringLiteral("box %1 px wide (window %2): title in columns %3-%4, the title bar shows %5-%6")
                            .arg(boxWidth)
                            .arg(seen->window)
                            .arg(first)
                            .arg(last)
                            .arg(seen->stripLeft)
                            .arg(seen->stripRight)));
    QCOMPARE(seen->buttons, QStringLiteral("1 0 0"));
}

// Weston hides a minimised window and offers no way back; the box shows again
// at once, and OK still answers it.
void TestWaylandMessageBox::minimiseLeavesItShown()
{
    slotwise::MessageBoxService service(nullptr);
    QString error;
    QString before;
    std::optional<Seen> after;
    // Each step from a timer of its own, inside whichever loop shows the box.
    QTimer::singleShot(0, this, [&] {
        auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box, 5000)) {
            error = QStringLiteral("no message box shown");
            return;
        }
        if (const std::optional<Seen> seen = lookSteady(&error))
            before = seen->window;
        box->setWindowState(Qt::WindowMinimized);
        QTimer::singleShot(1000, this, [&] {
            auto *const shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!shown || !QTest::qWaitForWindowExposed(shown, 5000)) {
                error = QStringLiteral("the box did not show again");
            } else {
                after = lookSteady(&error);
            }
            // The box that shows is the one that answers.
            if (shown)
                shown->button(QMessageBox::Ok)->click();
        });
    });
    service.showMessage(QString::fromUtf16(slotwise::msg::OldDate));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(!before.isEmpty() && before != QLatin1String("none"), qPrintable(before));
    QVERIFY(after.has_value());
    // Weston may place it anew: its size is what shows it is the same box.
    QCOMPARE(after->window.section(u' ', 2), before.section(u' ', 2));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(TestWaylandMessageBox)
#include "test_waylandmessagebox.moc"
