/*
 * Picks a screen colour through the desktop portal over D-Bus, as a state machine that goes from
 * Idle through CheckingVersion and Calling to Waiting and back. start asks for the interface's
 * version, onVersion hands the unique name that answered to callPickColor, and the colour arrives
 * as a Response signal, which the relay passes to onResponse. Outcomes are reported through end,
 * which resets first; cancel resets without a report. Beside this, probe and onOwnerChanged keep
 * the availability current, with a generation count that drops overtaken answers.
 */
#include "platform/PortalColorPicker.h"

#include "platform/DBusSignalRelay.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr uint kFirstVersionWithPickColor = 2;

enum Response : uint { kResponseSuccess = 0, kResponseCancelled = 1 };

// The unique name of the portal that sent a version reply, when its version has PickColor.
std::optional<QString> usablePortal(const QDBusMessage& reply) {
    // The signature v guarantees one argument, so constFirst below has something to read. A
    // leading colon marks a unique name, which later replies and signals are compared with.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v") ||
        !reply.service().startsWith(QLatin1Char(':'))) {
        return std::nullopt;
    }
    const QVariant version = reply.arguments().constFirst().value<QDBusVariant>().variant();
    // The type is compared exactly because toUInt would also convert other types, such as the
    // string "2".
    if (version.metaType() != QMetaType::fromType<uint>() ||
        version.toUInt() < kFirstVersionWithPickColor) {
        return std::nullopt;
    }
    return reply.service();
}

// What a failed call's reply says: no portal, no answer in time, or the portal's own error.
PickFailure failureOf(const QDBusMessage& reply, PickFailure::Cause otherwise) {
    // A reply that is no error still failed the caller's checks, so the caller's own cause
    // applies.
    if (reply.type() != QDBusMessage::ErrorMessage) {
        return {otherwise, {}};
    }
    const QString name = reply.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout")) {
        return {PickFailure::Cause::NoAnswer, {}};
    }
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownProperty") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
        return {PickFailure::Cause::NoPortal, {}};
    }
    const QString message = reply.errorMessage();
    return {PickFailure::Cause::Error,
            message.isEmpty() ? name : name + QStringLiteral(": ") + message};
}

std::optional<int> unitToLevel(double fraction) {
    // Written so that NaN fails both comparisons.
    if (!(fraction >= 0.0 && fraction <= 1.0)) {
        return std::nullopt;
    }
    // Gives 0 to 255. For example, 0.5 becomes 127.5 and then 128, the even neighbour in the
    // default rounding mode.
    return static_cast<int>(std::nearbyint(fraction * 255.0));
}

} // namespace

// The id is written in hexadecimal without a prefix: window 255 on X11 gives "x11:ff". Other
// backends, and an id of 0, give an empty string.
QString portalParentWindow(DisplayBackend backend, quintptr windowId) {
    if (backend == DisplayBackend::X11 && windowId != 0) {
        return QStringLiteral("x11:") + QString::number(windowId, 16);
    }
    return QString();
}

QString portalParentWindow(QWidget* window) {
    // Only an existing native window: asking for an id would create one.
    if (!window || !window->window()->windowHandle()) {
        return QString();
    }
    return portalParentWindow(runningBackend(), window->window()->windowHandle()->winId());
}

// Predicts the object path of a request from the caller's bus name and token: ":1.42" with
// "tintwell1" ends in "/request/1_42/tintwell1".
QString portalRequestPath(QStringView uniqueName, QStringView token) {
    QString sender = uniqueName.toString();
    if (sender.startsWith(QLatin1Char(':'))) {
        sender.remove(0, 1);
    }
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kObjectPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token.toString();
}

std::optional<int32_t> colourFromUnitRgb(double red, double green, double blue) {
    const std::optional<int> r = unitToLevel(red);
    const std::optional<int> g = unitToLevel(green);
    const std::optional<int> b = unitToLevel(blue);
    if (!r || !g || !b) {
        return std::nullopt;
    }
    // Red takes the lowest byte: 1.0, 0.5, 0.0 become 255, 128, 0 and so 255 + 256 * 128 = 33023.
    return *r + 256 * *g + 65536 * *b;
}

std::optional<int32_t> portalResultColour(const QVariantMap& results) {
    const auto found = results.constFind(QStringLiteral("color"));
    // QtDBus leaves a structure inside a variant map as an unread QDBusArgument, so any other type
    // here is not a colour triple.
    if (found == results.constEnd() || found->metaType() != QMetaType::fromType<QDBusArgument>()) {
        return std::nullopt;
    }
    const QDBusArgument argument = found->value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) {
        return std::nullopt;
    }
    double red = 0;
    double green = 0;
    double blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return colourFromUnitRgb(red, green, blue);
}

PortalColorPicker::PortalColorPicker(const QDBusConnection& bus, QWidget* window, QObject* parent)
    : ScreenPicker(parent), bus_(bus), window_(window), relay_(new DBusSignalRelay(bus, this)) {
    connect(relay_, &DBusSignalRelay::received, this, &PortalColorPicker::onResponse);
}

PortalColorPicker::~PortalColorPicker() {
    // Closes a request still open at the portal. The relay that reset uses is a child object, so
    // it still exists at this point.
    cancel();
}

// Returns false while a pick is running. After true, the outcome is reported later with this tag,
// unless the pick is cancelled.
bool PortalColorPicker::start(int tag) {
    if (isRunning()) {
        return false;
    }
    tag_ = tag;
    state_ = State::CheckingVersion;
    if (!bus_.isConnected()) {
        // Still from the event loop, as every other outcome.
        pendingCall_ = nullptr;
        QTimer::singleShot(0, this, [this] {
            // cancel does not stop this timer, so it checks again: after a cancel the state is
            // Idle, and a newer start on a connected bus has set pendingCall_.
            if (state_ == State::CheckingVersion && !pendingCall_) {
                fail({PickFailure::Cause::NoPortal, {}});
            }
        });
        return true;
    }
    pendingCall_ = askVersion();
    connect(pendingCall_, &QDBusPendingCallWatcher::finished, this, &PortalColorPicker::onVersion);
    return true;
}

void PortalColorPicker::cancel() {
    // Only in these two states can the portal hold a request. It must be closed before reset
    // clears the owner and paths that closeRequests needs.
    if (state_ == State::Calling || state_ == State::Waiting) {
        closeRequests();
    }
    reset();
}

void PortalColorPicker::probe() {
    watchOwner();
    const int generation = ++probeGeneration_;
    if (!bus_.isConnected()) {
        setAvailable(false);
        return;
    }
    QDBusPendingCallWatcher* call = askVersion();
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // Only the newest probe counts: if a second one starts while the first is
                // unanswered, the first compares 1 with 2 and is dropped.
                if (generation == probeGeneration_) {
                    setAvailable(usablePortal(finished->reply()).has_value());
                }
            });
}

// Reads the interface's version property without blocking. Both the probe and the pick use it, and
// each deletes the watcher in its own handler.
QDBusPendingCallWatcher* PortalColorPicker::askVersion() {
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kObjectPath, kPropertiesInterface, "Get");
    message << kScreenshotInterface << QStringLiteral("version");
    return new QDBusPendingCallWatcher(bus_.asyncCall(message, kReplyTimeoutMs), this);
}

void PortalColorPicker::onVersion(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    if (call != pendingCall_ || state_ != State::CheckingVersion) {
        return;
    }
    pendingCall_ = nullptr;
    const std::optional<QString> portal = usablePortal(call->reply());
    // The pick's own check also refreshes the availability, so a portal that has gone is noticed
    // without a probe.
    setAvailable(portal.has_value());
    if (!portal) {
        fail(failureOf(call->reply(), PickFailure::Cause::NoPortal));
        return;
    }
    owner_ = *portal;
    callPickColor();
}

void PortalColorPicker::callPickColor() {
    // The counter gives each pick a new token, so a late Response to an earlier pick carries a
    // different path and is ignored.
    const QString token = QStringLiteral("tintwell%1").arg(++tokenCounter_);
    expectedPath_ = portalRequestPath(bus_.baseService(), token);
    // Makes sure a portal leaving during the pick is noticed even if probe never ran.
    watchOwner();
    // Subscribed before the call: the portal may answer before its reply reaches us.
    if (!relay_->subscribe(expectedPath_, kRequestInterface, QStringLiteral("Response"))) {
        fail({});
        return;
    }
    // Sent to the unique name that answered the version, so a portal that changed hands in
    // between cannot take the request.
    QDBusMessage message =
        QDBusMessage::createMethodCall(owner_, kObjectPath, kScreenshotInterface, "PickColor");
    // The portal names its request object after this token, which is what makes expectedPath_
    // predictable.
    const QVariantMap options{{QStringLiteral("handle_token"), token}};
    message << portalParentWindow(window_.data()) << options;
    state_ = State::Calling;
    pendingCall_ = new QDBusPendingCallWatcher(bus_.asyncCall(message, kReplyTimeoutMs), this);
    connect(pendingCall_, &QDBusPendingCallWatcher::finished, this,
            &PortalColorPicker::onPickColorReply);
}

void PortalColorPicker::onPickColorReply(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    if (call != pendingCall_ || state_ != State::Calling) {
        return;
    }
    pendingCall_ = nullptr;
    const QDBusMessage reply = call->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.service() != owner_ ||
        reply.signature() != QLatin1String("o")) {
        // Also a reply that came too late: the portal may still have made the request.
        closeRequests();
        fail(failureOf(reply, PickFailure::Cause::BadAnswer));
        return;
    }
    const QString handle = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    // A portal may name the request differently from the prediction. Its path is then subscribed
    // as well, and onResponse accepts either one.
    if (handle != expectedPath_) {
        handlePath_ = handle;
        if (!relay_->subscribe(handlePath_, kRequestInterface, QStringLiteral("Response"))) {
            closeRequests();
            fail({});
            return;
        }
    }
    // No time limit runs from here, as the user may take long to choose. The pick ends with a
    // Response, the portal leaving the bus, or cancel.
    state_ = State::Waiting;
}

void PortalColorPicker::onResponse(const QDBusMessage& message) {
    // Calling counts too, since the Response may overtake the method's reply; ending the pick then
    // drops the pending call.
    if (state_ != State::Calling && state_ != State::Waiting) {
        return;
    }
    // Anyone on the bus may send a signal with this path; only the portal's counts.
    if (message.service() != owner_ || (message.path() != expectedPath_ &&
                                        (handlePath_.isEmpty() || message.path() != handlePath_))) {
        return;
    }
    // This signature guarantees the two arguments read below.
    if (message.signature() != QLatin1String("ua{sv}")) {
        fail({PickFailure::Cause::BadAnswer, {}});
        return;
    }
    const QList<QVariant> arguments = message.arguments();
    const uint response = arguments.at(0).toUInt();
    const QVariantMap results = qdbus_cast<QVariantMap>(arguments.at(1));
    if (response == kResponseCancelled) {
        end(Outcome::Cancelled);
        return;
    }
    // Any code other than 0 and 1 counts as a refusal.
    if (response != kResponseSuccess) {
        fail({PickFailure::Cause::Refused, {}});
        return;
    }
    const std::optional<int32_t> colour = portalResultColour(results);
    if (!colour) {
        fail({PickFailure::Cause::BadAnswer, {}});
        return;
    }
    end(Outcome::Picked, *colour);
}

void PortalColorPicker::onOwnerChanged(const QString& name, const QString& oldOwner,
                                       const QString& newOwner) {
    if (name != kService) {
        return;
    }
    // Only the owner serving this pick matters. During the version check owner_ is still empty,
    // and the call's own reply decides. No Close is sent, as the connection that held the request
    // has gone.
    if (!oldOwner.isEmpty() && oldOwner == owner_ &&
        (state_ == State::Calling || state_ == State::Waiting)) {
        fail({PickFailure::Cause::PortalLeft, {}});
    }
    if (newOwner.isEmpty()) {
        // Outdates a probe still in flight, whose answer could otherwise mark the departed portal
        // as available again.
        ++probeGeneration_;
        setAvailable(false);
    } else {
        probe();
    }
}

void PortalColorPicker::setAvailable(bool available) {
    if (available != available_) {
        available_ = available;
        Q_EMIT availabilityChanged(available);
    }
}

void PortalColorPicker::watchOwner() {
    // Creates the watcher once; without a bus it does nothing, and a later call tries again.
    if (ownerWatcher_ || !bus_.isConnected()) {
        return;
    }
    ownerWatcher_ =
        new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(ownerWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &PortalColorPicker::onOwnerChanged);
}

void PortalColorPicker::closeRequests() {
    // handlePath_ is empty when the portal used the predicted path, or has not replied yet.
    for (const QString& path : {expectedPath_, handlePath_}) {
        if (path.isEmpty()) {
            continue;
        }
        // No reply wanted: a request that is already gone answers with an error.
        bus_.send(QDBusMessage::createMethodCall(owner_, path, kRequestInterface, "Close"));
    }
}

void PortalColorPicker::end(Outcome outcome, int32_t colour, const PickFailure& failure) {
    // The tag is copied and the state is back to Idle before anyone hears the outcome, so a
    // listener can start the next pick from its handler, which overwrites tag_.
    const int tag = tag_;
    reset();
    report(outcome, tag, colour, failure);
}

void PortalColorPicker::fail(const PickFailure& failure) {
    end(Outcome::Failed, 0, failure);
}

void PortalColorPicker::reset() {
    relay_->unsubscribeAll();
    if (pendingCall_) {
        // Disconnecting first keeps a reply that is still on its way from reaching the handlers of
        // a later pick.
        pendingCall_->disconnect(this);
        pendingCall_->deleteLater();
        pendingCall_ = nullptr;
    }
    // Availability, the probe generation and the token counter are left alone, as they outlast a
    // single pick.
    state_ = State::Idle;
    owner_.clear();
    expectedPath_.clear();
    handlePath_.clear();
}
