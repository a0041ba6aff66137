#include "ui/main/KeyboardAccess.h"

#include "colour/Palette.h"
#include "ui/controls/FocusMark.h"
#include "ui/main/PageController.h"
#include "ui/main/frmmain.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Inside swatch k, one pixel in from its edge: never over the strip's margins, gaps or its left
// columns 0..6, where a press picks nothing or the mask shows the page.
QRect swatchMark(int k) {
    const int left = PaletteStrip::kStripLeft + 3;
    const int right = PaletteStrip::kStripLeft + kStripWidth - 2;
    const int top = kStripTopMargin + kSwatchPitch * k + 1;
    return {left, top, right - left + 1, kSwatchHeight - 2};
}

Qt::KeyboardModifiers modifiersOf(const QKeyEvent& key) {
    // The keypad's Enter is the same key as Return.
    return key.modifiers() & ~Qt::KeypadModifier;
}

bool isActivation(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
}

} // namespace

KeyboardAccess::KeyboardAccess(frmmain& window, const frmmainControls& controls)
    : window_(window), controls_(controls), mark_(new FocusMark(&window)) {
    order_ = {strip()};
    for (Label* sample : controls_.lblmoji) {
        order_.append(sample);
    }
    for (Label* code : controls_.lblcolor) {
        order_.append(code);
    }
    order_.append(controls_.Lstcolor);
    for (ScrollBar* bar : controls_.HSrhsv) {
        order_.append(bar);
    }
    for (qsizetype i = 0; i < order_.size(); ++i) {
        order_[i]->setFocusPolicy(Qt::StrongFocus);
        order_[i]->installEventFilter(this);
        if (i > 0) {
            QWidget::setTabOrder(order_[i - 1], order_[i]);
        }
    }
    if (QListWidget* view = controls_.Lstcolor->madeView()) {
        adoptHistoryView(view);
    }
    connect(controls_.Lstcolor, &ListBox::viewMade, this, &KeyboardAccess::adoptHistoryView);
    // The strip's own keys scroll it; a click on its bar leaves the focus where it was.
    controls_.VSr01->setFocusPolicy(Qt::NoFocus);
    // Keys that no control took, and every key while no control has the focus.
    window_.installEventFilter(this);
    connect(controls_.picmain[1], &PictureBox::mousePressed, this, [this](int, int x, int y) {
        // A mouse pick moves the cursor too, without scrolling under the pointer.
        if (x > PaletteStrip::kStripLeft && x < PaletteStrip::kStripLeft + kStripWidth) {
            cursor_ = paletteIndexAtRow(y);
            updateMark();
        }
    });
    // A new background changes what a sample's mark lies on.
    connect(&window_.controller(), &PageController::changed, this, [this] {
        if (keyboardUsed_) {
            updateMark();
        }
    });
    strip()->setFocus(Qt::OtherFocusReason);
}

KeyboardAccess::~KeyboardAccess() = default;

QWidget* KeyboardAccess::strip() const {
    return controls_.picmain[1];
}

bool KeyboardAccess::isHistory(const QWidget* control) const {
    return control && (control == controls_.Lstcolor || control == controls_.Lstcolor->madeView());
}

// The box hands its focus on to the list, so the list is the stop, with the box's keys and mark.
void KeyboardAccess::adoptHistoryView(QListWidget* view) {
    const qsizetype stop = order_.indexOf(controls_.Lstcolor);
    if (stop < 0) {
        return;
    }
    order_[stop] = view;
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
    QWidget::setTabOrder(controls_.Lstcolor, view);
}

void KeyboardAccess::moveSwatchCursor(int k) {
    cursor_ = std::clamp(k, 0, kPaletteSize - 1);
    // The swatch with the gaps around it, in whole swatch steps like the bar's arrows.
    const int top = kSwatchPitch * cursor_;
    const int bottom = top + kSwatchPitch + kStripTopMargin - 1;
    const int shown = controls_.picmain[0]->client()->height();
    ScrollBar* bar = controls_.VSr01;
    int value = bar->value();
    if (top < value) {
        value = top;
    } else if (bottom >= value + shown) {
        value = bottom - shown + 1;
    }
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    updateMark();
    if (strip()->hasFocus()) {
        Q_EMIT swatchFocused(cursor_);
    }
}

void KeyboardAccess::pickSwatch(int k, bool forRole) {
    moveSwatchCursor(k);
    PageController& controller = window_.controller();
    controller.pickSwatch(forRole ? controller.page().selectedTarget() : Target::Background,
                          cursor_);
}

void KeyboardAccess::openPopupAtFocus() {
    QWidget* control = window_.focusWidget();
    if (!control || !order_.contains(control)) {
        control = &window_;
    }
    const QRect visible = shownPart(control);
    QPoint place = order_.contains(control) ? markRect(control).center() : visible.center();
    if (!visible.contains(place)) {
        place = visible.center();
    }
    QMenu* menu = window_.MnuPopup();
    menu->popup(control->mapToGlobal(place));
    // Opened from the keyboard, a menu has no current item, so Return would do nothing; the
    // Down key a user would press makes the first item current without opening its submenu.
    // Only once the menu has the input focus: the desktop's focus moving to it tells screen
    // readers the main window is active again, which said after the item would read as if
    // the menu had closed.
    QPointer<QMenu> opened(menu);
    auto makeCurrent = [opened] {
        if (opened && opened->isVisible() && !opened->activeAction()) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(opened, &down);
        }
    };
    if (QGuiApplication::focusWindow() == menu->windowHandle()) {
        makeCurrent();
        return;
    }
    auto* waiting = new QObject(menu);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, waiting,
            [waiting, opened, makeCurrent](QWindow* focused) {
                if (opened && focused == opened->windowHandle()) {
                    // After the activation has been told.
                    QTimer::singleShot(0, opened, makeCurrent);
                    waiting->deleteLater();
                }
            });
    // A desktop that never moves its focus to a menu.
    QTimer::singleShot(kMenuFocusWaitMs, waiting, [waiting, makeCurrent] {
        makeCurrent();
        waiting->deleteLater();
    });
}

// Not visibleRegion(): that leaves out opaque children, and the strip's surface is one.
QRect KeyboardAccess::shownPart(const QWidget* control) {
    QRect shown = control->rect();
    QPoint offset(0, 0);
    for (const QWidget* w = control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

QRect KeyboardAccess::markRect(const QWidget* control) const {
    if (control == strip()) {
        return swatchMark(cursor_);
    }
    if (isHistory(control)) {
        // Inside the list's frame; before the list is made, inside the box's same frame.
        const QListWidget* view = controls_.Lstcolor->madeView();
        return view ? view->viewport()->geometry() : controls_.Lstcolor->contentsRect();
    }
    if (qobject_cast<const Label*>(control)) {
        // Inside the border that the selected sample and the code labels carry.
        return control->rect().adjusted(2, 2, -2, -2);
    }
    return control->rect();
}

// Only while the control has the keyboard focus: not in an inactive window, where the focus
// may move without telling anyone, nor while a menu has the keys.
void KeyboardAccess::updateMark() {
    QWidget* focused = window_.focusWidget();
    if (!keyboardUsed_ || !order_.contains(focused) || !focused->hasFocus()) {
        mark_->unmark();
        return;
    }
    mark_->mark(focused, markRect(focused), colourBeneathMark(focused));
}

// The colour the mark lies on: the swatch's, the page's under a sample, the list's or a code
// label's ground, the bar's face.
QColor KeyboardAccess::colourBeneathMark(const QWidget* control) const {
    auto fromValue = [](int32_t value) {
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    };
    if (control == strip()) {
        return fromValue(paletteFields(PaletteRecord(int16_t(cursor_))).value);
    }
    for (const Label* sample : controls_.lblmoji) {
        if (control == sample) {
            return fromValue(window_.controller().page().background().value());
        }
    }
    if (isHistory(control) || qobject_cast<const Label*>(control)) {
        return control->palette().color(QPalette::Base);
    }
    return control->palette().color(QPalette::Button);
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!keyboardUsed_) {
            keyboardUsed_ = true;
            updateMark();
        }
        return keyPressed(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
        // The Menu key on X11 comes as a key press, handled there, and then as this event. A
        // scroll bar would otherwise open its own menu for it.
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            if (!window_.MnuPopup()->isVisible()) {
                openPopupAtFocus();
            }
            return true;
        }
        return false;
    case QEvent::FocusIn:
        updateMark();
        if (watched == strip()) {
            Q_EMIT swatchFocused(cursor_);
        }
        return false;
    case QEvent::FocusOut:
        updateMark();
        return false;
    default:
        return false;
    }
}

bool KeyboardAccess::keyPressed(QWidget* control, const QKeyEvent& key) {
    if (key.key() == Qt::Key_Menu ||
        (key.key() == Qt::Key_F10 && modifiersOf(key) == Qt::ShiftModifier)) {
        openPopupAtFocus();
        return true;
    }
    if (control == strip()) {
        return stripKey(key);
    }
    for (int i = 0; i < 4; ++i) {
        if (control == controls_.lblmoji[i]) {
            return sampleKey(i, key);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (control == controls_.lblcolor[i]) {
            return codeKey(i, key);
        }
    }
    if (isHistory(control)) {
        return historyKey(key);
    }
    return false;
}

bool KeyboardAccess::stripKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = modifiersOf(key);
    if (isActivation(key)) {
        if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) {
            return false;
        }
        pickSwatch(cursor_, modifiers == Qt::ShiftModifier);
        return true;
    }
    if (modifiers != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Up:
        moveSwatchCursor(cursor_ - 1);
        return true;
    case Qt::Key_Down:
        moveSwatchCursor(cursor_ + 1);
        return true;
    case Qt::Key_PageUp:
        moveSwatchCursor(cursor_ - kPageSwatches);
        return true;
    case Qt::Key_PageDown:
        moveSwatchCursor(cursor_ + kPageSwatches);
        return true;
    case Qt::Key_Home:
        moveSwatchCursor(0);
        return true;
    case Qt::Key_End:
        moveSwatchCursor(kPaletteSize - 1);
        return true;
    default:
        return false;
    }
}

// The samples behave as one group of radio buttons: arrows move among them, round the ends, and
// select the role they reach, as a click on it does.
bool KeyboardAccess::sampleKey(int index, const QKeyEvent& key) {
    if (modifiersOf(key) != Qt::NoModifier) {
        return false;
    }
    int next = -1;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        next = (index + 3) % 4;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        next = (index + 1) % 4;
        break;
    default:
        break;
    }
    if (next >= 0) {
        // Selected first, so that the focus arrives on a checked button.
        window_.controller().selectRole(next);
        controls_.lblmoji[next]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (isActivation(key)) {
        window_.controller().selectRole(index);
        return true;
    }
    return false;
}

bool KeyboardAccess::codeKey(int index, const QKeyEvent& key) {
    if (modifiersOf(key) != Qt::NoModifier || !isActivation(key)) {
        return false;
    }
    window_.controller().copyCodeLabel(index);
    return true;
}

bool KeyboardAccess::historyKey(const QKeyEvent& key) {
    if (modifiersOf(key) != Qt::NoModifier ||
        (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)) {
        return false;
    }
    window_.controller().restore(controls_.Lstcolor->listIndex());
    return true;
}
