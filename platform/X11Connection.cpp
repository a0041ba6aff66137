/*
 * Lends out Qt's own xcb connection, or null when another backend runs; callers must not close it.
 */
#include "platform/X11Connection.h"

#include "platform/DisplayBackend.h"

#include <QGuiApplication>

xcb_connection_t* x11Connection() {
    if (runningBackend() != DisplayBackend::X11) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
