// One Enter in a step cell does its work once: the judge is asked once, each
// cell the edit changes (the cell and the cells depending on it) is written
// once and nothing else is, and the window is marked changed once.

#include "StepCellFixture.h"

#include "stepeditor/cells/CellCategories.h"
#include "stepeditor/cells/CellEditing.h"

#include <QLabel>

using steptest::CellText;

namespace {

// Counts what one Enter does: judged counts calls of the judged hook, writes counts each cell
// store the grid reports, and marks counts ControlChange calls that report a change. All three are
// zeroed right before the commit, so filling the row and opening the editor are not counted.
class StepCellEnter : public steptest::StepCellFixture {
protected:
    void SetUp() override
    {
        StepCellFixture::SetUp();
        testsupport::scriptedUi().answerEveryMessageBox(platform::vbOK);
        cells.attach();
        // A ControlChange(false) adds nothing, so the second test can expect no mark when the
        // retyped text changes nothing.
        editing.hooks.ControlChange = [this](bool changed) { marks += changed ? 1 : 0; };
        editing.hooks.judged = [this] { ++judged; };
        editing.attach();
        // The listener's flag is ignored: each call counts as one write.
        grid().setChangeListener([this](bool) { ++writes; });
    }

    // Index col - 1 holds column col; column 0 is left out.
    QStringList row(int r)
    {
        QStringList texts;
        for (int col = 1; col < grid().Cols(); ++col)
            texts << grid().TextMatrix(r, col);
        return texts;
    }

    // Opens the cell's editor, types text and presses Enter.
    void typeAndEnter(int r, int col, const QString& text)
    {
        grid().Select(r, col);
        fg.EditCell();
        ASSERT_TRUE(fg.isEditing());
        fg.setEditText(text);
        // Zeroed after the editor opens and takes the text, so only the work of commitEdit is
        // counted.
        judged = writes = marks = 0;
        fg.commitEdit();
    }

    QelmStp::CellCategories cells{fg, stpout, stpinp, reporter};
    QLabel hint;
    // Declared after cells, which it is given, so cells is built first.
    QelmStp::CellEditing editing{fg, stpout, stpinp, cells, hint, reporter};
    int judged = 0;
    int writes = 0;
    int marks = 0;
};

TEST_F(StepCellEnter, OneEnterJudgesWritesAndMarksOnce)
{
    const struct {
        const char* what;
        std::initializer_list<CellText> before;
        int col;
        const char* typed;
        std::initializer_list<CellText> after; // the cells that change
    } cases[] = {
        {"an output into an empty row", {}, 2, "y1", {{2, "Y1"}}},
        {"a jump output takes its logic and marks the delay",
         {{2, "Y1"}, {3, "1"}, {4, "500"}},
         2,
         "JMP",
         {{2, "JMP"}, {3, "3"}, {4, "***"}}},
        {"an ordinary output after a return line frees its first inputs",
         {{2, "RET"}, {3, "11"}, {4, "***"}, {5, "***"}, {6, "***"}, {7, "***"}},
         2,
         "Y2",
         {{2, "Y2"}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}}},
        {"a counter makes a counter row",
         {{2, "Y1"}, {5, "X1"}, {6, "1"}, {7, "0"}, {8, "X2"}, {9, "0"}, {10, "2"}},
         5,
         "C1",
         {{5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}, {9, "***"}, {10, "2"}}},
        {"another input of the same kind keeps its state",
         {{2, "Y1"}, {5, "X1"}, {6, "1"}, {7, "2"}},
         5,
         "X2",
         {{5, "X2"}}},
        {"a delay", {{2, "Y1"}, {3, "1"}, {4, "0"}}, 4, "250", {{4, "250"}}},
        {"a remark", {{2, "Y1"}}, 1, "start", {{1, "start"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fillRow(4, c.before);
        QStringList expected = row(4);
        for (const auto& [col, text] : c.after)
            expected[col - 1] = QLatin1String(text);
        // Counts the cells whose text must differ after the Enter; a cell listed in after with its
        // old text does not count. In the counter case column 10 stays 2, so five of its six
        // listed cells count and five writes are expected.
        int changedCells = 0;
        for (int col = 1; col < grid().Cols(); ++col)
            changedCells += expected[col - 1] != grid().TextMatrix(4, col) ? 1 : 0;

        typeAndEnter(4, c.col, QLatin1String(c.typed));

        EXPECT_EQ(row(4), expected);
        EXPECT_EQ(judged, 1);
        // Exactly one write per changed cell: a dependent cell written twice, or an unchanged cell
        // written, fails here.
        EXPECT_EQ(writes, changedCells);
        EXPECT_EQ(marks, 1);
        // Every message box is answered with OK, so one would not stop the test, but any box shown
        // fails it here.
        EXPECT_TRUE(takeMessages().isEmpty());
    }
}

TEST_F(StepCellEnter, TheSameTextAgainWritesNothingAndMarksNothing)
{
    // An output, an input and a delay, each retyped with the text the row already holds.
    for (const auto& [col, text] : {CellText{2, "Y1"}, CellText{5, "X1"}, CellText{4, "7"}}) {
        fillRow(4, {{2, "Y1"}, {3, "1"}, {4, "7"}, {5, "X1"}, {6, "0"}, {7, "2"}});
        const QStringList before = row(4);
        typeAndEnter(4, col, QLatin1String(text));
        EXPECT_EQ(row(4), before) << col;
        EXPECT_EQ(marks, 0) << col;
        EXPECT_LE(writes, 1) << col; // at most the grid's own store of the unchanged text
    }
}

} // namespace
