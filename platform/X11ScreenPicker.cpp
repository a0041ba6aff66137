/*
 * Lets the user pick the colour of a pixel anywhere on the X screen. A start is deferred to the
 * event loop, where the pointer and keyboard are grabbed on the root window and the object becomes
 * a native event filter; clicks, motions and keys then reach it before Qt. Finished picks go
 * through one function that drops the grabs before it reports, while a cancel drops them silently.
 * The pointer's place, in physical root pixels, is shared by the loupe, the arrow keys and the
 * colour told when the pointer rests.
 */
#include "platform/X11ScreenPicker.h"

#include "platform/PickerLoupe.h"
#include "platform/X11Connection.h"
#include "platform/X11RootPixels.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// From the X core cursor font and keysymdef.h.
constexpr uint16_t kCrosshairGlyph = 34;
constexpr uint32_t kEscapeKeysym = 0xff1b;
constexpr uint32_t kLeftKeysym = 0xff51;
constexpr uint32_t kUpKeysym = 0xff52;
constexpr uint32_t kRightKeysym = 0xff53;
constexpr uint32_t kDownKeysym = 0xff54;
constexpr uint32_t kReturnKeysym = 0xff0d;
constexpr uint32_t kKeypadEnterKeysym = 0xff8d;
constexpr uint32_t kSpaceKeysym = 0x20;
// Pixels an arrow key moves the pointer with Shift held; without it the step is 1.
constexpr int kLargeStep = 10;
// How far the loupe keeps from the pointer, in physical pixels: clear of the pixels it shows.
constexpr int kLoupeOffset = 24;
// The loupe follows motion at most as often as the display shows a frame.
qint64 loupeFrameNanoseconds() {
    // No screen, or a rate outside 20 to 500 Hz, counts as 60 Hz, which also rules out a division
    // by zero. 60 Hz gives 16,666,667 ns a frame, 144 Hz gives 6,944,444.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen ? screen->refreshRate() : 0;
    return qint64(std::llround(1e9 / (hz >= 20 && hz <= 500 ? hz : 60)));
}

} // namespace

X11ScreenPicker::X11ScreenPicker(QObject* parent)
    : ScreenPicker(parent), connection_(x11Connection()) {
    grabTimer_.setSingleShot(true);
    connect(&grabTimer_, &QTimer::timeout, this, &X11ScreenPicker::grab);
    loupeTimer_.setSingleShot(true);
    loupeTimer_.setTimerType(Qt::PreciseTimer);
    connect(&loupeTimer_, &QTimer::timeout, this, &X11ScreenPicker::updateLoupe);
    // Motions and arrow keys restart this timer, so it fires only once the pointer has been still
    // for the whole interval.
    restTimer_.setSingleShot(true);
    restTimer_.setInterval(kRestMs);
    connect(&restTimer_, &QTimer::timeout, this, &X11ScreenPicker::tellRest);
}

X11ScreenPicker::~X11ScreenPicker() {
    release();
    // The cursor lives on the server and is freed over Qt's connection, which is used only while
    // the application object exists. A cursor is made only after grab has found a connection, so
    // connection_ is not null here.
    if (cursor_ && QCoreApplication::instance()) {
        xcb_free_cursor(connection_, cursor_);
        xcb_flush(connection_);
    }
}

// Refuses a second pick while one runs. True means only that the pick is under way: a grab that
// fails is reported later as Failed, with the tag given here.
bool X11ScreenPicker::start(int tag) {
    if (running_) {
        return false;
    }
    running_ = true;
    tag_ = tag;
    // From the event loop: a menu that started the pick may still be closing, and its
    // ungrab would end ours.
    grabTimer_.start(0);
    return true;
}

void X11ScreenPicker::cancel() {
    // A pick cancelled before the event loop came round would otherwise still take its grabs.
    grabTimer_.stop();
    release();
    running_ = false;
}

void X11ScreenPicker::grab() {
    if (!connection_ || xcb_connection_has_error(connection_)) {
        end(Outcome::Failed);
        return;
    }
    if (!pixels_) {
        pixels_ = std::make_unique<X11RootPixels>(connection_);
    }
    if (!pixels_->isUsable()) {
        end(Outcome::Failed);
        return;
    }
    const uint32_t root = pixels_->root();
    // The zero after the connection is owner_events: events are then reported against the root,
    // even over our own windows, which is what handleEvent's tests for root rely on. Both grabs
    // are sent before either reply is read, so they cost one round trip.
    const auto pointerCookie = xcb_grab_pointer(
        connection_, 0, root,
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, crossCursor(), XCB_CURRENT_TIME);
    const auto keyboardCookie = xcb_grab_keyboard(connection_, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    auto* pointerReply = xcb_grab_pointer_reply(connection_, pointerCookie, nullptr);
    auto* keyboardReply = xcb_grab_keyboard_reply(connection_, keyboardCookie, nullptr);
    // A null reply means the request failed and counts as no grab. Another client holding the
    // pointer or keyboard shows in the status instead.
    const bool pointerGrabbed = pointerReply && pointerReply->status == XCB_GRAB_STATUS_SUCCESS;
    const bool keyboardGrabbed = keyboardReply && keyboardReply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(pointerReply);
    std::free(keyboardReply);
    // From here every way out goes through release, which drops whichever grab was had.
    grabbed_ = true;
    if (!pointerGrabbed || !keyboardGrabbed) {
        end(Outcome::Failed);
        return;
    }
    // Read anew at each grab, so a keyboard layout changed between picks is followed, and before
    // the filter is installed, so the first key already finds its meaning.
    readKeycodes();
    QCoreApplication::instance()->installNativeEventFilter(this);

    // No motion has arrived yet, so the server is asked where to draw the first loupe. Without an
    // answer pointer_ keeps its earlier value.
    auto* where =
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root), nullptr);
    if (where) {
        pointer_ = QPoint(where->root_x, where->root_y);
        std::free(where);
    }
    updateLoupe();
    restTimer_.start();
}

// Called by end, cancel and the destructor, also when nothing was grabbed. Timers, loupe and
// filter are dealt with each time; the server is spoken to only when grabbed_ was set. Ungrabbing
// a device that was not had does nothing, so a half-successful grab is undone here too.
void X11ScreenPicker::release() {
    loupeTimer_.stop();
    restTimer_.stop();
    if (loupe_) {
        loupe_->hide();
    }
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    pressed_ = false;
    if (!grabbed_) {
        return;
    }
    grabbed_ = false;
    if (QCoreApplication::instance() && !xcb_connection_has_error(connection_)) {
        xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
        // Without the flush the ungrabs could wait in xcb's buffer while the user's pointer and
        // keyboard stay held.
        xcb_flush(connection_);
    }
}

// The grabs are gone and running_ is false before the report, so whoever receives it can start the
// next pick at once.
void X11ScreenPicker::end(Outcome outcome, int32_t colour) {
    release();
    running_ = false;
    report(outcome, tag_, colour);
}

// Returning true keeps an event from Qt. Events are looked at only during a grab, when pixels_ is
// known to exist.
bool X11ScreenPicker::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!grabbed_ || eventType != "xcb_generic_event_t") {
        return false;
    }
    return handleEvent(message);
}

bool X11ScreenPicker::handleEvent(const void* message) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint32_t root = pixels_->root();
    // The top bit marks an event sent by a client with SendEvent; it is masked off to leave the
    // type.
    switch (event->response_type & ~0x80) {
    case XCB_BUTTON_PRESS: {
        const auto* press = static_cast<const xcb_button_press_event_t*>(message);
        if (press->event != root) {
            return false;
        }
        this->press(QPoint(press->root_x, press->root_y));
        return true;
    }
    // A release with no press before it, such as that of the click which started the pick, is
    // swallowed and ends nothing.
    case XCB_BUTTON_RELEASE: {
        const auto* release = static_cast<const xcb_button_release_event_t*>(message);
        if (release->event != root) {
            return false;
        }
        // Ending on the release keeps it from reaching the window under the pointer.
        if (pressed_) {
            end(Outcome::Picked, pressedColour_);
        }
        return true;
    }
    case XCB_MOTION_NOTIFY: {
        const auto* motion = static_cast<const xcb_motion_notify_event_t*>(message);
        if (motion->event != root) {
            return false;
        }
        pointer_ = QPoint(motion->root_x, motion->root_y);
        // At once when a frame's time has passed since the loupe was last drawn; else the
        // motions inside the frame are drawn together when it ends.
        if (!loupeTimer_.isActive()) {
            const qint64 left =
                loupeDrawn_.isValid() ? loupeFrameNanoseconds() - loupeDrawn_.nsecsElapsed() : 0;
            if (left <= 0) {
                updateLoupe();
            } else {
                // Rounded up to whole milliseconds so the timer is not set short of the frame's
                // end: at 60 Hz, 5 ms after a drawing, 11,666,667 ns are left and the timer gets
                // 12 ms.
                loupeTimer_.start(int((left + 999'999) / 1'000'000));
            }
        }
        restTimer_.start();
        return true;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        // Press and release events share one layout, so one cast serves both. Releases are
        // swallowed without effect, so Qt does not see half a keystroke.
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        if (key->event != root) {
            return false;
        }
        if ((event->response_type & ~0x80) == XCB_KEY_PRESS) {
            this->key(key->detail, key->state);
        }
        return true;
    }
    case XCB_FOCUS_OUT: {
        // Our own grab moves the focus too (mode Grab); only a change made by someone else
        // while we hold the keyboard counts as the focus leaving.
        const auto* focus = static_cast<const xcb_focus_out_event_t*>(message);
        if (focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED &&
            focus->detail != XCB_NOTIFY_DETAIL_POINTER &&
            focus->detail != XCB_NOTIFY_DETAIL_INFERIOR) {
            end(Outcome::Cancelled);
        }
        // Passed on even when it ended the pick, so Qt still learns of the focus change.
        return false;
    }
    default:
        return false;
    }
}

// Packs the colour with red in the lowest byte: red 255, green 128, blue 0 gives 255 + 256 * 128 =
// 33023. Nothing when the server refuses the read.
std::optional<int32_t> X11ScreenPicker::colourAt(QPoint rootPosition) {
    const std::optional<QImage> pixel = pixels_->read(QRect(rootPosition, QSize(1, 1)));
    if (!pixel) {
        return std::nullopt;
    }
    const QRgb rgb = pixel->pixel(0, 0);
    return qRed(rgb) + 256 * qGreen(rgb) + 65536 * qBlue(rgb);
}

// The colour is fixed when the button goes down and reported when it comes up, so moving in
// between does not change it. A second button pressed meanwhile is ignored.
void X11ScreenPicker::press(QPoint rootPosition) {
    if (pressed_) {
        return;
    }
    const std::optional<int32_t> colour = colourAt(rootPosition);
    if (!colour) {
        end(Outcome::Failed);
        return;
    }
    pressedColour_ = *colour;
    pressed_ = true;
}

void X11ScreenPicker::key(uint8_t keycode, uint16_t state) {
    // keys_ is filled by readKeycodes; a key without a role is None and does nothing, though
    // handleEvent still keeps it from Qt.
    const Key pressed = keycode < keys_.size() ? keys_[keycode] : Key::None;
    const int step = (state & XCB_MOD_MASK_SHIFT) ? kLargeStep : 1;
    switch (pressed) {
    case Key::Escape:
        end(Outcome::Cancelled);
        return;
    case Key::Left:
        movePointer({-step, 0});
        return;
    case Key::Right:
        movePointer({step, 0});
        return;
    case Key::Up:
        movePointer({0, -step});
        return;
    case Key::Down:
        movePointer({0, step});
        return;
    case Key::Take:
        // Taken at once: no button release is to come.
        if (const std::optional<int32_t> colour = colourAt(pointer_)) {
            end(Outcome::Picked, *colour);
        } else {
            end(Outcome::Failed);
        }
        return;
    case Key::None:
        return;
    }
}

// The pointer itself moves, so the loupe, the cross and a later click all follow it.
void X11ScreenPicker::movePointer(QPoint by) {
    const QSize root = pixels_->rootSize();
    // Updated here without waiting for the motion event the warp brings, so quick key presses add
    // up. The clamp keeps it on the root: on one 1920 wide, 1915 plus 10 gives 1919.
    pointer_ = QPoint(std::clamp(pointer_.x() + by.x(), 0, root.width() - 1),
                      std::clamp(pointer_.y() + by.y(), 0, root.height() - 1));
    // With no source window the position is absolute in the root, not an offset.
    xcb_warp_pointer(connection_, XCB_NONE, pixels_->root(), 0, 0, 0, 0,
                     static_cast<int16_t>(pointer_.x()), static_cast<int16_t>(pointer_.y()));
    xcb_flush(connection_);
    updateLoupe();
    restTimer_.start();
}

void X11ScreenPicker::tellRest() {
    if (!grabbed_) {
        return;
    }
    // This is only a preview: the pick goes on, and a failed read is passed over rather than
    // ending it.
    if (const std::optional<int32_t> colour = colourAt(pointer_)) {
        Q_EMIT pointed(tag_, *colour);
    }
}

void X11ScreenPicker::updateLoupe() {
    if (!grabbed_) {
        return;
    }
    // The frame's clock starts before the drawing, so the time spent drawing counts towards the
    // frame.
    loupeDrawn_.start();
    constexpr int kHalf = PickerLoupe::kSpan / 2;
    const QRect wanted(pointer_ - QPoint(kHalf, kHalf),
                       QSize(PickerLoupe::kSpan, PickerLoupe::kSpan));
    // The read must lie inside the root, so only the overlap is asked for and then copied to its
    // offset. With the pointer at (0, 0) the overlap starts at (0, 0) and lands at (kHalf, kHalf),
    // which keeps the pointer's pixel at the same spot in the loupe; the rest stays grey, as does
    // everything if the read fails.
    const QRect inside = wanted & QRect(QPoint(0, 0), pixels_->rootSize());
    QImage shown(wanted.size(), QImage::Format_RGB32);
    // Beyond the screen's edge.
    shown.fill(Qt::gray);
    if (const std::optional<QImage> read = pixels_->read(inside)) {
        for (int y = 0; y < read->height(); ++y) {
            for (int x = 0; x < read->width(); ++x) {
                shown.setPixel(inside.x() - wanted.x() + x, inside.y() - wanted.y() + y,
                               read->pixel(x, y));
            }
        }
    }
    if (!loupe_) {
        loupe_ = std::make_unique<PickerLoupe>();
    }
    // Filled before it is shown, since a loupe kept from an earlier pick is reused. Placing comes
    // after showing because placeLoupe needs the native window, which show creates.
    loupe_->setPixels(shown);
    if (!loupe_->isVisible()) {
        loupe_->show();
    }
    placeLoupe();
}

void X11ScreenPicker::placeLoupe() {
    // Placed in native pixels: Qt's positions are scaled and rounded per screen.
    const QSize size = loupe_->size() * loupe_->devicePixelRatio();
    // The whole root stands in when no screen contains the pointer.
    QRect bounds(QPoint(0, 0), pixels_->rootSize());
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Qt keeps a screen's origin in native pixels and scales its size only.
        const QRect native(screen->geometry().topLeft(),
                           screen->geometry().size() * screen->devicePixelRatio());
        if (native.contains(pointer_)) {
            bounds &= native;
            break;
        }
    }
    int x = pointer_.x() + kLoupeOffset;
    int y = pointer_.y() + kLoupeOffset;
    // Flips to the pointer's other side where the loupe would cross the edge: with bounds ending
    // at 1920, a width of 200 and the pointer at 1800, 1824 + 200 is too far, so x becomes 1800 -
    // 24 - 200 = 1576. The maximum below then holds it at the near edge if the flip went past
    // that.
    if (x + size.width() > bounds.x() + bounds.width()) {
        x = pointer_.x() - kLoupeOffset - size.width();
    }
    if (y + size.height() > bounds.y() + bounds.height()) {
        y = pointer_.y() - kLoupeOffset - size.height();
    }
    const uint32_t position[] = {static_cast<uint32_t>(std::max(x, bounds.x())),
                                 static_cast<uint32_t>(std::max(y, bounds.y()))};
    xcb_configure_window(connection_, static_cast<xcb_window_t>(loupe_->windowHandle()->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection_);
}

void X11ScreenPicker::readKeycodes() {
    // Keycodes are 8 bits wide, so 256 entries cover them all. If the mapping cannot be read they
    // stay None: the keys do nothing and the mouse still picks.
    keys_.assign(256, Key::None);
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* mapping = xcb_get_keyboard_mapping_reply(
        connection_,
        xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<uint8_t>(count)),
        nullptr);
    if (!mapping) {
        return;
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    // The symbols are one flat array with this many for each keycode, counted from min_keycode:
    // with 7 each and a minimum of 8, keycode 9 starts at index 7.
    const int perKeycode = mapping->keysyms_per_keycode;
    auto keyOf = [](xcb_keysym_t keysym) {
        switch (keysym) {
        case kEscapeKeysym:
            return Key::Escape;
        case kLeftKeysym:
            return Key::Left;
        case kRightKeysym:
            return Key::Right;
        case kUpKeysym:
            return Key::Up;
        case kDownKeysym:
            return Key::Down;
        case kReturnKeysym:
        case kKeypadEnterKeysym:
        case kSpaceKeysym:
            return Key::Take;
        default:
            return Key::None;
        }
    };
    for (int i = 0; i < count; ++i) {
        // The key's own symbol, not what Shift or the keypad's Num Lock make of it.
        const Key found = keyOf(keysyms[i * perKeycode]);
        if (found != Key::None) {
            keys_[size_t(setup->min_keycode + i)] = found;
        }
    }
    // keysyms points into this reply, so it is freed only after the loop.
    std::free(mapping);
}

// Made at the first grab and kept for later ones until the destructor frees it.
uint32_t X11ScreenPicker::crossCursor() {
    if (cursor_) {
        return cursor_;
    }
    const xcb_font_t font = xcb_generate_id(connection_);
    const char name[] = "cursor";
    // xcb takes a counted name, so the closing NUL is left out.
    xcb_open_font(connection_, font, sizeof name - 1, name);
    cursor_ = xcb_generate_id(connection_);
    // In the cursor font each shape is followed by its mask, hence the glyph plus one. The cross
    // is black with a white edge, and the font can be closed at once because the cursor no longer
    // needs it.
    xcb_create_glyph_cursor(connection_, cursor_, font, font, kCrosshairGlyph, kCrosshairGlyph + 1,
                            0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
    xcb_close_font(connection_, font);
    return cursor_;
}
