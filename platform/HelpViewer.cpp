/*
 * Shows a local HTML file, or a notice with its path when it cannot be read, in one browser window
 * that is created on demand, refilled on each call and brought to the front.
 */
#include "platform/HelpViewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

void HelpViewer::open(const QString& path, QWidget* owner) {
    if (!viewer_) {
        viewer_ = new QTextBrowser(owner);
        viewer_->setWindowFlag(Qt::Window);
        viewer_->setObjectName(QStringLiteral("HelpViewer"));
        // Closing deletes the browser and so clears the QPointer; the next call then builds a new
        // one.
        viewer_->setAttribute(Qt::WA_DeleteOnClose);
        viewer_->setOpenExternalLinks(true);
        viewer_->resize(560, 640);
    }
    viewer_->setWindowTitle(QCoreApplication::translate("HelpViewer", "Tintwell ヘルプ"));
    const QFileInfo file(path);
    if (file.isFile() && file.isReadable()) {
        // HTML set as text has no location of its own, so relative images are looked up in the
        // file's folder.
        viewer_->setSearchPaths({file.absolutePath()});
        QFile input(path);
        input.open(QIODevice::ReadOnly);
        viewer_->setHtml(QString::fromUtf8(input.readAll()));
    } else {
        //: %1 is the path of the missing help file
        viewer_->setHtml(QCoreApplication::translate(
                             "HelpViewer", "<h3>ヘルプファイルが見つかりません</h3><p>%1</p>")
                             .arg(path.toHtmlEscaped()));
    }
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}
