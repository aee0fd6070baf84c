// The judge of a step cell in its row: each way a save could keep what the
// next open does not show is refused with the message typing gives, naming
// the cell; a row the next open shows as it stands passes.

#include "StepCellFixture.h"

#include "stepeditor/cells/StepCellJudge.h"

#include <gtest/gtest.h>

using QelmStp::StepCellJudge;
using QelmStp::StepRowTexts;
using Stage = QelmStp::StepCellJudge::Stage;
using steptest::CellText;

namespace {

// Judges rows built by hand against the fixture's output and input lists; the title function names
// each cell "title N" after its column.
class StepCellJudgeTest : public steptest::StepCellFixture {
protected:
    // Columns are indexed by grid column as they stand; columns not named keep their default text.
    static StepRowTexts rowOf(std::initializer_list<CellText> cells)
    {
        StepRowTexts row;
        for (const auto& [col, text] : cells)
            row[static_cast<size_t>(col)] = QLatin1String(text);
        return row;
    }

    // An ordinary row whose eight input groups are joined by AND, the last by `lastRelation`.
    static StepRowTexts eightGroups(const char* lastRelation)
    {
        // Output Y1 with logic 1 and delay 0, the ordinary row the other cases start from.
        StepRowTexts row = rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}});
        // Each group holds its function name, state and relation in three columns starting at
        // groupColumn(group); the cases below expect the eighth group's relation in column 28.
        for (int32_t group = 1; group <= QelmStp::kInputGroups; ++group) {
            const auto col = static_cast<size_t>(QelmStp::groupColumn(group));
            row[col] = QStringLiteral("X1");
            row[col + 1] = QStringLiteral("0");
            // Every relation but the last is 0, the code the cases call AND.
            row[col + 2] = group == QelmStp::kInputGroups ? QLatin1String(lastRelation) : QStringLiteral("0");
        }
        return row;
    }

    StepCellJudge judge{stpout, stpinp, [](int32_t col) { return QStringLiteral("title %1").arg(col); }};
};

TEST_F(StepCellJudgeTest, EachRowIsJudgedAsTheNextOpenWouldShowIt)
{
    // A message of 0 means the row may stand, and its col of -1 is not checked; otherwise message
    // is the number the judge must answer and col the grid column it must name.
    const struct Case {
        const char* what;
        StepRowTexts row;
        // Stage picks the range: Saving takes values a file may hold that typing refuses, as the
        // range test below shows.
        Stage stage;
        int16_t message; // 0: it may stand
        int col;
    } cases[] = {
        {"a whole ordinary step", rowOf({{2, "Y1"}, {3, "1"}, {4, "500"}, {5, "X1"}, {6, "0"}, {7, "2"}}),
         Stage::Saving, 0, -1},
        {"a counter row: counter >= constant",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "100"}, {9, "***"}, {10, "2"}}),
         Stage::Saving, 0, -1},
        {"a jump takes no delay", rowOf({{2, "JMP"}, {3, "3"}, {4, "***"}, {5, "X1"}, {6, "0"}, {7, "2"}}),
         Stage::Saving, 0, -1},
        {"a return line", rowOf({{2, "RET"}, {3, "11"}, {4, "***"}, {5, "***"}, {6, "***"}, {7, "***"}}), Stage::Saving,
         0, -1},
        // Codes the output's lists do not offer.
        {"logic INC on an ordinary row", rowOf({{2, "Y1"}, {3, "4"}, {4, "***"}, {5, "X1"}, {6, "0"}, {7, "2"}}),
         Stage::Editing, 67, 3},
        {"a + relation on an ordinary row", rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "X1"}, {6, "0"}, {7, "7"}}),
         Stage::Editing, 67, 7},
        {"state 9", rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "X1"}, {6, "9"}, {7, "2"}}), Stage::Editing, 67, 6},
        // The delay under its output: pulses are signed, the rest unsigned.
        {"a pulse delay under another output",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "-30000"}, {5, "X1"}, {6, "0"}, {7, "2"}}), Stage::Saving, 43, 4},
        {"65000 under a pulse output", rowOf({{2, "X_PLS"}, {3, "1"}, {4, "50000"}, {5, "X1"}, {6, "0"}, {7, "2"}}),
         Stage::Editing, 43, 4},
        {"a delay typed under SUB is bounded too",
         rowOf({{2, "CNT1"}, {3, "9"}, {4, "65001"}, {5, "X1"}, {6, "0"}, {7, "2"}}), Stage::Editing, 43, 4},
        {"the unused mark in a used delay", rowOf({{2, "Y1"}, {3, "1"}, {4, "***"}, {5, "X1"}, {6, "0"}, {7, "2"}}),
         Stage::Saving, 48, 4},
        {"a value in a jump's unused delay", rowOf({{2, "JMP"}, {3, "3"}, {4, "10"}, {5, "X1"}, {6, "0"}, {7, "2"}}),
         Stage::Editing, 42, 4},
        {"a name in a return line's unused input", rowOf({{2, "RET"}, {3, "11"}, {4, "***"}, {5, "X1"}}),
         Stage::Editing, 42, 5},
        {"an input group of a return line",
         rowOf({{2, "RET"}, {3, "11"}, {4, "***"}, {5, "***"}, {6, "***"}, {7, "***"}, {8, "X1"}}), Stage::Editing, 42,
         8},
        // Conditions the file does not keep.
        {"a group after the first END",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "X1"}, {6, "0"}, {7, "2"}, {8, "X2"}, {9, "0"}, {10, "2"}}),
         Stage::Editing, 42, 8},
        {"an empty group before a later END",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "X1"}, {6, "0"}, {7, "0"}, {11, "X2"}, {12, "0"}, {13, "2"}}),
         Stage::Saving, 46, 8},
        // The last group ends the step whatever the groups before it say.
        {"eight groups, the last one ending the step", eightGroups("2"), Stage::Saving, 0, -1},
        {"eight groups, the last one joined by AND", eightGroups("0"), Stage::Editing, 49, 28},
        {"eight groups, the last one joined by OR", eightGroups("1"), Stage::Editing, 49, 28},
        {"a relation without its function", rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {6, "0"}, {7, "2"}}), Stage::Editing,
         46, 5},
        // Counter rows.
        {"a counter operand that is neither counter nor number",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "X1"}, {9, "***"}, {10, "2"}}),
         Stage::Editing, 81, 8},
        {"a counter operand missing before its relation",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {6, "***"}, {7, "3"}, {9, "***"}, {10, "2"}}), Stage::Saving,
         46, 8},
        {"a counter operand missing",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {6, "***"}, {7, "3"}, {9, "***"}}), Stage::Saving, 81, 8},
        {"a third operand without + or -",
         rowOf({{2, "Y1"},
                {3, "1"},
                {4, "0"},
                {5, "C1"},
                {6, "***"},
                {7, "3"},
                {8, "1"},
                {9, "***"},
                {10, "2"},
                {11, "5"}}),
         Stage::Editing, 89, 11},
        {"a negative counter constant",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "-1"}, {9, "***"}, {10, "2"}}),
         Stage::Editing, 81, 8},
        {"a negative counter constant saved",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "-1"}, {9, "***"}, {10, "2"}}),
         Stage::Saving, 81, 8},
        {"the lowest counter constant",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}, {9, "***"}, {10, "2"}}),
         Stage::Editing, 0, -1},
        {"a counter row left by its counter",
         rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {6, "***"}, {7, "3"}, {8, "100"}, {9, "***"}, {10, "2"}}),
         Stage::Editing, 67, 6},
        // Rows without an output are empty lines in the file.
        {"cells left without an output", rowOf({{7, "2"}}), Stage::Saving, 76, 2},
        {"a remark alone", rowOf({{1, "note"}}), Stage::Saving, 0, -1},
        {"a remark over 20 bytes", rowOf({{1, "123456789012345678901"}}), Stage::Editing, 56, 1},
        {"a remark the file cannot keep, saved",
         [] {
             // rowOf reads its text through QLatin1String, one byte per character, so a remark
             // with a character beyond Latin-1 is set with QStringLiteral instead.
             StepRowTexts row = rowOf({{2, "Y1"}});
             row[1] = QStringLiteral("10€");
             return row;
         }(),
         Stage::Saving, 120, 1},
    };
    // Each row is judged whole; the column is compared only when the row is refused.
    for (const Case& c : cases) {
        const StepCellJudge::Verdict verdict = judge.judgeRow(c.row, c.stage);
        EXPECT_EQ(verdict.message, c.message) << c.what;
        if (c.message) {
            EXPECT_EQ(verdict.col, c.col) << c.what;
        }
    }
}

// judgeCell judges one column of a row; the same text can pass or fail by stage alone.
TEST_F(StepCellJudgeTest, TheRangeTypingTakesIsNarrowerThanTheFileKeeps)
{
    // A file may hold a delay or constant typing refuses: it saves again unchanged.
    const StepRowTexts delay = rowOf({{2, "Y1"}, {3, "1"}, {4, "65535"}, {5, "X1"}, {6, "0"}, {7, "2"}});
    // 65535 is refused while typing with 43 but kept when saving; 65536 below is refused even when
    // saving, so the saving range for a delay under Y1 ends at 65535.
    EXPECT_EQ(judge.judgeCell(delay, 4, Stage::Editing).message, 43);
    EXPECT_EQ(judge.judgeCell(delay, 4, Stage::Saving).message, 0);
    const StepRowTexts constant =
        rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "65535"}, {9, "***"}, {10, "2"}});
    // The counter constant behaves the same way but is refused while typing with 81, the message
    // of a bad counter operand.
    EXPECT_EQ(judge.judgeCell(constant, 8, Stage::Editing).message, 81);
    EXPECT_EQ(judge.judgeCell(constant, 8, Stage::Saving).message, 0);
    StepRowTexts over = delay;
    over[4] = QStringLiteral("65536");
    EXPECT_EQ(judge.judgeCell(over, 4, Stage::Saving).message, 43);
}

TEST_F(StepCellJudgeTest, CommittedTextsShowWhatTheFileKeeps)
{
    // committed gives the text a cell keeps after Enter: in the delay column blanks and leading
    // zeros go, so " 0500 " becomes "500", and "12.5" becomes "12".
    EXPECT_EQ(StepCellJudge::committed(4, QStringLiteral(" 0500 ")), QStringLiteral("500"));
    EXPECT_EQ(StepCellJudge::committed(4, QStringLiteral("12.5")), QStringLiteral("12"));
    EXPECT_EQ(StepCellJudge::committed(8, QStringLiteral(" 30")), QStringLiteral("30"));
    // Names in output and input columns are upper-cased.
    EXPECT_EQ(StepCellJudge::committed(2, QStringLiteral("y1")), QStringLiteral("Y1"));
    EXPECT_EQ(StepCellJudge::committed(5, QStringLiteral("x1")), QStringLiteral("X1"));
    // The unused mark passes through unchanged.
    EXPECT_EQ(StepCellJudge::committed(4, QStringLiteral("***")), QStringLiteral("***"));
    // A remark as the file keeps it: blanks at its ends go, blanks inside stay.
    EXPECT_EQ(StepCellJudge::committed(1, QStringLiteral(" new  lamp ")), QStringLiteral("new  lamp"));
    // A remark of blanks alone becomes empty, while a leading tab is not taken as a blank and
    // stays.
    EXPECT_EQ(StepCellJudge::committed(1, QStringLiteral("   ")), QString());
    EXPECT_EQ(StepCellJudge::committed(1, QStringLiteral("\tnote")), QStringLiteral("\tnote"));
}

TEST_F(StepCellJudgeTest, MarksFollowWhatAChangeLeaves)
{
    // A pasted jump output: the delay it leaves takes the mark.
    StepRowTexts row = rowOf({{2, "JMP"}, {3, "3"}, {4, "500"}, {5, "X1"}, {6, "0"}, {7, "2"}});
    // written flags, by grid column, the cells the change wrote; here only the output in column 2.
    std::array<bool, QelmStp::kStepGridCols> written{};
    written[2] = true;
    // settleMarks changes the row in place, giving the jump's unused delay the *** mark in place
    // of 500.
    judge.settleMarks(row, written);
    EXPECT_EQ(row[4], QStringLiteral("***"));
    // A pasted ordinary output over a jump: the freed delay is emptied, to be filled.
    row[2] = QStringLiteral("Y1");
    row[3] = QStringLiteral("1");
    // The same flags over Y1 with logic 1: the delay is used again, so the mark is cleared, not
    // given a value.
    judge.settleMarks(row, written);
    EXPECT_EQ(row[4], QString());
    // The emptied, used delay is then refused on saving with 64, so it must be filled.
    EXPECT_EQ(judge.judgeRow(row, Stage::Saving).message, 64);
    // A blank pasted over a counter operand's state: the cell is still unused and shows the mark.
    StepRowTexts counter =
        rowOf({{2, "Y1"}, {3, "1"}, {4, "0"}, {5, "C1"}, {7, "3"}, {8, "100"}, {9, "***"}, {10, "2"}});
    // Only column 6, the state of the counter operand C1 in column 5, is flagged as written, left
    // blank.
    std::array<bool, QelmStp::kStepGridCols> blank{};
    blank[6] = true;
    judge.settleMarks(counter, blank);
    EXPECT_EQ(counter[6], QStringLiteral("***"));
    // With the mark back in place, the counter row passes saving.
    EXPECT_EQ(judge.judgeRow(counter, Stage::Saving).message, 0);
}

} // namespace
