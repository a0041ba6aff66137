/*
 * Sorts Qt platform names into backends: exactly "xcb" is X11, a name beginning with "wayland" is
 * Wayland, and the rest are Other.
 */
#include "platform/DisplayBackend.h"

#include <QGuiApplication>

DisplayBackend displayBackendOf(std::string_view platformName) {
    if (platformName == "xcb") {
        return DisplayBackend::X11;
    }
    if (platformName.starts_with("wayland")) {
        return DisplayBackend::Wayland;
    }
    return DisplayBackend::Other;
}

DisplayBackend runningBackend() {
    if (!qGuiApp) {
        return DisplayBackend::Other;
    }
    return displayBackendOf(QGuiApplication::platformName().toStdString());
}
