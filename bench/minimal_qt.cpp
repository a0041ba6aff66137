#include <QApplication>
#include <QLabel>

// The yardstick for start-up time: a Qt Widgets window with nothing but one label.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Tintwell"));
    label.show();
    return QApplication::exec();
}
