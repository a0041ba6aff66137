/*
 * Gives each test a shown window and helpers that work it as a user would or read its controls
 * back. A derived fixture may replace SetUp() to prepare the platform first, but it must still
 * call start(), since the helpers use the window without a check.
 */
#pragma once

#include "platform/FakePlatform.h"
#include "ui/main/Module.h"
#include "ui/main/frmmain.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The real main window on a fake platform, brought up through the start-up steps in order.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(double twipsPerPixel = 15, const char* colorDepth = "16777216") {
        platform.metrics.twipsPerPixelX = twipsPerPixel;
        platform.metrics.twipsPerPixelY = twipsPerPixel;
        // These two are not members of the fixture, so they are set afresh before each window is
        // built.
        ColorDepth = colorDepth;
        ChangeSkip = 0;
        window = std::make_unique<frmmain>(platform);
        window->Form_Load();
        window->LoadStrip();
        window->ShowStrip();
        window->lblcolor[0]->setCaption(QStringLiteral("FFFFFF"));
        window->lblcolor[1]->setCaption(QStringLiteral("000000"));
        window->layoutControls();
        window->show();
        // Grabs and mouse events need an exposed window; a failure here during SetUp() makes
        // GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QWidget* strip() const { return window->picmain[1]->client(); }
    QWidget* preview() const { return window->picmain[0]->client(); }

    // A press on the strip surface at its own pixel (x, y), scrolling it there first.
    void pressStrip(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        // Brings row y to preview row 150 where the range allows: y = 1000 scrolls to 850, while y
        // = 2802 stops at 2508.
        const int scroll = std::clamp(y - 150, 0, window->VSr01->maximum());
        window->VSr01->setValue(scroll);
        QTest::mousePress(strip(), button, {}, QPoint(x, y));
        QTest::mouseRelease(strip(), button, {}, QPoint(x, y));
    }
    // Swatch k's middle row on the strip surface.
    static int swatchRow(int k) { return 13 * k + 7; }

    QString code(int label) const { return window->lblcolor[label]->caption(); }
    std::array<int, 3> bars(int first) const {
        return {window->HSrhsv[first]->value(), window->HSrhsv[first + 1]->value(),
                window->HSrhsv[first + 2]->value()};
    }
    QStringList history() const {
        QStringList entries;
        for (int i = 0; i < window->Lstcolor->count(); ++i) {
            entries << window->Lstcolor->item(i)->text();
        }
        return entries;
    }
    void doubleClickHistory(int row) {
        QListWidget* list = window->Lstcolor;
        // visualItemRect() is in viewport coordinates, so the clicks go to the viewport and not
        // the list.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Declared before the window, so it is destroyed after it.
    FakePlatform platform;
    std::unique_ptr<frmmain> window;
};
