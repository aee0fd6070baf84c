/*
 * Builds a form's widgets from its control table and later sets their captions. buildControls
 * walks the table in order and creates each widget under the form or under a container made
 * earlier in the same pass. It names each widget by designName, then either gives it a twips place
 * or adds it to its container's box layout. Frames, Panels and Custom widgets are remembered by
 * name so that later entries can go inside them. applyCaptions and controlNamed find controls
 * again by those design names, and every table mistake ends in tableFault, which throws
 * std::logic_error.
 */
#include "FormBuilder.h"

#include "platform/ui/Twips.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <map>

namespace platform::forms {

namespace {

// Frames draw their title on the top line, as the designs expect: the
// designed places of a frame's controls leave room for half a line of text
// above them, not for a title row above the frame.
const char* const kFrameStyle = "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
                                "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }";

// The style sheet is set on each frame right after it is made, before any control is placed in it.
QWidget* newFrame(QWidget* parent)
{
    auto* frame = new QGroupBox(parent);
    frame->setStyleSheet(QString::fromLatin1(kFrameStyle));
    return frame;
}

// Being [[noreturn]], it can end createWidget and controlNamed where they would otherwise have to
// return a value.
[[noreturn]] void tableFault(const QString& what) { throw std::logic_error(what.toStdString()); }

// Each new widget is owned by parent. A Custom entry must carry a create function, or the table is
// rejected.
QWidget* createWidget(const ControlDesign& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::Frame: return newFrame(parent);
    case ControlKind::Panel: return new QWidget(parent);
    case ControlKind::Label: return new QLabel(parent);
    case ControlKind::CommandButton: return new QPushButton(parent);
    case ControlKind::OptionButton: return new QRadioButton(parent);
    case ControlKind::CheckBox: return new QCheckBox(parent);
    case ControlKind::TextBox: return new QLineEdit(parent);
    case ControlKind::ComboBox: return new QComboBox(parent);
    case ControlKind::ListBox: return new QListWidget(parent);
    case ControlKind::Custom:
        if (!control.create)
            tableFault(QStringLiteral("custom control %1 has no create").arg(designName(control)));
        return control.create(parent);
    }
    // Reached only for a value outside the named kinds, such as one cast from an integer, because
    // the switch returns for every named kind.
    tableFault(QStringLiteral("control %1 has an unknown kind").arg(designName(control)));
}

// The container's layout, made on its first control without a place.
QBoxLayout& layoutOf(QWidget& container, Arrange arrange)
{
    // An existing box layout is reused, so the first control without a place fixes the container's
    // direction and later arrange values are ignored.
    if (auto* box = qobject_cast<QBoxLayout*>(container.layout()))
        return *box;
    const auto direction = arrange == Arrange::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The layout is created with the container as its parent, so the container owns it and uses
    // it.
    return *new QBoxLayout(direction, &container);
}

} // namespace

// Relies on table order: containers holds only widgets already made, so a container must come
// before its children. For example, Frame "fra" followed by Label "lbl" with container "fra"
// works, but in the reverse order the label's lookup fails and the call throws.
void buildControls(QWidget& form, std::span<const ControlDesign> controls, Arrange arrange)
{
    // Containers made so far, with the way each lays out its controls.
    std::map<QString, std::pair<QWidget*, Arrange>> containers;
    for (const ControlDesign& control : controls) {
        QWidget* parent = &form;
        Arrange parentArrange = arrange;
        if (control.container) {
            const auto it = containers.find(QString::fromUtf8(control.container));
            if (it == containers.end())
                tableFault(QStringLiteral("control %1: no container %2 before it")
                               .arg(designName(control), QString::fromUtf8(control.container)));
            // The child is created under the container and laid out in the direction that the
            // container's own entry asked for.
            std::tie(parent, parentArrange) = it->second;
        }
        QWidget* widget = createWidget(control, parent);
        // The name is set before the container map is filled, so the map key is the full design
        // name: name "op" with index 3 is stored as "op3".
        widget->setObjectName(designName(control));
        if (control.place)
            widget->setGeometry(twipsToPixels(*control.place));
        else
            layoutOf(*parent, parentArrange).addWidget(widget);
        // A fixed design text. A catalogue caption set later through applyCaptions replaces it,
        // because both go through setCaption.
        if (control.text)
            setCaption(*widget, QString::fromUtf8(control.text));
        // A custom widget may hold controls too (a band of a cool bar).
        if (control.kind == ControlKind::Frame || control.kind == ControlKind::Panel
            || control.kind == ControlKind::Custom)
            containers[widget->objectName()] = {widget, control.arrange};
    }
}

// Finds each control again with control<QWidget>, so it must run after buildControls. A missing
// widget, or one that shows no caption, throws; entries without a caption number are skipped.
void applyCaptions(QWidget& form, std::span<const ControlDesign> controls, const CaptionLookup& text)
{
    for (const ControlDesign& designed : controls)
        if (designed.caption)
            setCaption(control<QWidget>(form, designName(designed)), text(*designed.caption));
}

// A linear search by designName, so an element of a control array matches "op3", not "op".
const ControlDesign& controlNamed(std::span<const ControlDesign> controls, const QString& name)
{
    for (const ControlDesign& control : controls)
        if (designName(control) == name)
            return control;
    tableFault(QStringLiteral("no control %1 in the table").arg(name));
}

void setCaption(QWidget& control, const QString& caption)
{
    // The caption goes to a frame's title, to a push, radio or check button's text, to a label or
    // to a line edit. Any other widget, such as a Panel, ComboBox or ListBox, throws.
    if (auto* frame = qobject_cast<QGroupBox*>(&control))
        frame->setTitle(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(caption);
    else if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->setText(caption);
    else
        tableFault(QStringLiteral("control %1 shows no caption").arg(control.objectName()));
}

} // namespace platform::forms
