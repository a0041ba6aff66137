#pragma once

#include "platform/DisplayCapabilities.h"
#include "platform/QtPlatform.h"

#include <optional>

// The platform on an X server, XWayland's included: what its window manager offers, asked of
// the server through xcb where Qt has no call of its own.
class X11Platform : public QtPlatform {
public:
    bool canKeepAbove() const override { return capabilities().canKeepAbove(); }
    bool canReportPlace() const override { return capabilities().canReportPlace(); }
    bool canCopyDesktop() const override { return capabilities().canCopyDesktop(); }
    void setTopmost(QWidget* window, bool topmost) override;
    std::optional<QPoint> normalPlacement(QWidget* window) const override;
    void watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) override;
    void activate(QWidget* window, const ActivationRequest& request) override;

private:
    // Read from the display at the first question, once the application runs.
    const DisplayCapabilities& capabilities() const;

    mutable std::optional<DisplayCapabilities> capabilities_;
};
