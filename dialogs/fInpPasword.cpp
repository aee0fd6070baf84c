/*
 * A fixed-size dialog for entering a password and an author name, each checked as a short run of
 * one-byte letters and digits. The constructor builds the controls from the twip table below, and
 * Form_Load must run before each showing: it fills both boxes from password_ and author_, and it
 * allows editing and OK only when stdUsr_ is eUSR. OK trims both texts and checks them through
 * ExactInput. Only when they pass are they stored back and the dialog accepted. The second button
 * rejects and leaves the stored values as they were.
 */
#include "fInpPasword.h"

#include "LibraryState.h"
#include "MessageNumbers.h"
#include "mMOD.h"

#include "platform/errors/EventGuard.h"
#include "platform/forms/FormBuilder.h"
#include "platform/text/Cp932.h"
#include "platform/text/Trim.h"
#include "platform/ui/Twips.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"
#include "util/string/clsString.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace Sorvi27 {

namespace {

using platform::forms::ControlDesign;
using platform::forms::ControlKind;

// Places in twips.
const ControlDesign kControls[] = {
    {.kind = ControlKind::Label, .name = "LabelPassword", .place = QRect(180, 240, 1100, 255), .caption = 416},
    {.kind = ControlKind::TextBox, .name = "txtPassword", .place = QRect(1350, 180, 1900, 330)},
    {.kind = ControlKind::Label, .name = "LabelPasswordCond", .place = QRect(1350, 570, 3800, 255), .caption = 418},
    {.kind = ControlKind::Label, .name = "LabelAuthor", .place = QRect(180, 1020, 1100, 255), .caption = 417},
    {.kind = ControlKind::TextBox, .name = "txtAuthor", .place = QRect(1350, 960, 1900, 330)},
    {.kind = ControlKind::Label, .name = "LabelAuthorCond", .place = QRect(1350, 1350, 3800, 255), .caption = 419},
    {.kind = ControlKind::CommandButton, .name = "BTN", .index = 1, .place = QRect(5400, 180, 1300, 420), .text = "OK"},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 2,
     .place = QRect(5400, 720, 1300, 420),
     .caption = 420},
};
// The client area in twips; the constructor converts it to pixels and fixes the window at that
// size, so it cannot be resized.
constexpr QSize kClient(6900, 1800);

// Captions and the window title are looked up by number in the resource catalogue.
QString catalogueText(int32_t number) { return Resource::clsResource().Res(number); }

// It takes one code-page byte, so only the one-byte digits '0' to '9' pass.
bool isDigit(uint8_t code) { return code >= '0' && code <= '9'; }

} // namespace

fInpPasword::fInpPasword(QWidget* parent) : QDialog(parent), state_(LibraryState::acquire())
{
    setObjectName(QStringLiteral("fInpPasword"));
    setFixedSize(platform::twipsToPixels(kClient));
    platform::forms::buildControls(*this, kControls);
    using platform::forms::control;
    txtPassword_ = &control<QLineEdit>(*this, QStringLiteral("txtPassword"));
    txtAuthor_ = &control<QLineEdit>(*this, QStringLiteral("txtAuthor"));
    txtPassword_->installEventFilter(this);
    txtAuthor_->installEventFilter(this);
    // BTN1 and BTN2 are wired by their index, captured by value, and each click runs inside
    // platform::guarded under the name BTN_Click.
    for (int i = 1; i <= 2; ++i)
        connect(&control<QPushButton>(*this, QStringLiteral("BTN%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { platform::guarded(QStringLiteral("BTN_Click"), [&] { BTN_Click(i); }); });
}

void fInpPasword::Form_Load()
{
    // When stdUsr_ is not eUSR, OK is disabled, so the second button is the only way to close the
    // dialog.
    const bool editable = stdUsr_ == Telva27::eUSR;
    platform::forms::control<QPushButton>(*this, QStringLiteral("BTN1")).setEnabled(editable);
    // The reference window's values are shown, not edited.
    txtPassword_->setReadOnly(!editable);
    txtAuthor_->setReadOnly(!editable);
    // The boxes are refilled from the stored fields at every load, so text typed before a
    // rejection does not come back.
    txtPassword_->setText(password_);
    txtAuthor_->setText(author_);
    setWindowTitle(catalogueText(415));
    platform::forms::applyCaptions(*this, kControls, &catalogueText);
}

void fInpPasword::BTN_Click(int index)
{
    // Any index other than 1 (the second button) rejects.
    if (index != 1) {
        reject();
        return;
    }
    // The texts are trimmed before they are checked, so surrounding spaces count neither toward
    // the length nor as refused characters. The trimmed text is what gets stored.
    const QString p = platform::Trim(txtPassword_->text());
    const QString a = platform::Trim(txtAuthor_->text());
    // On a refusal the dialog stays open, with focus in the box at fault.
    if (!ExactInput(p, a))
        return;
    password_ = p;
    author_ = a;
    accept();
}

bool fInpPasword::ExactInput(const QString& password, const QString& author)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("ExactInput"), [&] {
        // An empty value skips the check, so either box may be cleared. The password is checked
        // first: when both values are wrong, only the password message is shown.
        if (!password.isEmpty() && !ExactPassword(password)) {
            mMOD::ShowMessage(Msg::kPasswordAlphanumeric, MsgKind::kExclamation);
            txtPassword_->setFocus();
            return false;
        }
        if (!author.isEmpty() && !ExactAuthor(author)) {
            mMOD::ShowMessage(Msg::kAuthorAlphanumeric, MsgKind::kExclamation);
            txtAuthor_->setFocus();
            return false;
        }
        return true;
    });
}

bool fInpPasword::ExactPassword(const QString& s)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("ExactPassword"),
                            [&] { return isAlphanumeric(s, kPasswordLength); });
}

bool fInpPasword::ExactAuthor(const QString& s)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("ExactAuthor"),
                            [&] { return isAlphanumeric(s, kAuthorLength); });
}

// Letters A-Z, a-z and digits only, each one byte in the ANSI code page: a
// double-byte (full-width) letter or digit is refused like any other character.
bool fInpPasword::isAlphanumeric(const QString& s, int maxLength) const
{
    // The length is counted in QChar units before any encoding, so an over-long value is refused
    // before its characters are looked at.
    if (s.size() > maxLength)
        return false;
    Ostrel7::clsString text;
    for (const QChar c : s) {
        // Each character is encoded on its own. Any character that cp932 writes as two bytes, or
        // as none, gives a size other than 1 and is refused.
        const QByteArray bytes = platform::cp932::encode(QString(c));
        if (bytes.size() != 1)
            return false;
        const auto code = static_cast<uint8_t>(bytes[0]);
        if (!text.IsABC(code) && !isDigit(code))
            return false;
    }
    return true;
}

bool fInpPasword::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus arriving in the two boxes is passed to TextSelOp. The event is not consumed, so
    // the base class still handles it.
    if (event->type() == QEvent::FocusIn && (watched == txtPassword_ || watched == txtAuthor_))
        state_->reporter().TextSelOp(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

} // namespace Sorvi27
