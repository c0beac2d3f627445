/*
 * Each row shows a real message box through MessageBoxService, photographs the compositor's output
 * while the box is open, and checks where the title's ink falls. A zero timer started before the
 * blocking showMessage call does the looking from within the box's own event loop. It hands its
 * findings back through local variables, which are checked once the box is dismissed. The pictures
 * are taken by weston-screenshooter and measured by the shotprobe program, whose printed lines are
 * parsed into Seen.
 */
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
// through weston-session.sh), with Qt's own title bar, the whole title
// "Slotwise" must be on screen whatever the message's length.
class TestWaylandMessageBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void titleIsWhole_data();
    void titleIsWhole();
};

namespace {

struct Seen {
    // The four numbers of the probe's window line, kept as text because they are only compared and
    // printed.
    QString window;
    int stripLeft = 0;
    int stripRight = 0;
    // Stays empty when the probe prints "title none".
    std::optional<std::pair<int, int>> title;
};

// One screenshot of the output, read by shotprobe.
std::optional<Seen> look(QString *error)
{
    // A new directory for each look, so the only picture in it is this one. It is removed on
    // return, so the probe has to finish before then.
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // waitForFinished is also false when the program could not start or ran past ten seconds.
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
    // The output ends in a newline, so the last line is empty; splitting it still gives one empty
    // word, which keeps first() valid and matches no branch.
    for (const QString &line : QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n')) {
        const QStringList words = line.split(u' ');
        if (words.first() == QLatin1String("window"))
            seen.window = words.mid(1).join(u' ');
        else if (words.first() == QLatin1String("strip") && words.size() == 3)
            seen = {seen.window, words[1].toInt(), words[2].toInt(), seen.title};
        else if (words.first() == QLatin1String("title") && words.size() == 3)
            seen.title = std::pair{words[1].toInt(), words[2].toInt()};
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

void TestWaylandMessageBox::titleIsWhole_data()
{
    QTest::addColumn<QString>("text");
    // Regression: a message this short gave a box whose title showed "Slotw".
    QTest::newRow("shortest message") << QString::fromUtf16(slotwise::msg::OldDate);
    QTest::newRow("short message") << QString::fromUtf16(slotwise::msg::WrongDate);
    QTest::newRow("long message") << QString::fromUtf16(slotwise::msg::AlreadyOnTable);
}

void TestWaylandMessageBox::titleIsWhole()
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
        // Runs once showMessage has entered the modal loop, so the box is the active modal widget
        // by then.
        auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            error = QStringLiteral("no message box");
            return;
        }
        boxText = box->text();
        boxWidth = box->width();
        if (QTest::qWaitForWindowExposed(box, 5000)) {
            std::optional<Seen> previous;
            // At most 50 looks, each after a 100 ms wait. If the picture never settles, the last
            // look is the one judged.
            for (int i = 0; i < 50; ++i) {
                QTest::qWait(100);
                seen = look(&error);
                // look has already filled in error, so leave the loop and go on to dismiss the
                // box.
                if (!seen)
                    break;
                // A title must be present, and both it and the outline must match the look before,
                // so a half-drawn box is not measured.
                if (seen->title && previous && previous->window == seen->window && previous->title == seen->title)
                    break;
                previous = seen;
            }
        } else {
            error = QStringLiteral("the box was never shown");
        }
        // Reached whether or not the looks succeeded, because showMessage does not return until
        // the box is closed.
        box->button(QMessageBox::Ok)->click();
    });
    service.showMessage(text);

    // Checked first, so that a failed tool or a missing box is reported by its own message.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(boxText, text);
    QVERIFY(seen.has_value());
    QVERIFY2(seen->title.has_value(),
             qPrintable(QStringLiteral("no title in the box's title bar (window %1)").arg(seen->window)));
    const auto [first, last] = *seen->title;
    // The probe scans both end columns of the strip, so a title cut short touches one of them, and
    // the comparison is strict. For a window 200 pixels wide the strip runs from 35 to 123, and
    // the title has to lie within 36 to 122.
    QVERIFY2(first > seen->stripLeft && last < seen->stripRight,
             qPrintable(QStringLiteral("box %1 px wide (window %2): title in columns %3-%4, the title bar shows %5-%6")
                            .arg(boxWidth)
                            .arg(seen->window)
                            .arg(first)
                            .arg(last)
                            .arg(seen->stripLeft)
                            .arg(seen->stripRight)));
}

QTEST_MAIN(TestWaylandMessageBox)
#include "test_waylandmessagebox.moc"
