#pragma once

#include <QFocusFrame>

// A dotted outline that marks the keyboard focus inside a control: a child laid over the
// control it marks, so neither the control's painting nor a surface's persistent image changes
// for it. Qt leaves focus frames out of the accessibility tree; this one tracks no widget by
// itself: its owner places it.
class FocusMark : public QFocusFrame {
    Q_OBJECT
public:
    explicit FocusMark(QWidget* parent = nullptr);

    // Shows the mark as the edge pixels of `outline`, in the pixels of `on`.
    void mark(QWidget* on, const QRect& outline);
    void unmark();
    // The control the mark is shown on, or nullptr while it is hidden.
    QWidget* markedControl() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
