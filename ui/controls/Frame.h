#pragma once

#include <QGroupBox>

// A captioned frame that reports presses on its own area, outside its children.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString& caption, QWidget* parent = nullptr);

Q_SIGNALS:
    void mousePressed(int button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
