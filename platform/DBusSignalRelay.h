#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <vector>

// Turns D-Bus signals into a Qt signal that carries the whole message, from any sender, so
// the receiver checks the sender itself. A subscription for one well-known name would make
// QtDBus ask the bus for its owner with a blocking call.
class DBusSignalRelay : public QObject {
    Q_OBJECT

public:
    explicit DBusSignalRelay(const QDBusConnection& bus, QObject* parent = nullptr);
    ~DBusSignalRelay() override;

    // False when the bus refused the subscription.
    bool subscribe(const QString& path, const QString& interface, const QString& member);
    void unsubscribeAll();

Q_SIGNALS:
    void received(const QDBusMessage& message);

private:
    struct Subscription {
        QString path;
        QString interface;
        QString member;
    };

    QDBusConnection bus_;
    std::vector<Subscription> subscriptions_;
};
