/*
 * Asks the user for one of four answers (each a button, from eYes to eAllNo) and shows the text in
 * data_ under a catalogue message. The constructor builds the controls from the twip table and
 * wires each button; Form_Load places the dialog, sets its icon and title, fills captions from the
 * resource catalogue and shows data_, so data_ must be set before it runs. A click or an answering
 * key stores the answer's index in ret_ and accepts the dialog, where the caller reads it.
 */
#include "fDlgReplace.h"

#include "platform/errors/EventGuard.h"
#include "platform/forms/FormBuilder.h"
#include "platform/ui/Twips.h"
#include "resource/clsResource.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace QelmStp {

namespace {

using platform::forms::ControlDesign;
using platform::forms::ControlKind;

// Places in twips.
const ControlDesign kControls[] = {
    {.kind = ControlKind::Label, .name = "lblMsg", .place = QRect(240, 180, 4800, 255), .caption = 352},
    {.kind = ControlKind::Label, .name = "lblData", .place = QRect(240, 540, 4800, 255)},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 1,
     .place = QRect(240, 1020, 1125, 375),
     .caption = 401},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 2,
     .place = QRect(1465, 1020, 1125, 375),
     .caption = 402},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 3,
     .place = QRect(2690, 1020, 1125, 375),
     .caption = 403},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 4,
     .place = QRect(3915, 1020, 1125, 375),
     .caption = 404},
};
constexpr QSize kClient(5280, 1620);
constexpr QPoint kPlace(100, 100);
constexpr int32_t kIcon = 17;

// Turns a caption number of the control table into its text from the resource catalogue;
// applyCaptions calls it for each control with a caption.
QString catalogueText(int32_t number) { return Resource::clsResource().Res(number); }

// The keys that answer, as the upper-case characters they type; the buttons'
// own mnemonics work besides.
int32_t answerOfKey(const QString& typed)
{
    if (typed == QLatin1String("Y"))
        return fDlgReplace::eYes;
    if (typed == QLatin1String("N"))
        return fDlgReplace::eNo;
    if (typed == QLatin1String("A"))
        return fDlgReplace::eAllYes;
    if (typed == QLatin1String("O"))
        return fDlgReplace::eAllNo;
    // 0 means the key gives no answer, and keyPressEvent passes it on.
    return 0;
}

} // namespace

fDlgReplace::fDlgReplace(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fDlgReplace"));
    setFixedSize(platform::twipsToPixels(kClient));
    platform::forms::buildControls(*this, kControls);
    lblData_ = &platform::forms::control<QLabel>(*this, QStringLiteral("lblData"));
    // Each answer's button is named by its index, and its click goes through the guard, so a
    // failure in BTN_Click is handled there and does not escape the slot.
    for (int32_t i = eYes; i <= eAllNo; ++i) {
        auto& button = platform::forms::control<QPushButton>(*this, QStringLiteral("BTN%1").arg(i));
        // Enter answers the focused button, never a default one.
        button.setAutoDefault(false);
        connect(&button, &QPushButton::clicked, this,
                [this, i] { platform::guarded(QStringLiteral("BTN_Click"), [&] { BTN_Click(i); }); });
    }
}

void fDlgReplace::Form_Load()
{
    move(platform::twipsToPixels(kPlace));
    // Without that picture in the resource the dialog keeps its default icon.
    if (const auto icon = Resource::clsResource().PicRes(kIcon))
        setWindowIcon(icon->icon());
    setWindowTitle(QStringLiteral("QELM_STEP"));
    platform::forms::applyCaptions(*this, kControls, &catalogueText);
    lblData_->setText(data_);
}

void fDlgReplace::BTN_Click(int32_t index)
{
    // ret_ holds the chosen answer; accept then closes the dialog as accepted.
    ret_ = index;
    accept();
}

void fDlgReplace::keyPressEvent(QKeyEvent* event)
{
    // The check is on the exact typed text, so a lower-case letter gives no answer; that key and
    // any other go to QDialog's handling (Escape, mnemonics).
    if (const int32_t answer = answerOfKey(event->text())) {
        platform::guarded(QStringLiteral("Form_KeyPress"), [&] { BTN_Click(answer); });
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace QelmStp
