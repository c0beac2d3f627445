#pragma once

#include <QWidget>

namespace slotwise {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace slotwise
