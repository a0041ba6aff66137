#pragma once

#include <QFocusFrame>

// A two-pixel outline that marks the keyboard focus inside a control, black or white, whichever
// stands out more from the colour it is drawn on: a child laid over the control it marks, so
// neither the control's painting nor a surface's persistent image changes for it. Qt leaves
// focus frames out of the accessibility tree; this one tracks no widget by itself: its owner
// places it.
class FocusMark : public QFocusFrame {
    Q_OBJECT
public:
    explicit FocusMark(QWidget* parent = nullptr);

    // Shows the mark as the two outer rings of pixels of `outline`, in the pixels of `on`, which
    // shows `beneath` there.
    void mark(QWidget* on, const QRect& outline, QColor beneath);
    void unmark();
    // The control the mark is shown on, or nullptr while it is hidden.
    QWidget* markedControl() const;
    // The colour the mark is drawn in.
    QColor colour() const { return colour_; }

    static constexpr int kWidth = 2;
    // Black or white, whichever has the higher contrast ratio with `beneath`.
    static QColor contrastingWith(QColor beneath);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::black;
};
