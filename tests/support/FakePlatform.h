#pragma once

#include "FakeScreenPicker.h"

#include "platform/Platform.h"

#include <QPointer>
#include <QStringList>

#include <utility>
#include <vector>

// A platform for tests: fixed screen metrics and depth, an in-memory clipboard that
// can refuse, and a record of every window call.
class FakePlatform : public Platform {
public:
    DisplayMetrics metrics{1024, 768, 15, 15};
    DeviceDepth depth{24, 1};
    bool clipboardAvailable = true;
    std::optional<QPoint> placement;
    bool placementFails = false;
    uint32_t desktopFill = 0xFF336699u;
    // What the desktop can do: everything unless a test takes it away.
    bool keepAbove = true;
    bool reportPlace = true;
    bool copyDesktop = true;
    // The frame the desktop draws around a window, given to watchFrame's callers at once.
    std::optional<QMargins> frame = QMargins();

    std::vector<std::pair<QWidget*, bool>> topmostCalls;
    QStringList helpOpened;
    QString clipboardText;
    std::optional<QImage> clipboardPicture;
    int clipboardClears = 0;
    int palettePuts = 0;
    std::vector<QRect> desktopCopies;
    // What a screen picker made from here starts as, and the last one made, for the test to end
    // its picks.
    bool screenPickerAvailable = true;
    QPointer<FakeScreenPicker> screenPicker;
    int screenPickersMade = 0;
    std::vector<std::pair<QWidget*, ActivationRequest>> activations;
    // The windows asked to be centred, with whether each was visible when asked.
    std::vector<std::pair<QWidget*, bool>> askedCentred;

    DisplayMetrics screen() const override { return metrics; }
    DeviceDepth deviceDepth() const override { return depth; }
    bool canKeepAbove() const override { return keepAbove; }
    bool canReportPlace() const override { return reportPlace; }
    bool canCopyDesktop() const override { return copyDesktop; }
    void setTopmost(QWidget* window, bool topmost) override;
    std::optional<QPoint> normalPlacement(QWidget* window) const override;
    void watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) override;
    void keepNormal(QWidget* window) override;
    void activate(QWidget* window, const ActivationRequest& request) override;
    void askCentred(QWidget* window) override;
    bool clipboardClear() override;
    bool clipboardSetText(const QString& text) override;
    bool clipboardPutPalette(const QImage& picture) override;
    std::optional<QImage> clipboardPalette() override;
    void openHelp(const QString& path, QWidget* owner) override;
    Surface desktopCopy(const QRect& rect) override;
    std::unique_ptr<ScreenPicker> createScreenPicker(QWidget* window) override;
};
