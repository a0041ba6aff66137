#pragma once

#include <QObject>

#include <cstdint>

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
    void report(Outcome outcome, int tag, int32_t colourValue = 0) {
        switch (outcome) {
        case Outcome::Picked:
            Q_EMIT picked(tag, colourValue);
            break;
        case Outcome::Cancelled:
            Q_EMIT cancelled(tag);
            break;
        case Outcome::Failed:
            Q_EMIT failed(tag);
            break;
        }
    }

Q_SIGNALS:
    // colourValue is red + 256 * green + 65536 * blue, exactly as on the screen.
    void picked(int tag, int32_t colourValue);
    void cancelled(int tag);
    void failed(int tag);
    // While a pick runs, the pointer has come to rest over this colour (where the picker knows).
    void pointed(int tag, int32_t colourValue);
    void availabilityChanged(bool available);
};
