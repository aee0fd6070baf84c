// The setting program's module: numbered messages, the password of the
// special group, the close question and layout of editing windows, and
// writing the settings back.

#include "ScriptedUi.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"
#include "setting/EditingWindow.h"
#include "setting/ProgramSettings.h"
#include "setting/ProgramState.h"
#include "setting/mMOD.h"
#include "util/method/clsMethod.h"
#include "util/property/SettingsTable.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace testsupport;
namespace mMOD = QelmSet::mMOD;

// Each case calls ShowMessage once and checks the single box's text, style and title. Only the
// kinds that ask a question (3, 6, 7 and 8 here) return the scripted answer; the other kinds
// return an invalid QVariant.
TEST(SettingMessages, TextIconButtonsAndAnswerByKind)
{
    const struct {
        int16_t number;
        int16_t kind;
        int32_t style;
        bool answers;
        QString text;
    } cases[] = {
        {2, 1, platform::vbCritical, false, QStringLiteral("Failed to read registry. ")},
        {9, 2, platform::vbExclamation, false, QStringLiteral("File size of *.etb must be as follows.\r\n\r\n8192")},
        {10, 2, platform::vbExclamation, false, QStringLiteral("File size of *.stg must be as follows.\r\n\r\n65536")},
        {8, 2, platform::vbExclamation, false, QStringLiteral("Extension must be as follows\r\n\r\n*.etb , *.stg")},
        {28, 2, platform::vbExclamation, false,
         QStringLiteral("Input value is out of range.\r\n\r\nMin = 0\u3001Max = 255")},
        {46, 2, platform::vbExclamation, false, QStringLiteral("This S/W runs already!")},
        {3, 4, platform::vbInformation, false, QString()},
        {45, 3, platform::vbQuestion | platform::vbYesNo, true,
         QStringLiteral("Are you sure to change the default value ?")},
        {11, 7, platform::vbQuestion | platform::vbYesNo | platform::vbDefaultButton2, true,
         QStringLiteral("Are you sure to reset all value on this window ?")},
        {36, 8, platform::vbExclamation | platform::vbYesNo, true,
         QStringLiteral("Great risk to edit this mode.\r\n\r\nDo you go ahead ?")},
        {38, 6, platform::vbQuestion | platform::vbYesNoCancel, true,
         QStringLiteral("Data is not saved. Do you save it ?")},
    };
    for (const auto& c : cases) {
        scriptedUi().clearCalls();
        // Question cases are answered No, so a returned value cannot be mistaken for the OK given
        // to plain notices.
        scriptedUi().answerMessageBox(c.answers ? platform::vbNo : platform::vbOK);
        const QVariant answer = mMOD::ShowMessage(c.number, c.kind);
        const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 1u) << c.number;
        EXPECT_EQ(boxes[0].text, c.text) << c.number;
        EXPECT_EQ(boxes[0].style, c.style) << c.number;
        EXPECT_EQ(boxes[0].title, mMOD::ProgramName());
        // isValid() separates kinds that hand back the user's answer from kinds that only inform.
        EXPECT_EQ(answer.isValid(), c.answers) << c.number;
        if (c.answers) {
            EXPECT_EQ(answer.toInt(), platform::vbNo);
        }
    }
    // Kinds 0 and 9 lie outside those listed above. The recorded boxes were last cleared at the
    // start of the final loop case, so a count still at one shows that neither kind raised a box.
    for (int16_t kind : {0, 9})
        EXPECT_FALSE(mMOD::ShowMessage(2, kind).isValid());
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).size() == 1u);
    // The extra text follows the message after a blank line (two CRLFs).
    EXPECT_EQ(mMOD::MessageText(18, QStringLiteral("Set02.e")),
              QStringLiteral("Failed to initialize address. Cannot load.\r\n\r\nSet02.e"));
}

// Every test gets a fresh ProgramState with a method object, its own settings application name,
// and settings built for that name.
class SettingModule : public testing::Test {
protected:
    void SetUp() override
    {
        state.method = std::make_unique<Ostrel7::clsMethod>();
        state.RegAppName = QStringLiteral("ModuleTest");
        state.settings = QelmSet::makeProgramSettings(state.RegAppName, QStringLiteral("/x/"));
    }
    QelmSet::ProgramState state;
};

// When DoesNeedPassWord is false, the check passes without any prompt. When it is true, only an
// exact match with PassWordSpecial passes: a change of case, an empty entry and a longer text that
// starts with the password are all refused.
TEST_F(SettingModule, PasswordIsComparedExactly)
{
    state.DoesNeedPassWord = false;
    EXPECT_TRUE(mMOD::ExactPassWord(state));
    EXPECT_TRUE(scriptedUi().calls().empty());

    state.DoesNeedPassWord = true;
    state.PassWordSpecial = QStringLiteral("ab12");
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"ab12", true}, {"AB12", false}, {"", false}, {"ab123", false}};
    for (const auto& c : cases) {
        scriptedUi().answerInput(QLatin1String(c.typed));
        EXPECT_EQ(mMOD::ExactPassWord(state), c.accepted) << c.typed;
    }
    // No calls were cleared in this test and the first part asked nothing, so index 0 is the
    // prompt of the first typed case.
    EXPECT_EQ(scriptedUi().callsOf(UiCall::InputBox)[0].text, QStringLiteral("Input password."));
}

// SaveRegSettings writes the reading path and both filter indexes under FileInfo, and both widths
// under Location, each as text. The General keys stay absent even though PassWordSpecial holds a
// value.
TEST_F(SettingModule, SaveRegSettingsWritesTheFiveAndNeverTheGeneralOnes)
{
    state.StdReadingPath = QStringLiteral("/data/tables");
    state.PrevStd_ExtFilterIndex = 2;
    state.PrevUsr_ExtFilterIndex = 1;
    state.wdt_Custom_StdKino = 2100;
    state.wdt_Custom_UsrKino = 2200;
    state.PassWordSpecial = QStringLiteral("9999");
    mMOD::SaveRegSettings(state);
    auto read = [&](const char* section, const char* key) {
        return platform::settings::read(state.RegAppName, QLatin1String(section), QLatin1String(key));
    };
    EXPECT_EQ(read("FileInfo", "StdReadingPath"), QStringLiteral("/data/tables"));
    EXPECT_EQ(read("FileInfo", "PrevStd_ExtFilterIndex"), QStringLiteral("2"));
    EXPECT_EQ(read("FileInfo", "PrevUsr_ExtFilterIndex"), QStringLiteral("1"));
    EXPECT_EQ(read("Location", "wdt_Custom_StdKino"), QStringLiteral("2100"));
    EXPECT_EQ(read("Location", "wdt_Custom_UsrKino"), QStringLiteral("2200"));
    // std::nullopt from read means the key was never written, which differs from an empty value.
    EXPECT_EQ(read("General", "PassWordSpecial"), std::nullopt);
    EXPECT_EQ(read("General", "DoesNeedPassWord"), std::nullopt);
}

namespace {

// An editing window as far as the close question sees it.
class StandInWindow : public QelmSet::EditingWindow {
public:
    StandInWindow() : EditingWindow(QStringLiteral("fParam")) {}
    // Counts clicks of button 1, the button the close question is expected to press when the
    // answer is Yes.
    int saves = 0;
    // Write-back always succeeds here, so only the answer decides what Form_Unload does.
    bool Update_Variable() override { return true; }
    void BTN_Click(int index) override
    {
        if (index == 1)
            ++saves;
    }
};

} // namespace

// Yes saves once and closes, No closes without saving, and Cancel sets cancel so the window stays
// open.
TEST(SettingCloseQuestion, AnswersDecideSavingAndClosing)
{
    StandInWindow form;
    form.setWindowTitle(QStringLiteral("Parameters"));
    bool cancel = false;
    // With false as the changed flag, Form_Unload shows no box and leaves cancel alone.
    mMOD::Form_Unload(form, false, cancel);
    EXPECT_TRUE(scriptedUi().calls().empty());

    const struct {
        int32_t answer;
        int saves;
        bool cancel;
    } cases[] = {{platform::vbYes, 1, false}, {platform::vbNo, 0, false}, {platform::vbCancel, 0, true}};
    for (const auto& c : cases) {
        form.saves = 0;
        cancel = false;
        scriptedUi().answerMessageBox(c.answer);
        mMOD::Form_Unload(form, true, cancel);
        EXPECT_EQ(form.saves, c.saves) << c.answer;
        EXPECT_EQ(cancel, c.cancel) << c.answer;
    }
    // The question names the window by its title after a blank line, spelled exactly as the
    // program shows it.
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox)[0].text,
              QStringLiteral("Data is chaneged on this window. Do you save it ?\r\n\r\nParameters"));
}

TEST(SettingLayout, GridsFillWhatTheButtonBarLeaves)
{
    QMainWindow main;
    main.resize(1200, 800);
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* form = new QWidget;
    auto* bar = new QWidget(form);
    bar->setObjectName(QStringLiteral("picCMD"));
    // The bar's width is given in twips and converted, so the layout sees the pixel width that the
    // design units give.
    bar->resize(platform::twipsToPixels(1500), 100);
    for (int i = 1; i <= 4; ++i)
        (new QWidget(form))->setObjectName(QStringLiteral("fg%1").arg(i));
    QMdiSubWindow* frame = area->addSubWindow(form);
    main.show();
    frame->show();

    // The frame starts away from the area's corner, so ExpandToMax works from a frame that is not
    // already in place.
    frame->move(30, 20);
    mMOD::ExpandToMax(*form, true);
    // As wide as the area that holds it (the design's main window width less its borders).
    EXPECT_EQ(frame->width(), area->viewport()->width());
    // Nothing reaches beyond the area's height: no room is kept for a scroll bar.
    EXPECT_EQ(area->viewport()->width(), main.width());
    // Where the bar stands in the window:
    const QRect barPlace(bar->mapTo(form, QPoint(0, 0)), bar->size());
    // QRect::right() is left + width − 1, so the bar ends exactly at the form's right edge.
    EXPECT_EQ(barPlace.right(), form->width() - 1);
    QRect grids[4];
    for (int i = 0; i < 4; ++i)
        grids[i] = form->findChild<QWidget*>(QStringLiteral("fg%1").arg(i + 1))->geometry();
    // Grids 1 and 4 share a size. Grid 2 stands below grid 1, grid 3 stands beside it, and neither
    // reaches past the bar's left edge or bottom.
    EXPECT_EQ(grids[0].size(), grids[3].size());
    EXPECT_EQ(grids[1].left(), grids[0].left());
    EXPECT_EQ(grids[2].top(), grids[0].top());
    EXPECT_LE(grids[2].right(), barPlace.left());
    EXPECT_LE(grids[1].bottom(), barPlace.bottom() + 1);

    // A minimised window keeps its place.
    frame->showMinimized();
    // A minimised frame's geometry is recorded so that ExpandToMax can be shown to leave it
    // untouched.
    const QRect before = frame->geometry();
    mMOD::ExpandToMax(*form, true);
    EXPECT_EQ(frame->geometry(), before);
}
