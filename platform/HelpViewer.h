#pragma once

#include <QPointer>
#include <QString>

class QTextBrowser;
class QWidget;

// A small window of our own that shows the HTML help file; it reports a missing file itself.
// One window, reused while it is open.
class HelpViewer {
public:
    void open(const QString& path, QWidget* owner);

private:
    QPointer<QTextBrowser> viewer_;
};
