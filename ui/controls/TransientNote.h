#pragma once

#include <QLabel>
#include <QTimer>

// A short note in a tooltip's look, in a window of its own beside what it is about: it covers
// nothing of the window it speaks for, takes neither the focus nor the mouse, and goes away by
// itself.
class TransientNote : public QLabel {
    Q_OBJECT
public:
    explicit TransientNote(QWidget* owner);

    // Shows text with its top left at globalPos, kept on that screen, for shownMs.
    void showAt(const QString& text, const QPoint& globalPos, int shownMs = kShownMs);

    static constexpr int kShownMs = 1500;

private:
    QTimer hide_;
};
