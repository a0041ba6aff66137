#include "ui/controls/ListBox.h"

#include <QMouseEvent>

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // Paints its whole rectangle, frame included, so the surface beneath can skip it.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QString ListBox::list(int i) const {
    const QListWidgetItem* entry = item(i);
    return entry ? entry->text() : QString();
}

void ListBox::setList(int i, const QString& text) {
    if (QListWidgetItem* entry = item(i)) {
        entry->setText(text);
    }
}

void ListBox::addItem(const QString& text) {
    QListWidget::addItem(text);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        Q_EMIT doubleClicked();
    }
}
