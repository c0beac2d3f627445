#include "soakwindow.h"

#include "gridgeometry.h"
#include "gridwidgets.h"

namespace slotwise::soak {

QString describe(const QString &text)
{
    QString out(QChar(u'"'));
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'"';
}

SoakWindow::SoakWindow()
{
    printers.install({QStringLiteral("Laser"), QStringLiteral("Laser_2")});
    window.setMessageService(&messages);
    window.setClock(&clock);
    window.setPrintSystem(&dialog, &printers);
    classifyControls();
    for (size_t b = 0; b < kButtonNames.size(); ++b) {
        auto *button = window.findChild<QPushButton *>(QLatin1String(kButtonNames[b]));
        buttons[b] = button;
        QObject::connect(button, &QPushButton::clicked, [this, b] { ++clicks[b]; });
    }
    window.show();
    window.activateWindow();
}

void SoakWindow::classifyControls()
{
    QHash<QString, QLabel *> cellLabels;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (WeekGrid::slotAt(name)) {
            slotControls.push_back(w);
        } else if (const std::optional<int> d = WeekGrid::dividerAt(name)) {
            (kDividers[*d].isEndMarker() ? endMarkers : dividers).push_back(w);
            dividerWidgets[size_t(*d)] = w;
        } else if (auto *field = qobject_cast<GuardedField *>(w)) {
            fieldWidgets.push_back(w);
            fields[size_t(index(field->fieldId()))] = field;
        } else if (qobject_cast<LineShape *>(w)) {
            lines.push_back(w);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            labels.push_back(w);
            if (name.startsWith(u"sub"))
                cellLabels.insert(name, label);
        }
    }
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        blocks[size_t(s)] = window.findChild<QLabel *>(QLatin1String(kSlots[s].block));
        tags[size_t(s)] = window.findChild<QLabel *>(QLatin1String(kSlots[s].tag));
    }
    title = window.findChild<QLabel *>(QStringLiteral("Title"));
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        for (const char *suffix : {"d", "", "s", "t"}) {
            const QString name = QStringLiteral("sub%1%2").arg(row).arg(QLatin1String(suffix));
            cells[size_t(row - 1)].push_back(cellLabels.value(name));
        }
    }
}

} // namespace slotwise::soak
