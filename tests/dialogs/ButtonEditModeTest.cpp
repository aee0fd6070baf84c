// The button-edit mode of the step function selection: which functions the
// normal tree offers, chosen by marks and kept in the lists' Hidden flags,
// which travel with the step file.

#include "SelectionDialogFixture.h"

#include "FormLayoutCheck.h"
#include "datamodel/steps/colclsStep.h"
#include "dialogs/mMOD.h"
#include "platform/tree/NodeKeys.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

namespace selectiontest {
namespace {

using platform::tree::kStepInput2Key;
using platform::tree::kStepInputKey;
using Sorvi27::mMOD::MessageText;

// marks() reads node back colours, mapping these two values to red and white and any other value
// to "?".
constexpr int32_t kRed = 255;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kTable1 = 8193;

// The JMP and CALL entries are never marked as functions; the tree shows the step-number prompts
// keyStepInput and keyStepInput2 in their place.
const Entry kOutputs[] = {
    {"NONE", 0, "OUT"},     {"TRIM", 2, "OUT"},      {"LAMP", 6, "OUT"},
    {"CNT1", 192, "COUNT"}, {"J001", -32768, "JMP"}, {"C001", -16384, "CALL"},
};
const Entry kInputs[] = {{"START", 1, "IN"}, {"STOP", 2, "IN"}, {"S001", -32768, "STEP"}};

class ButtonEditMode : public SelectionDialogTest {
protected:
    void SetUp() override
    {
        SelectionDialogTest::SetUp();
        fill(kino->stpout(), kOutputs);
        fill(kino->stpinp(), kInputs);
        // As a step file left them: TRIM and the counter not offered.
        for (int code : {2, 192, -32768, -16384})
            outputs().Item(QString::number(code))->setHidden(true);
        // The dialogs are loaded after the flags are set, so the first tree already reflects them;
        // later tests reload the dialogs after changing the flags.
        kino->LoadStepForms();
    }

    Telva27::colclsCusSelection& outputs() { return kino->stpout(); }
    // The codes of the output list that are hidden, in list order.
    QList<int> hiddenOutputs()
    {
        QList<int> codes;
        for (const auto& entry : outputs())
            if (entry->Hidden())
                codes << entry->Value();
        return codes;
    }

    int16_t choose(int32_t inOut, int16_t current, const std::function<void(QDialog&, SelectionTree&)>& play)
    {
        // Runs play while the dialog is open, then records whether it is still visible, so a test
        // can tell that its last cancel or close really ended the dialog.
        scriptedUi().answerDialog([&](QDialog& d) {
            play(d, treeOf(d));
            stillOpen = d.isVisible();
        });
        // An inOut of 2 selects the output list and 1 the input list; the call answers the chosen
        // code, or current when nothing is chosen.
        return kino->GetKinoValue(inOut, current, 2, false);
    }
    static QAction* tool(QDialog& d, const char* key)
    {
        return WindowDriver(d).child<QToolBar>("tBar")->findChild<QAction*>(QString::fromLatin1(key));
    }
    static QStringList enabledTools(QDialog& d)
    {
        QStringList keys;
        for (QAction* action : WindowDriver(d).child<QToolBar>("tBar")->actions())
            if (action->isEnabled())
                keys << action->objectName();
        return keys;
    }
    // key: mark, for the nodes below the categories.
    static QStringList marks(SelectionTree& tv)
    {
        QStringList shown;
        // Level 2 holds the nodes below a category; a key is a code followed by "key", or a prompt
        // key.
        for (const SelectionNode* n : tv.Nodes())
            if (n->Level() == 2)
                shown << n->Key() + (n->BackColor() == kRed ? " red" : n->BackColor() == kWhite ? " white" : " ?");
        return shown;
    }
    static QString selectCaption(QDialog& d) { return WindowDriver(d).child<QPushButton>("BTN1")->text(); }
    static bool offered(SelectionTree& tv, const QString& key)
    {
        // Offered means the node is present below a category in the current tree.
        const SelectionNode* n = tv.Nodes().Find(key);
        return n && n->Level() == 2;
    }

    bool stillOpen = false;
};

TEST_F(ButtonEditMode, ShowsEveryFunctionMarkedAndCancelDropsTheClicks)
{
    EXPECT_EQ(
        choose(2, 5,
               [&](QDialog& d, SelectionTree& tv) {
                   // In the mode the title and the select caption change, only keyHAND1 stays
                   // enabled, and every function is listed, red where hidden and white where
                   // offered.
                   tool(d, "keyCHANGEMODE")->trigger();
                   EXPECT_EQ(d.windowTitle(), "*** Button-Editing Mode ***");
                   EXPECT_EQ(selectCaption(d), "&Update");
                   EXPECT_EQ(enabledTools(d), QStringList{"keyHAND1"});
                   EXPECT_TRUE(tool(d, "keyCHANGEMODE")->isChecked());
                   EXPECT_EQ(marks(tv),
                             (QStringList{"0key white", "2key red", "6key white", "192key red", "keyStepInput white",
                                          "keyStepInput2 white"}));
                   // The list is as it was, but for the step-number categories.
                   EXPECT_EQ(hiddenOutputs(), (QList<int>{2, 192}));

                   click(tv, "0key");
                   click(tv, "2key");
                   click(tv, "COUNTkey"); // a category is no function
                   // Clicks toggle the marks, so 0 turns red and 2 turns white; clicking a
                   // category selects it but changes no mark.
                   EXPECT_EQ(marks(tv).mid(0, 4), (QStringList{"0key red", "2key white", "6key white", "192key red"}));
                   EXPECT_EQ(tv.SelectedItem()->Key(), "COUNTkey");

                   // The first cancel leaves the mode, not the dialog: the clicks are dropped and
                   // the normal tree still offers 0 but not 2. The second cancel closes the
                   // dialog, and the call answers the current code 5.
                   WindowDriver(d).cancel();
                   EXPECT_TRUE(d.isVisible());
                   EXPECT_EQ(d.windowTitle(), "Select function");
                   EXPECT_EQ(selectCaption(d), "&Select");
                   EXPECT_EQ(enabledTools(d), (QStringList{"keyFIND", "keyOption", "keyCHANGEMODE"}));
                   EXPECT_FALSE(tool(d, "keyCHANGEMODE")->isChecked());
                   EXPECT_TRUE(offered(tv, "0key"));
                   EXPECT_FALSE(offered(tv, "2key"));
                   WindowDriver(d).cancel();
               }),
        5);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(hiddenOutputs(), (QList<int>{2, 192}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ButtonEditMode, UpdateOrEnterWritesTheMarksAndTheDialogStaysOpen)
{
    // The Update button and Return on the tree must behave alike; each starts from the flags SetUp
    // left.
    const std::function<void(QDialog&)> updates[] = {
        [](QDialog& d) { WindowDriver(d).ok(); },
        [](QDialog& d) { QTest::keyClick(&treeOf(d), Qt::Key_Return); },
    };
    for (const auto& update : updates) {
        EXPECT_EQ(choose(2, 5,
                         [&](QDialog& d, SelectionTree& tv) {
                             tool(d, "keyCHANGEMODE")->trigger();
                             click(tv, "0key");
                             click(tv, "2key");
                             click(tv, kStepInput2Key); // a prompt changes colour and nothing else
                             update(d);
                             // Update writes the marks into the Hidden flags and returns to the
                             // normal tree with the dialog open, so 2 is now offered and a double
                             // click on it answers 2.
                             EXPECT_TRUE(d.isVisible());
                             EXPECT_EQ(d.windowTitle(), "Select function");
                             EXPECT_FALSE(offered(tv, "0key"));
                             EXPECT_TRUE(offered(tv, "2key"));
                             doubleClick(tv, "2key");
                         }),
                  2);
        EXPECT_EQ(hiddenOutputs(), (QList<int>{0, 192}));
        // Back for the second way.
        outputs().Item("0")->setHidden(false);
        outputs().Item("2")->setHidden(true);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ButtonEditMode, UpdateWithoutClicksOnlyOffersTheStepNumberCategories)
{
    // An Update without clicks writes the marks exactly as they were on entering the mode, so the
    // only change from SetUp is that the step-number categories are unhidden.
    choose(2, 0, [&](QDialog& d, SelectionTree&) {
        tool(d, "keyCHANGEMODE")->trigger();
        WindowDriver(d).ok();
        WindowDriver(d).cancel();
    });
    EXPECT_EQ(hiddenOutputs(), (QList<int>{2, 192}));
    EXPECT_FALSE(outputs().Item("-32768")->Hidden());
}

TEST_F(ButtonEditMode, MarkAllOrNoneAlternatesForTheDialogsLife)
{
    const QStringList white = {"0key white",   "2key white",         "6key white",
                               "192key white", "keyStepInput white", "keyStepInput2 white"};
    QStringList red = white;
    red.replaceInStrings(" white", " red");
    choose(2, 0, [&](QDialog& d, SelectionTree& tv) {
        tool(d, "keyCHANGEMODE")->trigger();
        // The first press marks everything white whatever the marks were before; later presses
        // alternate red, then white.
        tool(d, "keyHAND1")->trigger();
        EXPECT_EQ(marks(tv), white);
        tool(d, "keyHAND1")->trigger();
        EXPECT_EQ(marks(tv), red);
        tool(d, "keyHAND1")->trigger();
        EXPECT_EQ(marks(tv), white);
        WindowDriver(d).cancel();
        WindowDriver(d).cancel();
    });
    // The next press, in a later opening, goes on from there.
    choose(2, 0, [&](QDialog& d, SelectionTree& tv) {
        tool(d, "keyCHANGEMODE")->trigger();
        tool(d, "keyHAND1")->trigger();
        EXPECT_EQ(marks(tv), red);
        // With every function marked red, the update hides them all, and only the categories and
        // their step-number prompts remain at level 2.
        WindowDriver(d).ok();
        // Nothing offered: categories and prompts only.
        for (const SelectionNode* n : tv.Nodes()) {
            if (n->Level() == 2) {
                EXPECT_EQ(n->Text(), "Click here to input step number");
            }
        }
        EXPECT_FALSE(offered(tv, "0key"));
        EXPECT_FALSE(offered(tv, "6key"));
        WindowDriver(d).cancel();
    });
    // All four functions are hidden, while the JMP and CALL entries stay offered.
    EXPECT_EQ(hiddenOutputs(), (QList<int>{0, 2, 6, 192}));
}

TEST_F(ButtonEditMode, AnOpeningWithNothingOfferedProposesTheMode)
{
    // Hiding every output and reloading the dialogs gives an opening with no function to offer.
    outputs().SwitchHidden(true);
    kino->UnLoadStepForms();
    kino->LoadStepForms();

    // Asked: Yes tells how the mode works and opens in it.
    kino->setDoesAskInEditingMode(true);
    scriptedUi().answerMessageBox(platform::vbYes);
    scriptedUi().answerMessageBox(platform::vbOK);
    choose(2, 0, [&](QDialog& d, SelectionTree& tv) {
        EXPECT_EQ(d.windowTitle(), "*** Button-Editing Mode ***");
        EXPECT_EQ(marks(tv).mid(0, 4), (QStringList{"0key red", "2key red", "6key red", "192key red"}));
        WindowDriver(d).cancel();
        WindowDriver(d).cancel();
    });
    auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, MessageText(60));
    EXPECT_EQ(shown[0].style, platform::vbQuestion | platform::vbYesNo);
    EXPECT_EQ(shown[1].text, MessageText(58));
    EXPECT_EQ(shown[1].style, platform::vbInformation);

    // No opens the normal tree as it is.
    scriptedUi().clearCalls();
    // No shows only the question box and opens the normal tree, which still offers nothing.
    scriptedUi().answerMessageBox(platform::vbNo);
    choose(2, 0, [&](QDialog& d, SelectionTree& tv) {
        EXPECT_EQ(d.windowTitle(), "Select function");
        EXPECT_FALSE(offered(tv, "0key"));
        WindowDriver(d).cancel();
    });
    EXPECT_EQ(boxes().size(), 1u);

    // Not asked: straight into the mode, without a word.
    scriptedUi().clearCalls();
    kino->setDoesAskInEditingMode(false);
    choose(2, 0, [&](QDialog& d, SelectionTree&) {
        EXPECT_EQ(d.windowTitle(), "*** Button-Editing Mode ***");
        WindowDriver(d).cancel();
        WindowDriver(d).cancel();
    });
    EXPECT_TRUE(boxes().empty());
    // After all three openings the functions remain hidden.
    EXPECT_EQ(hiddenOutputs(), (QList<int>{0, 2, 6, 192}));
}

TEST_F(ButtonEditMode, TheCloseBoxDropsTheMarksAndAnswersTheCodeGiven)
{
    EXPECT_EQ(choose(2, 9,
                     [&](QDialog& d, SelectionTree& tv) {
                         tool(d, "keyCHANGEMODE")->trigger();
                         click(tv, "0key");
                         // The close box ends the dialog even in the mode: the clicks are dropped,
                         // the call answers 9, and the next opening starts in the normal mode.
                         d.close();
                     }),
              9);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(hiddenOutputs(), (QList<int>{2, 192}));
    choose(2, 9, [&](QDialog& d, SelectionTree& tv) {
        EXPECT_EQ(d.windowTitle(), "Select function");
        EXPECT_EQ(enabledTools(d), (QStringList{"keyFIND", "keyOption", "keyCHANGEMODE"}));
        EXPECT_TRUE(offered(tv, "0key"));
        WindowDriver(d).cancel();
    });
}

TEST_F(ButtonEditMode, TheChoiceIsStoredAndReadBackWithTheStepFile)
{
    // Offer TRIM instead of NONE among the outputs, and no more STOP among the inputs.
    choose(2, 0, [&](QDialog& d, SelectionTree& tv) {
        tool(d, "keyCHANGEMODE")->trigger();
        click(tv, "0key");
        click(tv, "2key");
        WindowDriver(d).ok();
        WindowDriver(d).cancel();
    });
    // An inOut of 1 works on the input list, where marking STOP (code 2) hides it.
    choose(1, 0, [&](QDialog& d, SelectionTree& tv) {
        tool(d, "keyCHANGEMODE")->trigger();
        click(tv, "2key");
        WindowDriver(d).ok();
        WindowDriver(d).cancel();
    });

    QTemporaryDir dir;
    const QString stp = dir.filePath("CHOICE.stp");
    const QString bin = dir.filePath("CHOICE.BIN");
    Telva27::colclsStep table;
    ASSERT_TRUE(table.SaveData(bin, stp, bin, kTable1, true, outputs(), kino->stpinp()));

    // Another choice in the meantime; reading the file brings the saved one back.
    outputs().SwitchHidden(false);
    kino->stpinp().SwitchHidden(true);
    Telva27::colclsStep back;
    ASSERT_TRUE(back.ReadData(stp, bin, kTable1, outputs(), kino->stpinp()));
    // After reading, NONE is hidden and TRIM offered, and the JMP and CALL entries are hidden
    // again.
    EXPECT_EQ(hiddenOutputs(), (QList<int>{0, 192, -32768, -16384}));
    EXPECT_FALSE(kino->stpinp().Item("1")->Hidden());
    EXPECT_TRUE(kino->stpinp().Item("2")->Hidden());

    // The step editor reloads its dialogs after reading: the tree offers the file's choice.
    kino->UnLoadStepForms();
    kino->LoadStepForms();
    choose(2, 0, [&](QDialog& d, SelectionTree& tv) {
        EXPECT_FALSE(offered(tv, "0key"));
        EXPECT_TRUE(offered(tv, "2key"));
        EXPECT_TRUE(offered(tv, "6key"));
        WindowDriver(d).cancel();
    });
}

TEST_F(ButtonEditMode, TheHiddenFlagsComeBackAfterAnError)
{
    // Two functions with one code: the marking tree cannot be built whole.
    outputs().Item("6")->setValue(2);
    // Both boxes are queued before the mode is entered, because building the marking tree reports
    // once from Create_Child and once from CheckUnUsedNode.
    scriptedUi().answerDialog([&](QDialog& d) {
        scriptedUi().answerMessageBox(platform::vbOK); // Create_Child
        scriptedUi().answerMessageBox(platform::vbOK); // CheckUnUsedNode
        tool(d, "keyCHANGEMODE")->trigger();
        EXPECT_EQ(d.windowTitle(), "*** Button-Editing Mode ***");
        // The mode still opens despite the failed build, and the flags look as they do on entering
        // the mode; after both cancels they are back to SetUp's.
        EXPECT_EQ(hiddenOutputs(), (QList<int>{2, 192}));
        WindowDriver(d).cancel();
        WindowDriver(d).cancel();
    });
    kino->GetKinoValue(2, 0, 2, false);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.startsWith("Create_Child"));
    EXPECT_TRUE(shown[1].text.startsWith("CheckUnUsedNode"));
    EXPECT_EQ(hiddenOutputs(), (QList<int>{2, 192}));
}

TEST_F(SelectionDialogTest, TheButtonEditModeLooksRightOnTheDemoList)
{
    ASSERT_TRUE(kino->stpout().ReadSet6_7_8_9e(demoFile("Set08.e")));
    ASSERT_TRUE(kino->stpinp().ReadSet6_7_8_9e(demoFile("Set09.e")));
    // Hiding every code divisible by three mixes red and white marks across the demo list for the
    // layout check.
    for (const auto& entry : kino->stpout())
        entry->setHidden(entry->Value() % 3 == 0);
    kino->LoadStepForms();
    scriptedUi().answerDialog([](QDialog& d) {
        SelectionTree& tv = treeOf(d);
        WindowDriver(d).child<QToolBar>("tBar")->findChild<QAction*>("keyCHANGEMODE")->trigger();
        // A click changes one mark before the layout is checked.
        click(tv, "7key");
        testsupport::expectLaidOutCleanly(d);
        keepLook(d, QStringLiteral("fSelStepKino-edit"));
        WindowDriver(d).cancel();
        WindowDriver(d).cancel();
    });
    kino->GetKinoValue(2, 0, 2, false);
}

} // namespace
} // namespace selectiontest
