#include "platform/DBusSignalRelay.h"

#include <QMetaMethod>

namespace {

// QtDBus delivers to a member named by its signature; taking the name from the signal's
// QMetaMethod keeps it checked by the compiler. The leading '2' marks a signal, as SIGNAL()
// would.
QByteArray receivedMember() {
    return '2' + QMetaMethod::fromSignal(&DBusSignalRelay::received).methodSignature();
}

} // namespace

DBusSignalRelay::DBusSignalRelay(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {}

DBusSignalRelay::~DBusSignalRelay() {
    unsubscribeAll();
}

bool DBusSignalRelay::subscribe(const QString& path, const QString& interface,
                                const QString& member) {
    if (!bus_.connect(QString(), path, interface, member, this, receivedMember().constData())) {
        return false;
    }
    subscriptions_.push_back({path, interface, member});
    return true;
}

void DBusSignalRelay::unsubscribeAll() {
    const QByteArray target = receivedMember();
    for (const Subscription& s : subscriptions_) {
        bus_.disconnect(QString(), s.path, s.interface, s.member, this, target.constData());
    }
    subscriptions_.clear();
}
