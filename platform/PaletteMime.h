#pragma once

#include <QImage>

#include <optional>

class QMimeData;

// Our stand-in for the clipboard's palette format: the colour table of a picture,
// carried as 4 bytes an entry (blue, green, red, 0) under a private type.
inline constexpr char kPaletteMimeType[] = "application/x-tintwell-palette";

QMimeData* paletteMimeData(const QImage& picture);
std::optional<QImage> paletteFromMimeData(const QMimeData* data);
