#pragma once

#include "colour/Colour.h"
#include "colour/Outputs.h"

#include <QString>

#include <functional>
#include <string_view>

class QMenu;

// The formats of one colour as items of a menu, after a section titled title: each item shows
// the very text it copies and tells the format's name in its tooltip. chosen gets the row's id.
void addColourFormats(QMenu* menu, const QString& title, Colour colour, const CopyOptions& options,
                      const std::function<void(std::string_view id)>& chosen);

// A row's label as the interface shows it.
QString outputLabel(const Output& output);
