/*
 * Presents the palette strip to assistive technology as a list with one item per swatch, although
 * the swatches are only pixels of one widget. StripAccessible serves a PictureBox and asks on each
 * call whether that box is its window's strip; if not, it answers as a plain widget. Swatch
 * interfaces are made on first request, registered with Qt and remembered by id until the strip's
 * interface is destroyed. A swatch works out its place and state from its index, and sends its
 * actions to the window's keyboard object, whose swatch cursor both classes read.
 */
#include "ui/main/StripAccessible.h"

#include "ui/controls/PictureBox.h"
#include "ui/main/KeyboardAccess.h"
#include "ui/main/frmmain.h"

namespace {

// Null for a null widget, and also when the top-level window is not a frmmain, so callers have to
// check.
frmmain* windowOf(const QWidget* widget) {
    return widget ? qobject_cast<frmmain*>(widget->window()) : nullptr;
}

// Swatch k's rows and the columns a press picks in, in the strip's pixels.
QRect swatchArea(int k) {
    // One column in from the strip's edge: kStripLeft is 5, so the area starts at column 6, the
    // first that childAt() accepts.
    const int left = PaletteStrip::kStripLeft + 1;
    return {left, kStripTopMargin + kSwatchPitch * k, kStripWidth - 1, kSwatchHeight};
}

} // namespace

StripAccessible::StripAccessible(PictureBox* surface)
    : QAccessibleWidget(surface, QAccessible::Graphic) {}

// Swatches have no QObject whose end would make Qt drop their interfaces, so they are deleted
// here. An id of 0 marks a swatch nobody asked for.
StripAccessible::~StripAccessible() {
    for (QAccessible::Id id : swatches_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

// Worked out afresh on every call, so the answer follows the widget's present window and its role
// there.
frmmain* StripAccessible::stripWindow() const {
    frmmain* window = windowOf(widget());
    return window && window->isStrip(widget()) ? window : nullptr;
}

QAccessible::Role StripAccessible::role() const {
    if (stripWindow()) {
        return QAccessible::List;
    }
    const frmmain* window = windowOf(widget());
    return window && window->isPreview(widget()) ? QAccessible::Pane : QAccessible::Graphic;
}

QString StripAccessible::text(QAccessible::Text t) const {
    if (stripWindow()) {
        if (t == QAccessible::Name) {
            return tr("パレット");
        }
        if (t == QAccessible::Description) {
            return tr("%1色のWebセーフカラー").arg(kPaletteSize);
        }
    }
    return QAccessibleWidget::text(t);
}

int StripAccessible::childCount() const {
    return stripWindow() ? kPaletteSize : QAccessibleWidget::childCount();
}

QAccessibleInterface* StripAccessible::child(int index) const {
    if (!stripWindow()) {
        return QAccessibleWidget::child(index);
    }
    if (index < 0 || index >= kPaletteSize) {
        return nullptr;
    }
    // A reference, so that the id registered below lands in the cache and the next call finds it.
    QAccessible::Id& id = swatches_[size_t(index)];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(
            new SwatchAccessible(static_cast<PictureBox*>(widget()), index));
    }
    return QAccessible::accessibleInterface(id);
}

int StripAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!stripWindow()) {
        return QAccessibleWidget::indexOfChild(child);
    }
    const auto* swatch = dynamic_cast<const SwatchAccessible*>(child);
    // The parent is compared as well, so a swatch of another strip gives -1 and not its index
    // there.
    return swatch && swatch->parent() == this ? swatch->index() : -1;
}

QAccessibleInterface* StripAccessible::childAt(int x, int y) const {
    if (!stripWindow()) {
        return QAccessibleWidget::childAt(x, y);
    }
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    // x and y came in as screen coordinates; from here on they are the widget's own. Columns 0 to
    // 5 belong to no swatch, in step with swatchArea().
    if (!widget()->rect().contains(local) || local.x() <= PaletteStrip::kStripLeft) {
        return nullptr;
    }
    // A row that yields an index outside the palette ends as null through the range check in
    // child().
    return child(paletteIndexAtRow(local.y()));
}

// Keyboard focus rests on the strip widget as a whole; the swatch cursor says which item counts as
// focused.
QAccessibleInterface* StripAccessible::focusChild() const {
    frmmain* window = stripWindow();
    if (!window || !widget()->hasFocus()) {
        return QAccessibleWidget::focusChild();
    }
    return child(window->keyboard().swatchCursor());
}

SwatchAccessible::SwatchAccessible(PictureBox* strip, int index) : strip_(strip), index_(index) {}

// The internal name that the action methods compare against, so it is not translated;
// localizedActionName() gives the wording for people.
QString SwatchAccessible::pickForRoleAction() {
    return QStringLiteral("pickForRole");
}

frmmain* SwatchAccessible::owner() const {
    return windowOf(strip_);
}

bool SwatchAccessible::isValid() const {
    return strip_ != nullptr;
}

QObject* SwatchAccessible::object() const {
    return nullptr;
}

QWindow* SwatchAccessible::window() const {
    return strip_ ? strip_->window()->windowHandle() : nullptr;
}

// Qt keeps one interface per widget, so this yields the same object each time, which the
// comparison in indexOfChild() relies on.
QAccessibleInterface* SwatchAccessible::parent() const {
    return strip_ ? QAccessible::queryAccessibleInterface(strip_.data()) : nullptr;
}

QAccessibleInterface* SwatchAccessible::child(int) const {
    return nullptr;
}

int SwatchAccessible::childCount() const {
    return 0;
}

int SwatchAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* SwatchAccessible::childAt(int, int) const {
    return nullptr;
}

QString SwatchAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return QStringLiteral("#") +
               QString::fromStdString(paletteFields(PaletteRecord(int16_t(index_))).code);
    case QAccessible::Description:
        // Counted from 1 for the listener: index 0 is spoken as the first.
        return tr("%1色中%2番目").arg(kPaletteSize).arg(index_ + 1);
    default:
        return {};
    }
}

// Does nothing, as both texts are derived from the palette index.
void SwatchAccessible::setText(QAccessible::Text, const QString&) {}

// In screen coordinates and not clipped to the preview: a swatch scrolled away still has a
// rectangle, and state() marks it offscreen.
QRect SwatchAccessible::rect() const {
    if (!strip_) {
        return {};
    }
    const QRect area = swatchArea(index_);
    return {strip_->mapToGlobal(area.topLeft()), area.size()};
}

QAccessible::Role SwatchAccessible::role() const {
    return QAccessible::ListItem;
}

QAccessible::State SwatchAccessible::state() const {
    QAccessible::State state;
    const frmmain* window = owner();
    if (!strip_ || !window) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    // Selected means under the keyboard's swatch cursor, not in use as a colour of the page.
    state.selected = window->keyboard().swatchCursor() == index_;
    state.focused = state.selected && strip_->hasFocus();
    if (!strip_->isVisible()) {
        state.invisible = true;
    }
    // Scrolled out of the preview.
    if (!KeyboardAccess::shownPart(strip_).intersects(swatchArea(index_))) {
        // A swatch that shows even in part intersects the visible area and does not count as
        // offscreen.
        state.offscreen = true;
    }
    return state;
}

void* SwatchAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast comes before the conversion to void*, because the action base can lie at another
    // address than the object itself.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList SwatchAccessible::actionNames() const {
    return {pressAction(), pickForRoleAction(), setFocusAction()};
}

QString SwatchAccessible::localizedActionName(const QString& action) const {
    if (action == pressAction()) {
        return tr("背景色にする");
    }
    if (action == pickForRoleAction()) {
        return tr("文字色にする");
    }
    // Reached for the focus action, which uses Qt's own wording.
    return QAccessibleActionInterface::localizedActionName(action);
}

QString SwatchAccessible::localizedActionDescription(const QString& action) const {
    if (action == pressAction()) {
        return tr("この色をページの背景色にします");
    }
    if (action == pickForRoleAction()) {
        return tr("この色を選択中の役割の文字色にします");
    }
    return QAccessibleActionInterface::localizedActionDescription(action);
}

void SwatchAccessible::doAction(const QString& action) {
    frmmain* window = owner();
    if (!window) {
        return;
    }
    if (action == pressAction() || action == pickForRoleAction()) {
        // The second argument is true for a role's text colour and false for the background.
        window->keyboard().pickSwatch(index_, action == pickForRoleAction());
    } else if (action == setFocusAction()) {
        // The cursor moves before the focus does, so that focusChild() already names this swatch
        // when the focus arrives.
        window->keyboard().moveSwatchCursor(index_);
        strip_->setFocus(Qt::OtherFocusReason);
    }
}

// These strings only tell the reader which keys to press; nothing here handles them, so they must
// be kept in step with the keys that really pick.
QStringList SwatchAccessible::keyBindingsForAction(const QString& action) const {
    if (action == pressAction()) {
        return {QStringLiteral("Return")};
    }
    if (action == pickForRoleAction()) {
        return {QStringLiteral("Shift+Return")};
    }
    return {};
}
