#include "ui/common/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

// GoogleTest with a QApplication on the offscreen platform, the program's style and fonts.
int main(int argc, char** argv) {
#ifdef TINTWELL_TEST_OFFSCREEN_CONFIG
    // A screen of another resolution, such as 120 dots per inch, as the display reports it
    // without Qt scaling it back to 96.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TINTWELL_TEST_OFFSCREEN_CONFIG);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
#ifdef TINTWELL_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", TINTWELL_TEST_SCALE_FACTOR);
#endif
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    registerFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
