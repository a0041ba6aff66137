#pragma once

#include "ui/controls/FocusMark.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QKeyEvent;
class QListWidget;
class QWidget;
class frmmain;
struct frmmainControls;

// The main window by keyboard: the focus order, the strip's swatch cursor, each control's keys
// and the focus mark. Every key ends in the handler that the mouse reaches for the same thing.
class KeyboardAccess : public QObject {
    Q_OBJECT
public:
    KeyboardAccess(frmmain& window, const frmmainControls& controls);
    ~KeyboardAccess() override;

    // The controls that Tab visits, in its order; Shift+Tab goes back. The history's stop is
    // its box until the real list is made, and the list from then on.
    const QList<QWidget*>& focusOrder() const { return order_; }

    // The swatch that the strip's keys work on, 0..215.
    int swatchCursor() const { return cursor_; }
    // Moves the cursor, clamped to the palette, and scrolls the strip until its swatch shows.
    void moveSwatchCursor(int k);
    // Picks swatch k as the background or, with forRole, for the selected role, and moves the
    // cursor there.
    void pickSwatch(int k, bool forRole);
    // The popup menu over the focused control's place, its first item current.
    void openPopupAtFocus();

    // Whether a key has been pressed in the window; the focus mark shows only from then on, on
    // the control that has the keyboard focus.
    bool keyboardUsed() const { return keyboardUsed_; }
    const FocusMark& focusMark() const { return *mark_; }
    // The rectangle the mark outlines on a control of the focus order, in its pixels.
    QRect markRect(const QWidget* control) const;

    // The part of a control that its parents leave in view, in its own pixels.
    static QRect shownPart(const QWidget* control);

    static constexpr int kPageSwatches = 8;
    // The longest a keyboard-opened menu waits for the input focus before its first item is
    // made current anyway.
    static constexpr int kMenuFocusWaitMs = 300;

Q_SIGNALS:
    // The strip has the focus on swatch k: it just got the focus, or its cursor moved.
    void swatchFocused(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QWidget* control, const QKeyEvent& key);
    bool stripKey(const QKeyEvent& key);
    bool sampleKey(int index, const QKeyEvent& key);
    bool codeKey(int index, const QKeyEvent& key);
    bool historyKey(const QKeyEvent& key);
    void updateMark();
    QColor colourBeneathMark(const QWidget* control) const;
    QWidget* strip() const;
    bool isHistory(const QWidget* control) const;
    void adoptHistoryView(QListWidget* view);

    frmmain& window_;
    const frmmainControls& controls_;
    QList<QWidget*> order_;
    QPointer<FocusMark> mark_;
    int cursor_ = 0;
    bool keyboardUsed_ = false;
};
