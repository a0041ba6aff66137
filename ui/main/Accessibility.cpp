#include "ui/main/Accessibility.h"

#include "colour/Palette.h"
#include "ui/main/KeyboardAccess.h"
#include "ui/main/PageController.h"
#include "ui/main/StripAccessible.h"
#include "ui/main/frmmain.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QListWidget>

#include <algorithm>

namespace {

frmmain* windowOf(const QWidget* widget) {
    return widget ? qobject_cast<frmmain*>(widget->window()) : nullptr;
}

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
            const std::string code = colourFields(label()->foreColor()).code;
            return tr("#%1 %2").arg(QString::fromStdString(code), label()->toolTip());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const Place place = where();
        if (place.sample >= 0) {
            state.checkable = true;
            state.checked = place.window->controller().page().MojiIndex() == place.sample;
        }
        return state;
    }

    QStringList actionNames() const override {
        const Place place = where();
        if (place.sample < 0 && place.code < 0) {
            return QAccessibleWidget::actionNames();
        }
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
        if (action != pressAction() || (place.sample < 0 && place.code < 0)) {
            QAccessibleWidget::doAction(action);
        } else if (place.sample >= 0) {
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
    struct Place {
        frmmain* window = nullptr;
        int sample = -1;
        int code = -1;
    };

    Label* label() const { return static_cast<Label*>(widget()); }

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

    static bool holdsListBox(const QWidget* widget) {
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
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (*it && (*it)->isValid() && (*it)->rect().contains(x, y)) {
                return *it;
            }
        }
        return nullptr;
    }

private:
    QList<QAccessibleInterface*> shown() const {
        const QList<ListBox*> boxes = widget()->findChildren<ListBox*>(Qt::FindDirectChildrenOnly);
        QList<QAccessibleInterface*> children;
        // Making a list adds it right behind its box, so the count is asked each time.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            QObject* object = child ? child->object() : nullptr;
            if (auto* box = qobject_cast<ListBox*>(object)) {
                child = QAccessible::queryAccessibleInterface(box->view());
            } else if (std::any_of(boxes.cbegin(), boxes.cend(), [object](const ListBox* box) {
                           return object && box->madeView() == object;
                       })) {
                continue;
            }
            children.append(child);
        }
        return children;
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("frmmain")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("Label")) {
        return new LabelAccessible(static_cast<Label*>(widget));
    }
    if (className == QLatin1String("PictureBox")) {
        return new StripAccessible(static_cast<PictureBox*>(widget));
    }
    if (className == QLatin1String("QWidget") && ListHostAccessible::holdsListBox(widget)) {
        return new ListHostAccessible(widget);
    }
    return nullptr;
}

void notify(QWidget* control, QAccessible::Event type) {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(control, type);
        QAccessible::updateAccessibility(&event);
    }
}

void notifyChecked(QWidget* control) {
    if (QAccessible::isActive()) {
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

void describeForAccessibility(frmmain& window, const frmmainControls& controls) {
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
        QObject::connect(sample, &Label::foreColorChanged, &window, describeContrast);
    }
    QObject::connect(&window.keyboard(), &KeyboardAccess::swatchFocused, &window,
                     [&controls](int k) {
                         if (QAccessible::isActive()) {
                             QAccessibleEvent event(controls.picmain[1], QAccessible::Focus);
                             event.setChild(k);
                             QAccessible::updateAccessibility(&event);
                         }
                     });
}
