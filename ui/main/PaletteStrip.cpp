#include "ui/main/PaletteStrip.h"

#include "colour/Palette.h"
#include "colour/StripImage.h"
#include "platform/Platform.h"
#include "ui/common/MaskedBlit.h"

namespace {

// The holder's picture keeps the colour table; its persistent image holds the pixels.
void loadHolder(PictureBox* holder, const IndexedImage& image) {
    QImage picture(image.width, image.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    table.reserve(qsizetype(image.colourTable.size()));
    for (uint32_t entry : image.colourTable) {
        table.append(0xFF000000u | entry);
    }
    picture.setColorTable(table);
    // One look at the rows, not one per row: scanLine() checks for sharing every time.
    uchar* rows = picture.bits();
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixels.begin() + std::ptrdiff_t(y) * image.width, image.width,
                    rows + std::ptrdiff_t(y) * picture.bytesPerLine());
    }
    holder->place(holder->x(), holder->y(), image.width, image.height);
    holder->setPicture(picture);
    Surface surface;
    surface.width = image.width;
    surface.height = image.height;
    surface.bits = toArgb32(image);
    holder->setImage(std::move(surface));
}

} // namespace

PaletteStrip::PaletteStrip(Platform& platform, const Controls& controls)
    : platform_(platform), controls_(controls) {}

void PaletteStrip::LoadStrip() {
    const auto& [piccolor, picmain, VSr01] = controls_;
    loadHolder(piccolor[0], makeStripImage());
    // The first frame shows the strip copied straight; the mask waits for the first repaint.
    PictureBox* maskHolder = piccolor[1];
    maskHolder->place(maskHolder->x(), maskHolder->y(), kStripWidth, kStripHeight);
    maskHolder->deferDrawing([maskHolder] { loadHolder(maskHolder, makeStripMask()); });
    picmain[1]->place(0, 0, piccolor[0]->image().width + kStripLeft, kStripHeight);
}

std::optional<QImage> PaletteStrip::makeCarrier() {
    if (!platform_.clipboardPutPalette(controls_.piccolor[0]->picture())) {
        return std::nullopt;
    }
    return platform_.clipboardPalette();
}

void PaletteStrip::ShowStrip(bool paletteDisplay) {
    const auto& [piccolor, picmain, VSr01] = controls_;
    paletteDisplay_ = paletteDisplay;
    VSr01->setMaximum(kScrollMaximum);
    if (paletteDisplay_ && platform_.clipboardPutPalette(piccolor[0]->picture())) {
        if (auto carrier = platform_.clipboardPalette()) {
            picmain[0]->setPicture(*carrier);
        }
        if (auto carrier = platform_.clipboardPalette()) {
            picmain[1]->setPicture(*carrier);
        }
    }
    const Surface& strip = piccolor[0]->image();
    BitBlt(picmain[1]->image(), kStripLeft, 0, strip.width, strip.height, strip, 0, 0,
           RasterOp::SRCCOPY);
    picmain[1]->refresh();
    // Nothing reads the holder's image again before the first repaint: its memory goes back
    // until then, and the image is made anew from the strip when it is wanted.
    PictureBox* holder = piccolor[0];
    holder->dropImage();
    holder->deferDrawing([holder] { loadHolder(holder, makeStripImage()); });
}

void PaletteStrip::RepaintBackground(int32_t colour, PictureStep step) {
    const auto& [piccolor, picmain, VSr01] = controls_;
    PictureBox* strip = picmain[1];
    switch (step) {
    case PictureStep::Keep:
        break;
    case PictureStep::Reset:
        strip->setEmptyPicture();
        if (paletteDisplay_) {
            if (auto carrier = makeCarrier()) {
                strip->setPicture(*carrier);
            }
        }
        break;
    case PictureStep::Drop:
        strip->clearPicture();
        break;
    }
    // The strip over the colour is drawn for the rows that show when they are painted, the
    // rest when they are scrolled into view or read; a colour replaced before that is never
    // drawn at all.
    strip->setBackColor(colour, [holders = piccolor](Surface& surface, int top, int bottom) {
        const Surface& image = holders[0]->image();
        const Surface& mask = holders[1]->image();
        MaskedBlitRows(surface, kStripLeft, 0, image.width, mask, 0, mask.height, image,
                       image.height, top, bottom);
    });
    picmain[0]->setBackColor(strip->backColor());
    strip->refresh();
}

void PaletteStrip::followScrollBar() {
    PictureBox* strip = controls_.picmain[1];
    strip->move(strip->x(), -controls_.VSr01->value());
}
