#pragma once

#include "colour/Palette.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>

#include <array>

class PictureBox;
class frmmain;

// A picture surface for screen readers. The strip is a list of the 216 swatches, each made
// when it is first asked for; the preview is a pane and the hidden holders are pictures. Which
// one a surface is, is asked at each call: Qt may make the interface before the window has
// filed the surface in its array.
class StripAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(StripAccessible)
public:
    explicit StripAccessible(PictureBox* surface);
    ~StripAccessible() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    // The window whose strip this surface is, or nullptr for any other surface.
    frmmain* stripWindow() const;

    mutable std::array<QAccessible::Id, kPaletteSize> swatches_{};
};

// One swatch of the strip: named by its code, described by its place. Its first action picks
// it as the background, as a left click does; another picks it for the selected role.
class SwatchAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
    Q_DECLARE_TR_FUNCTIONS(SwatchAccessible)
public:
    SwatchAccessible(PictureBox* strip, int index);

    int index() const { return index_; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QString localizedActionName(const QString& action) const override;
    QString localizedActionDescription(const QString& action) const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

    // The action that picks the swatch for the selected text role.
    static QString pickForRoleAction();

private:
    frmmain* owner() const;

    QPointer<PictureBox> strip_;
    int index_;
};
