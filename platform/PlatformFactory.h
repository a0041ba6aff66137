#pragma once

#include "platform/Platform.h"

#include <memory>

// The platform of the display server the running QGuiApplication talks to.
std::unique_ptr<Platform> createPlatform();
