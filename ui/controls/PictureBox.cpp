#include "ui/controls/PictureBox.h"

#include "ui/controls/MouseButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

class PictureBox::Client : public QWidget {
public:
    explicit Client(PictureBox* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Only the part that can be seen goes to the screen: the strip is 2809 rows tall
        // but shows 301, and a large image would also send Qt's drawing to its thread pool.
        const Surface& image = owner_->image_;
        const QRect area = event->rect()
                               .intersected(visibleRegion().boundingRect())
                               .intersected(QRect(0, 0, image.width, image.height));
        if (area.isEmpty()) {
            return;
        }
        const QImage view(reinterpret_cast<const uchar*>(image.row(area.y()) + area.x()),
                          area.width(), area.height(), image.width * 4, QImage::Format_RGB32);
        QPainter painter(this);
        // Nearest-neighbour on scaled screens keeps swatch edges sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(area.topLeft(), view);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        Q_EMIT owner_->mousePressed(buttonNumber(event->button()), at.x(), at.y());
    }

private:
    PictureBox* owner_;
};

PictureBox::PictureBox(QWidget* parent, bool singleBorder)
    : QWidget(parent), client_(new Client(this)), singleBorder_(singleBorder) {}

QWidget* PictureBox::client() const {
    return client_;
}

void PictureBox::place(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    // Hidden widgets get their resize event only when shown; the image is needed before.
    syncClient();
}

void PictureBox::setBackColor(int32_t colour) {
    backColor_ = colour & 0xFFFFFF;
    std::fill(image_.bits.begin(), image_.bits.end(), pixelFromColour(backColor_));
    refresh();
}

QImage PictureBox::imageView() const {
    // Shares the persistent image's bits: no copy on every paint.
    return QImage(reinterpret_cast<const uchar*>(image_.bits.data()), image_.width, image_.height,
                  image_.width * 4, QImage::Format_RGB32);
}

void PictureBox::refresh() {
    client_->update();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    pictureState_ = PictureState::Picture;
    refresh();
}

void PictureBox::setEmptyPicture() {
    picture_ = QImage();
    pictureState_ = PictureState::Empty;
    refresh();
}

void PictureBox::clearPicture() {
    picture_ = QImage();
    pictureState_ = PictureState::None;
    refresh();
}

void PictureBox::resizeEvent(QResizeEvent*) {
    syncClient();
}

void PictureBox::syncClient() {
    const int border = borderWidth();
    const int innerWidth = std::max(0, width() - 2 * border);
    const int innerHeight = std::max(0, height() - 2 * border);
    client_->setGeometry(border, border, innerWidth, innerHeight);
    if (image_.width != innerWidth || image_.height != innerHeight) {
        image_ = makeSurface(innerWidth, innerHeight, pixelFromColour(backColor_));
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!singleBorder_) {
        return;
    }
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}
