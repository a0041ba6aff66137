#pragma once

#include <QScrollBar>

// A scroll bar with the program's two notifications: scrolled() at every step while
// the thumb is dragged, changed() once when a drag ends, for an arrow, a track click,
// a key or the wheel, and inside setValue() when the program assigns a different value.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The range and steps in one call, as the bars are set up.
    void setUp(int minimum, int maximum, int smallChange, int largeChange, int value);

Q_SIGNALS:
    void scrolled(int index);
    void changed(int index);

public:
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }

private:
    void onValueChanged();
    void onSliderPressed();
    void onSliderReleased();

    int index_ = 0;
    bool scrolledInDrag_ = false;
};
