#include "app/frmabout.h"

#include "colour/Rounding.h"
#include "platform/Platform.h"
#include "ui/common/Fonts.h"
#include "ui/common/MaskedBlit.h"
#include "ui/controls/BuiltInPicture.h"

#include <QCloseEvent>
#include <QImage>
#include <QWindow>

#include <chrono>
#include <cmath>
#include <random>

namespace {

// For images 4 to 7 the file is twice as high as the height given here: image 7 has 32 rows of
// picture and 32 of mask, 64 in all.
struct SpriteImage {
    const char* path;
    int width;
    int height; // of the upper half; the mask lies below it
};

// Images 4 to 8; 8 is the logo, a whole picture without a mask.
const std::array<SpriteImage, 5> kImages{{
    {":/images/sprite4.png", 80, 80},
    {":/images/sprite5.png", 80, 80},
    {":/images/sprite6.png", 96, 96},
    {":/images/sprite7.png", 256, 32},
    {":/images/logo.png", 205, 99},
}};

// A number outside 4 to 8 gets the nearest entry, so the array index stays within 0 to 4.
const SpriteImage& imageOf(int number) {
    return kImages[std::clamp(number, 4, 8) - 4];
}

} // namespace

std::string versionText(int major, int minor) {
    return "Ver " + std::to_string(major) + "." + std::to_string(minor);
}

// With n = 10 and r = 0.73 the product 7.3 gives 7. n must be at least 1, since 0 would give -1.
int randomBelow(int n) {
    // Nanoseconds, so that six draws within a microsecond still get different seeds.
    const auto seed = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937_64 generator(static_cast<uint64_t>(seed));
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    // The upper limit holds even if rounding brings the product up to n.
    return std::min(n - 1, int(std::floor(n * r)));
}

// The owner is only remembered, not made the Qt parent, so whoever creates this window must also
// delete it.
frmabout::frmabout(Platform& platform, QWidget* owner)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), platform_(platform), owner_(owner) {
    setObjectName(QStringLiteral("frmabout"));
    setWindowTitle(QStringLiteral("About"));
    setModal(false);
    setFixedSize(kWidth, kHeight);

    tim01 = new QTimer(this);
    tim02 = new QTimer(this);
    // These timers repeat, so each handler stops its own; otherwise it would run again every two
    // seconds.
    for (QTimer* timer : {tim01, tim02}) {
        timer->setInterval(2000);
    }
    tim01->setObjectName(QStringLiteral("tim01"));
    tim02->setObjectName(QStringLiteral("tim02"));
    connect(tim01, &QTimer::timeout, this, &frmabout::tim01_Timer);
    connect(tim02, &QTimer::timeout, this, &frmabout::tim02_Timer);

    for (int i = 0; i < 2; ++i) {
        // The second box is made after the first and so lies above it, which lets the logo cover
        // the desktop copy.
        picabout[i] = new PictureBox(this, false);
        picabout[i]->setObjectName(QStringLiteral("picabout_%1").arg(i));
        picabout[i]->place(0, 0, kWidth, kHeight);
    }
    // Only the splash shows the image holder; otherwise it is a blit source.
    picabout[1]->hide();
    QWidget* card = picabout[0]->client();
    CmdOk = new QPushButton(QStringLiteral("Ok"), card);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdOk->hide();
    connect(CmdOk, &QPushButton::clicked, this, &frmabout::CmdOk_Click);

    for (int i = 0; i < 2; ++i) {
        lbl01[i] = new Label(card);
        lbl01[i]->setObjectName(QStringLiteral("lbl01_%1").arg(i));
        lbl01[i]->setTransparent(true);
        lbl01[i]->hide();
    }
    lbl01[0]->setForeColor(0xFF0000); // blue
    lbl01[0]->setFont(makeFont(kPMincho, 12));
    lbl01[0]->setAutoSize(true);
    lbl01[1]->setForeColor(0x000000);
    lbl01[1]->setFont(makeFont(kPGothic, 9));
    lbl01[1]->setWordWrap(true);
    //: Two lines in 165 x 27 pixels at 9 points; the second names the menu's help item
    lbl01[1]->setCaption(tr("Tintwell — Web の配色ツール\nヘルプ: メニューの「ヘルプ」"));
}

void frmabout::Form_Load() {
    loaded_ = true;
    const double tppX = platform_.screen().twipsPerPixelX;
    lbl01[0]->move(220, 110);
    // The version keeps within the window from where it starts.
    lbl01[0]->setFitWidth(kWidth - 220);
    lbl01[0]->setCaption(QString::fromStdString(versionText(kVersionMajor, kVersionMinor)));
    lbl01[1]->place({110, 173, 165, 27});
    // At 15 twips per pixel the sizes are 12 and 9 points; at 12 they are floor(9.6) = 9 and
    // floor(7.2) = 7. Smaller points on a denser screen keep the texts within a layout fixed in
    // pixels.
    lbl01[0]->setFontPointSize(int(std::floor(tppX / 15 * 12)));
    lbl01[1]->setFontPointSize(int(std::floor(tppX / 15 * 9)));
}

void frmabout::place() {
    const DisplayMetrics screen = platform_.screen();
    const double tppX = screen.twipsPerPixelX;
    const double tppY = screen.twipsPerPixelY;
    // On a screen 28800 twips wide with 15 to the pixel, 28800 - 280 * 15 = 24600, half is 12300,
    // and the window's left edge is pixel 820.
    const int left = roundHalfEven(screen.widthTwips() - kWidth * tppX) / 2;
    const int top = roundHalfEven(screen.heightTwips() - kHeight * tppY) / 2;
    move(int(std::nearbyint(left / tppX)), int(std::nearbyint(top / tppY)));
}

int frmabout::loadImage(int image) {
    const SpriteImage& sprite = imageOf(image);
    const QImage picture = readBuiltInPicture(sprite.path).convertToFormat(QImage::Format_RGB32);
    PictureBox* holder = picabout[1];
    const int fullHeight = image == 8 ? sprite.height : 2 * sprite.height;
    // Sized before the surface is fetched, as the copy below writes sprite.width pixels into each
    // of fullHeight rows.
    holder->place(holder->x(), holder->y(), sprite.width, fullHeight);
    Surface& surface = holder->image();
    // A picture of another size, a null one included, is not copied at all, so no row is read past
    // its end. The sprite height is returned all the same.
    if (picture.width() == sprite.width && picture.height() == fullHeight) {
        for (int y = 0; y < fullHeight; ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
            std::transform(line, line + sprite.width, surface.row(y),
                           [](uint32_t pixel) { return pixel | kOpaque; });
        }
    }
    holder->refresh();
    return sprite.height;
}

// Replaces whatever picabout[1] held. That one surface is passed both as sprite and as mask, the
// mask starting at row height, which is row 80 for image 5. The caller refreshes picabout[0]
// afterwards.
void frmabout::drawSprite(int image, int x, int y) {
    const int height = loadImage(image);
    const Surface& source = picabout[1]->image();
    MaskedBlit(picabout[0]->image(), x, y, imageOf(image).width, source, height, height, source,
               height);
}

void frmabout::ShowSplash() {
    if (!loaded_) {
        Form_Load();
    }
    place();
    loadImage(8);
    picabout[0]->place(0, 0, kWidth, kHeight);
    picabout[1]->move((kWidth - picabout[1]->width()) / 2, (kHeight - picabout[1]->height()) / 2);
    picabout[1]->show();

    const DisplayMetrics screen = platform_.screen();
    const int sourceX = roundHalfEven((screen.widthTwips() - kWidth * screen.twipsPerPixelX) /
                                      screen.twipsPerPixelX) /
                        2;
    const int sourceY = roundHalfEven((screen.heightTwips() - kHeight * screen.twipsPerPixelY) /
                                      screen.twipsPerPixelY) /
                        2;
    const Surface desktop = platform_.desktopCopy(QRect(sourceX, sourceY, kWidth, kHeight));
    BitBlt(picabout[0]->image(), 0, 0, kWidth, kHeight, desktop, 0, 0, RasterOp::SRCCOPY);
    picabout[0]->refresh();
    show();
    // Where the desktop places windows itself, place() above moved nothing.
    platform_.askCentred(this);
    tim01->start();
}

void frmabout::tim01_Timer() {
    const int a = randomBelow(10);
    const int b = randomBelow(80);
    const int c = randomBelow(20);
    const int d = randomBelow(80);
    const int e = randomBelow(20);
    const int f = randomBelow(80);
    tim01->stop();
    // Hidden before drawSprite() loads sprites into it, or they would appear with their masks on
    // top of the picture.
    picabout[1]->hide();
    // Image 5 starts at x 65 to 74, image 4 at 5 to 24 and image 6 at 125 to 144, each at y 5 to
    // 84. Even the largest, 96 pixels square, ends by x 240 and y 180, inside the 280 by 200
    // window.
    const QList<QPoint> places{{65 + a, 5 + b}, {5 + c, 5 + d}, {125 + e, 5 + f}, {10, 140}};
    drawSprite(5, places[0].x(), places[0].y());
    picabout[0]->refresh();
    drawSprite(4, places[1].x(), places[1].y());
    picabout[0]->refresh();
    drawSprite(6, places[2].x(), places[2].y());
    picabout[0]->refresh();
    drawSprite(7, places[3].x(), places[3].y());
    picabout[0]->refresh();
    Q_EMIT spritesDrawn(places);
    tim02->start();
}

void frmabout::tim02_Timer() {
    tim02->stop();
    // Hidden first, so the user does not see the pictures being cleared.
    hide();
    picabout[0]->clearPicture();
    picabout[1]->clearPicture();
    picabout[0]->setBackColor(0xFFFFFF);
    FinishSplash();
}

void frmabout::FinishSplash() {
    CmdOk->setGeometry(205, 134, 67, 25);
    // The hidden box's picture is drawn when it is first shown or read; the main window's first
    // frame does not wait for it.
    picabout[0]->deferDrawing([this] {
        // The order counts where sprites overlap: image 5 covers 60 to 139 both ways, and images 4
        // and 6, drawn later, lie over its corners.
        drawSprite(5, 60, 60);
        picabout[0]->refresh();
        drawSprite(4, 10, 10);
        picabout[0]->refresh();
        drawSprite(6, 120, 30);
        picabout[0]->refresh();
        drawSprite(7, 10, 140);
        picabout[0]->refresh();
    });
    // The receiver lives in the same thread, so its slot has returned before the next line runs.
    Q_EMIT splashFinished();
    CmdOk->show();
    lbl01[0]->show();
    lbl01[1]->show();
}

void frmabout::skipSplash() {
    if (!loaded_) {
        Form_Load();
    }
    place();
    picabout[1]->hide();
    picabout[0]->place(0, 0, kWidth, kHeight);
    FinishSplash();
}

void frmabout::CmdOk_Click() {
    // Hiding a QDialog ends its exec(), which lets showAbout() return.
    hide();
}

void frmabout::showAbout() {
    // A transient child of the main window, which a compositor keeps over it and does not list
    // as a window of its own; set on the native windows only, so the two widgets' trees stay
    // apart.
    if (owner_ && owner_->windowHandle()) {
        // Called for its side effect: it creates the native window, without which windowHandle()
        // could still be null before the first show.
        winId();
        windowHandle()->setTransientParent(owner_->windowHandle());
    }
    setModal(true);
    // Runs an event loop of its own, so signals and timers are still served and Program::end() can
    // close the box from inside it.
    exec();
    setModal(false);
}

void frmabout::allowClose() {
    closeAllowed_ = true;
}

// A shown box refuses through reject(); once allowed, accepting hides it, which also ends a
// modal exec().
void frmabout::closeEvent(QCloseEvent* event) {
    if (!closeAllowed_) {
        QDialog::closeEvent(event);
        return;
    }
    // A timer left running could still lead to splashFinished() and show the main window while the
    // program is ending.
    tim01->stop();
    tim02->stop();
    event->accept();
}
