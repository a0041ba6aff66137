#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

// The yardstick for start-up: a window of the main window's size with one Japanese caption.
// It is given its size and the caption its place, so nothing is measured before the map and
// the font is first needed to paint the first frame, as in the program.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tintwell yardstick"));
    window.setFixedSize(136, 547);
    auto* caption = new QLabel(QStringLiteral("背景色の色相"), &window);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(9);
    caption->setFont(font);
    caption->setGeometry(4, 4, 128, 16);
    window.show();
    return QApplication::exec();
}
