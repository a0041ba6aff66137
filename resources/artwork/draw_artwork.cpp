// Draws Tintwell's built-in pictures (splash sprites, logo, hand pointers, window icons) into a
// resources folder and checks every rule the program relies on. Exits non-zero on any breach.
//
//   draw_artwork <resources-dir>          draw everything, then check what was written
//   draw_artwork --check <resources-dir>  only check the files already there

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;

// Web-safe colours shared by the sprites, the logo and the icons.
constexpr QRgb kCoral = 0xffff6633;
constexpr QRgb kGreen = 0xff33cc66;
constexpr QRgb kBlue = 0xff3399ff;
constexpr QRgb kNavy = 0xff003366;
constexpr QRgb kInk = 0xff333333;

const QString kSubtitle = QStringLiteral("Webページの配色ツール");
const QString kSmallPrint = QStringLiteral("216 web-safe colours  \u00b7  Tintwell 0.81");

// The error type for a missing font, an unwritable file or a bad picture cell. main catches
// exactly this type and turns it into exit code 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds the font and then asks QFontInfo which face the system really chose for it, since a QFont
// keeps the requested name even when something else is drawn. Throws Failure on a mismatch, so
// drawing stops before a wrong face reaches a file.
QFont requireFont(const QString& family, int pixelSize, QFont::Weight weight = QFont::Normal) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    // A silent fallback face would change the pictures without anyone noticing.
    // fontconfig may name the face with its foundry, as in "C059 [UKWN]".
    const QString found = QFontInfo(font).family();
    // Accepts the exact family in any letter case, or the family followed by a space and an
    // opening bracket. A longer name such as "C059 Sans" does not pass as "C059".
    if (found.compare(family, Qt::CaseInsensitive) != 0 &&
        !found.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive)) {
        throw Failure("font \"" + family.toStdString() + "\" is not installed (got \"" +
                      found.toStdString() + "\")");
    }
    return font;
}

QImage blankArt(int width, int height) {
    QImage art(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined memory, so the fill is what makes the canvas transparent.
    art.fill(Qt::transparent);
    return art;
}

void smoothPainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Weighted towards green, as the eye is, so ramps of dark text keep their steps.
int colourDistance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // The squared distance is only compared, so no root is taken. Its largest value, black against
    // white, is 9 * 65025 = 585225 and fits easily in an int.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// A distinct colour with the number of pixels that have it. Palette work runs on these pairs, so
// large flat areas weigh as much as their pixels without being visited again.
struct ColourCount {
    QRgb colour;
    long long count;
};

int channelOf(QRgb colour, int channel) {
    return channel == 0 ? qRed(colour) : channel == 1 ? qGreen(colour) : qBlue(colour);
}

// The average weighted by pixel count, rounded for each channel. The box needs at least one pixel,
// or the total would be zero. A red of 0 seen three times and 100 seen once average to 25.
QRgb meanColour(const std::vector<ColourCount>& box) {
    double sums[3] = {0, 0, 0};
    double total = 0;
    for (const ColourCount& entry : box) {
        for (int channel = 0; channel < 3; ++channel) {
            sums[channel] += channelOf(entry.colour, channel) * double(entry.count);
        }
        total += double(entry.count);
    }
    return qRgb(int(std::lround(sums[0] / total)), int(std::lround(sums[1] / total)),
                int(std::lround(sums[2] / total)));
}

// Starts with one box of colours and keeps splitting the box with the best score along its widest
// channel, until there are enough boxes or none can be split. Each box then becomes one mean
// colour, so the result may hold fewer than wanted but never more, given that wanted is at least
// one.
std::vector<QRgb> medianCut(std::vector<ColourCount> colours, std::size_t wanted) {
    std::vector<std::vector<ColourCount>> boxes;
    boxes.push_back(std::move(colours));
    while (boxes.size() < wanted) {
        int bestBox = -1;
        int bestChannel = 0;
        double bestScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // A single colour has nothing to split, and skipping it ensures that both halves of a
            // split get at least one colour.
            if (boxes[i].size() < 2) {
                continue;
            }
            long long population = 0;
            for (const ColourCount& entry : boxes[i]) {
                population += entry.count;
            }
            for (int channel = 0; channel < 3; ++channel) {
                const auto [low, high] = std::minmax_element(
                    boxes[i].begin(), boxes[i].end(), [channel](auto& a, auto& b) {
                        return channelOf(a.colour, channel) < channelOf(b.colour, channel);
                    });
                const int range =
                    channelOf(high->colour, channel) - channelOf(low->colour, channel);
                // The square root lets the population count without drowning the spread: a range
                // of 50 over 25 pixels scores 250 and beats a range of 100 over 4 pixels, which
                // scores 200.
                const double score = range * std::sqrt(double(population));
                if (score > bestScore) {
                    bestScore = score;
                    bestBox = int(i);
                    bestChannel = channel;
                }
            }
        }
        // The boxes left are down to single colours, so further splitting is impossible.
        if (bestBox < 0) {
            break;
        }
        std::vector<ColourCount>& box = boxes[std::size_t(bestBox)];
        std::sort(box.begin(), box.end(), [bestChannel](auto& a, auto& b) {
            return channelOf(a.colour, bestChannel) < channelOf(b.colour, bestChannel);
        });
        long long population = 0;
        for (const ColourCount& entry : box) {
            population += entry.count;
        }
        long long running = 0;
        std::size_t split = 1;
        // Looks for the point where half the pixels, not half the colours, lie below. The loop
        // stops one short of the end so that the upper part is not empty: counts 1, 1, 8 never
        // reach half in time and split after the second colour.
        for (std::size_t i = 0; i + 1 < box.size(); ++i) {
            running += box[i].count;
            split = i + 1;
            if (2 * running >= population) {
                break;
            }
        }
        // The upper part is copied out before the box is cut down. The push_back may move the
        // boxes in memory, so box must not be used after it.
        std::vector<ColourCount> upper(box.begin() + long(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> result;
    for (const auto& box : boxes) {
        result.push_back(meanColour(box));
    }
    return result;
}

// Returns the index of the closest entry and expects a table that is not empty. A tie goes to the
// lower index, which favours the fixed colours at the front, and an exact match ends the search
// early.
std::size_t nearest(const std::vector<QRgb>& table, QRgb colour) {
    std::size_t best = 0;
    int bestDistance = colourDistance(table[0], colour);
    for (std::size_t i = 1; i < table.size() && bestDistance > 0; ++i) {
        const int distance = colourDistance(table[i], colour);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// A colour table of at most maxColours entries for the given opaque pixels. The fixed colours
// come first and stay exact (white and black for masks, web-safe swatches); a median cut,
// polished by a few rounds of k-means, picks the rest.
std::vector<QRgb> buildPalette(const std::vector<QRgb>& pixels, const std::vector<QRgb>& fixed,
                               std::size_t maxColours) {
    std::map<QRgb, long long> histogram;
    for (QRgb pixel : pixels) {
        // Alpha is forced to opaque so that equal colours share one count. The map's sorted order
        // also makes the palette independent of where the pixels lie.
        ++histogram[pixel | 0xff000000];
    }
    std::vector<QRgb> table;
    for (QRgb colour : fixed) {
        // Repeats in the fixed list are dropped while the order of first appearance stays.
        // spriteSheet depends on that order for its white and black indices.
        if (std::find(table.begin(), table.end(), colour) == table.end()) {
            table.push_back(colour);
        }
    }
    std::vector<ColourCount> rest;
    for (const auto& [colour, count] : histogram) {
        if (std::find(table.begin(), table.end(), colour) == table.end()) {
            rest.push_back({colour, count});
        }
    }
    // The distinct fixed colours must not outnumber maxColours: the subtraction is unsigned and
    // would wrap round.
    const std::size_t budget = maxColours - table.size();
    // With few enough colours each keeps its exact value and nothing is approximated.
    if (rest.size() <= budget) {
        for (const ColourCount& entry : rest) {
            table.push_back(entry.colour);
        }
        return table;
    }
    std::vector<QRgb> chosen = medianCut(rest, budget);
    // Each round assigns the remaining colours to their nearest entry and moves the chosen entries
    // to the mean of what they attracted. The number of rounds is fixed, with no test for having
    // settled.
    for (int round = 0; round < 12; ++round) {
        std::vector<QRgb> all = table;
        all.insert(all.end(), chosen.begin(), chosen.end());
        std::vector<std::array<double, 4>> sums(chosen.size(), {0, 0, 0, 0});
        for (const ColourCount& entry : rest) {
            // The fixed entries compete too, so colours they already serve well do not pull on a
            // chosen one. They take no sums, because they must not move.
            const std::size_t index = nearest(all, entry.colour);
            if (index >= table.size()) {
                auto& sum = sums[index - table.size()];
                for (int channel = 0; channel < 3; ++channel) {
                    sum[std::size_t(channel)] +=
                        channelOf(entry.colour, channel) * double(entry.count);
                }
                sum[3] += double(entry.count);
            }
        }
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            // An entry that attracted nothing keeps its colour; averaging it would divide by zero.
            if (sums[i][3] > 0) {
                chosen[i] = qRgb(int(std::lround(sums[i][0] / sums[i][3])),
                                 int(std::lround(sums[i][1] / sums[i][3])),
                                 int(std::lround(sums[i][2] / sums[i][3])));
            }
        }
    }
    for (QRgb colour : chosen) {
        // Rounding can bring two entries to the same colour, or one onto a fixed colour. The
        // repeat is left out, so the table may end up shorter than the limit.
        if (std::find(table.begin(), table.end(), colour) == table.end()) {
            table.push_back(colour);
        }
    }
    return table;
}

QImage indexedImage(int width, int height, const std::vector<QRgb>& table) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(table.begin(), table.end()));
    // Index 0 for each pixel, that is, the table's first colour.
    image.fill(0);
    return image;
}

// Opaque whole picture reduced to at most maxColours, the fixed colours kept exact.
QImage reduceColours(const QImage& art, const std::vector<QRgb>& fixed, std::size_t maxColours) {
    // RGB32 pixels read back with alpha 255, the form in which the table holds its colours.
    const QImage source = art.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> pixels;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            pixels.push_back(source.pixel(x, y));
        }
    }
    const std::vector<QRgb> table = buildPalette(pixels, fixed, maxColours);
    QImage image = indexedImage(source.width(), source.height(), table);
    std::map<QRgb, std::size_t> cache;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            // The table search runs once for each distinct colour; repeated pixels take their
            // index from the cache.
            auto found = cache.find(pixel);
            if (found == cache.end()) {
                found = cache.emplace(pixel, nearest(table, pixel)).first;
            }
            image.setPixel(x, y, uint(found->second));
        }
    }
    return image;
}

// Sprite above, mask below. A pixel is opaque where the drawing covers at least half of it; an
// opaque edge pixel keeps the shape's own colour rather than a blend with white, so the cut-out
// shows no pale fringe when it lands on a dark desktop.
QImage spriteSheet(const QImage& art) {
    // Leaving the premultiplied format divides the colour by its alpha again, so a half-covered
    // edge pixel regains the shape's full colour instead of a darkened one.
    const QImage source = art.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    const int height = source.height();
    std::vector<QRgb> opaque;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = source.pixel(x, y);
            if (qAlpha(pixel) >= 128) {
                opaque.push_back(pixel | 0xff000000);
            }
        }
    }
    // White and black go first and therefore get indices 0 and 1, which the two constants below
    // rely on. They count towards the 256 entries an 8-bit index can address.
    const std::vector<QRgb> table = buildPalette(opaque, {kWhite, kBlack}, 256);
    constexpr uint kWhiteIndex = 0;
    constexpr uint kBlackIndex = 1;
    QImage sheet = indexedImage(width, 2 * height, table);
    std::map<QRgb, std::size_t> cache;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = source.pixel(x, y);
            if (qAlpha(pixel) < 128) {
                // A clear pixel is white in both halves; Checker::sprite tests for this pairing.
                sheet.setPixel(x, y, kWhiteIndex);
                sheet.setPixel(x, height + y, kWhiteIndex);
                continue;
            }
            const QRgb colour = pixel | 0xff000000;
            auto found = cache.find(colour);
            if (found == cache.end()) {
                found = cache.emplace(colour, nearest(table, colour)).first;
            }
            sheet.setPixel(x, y, uint(found->second));
            // The mask lies exactly one picture height below: in an 80-pixel sprite the pixel in
            // row 10 has its mask in row 90. Black marks it as opaque.
            sheet.setPixel(x, height + y, kBlackIndex);
        }
    }
    return sheet;
}

// The glyph's outline, centred on the given point by its drawn extent rather than its advance.
QPainterPath centredGlyph(const QString& text, const QFont& font, QPointF centre) {
    QPainterPath path;
    // Laid out from the origin only to measure it; the translation then moves the middle of the
    // outline's box onto the wanted centre.
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    return path.translated(centre - box.center());
}

// Paints a letter on a rounded square with a shadow, on a transparent canvas. The measures are
// given for an 80-pixel picture and multiplied by scale, so the 96-pixel tile uses 1.2 times each.
// The layers go from back to front: shadow, body, sheen, letter shadow, letter.
QImage drawLetterTile(int size, const QString& letter, const QFont& font, QColor face) {
    QImage art = blankArt(size, size);
    QPainter painter(&art);
    smoothPainter(painter);
    const double scale = size / 80.0;
    const QRectF tile(3 * scale, 3 * scale, 66 * scale, 66 * scale);
    const double radius = 12 * scale;
    const double drop = 7 * scale;

    painter.setPen(Qt::NoPen);
    // An opaque grey, as spriteSheet keeps no partial transparency. The tile ends at 69 units and
    // the shadow 7 further on, at 76, still within the 80.
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawRoundedRect(tile.translated(drop, drop), radius, radius);

    QLinearGradient body(tile.topLeft(), tile.bottomLeft());
    body.setColorAt(0, face.lighter(122));
    body.setColorAt(1, face.darker(108));
    painter.setBrush(body);
    painter.setPen(QPen(face.darker(165), 1.4 * scale));
    // Half the pen's width of 1.4, so that the outline, centred on its path, stays inside the
    // tile's rectangle.
    const double inset = 0.7 * scale;
    painter.drawRoundedRect(tile.adjusted(inset, inset, -inset, -inset), radius, radius);

    // A soft sheen on the upper half gives the square some depth.
    const QRectF sheenRect = tile.adjusted(4 * scale, 3 * scale, -4 * scale, -tile.height() / 2);
    QLinearGradient sheen(sheenRect.topLeft(), sheenRect.bottomLeft());
    sheen.setColorAt(0, QColor(255, 255, 255, 110));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheen);
    painter.drawRoundedRect(sheenRect, radius * 0.7, radius * 0.7);

    const QPainterPath glyph = centredGlyph(letter, font, tile.center());
    // The darker copy is filled first, shifted right and down, and shows only where the white
    // letter does not cover it.
    painter.fillPath(glyph.translated(1.6 * scale, 1.8 * scale), face.darker(190));
    painter.fillPath(glyph, Qt::white);
    return art;
}

// Unites a tab, a full-width bar and a small corner piece into one outline. The tab reaches down
// to 28 and the bar starts at 20, so the two overlap and the tab's lower rounded corners vanish
// inside the bar.
QPainterPath bannerShape() {
    // The upper tab stops short of the right end: the About box's "Ok" button stands there.
    constexpr double kTabWidth = 188;
    constexpr double kBarTop = 20;
    constexpr double kFillet = 5;
    QPainterPath tab;
    tab.addRoundedRect(QRectF(0, 0, kTabWidth, 28), 6, 6);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(0, kBarTop, 256, 32 - kBarTop), 5, 5);
    QPainterPath fillet;
    // The corner piece is a square from (187, 15) to (193, 21) minus a circle of radius 5 around
    // (193, 15). What remains is the hollow curve between the tab's side and the bar's top. The
    // extra pixel to the left and below overlaps its neighbours, so no seam shows.
    fillet.addRect(QRectF(kTabWidth - 1, kBarTop - kFillet, kFillet + 1, kFillet + 1));
    QPainterPath hollow;
    hollow.addEllipse(QPointF(kTabWidth + kFillet, kBarTop - kFillet), kFillet, kFillet);
    return tab.united(bar).united(fillet.subtracted(hollow)).simplified();
}

// Fills the banner's outline and then places the chips and the two lines of text on it. The 256 by
// 32 size is the one checkAll expects for this sprite, before the mask is added below.
QImage drawBanner() {
    QImage art = blankArt(256, 32);
    QPainter painter(&art);
    smoothPainter(painter);
    const QPainterPath shape = bannerShape();
    QLinearGradient body(0, 0, 0, 32);
    body.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    body.setColorAt(1, QColor(kNavy));
    painter.fillPath(shape, body);

    const std::array<QRgb, 3> chips = {kCoral, kGreen, kBlue};
    for (std::size_t i = 0; i < chips.size(); ++i) {
        // Chips of 5 pixels at x = 8, 15 and 22, ending at 27, which leaves 6 pixels before the
        // subtitle at 33.
        painter.fillRect(QRectF(8 + 7.0 * double(i), 7, 5, 5), QColor(chips[i]));
    }

    painter.setPen(Qt::white);
    painter.setFont(requireFont(QStringLiteral("IPAPGothic"), 13, QFont::Bold));
    // The point gives the left end of the text's baseline, not its top.
    painter.drawText(QPointF(33, 15), kSubtitle);

    painter.setPen(QColor(0xcc, 0xdd, 0xf2));
    painter.setFont(requireFont(QStringLiteral("DejaVu Sans"), 9));
    painter.drawText(QPointF(8, 29), kSmallPrint);
    return art;
}

// The nine colours row by row, with white in the middle at index 4. The logo and the larger icons
// index it as 3 * row + column, and iconColour uses fixed indices, so a change of order alters
// those pictures too.
const std::array<QRgb, 9> kWellColours = {
    0xffff3333, 0xffff9933, 0xffffcc33, //
    0xffcc3399, 0xffffffff, 0xff99cc33, //
    0xff6633cc, 0xff3399ff, 0xff33cc99, //
};

// Ring order of the eight hues around the white middle of the well.
constexpr std::array<std::size_t, 8> kRingOrder = {0, 1, 2, 5, 8, 7, 6, 3};

// Draws the logo on an opaque white ground and reduces it to an indexed picture at the end. Frame,
// chips, name, subtitle and colour band are placed by fixed coordinates for the 205 by 99 canvas.
QImage drawLogo() {
    QImage art(205, 99, QImage::Format_RGB32);
    art.fill(Qt::white);
    QPainter painter(&art);
    smoothPainter(painter);
    painter.setPen(QColor(0xcc, 0xcc, 0xcc));
    painter.setBrush(Qt::NoBrush);
    // One less than the canvas in each direction, since the pen also draws the line at the far
    // right and bottom coordinate.
    painter.drawRect(0, 0, 204, 98);

    constexpr int kChip = 11;
    constexpr int kStep = 13;
    constexpr int kGridLeft = 16;
    constexpr int kGridTop = 15;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRgb colour = kWellColours[std::size_t(3 * row + column)];
            // Chips 11 wide at a step of 13 start at x = 16, 29 and 42, with gaps of 2 pixels.
            const QRect chip(kGridLeft + kStep * column, kGridTop + kStep * row, kChip, kChip);
            if (colour == kWhite) {
                // White would vanish on the white ground, so the chip gets a one-pixel grey edge:
                // a grey square with a smaller white one on top.
                painter.fillRect(chip, QColor(0x99, 0x99, 0x99));
                painter.fillRect(chip.adjusted(1, 1, -1, -1), QColor(colour));
            } else {
                painter.fillRect(chip, QColor(colour));
            }
        }
    }

    const QFont wordFont = requireFont(QStringLiteral("URW Gothic"), 35, QFont::DemiBold);
    const QString tint = QStringLiteral("Tint");
    const QString well = QStringLiteral("well");
    const QFontMetricsF metrics(wordFont);
    constexpr double kWordLeft = 65;
    constexpr double kBaseline = 48; // centres the capitals on the well beside them
    painter.setFont(wordFont);
    painter.setPen(QColor(kNavy));
    painter.drawText(QPointF(kWordLeft, kBaseline), tint);
    painter.setPen(QColor(kBlue));
    // The second half of the name starts where the first half's advance ends, so the two colours
    // read as one word.
    painter.drawText(QPointF(kWordLeft + metrics.horizontalAdvance(tint), kBaseline), well);

    painter.setFont(requireFont(QStringLiteral("IPAPGothic"), 12));
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.drawText(QRectF(0, 61, 205, 16), Qt::AlignHCenter | Qt::AlignVCenter, kSubtitle);

    // A band of the well's hues along the foot, as on the program's palette strip.
    constexpr int kBandLeft = 16;
    constexpr int kBandWidth = 205 - 2 * kBandLeft;
    for (std::size_t i = 0; i < kRingOrder.size(); ++i) {
        // Both edges come from the same formula, so each piece starts where the one before ended
        // even though 173 does not divide by 8. The first edges fall at 16, 37, 59 and 80, giving
        // widths of 21, 22 and 21.
        const int left = kBandLeft + int(i) * kBandWidth / 8;
        const int right = kBandLeft + int(i + 1) * kBandWidth / 8;
        painter.fillRect(left, 85, right - left, 4, QColor(kWellColours[kRingOrder[i]]));
    }
    // Drawing has to be finished before the pixels are read back for the reduction.
    painter.end();

    std::vector<QRgb> fixed = {kWhite, kNavy, kBlue, 0xffcccccc, 0xff999999};
    // White and the blue occur in both lists, and buildPalette drops the repeats. That leaves 12
    // fixed colours and 35 entries for the smoothed edges and text.
    fixed.insert(fixed.end(), kWellColours.begin(), kWellColours.end());
    // Checker::logo tests for the same limit of 47, so the two numbers have to change together.
    return reduceColours(art, fixed, 47);
}

// '#' outline, '.' fill, ' ' transparent. The fingertip's top-left pixel is the hot spot (4, 1).
constexpr std::array<std::string_view, 32> kHandNormal = {
    "                                ", //
    "    ###                         ", //
    "   #...#                        ", //
    "   #....#                       ", //
    "   #....#                       ", //
    "    #....#                      ", //
    "    #....#                      ", //
    "    #....#                      ", //
    "     #....#                     ", //
    "     #....###                   ", //
    "     #....#..##                 ", //
    "      #....#...###              ", //
    "      #....#...#..##            ", //
    "  ##  #....#...#...###          ", //
    " #..# #.........#...#..#        ", //
    " #...##..........#..#...#       ", //
    "  #...#..................#      ", //
    "  #....#.................#      ", //
    "   #....#................#      ", //
    "   #.....................#      ", //
    "    #....................#      ", //
    "    #...................#       ", //
    "     #..................#       ", //
    "      #................#        ", //
    "       #...............#        ", //
    "        #.............#         ", //
    "         #...........#          ", //
    "         #...........#          ", //
    "         #...........#          ", //
    "         #############          ", //
    "                                ", //
    "                                ", //
};

// The coordinates of the first '#' in the second row above. Only the checks use them here; moving
// the fingertip in the drawing means changing them as well.
constexpr int kHotSpotX = 4;
constexpr int kHotSpotY = 1;

// Expects 32 rows of 32 characters, as the loops index without checking the length. A cell other
// than '#' or '.' stays transparent.
QImage handImage(const std::vector<std::string>& rows) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char cell = rows[std::size_t(y)][std::size_t(x)];
            if (cell == '#') {
                image.setPixel(x, y, kBlack);
            } else if (cell == '.') {
                image.setPixel(x, y, kWhite);
            }
        }
    }
    return image;
}

std::vector<std::string> normalHandRows() {
    return std::vector<std::string>(kHandNormal.begin(), kHandNormal.end());
}

// The pressed hand is the normal one with four rows of the finger taken out and the rest moved
// up to the fingertip, so the tip stays on the hot spot while the finger looks pushed in.
std::vector<std::string> pressedHandRows() {
    // Rows 0 to 3 stay and rows 4 to 7 go. The finger slants to the right, so the rows from 8 on
    // move one column left to meet the tip: row 8 starts its outline in column 5 and lands in
    // column 4, next to column 3 of row 3.
    constexpr std::size_t kFirstRemoved = 4;
    constexpr std::size_t kRemoved = 4;
    constexpr std::size_t kShiftLeft = 1;
    std::vector<std::string> rows = normalHandRows();
    std::vector<std::string> pressed(rows.begin(), rows.begin() + long(kFirstRemoved));
    for (std::size_t y = kFirstRemoved + kRemoved; y < rows.size(); ++y) {
        // The first column is blank in the rows that are moved, so cutting it loses nothing; the
        // blank added at the end keeps them at 32 characters.
        pressed.push_back(rows[y].substr(kShiftLeft) + std::string(kShiftLeft, ' '));
    }
    // 4 rows kept and 24 moved make 28, so four blank rows restore the height that handImage
    // needs.
    while (pressed.size() < 32) {
        pressed.emplace_back(32, ' ');
    }
    return pressed;
}

// The window icon: a white card holding a 3 x 3 well of web-safe colours, with a blue drop of
// tint falling onto its corner. Each size has its own layout in whole pixels, so the chip
// edges land on pixel boundaries; the 256 one is the master that tintwell.svg repeats.
struct IconLayout {
    int size;
    QRectF card;
    double cardRadius;
    // The outline's width. It is centred on the shape's edge, so half of it lies outside: the 256
    // card starts at 8 and with a stroke of 10 its outline begins at 3.
    double stroke;
    QPointF chipOrigin;
    // The distance from one chip's left edge to the next one's, gap included. At 58 with chips of
    // 46 the gap is 12.
    double chipStep;
    double chipSize;
    double chipRadius;
    // Used only for the white chip in the middle.
    double ringWidth;
    // The centre of the drop's round part, not of the whole drop: the tip stands two radii above
    // it.
    QPointF dropCentre;
    double dropRadius;
};

constexpr IconLayout kIcon256 = {.size = 256,
                                 .card = {8, 52, 196, 196},
                                 .cardRadius = 28,
                                 .stroke = 10,
                                 .chipOrigin = {25, 69},
                                 .chipStep = 58,
                                 .chipSize = 46,
                                 .chipRadius = 7,
                                 .ringWidth = 5,
                                 .dropCentre = {218, 66},
                                 .dropRadius = 30};
// Chips of 8 start at 5, 16 and 27 and end at 35, which leaves 3 units to the card's edge on both
// sides. The stroke of 2 around a card starting at 2 covers pixels 1 and 2 exactly.
constexpr IconLayout kIcon48 = {.size = 48,
                                .card = {2, 10, 36, 36},
                                .cardRadius = 5,
                                .stroke = 2,
                                .chipOrigin = {5, 13},
                                .chipStep = 11,
                                .chipSize = 8,
                                .chipRadius = 1.5,
                                .ringWidth = 1,
                                .dropCentre = {41, 12.5},
                                .dropRadius = 5.5};

// Runs clockwise from the tip: a curve down the right side, the lower half circle, and the
// mirrored curve back up. The curves meet the circle vertically, since their last control point
// lies straight above the joint, so there is no kink.
QPainterPath dropPath(QPointF centre, double radius) {
    QPainterPath drop;
    drop.moveTo(centre.x(), centre.y() - 2.0 * radius);
    drop.cubicTo(centre.x() + 0.5 * radius, centre.y() - 1.3 * radius, centre.x() + radius,
                 centre.y() - 0.7 * radius, centre.x() + radius, centre.y());
    // Angles start at three o'clock and a negative sweep goes clockwise, so this passes through
    // the bottom to the left side.
    drop.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -180);
    drop.cubicTo(centre.x() - radius, centre.y() - 0.7 * radius, centre.x() - 0.5 * radius,
                 centre.y() - 1.3 * radius, centre.x(), centre.y() - 2.0 * radius);
    drop.closeSubpath();
    return drop;
}

// Draws one of the larger icons from its layout. Card, chips and drop are painted in that order,
// so the drop covers the card's corner. The edges are smoothed, which is why these sizes are
// checked without a limit on colours or alpha.
QImage drawIcon(const IconLayout& layout) {
    QImage art = blankArt(layout.size, layout.size);
    QPainter painter(&art);
    smoothPainter(painter);
    painter.setPen(QPen(QColor(kInk), layout.stroke));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(layout.card, layout.cardRadius, layout.cardRadius);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRgb colour = kWellColours[std::size_t(3 * row + column)];
            QRectF chip(layout.chipOrigin + QPointF(column, row) * layout.chipStep,
                        QSizeF(layout.chipSize, layout.chipSize));
            if (colour == kWhite) {
                // The white middle keeps its edge with a grey ring drawn inside the chip.
                const double half = layout.ringWidth / 2;
                // The pen is centred on the path, so the chip shrinks by half the ring's width on
                // each side. At 256 that is 2.5, and the ring's outer edge still measures 46 like
                // the other chips.
                chip.adjust(half, half, -half, -half);
                painter.setPen(QPen(QColor(0x99, 0x99, 0x99), layout.ringWidth));
            } else {
                painter.setPen(Qt::NoPen);
            }
            painter.setBrush(QColor(colour));
            painter.drawRoundedRect(chip, layout.chipRadius, layout.chipRadius);
        }
    }
    const QPointF centre = layout.dropCentre;
    const double radius = layout.dropRadius;
    QLinearGradient water(centre.x() - radius, 0, centre.x() + radius, 0);
    water.setColorAt(0, QColor(0x66, 0xbb, 0xff));
    water.setColorAt(1, QColor(0x1f, 0x7f, 0xe6));
    // The round join matters at the tip, where a sharp corner would push the outline further out.
    painter.setPen(QPen(QColor(kInk), layout.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(water);
    painter.drawPath(dropPath(centre, radius));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    // A narrow highlight, left of the centre and slightly above it, measured in radii so that it
    // scales with the drop.
    painter.drawEllipse(centre + QPointF(-0.4, -0.13) * radius, 0.2 * radius, 0.33 * radius);
    painter.end();
    // The conversion leaves the premultiplied drawing format for plain alpha; the painter is ended
    // first so that nothing is drawing on the image.
    return art.convertToFormat(QImage::Format_ARGB32);
}

// The 16-colour icons are drawn pixel by pixel: at these sizes a scaled drawing smears the
// gaps between the chips. Same design as drawIcon.
constexpr std::array<std::string_view, 16> kIcon16 = {
    "             k  ", //
    "            kbk ", //
    "           kcbbk", //
    " kkkkkkkkkkkwbbk", //
    "krrrwooowyykbbdk", //
    "krrrwooowyyykkk ", //
    "krrrwooowyyyk   ", //
    "kwwwwwwwwwwwk   ", //
    "kmmmwgggwlllk   ", //
    "kmmmwgwgwlllk   ", //
    "kmmmwgggwlllk   ", //
    "kwwwwwwwwwwwk   ", //
    "kpppwbbbwtttk   ", //
    "kpppwbbbwtttk   ", //
    "kpppwbbbwtttk   ", //
    " kkkkkkkkkkk    ", //
};

// Each letter is a colour from iconColour and a space is transparent. A row must have as many
// characters as there are rows. The letters and the blank make 14 colours, within the limit of 16
// that the checks set.
constexpr std::array<std::string_view, 32> kIcon32 = {
    "                           k    ", //
    "                          kbk   ", //
    "                          kbk   ", //
    "                         kbbbk  ", //
    "                         kcbbk  ", //
    "                        kcbbbbk ", //
    "                        kwbbbbk ", //
    "  kkkkkkkkkkkkkkkkkkkkkkbwbbbbbk", //
    " kwwwwwwwwwwwwwwwwwwwwwkbwbbbbdk", //
    "kwwwwwwwwwwwwwwwwwwwwwwkbbbbbddk", //
    "kwwrrrrrwwooooowwyyyyywwkbbddbk ", //
    "kwwrrrrrwwooooowwyyyyywwkkkkkk  ", //
    "kwwrrrrrwwooooowwyyyyywwk       ", //
    "kwwrrrrrwwooooowwyyyyywwk       ", //
    "kwwrrrrrwwooooowwyyyyywwk       ", //
    "kwwwwwwwwwwwwwwwwwwwwwwwk       ", //
    "kwwwwwwwwwwwwwwwwwwwwwwwk       ", //
    "kwwmmmmmwwgggggwwlllllwwk       ", //
    "kwwmmmmmwwgwwwgwwlllllwwk       ", //
    "kwwmmmmmwwgwwwgwwlllllwwk       ", //
    "kwwmmmmmwwgwwwgwwlllllwwk       ", //
    "kwwmmmmmwwgggggwwlllllwwk       ", //
    "kwwwwwwwwwwwwwwwwwwwwwwwk       ", //
    "kwwwwwwwwwwwwwwwwwwwwwwwk       ", //
    "kwwpppppwwbbbbbwwtttttwwk       ", //
    "kwwpppppwwbbbbbwwtttttwwk       ", //
    "kwwpppppwwbbbbbwwtttttwwk       ", //
    "kwwpppppwwbbbbbwwtttttwwk       ", //
    "kwwpppppwwbbbbbwwtttttwwk       ", //
    "kwwwwwwwwwwwwwwwwwwwwwwwk       ", //
    " kwwwwwwwwwwwwwwwwwwwwwk        ", //
    "  kkkkkkkkkkkkkkkkkkkkk         ", //
};

// Translates a cell of the small icons to a colour. The well's letters point into kWellColours, so
// these icons follow a change of hue there; the middle chip is drawn with 'w' inside a ring of
// 'g'.
QRgb iconColour(char cell) {
    switch (cell) {
    case 'k':
        return kInk;
    case 'w':
        return kWhite;
    case 'g':
        return 0xff999999;
    case 'r':
        return kWellColours[0];
    case 'o':
        return kWellColours[1];
    case 'y':
        return kWellColours[2];
    case 'm':
        return kWellColours[3];
    case 'l':
        return kWellColours[5];
    case 'p':
        return kWellColours[6];
    case 'b':
        return kWellColours[7];
    case 't':
        return kWellColours[8];
    case 'c':
        // This lighter blue and the darker one below appear only in the drop, as its highlight and
        // its shade.
        return 0xff99ccff;
    case 'd':
        return 0xff0066cc;
    case ' ':
        return qRgba(0, 0, 0, 0);
    }
    // A letter without a case is a typing error in the picture, so drawing stops instead of
    // leaving a wrong pixel.
    throw Failure(std::string("unknown icon colour '") + cell + "'");
}

// Goes over the picture twice: the first pass collects the distinct colours, the second writes
// each pixel's index. The table has to be installed in between, because an indexed image accepts
// only indices that its table covers.
template <std::size_t N> QImage pixelIcon(const std::array<std::string_view, N>& rows) {
    const int size = int(N);
    std::vector<QRgb> table;
    QImage image(size, size, QImage::Format_Indexed8);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // at throws if a row is too short, where plain indexing would read past its end.
                const QRgb colour = iconColour(rows[std::size_t(y)].at(std::size_t(x)));
                auto found = std::find(table.begin(), table.end(), colour);
                if (pass == 0 && found == table.end()) {
                    table.push_back(colour);
                } else if (pass == 1) {
                    // The first pass has seen the same cells, so found points at a real entry here
                    // and its position is the index.
                    image.setPixel(x, y, uint(found - table.begin()));
                }
            }
        }
        if (pass == 0) {
            image.setColorTable(QList<QRgb>(table.begin(), table.end()));
        }
    }
    return image;
}

// Creates the folder if needed, which also succeeds when it exists. The format is named outright,
// so it does not depend on the path's ending.
void save(const QImage& image, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
        throw Failure("cannot write " + path.toStdString());
    }
    std::printf("wrote %s\n", qPrintable(path));
}

// The program's own copy of a small square picture: its RGBA bytes row by row, which the program
// takes as they are, without an image reader or the PNG library before its first frame.
QString rawPath(const QString& pngPath) {
    // Cuts "png" and keeps the dot: "hand_normal.png" becomes "hand_normal.rgba". The name must
    // end in a three-letter extension.
    return pngPath.chopped(3) + QStringLiteral("rgba");
}

void saveWithRaw(const QImage& image, const QString& pngPath) {
    save(image, pngPath);
    // This format fixes the byte order as red, green, blue, alpha on any machine, unlike the
    // 32-bit formats stored as whole integers.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QFile file(rawPath(pngPath));
    const qsizetype rowBytes = qsizetype(rgba.width()) * 4;
    // The raw file has no header, and only for a square does the size follow from the number of
    // bytes: 4096 bytes are 32 by 32 pixels of 4 bytes. Another shape counts as a failure, just
    // like a file that cannot be opened.
    bool written = rgba.width() == rgba.height() && file.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < rgba.height(); ++y) {
        // Writes just the pixel bytes of each row, and a short write ends the loop through
        // written.
        written =
            file.write(reinterpret_cast<const char*>(rgba.constScanLine(y)), rowBytes) == rowBytes;
    }
    if (!written) {
        throw Failure("cannot write " + rawPath(pngPath).toStdString());
    }
    std::printf("wrote %s\n", qPrintable(rawPath(pngPath)));
}

// Draws and saves each picture under its fixed name. checkAll repeats the names and sizes, so an
// addition or a new size belongs in both. The first Failure ends the run and leaves the files
// already written in place.
void drawAll(const QString& root) {
    const QString letterFace = QStringLiteral("C059");
    save(spriteSheet(drawLetterTile(80, QStringLiteral("T"),
                                    requireFont(letterFace, 54, QFont::Bold), QColor(kCoral))),
         root + "/images/sprite4.png");
    save(spriteSheet(drawLetterTile(80, QStringLiteral("w"),
                                    requireFont(letterFace, 64, QFont::Bold), QColor(kGreen))),
         root + "/images/sprite5.png");
    save(spriteSheet(drawLetterTile(96, QStringLiteral("l"),
                                    requireFont(letterFace, 70, QFont::Bold), QColor(kBlue))),
         root + "/images/sprite6.png");
    save(spriteSheet(drawBanner()), root + "/images/sprite7.png");
    save(drawLogo(), root + "/images/logo.png");
    saveWithRaw(handImage(normalHandRows()), root + "/cursors/hand_normal.png");
    saveWithRaw(handImage(pressedHandRows()), root + "/cursors/hand_pressed.png");
    saveWithRaw(pixelIcon(kIcon16), root + "/icons/tintwell-16.png");
    saveWithRaw(pixelIcon(kIcon32), root + "/icons/tintwell-32.png");
    save(drawIcon(kIcon48), root + "/icons/tintwell-48.png");
    save(drawIcon(kIcon256), root + "/icons/tintwell-256.png");
}

// Reads the finished files back from disk and tests them, so a hand-edited picture is held to the
// same rules as a drawn one. A breach is printed and counted, and the remaining checks go on;
// failures gives the total at the end.
class Checker {
public:
    explicit Checker(QString root) : root_(std::move(root)) {}

    int failures() const { return failures_; }

    // Checks a sheet made of a picture with its mask below, where halfHeight is the height of the
    // picture alone. The flags gather the result over the whole picture, so that each rule is
    // reported at most once.
    void sprite(const QString& name, int width, int halfHeight) {
        const QImage image = load(name);
        // load has already reported the missing file.
        if (image.isNull()) {
            return;
        }
        expect(name, image.size() == QSize(width, 2 * halfHeight), "wrong size");
        expect(name, image.format() == QImage::Format_Indexed8, "not 8-bit indexed");
        bool maskBlackWhite = true;
        bool whiteWhereClear = true;
        int opaque = 0;
        for (int y = 0; y < halfHeight; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb mask = image.pixel(x, halfHeight + y) | 0xff000000;
                if (mask != kBlack && mask != kWhite) {
                    maskBlackWhite = false;
                }
                if (mask == kBlack) {
                    // Counts as clear whatever the mask does not mark black, and the picture must
                    // be white there.
                    ++opaque;
                } else if ((image.pixel(x, y) | 0xff000000) != kWhite) {
                    whiteWhereClear = false;
                }
            }
        }
        expect(name, maskBlackWhite, "mask holds colours other than black and white");
        expect(name, whiteWhereClear, "picture is not white wherever the mask is white");
        // A sheet with no opaque pixel or no clear one points to a mask that went wrong. For an
        // 80-pixel tile the count must lie strictly between 0 and 6400.
        expect(name, opaque > 0 && opaque < width * halfHeight, "mask is empty or full");
    }

    void logo(const QString& name) {
        const QImage image = load(name);
        if (image.isNull()) {
            return;
        }
        expect(name, image.size() == QSize(205, 99), "wrong size");
        expect(name, image.format() == QImage::Format_Indexed8, "not 8-bit indexed");
        expect(name, image.colorCount() <= 47, "colour table longer than 47");
        expect(name, usedColours(image) <= 47, "more than 47 colours");
    }

    // Checks a hand pointer for size, colours, hard edges and the place of its hot spot. Both
    // hands go through this, which proves that taking rows out of the pressed one did not move its
    // fingertip.
    void pointer(const QString& name) {
        const QImage image = load(name);
        if (image.isNull()) {
            return;
        }
        expect(name, image.size() == QSize(32, 32), "wrong size");
        expect(name, image.hasAlphaChannel(), "no transparency");
        expect(name, usedColours(image) <= 16, "more than 16 colours");
        expect(name, hardAlphaOnly(image), "alpha other than 0 and 255");
        expect(name, qAlpha(image.pixel(kHotSpotX, kHotSpotY)) == 255, "hot spot is not opaque");
        // The fingertip is the hand's top-left-most point: nothing above it or left of it.
        bool tipIsExtreme = true;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // In reading order this covers the whole of row 0 and columns 0 to 3 of row 1.
                // Lower rows may reach further left, as the thumb does.
                const bool aboveOrLeft = y < kHotSpotY || (y == kHotSpotY && x < kHotSpotX);
                if (aboveOrLeft && qAlpha(image.pixel(x, y)) != 0) {
                    tipIsExtreme = false;
                }
            }
        }
        expect(name, tipIsExtreme, "hot spot is not the fingertip");
    }

    // The larger icons are smoothed drawings, so the colour and alpha limits are tested only when
    // sixteenColours is set.
    void icon(const QString& name, int size, bool sixteenColours) {
        const QImage image = load(name);
        if (image.isNull()) {
            return;
        }
        expect(name, image.size() == QSize(size, size), "wrong size");
        expect(name, image.hasAlphaChannel(), "no transparency");
        if (sixteenColours) {
            expect(name, usedColours(image) <= 16, "more than 16 colours");
            expect(name, hardAlphaOnly(image), "alpha other than 0 and 255");
        }
    }

    // The raw copy beside a PNG holds the same pixels.
    void rawCopy(const QString& pngName) {
        const QImage png = load(pngName);
        QFile file(root_ + "/" + rawPath(pngName));
        // A missing PNG is counted here as well as in load, since its raw copy cannot be verified
        // without it.
        if (png.isNull() || !file.open(QIODevice::ReadOnly)) {
            report(rawPath(pngName), "missing or unreadable");
            return;
        }
        const QByteArray bytes = file.readAll();
        // Must come before the image below, which reads as many bytes as the PNG's size implies.
        if (bytes.size() != qsizetype(png.width()) * png.height() * 4) {
            report(rawPath(pngName), "wrong size");
            return;
        }
        // This image only points at the buffer, so bytes has to live as long as raw is used.
        const QImage raw(reinterpret_cast<const uchar*>(bytes.constData()), png.width(),
                         png.height(), QImage::Format_RGBA8888);
        // Both sides go to the premultiplied format, where a fully transparent pixel is zero
        // whatever colour it was stored with, so only visible differences count.
        expect(rawPath(pngName),
               raw.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                   png.convertToFormat(QImage::Format_ARGB32_Premultiplied),
               "differs from its PNG");
    }

    // Looks for two pieces of text and does not parse the drawing. drawAll does not write this
    // file, so it has to be in the folder beforehand.
    void svg(const QString& name) {
        QFile file(root_ + "/" + name);
        if (!file.open(QIODevice::ReadOnly)) {
            report(name, "missing");
            return;
        }
        const QByteArray text = file.readAll();
        expect(name, text.contains("<svg") && text.contains("viewBox=\"0 0 256 256\""),
               "not a 256-unit SVG");
    }

private:
    // Returns a null image after reporting the failure, so callers test for null before they look
    // at pixels.
    QImage load(const QString& name) {
        QImage image(root_ + "/" + name);
        if (image.isNull()) {
            report(name, "missing or unreadable");
        }
        return image;
    }

    static int usedColours(const QImage& image) {
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Transparent pixels count as one colour together, whatever red, green and blue
                // they carry.
                colours.insert(qAlpha(pixel) == 0 ? 0u : pixel);
            }
        }
        return int(colours.size());
    }

    static bool hardAlphaOnly(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                if (alpha != 0 && alpha != 255) {
                    return false;
                }
            }
        }
        return true;
    }

    void expect(const QString& name, bool holds, const char* breach) {
        if (!holds) {
            report(name, breach);
        }
    }

    // The single place where failures_ grows, so the total equals the number of lines printed.
    void report(const QString& name, const char* breach) {
        std::fprintf(stderr, "draw_artwork: CHECK FAILED: %s: %s\n", qPrintable(name), breach);
        ++failures_;
    }

    QString root_;
    int failures_ = 0;
};

// Runs the full list of checks and returns the process's exit code, 0 for none failed and 1
// otherwise.
int checkAll(const QString& root) {
    Checker check(root);
    check.sprite(QStringLiteral("images/sprite4.png"), 80, 80);
    check.sprite(QStringLiteral("images/sprite5.png"), 80, 80);
    check.sprite(QStringLiteral("images/sprite6.png"), 96, 96);
    check.sprite(QStringLiteral("images/sprite7.png"), 256, 32);
    check.logo(QStringLiteral("images/logo.png"));
    check.pointer(QStringLiteral("cursors/hand_normal.png"));
    check.pointer(QStringLiteral("cursors/hand_pressed.png"));
    check.icon(QStringLiteral("icons/tintwell-16.png"), 16, true);
    check.icon(QStringLiteral("icons/tintwell-32.png"), 32, true);
    // Only the pictures written by saveWithRaw have a raw copy to compare.
    for (const char* name : {"cursors/hand_normal.png", "cursors/hand_pressed.png",
                             "icons/tintwell-16.png", "icons/tintwell-32.png"}) {
        check.rawCopy(QString::fromLatin1(name));
    }
    check.icon(QStringLiteral("icons/tintwell-48.png"), 48, false);
    check.icon(QStringLiteral("icons/tintwell-256.png"), 256, false);
    check.svg(QStringLiteral("icons/tintwell.svg"));
    if (check.failures() == 0) {
        std::printf("all artwork checks passed\n");
    }
    return check.failures() == 0 ? 0 : 1;
}

} // namespace

// Exits with 0 when the artwork passes, 1 when drawing or a check failed and 2 for a wrong call.
int main(int argc, char** argv) {
    // Fonts and painting need a QGuiApplication but no display. The variable has to be set before
    // the application is constructed, and a value from the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // Taken from the application and not from argv, so options that Qt handles itself are already
    // removed.
    const QStringList arguments = app.arguments();
    const bool checkOnly = arguments.size() == 3 && arguments[1] == QStringLiteral("--check");
    if (arguments.size() != 2 && !checkOnly) {
        std::fprintf(stderr, "usage: draw_artwork [--check] <resources-dir>\n");
        return 2;
    }
    const QString root = arguments.last();
    try {
        if (!checkOnly) {
            drawAll(root);
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "draw_artwork: %s\n", failure.what());
        return 1;
    }
    // Runs after drawing as well, so what was just written is tested as it stands on disk.
    return checkAll(root);
}
