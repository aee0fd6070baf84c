// The module's tree routines: a selection list becomes categories and items.

#include "dialogs/mMODTree.h"

#include "ScriptedUi.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "platform/tree/ImageList.h"
#include "platform/tree/SelectionTree.h"
#include "platform/ui/Ui.h"

#include <gtest/gtest.h>

#include <span>

using namespace Sorvi27;
using platform::tree::SelectionNode;
using platform::tree::SelectionTree;
using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

// One row for the selection list: name, value, category and hidden flag. The value also names the
// item's node key, so value 1 gives "1key".
struct Entry {
    const char* name;
    int16_t value;
    const char* category;
    bool hidden;
};

// The shape of a step list: items, counters, a category whose items are all
// hidden, and the categories whose codes come from step numbers.
const Entry kList[] = {
    {"START", 1, "IN", false},      {"STOP", 2, "IN", true},         {"CNT1", 192, "COUNT", false},
    {"REG01", 128, "RGST", true},   {"S001", -32768, "STEP", false}, {"PEDAL", 3, "IN", false},
    {"J001", -32767, "JMP", false}, {"C001", -16384, "CALL", false},
};

class SelectionTrees : public testing::Test {
protected:
    // The tree gets the four picture keys the nodes are expected to name: keyParent for
    // categories, keyRArrowRed or keyRArrowBlue for items, and keyRArrow2 as an item's selected
    // picture. Each picture is a blank 16 by 16 pixmap.
    SelectionTrees()
    {
        auto images = std::make_shared<platform::tree::ImageList>();
        for (const char* key : {"keyParent", "keyRArrowRed", "keyRArrowBlue", "keyRArrow2"})
            images->Add(QString::fromLatin1(key), QPixmap(16, 16));
        tree.setImages(images);
    }

    // Each item's description is "about " plus its name, and the hidden flag is set on the object
    // Add returns.
    void fill(std::span<const Entry> entries)
    {
        for (const Entry& e : entries)
            list.Add(e.name, e.value, QStringLiteral("about %1").arg(e.name), e.category)->setHidden(e.hidden);
    }
    // Categories are built first because the items go under them. && skips Create_Child when
    // Create_ParentKey fails. inOrOut 1 gives red item arrows and 2 gives blue ones.
    bool build(int32_t kind, int32_t inOrOut = 1)
    {
        return mMOD::Create_ParentKey(list, tree, keys) && mMOD::Create_Child(kind, inOrOut, list, tree);
    }
    // "Category: item, item" for each category in display order.
    QStringList shape() const
    {
        QStringList rows;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* category = tree.topLevelItem(i);
            QStringList items;
            for (int c = 0; c < category->childCount(); ++c)
                items << category->child(c)->text(0).section(QLatin1Char('\t'), 0, 0);
            rows << category->text(0) + QStringLiteral(": ") + items.join(QStringLiteral(", "));
        }
        return rows;
    }

    Telva27::colclsCusSelection list;
    SelectionTree tree;
    QStringList keys;
};

// STOP and REG01 are hidden and dropped. S001, J001 and C001 sit in step-number categories and are
// dropped for this kind. Those categories, and RGST, whose only item is hidden, still appear
// empty. Categories keep the order in which the list first names them.
TEST_F(SelectionTrees, StepKindLeavesOutHiddenItemsAndStepNumberCategories)
{
    fill(kList);
    ASSERT_TRUE(build(mMOD::kChildStep));
    EXPECT_EQ(shape(), (QStringList{"IN: START, PEDAL", "COUNT: CNT1", "RGST: ", "STEP: ", "JMP: ", "CALL: "}));
    EXPECT_EQ(keys, (QStringList{"INkey", "COUNTkey", "RGSTkey", "STEPkey", "JMPkey", "CALLkey"}));
}

// The customize kind still drops hidden items, but it keeps the items of STEP, JMP and CALL.
TEST_F(SelectionTrees, CustomizeKindKeepsEveryCategory)
{
    fill(kList);
    ASSERT_TRUE(build(mMOD::kChildCustomize));
    EXPECT_EQ(shape(),
              (QStringList{"IN: START, PEDAL", "COUNT: CNT1", "RGST: ", "STEP: S001", "JMP: J001", "CALL: C001"}));
}

// A category node is keyed by its text plus "key", and an item node by its value plus "key", so
// value -5 gives "-5key".
TEST_F(SelectionTrees, NodesCarryTheirKeysTextsTagsPicturesAndLook)
{
    list.Add("START", 1, "Start switch", "IN")->setHidden(false);
    list.Add("NOTE", -5, "", "IN")->setHidden(false);
    ASSERT_TRUE(build(mMOD::kChildStep, 1));

    const SelectionNode* category = tree.Nodes().CategoryItem("INkey");
    EXPECT_EQ(category->Text(), "IN");
    EXPECT_EQ(category->Image(), "keyParent");
    EXPECT_EQ(category->ForeColor(), 0x804000); // RGB(0, 64, 128)
    EXPECT_EQ(category->FontSize(), 11.0);
    EXPECT_TRUE(category->FontBold());

    const SelectionNode* start = tree.Nodes().ChildItem("1key");
    EXPECT_EQ(start->Text(), "START\tStart switch");
    EXPECT_EQ(start->TagString(), "START");
    EXPECT_EQ(start->TagVariant().toInt(), 1);
    EXPECT_EQ(start->Image(), "keyRArrowRed");
    EXPECT_EQ(start->SelectedImage(), "keyRArrow2");
    // An empty description leaves the TAB at the end.
    EXPECT_EQ(tree.Nodes().ChildItem("-5key")->Text(), "NOTE\t");

    // The output dialogs' items carry the blue arrow.
    tree.Nodes().Clear();
    // A rebuild needs the nodes and keys cleared first, because a second pass over nodes still
    // present fails (see the failing-builder test).
    keys.clear();
    ASSERT_TRUE(build(mMOD::kChildStep, 2));
    EXPECT_EQ(tree.Nodes().ChildItem("1key")->Image(), "keyRArrowBlue");
}

// Category keys and item keys are looked up apart, so category "12" and item value 12 both get
// "12key" without a clash. Level tells them apart: 1 for the category, 2 for the item.
TEST_F(SelectionTrees, ACategoryNamedLikeACodeAndThatCodeBothAppear)
{
    list.Add("X12", 12, "", "12")->setHidden(false);
    ASSERT_TRUE(build(mMOD::kChildCustomize));
    EXPECT_EQ(shape(), (QStringList{"12: X12"}));
    EXPECT_EQ(tree.Nodes().CategoryItem("12key")->Level(), 1);
    EXPECT_EQ(tree.Nodes().ChildItem("12key")->Level(), 2);
}

TEST_F(SelectionTrees, AnEmptyListGivesAnEmptyTreeThatExpandsQuietly)
{
    ASSERT_TRUE(build(mMOD::kChildStep));
    EXPECT_EQ(tree.Nodes().Count(), 0);
    mMOD::ExpandRoot(tree, keys);
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
}

// The small tree is scrolled to the last category first, so the TopNode check shows that
// ExpandRoot scrolls back to Nodes().Item(1).
TEST_F(SelectionTrees, ExpandRootOpensEveryCategoryFromTheTop)
{
    fill(kList);
    ASSERT_TRUE(build(mMOD::kChildCustomize));
    tree.resize(200, 80);
    tree.show();
    tree.scrollToItem(tree.Nodes().CategoryItem("CALLkey")->item());
    mMOD::ExpandRoot(tree, keys);
    for (const QString& key : keys)
        EXPECT_TRUE(tree.Nodes().CategoryItem(key)->Expanded()) << key.toStdString();
    EXPECT_EQ(tree.TopNode(), tree.Nodes().Item(1));
}

// The second Create_Child reports through a message box, answered with vbOK. The box's text starts
// with the routine's name and contains 35602, and the call returns false with the node count
// unchanged.
TEST_F(SelectionTrees, AFailingBuilderReportsAndKeepsWhatItAdded)
{
    fill(kList);
    ASSERT_TRUE(build(mMOD::kChildStep));
    const int before = tree.Nodes().Count();
    scriptedUi().answerMessageBox(platform::vbOK);
    // A second pass over the same tree meets its own keys.
    EXPECT_FALSE(mMOD::Create_Child(mMOD::kChildStep, 1, list, tree));
    EXPECT_EQ(tree.Nodes().Count(), before);
    const auto shown = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("Create_Child")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains("35602"));
}

// IsSelectableText compares exactly and case-sensitively: only CALL, JMP and STEP are
// unselectable. A different case or a trailing space makes a text selectable.
TEST(SelectionTreesText, OnlyTheStepNumberCategoriesAreNotSelectable)
{
    const std::pair<const char*, bool> cases[] = {
        {"CALL", false}, {"JMP", false},  {"STEP", false}, {"step", true},
        {"Call", true},  {"STEP ", true}, {"", true},      {"COUNT", true},
    };
    for (const auto& [text, selectable] : cases)
        EXPECT_EQ(mMOD::IsSelectableText(QString::fromLatin1(text)), selectable) << text;
}

} // namespace
