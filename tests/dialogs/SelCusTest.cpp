// The customize function selection, played through clsSelectKino as the
// customize window uses it.

#include "SelectionDialogFixture.h"

#include "FormLayoutCheck.h"
#include "dialogs/LibraryState.h"
#include "dialogs/mMOD.h"
#include "platform/ui/Twips.h"

#include <QPushButton>

namespace selectiontest {
namespace {

// Drives the customize input and output selection dialogs through GetCustomValue, checking the
// returned byte code, the message boxes raised, the saved settings and the tree state. SetUp fills
// the custom input and output lists from the tables here and loads the customize forms. choose
// then queues a scripted user that counts the showing, plays actions on the dialog's tree and
// records whether the dialog is still open, and then asks kino for a value. Answers to input
// boxes, message boxes and popup menus are queued before the action that raises them, and tests
// that need a fresh tree unload and load the forms again.
const Entry kInputs[] = {
    {"NONE", 0, "GENERAL"},  {"TRIM_SW", 1, "TRIM"},    {"WIPE_SW", 2, "TRIM"},
    {"TRIM_SWX", 3, "TRIM"}, {"TEST_IN", 200, "SPARE"},
};
// WIDE's code 300 cannot fit the uint8_t that choose returns, which the above-a-byte test relies
// on, and LAMP's 8 is the code chosen in its place. Tree keys are the category or the code
// followed by key, as SIGNALkey or 8key.
const Entry kOutputs[] = {{"NONE", 0, "GENERAL"}, {"LAMP", 8, "SIGNAL"}, {"WIDE", 300, "SIGNAL"}};

// Fixture for the customize dialogs; each test drives one or more showings through choose.
class SelCusTest : public SelectionDialogTest {
protected:
    // The lists are filled before LoadCustomForms, because a load builds each tree from the list
    // as it stands at that moment.
    void SetUp() override
    {
        SelectionDialogTest::SetUp();
        fill(kino->cusinp(), kInputs);
        fill(kino->cusout(), kOutputs);
        kino->LoadCustomForms();
    }

    // Shows the input (1) or output (2) dialog, plays the user, answers.
    uint8_t choose(int32_t inOut, uint8_t current, const std::function<void(QDialog&, SelectionTree&)>& play)
    {
        // The callback runs while the modal dialog is shown inside GetCustomValue below, so
        // capturing play by reference stays valid for the whole showing.
        scriptedUi().answerDialog([&](QDialog& d) {
            ++shown;
            play(d, treeOf(d));
            // Read after play returns; false means the played steps closed the dialog, which each
            // way of leaving in the cancel test expects.
            stillOpen = d.isVisible();
        });
        // Gives back current when the dialog is left without a choice, and for kinds 0 and 3
        // without showing a dialog, as the tests below check.
        return kino->GetCustomValue(inOut, current);
    }

    // Counts showings over the fixture's life; choose never resets it.
    int shown = 0;
    bool stillOpen = false;
};

// Three ways to answer a leaf: click it then press OK, double-click it, or reach it with the arrow
// keys and press Return. No path raises a message box.
TEST_F(SelCusTest, AnItemIsChosenByClickAndSelectByDoubleClickAndByEnter)
{
    EXPECT_EQ(choose(1, 0,
                     [](QDialog& d, SelectionTree& tv) {
                         click(tv, "TRIMkey");
                         // The Right arrow opens the TRIM category so that leaf 2 can be clicked.
                         QTest::keyClick(&tv, Qt::Key_Right);
                         click(tv, "2key");
                         WindowDriver(d).ok();
                     }),
              2);
    // A double click on a leaf answers at once without OK; TRIM is still open because the tree
    // keeps its state between showings.
    EXPECT_EQ(choose(1, 0, [](QDialog&, SelectionTree& tv) { doubleClick(tv, "3key"); }), 3);

    int answers = 0;
    EXPECT_EQ(choose(1, 0,
                     [&](QDialog& d, SelectionTree& tv) {
                         // Counts finished signals to prove that Return on a leaf ends the dialog
                         // exactly once.
                         QObject::connect(&d, &QDialog::finished, [&] { ++answers; });
                         arrowTo(tv, "200key");
                         QTest::keyClick(&tv, Qt::Key_Return);
                     }),
              200);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(boxes().empty());
}

// Cancel, Escape and the close box all answer the code passed in, 7 here, even after a leaf was
// clicked.
TEST_F(SelCusTest, CancelEscAndTheCloseBoxAnswerTheCodeGiven)
{
    const std::function<void(QDialog&)> ways[] = {
        [](QDialog& d) { WindowDriver(d).cancel(); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& leave : ways) {
        EXPECT_EQ(choose(1, 7,
                         [&](QDialog& d, SelectionTree& tv) {
                             doubleClick(tv, "TRIMkey"); // opens the category, selects nothing
                             // Leaf 1 is now selected, yet leaving without OK must not answer it.
                             click(tv, "1key");
                             leave(d);
                         }),
                  7);
        EXPECT_FALSE(stillOpen);
    }
}

// OK with nothing selected shows MessageText(26), and OK on a category shows MessageText(25) in
// exclamation style; focus then returns to the tree. Return on a category neither closes the
// dialog nor raises a box, so exactly two boxes appear.
TEST_F(SelCusTest, CategoriesAndNoSelectionAreRefusedAndTheDialogStaysOpen)
{
    EXPECT_EQ(choose(1, 9,
                     [&](QDialog& d, SelectionTree& tv) {
                         // One OK is queued for each of the two refusal boxes, before the clicks
                         // that raise them.
                         scriptedUi().answerMessageBox(platform::vbOK);
                         scriptedUi().answerMessageBox(platform::vbOK);
                         WindowDriver w(d);
                         w.ok(); // nothing selected yet
                         EXPECT_TRUE(d.isVisible());
                         click(tv, "TRIMkey");
                         w.ok();
                         EXPECT_TRUE(d.isVisible());
                         EXPECT_TRUE(tv.hasFocus());
                         // Enter or a double click on a category selects nothing.
                         QTest::keyClick(&tv, Qt::Key_Return);
                         EXPECT_TRUE(d.isVisible());
                         w.cancel();
                     }),
              9);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, Sorvi27::mMOD::MessageText(26));
    EXPECT_EQ(shown[1].text, Sorvi27::mMOD::MessageText(25));
    EXPECT_EQ(shown[1].style, platform::vbExclamation);
}

// Double-clicking leaf 300 overflows the byte answer. An ERROR box starting with BTN_Click and
// carrying ErrCode 6 is shown and the dialog stays open, so a normal choice of 8 afterwards still
// answers.
TEST_F(SelCusTest, ACodeAboveAByteIsRefusedWithAReport)
{
    EXPECT_EQ(choose(2, 8,
                     [&](QDialog& d, SelectionTree& tv) {
                         scriptedUi().answerMessageBox(platform::vbOK);
                         doubleClick(tv, "SIGNALkey");
                         doubleClick(tv, "300key");
                         EXPECT_TRUE(d.isVisible());
                         click(tv, "8key");
                         WindowDriver(d).ok();
                     }),
              8);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "ERROR");
    EXPECT_TRUE(shown[0].text.startsWith("BTN_Click")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains("[ErrCode] 6"));
}

// Kinds 0 and 3 return the current code 5 straight away, and no dialog call is recorded.
TEST_F(SelCusTest, OtherKindsAnswerTheCodeWithoutADialog)
{
    EXPECT_EQ(kino->GetCustomValue(0, 5), 5);
    EXPECT_EQ(kino->GetCustomValue(3, 5), 5);
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::Dialog).empty());
}

// Find asks through an input box titled Find and selects the leaf whose whole name matches in any
// case, opening its category. A partial name or an empty answer leaves the selection as it was and
// shows no message box.
TEST_F(SelCusTest, FindTakesTheWholeNameInAnyCase)
{
    choose(1, 0, [&](QDialog& d, SelectionTree& tv) {
        // Queued in the order the three Find clicks below will ask.
        scriptedUi().answerInput("trim_sw");
        scriptedUi().answerInput("TRIM"); // only the start of names
        scriptedUi().answerInput("");     // Cancel of the input box
        WindowDriver w(d);
        w.click("btnFind");
        ASSERT_NE(tv.SelectedItem(), nullptr);
        EXPECT_EQ(tv.SelectedItem()->Key(), "1key");
        EXPECT_TRUE(tv.SelectedItem()->item()->parent()->isExpanded());
        w.click("btnFind");
        w.click("btnFind");
        EXPECT_EQ(tv.SelectedItem()->Key(), "1key");
        w.cancel();
    });
    const auto asked = scriptedUi().callsOf(UiCall::InputBox);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "Input value to find");
    EXPECT_EQ(asked[0].title, "Find");
    EXPECT_TRUE(boxes().empty());
}

// The Option button shows the mnuOption popup. Choosing mnuDoesExpandInOpening flips the shared
// flag, opens every category at once and writes True or False under General.
TEST_F(SelCusTest, TheExpandOptionIsKeptAndOpensEveryCategory)
{
    // Held so that the flag the dialog changed can still be read after it closes.
    const auto state = Sorvi27::LibraryState::acquire();
    choose(2, 0, [&](QDialog& d, SelectionTree& tv) {
        scriptedUi().answerPopupMenu("mnuDoesExpandInOpening");
        EXPECT_FALSE(node(tv, "SIGNALkey")->Expanded());
        WindowDriver(d).click("btnOption");
        EXPECT_TRUE(node(tv, "SIGNALkey")->Expanded());
        EXPECT_TRUE(node(tv, "GENERALkey")->Expanded());
        WindowDriver(d).cancel();
    });
    EXPECT_TRUE(state->DoesExpandInOpening);
    EXPECT_EQ(platform::settings::read(kApp, "General", "DoesExpandInOpening"), "True");

    // A dialog loaded with the option on opens with every category open.
    kino->UnloadCustomForms();
    kino->LoadCustomForms();
    choose(1, 0, [&](QDialog& d, SelectionTree& tv) {
        for (const char* key : {"GENERALkey", "TRIMkey", "SPAREkey"})
            EXPECT_TRUE(node(tv, key)->Expanded()) << key;
        WindowDriver(d).cancel();
    });

    // Turning it off closes nothing.
    choose(1, 0, [&](QDialog& d, SelectionTree& tv) {
        // Choosing the same menu item again turns the flag back off.
        scriptedUi().answerPopupMenu("mnuDoesExpandInOpening");
        WindowDriver(d).click("btnOption");
        EXPECT_TRUE(node(tv, "TRIMkey")->Expanded());
        WindowDriver(d).cancel();
    });
    EXPECT_EQ(platform::settings::read(kApp, "General", "DoesExpandInOpening"), "False");
    const auto menus = scriptedUi().callsOf(UiCall::PopupMenu);
    // One popup per Option click, each naming mnuOption as the menu shown.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].text, "mnuOption");
}

// Expansion and selection survive between showings of one loaded dialog. Only unloading and
// loading again rebuilds the tree, closed and unselected, from the current list, leaving hidden
// entries out.
TEST_F(SelCusTest, TheTreeStaysAsLeftUntilTheDialogsAreReloaded)
{
    choose(1, 0, [](QDialog& d, SelectionTree& tv) {
        doubleClick(tv, "TRIMkey");
        click(tv, "2key");
        WindowDriver(d).cancel();
    });
    choose(1, 0, [](QDialog& d, SelectionTree& tv) {
        EXPECT_TRUE(node(tv, "TRIMkey")->Expanded());
        EXPECT_EQ(tv.SelectedItem()->Key(), "2key");
        WindowDriver(d).cancel();
    });

    // Reloading builds the tree anew from the list as it is now.
    kino->cusinp().Item(QStringLiteral("2"))->setHidden(true);
    // Unload followed by load is what rebuilds the tree.
    kino->UnloadCustomForms();
    kino->LoadCustomForms();
    choose(1, 0, [](QDialog& d, SelectionTree& tv) {
        EXPECT_FALSE(node(tv, "TRIMkey")->Expanded());
        EXPECT_EQ(node(tv, "2key"), nullptr);
        EXPECT_EQ(tv.SelectedItem(), nullptr);
        WindowDriver(d).cancel();
    });
}

// The input dialog saves its place and size in twips under Location with the fSelCusIn_ prefix. 40
// by 60 pixels give 600 by 900, and 400 by 500 give 6000 by 7500, so 15 twips per pixel here. The
// output dialog keeps its own fSelCusOut_ keys, whose Left stays 7485.
TEST_F(SelCusTest, EachListKeepsItsOwnPlaceAndTheSmallestSizeHolds)
{
    choose(1, 0, [](QDialog& d, SelectionTree&) {
        d.move(40, 60);
        d.resize(400, 500);
        WindowDriver(d).cancel();
    });
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelCusIn_Left"), "600");
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelCusIn_Top"), "900");
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelCusIn_Width"), "6000");
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelCusIn_Height"), "7500");
    EXPECT_EQ(platform::settings::read(kApp, "Location", "fSelCusOut_Left"), "7485");

    // The next load takes the kept place; a window made too small springs back.
    kino->UnloadCustomForms();
    kino->LoadCustomForms();
    choose(1, 0, [](QDialog& d, SelectionTree& tv) {
        // The kept 6000 by 7500 twips come back as 400 by 500 pixels.
        EXPECT_EQ(d.size(), QSize(400, 500));
        d.resize(10, 10);
        // A size below 2500 by 3525 twips is pushed back up to that minimum.
        EXPECT_EQ(d.size(), platform::twipsToPixels(QSize(2500, 3525)));
        // The tree follows the window, the Option button stays below it.
        auto* option = WindowDriver(d).child<QPushButton>("btnOption");
        // The tree sits 2 pixels in from each side and 30 from the top; 54 minus that 30 leaves 24
        // pixels under it for the Option button.
        EXPECT_EQ(tv.geometry(), QRect(2, 30, d.width() - 4, d.height() - 54));
        EXPECT_GT(option->y(), tv.geometry().bottom());
        WindowDriver(d).cancel();
    });
}

// Loads the Set06.e demo list, opens every level 1 node, selects leaf 8, checks the layout and
// keeps the look under fSelCus; the title must read Select function.
TEST_F(SelectionDialogTest, TheCustomizeDialogLooksRightOnTheDemoList)
{
    auto& inputs = kino->cusinp();
    ASSERT_TRUE(inputs.ReadSet6_7_8_9e(demoFile("Set06.e")));
    inputs.SwitchHidden(false);
    kino->LoadCustomForms();
    scriptedUi().answerDialog([](QDialog& d) {
        SelectionTree& tv = treeOf(d);
        EXPECT_EQ(d.windowTitle(), "Select function");
        for (SelectionNode* n : tv.Nodes())
            if (n->Level() == 1)
                n->setExpanded(true);
        click(tv, "8key");
        testsupport::expectLaidOutCleanly(d);
        keepLook(d, QStringLiteral("fSelCus"));
        WindowDriver(d).cancel();
    });
    // Kind 1 shows the input dialog answered by the callback above.
    kino->GetCustomValue(1, 0);
}

} // namespace
} // namespace selectiontest
