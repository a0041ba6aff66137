#include "ui/controls/ListBox.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// The real list: its double-clicks are the box's.
class View : public QListWidget {
public:
    View(ListBox* box, QWidget* parent) : QListWidget(parent), box_(box) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton) {
            Q_EMIT box_->doubleClicked();
        }
    }

private:
    ListBox* box_;
};

} // namespace

ListBox::ListBox(QWidget* parent) : QFrame(parent) {
    // The empty list's own frame and background: the frame of a scroll area, Base inside.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    accessibilityActiveChanged(QAccessible::isActive());
    QAccessible::installActivationObserver(this);
}

ListBox::~ListBox() {
    QAccessible::removeActivationObserver(this);
    delete view_;
}

void ListBox::accessibilityActiveChanged(bool active) {
    if (active && !view_) {
        makeView(Qt::OtherFocusReason);
    }
}

int ListBox::listIndex() const {
    return view_ ? view_->currentRow() : -1;
}

int ListBox::listCount() const {
    return view_ ? view_->count() : 0;
}

QString ListBox::list(int i) const {
    const QListWidgetItem* entry = view_ ? view_->item(i) : nullptr;
    return entry ? entry->text() : QString();
}

void ListBox::setList(int i, const QString& text) {
    if (QListWidgetItem* entry = view_ ? view_->item(i) : nullptr) {
        entry->setText(text);
    }
}

void ListBox::addItem(const QString& text) {
    view()->addItem(text);
}

void ListBox::setListAccessibleText(int i, const QString& name, const QString& description) {
    if (QListWidgetItem* entry = view_ ? view_->item(i) : nullptr) {
        if (entry->data(Qt::AccessibleTextRole).toString() != name) {
            entry->setData(Qt::AccessibleTextRole, name);
        }
        if (entry->data(Qt::AccessibleDescriptionRole).toString() != description) {
            entry->setData(Qt::AccessibleDescriptionRole, description);
        }
    }
}

QListWidget* ListBox::view() {
    if (!view_) {
        makeView(Qt::OtherFocusReason);
    }
    return view_;
}

QListWidget* ListBox::madeView() const {
    return view_;
}

void ListBox::setListName(const QString& name) {
    listName_ = name;
    if (view_) {
        view_->setAccessibleName(name);
    }
}

void ListBox::makeView(Qt::FocusReason reason) {
    auto* view = new View(this, parentWidget());
    view->setObjectName(objectName() + QStringLiteral("_list"));
    view->setFont(font());
    view->setTextElideMode(Qt::ElideNone);
    view->setSortingEnabled(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setUniformItemSizes(true);
    // Paints its whole rectangle, frame included, so the surface beneath can skip it.
    view->setAutoFillBackground(true);
    view->setBackgroundRole(QPalette::Base);
    view->setFocusPolicy(focusPolicy());
    view->setAccessibleName(listName_);
    view->setEnabled(!testAttribute(Qt::WA_ForceDisabled));
    view->setGeometry(geometry());
    // Right above the box, in the stacking order and among the parent's children alike.
    view->stackUnder(this);
    stackUnder(view);
    view->setVisible(!isHidden());
    // Tab reaches the list where it reaches the box.
    QWidget::setTabOrder(this, view);
    view_ = view;
    Q_EMIT viewMade(view);
    if (QApplication::focusWidget() == this) {
        view->setFocus(reason);
    }
    setFocusProxy(view);
}

bool ListBox::event(QEvent* event) {
    if (view_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            view_->setGeometry(geometry());
            break;
        case QEvent::ShowToParent:
            view_->show();
            break;
        case QEvent::HideToParent:
            view_->hide();
            break;
        case QEvent::FontChange:
            view_->setFont(font());
            break;
        case QEvent::EnabledChange:
            view_->setEnabled(!testAttribute(Qt::WA_ForceDisabled));
            break;
        default:
            break;
        }
    }
    return QFrame::event(event);
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    if (!view_) {
        makeView(event->reason());
    }
}

void ListBox::forwardMouse(QMouseEvent* event) {
    QWidget* viewport = view()->viewport();
    QMouseEvent forwarded(event->type(), viewport->mapFromGlobal(event->globalPosition()),
                          event->scenePosition(), event->globalPosition(), event->button(),
                          event->buttons(), event->modifiers(), event->pointingDevice());
    // The forwarded event travels up from the list as the list's own would; the box's copy
    // goes no further.
    QCoreApplication::sendEvent(viewport, &forwarded);
    event->accept();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    forwardMouse(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    forwardMouse(event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
    forwardMouse(event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    forwardMouse(event);
}

void ListBox::wheelEvent(QWheelEvent* event) {
    QWidget* viewport = view()->viewport();
    QWheelEvent forwarded(viewport->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                          event->pixelDelta(), event->angleDelta(), event->buttons(),
                          event->modifiers(), event->phase(), event->inverted(), event->source(),
                          event->pointingDevice());
    // A made-up wheel event stays where it is sent; one the list leaves goes on up from the box,
    // to the parent the list shares.
    QCoreApplication::sendEvent(viewport, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void ListBox::paintEvent(QPaintEvent* event) {
    if (view_) {
        return;
    }
    QFrame::paintEvent(event);
    // The list's inner area is a child filled over the frame: at a scale above one it covers
    // the inner half of the frame's line.
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().brush(backgroundRole()));
}
