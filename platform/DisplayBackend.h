#pragma once

#include <string_view>

// The display server a Qt platform plugin talks to, as far as the program treats them apart.
enum class DisplayBackend {
    X11,     // xcb
    Wayland, // wayland, wayland-egl and the other wayland plugins
    Other,   // a platform without a shared display: offscreen, minimal, vnc, eglfs
};

// The backend of a Qt platform plugin's name (without its ":options").
DisplayBackend displayBackendOf(std::string_view platformName);

// The backend the running QGuiApplication talks to; Other while none runs. Every part of the
// program that treats one display server apart from another asks here.
DisplayBackend runningBackend();
