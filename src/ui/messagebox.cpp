#include "messagebox.h"

#include <QMessageBox>

namespace slotwise {

void MessageBoxService::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf16(msg::AppTitle), text, QMessageBox::Ok, m_owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace slotwise
