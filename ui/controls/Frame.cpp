#include "ui/controls/Frame.h"

#include "ui/controls/MouseButton.h"

#include <QMouseEvent>

Frame::Frame(const QString& caption, const QFont& font, QWidget* parent) : QGroupBox(parent) {
    setFont(font);
    // A classic frame: the caption sits on the top line instead of above it.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; top: 0px; }"));
    setTitle(caption);
}

void Frame::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Q_EMIT mousePressed(buttonNumber(event->button()), at.x(), at.y());
}
