#pragma once

#include "platform/DisplayBackend.h"
#include "platform/ScreenPicker.h"

#include <QDBusConnection>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QVariantMap>

#include <cstdint>
#include <optional>

class DBusSignalRelay;
class QDBusMessage;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QWidget;

// The desktop portal's colour picker (org.freedesktop.portal.Screenshot.PickColor, version 2
// and later). Every call is asynchronous: the portal's version is asked first, then PickColor
// with a handle token, its Response awaited on the request path subscribed beforehand. Only the
// first Response from the portal's own connection on that path counts. A call not answered in
// five seconds, a missing or older portal, an error, the portal leaving the bus or an answer
// that is not a colour all end in failed; a request given up on is closed.
class PortalColorPicker : public ScreenPicker {
    Q_OBJECT

public:
    static constexpr int kReplyTimeoutMs = 5000;

    // window gives the parent of the portal's dialog; it may be null.
    PortalColorPicker(const QDBusConnection& bus, QWidget* window, QObject* parent = nullptr);
    ~PortalColorPicker() override;

    bool start(int tag) override;
    void cancel() override;
    bool isRunning() const override { return state_ != State::Idle; }
    // Known only once probe has had its answer; false until then.
    bool isAvailable() const override { return available_; }

    // Asks whether a portal of a usable version is on the bus, then keeps watching it come and
    // go; availabilityChanged tells the answers.
    void probe();

private:
    enum class State { Idle, CheckingVersion, Calling, Waiting };

    QDBusPendingCallWatcher* askVersion();
    void onVersion(QDBusPendingCallWatcher* call);
    void callPickColor();
    void onPickColorReply(QDBusPendingCallWatcher* call);
    void onResponse(const QDBusMessage& message);
    void onOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void setAvailable(bool available);
    void watchOwner();
    void closeRequests();
    void end(Outcome outcome, int32_t colour = 0, const PickFailure& failure = {});
    void fail(const PickFailure& failure);
    void reset();

    QDBusConnection bus_;
    QPointer<QWidget> window_;
    DBusSignalRelay* relay_;
    QDBusServiceWatcher* ownerWatcher_ = nullptr;
    QDBusPendingCallWatcher* pendingCall_ = nullptr;
    State state_ = State::Idle;
    bool available_ = false;
    int tag_ = 0;
    int probeGeneration_ = 0;
    int tokenCounter_ = 0;
    QString owner_;
    QString expectedPath_;
    QString handlePath_;
};

// The parent_window argument the portal wants: "x11:" and the window id in hexadecimal on X11,
// empty elsewhere (Wayland has no handle to give without the foreign-toplevel protocol).
QString portalParentWindow(DisplayBackend backend, quintptr windowId);
QString portalParentWindow(QWidget* window);

// The request object path a portal creates for a caller's unique bus name and handle token.
QString portalRequestPath(QStringView uniqueName, QStringView token);

// The Colour value of three channels given as fractions 0..1, each rounded to the nearest of
// 0..255; std::nullopt when any is not a finite number in 0..1.
std::optional<int32_t> colourFromUnitRgb(double red, double green, double blue);

// The Colour value of a Response's results when they hold "color" as three doubles that
// colourFromUnitRgb takes; std::nullopt for anything else.
std::optional<int32_t> portalResultColour(const QVariantMap& results);
