/*
 * Keeps one tooltip-styled label for reuse: each showAt() replaces the text, fits and moves the
 * window and restarts the single hide timer, so a note shown over an earlier one still gets its
 * full time.
 */
#include "ui/controls/TransientNote.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

TransientNote::TransientNote(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                        Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("TransientNote"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A tooltip's colours, frame and margin, as the style draws its own.
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setTextFormat(Qt::PlainText);
    hide_.setSingleShot(true);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void TransientNote::showAt(const QString& text, const QPoint& globalPos, int shownMs) {
    setText(text);
    // Its window is named by what it says, for whatever lists windows.
    setWindowTitle(text);
    // Must come before the clamping, which reads the new width() and height().
    adjustSize();
    QPoint place = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect room = screen->availableGeometry();
        // For a note wider than the screen, max() keeps the upper bound from falling below the
        // lower, which std::clamp forbids: with a room of 0 to 799 and a width of 900, -101
        // becomes 0.
        place.setX(
            std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
        place.setY(
            std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(place);
    show();
    raise();
    hide_.start(shownMs);
}
