#include "messagebox.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace slotwise {

void MessageBoxService::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf16(msg::AppTitle), text, QMessageBox::Ok, m_owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setDefaultButton(QMessageBox::Ok);
    // Some styles put a picture on the OK button; the box carries no icon at all.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace slotwise
