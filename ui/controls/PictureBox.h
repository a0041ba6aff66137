#pragma once

#include "platform/Raster.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

// A picture surface with a persistent image the size of its inner area, a background
// colour that erases that image, and an optional single border around the inner area.
// Children go into client(), so they are clipped to the inner area as the border stays.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum class PictureState { None, Empty, Picture };

    explicit PictureBox(QWidget* parent = nullptr, bool singleBorder = false);

    QWidget* client() const;
    int borderWidth() const { return singleBorder_ ? 2 : 0; }
    // Places the whole control, border included, in its parent's pixels.
    void place(int left, int top, int width, int height);

    int32_t backColor() const { return backColor_; }
    void setBackColor(int32_t colour);

    Surface& image() { return image_; }
    const Surface& image() const { return image_; }
    QImage imageView() const;
    void refresh();

    // The only pictures set here are palette carriers, which have no pixels to show.
    PictureState pictureState() const { return pictureState_; }
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    void setEmptyPicture();
    void clearPicture();

Q_SIGNALS:
    void mousePressed(int button, int x, int y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Client;
    void syncClient();

    Client* client_;
    bool singleBorder_;
    int32_t backColor_ = 0xFFFFFF;
    Surface image_;
    PictureState pictureState_ = PictureState::None;
    QImage picture_;
};
