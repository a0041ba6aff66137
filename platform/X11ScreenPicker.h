#pragma once

#include "platform/ScreenPicker.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class PickerLoupe;
class X11RootPixels;
struct xcb_connection_t;

// Picks on X11 by grabbing the pointer (a cross cursor) and the keyboard on the root window:
// any button takes the pixel under the pointer, read from the root in physical pixels, so the
// pick is right on every monitor and at any scale factor; the arrow keys move the pointer by a
// pixel (with Shift by ten) and Return or Space takes the pixel under it; Escape, or the focus
// moving away while picking, cancels. Once the pointer rests, the colour under it is told. The
// program's own windows stay as they are and can be picked from. Every way out releases both grabs.
class X11ScreenPicker : public ScreenPicker, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit X11ScreenPicker(QObject* parent = nullptr);

    // How long the pointer rests before the colour under it is told.
    static constexpr int kRestMs = 400;
    ~X11ScreenPicker() override;

    bool start(int tag) override;
    void cancel() override;
    bool isRunning() const override { return running_; }
    bool isAvailable() const override { return connection_ != nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void grab();
    void release();
    void end(Outcome outcome, int32_t colour = 0);
    bool handleEvent(const void* event);
    void press(QPoint rootPosition);
    void updateLoupe();
    void placeLoupe();
    void readKeycodes();
    void key(uint8_t keycode, uint16_t state);
    void movePointer(QPoint by);
    void tellRest();
    std::optional<int32_t> colourAt(QPoint rootPosition);
    uint32_t crossCursor();

    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<X11RootPixels> pixels_;
    std::unique_ptr<PickerLoupe> loupe_;
    QTimer grabTimer_;
    QTimer loupeTimer_;
    QElapsedTimer loupeDrawn_;
    QTimer restTimer_;
    enum class Key : uint8_t { None, Escape, Left, Right, Up, Down, Take };
    // The picker's keys by keycode, as the keyboard maps them.
    std::vector<Key> keys_;
    uint32_t cursor_ = 0;
    bool running_ = false;
    bool grabbed_ = false;
    bool pressed_ = false;
    int32_t pressedColour_ = 0;
    int tag_ = 0;
    QPoint pointer_;
};
