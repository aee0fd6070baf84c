/*
 * Builds the step-function selection dialog from a table of twip places, then wires the toolbar,
 * the two buttons and the tree's signals to handlers guarded by name. Two modes share the member
 * state: in normal mode (mode_ 1) a choice sets retValue_ and closes the dialog, and in
 * button-edit mode (mode_ 0) node background colours stand for the list's Hidden flags until
 * Update writes them back. isMouseClick_ is set by mouse-down and cleared by key-down, so only a
 * mouse click on a prompt node asks for a step number. Form_Load needs its order: InitForm sets
 * promptText_ before BuildTree uses it, and CreateImageList runs before CreateToolbar, which takes
 * its icons from the images.
 */
#include "fSelStepKino.h"

#include "MessageNumbers.h"
#include "mMOD.h"
#include "mMODTree.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "util/method/Trap.h"

#include "platform/errors/EventGuard.h"
#include "platform/forms/ControlDesign.h"
#include "platform/forms/FormBuilder.h"
#include "platform/text/Val.h"
#include "platform/tree/ImageList.h"
#include "platform/tree/NodeKeys.h"
#include "platform/tree/SelectionTree.h"
#include "platform/tree/TreeErrors.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

namespace Sorvi27 {

namespace {

using platform::forms::control;
using platform::forms::ControlDesign;
using platform::forms::ControlKind;
using platform::tree::SelectionNode;

constexpr auto kButton = ControlKind::CommandButton;

// Returns a fixed toolbar of icon-only 16-pixel buttons. The parent owns it through Qt parenting,
// and the constructor later finds it by the name "tBar".
QWidget* makeToolbar(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

// Places in twips; the tree follows the window's size.
const ControlDesign kControls[] = {
    {.kind = ControlKind::Custom, .name = "tBar", .place = QRect(45, 45, 1620, 390), .create = &makeToolbar},
    {.kind = kButton, .name = "BTN", .index = 1, .place = QRect(1740, 60, 1335, 330)},
    {.kind = kButton, .name = "BTN", .index = 2, .place = QRect(3180, 60, 1335, 330)},
    {.kind = ControlKind::Custom,
     .name = "tv",
     .place = QRect(30, 450, 4650, 5400),
     .create = &platform::forms::make<platform::tree::SelectionTree>},
};

// The pictures of the nodes and of the toolbar.
constexpr TreeImage kImages[] = {
    {"keyParent", 6}, {"keyRArrowRed", 7}, {"keyRArrow2", 8},     {"keyRArrowBlue", 9},
    {"keyFIND", 10},  {"keyOption", 11},   {"keyCHANGEMODE", 12}, {"keyHAND1", 15},
};

// The toolbar's buttons: key and tooltip (0: none).
struct ToolSpec {
    const char* key;
    int32_t tooltip;
};
// The order here is relied on by position: 0 is the Find button that Ctrl+F uses, 1 the Option
// button under which the menu opens, 2 the checkable mode toggle and 3 the mark-all button, which
// is only enabled in edit mode.
constexpr ToolSpec kTools[] = {{"keyFIND", 105}, {"keyOption", 0}, {"keyCHANGEMODE", 106}, {"keyHAND1", 329}};

constexpr int32_t kResTitle = 121;
constexpr int32_t kResSelect = 117;
constexpr int32_t kResCancel = 118;
constexpr int32_t kResFindPrompt = 101;
constexpr int32_t kResStepPrompt = 103;
constexpr int32_t kResPromptNode = 104;

// The tree's place in the window, in pixels.
constexpr int kTreeTop = 30;
constexpr int kTreeSides = 4;
constexpr int kTreeBelow = 34;

// Step numbers and the codes made from them.
constexpr int32_t kFirstStep = 1;
// A worked code: step 1 under "JMP" gives 1 + kJumpBase = -32768, the int16_t minimum, and step
// 192 under "CALL" gives 192 - 16385 = -16193. Both fit the int16_t answer.
constexpr int32_t kLastStep = 192;
constexpr int32_t kCallBase = -16385; // &HC000 - 1 as a signed 16-bit value
constexpr int32_t kJumpBase = -32769; // &H8000 - 1
// An answer this long is too large whatever its value.
constexpr int kLongestAnswer = 4;

const QString kCall = QStringLiteral("CALL");

// Button-edit mode: the marks (node background) and the tree's background.
constexpr int32_t kNotOffered = 255;   // red
constexpr int32_t kOffered = 0xFFFFFF; // white
constexpr int32_t kButtonFace = static_cast<int32_t>(0x80000000u + 15);
constexpr int32_t kResEditTitle = 357;
constexpr int32_t kResNormalTitle = 358;
constexpr int32_t kResUpdate = 99;
constexpr int32_t kResSelectAgain = 100;

// What a step-number answer is.
enum class StepAnswer { Number, NotNumeric, TooLong, OutOfRange };

// Writes step only when the result is Number. The checks run in this order, so "abc12" is
// NotNumeric rather than TooLong, and "00001" is TooLong even though its value is 1.
StepAnswer judge(const QString& answer, int32_t& step)
{
    double value = 0;
    try {
        value = platform::NumberOf(answer);
    } catch (const platform::RuntimeError&) {
        return StepAnswer::NotNumeric;
    }
    if (answer.size() > kLongestAnswer)
        return StepAnswer::TooLong;
    // Rounds half to even: "2.5" gives step 2, "1.5" gives 2, and "0.5" gives 0, which is out of
    // range.
    const double rounded = platform::roundHalfEven(value);
    if (rounded < kFirstStep || rounded > kLastStep)
        return StepAnswer::OutOfRange;
    step = static_cast<int32_t>(rounded);
    return StepAnswer::Number;
}

} // namespace

// The handlers look controls up by the names given in kControls, so those names and these lookups
// must stay the same.
fSelStepKino::fSelStepKino(QWidget* parent) : SelectionForm(eSelStepIn, eSelStepOut, parent)
{
    setObjectName(QStringLiteral("fSelStepKino"));
    platform::forms::buildControls(*this, kControls);
    attachTree();
    tBar_ = &control<QToolBar>(*this, QStringLiteral("tBar"));
    connect(tBar_, &QToolBar::actionTriggered, this, [this](QAction* action) {
        platform::guarded(QStringLiteral("tBar_ButtonClick"), [&] { tBar_ButtonClick(action->objectName()); });
    });
    auto& select = control<QPushButton>(*this, QStringLiteral("BTN1"));
    // Makes Select the default button, so Enter presses it when the tree does not take the key
    // itself.
    select.setDefault(true);
    for (int index : {1, 2})
        connect(&control<QPushButton>(*this, QStringLiteral("BTN%1").arg(index)), &QPushButton::clicked, this,
                [this, index] { platform::guarded(QStringLiteral("BTN_Click"), [&] { BTN_Click(index); }); });

    platform::tree::SelectionTree& tree = tv();
    connect(&tree, &platform::tree::SelectionTree::NodeClick, this, [this](SelectionNode* node) {
        platform::guarded(QStringLiteral("tv_NodeClick"), [&] { tv_NodeClick(node); });
    });
    // Records a mouse press only in normal mode. NodeClick_NotEditOp then knows the selection came
    // from the mouse.
    connect(&tree, &platform::tree::SelectionTree::MouseDown, this, [this](int32_t, int32_t, int32_t, int32_t) {
        if (mode_ == 1)
            isMouseClick_ = true;
    });
    // A key press in normal mode clears the flag, so a prompt reached with the arrow keys does not
    // open the step-number box.
    connect(&tree, &platform::tree::SelectionTree::KeyDown, this, [this](int32_t&, int32_t) {
        if (mode_ == 1)
            isMouseClick_ = false;
    });
    connect(&tree, &platform::tree::SelectionTree::KeyPress, this, [this](int32_t& keyAscii) {
        platform::guarded(QStringLiteral("tv_KeyPress"), [&] { tv_KeyPress(keyAscii); });
    });
    connect(&tree, &platform::tree::SelectionTree::Confirm, this,
            [this] { platform::guarded(QStringLiteral("tv_DblClick"), [&] { tv_Confirm(); }); });

    // The dialog sees key presses before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Sizes the tree from the window's size now, so the first showing needs no resize event.
    LayoutTree();
}

void fSelStepKino::Load()
{
    if (!IsLoaded())
        Form_Load();
}

void fSelStepKino::Form_Load()
{
    MoveToPlace();
    InitForm();
    CreateImageList(kImages);
    SetTreeStyle();
    CreateToolbar();
    // The tree is built only on the first opening and kept for later ones; ClearStepTagVariant
    // empties the prompts between openings.
    if (tv().Nodes().Count() == 0)
        BuildTree(In_or_Out(), false);
    setLoaded(true);
    // Entering edit mode through the toolbar handler also checks the mode button, just as a click
    // on it would.
    if (changeTodEditMode_)
        tBar_ButtonClick(QStringLiteral("keyCHANGEMODE"));
}

void fSelStepKino::InitForm()
{
    // promptText_ must be set here, before any tree is built, because AddPrompts labels the prompt
    // nodes with it and later checks compare node text against it.
    mode_ = 1;
    promptText_ = catalogueText(kResPromptNode);
    SetCaptions();
}

void fSelStepKino::SetCaptions()
{
    setWindowTitle(catalogueText(kResTitle));
    control<QPushButton>(*this, QStringLiteral("BTN1")).setText(catalogueText(kResSelect));
    control<QPushButton>(*this, QStringLiteral("BTN2")).setText(catalogueText(kResCancel));
}

void fSelStepKino::CreateToolbar()
{
    // Returns early when the toolbar already has actions, so a repeated Form_Load does not add the
    // buttons twice.
    if (!tBar_->actions().isEmpty())
        return;
    for (const ToolSpec& tool : kTools) {
        const QString key = QString::fromLatin1(tool.key);
        QAction* action = tBar_->addAction(QIcon(images().Picture(key)), QString());
        action->setObjectName(key);
        if (tool.tooltip != 0)
            action->setToolTip(catalogueText(tool.tooltip));
        if (QWidget* button = tBar_->widgetForAction(action))
            button->installEventFilter(this);
    }
    // Indices 2 and 3 follow the order of kTools.
    tBar_->actions().at(2)->setCheckable(true);
    tBar_->actions().at(3)->setEnabled(false);
}

void fSelStepKino::BuildTree(int32_t inOrOut, bool expand)
{
    Ostrel7::trapped(reporter(), QStringLiteral("BuildTree"), [&] {
        // When BuildNodes fails it adds no prompts and does no expanding; the trap wrapper handles
        // anything thrown below.
        if (!BuildNodes(mMOD::kChildStep))
            return;
        AddPrompts(inOrOut);
        if (state().DoesExpandInOpening || expand)
            mMOD::ExpandRoot(tv(), dicParentKeys);
    });
}

// The prompt nodes under the categories whose codes are made from a step
// number: "STEP" in the input dialog, "JMP" and "CALL" in the output dialog.
// A list without such a category raises "element not found".
void fSelStepKino::AddPrompts(int32_t inOrOut)
{
    platform::tree::SelectionNodes& nodes = tv().Nodes();
    const auto addPrompt = [&](const char* category, const QString& key) {
        // CategoryItem raises when the category is missing, and the trap around BuildTree reports
        // that error.
        SelectionNode* parent = nodes.CategoryItem(platform::tree::categoryKey(QString::fromLatin1(category)));
        nodes.Add(parent, platform::tree::Relationship::Child, key, promptText_);
    };
    // Any value other than 1 or 2 adds no prompts.
    if (inOrOut == 1) {
        addPrompt("STEP", platform::tree::kStepInputKey);
    } else if (inOrOut == 2) {
        addPrompt("JMP", platform::tree::kStepInputKey);
        addPrompt("CALL", platform::tree::kStepInput2Key);
    }
}

bool fSelStepKino::DoesChangeEditMode()
{
    return Ostrel7::trapped(reporter(), QStringLiteral("DoesChangeEditMode"), [&] {
        // Any level-2 node that is not a prompt means the tree already offers a function, so edit
        // mode is not needed.
        for (const SelectionNode* node : tv().Nodes())
            if (node->Level() == 2 && node->Text() != promptText_)
                return false;
        if (!state().AskInEditingMode)
            return true;
        // Every answer except No counts as consent.
        return mMOD::ShowMessage(Msg::kNoSelectableKeys, MsgKind::kYesNo).toInt() != platform::vbNo;
    });
}

void fSelStepKino::ClearStepTagVariant()
{
    Ostrel7::trapped(reporter(), QStringLiteral("ClearStepTagVariant"), [&] {
        // A dialog never built has no prompts to empty: its first opening builds them.
        platform::tree::SelectionNodes& nodes = tv().Nodes();
        if (nodes.Count() == 0)
            return;
        // Both prompts: a CALL number entered before must not answer again unasked.
        if (SelectionNode* call = nodes.Find(platform::tree::kStepInput2Key))
            call->setTagVariant(0);
        // The "STEP"/"JMP" prompt is looked up with ChildItem and is expected to exist; the "CALL"
        // prompt is only in the output dialog, so Find lets it be absent.
        nodes.ChildItem(platform::tree::kStepInputKey)->setTagVariant(0);
    });
}

void fSelStepKino::setDoesKillCUNT(bool kill)
{
    Ostrel7::trapped(reporter(), QStringLiteral("DoesKillCUNT"), [&] {
        const QString count = QStringLiteral("COUNT");
        // The category is found by key, and its children are found by their parent's text.
        tv().Nodes().CategoryItem(platform::tree::categoryKey(count))->setVisible(!kill);
        for (SelectionNode* node : tv().Nodes())
            if (node->Parent() && node->Parent()->Text() == count)
                node->setVisible(!kill);
    });
}

void fSelStepKino::BTN_Click(int index)
{
    // The registry data is saved before either button acts, in both modes.
    SaveRegData();
    // In edit mode both buttons leave the mode and keep the dialog open: Select applies the marks,
    // Cancel drops them.
    if (mode_ == 0)
        ChangeModeOp(1, index == 1);
    else if (index == 1)
        OKOp1();
    else
        Cancel();
}

void fSelStepKino::OKOp1()
{
    Ostrel7::trapped(reporter(), QStringLiteral("OKOp1"), [&] {
        SelectionNode* node = tv().SelectedItem();
        if (!node) {
            mMOD::ShowMessage(Msg::kSelectAgain, MsgKind::kExclamation);
            return;
        }
        if (node->Level() == 1) {
            mMOD::ShowMessage(Msg::kCannotSelectCategory, MsgKind::kExclamation);
            tv().setFocus();
            return;
        }
        // A prompt whose tag is still 0 has no step number yet, so it cannot be the answer.
        if (node->Text() == promptText_ && node->TagVariant().toInt() == 0) {
            mMOD::ShowMessage(Msg::kInputStepValue, MsgKind::kExclamation);
            return;
        }
        // Converts the tag to int16_t. A prompt code such as 5 + kJumpBase = -32764 fits, and so
        // does a plain function Value.
        retValue_ = platform::toWhole<int16_t>(node->TagVariant().toDouble());
        QDialog::done(QDialog::Accepted);
    });
}

void fSelStepKino::Cancel()
{
    retValue_ = orgValue_;
    QDialog::done(QDialog::Rejected);
}

void fSelStepKino::CloseBox()
{
    // The marks are dropped and the window closes as Cancel.
    SaveRegData();
    // Leaves edit mode without applying, so the list's flags stay as they were.
    if (mode_ == 0)
        ChangeModeOp(1, false);
    Cancel();
}

void fSelStepKino::tv_NodeClick(SelectionNode* node)
{
    if (mode_ == 1)
        NodeClick_NotEditOp();
    else
        NodeClick_EditOp(node);
}

// A mouse click on a prompt node asks for the step number and answers its
// code at once; a prompt reached with the keys asks nothing.
void fSelStepKino::NodeClick_NotEditOp()
{
    Ostrel7::trapped(reporter(), QStringLiteral("NodeClick_NotEditOp"), [&] {
        SelectionNode* node = tv().SelectedItem();
        // Asks nothing for a keyboard selection, a missing selection, or a node that is not a
        // prompt.
        if (!isMouseClick_ || !node || node->Text() != promptText_)
            return;
        const int32_t step = AskStepNumber();
        if (step == 0)
            return;
        // The parent's text picks the base. For example, step 5 under "CALL" stores 5 - 16385 =
        // -16380, and under "JMP" or "STEP" it stores 5 - 32769 = -32764.
        const bool call = node->Parent() && node->Parent()->Text() == kCall;
        node->setTagVariant(step + (call ? kCallBase : kJumpBase));
        // Mode is 1 here, so this goes on to OKOp1, which reads the tag just stored and closes the
        // dialog.
        BTN_Click(1);
    });
}

int32_t fSelStepKino::AskStepNumber()
{
    const QString crlf = QStringLiteral("\r\n");
    const QString prompt = catalogueText(kResStepPrompt) + crlf + crlf + QStringLiteral("min = 1") + crlf
        + QStringLiteral("max = ") + QString::number(kLastStep);
    // Asks again after each invalid answer until it gets a valid number or an empty reply.
    for (;;) {
        const QString answer = platform::ui().inputBox(prompt, mMOD::LibraryTitle(), QString());
        // An empty reply (Cancel or no text) returns 0, and the caller leaves the prompt
        // unchanged.
        if (answer.isEmpty())
            return 0;
        int32_t step = 0;
        switch (judge(answer, step)) {
        case StepAnswer::Number: return step;
        case StepAnswer::NotNumeric: mMOD::ShowMessage(Msg::kInputStepNumber, MsgKind::kExclamation); break;
        case StepAnswer::TooLong: mMOD::ShowMessage(Msg::kValueTooLarge, MsgKind::kExclamation); break;
        case StepAnswer::OutOfRange: mMOD::ShowMessage(Msg::kStepOutOfRange, MsgKind::kExclamation); break;
        }
    }
}

void fSelStepKino::tBar_ButtonClick(const QString& key)
{
    if (key == QLatin1String("keyFIND")) {
        Find(kResFindPrompt);
    } else if (key == QLatin1String("keyOption")) {
        const QWidget* button = tBar_->widgetForAction(tBar_->actions().at(1));
        // The button's geometry is relative to the toolbar, so adding the toolbar's position puts
        // the menu just below the button in dialog coordinates.
        ShowOptionMenu(tBar_->pos() + button->geometry().bottomLeft() + QPoint(0, 1));
    } else if (key == QLatin1String("keyCHANGEMODE")) {
        tool("keyCHANGEMODE")->setChecked(true);
        ChangeModeOp(0, false);
    } else if (key == QLatin1String("keyHAND1")) {
        // The first press passes false, which marks every node offered (white); the next press
        // marks all red, and so on.
        ChangeAllSelctions(isAllSelected_);
        isAllSelected_ = !isAllSelected_;
    }
}

QAction* fSelStepKino::tool(const char* key) const
{
    // Finds the action by the object name that CreateToolbar gave it from its key.
    auto* action = tBar_->findChild<QAction*>(QString::fromLatin1(key));
    if (!action)
        throw platform::tree::treeError(platform::tree::errElementNotFound);
    return action;
}

// ---- button-edit mode ----------------------------------------------------------

void fSelStepKino::ChangeModeOp(int32_t mode, bool apply)
{
    Ostrel7::trapped(reporter(), QStringLiteral("ChangeModeOp"), [&] {
        auto& select = control<QPushButton>(*this, QStringLiteral("BTN1"));
        if (mode == 0) {
            mode_ = 0;
            setWindowTitle(catalogueText(kResEditTitle));
            tv().setBackColor(kButtonFace);
            select.setText(catalogueText(kResUpdate));
            if (state().AskInEditingMode)
                mMOD::ShowMessage(Msg::kEditMode, MsgKind::kInformation);
            // Disables every toolbar action and then enables only mark-all, so the Find, Option
            // and mode buttons cannot be used while editing.
            EnabledAllButton(false);
            tool("keyHAND1")->setEnabled(true);
            ReMakeTreeToEdit();
        } else {
            mode_ = 1;
            setWindowTitle(catalogueText(kResNormalTitle));
            tv().setBackColor(kOffered);
            select.setText(catalogueText(kResSelectAgain));
            EnabledAllButton(true);
            tool("keyHAND1")->setEnabled(false);
            tool("keyCHANGEMODE")->setChecked(false);
            // The marks are written before the rebuild, so the new normal tree offers only what
            // was left unmarked.
            if (apply)
                OKOp2();
            BuildTree(In_or_Out(), false);
            changeTodEditMode_ = false;
        }
    });
}

// Shows every function of the list (but those of "CALL", "JMP" and "STEP"),
// the ones not offered marked red. The list's flags end as they were: the
// entries un-hidden to build the tree are hidden again whatever fails on the
// way, so entering the mode never changes what a step file offers.
void fSelStepKino::ReMakeTreeToEdit()
{
    Ostrel7::trapped(reporter(), QStringLiteral("ReMakeTreeToEdit"), [&] {
        // The hidden entries are recorded before anything is unhidden; without the record,
        // RestoreToHidden could not hide them again.
        const std::optional<HiddenDic> dic = CreaeHidedDic();
        if (!dic)
            return;
        // The guard runs when the lambda leaves, including after CheckUnUsedNode throws, so the
        // hidden entries are hidden again in every case.
        const auto restore = qScopeGuard([&] { RestoreToHidden(*dic); });
        colSel().SwitchHidden(false);
        // Built expanded so every function shows. The colours go on afterwards because the build
        // makes fresh nodes.
        BuildTree(In_or_Out(), true);
        for (SelectionNode* node : tv().Nodes())
            if (node->Level() != 1)
                node->setBackColor(kOffered);
        CheckUnUsedNode(*dic);
    });
}

std::optional<fSelStepKino::HiddenDic> fSelStepKino::CreaeHidedDic()
{
    return Ostrel7::trapped(reporter(), QStringLiteral("CreaeHidedDic"), [&]() -> std::optional<HiddenDic> {
        HiddenDic dic;
        // Only hidden entries of selectable categories are recorded, keyed the same way as their
        // tree nodes.
        for (const auto& entry : colSel())
            if (entry->Hidden() && mMOD::IsSelectableText(entry->Category()))
                dic.append({platform::tree::itemKey(entry->Value()), entry->Value()});
        return dic;
    });
}

void fSelStepKino::CheckUnUsedNode(const HiddenDic& dic)
{
    Ostrel7::trapped(reporter(), QStringLiteral("CheckUnUsedNode"), [&] {
        // Every node there is gets its mark; a missing one (a tree that could
        // not be built whole) is reported once.
        bool missing = false;
        // The loop finishes marking every node before the single error is raised at the end.
        for (const auto& [key, value] : dic) {
            SelectionNode* node = tv().Nodes().Find(key);
            if (node && node->Level() == 2)
                node->setBackColor(kNotOffered);
            else
                missing = true;
        }
        if (missing)
            throw platform::tree::treeError(platform::tree::errElementNotFound);
    });
}

void fSelStepKino::RestoreToHidden(const HiddenDic& dic)
{
    Ostrel7::trapped(reporter(), QStringLiteral("RestoreToHidden"), [&] {
        Telva27::colclsCusSelection& list = colSel();
        for (const auto& [key, value] : dic) {
            const QString code = QString::number(value);
            // An entry that is gone from the list is skipped instead of raising.
            if (list.Contains(code))
                list.Item(code)->setHidden(true);
        }
    });
}

void fSelStepKino::NodeClick_EditOp(SelectionNode* node)
{
    Ostrel7::trapped(reporter(), QStringLiteral("NodeClick_EditOp"), [&] {
        if (!node || node->Level() == 1)
            return;
        // Clears the selection so that clicking toggles a mark rather than highlighting the node.
        node->setSelected(false);
        const int32_t mark = node->BackColor();
        // A node still in the tree's default colour counts as offered, so the first click turns it
        // red.
        if (mark == kNotOffered)
            node->setBackColor(kOffered);
        else if (mark == kOffered || mark == platform::tree::kDefaultColor)
            node->setBackColor(kNotOffered);
    });
}

void fSelStepKino::ChangeAllSelctions(bool flag)
{
    Ostrel7::trapped(reporter(), QStringLiteral("ChangeAllSelctions"), [&] {
        // Redraw stays off while every node is recoloured, and the guard turns it back on even if
        // the loop throws.
        tv().setRedraw(false);
        const auto redraw = qScopeGuard([&] { tv().setRedraw(true); });
        for (SelectionNode* node : tv().Nodes())
            if (node->Level() != 1)
                SetNodeColor(*node, flag ? 0 : 1);
    });
}

void fSelStepKino::SetNodeColor(SelectionNode& node, int32_t colour)
{
    // Any colour other than 0 or 1 leaves the node unchanged.
    if (colour == 0)
        node.setBackColor(kNotOffered);
    else if (colour == 1)
        node.setBackColor(kOffered);
}

void fSelStepKino::EnabledAllButton(bool flag)
{
    Ostrel7::trapped(reporter(), QStringLiteral("EnabledAllButton"), [&] {
        for (QAction* action : tBar_->actions())
            action->setEnabled(flag);
    });
}

// Writes the marks into the list: a function is offered unless it is red.
// The prompt nodes carry no code and are skipped.
void fSelStepKino::OKOp2()
{
    Ostrel7::trapped(reporter(), QStringLiteral("OKOp2"), [&] {
        Telva27::colclsCusSelection& list = colSel();
        for (const SelectionNode* node : tv().Nodes()) {
            // Category nodes and nodes with no tag are skipped; every other node's code must be in
            // the list, or Item is left to fail.
            if (node->Level() == 1 || !node->TagVariant().isValid())
                continue;
            list.Item(QString::number(node->TagVariant().toInt()))->setHidden(node->BackColor() == kNotOffered);
        }
    });
}

void fSelStepKino::tv_KeyPress(int32_t& keyAscii)
{
    // 13 is the carriage-return code that Enter produces.
    if (keyAscii != 13)
        return;
    // Enter answers here, and only here: the tree does not confirm it again.
    keyAscii = 0;
    // In edit mode this leaves the mode and applies the marks, the same as pressing Update.
    BTN_Click(1);
}

void fSelStepKino::tv_Confirm()
{
    if (mode_ != 1)
        return;
    const SelectionNode* node = tv().SelectedItem();
    // Only leaf nodes that are not prompts answer on confirm; a prompt needs a mouse click so a
    // step number can be typed.
    if (node && node->Text() != promptText_ && node->Children() == 0)
        BTN_Click(1);
}

bool fSelStepKino::Form_KeyDown(const QKeyEvent& e)
{
    if (e.key() != Qt::Key_F || !e.modifiers().testFlag(Qt::ControlModifier))
        return false;
    // As a click on the Find button: nothing while the button is disabled.
    QAction* find = tBar_->actions().isEmpty() ? nullptr : tBar_->actions().at(0);
    if (find && find->isEnabled())
        tBar_ButtonClick(find->objectName());
    // Ctrl+F is consumed even when Find is disabled, so no control below reacts to it.
    return true;
}

bool fSelStepKino::eventFilter(QObject* watched, QEvent* e)
{
    bool handled = false;
    if (e->type() == QEvent::KeyPress)
        platform::guarded(QStringLiteral("Form_KeyDown"),
                          [&] { handled = Form_KeyDown(static_cast<const QKeyEvent&>(*e)); });
    // An unhandled key event, and every other event, goes on to the base filter.
    return handled || SelectionForm::eventFilter(watched, e);
}

void fSelStepKino::keyPressEvent(QKeyEvent* e)
{
    bool handled = false;
    platform::guarded(QStringLiteral("Form_KeyDown"), [&] { handled = Form_KeyDown(*e); });
    if (!handled)
        SelectionForm::keyPressEvent(e);
}

void fSelStepKino::LayoutTree()
{
    const QSize inner = size();
    // The left edge stays where the design table put it; kTreeSides and kTreeBelow take off the
    // margins, in pixels.
    tv().setGeometry(tv().x(), kTreeTop, inner.width() - kTreeSides, inner.height() - kTreeBelow);
}

} // namespace Sorvi27
