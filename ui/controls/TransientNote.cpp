#include "ui/controls/TransientNote.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>

namespace {

constexpr int kMargin = 4;

} // namespace

TransientNote::TransientNote(QWidget* window) : QLabel(window) {
    setObjectName(QStringLiteral("transientNote"));
    setWordWrap(true);
    setMargin(kMargin);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The colours of a tooltip: the desktop's own for a passing note.
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    hide();
    hide_.setSingleShot(true);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
}

void TransientNote::showNote(const QString& text, int durationMs) {
    setText(text);
    setAccessibleName(text);
    hide_.setInterval(durationMs);
    placeInWindow();
    show();
    raise();
    if (parentWidget()->isVisible()) {
        hide_.start();
    }
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TransientNote::mousePressEvent(QMouseEvent* event) {
    hide_.stop();
    hide();
    event->accept();
}

bool TransientNote::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Show && isVisibleTo(parentWidget()) &&
        !hide_.isActive()) {
        hide_.start();
    }
    return QLabel::eventFilter(watched, event);
}

void TransientNote::placeInWindow() {
    const QWidget* window = parentWidget();
    const int width = window->width() - 2 * kMargin;
    const int height = heightForWidth(width);
    setGeometry(kMargin, window->height() * 2 / 3 - height / 2, width, height);
}
