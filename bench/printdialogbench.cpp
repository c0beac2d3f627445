// Printing through Qt's print dialog, for the main window and for a plain Qt
// window that prints a table as most Qt programs do.

#include "measurements.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace slotwise::bench {

namespace {

// Acts as the user at the next print dialog: picks "Print to File (PDF)"
// (the last entry), types the file name and presses OK, noting the time of
// the press.
class PrintToFileUser : public QObject {
public:
    void arm(const QString &file)
    {
        m_file = file;
        m_pressedNs = 0;
        m_poll.callOnTimeout(this, &PrintToFileUser::poll, Qt::UniqueConnection);
        m_poll.start(1);
    }
    [[nodiscard]] qint64 pressedNs() const { return m_pressedNs; }

private:
    void poll()
    {
        auto *const dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        m_poll.stop();
        auto *const printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *const file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !file) {
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(m_file);
        m_pressedNs = monotonicNs();
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }

    QTimer m_poll;
    QString m_file;
    qint64 m_pressedNs = 0;
};

// A plain Qt window that prints a table as most Qt programs do: its own
// QPrinter and QPrintDialog, then an HTML table through QTextDocument.
class PlainTableWindow : public QWidget {
public:
    PlainTableWindow()
    {
        auto *const layout = new QVBoxLayout(this);
        m_print = new QPushButton(QStringLiteral("Print"), this);
        layout->addWidget(m_print);
        connect(m_print, &QPushButton::clicked, this, &PlainTableWindow::print);
    }
    [[nodiscard]] QPushButton *printButton() const { return m_print; }

private:
    void print()
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QString html = QStringLiteral("<table border=1 cellpadding=4><tr><th>Date of exam</th><th>Subject</th>"
                                      "<th>Section</th><th>Exam Time</th></tr>");
        for (int row = 1; row <= ExamTable::RowCount; ++row) {
            const Subject s = examSubject(row);
            html +=
                QStringLiteral("<tr><td>%1/%2/%3</td><td>%4</td><td>%5</td><td>%6:%7 - %8:%9</td></tr>")
                    .arg(s.day, s.month, s.year, s.name, s.section, s.startHour, s.startMinute, s.endHour, s.endMinute);
        }
        QTextDocument document;
        document.setHtml(html + QStringLiteral("</table>"));
        document.print(&printer);
    }

    QPushButton *m_print = nullptr;
};

} // namespace

// From OK pressed in the print dialog to the PDF complete on disk, for the
// main window's "Print" (with a full grid and table) and for the plain
// window, alternately; the time to open the dialog is not counted.
void measurePrintDialog(const Options &opt, Report &report, Runner &runner)
{
    QTemporaryDir dir;
    WindowBench b;
    b.fillTable(ExamTable::RowCount);
    b.fillGrid();
    PlainTableWindow plain;
    if (!showAndPaint(b.window()) || !showAndPaint(plain)) {
        runner.fail(QStringLiteral("print dialog"), "a window was never painted");
        return;
    }
    QPushButton *const mainPrint = b.child<QPushButton>("Command5");
    PrintToFileUser user;
    Samples mainMs, plainMs, ratio;
    const int runs = opt.quick ? 1 : 10;
    for (int run = 0; run <= runs; ++run) {
        double pair[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const QString file = dir.filePath(QStringLiteral("%1-%2.pdf").arg(k).arg(run));
            user.arm(file);
            QTest::mouseClick(k == 0 ? mainPrint : plain.printButton(), Qt::LeftButton);
            const qint64 done = monotonicNs();
            if (user.pressedNs() == 0 || QFileInfo(file).size() == 0) {
                runner.fail(QStringLiteral("print dialog"), "no PDF was written through the dialog");
                return;
            }
            pair[k] = (done - user.pressedNs()) / 1e6;
        }
        if (run > 0) {
            mainMs.add(pair[0]);
            plainMs.add(pair[1]);
            ratio.add(pair[0] / pair[1]);
        }
    }
    report.add({QStringLiteral("print dialog: OK to PDF on disk, main window"), mainMs.median(), QStringLiteral("ms"),
                0, Runner::spread(mainMs)});
    report.add({QStringLiteral("print dialog: OK to PDF on disk, plain table"), plainMs.median(), QStringLiteral("ms"),
                0, Runner::spread(plainMs)});
    report.add({QStringLiteral("print dialog, paired: main / plain table"), ratio.median(), QStringLiteral("x"), 0,
                Runner::spread(ratio)});
}

} // namespace slotwise::bench
