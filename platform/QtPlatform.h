/*
 * Answers questions about the display and carries out window, clipboard, help and screen-copy work
 * for the rest of the program. The three can questions share one cached detection, and setTopmost,
 * normalPlacement and desktopCopy consult them before they act.
 */
#pragma once

#include "platform/DisplayCapabilities.h"
#include "platform/HelpViewer.h"
#include "platform/Platform.h"

#include <optional>

// The platform of the running desktop: Qt, plus X11 calls where Qt has no equivalent.
class QtPlatform : public Platform {
public:
    DisplayMetrics screen() const override;
    DeviceDepth deviceDepth() const override;
    bool canKeepAbove() const override { return capabilities().canKeepAbove(); }
    bool canReportPlace() const override { return capabilities().canReportPlace(); }
    bool canCopyDesktop() const override { return capabilities().canCopyDesktop(); }
    // Does nothing without a native window, so call it once the window has one.
    void setTopmost(QWidget* window, bool topmost) override;
    std::optional<QPoint> normalPlacement(QWidget* window) const override;
    void watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) override;
    void keepNormal(QWidget* window) override;
    void activate(QWidget* window, const ActivationRequest& request) override;
    bool clipboardClear() override;
    bool clipboardSetText(const QString& text) override;
    bool clipboardPutPalette(const QImage& picture) override;
    std::optional<QImage> clipboardPalette() override;
    void openHelp(const QString& path, QWidget* owner) override;
    // Where the desktop cannot be copied, the result is a white surface of the size asked for.
    Surface desktopCopy(const QRect& rect) override;
    std::unique_ptr<ScreenPicker> createScreenPicker(QWidget* window) override;

private:
    // Read from the display at the first question, once the application runs.
    const DisplayCapabilities& capabilities() const;

    // Mutable so that const questions can fill it. It is detected once and kept, so later changes
    // to the desktop go unnoticed.
    mutable std::optional<DisplayCapabilities> capabilities_;
    HelpViewer help_;
};
