/*
 * Stands in for the desktop: calls either note their arguments in public members for a test to
 * read, or answer from public fields that the test set beforehand. The clipboard is one text and
 * one optional picture, and while clipboardAvailable is false its calls fail and leave both as
 * they were.
 */
#include "FakePlatform.h"

#include "platform/MaximiseRefusal.h"

#include <QWidget>

void FakePlatform::setTopmost(QWidget* window, bool topmost) {
    topmostCalls.emplace_back(window, topmost);
}

// The two switches that take the place away win over a set placement, and a set placement wins
// over the window's own frame, even for a null window.
std::optional<QPoint> FakePlatform::normalPlacement(QWidget* window) const {
    if (placementFails || !reportPlace) {
        return std::nullopt;
    }
    if (placement) {
        return placement;
    }
    return window ? std::optional(window->frameGeometry().topLeft()) : std::nullopt;
}

void FakePlatform::watchFrame(QWidget*, std::function<void(const QMargins&)> framed) {
    if (frame) {
        // Runs before watchFrame returns, so whatever the callback uses must be ready by then.
        framed(*frame);
    }
}

// The real refusal, as on a desktop that does not insist on its maximised size.
void FakePlatform::keepNormal(QWidget* window) {
    new MaximiseRefusal(window, false);
}

void FakePlatform::askCentred(QWidget* window) {
    askedCentred.emplace_back(window, window->isVisible());
}

void FakePlatform::activate(QWidget* window, const ActivationRequest& request) {
    activations.emplace_back(window, request);
    window->raise();
    window->activateWindow();
}

bool FakePlatform::clipboardClear() {
    if (!clipboardAvailable) {
        return false;
    }
    ++clipboardClears;
    clipboardText.clear();
    clipboardPicture.reset();
    return true;
}

bool FakePlatform::clipboardSetText(const QString& text) {
    if (!clipboardAvailable) {
        return false;
    }
    clipboardText = text;
    clipboardPicture.reset();
    return true;
}

bool FakePlatform::clipboardPutPalette(const QImage& picture) {
    if (!clipboardAvailable) {
        return false;
    }
    ++palettePuts;
    clipboardText.clear();
    // Only the colour table is kept. A new QImage has uninitialised pixels, so its single one is
    // set to index 0.
    QImage carrier(1, 1, QImage::Format_Indexed8);
    carrier.setColorTable(picture.colorTable());
    carrier.fill(0);
    clipboardPicture = carrier;
    return true;
}

std::optional<QImage> FakePlatform::clipboardPalette() {
    if (!clipboardAvailable) {
        return std::nullopt;
    }
    return clipboardPicture;
}

void FakePlatform::openHelp(const QString& path, QWidget*) {
    helpOpened.append(path);
}

Surface FakePlatform::desktopCopy(const QRect& rect) {
    desktopCopies.push_back(rect);
    return makeSurface(rect.width(), rect.height(), copyDesktop ? desktopFill : 0xFFFFFFFFu);
}

std::unique_ptr<ScreenPicker> FakePlatform::createScreenPicker(QWidget*) {
    auto picker = std::make_unique<FakeScreenPicker>();
    picker->setAvailable(screenPickerAvailable);
    // Ownership goes to the caller; the QPointer becomes null when the picker is destroyed.
    screenPicker = picker.get();
    ++screenPickersMade;
    return picker;
}
