#include "platform/HelpViewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Read-only rich text with a caret, so a screen reader reads it line by line as the caret moves
// and follows its links; H and Shift+H move the caret to the next and the previous heading, and
// Escape closes the window.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            close();
            return;
        }
        if (event->key() == Qt::Key_H &&
            (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
            moveToHeading(modifiers == Qt::ShiftModifier ? -1 : 1);
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }

private:
    void moveToHeading(int direction) {
        QTextBlock block = textCursor().block();
        for (block = direction > 0 ? block.next() : block.previous(); block.isValid();
             block = direction > 0 ? block.next() : block.previous()) {
            if (block.blockFormat().headingLevel() > 0) {
                QTextCursor at(block);
                setTextCursor(at);
                ensureCursorVisible();
                return;
            }
        }
    }
};

} // namespace

void HelpViewer::open(const QString& path, QWidget* owner) {
    if (!viewer_) {
        viewer_ = new HelpBrowser(owner);
        viewer_->setWindowFlag(Qt::Window);
        viewer_->setObjectName(QStringLiteral("HelpViewer"));
        viewer_->setAttribute(Qt::WA_DeleteOnClose);
        viewer_->setOpenExternalLinks(true);
        viewer_->resize(560, 640);
    }
    viewer_->setWindowTitle(QCoreApplication::translate("HelpViewer", "Tintwell ヘルプ"));
    const QFileInfo file(path);
    if (file.isFile() && file.isReadable()) {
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
