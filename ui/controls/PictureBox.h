#pragma once

#include "platform/Raster.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

    // Draws rows top .. bottom - 1 of the image over the background colour; it must give the
    // same pixels whether the rows come all at once or in bands.
    using RowDrawing = std::function<void(Surface& image, int top, int bottom)>;

    int32_t backColor() const { return backColor_; }
    // Erases the image to the colour, then has drawOver draw on it. Both wait, row by row,
    // until the rows are wanted: painted, read or drawn on; a colour set before the rows were
    // wanted is never drawn at all. The colour itself holds at once.
    void setBackColor(int32_t colour, RowDrawing drawOver = {});

    // The persistent image is made when it is first wanted, so a surface that is never drawn
    // on or shown takes no memory.
    Surface& image();
    const Surface& image() const;
    QImage imageView() const;
    void refresh();
    // Drawing that waits until the image or picture is first wanted: read, drawn on, shown or
    // changed in any way. Start-up hands it what the first frame does not show.
    void deferDrawing(std::function<void()> draw);
    // Replaces the persistent image by one of the inner area's size; another size is ignored.
    void setImage(Surface image);
    // Gives the image's memory back: the next want makes it blank, and deferred drawing redraws.
    void dropImage();

    // The only pictures set here are palette carriers, which have no pixels to show.
    PictureState pictureState() const;
    const QImage& picture() const;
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
    // Runs deferred drawing and makes the image at the inner size; logically const.
    void settle() const;
    // The same for rows top .. bottom - 1 alone, the rest left waiting.
    const Surface& settleRows(int top, int bottom) const;
    void runDeferred() const;
    // Not yet made and nothing waiting to be drawn, or erased with nothing drawn since: the
    // background colour throughout.
    bool blank() const;

    Client* client_;
    bool singleBorder_;
    int32_t backColor_ = 0xFFFFFF;
    Surface image_;
    QSize imageSize_{0, 0};
    std::function<void()> deferred_;
    // Rows of the image still to be erased to the background colour and drawn by waitingDraw_,
    // as sorted half-open ranges.
    std::vector<std::pair<int, int>> waitingRows_;
    RowDrawing waitingDraw_;
    PictureState pictureState_ = PictureState::None;
    QImage picture_;
};
