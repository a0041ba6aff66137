/*
 * Answers platform questions from Qt's own screen, window and clipboard objects, with defaults
 * where Qt has no answer. The clipboard writers and the palette reader share one test, taken, so a
 * write reports success under the same condition that later lets the palette be read. desktopCopy
 * depends on the virtual canCopyDesktop: a derived backend that overrides it to true gets a real
 * grab here, while this class by itself returns a white surface. Nothing is cached between calls,
 * so a change of screen shows at the next call.
 */
#include "platform/QtPlatform.h"

#include "platform/DesktopScreenPicker.h"
#include "platform/MaximiseRefusal.h"
#include "platform/PaletteMime.h"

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

} // namespace

DisplayMetrics QtPlatform::screen() const {
    DisplayMetrics metrics;
    // With no primary screen the metrics keep the values DisplayMetrics starts with.
    if (QScreen* screen = primaryScreen()) {
        metrics.widthPixels = screen->geometry().width();
        metrics.heightPixels = screen->geometry().height();
        const double dpiX = screen->logicalDotsPerInchX();
        const double dpiY = screen->logicalDotsPerInchY();
        // An inch has 1440 twips, so 96 dots per inch gives 1440 / 96 = 15, which is also the
        // value used when the reported density is not positive.
        metrics.twipsPerPixelX = dpiX > 0 ? 1440.0 / dpiX : 15;
        metrics.twipsPerPixelY = dpiY > 0 ? 1440.0 / dpiY : 15;
    }
    return metrics;
}

std::vector<QRect> QtPlatform::screenAreas() const {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(screen->geometry());
    }
    return areas;
}

DeviceDepth QtPlatform::deviceDepth() const {
    DeviceDepth depth;
    if (QScreen* screen = primaryScreen()) {
        depth.bitsPerPixel = screen->depth();
    }
    return depth;
}

// Nothing here keeps a window above the others, as canKeepAbove says.
void QtPlatform::setTopmost(QWidget*, bool) {}

std::optional<QPoint> QtPlatform::normalPlacement(QWidget*) const {
    return std::nullopt;
}

void QtPlatform::watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) {
    // The frame Qt draws itself (its own decoration on Wayland), or none: its margins are known
    // once show() has returned.
    QTimer::singleShot(0, window, [window, framed = std::move(framed)] {
        // The timer has window as its context, so the call is dropped if the window is destroyed
        // first. A widget without a native window gets no call of framed at all.
        if (const QWindow* handle = window->windowHandle()) {
            framed(handle->frameMargins());
        }
    });
}

void QtPlatform::keepNormal(QWidget* window) {
    new MaximiseRefusal(window, false);
}

void QtPlatform::activate(QWidget* window, const ActivationRequest&) {
    window->raise();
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
    // With a separate selection, as on X11, ownership decides; without one the second half makes
    // this true whatever ownsClipboard says.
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
    // The clipboard takes ownership of the mime data, so it is not deleted here.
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
    // White is what the caller sees wherever no desktop pixel gets copied, including on each early
    // return below.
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
    // The grab may differ in size from rect, so only the common part is copied. A grab 80 wide for
    // a rect 100 wide leaves columns 80 to 99 white.
    const int rows = std::min(grab.height(), surface.height);
    const int columns = std::min(grab.width(), surface.width);
    for (int y = 0; y < rows; ++y) {
        // Format_RGB32 holds 0xFFRRGGBB, the layout Surface uses, so rows are copied without
        // converting pixels.
        const auto* line = reinterpret_cast<const uint32_t*>(grab.constScanLine(y));
        std::copy(line, line + columns, surface.bits.begin() + std::size_t(y) * surface.width);
    }
    return surface;
}

std::unique_ptr<ScreenPicker> QtPlatform::createScreenPicker(QWidget* window) {
    return std::make_unique<DesktopScreenPicker>(window);
}
