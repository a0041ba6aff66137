#include "platform/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

void HelpViewer::open(const QString& path, QWidget* owner) {
    if (!viewer_) {
        viewer_ = new QTextBrowser(owner);
        viewer_->setWindowFlag(Qt::Window);
        viewer_->setObjectName(QStringLiteral("HelpViewer"));
        viewer_->setAttribute(Qt::WA_DeleteOnClose);
        viewer_->setOpenExternalLinks(true);
        viewer_->resize(560, 640);
    }
    viewer_->setWindowTitle(QStringLiteral("Tintwell ヘルプ"));
    const QFileInfo file(path);
    if (file.isFile() && file.isReadable()) {
        viewer_->setSearchPaths({file.absolutePath()});
        QFile input(path);
        input.open(QIODevice::ReadOnly);
        viewer_->setHtml(QString::fromUtf8(input.readAll()));
    } else {
        viewer_->setHtml(QStringLiteral("<h3>ヘルプファイルが見つかりません</h3><p>%1</p>")
                             .arg(path.toHtmlEscaped()));
    }
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}
