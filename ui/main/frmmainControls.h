#pragma once

#include <QCursor>

#include <array>

class Frame;
class Label;
class ListBox;
class PictureBox;
class QAction;
class ScrollBar;

// The main window's controls and menu items, by the names they have always had. The window
// keeps them to itself; the helpers it builds (keys, screen readers) are handed them.
struct frmmainControls {
    std::array<Label*, 2> lbl02{};
    std::array<Label*, 2> lblcolor{};
    std::array<PictureBox*, 2> picmain{};
    std::array<Label*, 4> lblmoji{};
    ListBox* Lstcolor = nullptr;
    ScrollBar* VSr01 = nullptr;
    std::array<Frame*, 2> frmback{};
    std::array<ScrollBar*, 6> HSrhsv{};
    std::array<Label*, 6> lbl01{};
    std::array<PictureBox*, 2> piccolor{};
    std::array<QCursor, 2> imgmouse;
    // The mark of a colour-vision simulation: its caption and the vision's letters.
    std::array<Label*, 2> lblvision{};

    QAction* MnuCss = nullptr;
    QAction* MnuExport = nullptr;
    QAction* MnuSchemes = nullptr;
    QAction* MnuKeepHistory = nullptr;
    QAction* MnuTag = nullptr;
    std::array<QAction*, 3> MnuTOption{};
    QAction* MnuChild = nullptr;
    QAction* MnuFront = nullptr;
    QAction* MnuWebSafe = nullptr;
    // The choices of 色覚シミュレーション, in kVisions' order.
    std::array<QAction*, 8> MnuVision{};
    QAction* MnuPickBack = nullptr;
    QAction* MnuPickMoji = nullptr;
    QAction* MnuScheme = nullptr;
    QAction* MnuHelp = nullptr;
    QAction* MnuAbout = nullptr;
    QAction* MnuEnd = nullptr;
};
