#pragma once

#include "ui/controls/PaintFilter.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

// A label that can be transparent, carry a single border, size itself to its text and
// report presses and releases with the program's button numbers.
//
// Auto-size: the label fits its size to its text, border included, whenever its text or font
// changes. A label not yet shown measures when it is first shown, since measuring loads the
// font; a place() meanwhile cancels that measurement. place() is the one way to give a label
// a place and size: the size stands until the text or font changes next.
class Label : public QWidget {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);

    // Colour values (red in the low byte); -1 follows the system palette.
    int32_t foreColor() const;
    void setForeColor(int32_t colour);
    void setBackColor(int32_t colour);

    // What the screen is shown of the text's colour and the label's own background: the
    // filter's pixels; foreColor() stays the colour set.
    void setPaintFilter(std::shared_ptr<const PaintFilter> filter);

    void setFontPointSize(int points);
    void place(const QRect& geometry);
    // The widest the text may be, in pixels, its border not counted; 0: any width. A wider
    // text is drawn in a narrowed form of the font, as a substitute face wider than the one
    // the layout was made for would otherwise be cut at the label's edge or the window's.
    void setFitWidth(int width);

    static constexpr int kBorderWidth = 2;

Q_SIGNALS:
    void mousePressed(int button, int x, int y);
    void mouseReleased(int button, int x, int y);
    void clicked();
    void foreColorChanged();
    void captionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Through place() only, so a deferred auto-size can never undo a placing.
    using QWidget::setGeometry;

    void fitToText();
    // A colour of the label's own as the screen is shown it.
    QColor shown(const QColor& colour) const;
    // The font the text is measured and drawn in: the label's own, narrowed to the fit width.
    const QFont& drawnFont() const;

    QString caption_;
    bool transparent_ = false;
    int borderStyle_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int32_t foreColor_ = -1;
    int32_t backColor_ = -1;
    bool pressInside_ = false;
    bool fitPending_ = false;
    int fitWidth_ = 0;
    mutable std::optional<QFont> drawnFont_;
    std::shared_ptr<const PaintFilter> paintFilter_;
};
