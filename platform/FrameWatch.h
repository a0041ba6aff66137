#pragma once

#include "platform/OuterPlace.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;

// Follows an X11 window from its first show until its window manager has framed and placed
// it, from readings of the server: the frame it draws (for the outer size rule) and, where the
// manager does not say, the distance from the frame's corner to the client (for the place). It
// lives as long as its window, as the window's child.
class FrameWatch : public QObject {
    Q_OBJECT
public:
    using Framed = std::function<void(const QMargins&)>;

    // Call as the window is first shown, while it still stands where it was asked to be.
    // windowManager: whether a window manager runs; without one nothing frames the window.
    static void start(QWidget* window, bool windowManager, Framed framed);
    // The watch of a window, or none.
    static const FrameWatch* of(const QWidget* window);

    // Where the window's outer corner is now, or nothing when the server has no answer.
    std::optional<QPoint> outer() const;

private:
    FrameWatch(QWidget* window, bool windowManager, Framed framed);
    // A reading of the server in the window's own (scaled) pixels.
    std::optional<RootPlace> read() const;
    void poll();
    void finish(const std::optional<QMargins>& frame);

    QWidget* window_;
    Framed framed_;
    OuterPlace place_;
    QTimer timer_;
    QElapsedTimer sinceShown_;
    QElapsedTimer unchanged_;
    std::optional<RootPlace> last_;
};
