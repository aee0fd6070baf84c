// The step function selection in normal mode, played through clsSelectKino
// as the step editor uses it.

#include "SelectionDialogFixture.h"

#include "FormLayoutCheck.h"
#include "dialogs/LibraryState.h"
#include "dialogs/mMOD.h"
#include "platform/tree/NodeKeys.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QToolBar>

namespace selectiontest {
namespace {

using platform::tree::kStepInput2Key;
using platform::tree::kStepInputKey;
using Sorvi27::mMOD::MessageText;

// Drives the step input and output selection dialogs through GetKinoValue, checking the code each
// way of choosing gives, the refusal and error boxes, the step number prompts, Find, the shared
// expand option and the saved window places. SetUp fills both step lists from the tables here and
// loads the step forms. choose queues a scripted user that resets and counts finished signals,
// plays actions on the tree and records whether the dialog is still open, then asks for a value.
// Prompt nodes under STEP, JMP and CALL ask for a step number in an input box and turn it into a
// code.
const Entry kInputs[] = {
    {"NONE", 0, "IN"}, {"START", 1, "IN"}, {"STOP", 2, "IN"}, {"CNT1", 192, "COUNT"}, {"S001", -32768, "STEP"},
};
// As int16_t, -32768 is 0x8000 and -16384 is 0xC000, the bases that step number codes start from;
// 32767 is the largest int16_t and comes back unchanged as a plain leaf code.
const Entry kOutputs[] = {
    {"NONE", 0, "OUT"}, {"TRIM", 2, "OUT"}, {"J001", -32768, "JMP"}, {"C001", -16384, "CALL"}, {"RET", 32767, "RETURN"},
};

// Fixture for the step dialogs; finished and stillOpen describe the most recent showing.
class SelStepKinoTest : public SelectionDialogTest {
protected:
    // The lists are filled before LoadStepForms, so the forms load over the filled lists.
    void SetUp() override
    {
        SelectionDialogTest::SetUp();
        fill(kino->stpinp(), kInputs);
        fill(kino->stpout(), kOutputs);
        kino->LoadStepForms();
    }

    // Shows the output (2) or input dialog, plays the user, answers.
    int16_t choose(int32_t inOut, int16_t current, const std::function<void(QDialog&, SelectionTree&)>& play)
    {
        // Runs while the modal dialog is shown inside GetKinoValue, so the by-reference captures
        // stay valid.
        scriptedUi().answerDialog([&](QDialog& d) {
            // Reset for each showing, so finished counts only the last dialog; the single-close
            // check after the Return choice depends on this.
            finished = 0;
            // The dialog is the connection's context, so the counter lambda goes away with the
            // dialog.
            QObject::connect(&d, &QDialog::finished, &d, [this] { ++finished; });
            play(d, treeOf(d));
            stillOpen = d.isVisible();
        });
        // Gives back current when the dialog is left without a choice; kinds other than 2 show the
        // input dialog.
        return kino->GetKinoValue(inOut, current, 2, false);
    }
    // Clicks the prompt under a category with the mouse, as a user opens it.
    static void clickPrompt(SelectionTree& tv, const char* category, const QString& prompt)
    {
        doubleClick(tv, QString::fromLatin1(category) + "key");
        click(tv, prompt);
    }
    // Looks up a tBar toolbar action by object name, such as keyFIND or keyOption.
    static QAction* tool(QDialog& d, const char* key)
    {
        return WindowDriver(d).child<QToolBar>("tBar")->findChild<QAction*>(QString::fromLatin1(key));
    }

    int finished = 0;
    bool stillOpen = false;
};

// Click plus OK, double click, and arrows plus Return each answer a leaf code. 32767 comes back
// whole, and the Return choice closes its dialog once.
TEST_F(SelStepKinoTest, AFunctionIsChosenBySelectDoubleClickOrEnterOnce)
{
    EXPECT_EQ(choose(2, -1,
                     [](QDialog& d, SelectionTree& tv) {
                         doubleClick(tv, "OUTkey");
                         click(tv, "2key");
                         WindowDriver(d).ok();
                     }),
              2);
    EXPECT_EQ(choose(2, -1,
                     [](QDialog&, SelectionTree& tv) {
                         doubleClick(tv, "RETURNkey");
                         doubleClick(tv, "32767key");
                     }),
              32767);
    EXPECT_EQ(choose(1, -1,
                     [](QDialog&, SelectionTree& tv) {
                         arrowTo(tv, "192key");
                         QTest::keyClick(&tv, Qt::Key_Return);
                     }),
              192);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(boxes().empty());
}

// Step n answers the base plus n minus 1: STEP or JMP step 1 gives 0x8000 and 192 gives 0x80BF,
// while CALL 1 gives 0xC000 and 192 gives 0xC0BF. Both 1.5 and 2.5 give 0x8001, step 2. The dialog
// closes once a valid number is given.
TEST_F(SelStepKinoTest, StepNumbersBecomeJumpAndCallCodes)
{
    struct Case {
        int32_t inOut;
        const char* category;
        QString prompt;
        const char* answer;
        int16_t code;
    };
    const Case cases[] = {
        {1, "STEP", kStepInputKey, "1", int16_t(0x8000)},    {1, "STEP", kStepInputKey, "192", int16_t(0x80BF)},
        {2, "JMP", kStepInputKey, "1", int16_t(0x8000)},     {2, "CALL", kStepInput2Key, "1", int16_t(0xC000)},
        {2, "CALL", kStepInput2Key, "192", int16_t(0xC0BF)}, {1, "STEP", kStepInputKey, "1.5", int16_t(0x8001)},
        {1, "STEP", kStepInputKey, "2.5", int16_t(0x8001)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choose(c.inOut, -1,
                         [&](QDialog&, SelectionTree& tv) {
                             // Queued before the click that opens the input box.
                             scriptedUi().answerInput(c.answer);
                             clickPrompt(tv, c.category, c.prompt);
                         }),
                  c.code)
            << c.category << " " << c.answer;
        EXPECT_FALSE(stillOpen);
    }
    const auto asked = scriptedUi().callsOf(UiCall::InputBox);
    ASSERT_FALSE(asked.empty());
    // The prompt states the accepted range, 1 to 192.
    EXPECT_EQ(asked[0].text, "Input step number.\r\n\r\nmin = 1\r\nmax = 192");
    EXPECT_TRUE(boxes().empty());
}

// Out-of-range 0, 193 and -5 bring MessageText(40), abc brings MessageText(39) and 00001 brings
// MessageText(47), each in exclamation style, before the input box asks again. An empty answer
// stops the asking and leaves the dialog open, so Cancel answers the given 77.
TEST_F(SelStepKinoTest, WrongStepNumbersAreAskedAgainAndEmptyGivesUp)
{
    const std::pair<const char*, int16_t> wrong[] = {{"0", 40}, {"193", 40}, {"-5", 40}, {"abc", 39}, {"00001", 47}};
    EXPECT_EQ(choose(1, 77,
                     [&](QDialog& d, SelectionTree& tv) {
                         for (const auto& [answer, message] : wrong) {
                             scriptedUi().answerInput(answer);
                             scriptedUi().answerMessageBox(platform::vbOK);
                         }
                         // The sixth input box gets the empty answer, after the five wrong ones.
                         scriptedUi().answerInput(""); // the input box's Cancel
                         clickPrompt(tv, "STEP", kStepInputKey);
                         EXPECT_TRUE(d.isVisible());
                         WindowDriver(d).cancel();
                     }),
              77);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), std::size(wrong));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, MessageText(wrong[i].second)) << wrong[i].first;
        EXPECT_EQ(shown[i].style, platform::vbExclamation);
    }
    // One input box per wrong answer plus the final empty one, six in all.
    EXPECT_EQ(scriptedUi().callsOf(UiCall::InputBox).size(), std::size(wrong) + 1);
}

// Return on a prompt reached with the arrows asks for no number and shows MessageText(41), and so
// does OK on it afterwards; no input box is ever shown.
TEST_F(SelStepKinoTest, APromptReachedByKeysAsksNothingAndAnEmptyPromptIsRefusedOnce)
{
    EXPECT_EQ(choose(1, 5,
                     [&](QDialog& d, SelectionTree& tv) {
                         scriptedUi().answerMessageBox(platform::vbOK);
                         scriptedUi().answerMessageBox(platform::vbOK);
                         arrowTo(tv, kStepInputKey);
                         QTest::keyClick(&tv, Qt::Key_Return);
                         EXPECT_TRUE(d.isVisible());
                         WindowDriver(d).ok();
                         EXPECT_TRUE(d.isVisible());
                         WindowDriver(d).cancel();
                     }),
              5);
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::InputBox).empty());
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, MessageText(41));
    EXPECT_EQ(shown[1].text, MessageText(41));
}

// CALL's prompt with 5 answers 0xC004 and the other prompt with 9 answers 0x8008. Both prompts are
// empty again at later openings, so OK on either shows MessageText(41) and Cancel answers the
// given 3.
TEST_F(SelStepKinoTest, BothPromptsAreEmptiedAtEachOpening)
{
    EXPECT_EQ(choose(2, -1,
                     [](QDialog&, SelectionTree& tv) {
                         scriptedUi().answerInput("5");
                         clickPrompt(tv, "CALL", kStepInput2Key);
                     }),
              int16_t(0xC004));
    EXPECT_EQ(choose(2, -1,
                     [](QDialog&, SelectionTree& tv) {
                         scriptedUi().answerInput("9");
                         click(tv, kStepInputKey);
                     }),
              int16_t(0x8008));

    // The numbers entered before never answer again unasked.
    for (const QString& prompt : {kStepInput2Key, kStepInputKey}) {
        EXPECT_EQ(choose(2, 3,
                         [&](QDialog& d, SelectionTree& tv) {
                             scriptedUi().answerMessageBox(platform::vbOK);
                             arrowTo(tv, prompt);
                             WindowDriver(d).ok();
                             WindowDriver(d).cancel();
                         }),
                  3);
    }
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, MessageText(41));
}

// OK with nothing selected shows MessageText(26) and OK on a category MessageText(25), with focus
// back on the tree. Escape and the close box each answer the given 12 even after leaf 2 was
// clicked.
TEST_F(SelStepKinoTest, CategoriesAndNoSelectionAreRefusedAndEveryCancelAnswersTheCodeGiven)
{
    EXPECT_EQ(choose(1, 11,
                     [](QDialog& d, SelectionTree& tv) {
                         scriptedUi().answerMessageBox(platform::vbOK);
                         scriptedUi().answerMessageBox(platform::vbOK);
                         WindowDriver w(d);
                         w.ok();
                         click(tv, "COUNTkey");
                         w.ok();
                         EXPECT_TRUE(tv.hasFocus());
                         EXPECT_TRUE(d.isVisible());
                         w.cancel();
                     }),
              11);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, MessageText(26));
    EXPECT_EQ(shown[1].text, MessageText(25));

    const std::function<void(QDialog&)> ways[] = {
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& leave : ways) {
        EXPECT_EQ(choose(2, 12,
                         [&](QDialog& d, SelectionTree& tv) {
                             doubleClick(tv, "OUTkey");
                             click(tv, "2key");
                             leave(d);
                         }),
                  12);
        EXPECT_FALSE(stillOpen);
    }
}

// Find can come from the toolbar action, Ctrl+F on the tree or Ctrl+Shift+F on the dialog, and
// each asks once. Start in any case selects 1key and focuses the tree, while a partial name or a
// name hidden from the tree leaves the selection and shows no box.
TEST_F(SelStepKinoTest, FindByToolbarOrCtrlFTakesTheWholeNameOfAnOfferedFunction)
{
    // Hiding STOP and reloading leaves it out of the tree, so Find cannot reach it.
    kino->stpinp().Item(QStringLiteral("2"))->setHidden(true);
    kino->UnLoadStepForms();
    kino->LoadStepForms();
    choose(1, 0, [&](QDialog& d, SelectionTree& tv) {
        scriptedUi().answerInput("start");
        scriptedUi().answerInput("STO");  // a part of a name
        scriptedUi().answerInput("stop"); // hidden: not in the tree
        tool(d, "keyFIND")->trigger();
        ASSERT_NE(tv.SelectedItem(), nullptr);
        EXPECT_EQ(tv.SelectedItem()->Key(), "1key");
        EXPECT_TRUE(tv.hasFocus());
        QTest::keyClick(&tv, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(&d, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tv.SelectedItem()->Key(), "1key");
        WindowDriver(d).cancel();
    });
    const auto asked = scriptedUi().callsOf(UiCall::InputBox);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "Input digital character to find.");
    EXPECT_EQ(asked[0].title, "Find");
    EXPECT_TRUE(boxes().empty());
}

// The keyOption action shows the same popup. Choosing the expand item opens every category and
// sets the same LibraryState flag and General setting the customize dialogs use, so a reload opens
// STEP.
TEST_F(SelStepKinoTest, TheOptionMenuSharesTheExpandFlag)
{
    choose(2, 0, [&](QDialog& d, SelectionTree& tv) {
        scriptedUi().answerPopupMenu("mnuDoesExpandInOpening");
        tool(d, "keyOption")->trigger();
        EXPECT_TRUE(node(tv, "CALLkey")->Expanded());
        WindowDriver(d).cancel();
    });
    EXPECT_TRUE(Sorvi27::LibraryState::acquire()->DoesExpandInOpening);
    EXPECT_EQ(platform::settings::read(kApp, "General", "DoesExpandInOpening"), "True");
    kino->UnLoadStepForms();
    kino->LoadStepForms();
    choose(1, 0, [&](QDialog& d, SelectionTree& tv) {
        EXPECT_TRUE(node(tv, "STEPkey")->Expanded());
        WindowDriver(d).cancel();
    });
}

// The input dialog moved to 20,40 pixels saves 300,600 twips, while the output dialog opens at
// 7485,1605 twips from its own keys. Both share the 2500 by 3525 minimum, and here the tree leaves
// 4 pixels below it since height minus 34 starts at 30.
TEST_F(SelStepKinoTest, EachDialogKeepsItsOwnPlace)
{
    choose(1, 0, [](QDialog& d, SelectionTree&) {
        d.move(20, 40);
        WindowDriver(d).cancel();
    });
    choose(2, 0, [](QDialog& d, SelectionTree& tv) {
        EXPECT_EQ(d.pos(), platform::twipsToPixels(QPoint(7485, 1605)));
        d.resize(1, 1);
        EXPECT_EQ(d.size(), platform::twipsToPixels(QSize(2500, 3525)));
        EXPECT_EQ(tv.geometry(), QRect(2, 30, d.width() - 4, d.height() - 34));
        WindowDriver(d).cancel();
    });
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelStepIn_Left"), "300");
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelStepIn_Top"), "600");
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelStepOut_Left"), "7485");
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelStepOut_Height"), "3525");
    // Each opening takes the place kept last.
    choose(1, 0, [](QDialog& d, SelectionTree&) {
        // The next input opening takes the 300,600 twips kept above, back in pixels.
        EXPECT_EQ(d.pos(), QPoint(20, 40));
        WindowDriver(d).cancel();
    });
}

// Kinds 0, 1 and 3 all get the input tree, which has STEP and no CALL.
TEST_F(SelStepKinoTest, KindsOtherThanOutputUseTheInputDialog)
{
    for (int32_t kind : {0, 1, 3})
        choose(kind, 0, [](QDialog& d, SelectionTree& tv) {
            EXPECT_NE(node(tv, "STEPkey"), nullptr);
            EXPECT_EQ(node(tv, "CALLkey"), nullptr);
            WindowDriver(d).cancel();
        });
}

// With the STEP entry removed, loading shows nothing. The first GetKinoValue builds the dialog,
// raising the BuildTree and ClearStepTagVariant boxes before it is shown, and a leaf choice still
// answers.
TEST_F(SelStepKinoTest, AListWithoutItsStepCategoryIsBuiltWithoutThePrompt)
{
    kino->UnLoadStepForms();
    kino->stpinp().Remove(QStringLiteral("-32768"));
    kino->LoadStepForms();
    EXPECT_TRUE(boxes().empty());                  // the dialog is built when first asked for
    scriptedUi().answerMessageBox(platform::vbOK); // BuildTree
    scriptedUi().answerMessageBox(platform::vbOK); // ClearStepTagVariant, before the showing
    EXPECT_EQ(choose(1, 4, [](QDialog&, SelectionTree& tv) { doubleClick(tv, "1key"); }), 1);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.startsWith("BuildTree"));
    EXPECT_TRUE(shown[1].text.startsWith("ClearStepTagVariant"));
}

// Loads the Set09.e demo inputs and Set08.e demo outputs, opens every level 1 node in each dialog,
// selects a leaf, checks the layout and keeps each look under its own name.
TEST_F(SelectionDialogTest, TheStepDialogsLookRightOnTheDemoLists)
{
    ASSERT_TRUE(kino->stpinp().ReadSet6_7_8_9e(demoFile("Set09.e")));
    ASSERT_TRUE(kino->stpout().ReadSet6_7_8_9e(demoFile("Set08.e")));
    kino->stpinp().SwitchHidden(false);
    kino->stpout().SwitchHidden(false);
    kino->LoadStepForms();
    for (int32_t inOut : {1, 2}) {
        scriptedUi().answerDialog([&](QDialog& d) {
            SelectionTree& tv = treeOf(d);
            for (SelectionNode* n : tv.Nodes())
                if (n->Level() == 1)
                    n->setExpanded(true);
            click(tv, inOut == 1 ? "5key" : "7key");
            testsupport::expectLaidOutCleanly(d);
            keepLook(d, QStringLiteral("fSelStepKino%1").arg(inOut));
            WindowDriver(d).cancel();
        });
        // Kind 1 shows the input dialog and kind 2 the output dialog, each answered by the
        // callback queued just above.
        kino->GetKinoValue(inOut, 0, 2, false);
    }
}

} // namespace
} // namespace selectiontest
