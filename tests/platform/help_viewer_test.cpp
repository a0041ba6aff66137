#include "platform/HelpViewer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QTextBrowser* viewerOf(const QWidget& owner) {
    return owner.findChild<QTextBrowser*>(QStringLiteral("HelpViewer"));
}

// The help as a screen reader reads it: read-only text with a caret that the keys move, by
// line and by heading, and Escape closes it.
TEST(HelpViewer, ACaretMovesByHeadingAndEscapeCloses) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("help.hlp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<h1>One</h1><p>a</p><p>b</p><h2>Two</h2><p>c</p><h2>Three</h2><p>d</p>");
    file.close();

    QWidget owner;
    HelpViewer help;
    help.open(path, &owner);
    QTextBrowser* viewer = viewerOf(owner);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    EXPECT_TRUE(viewer->isReadOnly());
    EXPECT_TRUE(viewer->textInteractionFlags() & Qt::TextSelectableByKeyboard) << "a caret";
    EXPECT_TRUE(viewer->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);

    auto caretText = [viewer] {
        return viewer->textCursor().block().text();
    };
    viewer->moveCursor(QTextCursor::Start);
    QTest::keyClick(viewer, Qt::Key_Down);
    EXPECT_EQ(caretText(), QStringLiteral("a")) << "down a line";
    QTest::keyClick(viewer, Qt::Key_H);
    EXPECT_EQ(caretText(), QStringLiteral("Two"));
    QTest::keyClick(viewer, Qt::Key_H);
    EXPECT_EQ(caretText(), QStringLiteral("Three"));
    QTest::keyClick(viewer, Qt::Key_H);
    EXPECT_EQ(caretText(), QStringLiteral("Three")) << "no heading further on";
    QTest::keyClick(viewer, Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(caretText(), QStringLiteral("Two"));
    EXPECT_EQ(viewer->toPlainText().count(QStringLiteral("One")), 1) << "the text is unchanged";

    QTest::keyClick(viewer, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(viewerOf(owner) == nullptr, 2000);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
