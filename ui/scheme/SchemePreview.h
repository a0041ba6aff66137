#pragma once

#include "colour/SchemeCheck.h"

#include <QFrame>

class QLabel;

// A small page in the page's colours: a heading at 24 px, and a paragraph at 16 px with a link,
// a visited link and an active link in it, in the interface's language.
class SchemePreview : public QFrame {
    Q_OBJECT
public:
    explicit SchemePreview(QWidget* parent = nullptr);

    void setColours(const SchemeColours& colours);

    static constexpr int kHeadingPixels = 24;
    static constexpr int kBodyPixels = 16;

private:
    QLabel* heading_;
    QLabel* paragraph_;
    SchemeColours colours_{kWhite, {kBlack, kBlack, kBlack, kBlack}};
    bool shown_ = false;
};
