/*
 * Gives a text to screen readers, as an event of the parent window from Qt 6.8 on and otherwise by
 * naming and showing the widget itself, for which a factory supplies an accessible object.
 */
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace slotwise {

namespace {

QAccessibleInterface *announcerAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("slotwise::Announcer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    // The static's initialiser runs once in the program, so a second announcer does not install
    // the factory again.
    static const bool factory = (QAccessible::installFactory(announcerAccessible), true);
    Q_UNUSED(factory);
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(parentWidget(), text);
    QAccessible::updateAccessibility(&event);
#else
    // Hidden first, so that each announcement starts to show anew.
    hide();
    setAccessibleName(text);
    show();
#endif
}

} // namespace slotwise
