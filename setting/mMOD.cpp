/*
 * Holds the setting program's message catalogue and the helpers its editing windows share. One
 * static MessageTable, built on first use, maps fixed messages to resource numbers, builds
 * several-part messages through composedText and decides which messages append the caller's x1.
 * MessageText, ShowMessage and TellRefusals all read that table. ExpandToMax sizes the window to
 * its MDI area, lets ButtonBarLayout fill the bar picCMD, then places the grids in twips relative
 * to the bar. Form_Unload asks the close question through ShowMessage and saves through the
 * window's BTN_Click(1). ExactPassWord, ExpandToMax and Form_Unload run their bodies through
 * Ostrel7::trapped under their own names.
 */
#include "mMOD.h"

#include "ButtonBarLayout.h"
#include "EditingWindow.h"
#include "MessageNumbers.h"
#include "ProgramSettings.h"
#include "ProgramState.h"

#include "common/MdiArrangement.h"
#include "common/UserFile.h"
#include "dialogs/MessageTable.h"
#include "platform/errors/RuntimeError.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"
#include "util/property/SettingsTable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace QelmSet::mMOD {

namespace {

using Sorvi27::MessageTable;
// Pointers to MessageTable's paragraphs and res functions, so the cases in composedText stay
// short.
constexpr auto* paragraphs = &MessageTable::paragraphs;
constexpr auto* res = &MessageTable::res;

// The range of a byte or pitch field, after "Input value is out of range.".
QString rangeText(int max) { return QStringLiteral("Min = 0\u3001Max = %1").arg(max); }

// Builds the messages made of several pieces; the two extras are not used, and every number
// without a case here yields std::nullopt.
std::optional<QString> composedText(int16_t number, const MessageTable::Extra&, const MessageTable::Extra&)
{
    switch (number) {
    case Msg::kWrongExtension: return paragraphs({res(5), QStringLiteral("*.etb , *.stg")});
    // The expected size is appended as a decimal number after the resource text.
    case Msg::kWrongEtbSize: return paragraphs({res(6), QString::number(kEtbFileSize)});
    case Msg::kWrongStgSize: return paragraphs({res(7), QString::number(kStgFileSize)});
    // Byte and pitch fields share the same lead text (res 16) and differ only in the maximum: 255
    // here, 9999 for pitch.
    case Msg::kOutOfByteRange: return paragraphs({res(16), rangeText(255)});
    case Msg::kAbortPrintingUnsaved: return paragraphs({res(17), res(18), res(19)});
    case Msg::kRiskyMode: return paragraphs({res(22), res(23)});
    case Msg::kOutOfPitchRange: return paragraphs({res(16), rangeText(9999)});
    case Msg::kTemporaryFilesNotCopied: return paragraphs({res(327), res(326)});
    // The only message given as a fixed literal rather than from the resources.
    case Msg::kAlreadyRunning: return QStringLiteral("This S/W runs already!");
    default: return std::nullopt;
    }
}

const MessageTable& messages()
{
    // A function-local static, so the table is built once, on the first call, and every later call
    // returns the same object.
    static const MessageTable table{
        .single = {{Msg::kFileNotFoundCannotLoad, 1},
                   {Msg::kRegistryReadFailed, 2},
                   {Msg::kReadFailed, 3},
                   {Msg::kSaveFailed, 4},
                   {Msg::kResetWindow, 8},
                   {Msg::kOutOfRange, 9},
                   {Msg::kSaveWindowChanges, 10},
                   {Msg::kAddressInitFailed, 11},
                   {Msg::kSettingFilesReadFailed, 12},
                   {Msg::kInputValue, 13},
                   {Msg::kCannotSelectCategory, 14},
                   {Msg::kSelectAgain, 15},
                   {Msg::kWrongPassword, 21},
                   {Msg::kSaveUnsaved, 24},
                   {Msg::kTooManyCharacters, 25},
                   {Msg::kFileNotFoundCannotRead, 320},
                   {Msg::kSekNotRead, 323},
                   {Msg::kSekExtension, 324},
                   {Msg::kChangeDefault, 334},
                   {Msg::kRowNotEditable, 368},
                   {Msg::kNotEnoughSpace, 369},
                   {Msg::kSpecifySek, 407},
                   {Msg::kNoSekCannotSave, 408},
                   {Msg::kStartStepEditorOnce, 440},
                   {Msg::kNoRightToUse, 442},
                   {Msg::kInputAlphanumeric, 443},
                   {Msg::kInputMachineName, 444}},
        .composed = &composedText,
        // The messages that name a file, a window or a limit the caller gives.
        .appendsX1 = {Msg::kFileNotFoundCannotLoad, Msg::kSaveWindowChanges, Msg::kAddressInitFailed,
                      Msg::kTooManyCharacters, Msg::kFileNotFoundCannotRead},
        // The refusals of a file name it when the caller does.
        .appendsX1WhenGiven = {Msg::kReadFailed, Msg::kSaveFailed, Msg::kWrongExtension, Msg::kWrongEtbSize,
                               Msg::kWrongStgSize, Msg::kNotEnoughSpace},
        .title = &ProgramName,
        .ownKinds = {},
        // The messages a teller of refusals shows, with the catalogue's kinds.
        .kinds = {{Msg::kReadFailed, MsgKind::kExclamation},
                  {Msg::kSaveFailed, MsgKind::kCritical},
                  {Msg::kNotEnoughSpace, MsgKind::kExclamation}},
    };
    return table;
}

// The buttons BTN1, BTN2 ... of a form, by their index.
std::vector<QWidget*> buttonsOf(QWidget& form)
{
    // Compiled once; the anchors keep names such as "BTN1x" or "xBTN1" out.
    static const QRegularExpression name(QStringLiteral("^BTN(\\d+)$"));
    std::vector<std::pair<int, QWidget*>> found;
    // findChildren searches the whole subtree, so buttons nested in frames inside the form are
    // found too.
    for (QWidget* child : form.findChildren<QWidget*>()) {
        const auto match = name.match(child->objectName());
        if (match.hasMatch())
            found.emplace_back(match.captured(1).toInt(), child);
    }
    // A numeric sort, so BTN10 comes after BTN2 rather than before it; two children with the same
    // index keep no defined order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> buttons;
    buttons.reserve(found.size());
    for (const auto& entry : found)
        buttons.push_back(entry.second);
    return buttons;
}

QWidget& childNamed(QWidget& form, const QString& name)
{
    // Searches the whole subtree and takes the first child with that object name.
    QWidget* child = form.findChild<QWidget*>(name);
    // A missing control raises a RuntimeError naming it; inside ExpandToMax this is raised within
    // the trapped body.
    if (!child)
        throw platform::RuntimeError(platform::errMethodNotSupported,
                                     QStringLiteral("The window has no control %1").arg(name));
    return *child;
}

// Places a control at a rectangle given in twips.
void place(QWidget& control, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Negative sizes are clamped to 0 before conversion, for instance when the bar is wider than
    // the form and leaves a grid no room.
    control.setGeometry(platform::twipsToPixels(QRect(left, top, std::max(width, 0), std::max(height, 0))));
}

// The geometry is read back in twips so later placements follow what the widget actually got after
// pixel rounding.
QRect twipsOf(const QWidget& control) { return platform::pixelsToTwips(control.geometry()); }

// Whole-number division of the old forms: a quotient cut towards zero.
int32_t wholeDiv(int32_t a, int32_t b) { return a / b; }

} // namespace

// completeBaseName drops only the last suffix: "setting.exe" gives "setting".
QString ProgramName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString MessageText(int16_t number, const std::optional<QVariant>& x1) { return messages().Text(number, x1); }

// x2 and x3 are accepted but not used; only x1 reaches the table.
QVariant ShowMessage(int16_t number, int16_t kind, const std::optional<QVariant>& x1,
                     const std::optional<QVariant>& /*x2*/, const std::optional<QVariant>& /*x3*/)
{
    return messages().Show(number, kind, x1);
}

// A full disk is always told with kNotEnoughSpace and every other refusal with failed; each kind
// comes from the table, and the shown text is passed as x1.
platform::RefusalTeller TellRefusals(int16_t failed)
{
    return QelmCommon::TellRefusals(
        [](int16_t number, int16_t kind, const QString& text) { ShowMessage(number, kind, text); },
        {Msg::kNotEnoughSpace, messages().KindOf(Msg::kNotEnoughSpace)}, {failed, messages().KindOf(failed)});
}

bool ExactPassWord(const ProgramState& state)
{
    return Ostrel7::trapped(*state.method, QStringLiteral("ExactPassWord"), [&] {
        // When no password is required the group is shown without asking.
        if (!state.DoesNeedPassWord)
            return true;
        const QString typed = platform::ui().inputBox(res(126), ProgramName(), QString());
        // An empty entry is always refused, even if the stored password is empty; otherwise the
        // match is exact and case-sensitive.
        return !typed.isEmpty() && typed == state.PassWordSpecial;
    });
}

void PaintButtonBar(QWidget& form, QPainter& painter)
{
    // A fresh method object for each paint; the buttons are drawn in their index order.
    Ostrel7::clsMethod method;
    for (QWidget* button : buttonsOf(form))
        method.DrawButtonEdge(&painter, button, Ostrel7::EDGE_BUMP, 2);
}

void ExpandToMax(QWidget& form, bool twoByTwo)
{
    Ostrel7::clsMethod method;
    Ostrel7::trapped(method, QStringLiteral("ExpandToMax"), [&] {
        // Inside an MDI area the frame is resized rather than the form; without a frame the form
        // itself is.
        auto* frame = qobject_cast<QMdiSubWindow*>(form.parentWidget());
        QWidget& window = frame ? static_cast<QWidget&>(*frame) : form;
        // A minimised window is left as it is.
        if (window.isMinimized())
            return;
        // The design took the main window's outer width less its borders
        // (170 twips): the width of the area that holds the window.
        QMdiArea* area = frame ? frame->mdiArea() : nullptr;
        // The width is in pixels; the fallback converts the top window's width to twips, subtracts
        // the border and converts back.
        const int width = area ? QelmCommon::WindowWidth(*area)
                               : platform::twipsToPixels(platform::pixelsToTwips(form.window()->width()) - 170);
        // Only the width changes; the height stays.
        window.resize(width, window.height());
        // Activating the frame's layout makes the form follow the frame's new size before its size
        // is read below.
        if (frame && frame->layout())
            frame->layout()->activate();

        const int32_t scaleWidth = platform::pixelsToTwips(form.width());
        const int32_t scaleHeight = platform::pixelsToTwips(form.height());
        QWidget& bar = childNamed(form, QStringLiteral("picCMD"));
        // A margin of 3 twips above and below: a form 6000 twips high gives a bar 5994 high at top
        // 3.
        const int32_t barHeight = scaleHeight - 3 - 3;
        // A bar too short for its column of buttons lets them flow into further
        // columns: it grows wider, and the grids keep what it leaves.
        const int32_t barWidth =
            platform::pixelsToTwips(ButtonBarLayout::layOut(bar, platform::twipsToPixels(barHeight), form.width() / 2));
        // The bar sits flush against the form's right edge.
        place(bar, scaleWidth - barWidth, 3, barWidth, barHeight);
        const QRect cmd = twipsOf(bar);

        if (!twoByTwo) {
            // One grid from x = 3 up to 2 twips left of the bar, as high as the bar: with the bar
            // at 9000 it is 8995 wide.
            place(childNamed(form, QStringLiteral("fg")), 3, cmd.top(), cmd.left() - 3 - 2, cmd.height());
            return;
        }
        // With the bar 5994 high and at 9000, each grid gets 2997 by 4497 (8995 / 2 cut to a whole
        // number).
        const int32_t halfHeight = wholeDiv(cmd.height(), 2);
        const int32_t halfWidth = wholeDiv(cmd.left() - 3 - 2, 2);
        place(childNamed(form, QStringLiteral("fg1")), 3, cmd.top(), halfWidth, halfHeight);
        // fg1 is read back so the other three grids line up with the size it actually got.
        const QRect g1 = twipsOf(childNamed(form, QStringLiteral("fg1")));
        // fg2 goes under fg1, 2 twips lower than fg1's bottom.
        place(childNamed(form, QStringLiteral("fg2")), g1.left(), g1.top() + g1.height() + 2, g1.width(), halfHeight);
        // fg3 goes right of fg1 with a 2-twip gap and the same size.
        place(childNamed(form, QStringLiteral("fg3")), g1.left() + g1.width() + 2, g1.top(), g1.width(), g1.height());
        const QRect g2 = twipsOf(childNamed(form, QStringLiteral("fg2")));
        const QRect g3 = twipsOf(childNamed(form, QStringLiteral("fg3")));
        // fg4 takes fg3's column and fg2's row.
        place(childNamed(form, QStringLiteral("fg4")), g3.left(), g2.top(), g3.width(), g3.height());
    });
}

void Form_Unload(EditingWindow& form, bool changed, bool& cancel, const std::function<void()>& beforeSave)
{
    Ostrel7::clsMethod method;
    Ostrel7::trapped(method, QStringLiteral("Form_Unload"), [&] {
        // Without changes nothing is asked and cancel keeps the caller's value.
        if (!changed)
            return;
        // The window title is passed as x1, which this message appends.
        const QVariant answer = ShowMessage(Msg::kSaveWindowChanges, MsgKind::kYesNoCancel, form.windowTitle());
        // Any answer other than Cancel or Yes (that is, No) leaves cancel untouched, so the window
        // closes.
        if (answer.toInt() == platform::vbCancel) {
            cancel = true;
        } else if (answer.toInt() == platform::vbYes) {
            if (beforeSave)
                beforeSave();
            form.BTN_Click(1);
            // A save that failed leaves the edits unsaved: the window stays open with them.
            if (form.IsChanged())
                cancel = true;
        }
    });
}

void SaveRegSettings(const ProgramState& state)
{
    using namespace settingkeys;
    // state.settings must already exist; it is dereferenced without a check.
    const Ostrel7::SettingsTable& settings = *state.settings;
    settings.write(kStdReadingPath, state.StdReadingPath);
    settings.write(kPrevStd_ExtFilterIndex, state.PrevStd_ExtFilterIndex);
    settings.write(kPrevUsr_ExtFilterIndex, state.PrevUsr_ExtFilterIndex);
    settings.write(kWdt_Custom_StdKino, state.wdt_Custom_StdKino);
    settings.write(kWdt_Custom_UsrKino, state.wdt_Custom_UsrKino);
}

} // namespace QelmSet::mMOD
