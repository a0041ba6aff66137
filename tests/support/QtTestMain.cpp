#include "ui/common/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Without a runtime folder of the session's (CI, a root shell), Qt makes and keeps
// $TMPDIR/runtime-<user>; the test gets one of its own, which goes when it ends.
class RuntimeFolder {
public:
    RuntimeFolder() {
        if (std::getenv("XDG_RUNTIME_DIR")) {
            return;
        }
        std::string name = std::filesystem::temp_directory_path() / "tintwell-test-runtime-XXXXXX";
        if (::mkdtemp(name.data())) {
            path_ = name;
            ::setenv("XDG_RUNTIME_DIR", name.c_str(), 1);
        }
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    ~RuntimeFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }

private:
    std::filesystem::path path_;
};

} // namespace

// GoogleTest with a QApplication on the offscreen platform, the program's style and fonts.
int main(int argc, char** argv) {
    // Outlives the application.
    const RuntimeFolder runtimeFolder;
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
