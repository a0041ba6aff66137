#include "platform/QtPlatform.h"

#include "platform/DesktopScreenPicker.h"
#include "platform/DisplayBackend.h"
#include "platform/FrameWatch.h"
#include "platform/HelpViewer.h"
#include "platform/MaximiseRefusal.h"
#include "platform/PaletteMime.h"
#include "platform/X11Activation.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QScreen* primaryScreen() {
    return QGuiApplication::primaryScreen();
}

// Asks the window manager for the "above" state the way EWMH wants it. Changing Qt's
// stays-on-top flag instead would unmap and remap the window, moving and activating it.
bool setAboveState(QWidget* window, bool above) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->windowHandle()) {
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = internAtom(connection, "_NET_WM_STATE");
    event.data.data32[0] = above ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
    event.data.data32[1] = internAtom(connection, "_NET_WM_STATE_ABOVE");
    event.data.data32[2] = 0;
    event.data.data32[3] = 1; // sent by a normal application
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

} // namespace

DisplayMetrics QtPlatform::screen() const {
    DisplayMetrics metrics;
    if (QScreen* screen = primaryScreen()) {
        metrics.widthPixels = screen->geometry().width();
        metrics.heightPixels = screen->geometry().height();
        const double dpiX = screen->logicalDotsPerInchX();
        const double dpiY = screen->logicalDotsPerInchY();
        metrics.twipsPerPixelX = dpiX > 0 ? 1440.0 / dpiX : 15;
        metrics.twipsPerPixelY = dpiY > 0 ? 1440.0 / dpiY : 15;
    }
    return metrics;
}

DeviceDepth QtPlatform::deviceDepth() const {
    DeviceDepth depth;
    if (QScreen* screen = primaryScreen()) {
        depth.bitsPerPixel = screen->depth();
    }
    return depth;
}

const DisplayCapabilities& QtPlatform::capabilities() const {
    if (!capabilities_) {
        capabilities_ = DisplayCapabilities::detect();
    }
    return *capabilities_;
}

void QtPlatform::setTopmost(QWidget* window, bool topmost) {
    // QWidget::setWindowFlag would destroy and re-create the native window, which moves it,
    // activates it and, on Wayland, makes it a new toplevel.
    if (!canKeepAbove() || !window->windowHandle()) {
        return;
    }
    if (window->isVisible()) {
        setAboveState(window, topmost);
    }
    // Keeps Qt's idea of the flag in step; on a QWindow it re-creates nothing.
    window->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
}

std::optional<QPoint> QtPlatform::normalPlacement(QWidget* window) const {
    if (!window || !window->windowHandle() || !canReportPlace()) {
        return std::nullopt;
    }
    // Qt follows the ConfigureNotify events a window manager sends, and some send none after
    // a move: the server itself says where the window is. A minimised X11 window keeps its
    // place, so this is also where it will reappear.
    if (const FrameWatch* watch = FrameWatch::of(window)) {
        return watch->outer();
    }
    return window->frameGeometry().topLeft();
}

void QtPlatform::watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) {
    if (x11Connection()) {
        FrameWatch::start(window, capabilities().hasWindowManager(), std::move(framed));
        return;
    }
    // Qt's own decoration on Wayland: its margins are known once show() has returned.
    QTimer::singleShot(0, window, [window, framed = std::move(framed)] {
        if (const QWindow* handle = window->windowHandle()) {
            framed(handle->frameMargins());
        }
    });
}

void QtPlatform::keepNormal(QWidget* window) {
    // weston ends a client that stays smaller than the maximised size it configured.
    new MaximiseRefusal(window, runningBackend() == DisplayBackend::Wayland);
}

void QtPlatform::activate(QWidget* window, const ActivationRequest& request) {
    window->raise();
    if (xcb_connection_t* connection = x11Connection();
        connection && request.kind == ActivationRequest::Token::X11StartupId &&
        window->windowHandle()) {
        X11Activation::activate(connection, static_cast<xcb_window_t>(window->winId()),
                                request.token);
        return;
    }
    if (request.kind == ActivationRequest::Token::WaylandActivation &&
        runningBackend() == DisplayBackend::Wayland) {
        // Qt's xdg-shell reads the token from here when it asks for the activation, and
        // removes it.
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(request.token));
    }
    window->activateWindow();
}

bool QtPlatform::clipboardClear() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    return true;
}

namespace {

// On X11 taking the clipboard can fail; elsewhere Qt keeps the data in-process and has no
// ownership to report.
bool taken(const QClipboard* clipboard) {
    return clipboard->ownsClipboard() || !clipboard->supportsSelection();
}

} // namespace

bool QtPlatform::clipboardSetText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    return taken(clipboard);
}

bool QtPlatform::clipboardPutPalette(const QImage& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(paletteMimeData(picture));
    return taken(clipboard);
}

std::optional<QImage> QtPlatform::clipboardPalette() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only our own data is read back: asking another program could block the event thread.
    if (!taken(clipboard)) {
        return std::nullopt;
    }
    return paletteFromMimeData(clipboard->mimeData());
}

void QtPlatform::openHelp(const QString& path, QWidget* owner) {
    help_.open(path, owner);
}

Surface QtPlatform::desktopCopy(const QRect& rect) {
    Surface surface = makeSurface(rect.width(), rect.height(), 0xFFFFFFFFu);
    QScreen* screen = primaryScreen();
    if (!screen || rect.isEmpty() || !canCopyDesktop()) {
        return surface;
    }
    const QImage grab = screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (grab.isNull()) {
        return surface;
    }
    const int rows = std::min(grab.height(), surface.height);
    const int columns = std::min(grab.width(), surface.width);
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(grab.constScanLine(y));
        std::copy(line, line + columns, surface.bits.begin() + std::size_t(y) * surface.width);
    }
    return surface;
}

std::unique_ptr<ScreenPicker> QtPlatform::createScreenPicker(QWidget* window) {
    return std::make_unique<DesktopScreenPicker>(window);
}
