#pragma once

// Acts as the user at the next print dialog that opens modally. Arm it before
// the code that runs the dialog; it polls for the dialog, makes its choice and
// presses OK or Cancel, accepting any question the dialog asks in between.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <utility>

namespace slotwise::testing {

class DialogDriver : public QObject {
public:
    enum class Action { ChoosePrinter, ChooseFile, Cancel };

    // Names the dialog offered in its printer list, as it showed them.
    QStringList offered;
    QWidget *parentSeen = nullptr;
    bool modalSeen = false;
    int dialogsSeen = 0;
    qint64 msUntilShown = -1;
    QString problem; // why the driver could not act as asked
    // The output file the dialog suggested before the driver typed any.
    QString fileSuggested;
    // Copies to choose at the next dialog; 0 leaves the dialog's own number.
    int copies = 0;

    void arm(Action action, const QString &target = QString())
    {
        m_action = action;
        m_target = target;
        m_clock.start();
        m_poll.callOnTimeout(this, &DialogDriver::poll, Qt::UniqueConnection);
        m_poll.start(20);
    }

private:
    void poll()
    {
        auto *const dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (m_clock.elapsed() > 10000) {
                m_poll.stop();
                problem = QStringLiteral("no print dialog opened");
            }
            return;
        }
        m_poll.stop();
        ++dialogsSeen;
        msUntilShown = m_clock.elapsed();
        parentSeen = dialog->parentWidget();
        modalSeen = dialog->isModal();
        auto *const printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        offered.clear();
        for (int i = 0; printers && i < printers->count(); ++i)
            offered << printers->itemText(i);
        auto *const file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        fileSuggested = file ? file->text() : QString();
        QDialogButtonBox::StandardButton press = QDialogButtonBox::Ok;
        switch (m_action) {
        case Action::ChoosePrinter:
            choose(printers, printers ? printers->findText(m_target, Qt::MatchExactly) : -1);
            break;
        case Action::ChooseFile:
            choose(printers, printers ? printers->count() - 1 : -1);
            // No file given: the one the dialog suggests.
            if (!file)
                problem = QStringLiteral("no file name field");
            else if (!m_target.isEmpty())
                file->setText(m_target);
            break;
        case Action::Cancel: press = QDialogButtonBox::Cancel; break;
        }
        // After the printer: the dialog starts its copies afresh for each.
        if (copies > 0) {
            if (auto *const box = dialog->findChild<QSpinBox *>(QStringLiteral("copies")))
                box->setValue(std::exchange(copies, 0));
            else
                problem = QStringLiteral("no copies field");
        }
        if (!problem.isEmpty())
            press = QDialogButtonBox::Cancel;
        // A question the dialog asks after OK (overwrite a file?) gets a yes.
        QTimer::singleShot(100, this, [dialog] {
            if (auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                box && box != static_cast<QWidget *>(dialog))
                box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
        });
        // A dialog that refuses its OK stays open: give up on it.
        QTimer::singleShot(3000, this, [this, open = QPointer<QPrintDialog>(dialog)] {
            if (open && open->isVisible()) {
                problem = QStringLiteral("the dialog stayed open");
                open->reject();
            }
        });
        dialog->findChild<QDialogButtonBox *>()->button(press)->click();
    }

    void choose(QComboBox *printers, int index)
    {
        if (index < 0)
            problem = QStringLiteral("%1 not offered").arg(m_target);
        else
            printers->setCurrentIndex(index);
    }

    QTimer m_poll;
    QElapsedTimer m_clock;
    Action m_action = Action::Cancel;
    QString m_target;
};

} // namespace slotwise::testing
