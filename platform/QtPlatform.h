#pragma once

#include "platform/HelpViewer.h"
#include "platform/Platform.h"

// The platform of the running desktop: Qt, plus X11 calls where Qt has no equivalent.
class QtPlatform : public Platform {
public:
    DisplayMetrics screen() const override;
    DeviceDepth deviceDepth() const override;
    void setTopmost(QWidget* window, bool topmost) override;
    std::optional<QPoint> normalPlacement(QWidget* window) const override;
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
