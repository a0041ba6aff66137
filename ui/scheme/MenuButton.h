#pragma once

#include <QPushButton>

class QMenu;

// A push button that opens a menu under itself, drawn with the style's menu arrow. The menu
// pops up without running an event loop of its own, as QPushButton's menu does: a screen
// reader's press of the button gets its answer at once, and the menu's items are then reached
// as any menu's.
class MenuButton : public QPushButton {
    Q_OBJECT
public:
    MenuButton(const QString& text, QWidget* parent = nullptr);

    // The button's menu, made with it.
    QMenu* buttonMenu() const { return menu_; }
    void openMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* menu_;
};
