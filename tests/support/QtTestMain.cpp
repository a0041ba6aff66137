#include "ui/main/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

// GoogleTest with a QApplication on the offscreen platform, the program's style and fonts.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TINTWELL_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", TINTWELL_TEST_SCALE_FACTOR);
#endif
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    registerFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
