#pragma once

#include <QListWidget>

// The history list: plain entries, unsorted, reporting double-clicks.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int listIndex() const { return currentRow(); }
    int listCount() const { return count(); }
    QString list(int i) const;
    void setList(int i, const QString& text);
    void addItem(const QString& text);

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
