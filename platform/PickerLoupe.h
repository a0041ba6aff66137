#pragma once

#include <QImage>
#include <QWidget>

// A small frameless window beside the pointer while picking: the pixels around the pointer
// magnified, the centre one outlined, and its code underneath.
class PickerLoupe : public QWidget {
    Q_OBJECT

public:
    // Pixels across and down; odd, so one is the centre.
    static constexpr int kSpan = 11;
    // Each pixel's square, and the code line under them, in device-independent pixels.
    static constexpr int kCell = 8;
    static constexpr int kCaptionHeight = 16;

    PickerLoupe();

    // kSpan x kSpan pixels, the pointer's in the middle.
    void setPixels(const QImage& pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage pixels_;
};
