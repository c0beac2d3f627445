#include "soakwindow.h"

#include "gridgeometry.h"

#include <QAbstractButton>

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
    grid = window.gridView();
    for (const SlotSpec &s : kSlots) {
        slotControls.push_back(QLatin1String(s.block));
        slotControls.push_back(QLatin1String(s.tag));
    }
    for (const DividerSpec &d : kDividers)
        (d.isEndMarker() ? endMarkers : dividers).push_back(QLatin1String(d.name));
    for (const GridLineSpec &l : kGridLines)
        lines.push_back(QLatin1String(l.name));
    for (int c = 0; c < kCaptionCount; ++c)
        labels.push_back(QLatin1String(captionSpec(c).name));
    QHash<QString, QLabel *> cellLabels;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (auto *field = qobject_cast<GuardedField *>(w)) {
            fieldWidgets.push_back(w);
            // Field ids count from 1, so index() takes one off to get the array place.
            fields[size_t(index(field->fieldId()))] = field;
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            labels.push_back(name);
            if (name.startsWith(u"sub"))
                cellLabels.insert(name, label);
        } else if (!qobject_cast<QAbstractButton *>(w) && name.startsWith(u"Line")) {
            lines.push_back(name);
        }
    }
    title = window.findChild<QLabel *>(QStringLiteral("Title"));
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        for (const char *suffix : {"d", "", "s", "t"}) {
            // For row 2 the names are sub2d, sub2, sub2s and sub2t: Date, Subject, Section, Time.
            // A name without a label adds a null pointer, so later cells keep their places.
            const QString name = QStringLiteral("sub%1%2").arg(row).arg(QLatin1String(suffix));
            cells[size_t(row - 1)].push_back(cellLabels.value(name));
        }
    }
}

QRect SoakWindow::rectOf(const QString &name) const
{
    // elementRect answers in the grid view's own coordinates, so the view's position is added.
    if (const std::optional<GridElement> e = WeekGridView::element(name))
        return grid->elementRect(*e).translated(grid->pos());
    const QWidget *w = window.findChild<QWidget *>(name);
    return w ? QRect(w->mapTo(&window, QPoint(0, 0)), w->size()) : QRect();
}

} // namespace slotwise::soak
