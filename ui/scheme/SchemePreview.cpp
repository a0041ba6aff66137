#include "ui/scheme/SchemePreview.h"

#include <QColor>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QColor qColour(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// A piece of the paragraph in a link role's colour, underlined as a browser shows links.
QString linkSpan(const QString& words, Colour colour) {
    return QStringLiteral("<span style=\"color:#%1; text-decoration:underline\">%2</span>")
        .arg(QString::fromStdString(colour.code()), words.toHtmlEscaped());
}

} // namespace

SchemePreview::SchemePreview(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("preview"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    //: The preview page's heading
    heading_ = new QLabel(tr("見出しの例"), this);
    heading_->setObjectName(QStringLiteral("previewHeading"));
    QFont headingFont = heading_->font();
    headingFont.setPixelSize(kHeadingPixels);
    headingFont.setBold(true);
    heading_->setFont(headingFont);
    paragraph_ = new QLabel(this);
    paragraph_->setObjectName(QStringLiteral("previewParagraph"));
    paragraph_->setTextFormat(Qt::RichText);
    paragraph_->setWordWrap(true);
    paragraph_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bodyFont = paragraph_->font();
    bodyFont.setPixelSize(kBodyPixels);
    paragraph_->setFont(bodyFont);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(paragraph_, 1);
    setAccessibleName(tr("プレビュー"));
    setColours(colours_);
}

void SchemePreview::setColours(const SchemeColours& colours) {
    if (shown_ && colours == colours_) {
        return;
    }
    shown_ = true;
    colours_ = colours;
    QPalette page = palette();
    page.setColor(QPalette::Window, qColour(colours.background));
    page.setColor(QPalette::WindowText, qColour(colours.roles[0]));
    setPalette(page);
    //: The preview's paragraph: %1 a link, %2 a visited link, %3 an active link
    const QString words = tr("本文の中に%1、%2、%3があります。本文は16ピクセル、見出しは24ピクセル"
                             "で表示しています。");
    //: The link in the preview's paragraph
    const QString link = linkSpan(tr("リンク"), colours.roles[1]);
    //: The visited link in the preview's paragraph
    const QString visited = linkSpan(tr("訪問済みのリンク"), colours.roles[2]);
    //: The active link in the preview's paragraph
    const QString active = linkSpan(tr("クリック中のリンク"), colours.roles[3]);
    // A new background alone leaves the paragraph's words and links as they are.
    const QString paragraph = words.toHtmlEscaped().arg(link, visited, active);
    if (paragraph != paragraph_->text()) {
        paragraph_->setText(paragraph);
    }
}
