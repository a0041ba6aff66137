#include "platform/ScreenReaderNotice.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// The names Qt's AT-SPI bridge gives its connection to the accessibility bus and its objects:
// the event must come from the same connection and path as the object it is about.
const char* const kBridgeConnection = "a11y";
const char* const kObjectPathPrefix = "/org/a11y/atspi/accessible/";
const char* const kRootPath = "/org/a11y/atspi/accessible/root";

bool sendOnAtSpiBus(QAccessibleInterface* object) {
    const QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (!bus.isConnected()) {
        return false;
    }
    const QString path =
        QString::fromLatin1(kObjectPathPrefix) + QString::number(QAccessible::uniqueId(object));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    // The application that sends it, as (bus name, root path).
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QString::fromLatin1(kRootPath));
    application.endStructure();
    signal << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(object->text(QAccessible::Description)))
           << QVariant::fromValue(application);
    return bus.send(signal);
}

} // namespace

void tellDescriptionChanged(QAccessibleInterface* object) {
    if (!object || !object->isValid() || !QAccessible::isActive()) {
        return;
    }
    if (sendOnAtSpiBus(object)) {
        return;
    }
    QAccessibleEvent event(object, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
