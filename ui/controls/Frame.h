#pragma once

#include <QGroupBox>

// A captioned frame that reports presses on its own area, outside its children.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    // The caption is measured in the font as it is set; measuring in the default font first
    // would load a face that nothing shows.
    Frame(const QString& caption, const QFont& font, QWidget* parent = nullptr);

Q_SIGNALS:
    void mousePressed(int button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
