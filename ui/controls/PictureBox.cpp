#include "ui/controls/PictureBox.h"

#include "ui/controls/MouseButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

class PictureBox::Client : public QWidget {
public:
    explicit Client(PictureBox* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // An image nothing has drawn on is its background colour throughout; it is painted as
        // such and not made for it.
        const bool blank = owner_->blank();
        // Only the part that can be seen is drawn and goes to the screen: the strip is 2809
        // rows tall but shows 301.
        const QRect bounds =
            visibleRegion().boundingRect().intersected(QRect(QPoint(), owner_->imageSize_));
        QPainter painter(this);
        // Nearest-neighbour on scaled screens keeps swatch edges sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // One rectangle at a time: against a plain rectangular clip Qt copies the rows, where
        // the region around the children would send tall images to its thread pool.
        for (const QRect& part : event->region()) {
            const QRect area = part.intersected(bounds);
            if (area.isEmpty()) {
                continue;
            }
            painter.setClipRect(area);
            if (blank) {
                painter.fillRect(area, QColor::fromRgb(pixelFromColour(owner_->backColor_)));
                continue;
            }
            const Surface& image = owner_->settleRows(area.top(), area.bottom() + 1);
            const QImage view(reinterpret_cast<const uchar*>(image.row(area.y()) + area.x()),
                              area.width(), area.height(), image.width * 4, QImage::Format_RGB32);
            painter.drawImage(area.topLeft(), view);
        }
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

void PictureBox::setBackColor(int32_t colour, RowDrawing drawOver) {
    // Drawing that waits is earlier drawing, which the colour erases: it runs first.
    runDeferred();
    backColor_ = colour & 0xFFFFFF;
    // Rows still waiting for an earlier colour are erased by this one: nothing saw them.
    waitingRows_.clear();
    waitingDraw_ = nullptr;
    // An image not made yet is the colour throughout already.
    if (imageSize_.height() > 0 && (!image_.bits.empty() || drawOver)) {
        waitingRows_.emplace_back(0, imageSize_.height());
        waitingDraw_ = std::move(drawOver);
    }
    refresh();
}

void PictureBox::setImage(Surface image) {
    runDeferred();
    if (image.width == imageSize_.width() && image.height == imageSize_.height()) {
        image_ = std::move(image);
        waitingRows_.clear();
        waitingDraw_ = nullptr;
    }
    refresh();
}

void PictureBox::dropImage() {
    runDeferred();
    image_ = Surface();
    waitingRows_.clear();
    waitingDraw_ = nullptr;
}

bool PictureBox::blank() const {
    if (deferred_ || waitingDraw_) {
        return false;
    }
    return image_.bits.empty() || (waitingRows_.size() == 1 && waitingRows_.front().first <= 0 &&
                                   waitingRows_.front().second >= imageSize_.height());
}

Surface& PictureBox::image() {
    settle();
    return image_;
}

const Surface& PictureBox::image() const {
    settle();
    return image_;
}

QImage PictureBox::imageView() const {
    settle();
    // Shares the persistent image's bits: no copy on every paint.
    return QImage(reinterpret_cast<const uchar*>(image_.bits.data()), image_.width, image_.height,
                  image_.width * 4, QImage::Format_RGB32);
}

void PictureBox::refresh() {
    client_->update();
}

void PictureBox::deferDrawing(std::function<void()> draw) {
    if (deferred_) {
        deferred_ = [first = std::move(deferred_), then = std::move(draw)] {
            first();
            then();
        };
    } else {
        deferred_ = std::move(draw);
    }
}

void PictureBox::settle() const {
    settleRows(0, imageSize_.height());
}

const Surface& PictureBox::settleRows(int top, int bottom) const {
    // Deferred drawing first: it may hand over a whole image, and what draws asks for one.
    runDeferred();
    // Only ever called on boxes the window made; the image is a cache of what was asked for.
    auto* self = const_cast<PictureBox*>(this);
    Surface& image = self->image_;
    if (image.width != imageSize_.width() || image.height != imageSize_.height()) {
        image = makeSurface(imageSize_.width(), imageSize_.height(), pixelFromColour(backColor_));
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height);
    std::vector<std::pair<int, int>> left;
    for (const auto& [first, end] : waitingRows_) {
        const int from = std::max(first, top);
        const int to = std::min(end, bottom);
        if (from >= to) {
            left.emplace_back(first, end);
            continue;
        }
        std::fill(image.row(from), image.row(to), pixelFromColour(backColor_));
        if (waitingDraw_) {
            waitingDraw_(image, from, to);
        }
        if (first < from) {
            left.emplace_back(first, from);
        }
        if (to < end) {
            left.emplace_back(to, end);
        }
    }
    self->waitingRows_ = std::move(left);
    if (self->waitingRows_.empty()) {
        self->waitingDraw_ = nullptr;
    }
    return image;
}

void PictureBox::runDeferred() const {
    auto* self = const_cast<PictureBox*>(this);
    if (self->deferred_) {
        const std::function<void()> draw = std::move(self->deferred_);
        self->deferred_ = nullptr;
        draw();
    }
}

PictureBox::PictureState PictureBox::pictureState() const {
    runDeferred();
    return pictureState_;
}

const QImage& PictureBox::picture() const {
    runDeferred();
    return picture_;
}

void PictureBox::setPicture(const QImage& picture) {
    runDeferred();
    picture_ = picture;
    pictureState_ = PictureState::Picture;
    refresh();
}

void PictureBox::setEmptyPicture() {
    runDeferred();
    picture_ = QImage();
    pictureState_ = PictureState::Empty;
    refresh();
}

void PictureBox::clearPicture() {
    runDeferred();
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
    const QSize inner(innerWidth, innerHeight);
    if (inner != imageSize_) {
        // Drawing that waits was meant for the old size; a new size starts a blank image.
        if (deferred_) {
            settle();
        }
        imageSize_ = inner;
        image_ = Surface();
        waitingRows_.clear();
        waitingDraw_ = nullptr;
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
