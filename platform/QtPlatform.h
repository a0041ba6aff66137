#pragma once

#include "platform/HelpViewer.h"
#include "platform/Platform.h"

// What Qt alone gives on any display: the screen's metrics and depth, the clipboard, the help
// viewer, the desktop copy where the display allows one, and the screen picker. As it stands it
// serves a platform without a shared display (offscreen, minimal): no window kept above, no
// place reported, no desktop copied. Each display server's backend derives from it.
class QtPlatform : public Platform {
public:
    DisplayMetrics screen() const override;
    std::vector<QRect> screenAreas() const override;
    DeviceDepth deviceDepth() const override;
    bool canKeepAbove() const override { return false; }
    bool canReportPlace() const override { return false; }
    bool canCopyDesktop() const override { return false; }
    void setTopmost(QWidget* window, bool topmost) override;
    std::optional<QPoint> normalPlacement(QWidget* window) const override;
    void watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) override;
    void keepNormal(QWidget* window) override;
    void activate(QWidget* window, const ActivationRequest& request) override;
    void askCentred(QWidget*) override {}
    bool clipboardClear() override;
    bool clipboardSetText(const QString& text) override;
    bool clipboardPutPalette(const QImage& picture) override;
    std::optional<QImage> clipboardPalette() override;
    void openHelp(const QString& path, QWidget* owner) override;
    Surface desktopCopy(const QRect& rect) override;
    std::unique_ptr<ScreenPicker> createScreenPicker(QWidget* window) override;

private:
    HelpViewer help_;
};
