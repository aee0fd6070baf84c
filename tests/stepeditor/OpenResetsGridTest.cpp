// What an open and a table switch leave of the grid shown before: no REM
// mark survives on any step, the last included, and the grid shows step 1.

#include "StepCommandFixture.h"

#include <QComboBox>

namespace {

class OpenResetsGrid : public steptest::StepCommandFixture {
protected:
    // Shows table 2 of the open file, whose lines are all empty.
    void switchToTable2()
    {
        user().cboTable().setCurrentIndex(1);
        user().cboTable_Click();
        ASSERT_EQ(user().cboTable().currentIndex(), 1);
    }

    void reopen()
    {
        testsupport::scriptedUi().answerInput(QLatin1String(kPassword));
        ASSERT_TRUE(user().ReadStep(0, 0, demo_));
    }

    void read(bool tableSwitch)
    {
        if (tableSwitch)
            switchToTable2();
        else
            reopen();
    }

    // The steps among rows that show the REM mark.
    std::vector<int> remarked(std::initializer_list<int> rows)
    {
        std::vector<int> marked;
        for (const int row : rows)
            if (user().IsREM(row))
                marked.push_back(row);
        return marked;
    }
};

TEST_F(OpenResetsGrid, NoRemMarkOutlivesAnOpenOrATableSwitch)
{
    for (const bool tableSwitch : {true, false}) {
        SCOPED_TRACE(tableSwitch ? "table switch" : "open");
        for (const int row : {1, 96, kLastRow})
            user().SetREMColor(row, true);
        ASSERT_EQ(remarked({1, 96, kLastRow}), (std::vector<int>{1, 96, kLastRow}));
        read(tableSwitch);
        // Lines 96 and 192 are empty in both tables, line 1 in table 2.
        EXPECT_EQ(remarked({96, kLastRow}), std::vector<int>{});
        if (tableSwitch) {
            EXPECT_EQ(remarked({1}), std::vector<int>{});
        }
    }
}

TEST_F(OpenResetsGrid, AnOpenAndATableSwitchShowStep1)
{
    for (const bool tableSwitch : {true, false}) {
        SCOPED_TRACE(tableSwitch ? "table switch" : "open");
        user().fg().setTopRow(150);
        ASSERT_GT(user().fg().TopRow(), 1);
        read(tableSwitch);
        EXPECT_EQ(user().fg().TopRow(), 1);
    }
}

} // namespace
