#include "platform/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace HelpViewer {

void open(const QString& path, QWidget* owner) {
    static QPointer<QTextBrowser> viewer;
    if (!viewer) {
        viewer = new QTextBrowser(owner);
        viewer->setWindowFlag(Qt::Window);
        viewer->setObjectName(QStringLiteral("HelpViewer"));
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setOpenExternalLinks(true);
        viewer->resize(560, 640);
    }
    viewer->setWindowTitle(QStringLiteral("Tintwell ヘルプ"));
    const QFileInfo file(path);
    if (file.isFile() && file.isReadable()) {
        viewer->setSearchPaths({file.absolutePath()});
        QFile input(path);
        input.open(QIODevice::ReadOnly);
        viewer->setHtml(QString::fromUtf8(input.readAll()));
    } else {
        viewer->setHtml(QStringLiteral("<h3>ヘルプファイルが見つかりません</h3><p>%1</p>")
                            .arg(path.toHtmlEscaped()));
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace HelpViewer
