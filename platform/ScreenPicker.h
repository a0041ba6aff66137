#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

// Why a pick failed, for the message the user reads (worded in ui/).
struct PickFailure {
    enum class Cause {
        Other,
        // No portal with a colour picker on the bus, or no bus at all.
        NoPortal,
        // The portal did not answer in time.
        NoAnswer,
        // The portal answered the call with an error; detail holds its name and message.
        Error,
        // The portal ended the request as failed (its response 2) and said no more.
        Refused,
        // The portal's answer held no colour.
        BadAnswer,
        // The portal left the bus while the pick ran.
        PortalLeft,
    };

    Cause cause = Cause::Other;
    // The portal's own words where it gave some, as it gave them.
    QString detail;

    bool operator==(const PickFailure&) const = default;
};

// Takes one colour from anywhere on the screen, asynchronously. A started pick ends in exactly
// one of picked, cancelled or failed, always emitted from the event loop after start returns.
// The tag given to start comes back with the outcome, so the caller need keep no state.
class ScreenPicker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // False, and nothing started, while a pick is running.
    virtual bool start(int tag) = 0;
    // Abandons a running pick; nothing is emitted for it.
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;
    // Whether a pick can succeed on this desktop; availabilityChanged tells of changes.
    virtual bool isAvailable() const = 0;

protected:
    enum class Outcome { Picked, Cancelled, Failed };

    // The one signal that ends the pick with this tag.
    void report(Outcome outcome, int tag, int32_t colourValue = 0,
                const PickFailure& failure = {}) {
        switch (outcome) {
        case Outcome::Picked:
            Q_EMIT picked(tag, colourValue);
            break;
        case Outcome::Cancelled:
            Q_EMIT cancelled(tag);
            break;
        case Outcome::Failed:
            Q_EMIT failed(tag, failure);
            break;
        }
    }

Q_SIGNALS:
    // colourValue is red + 256 * green + 65536 * blue, exactly as on the screen.
    void picked(int tag, int32_t colourValue);
    void cancelled(int tag);
    void failed(int tag, const PickFailure& failure);
    // While a pick runs, the pointer has come to rest over this colour (where the picker knows).
    void pointed(int tag, int32_t colourValue);
    void availabilityChanged(bool available);
};
