#pragma once

#include <QAccessible>
#include <QFrame>
#include <QPointer>

class QListWidget;

// The history list: plain entries, unsorted, reporting double-clicks. Until the list is first
// wanted (an entry, the focus, the mouse, a screen reader) the box paints what the empty list
// shows and runs none of Qt's item-view code. The real list is then a sibling laid over the box,
// not its child, so that screen readers meet it where the box stands and the box's keyboard
// focus goes on to it.
class ListBox : public QFrame, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // The real list is made beside the box, in `parent`.
    explicit ListBox(QWidget* parent);
    ~ListBox() override;

    int listIndex() const;
    int listCount() const;
    QString list(int i) const;
    void setList(int i, const QString& text);
    void addItem(const QString& text);
    // What screen readers read for entry i in place of its text, and as its description.
    void setListAccessibleText(int i, const QString& name, const QString& description);

    // The real list, made now if it was not yet.
    QListWidget* view();
    // The real list, or nullptr while the box stands in for it.
    QListWidget* madeView() const;
    // The name screen readers read for the list. The box itself is never shown to them.
    void setListName(const QString& name);

Q_SIGNALS:
    void doubleClicked();
    void viewMade(QListWidget* view);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A screen reader that starts listening walks the tree at once.
    void accessibilityActiveChanged(bool active) override;
    void makeView(Qt::FocusReason reason);
    // A press on the box before the list was made goes to the list, and so does the rest of
    // that press; the list then covers the box.
    void forwardMouse(QMouseEvent* event);

    QPointer<QListWidget> view_;
    QString listName_;
};
