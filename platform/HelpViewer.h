#pragma once

#include <QString>

class QWidget;

// A small window of our own that shows the HTML help file; it reports a missing file itself.
namespace HelpViewer {
void open(const QString& path, QWidget* owner);
}
