/*
 * Implements the memo window. Form_Load shows the given memo with the text box's own line breaks,
 * and StoredText turns the box's text back into the stored CR LF form. BTN1 trims the text to the
 * kept form, checks its byte length and, when it differs from the user step program's memo, marks
 * the user window changed and stores it. Every way out ends in Unload, which hides the window,
 * drops it from the program state and deletes it later. The static helpers let other code test
 * for, refuse because of, or close the single open memo window.
 */
#include "fInpMemo.h"

#include "ProgramState.h"
#include "fStep.h"
#include "mMOD.h"

#include "stepeditor/cells/StepCellJudge.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/common/Enums.h"
#include "datamodel/steps/StepFileFormat.h"
#include "datamodel/steps/colclsStep.h"
#include "platform/errors/EventGuard.h"
#include "platform/forms/FormBuilder.h"
#include "platform/ui/Twips.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace QelmStp {

namespace {

using platform::forms::ControlDesign;
using platform::forms::ControlKind;

const ControlDesign kControls[] = {
    {.kind = ControlKind::Custom,
     .name = "txtMemo",
     .place = QRect(120, 120, 5880, 3960),
     .create = &platform::forms::make<QPlainTextEdit>},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 1,
     .place = QRect(6120, 120, 1215, 420),
     .caption = 206},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 2,
     .place = QRect(6120, 660, 1215, 420),
     .caption = 207},
};
constexpr QSize kClient(7560, 4200);
// In pixels of the client area: the button column stands this far left of
// the right edge; the text box (at 8, 8) is the client's width and height
// less these.
constexpr int kButtonsFromRight = 96;
constexpr int kTextFromRight = 111;
constexpr int kTextFromBottom = 16;

QString catalogueText(int32_t number) { return Resource::clsResource().Res(number); }

} // namespace

fInpMemo::fInpMemo(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("fInpMemo"));
    // Stays beside the grid, above the other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(platform::twipsToPixels(kClient));
    setMinimumSize(platform::twipsToPixels(QSize(3600, 1800)));
    platform::forms::buildControls(*this, kControls);
    txtMemo_ = &platform::forms::control<QPlainTextEdit>(*this, QStringLiteral("txtMemo"));
    // Without wrapping, each line of the box is one stored line.
    txtMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (int i = 1; i <= 2; ++i)
        connect(&platform::forms::control<QPushButton>(*this, QStringLiteral("BTN%1").arg(i)), &QPushButton::clicked,
                this, [this, i] { platform::guarded(QStringLiteral("BTN_Click"), [&] { BTN_Click(i); }); });
}

QString fInpMemo::ToEditor(const QString& stored)
{
    QString text = stored;
    // CR LF pairs go first: replacing lone CRs first would turn each pair into two breaks.
    // "a\r\nb\rc" becomes "a\nb\nc".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QString fInpMemo::ToStored(const QString& edited)
{
    QString text = edited;
    // Every break becomes CR LF, so a break counts two bytes against kMemoBytes.
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

bool fInpMemo::IsOpen(const ProgramState& state) { return state.frmMemo && state.frmMemo->isVisible(); }

bool fInpMemo::RefuseWhileOpen(const ProgramState& state)
{
    if (!IsOpen(state))
        return false;
    mMOD::ShowMessage(Msg::kCloseNote, MsgKind::kExclamation);
    return true;
}

void fInpMemo::UnloadOpen(ProgramState& state)
{
    // Does nothing when no memo window is registered or when the registered window has already
    // been deleted.
    if (auto* memo = qobject_cast<fInpMemo*>(state.frmMemo.data()))
        memo->Unload();
}

void fInpMemo::UnloadReferenceMemo(ProgramState& state)
{
    auto* memo = qobject_cast<fInpMemo*>(state.frmMemo.data());
    if (memo && memo->stdUsr_ == Telva27::eSTD)
        memo->Unload();
}

void fInpMemo::Form_Load()
{
    if (const auto icon = Resource::clsResource().PicRes(14))
        setWindowIcon(icon->icon());
    txtMemo_->setPlainText(ToEditor(memo_));
    // Read back from the box rather than taken from ToEditor, so StoredText compares against the
    // text exactly as the box returns it.
    shown_ = txtMemo_->toPlainText();
    setWindowTitle(catalogueText(205));
    platform::forms::applyCaptions(*this, kControls, &catalogueText);
    // The reference window's memo can be read (and typed over) but not stored.
    platform::forms::control<QPushButton>(*this, QStringLiteral("BTN1")).setEnabled(stdUsr_ != Telva27::eSTD);
}

QString fInpMemo::StoredText() const
{
    const QString text = txtMemo_->toPlainText();
    // An untouched memo comes back unchanged, lone CR or LF breaks included. BTN_Click then finds
    // no difference and does not mark the window changed.
    return text == shown_ ? memo_ : ToStored(text);
}

void fInpMemo::BTN_Click(int index)
{
    if (index != 1) {
        Unload();
        return;
    }
    // The memo takes the form the file keeps, without blanks at its ends.
    const QString memo = Telva27::stepfile::keptText(StoredText());
    if (const StepCellJudge::Verdict verdict = StepCellJudge::judgeText(memo, kMemoBytes, Msg::kNoteTooLong)) {
        mMOD::ShowMessage(verdict.message, MsgKind::kExclamation, verdict.x1);
        txtMemo_->setFocus();
        return;
    }
    // Storing only a differing memo keeps a plain BTN1 press from marking the user window changed.
    if (state_.stepUsr && memo != state_.stepUsr->Memo()) {
        if (state_.frmUsr)
            state_.frmUsr->ControlChange(true);
        state_.stepUsr->setMemo(memo);
    }
    Unload();
}

void fInpMemo::reject()
{
    // Escape and the close box store nothing.
    platform::guarded(QStringLiteral("Form_Unload"), [&] { Unload(); });
}

void fInpMemo::Unload()
{
    hide();
    // Only the registered window clears the registration, so closing this one cannot forget a
    // newer memo window.
    if (state_.frmMemo == this)
        state_.frmMemo.clear();
    // Deletion waits for the event loop, because Unload runs inside this dialog's own button and
    // close handlers.
    deleteLater();
}

void fInpMemo::Form_Resize()
{
    Ostrel7::trapped(reporter_, QStringLiteral("Form_Resize"), [&] {
        if (isMinimized())
            return;
        const int w = width();
        const int h = height();
        for (int i = 1; i <= 2; ++i) {
            auto& button = platform::forms::control<QPushButton>(*this, QStringLiteral("BTN%1").arg(i));
            // With a 600-pixel-wide window, the buttons stand at x = 504 and the text box is 489
            // pixels wide. A height of 300 makes the text box 284 high.
            button.move(w - kButtonsFromRight, button.y());
        }
        // Clamped at zero so a client smaller than the margins never gives a negative size.
        txtMemo_->resize(std::max(0, w - kTextFromRight), std::max(0, h - kTextFromBottom));
    });
}

void fInpMemo::resizeEvent(QResizeEvent* event)
{
    // The base class runs first, so width() and height() already hold the new size when
    // Form_Resize lays out the controls.
    QDialog::resizeEvent(event);
    platform::guarded(QStringLiteral("Form_Resize"), [&] { Form_Resize(); });
}

} // namespace QelmStp
