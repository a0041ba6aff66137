#include <QApplication>
#include <QLabel>

// The old yardstick for start-up: a Qt Widgets window with nothing but one label, which measures
// its text (and so loads its font) to find its size before it maps.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Tintwell"));
    label.show();
    return QApplication::exec();
}
