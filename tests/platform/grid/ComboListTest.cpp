/*
 * Tests for ComboList::parse, which reads a list text and reports its form and entries. The forms
 * checked are an empty text, "..." as a cell button, plain "|"-separated entries, a leading "|"
 * for an editable list, and "#n;" entries that hold stored values. For the "#n;" form, displayOf
 * maps a stored value to its shown text and cellTextOf maps it back, and any text that matches no
 * entry passes through unchanged.
 */
#include "platform/grid/ComboList.h"

#include <gtest/gtest.h>

using platform::grid::ComboList;

namespace {

struct ParseCase {
    const char* text;
    bool button;
    bool editable;
    bool translated;
    int count;
};

class ComboListParse : public testing::TestWithParam<ParseCase> {};

TEST_P(ComboListParse, RecognisesTheListForm)
{
    const ParseCase& c = GetParam();
    // Each case goes through parse alone, so the three flags and the item count all come from the
    // text itself.
    const ComboList list = ComboList::parse(QString::fromUtf8(c.text));
    EXPECT_EQ(list.isButton(), c.button);
    EXPECT_EQ(list.isEditable(), c.editable);
    EXPECT_EQ(list.isTranslated(), c.translated);
    // In "|A|B" the leading bar only marks the list editable and is not an item, which leaves 2
    // entries.
    EXPECT_EQ(list.items().size(), c.count);
}

// The last case shows that "#" with no number before ";" does not make a list translated:
// "#;odd|B" stays a plain list of 2 items.
INSTANTIATE_TEST_SUITE_P(
    Forms, ComboListParse,
    testing::Values(ParseCase{"", false, false, false, 0}, ParseCase{"...", true, false, false, 0},
                    ParseCase{"A|B|C", false, false, false, 3}, ParseCase{"|A|B", false, true, false, 2},
                    ParseCase{"#0;POS LEV|#1;POS EDG|#2;NEG LEV|#3;NEG EDG", false, false, true, 4},
                    ParseCase{"#;odd|B", false, false, false, 2}));

TEST(ComboList, StoredValuesTranslateBothWays)
{
    // A tab splits an entry into columns. displayOf and cellTextOf use only the first column:
    // stored "7" shows as "8", and the shown "8" maps back to "7", so matching goes by entry and
    // not by number.
    const ComboList list = ComboList::parse(QStringLiteral("#0;ALL\tX|#1;66L\tY|#7;8\tZ"));
    ASSERT_EQ(list.items().size(), 3);
    EXPECT_EQ(list.items()[1].columns, (QStringList{QStringLiteral("66L"), QStringLiteral("Y")}));
    EXPECT_EQ(list.displayOf(QStringLiteral("1")), QStringLiteral("66L"));
    EXPECT_EQ(list.displayOf(QStringLiteral("7")), QStringLiteral("8"));
    EXPECT_EQ(list.cellTextOf(QStringLiteral("8")), QStringLiteral("7"));
    // A text that is no entry is kept as it stands.
    EXPECT_EQ(list.displayOf(QStringLiteral("9")), QStringLiteral("9"));
    EXPECT_EQ(list.cellTextOf(QStringLiteral("other")), QStringLiteral("other"));
}

TEST(ComboList, PlainListsKeepTheText)
{
    const ComboList list = ComboList::parse(QStringLiteral("ON|OFF"));
    EXPECT_EQ(list.displayOf(QStringLiteral("OFF")), QStringLiteral("OFF"));
    EXPECT_EQ(list.cellTextOf(QStringLiteral("ON")), QStringLiteral("ON"));
    // In a plain list the stored and shown texts are the same, and indexOfCellText gives the
    // entry's 0-based position.
    EXPECT_EQ(list.indexOfCellText(QStringLiteral("OFF")), 1);
}

} // namespace
