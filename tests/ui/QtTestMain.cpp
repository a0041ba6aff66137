#include "ui/main/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

// GoogleTest with a QApplication on the offscreen platform, the program's style and fonts.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    registerFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
