#include "mainwindow.h"

namespace slotwise {

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Slotwise  V 1.5 "));
}

} // namespace slotwise
