/*
 * Matches the backend in use to a new Platform owned by the caller; anything but X11 or Wayland
 * falls through to QtPlatform.
 */
#include "platform/PlatformFactory.h"

#include "platform/DisplayBackend.h"
#include "platform/QtPlatform.h"
#include "platform/WaylandPlatform.h"
#include "platform/X11Platform.h"

std::unique_ptr<Platform> createPlatform() {
    switch (runningBackend()) {
    case DisplayBackend::X11:
        return std::make_unique<X11Platform>();
    case DisplayBackend::Wayland:
        return std::make_unique<WaylandPlatform>();
    case DisplayBackend::Other:
        break;
    }
    return std::make_unique<QtPlatform>();
}
