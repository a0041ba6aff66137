/*
 * Gives the main window's widgets interfaces that screen readers can follow, and announces changes
 * in them. Once installAccessibility() has registered accessibleFor(), Qt calls it when a widget's
 * interface is first wanted, and the class name decides which kind is made. The interfaces cache
 * next to nothing: at each call they ask the window what a label stands for and the page what is
 * selected. So the change events carry no new values; describeForAccessibility() connects signals
 * to notify() and notifyChecked(), and a reader then asks the interface again. It needs a window
 * whose controls, controller and keyboard access already exist.
 */
#include "ui/main/Accessibility.h"

#include "colour/Palette.h"
#include "ui/main/Announcer.h"
#include "ui/main/KeyboardAccess.h"
#include "ui/main/PageController.h"
#include "ui/main/SpokenText.h"
#include "ui/main/StripAccessible.h"
#include "ui/main/frmmain.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QListWidget>

#include <algorithm>

namespace {

// Null both for a null widget and for one whose top-level window is not a frmmain; callers take
// either as having no special part to play.
frmmain* windowOf(const QWidget* widget) {
    return widget ? qobject_cast<frmmain*>(widget->window()) : nullptr;
}

// The four samples as one group of radio buttons, "文字の役割", between them and the preview's
// inner area that holds them. It is made by that area's interface and lives as long as it.
class RoleGroupAccessible : public QAccessibleInterface {
    Q_DECLARE_TR_FUNCTIONS(RoleGroupAccessible)
public:
    explicit RoleGroupAccessible(QWidget* host) : host_(host) {}

    // The samples in role order, or none while host is not the window's preview.
    QList<QWidget*> samples() const {
        // One slot per role, filled by role number, so the order of the child widgets does not
        // matter.
        QList<QWidget*> found(kRoleCount, nullptr);
        const frmmain* window = windowOf(host_);
        if (!window) {
            return {};
        }
        for (QWidget* child : host_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (const std::optional<int> role = window->sampleOf(child)) {
                found[*role] = child;
            }
        }
        // All or nothing: with one role still unfilled the group has no children at all, so a
        // child's index is always its role number.
        return found.contains(nullptr) ? QList<QWidget*>{} : found;
    }

    bool isValid() const override { return host_ != nullptr; }
    // The group has no widget behind it. LabelAccessible::groupOf() recognises it by this null
    // together with its Grouping role, so both must stay as they are.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return host_ ? QAccessible::queryAccessibleInterface(host_.data()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> all = samples();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int childCount() const override { return int(samples().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // samples() never holds a null, so a child that has no widget gives -1 here.
        return child ? int(samples().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    // Takes screen coordinates, as rect() gives them; a point in the gap between two samples finds
    // nothing.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* sample = child(i);
            if (sample && sample->rect().contains(x, y)) {
                return sample;
            }
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? tr("文字の役割") : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QRect all;
        for (int i = 0; i < childCount(); ++i) {
            all |= child(i)->rect();
        }
        return all;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Without a widget of its own the group is as visible as its host, and invisible once the
        // host is destroyed.
        if (!host_ || !host_->isVisible()) {
            state.invisible = true;
        }
        return state;
    }

private:
    QPointer<QWidget> host_;
};

// A label as a screen reader meets it: a sample is the radio button of its role, a code label
// a button that copies, any other label the static text of its caption. Which one it is, is
// asked at each call: Qt may make the interface before the window has filed the label.
class LabelAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(LabelAccessible)
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        const Place place = where();
        if (place.sample >= 0) {
            return QAccessible::RadioButton;
        }
        return place.code >= 0 ? QAccessible::PushButton : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        const Place place = where();
        if (t == QAccessible::Name) {
            if (place.sample >= 0) {
                return tr("%1の見本").arg(QString::fromLatin1(kRoleNames[size_t(place.sample)]));
            }
            if (place.code >= 0) {
                // The caption above and the code: "背景色 FFFFFF", "Link 0000FF".
                return tr("%1 %2").arg(place.window->codeCaption(place.code), label()->caption());
            }
            return label()->caption();
        }
        if (t == QAccessible::Description && place.sample >= 0) {
            // The colour is read from the label at each call, so the description follows it
            // without being stored. A code label's description falls through to the base class.
            const std::string code = colourFields(label()->foreColor()).code;
            return tr("#%1 %2").arg(QString::fromStdString(code), label()->toolTip());
        }
        return QAccessibleWidget::text(t);
    }

    // A sample's parent is the group of the four, which also labels it.
    QAccessibleInterface* parent() const override {
        // Has to agree with ListHostAccessible::shown(), which lists the group in place of the
        // samples; otherwise a reader going up the tree would arrive elsewhere than it came down
        // from. While there is no group, the parent is the widget's own.
        if (where().sample >= 0) {
            if (QAccessibleInterface* group = groupOf()) {
                return group;
            }
        }
        return QAccessibleWidget::parent();
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto all = QAccessibleWidget::relations(match);
        // match is a set of flags, so the group is added only when label relations are among those
        // asked for, and after whatever the base class found.
        if (where().sample >= 0 && (match & QAccessible::Label)) {
            if (QAccessibleInterface* group = groupOf()) {
                all.append({group, QAccessible::Label});
            }
        }
        return all;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const Place place = where();
        if (place.sample >= 0) {
            state.checkable = true;
            // Compared with the page's index at each call, so at most one sample is checked and
            // none has to be unchecked by hand.
            state.checked = place.window->controller().page().MojiIndex() == place.sample;
        }
        return state;
    }

    QStringList actionNames() const override {
        const Place place = where();
        if (place.sample < 0 && place.code < 0) {
            return QAccessibleWidget::actionNames();
        }
        // The press action goes first, ahead of the base class's own. The description, doAction()
        // and the key binding test for the same labels; a change to which labels can be pressed
        // has to be made in all four.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    QString localizedActionDescription(const QString& action) const override {
        const Place place = where();
        if (action == pressAction() && place.sample >= 0) {
            return tr("この役割を選びます");
        }
        if (action == pressAction() && place.code >= 0) {
            return tr("この色をクリップボードにコピーします");
        }
        return QAccessibleWidget::localizedActionDescription(action);
    }

    void doAction(const QString& action) override {
        const Place place = where();
        // Once this test has failed, the label is a sample or a code label, so the last branch can
        // rely on place.code being valid.
        if (action != pressAction() || (place.sample < 0 && place.code < 0)) {
            QAccessibleWidget::doAction(action);
        } else if (place.sample >= 0) {
            // The selection goes through the controller rather than the label; the checked state
            // then changes because the page's index does.
            place.window->controller().selectRole(place.sample);
        } else {
            place.window->controller().copyCodeLabel(place.code);
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        const Place place = where();
        if (action == pressAction() && (place.sample >= 0 || place.code >= 0)) {
            return {QStringLiteral("Space")};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // An index of -1 means the label is not of that kind. When either index is 0 or more, window
    // is not null, so callers use it without a test of their own. Should both be set, the sample
    // counts first.
    struct Place {
        frmmain* window = nullptr;
        int sample = -1;
        int code = -1;
    };

    // The cast holds because accessibleFor() makes this interface only under the class name Label.
    Label* label() const { return static_cast<Label*>(widget()); }

    // Searches the children of the parent widget's interface, since the group is kept there and
    // not here. Asking for those children also makes the group if it does not exist yet.
    QAccessibleInterface* groupOf() const {
        QAccessibleInterface* host =
            QAccessible::queryAccessibleInterface(widget()->parentWidget());
        for (int i = 0; host && i < host->childCount(); ++i) {
            QAccessibleInterface* child = host->child(i);
            if (child && child->role() == QAccessible::Grouping && !child->object()) {
                return child;
            }
        }
        return nullptr;
    }

    // Both lookups belong to the window, so a label outside a frmmain, or not yet filed in it,
    // keeps -1 twice and reads as static text.
    Place where() const {
        Place place;
        place.window = windowOf(widget());
        if (!place.window) {
            return place;
        }
        place.sample = place.window->sampleOf(widget()).value_or(-1);
        place.code = place.window->codeLabelOf(widget()).value_or(-1);
        return place;
    }
};

// A plain widget holding a history list box, as the preview's inner area does. Screen readers
// meet the real list where the box stands, and never the box: it only stands in for the list
// until the list is first wanted, and being asked for is such a want.
class ListHostAccessible : public QAccessibleWidget {
public:
    explicit ListHostAccessible(QWidget* host) : QAccessibleWidget(host) {}
    ~ListHostAccessible() override {
        // Qt drops an interface together with its object, but the group has no object, so it would
        // stay registered after its host unless deleted here. An id of 0 means it was never made.
        if (group_ != 0) {
            QAccessible::deleteAccessibleInterface(group_);
        }
    }

    static bool holdsListBox(const QWidget* widget) {
        // Looks at direct children only, as shown() does; a box nested deeper does not make the
        // widget a host.
        return !widget->findChildren<ListBox*>(Qt::FindDirectChildrenOnly).isEmpty();
    }

    int childCount() const override { return int(shown().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> children = shown();
        return index >= 0 && index < children.size() ? children[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return int(shown().indexOf(child));
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QList<QAccessibleInterface*> children = shown();
        // Later siblings are stacked above earlier ones, so the search runs backwards to find the
        // topmost child at the point. Entries can be null where a widget has no interface.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (*it && (*it)->isValid() && (*it)->rect().contains(x, y)) {
                return *it;
            }
        }
        return nullptr;
    }

private:
    // The group of the samples, made when first wanted; nothing where there are no samples.
    QAccessibleInterface* group() const {
        // The id is kept only for a group that has samples. An attempt made before the window has
        // filed them leaves it 0, and the next call tries again.
        if (group_ == 0) {
            auto* made = new RoleGroupAccessible(widget());
            if (made->samples().isEmpty()) {
                // Plain delete is right only because the group has not been registered; from then
                // on Qt owns it and it goes by its id.
                delete made;
                return nullptr;
            }
            group_ = QAccessible::registerAccessibleInterface(made);
        }
        return QAccessible::accessibleInterface(group_);
    }

    // Turns the widget's real children into those a reader meets. With a box, its list, four
    // samples and one other widget, the 7 become 3: the box gives its list, the list itself is
    // skipped, the first sample gives the group, the other three are skipped, and the last widget
    // stays. childCount(), child(), indexOfChild() and childAt() all go through here, so their
    // indices agree.
    QList<QAccessibleInterface*> shown() const {
        const QList<ListBox*> boxes = widget()->findChildren<ListBox*>(Qt::FindDirectChildrenOnly);
        const frmmain* window = windowOf(widget());
        QList<QAccessibleInterface*> children;
        // Making a list adds it right behind its box, so the count is asked each time.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            QObject* object = child ? child->object() : nullptr;
            if (auto* box = qobject_cast<ListBox*>(object)) {
                child = QAccessible::queryAccessibleInterface(box->view());
            } else if (window && window->sampleOf(object)) {
                QAccessibleInterface* samples = group();
                // The group stands where the first sample was. With no group yet, the samples are
                // left out rather than listed singly.
                if (!samples || children.contains(samples)) {
                    continue;
                }
                child = samples;
            } else if (std::any_of(boxes.cbegin(), boxes.cend(), [object](const ListBox* box) {
                           return object && box->madeView() == object;
                       })) {
                continue;
            }
            children.append(child);
        }
        return children;
    }

    mutable QAccessible::Id group_ = 0;
};

// An HSV bar: its value with the range and step its keys use, and its unit in its description.
class BarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BarAccessible(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && isColourBar()) {
            return barRangeSpoken(bar()->index());
        }
        return QAccessibleWidget::text(t);
    }

    // Qt reaches the value functions only through this cast. The static_cast matters: with two
    // base classes, the value interface lies at another address than this, and a void pointer
    // cannot correct that later.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar()->value(); }
    // setValue() clamps to the bar's range, and with the thumb up a different value emits
    // changed(), just as a key press does.
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    ScrollBar* bar() const { return static_cast<ScrollBar*>(widget()); }
    // The strip's own bar is vertical.
    bool isColourBar() const { return bar()->orientation() == Qt::Horizontal && windowOf(bar()); }
};

// The main window, whose last child is the notification that announcements show in.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    // The notification comes after the base class's children: with 12 of those it has index 12 and
    // the count is 13. child() and indexOfChild() must keep to the same place.
    int childCount() const override { return QAccessibleWidget::childCount() + (notice() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (QAccessibleInterface* last = notice();
            last && index == QAccessibleWidget::childCount()) {
            return last;
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child == notice()) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    // Nothing while the window is still being built.
    QAccessibleInterface* notice() const {
        auto* window = qobject_cast<frmmain*>(widget());
        return window && window->hasAnnouncer() ? window->announcer().notice() : nullptr;
    }
};

// Qt calls this with the object's own class name and then with each base class's in turn, until an
// interface is returned. So a name here also covers derived classes, the casts below hold, and
// null leaves the widget to the next name or to Qt's own interfaces.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("frmmain")) {
        return new WindowAccessible(widget);
    }
    if (className == QLatin1String("ScrollBar")) {
        return new BarAccessible(static_cast<ScrollBar*>(widget));
    }
    if (className == QLatin1String("Label")) {
        return new LabelAccessible(static_cast<Label*>(widget));
    }
    if (className == QLatin1String("PictureBox")) {
        return new StripAccessible(static_cast<PictureBox*>(widget));
    }
    // Any widget not answered under a more derived name gets here as QWidget, so the test for a
    // list box is what keeps ordinary widgets with Qt's interface.
    if (className == QLatin1String("QWidget") && ListHostAccessible::holdsListBox(widget)) {
        return new ListHostAccessible(widget);
    }
    return nullptr;
}

// With no assistive technology active, no event is built. The event can live on the stack because
// it is used up before updateAccessibility() returns.
void notify(QWidget* control, QAccessible::Event type) {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(control, type);
        QAccessible::updateAccessibility(&event);
    }
}

void notifyChecked(QWidget* control) {
    if (QAccessible::isActive()) {
        // The flag says that the checked state changed, not what it is now, so the same event
        // serves the sample that was checked and the one that no longer is.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(control, changed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void installAccessibility() {
    // Qt keeps a list of factories; taking ours out first keeps it there once.
    QAccessible::removeFactory(accessibleFor);
    QAccessible::installFactory(accessibleFor);
}

// To be called once, as a second call would connect everything again. The connected functions keep
// a reference to controls, which must therefore live as long as the window sends signals.
void describeForAccessibility(frmmain& window, const frmmainControls& controls) {
    // Bars 0, 1 and 2 take captions 0, 1 and 2 with the title of frame 0; bars 3, 4 and 5 take
    // captions 5, 4 and 3 with the title of frame 1. The title tells a bar from its counterpart in
    // the other frame.
    for (int i = 0; i < 6; ++i) {
        // The text frame lists its captions bottom-up; a short caption has its full words as
        // its accessible name.
        const Label* caption = controls.lbl01[i < 3 ? i : 8 - i];
        const QString words =
            caption->accessibleName().isEmpty() ? caption->caption() : caption->accessibleName();
        controls.HSrhsv[i]->setAccessibleName(
            QCoreApplication::translate("Accessibility", "%1 %2", "frame caption, bar caption")
                .arg(controls.frmback[i < 3 ? 0 : 1]->title(), words));
    }
    controls.VSr01->setAccessibleName(
        QCoreApplication::translate("Accessibility", "パレットのスクロール"));
    controls.Lstcolor->setListName(QCoreApplication::translate("Accessibility", "履歴"));
    controls.picmain[0]->setAccessibleName(
        QCoreApplication::translate("Accessibility", "プレビュー"));

    for (int i = 0; i < 2; ++i) {
        Label* code = controls.lblcolor[i];
        // A code label's name begins with the caption above it, so a change of that caption
        // renames the code label although its own text is the same.
        QObject::connect(controls.lbl02[i], &Label::captionChanged, code,
                         [code] { notify(code, QAccessible::NameChanged); });
    }
    // The samples' descriptions carry their colour and its contrast on the background.
    auto describeContrast = [&controls] {
        for (Label* sample : controls.lblmoji) {
            notify(sample, QAccessible::DescriptionChanged);
        }
        notify(controls.lblcolor[1], QAccessible::DescriptionChanged);
    };
    // After the window's own rendering of the change, connected before this.
    QObject::connect(&window.controller(), &PageController::changed, &window,
                     [&controls, describeContrast](const PageChange& change) {
                         if (change.selection) {
                             // Every sample is told, since a new selection changes two of them and
                             // the change does not say which was selected before.
                             for (Label* sample : controls.lblmoji) {
                                 notifyChecked(sample);
                             }
                         }
                         // The page's new background, not its drawing, which waits for a frame.
                         if (change.background != PageChange::BackgroundSource::None) {
                             describeContrast();
                         }
                     });
    for (Label* sample : controls.lblmoji) {
        // One sample's new colour announces the descriptions of all of them; the function takes no
        // arguments, so whatever the signal carries is dropped.
        QObject::connect(sample, &Label::foreColorChanged, &window, describeContrast);
    }
    QObject::connect(&window.keyboard(), &KeyboardAccess::swatchFocused, &window,
                     [&controls](int k) {
                         if (QAccessible::isActive()) {
                             // The focus is on a swatch inside the strip, so the event names the
                             // strip's widget and the swatch as its child k, which must be the
                             // index that the strip's interface uses. notify() cannot name a
                             // child, hence the event made here.
                             QAccessibleEvent event(controls.picmain[1], QAccessible::Focus);
                             event.setChild(k);
                             QAccessible::updateAccessibility(&event);
                         }
                     });
}
