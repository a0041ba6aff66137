#pragma once

#include <QLabel>
#include <QTimer>

// A short note laid over the lower part of its window for a while, then gone: hidden until
// shown, so it takes no room and changes no pixel of the window otherwise. A click dismisses
// it; a screen reader hears it as an alert.
class TransientNote : public QLabel {
    Q_OBJECT
public:
    explicit TransientNote(QWidget* window);

    // Shows text for durationMs, from when the window is next on the screen if it is not yet.
    void showNote(const QString& text, int durationMs = kDefaultDurationMs);

    static constexpr int kDefaultDurationMs = 8000;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeInWindow();

    QTimer hide_;
};
