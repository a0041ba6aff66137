#pragma once

#include "FakePlatform.h"

#include "app/Program.h"
#include "app/frmabout.h"
#include "frmmainTestAccess.h"
#include "ui/main/frmmain.h"

#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// Options for a program started by a test: no settings file, the road without splash, and
// the Japanese interface whatever the machine's locale.
inline ProgramOptions testProgramOptions() {
    ProgramOptions options;
    options.programDirectory = "/opt/tintwell";
    options.skipSplash = true;
    options.language = Language::Japanese;
    return options;
}

// The real main window on a fake platform, brought up through the program's own start-up.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // bitsPerPixel 8 makes a 256-colour display.
    void start(double twipsPerPixel = 15, int bitsPerPixel = 24) {
        program.reset();
        window = nullptr;
        platform.metrics.twipsPerPixelX = twipsPerPixel;
        platform.metrics.twipsPerPixelY = twipsPerPixel;
        platform.depth.bitsPerPixel = bitsPerPixel;
        ProgramOptions options = testProgramOptions();
        options.language = language;
        options.userConfigDirectory = userConfigDirectory;
        options.userDataDirectory = userDataDirectory;
        program = Program::start(platform, options);
        window = &program->main();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    const frmmainControls& ui() const { return controlsOf(*window); }
    frmmainTestAccess access() const { return frmmainTestAccess(*window); }
    const Page& page() const { return access().page(); }

    QWidget* strip() const { return ui().picmain[1]->client(); }
    QWidget* preview() const { return ui().picmain[0]->client(); }

    // Waits for the window's next frame, which draws everything changed before it; false when
    // none came in time.
    bool nextFrame() const {
        QSignalSpy frames(&access().pacer(), &FramePacer::frameDrawn);
        window->update();
        return frames.wait(5000);
    }

    // The window as its frames drew it, which is what the screen shows.
    QImage shownWindow() const { return window->screen()->grabWindow(window->winId()).toImage(); }

    // A press on the strip surface at its own pixel (x, y), scrolling it there first.
    void pressStrip(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        const int scroll = std::clamp(y - 150, 0, ui().VSr01->maximum());
        ui().VSr01->setValue(scroll);
        QTest::mousePress(strip(), button, {}, QPoint(x, y));
        QTest::mouseRelease(strip(), button, {}, QPoint(x, y));
    }
    // Swatch k's middle row on the strip surface.
    static int swatchRow(int k) { return 13 * k + 7; }

    QString code(int label) const { return ui().lblcolor[label]->caption(); }
    std::array<int, 3> bars(int first) const {
        return {ui().HSrhsv[first]->value(), ui().HSrhsv[first + 1]->value(),
                ui().HSrhsv[first + 2]->value()};
    }
    QStringList history() const {
        QStringList entries;
        for (int i = 0; i < ui().Lstcolor->listCount(); ++i) {
            entries << ui().Lstcolor->list(i);
        }
        return entries;
    }
    void doubleClickHistory(int row) {
        QListWidget* list = ui().Lstcolor->view();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // The interface start() brings up; a test of the English one sets it before.
    Language language = Language::Japanese;
    // Where tintwell.conf is kept; by default nowhere, and every option has its default.
    std::filesystem::path userConfigDirectory;
    // Where saved schemes are kept; by default nowhere.
    std::filesystem::path userDataDirectory;
    FakePlatform platform;
    std::unique_ptr<Program> program;
    frmmain* window = nullptr;
};
