#pragma once

// Text that reaches a field without typing: its context menu and a drop.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace slotwise::testing {

// Opens the field's context menu as a right click would; the open menu.
inline QMenu *openContextMenu(QLineEdit *field)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The menu's entry of that untranslated label (e.g. "&Paste"), or null.
inline QAction *menuEntry(const QMenu *menu, const char *label)
{
    const QString wanted = QCoreApplication::translate("QLineEdit", label);
    QAction *found = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == wanted)
            found = action;
    }
    return found;
}

// Drags text onto the field and drops it; true when the field took the drag.
inline bool dropText(QLineEdit *field, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    return true;
}

} // namespace slotwise::testing
