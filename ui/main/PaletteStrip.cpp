#include "ui/main/PaletteStrip.h"

#include "colour/StripImage.h"
#include "platform/Platform.h"
#include "ui/main/MaskedBlit.h"
#include "ui/main/Module.h"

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
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixels.begin() + std::ptrdiff_t(y) * image.width, image.width,
                    picture.scanLine(y));
    }
    holder->place(holder->x(), holder->y(), image.width, image.height);
    holder->setPicture(picture);
    Surface& surface = holder->image();
    surface.width = image.width;
    surface.height = image.height;
    surface.bits = toArgb32(image);
}

} // namespace

PaletteStrip::PaletteStrip(Platform& platform, const std::array<PictureBox*, 2>& piccolor,
                           const std::array<PictureBox*, 2>& picmain, ScrollBar* const& VSr01)
    : platform_(platform), piccolor_(piccolor), picmain_(picmain), VSr01_(VSr01) {}

void PaletteStrip::LoadStrip() {
    loadHolder(piccolor_[0], makeStripImage());
    loadHolder(piccolor_[1], makeStripMask());
    picmain_[1]->place(0, 0, piccolor_[0]->image().width + kStripLeft, picmain_[1]->height());
}

std::optional<QImage> PaletteStrip::makeCarrier() {
    if (!platform_.clipboardPutPalette(piccolor_[0]->picture())) {
        return std::nullopt;
    }
    return platform_.clipboardPalette();
}

void PaletteStrip::ShowStrip() {
    VSr01_->setMaximum(kScrollMaximum);
    if (ColorDepth == "256" && platform_.clipboardPutPalette(piccolor_[0]->picture())) {
        if (auto carrier = platform_.clipboardPalette()) {
            picmain_[0]->setPicture(*carrier);
        }
        if (auto carrier = platform_.clipboardPalette()) {
            picmain_[1]->setPicture(*carrier);
        }
    }
    const Surface& strip = piccolor_[0]->image();
    BitBlt(picmain_[1]->image(), kStripLeft, 0, strip.width, strip.height, strip, 0, 0,
           RasterOp::SRCCOPY);
    picmain_[1]->refresh();
}

void PaletteStrip::RepaintBackground(int32_t colour, PictureStep step) {
    PictureBox* strip = picmain_[1];
    switch (step) {
    case PictureStep::Keep:
        break;
    case PictureStep::Reset:
        strip->setEmptyPicture();
        if (ColorDepth == "256") {
            if (auto carrier = makeCarrier()) {
                strip->setPicture(*carrier);
            }
        }
        break;
    case PictureStep::Drop:
        strip->clearPicture();
        break;
    }
    strip->setBackColor(colour);
    picmain_[0]->setBackColor(strip->backColor());
    const Surface& image = piccolor_[0]->image();
    const Surface& mask = piccolor_[1]->image();
    MaskedBlit(strip->image(), kStripLeft, 0, image.width, mask, 0, mask.height, image,
               image.height);
    strip->refresh();
}

void PaletteStrip::followScrollBar() {
    PictureBox* strip = picmain_[1];
    strip->move(strip->x(), -VSr01_->value());
}
