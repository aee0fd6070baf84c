// Editing the step grid's cells: the code lists offered, Space and typed
// codes, the function choice and what it does to its row, Delete, the checks
// made when an edit ends and the cells completed after it.

#include "StepCellFixture.h"

#include "stepeditor/cells/CellCategories.h"
#include "stepeditor/cells/CellEditing.h"
#include "stepeditor/mMOD.h"

#include "resource/clsResource.h"

#include <QLabel>

#include <deque>

using QelmStp::CellEditing;
using QelmStp::mMOD::MessageText;
using steptest::CellText;

namespace {

// Fetches resource text by number, so hints are compared without the test repeating their wording.
QString res(int number) { return Resource::clsResource().Res(number); }

// Wires a CellEditing to the fixture's grid and lists, to its own CellCategories, and to a QLabel
// that receives hints. Its hooks are replaced so the test can control and count the reference
// flag, window changes and the function dialog.
class CellEditingTest : public steptest::StepCellFixture {
protected:
    void SetUp() override
    {
        StepCellFixture::SetUp();
        // Every box is answered OK, so refusals never wait for input and can be read back with
        // takeMessages.
        testsupport::scriptedUi().answerEveryMessageBox(platform::vbOK);
        cells.attach();
        // The hooks are set before editing.attach, so they are in place from the first event.
        editing.hooks.isReference = [this] { return reference; };
        // Only calls reporting a change are counted. A count of 0 means the window was never
        // marked changed.
        editing.hooks.ControlChange = [this](bool changed) { changes += changed ? 1 : 0; };
        // The function dialog's answer. It records the direction and returns the next queued code.
        // When none is queued it returns org, which is how the cancelled dialog below is played.
        editing.hooks.GetKinoValue = [this](int32_t direction, int16_t org, int32_t, bool) {
            dialogDirections.push_back(direction);
            if (chosen.empty())
                return org;
            const int16_t code = chosen.front();
            chosen.pop_front();
            return code;
        };
        editing.attach();
    }

    // Makes the cell current, as the user's move does (its list is offered).
    void enter(int row, int col)
    {
        // Another column of the row is selected first, so the second Select is a move into the
        // cell even if it was already current. Column 2 detours through 1, every other column
        // through 2.
        grid().Select(row, col == 2 ? 1 : 2);
        grid().Select(row, col);
    }

    int key(int code)
    {
        int keyCode = code;
        // fg_KeyDown may set the code to 0 when it handles the key. The Space test expects 0.
        editing.fg_KeyDown(keyCode, 0);
        return keyCode;
    }
    void typeChar(char c)
    {
        int keyAscii = c;
        editing.fg_KeyPress(keyAscii);
    }

    // Types text into the cell's editor and ends the edit with Enter.
    void typeInto(int row, int col, const QString& text)
    {
        enter(row, col);
        fg.EditCell();
        // ASSERT_TRUE ends only this helper on failure, so the caller's expectations still run.
        ASSERT_TRUE(fg.isEditing()) << row << "," << col;
        fg.setEditText(text);
        fg.commitEdit();
    }

    QStringList rowTexts(int row, int from, int to)
    {
        QStringList texts;
        // Inclusive of to, so (2, 4) gives three cells.
        for (int col = from; col <= to; ++col)
            texts << grid().TextMatrix(row, col);
        return texts;
    }

    QelmStp::CellCategories cells{fg, stpout, stpinp, reporter};
    QLabel hint;
    // Declared after cells and hint, which it takes by reference. Members are built in declaration
    // order, so moving it above them would hand it unbuilt objects.
    CellEditing editing{fg, stpout, stpinp, cells, hint, reporter};
    bool reference = false;
    int changes = 0;
    // Codes the dialog hook returns, first in first out.
    std::deque<int16_t> chosen;
    std::vector<int32_t> dialogDirections;
};

TEST_F(CellEditingTest, HintFormOfAListAndItsCodes)
{
    // Each "#code;name" entry becomes "[code]name" followed by one space, including the last
    // entry.
    EXPECT_EQ(CellEditing::CreateInpList(QStringLiteral("#0;LOW|#1;HIGH|#2;NOT")),
              QStringLiteral("[0]LOW [1]HIGH [2]NOT "));
    const QString states = CellEditing::CreateInpList(QStringLiteral("#0;POS LEV|#3;NEG EDG"));
    EXPECT_EQ(states, QStringLiteral("[0]POS LEV [3]NEG EDG "));
    // True only when the text is one of the bracketed codes. "1" is not offered, and "L" appears
    // only inside a name.
    EXPECT_TRUE(CellEditing::ExactSelection(QStringLiteral("3"), states));
    EXPECT_FALSE(CellEditing::ExactSelection(QStringLiteral("1"), states));
    EXPECT_FALSE(CellEditing::ExactSelection(QStringLiteral("L"), states));
}

TEST_F(CellEditingTest, EnteringACodeCellOffersItsList)
{
    // The hint wraps a list's hint form between resources 161 and 162.
    const QString listHint = res(161) + QStringLiteral("%1") + res(162);
    const struct {
        std::initializer_list<CellText> cells;
        int col;
        QString list;     // the column's list afterwards ("-" for not checked)
        QString sInpList; // hint form
        // "-" in any field means that field is not checked for the case.
        QString hint;
    } cases[] = {
        {{{2, "Y1"}}, 3, "#0;LOW|#1;HIGH|#2;NOT", "[0]LOW [1]HIGH [2]NOT ", listHint.arg("[0]LOW [1]HIGH [2]NOT ")},
        {{{2, "CNT1"}},
         3,
         "#4;INC|#5;DEC|#6;SET|#7;CLR|#8;ADD|#9;SUB",
         "[4]INC [5]DEC [6]SET [7]CLR [8]ADD [9]SUB ",
         "-"},
        // An output whose category has no name takes the ordinary logic list.
        {{{2, "FREE"}}, 3, "#0;LOW|#1;HIGH|#2;NOT", "[0]LOW [1]HIGH [2]NOT ", "-"},
        {{{2, "JMP"}}, 3, "-", "-", res(163)},
        {{}, 3, "-", "-", res(164)},
        {{{2, "Y1"}, {5, "X1"}}, 6, "-", "[0]POS LEV [1]POS EDG [2]NEG LEV [3]NEG EDG ", "-"},
        {{{2, "Y1"}}, 6, "-", "", res(165)},
        {{{2, "Y1"}, {5, "X1"}}, 7, "#0;AND|#1;OR|#2;END", "[0]AND [1]OR [2]END ", "-"},
        {{{2, "Y1"}, {5, "C1"}, {7, "7"}}, 10, "#3;>=|#4;<=|#5;=|#6;!=", "[3]>= [4]<= [5]= [6]!= ", "-"},
        {{{2, "Y1"}, {5, "C1"}, {7, "3"}}, 10, "", "", res(174)},
        {{{2, "Y1"}, {5, "C1"}}, 7, "#3;>=|#4;<=|#5;=|#6;!=|#7;+|#8;-", "[3]>= [4]<= [5]= [6]!= [7]+ [8]- ", "-"},
    };
    // Row 4 is refilled for each case. For example, a C1 input with "3" in column 7 offers an
    // empty list for column 10 and hint 174, while an empty column 7 adds + and - to the
    // comparisons.
    for (const auto& c : cases) {
        fillRow(4, c.cells);
        enter(4, c.col);
        const auto what = QStringLiteral("col %1 %2").arg(c.col).arg(grid().TextMatrix(4, 2)).toStdString();
        if (c.list != QLatin1String("-")) {
            EXPECT_EQ(grid().ColComboList(c.col), c.list) << what;
        }
        if (c.sInpList != QLatin1String("-")) {
            EXPECT_EQ(editing.sInpList(), c.sInpList) << what;
        }
        if (c.hint != QLatin1String("-")) {
            EXPECT_EQ(hint.text(), c.hint) << what;
        }
    }
}

TEST_F(CellEditingTest, SpaceTogglesThroughTheListAndMarksTheWindowChanged)
{
    const struct {
        const char* output;
        int col;
        std::vector<const char*> sequence;
    } cases[] = {
        {"Y1", 3, {"0", "1", "2", "0"}},
        {"CNT1", 3, {"4", "5", "6", "7", "8", "9", "4"}},
    };
    for (const auto& c : cases) {
        fillRow(5, {{2, c.output}});
        enter(5, c.col);
        changes = 0;
        // Each press moves to the next code and wraps from the last to the first. For CNT1 the
        // codes run 4 to 9, then back to 4. Every press counts as one change.
        for (const char* expected : c.sequence) {
            EXPECT_EQ(key(32), 0);
            EXPECT_EQ(grid().TextMatrix(5, c.col), QLatin1String(expected)) << c.output;
        }
        EXPECT_EQ(changes, static_cast<int>(c.sequence.size())) << c.output;
    }
    // Column 10 of a counter row after a comparison offers nothing.
    fillRow(5, {{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}, {9, "***"}, {10, "2"}});
    enter(5, 10);
    key(32);
    EXPECT_EQ(grid().TextMatrix(5, 10), QStringLiteral("2"));
    // The refusal goes through a message box, whose text is taken here.
    EXPECT_TRUE(takeMessages().size() == 1); // END may not be edited (49)
}

TEST_F(CellEditingTest, TypedCodesAndTheDelayTheyReset)
{
    fillRow(6, {{2, "Y1"}, {3, "1"}, {4, "500"}});
    enter(6, 3);
    changes = 0;
    // The logic it holds already: nothing changes, the delay stays.
    typeChar('1');
    EXPECT_EQ(rowTexts(6, 3, 4), QStringList({"1", "500"}));
    EXPECT_EQ(changes, 0);
    typeChar('5');
    EXPECT_EQ(takeMessages(), QStringList({MessageText(67)}));
    EXPECT_EQ(rowTexts(6, 3, 4), QStringList({"1", "500"}));
    typeChar('2');
    // Another logic code replaces the delay with "0" and marks the window changed once.
    EXPECT_EQ(rowTexts(6, 3, 4), QStringList({"2", "0"}));
    EXPECT_EQ(changes, 1);
    // A counter output's INC leaves no delay.
    fillRow(6, {{2, "CNT1"}, {3, "6"}, {4, "20"}});
    enter(6, 3);
    typeChar('4');
    // With INC the delay becomes the unused mark, though SET held "20".
    EXPECT_EQ(rowTexts(6, 3, 4), QStringList({"4", "***"}));
}

TEST_F(CellEditingTest, AChosenFunctionSetsItsRow)
{
    const struct {
        const char* what;
        std::initializer_list<CellText> before;
        int col;
        int16_t code;
        int from, to;
        // Columns from to to, inclusive, after the choice.
        QStringList after;
    } cases[] = {
        {"same output category keeps logic and delay", {{2, "Y1"}, {3, "1"}, {4, "9"}}, 2, 11, 2, 4, {"Y2", "1", "9"}},
        {"another category empties them", {{2, "Y1"}, {3, "1"}, {4, "9"}}, 2, 12, 2, 4, {"M1", "", ""}},
        {"JMP sets its logic", {{2, "Y1"}, {3, "1"}, {4, "9"}}, 2, 20, 2, 4, {"JMP", "3", "***"}},
        {"RETURN marks its inputs", {{2, "Y1"}, {3, "1"}}, 2, 22, 2, 7, {"RET", "11", "***", "***", "***", "***"}},
        {"a line that was RETURN uses its inputs again",
         {{2, "RET"}, {3, "11"}, {4, "***"}, {5, "***"}, {6, "***"}, {7, "***"}},
         2,
         10,
         2,
         7,
         {"Y1", "", "", "", "", ""}},
        {"a counter in group 1 makes a counter row",
         {{2, "Y1"}, {5, "X1"}, {6, "1"}, {7, "0"}, {8, "X2"}},
         5,
         50,
         5,
         11,
         {"C1", "***", "3", "0", "***", "2", ""}},
        {"another counter keeps the row",
         {{5, "C1"}, {6, "***"}, {7, "4"}, {8, "12"}, {9, "***"}, {10, "2"}},
         5,
         51,
         5,
         10,
         {"C2", "***", "4", "12", "***", "2"}},
        {"an input stops the counter row",
         {{5, "C1"}, {6, "***"}, {7, "7"}, {8, "12"}, {9, "***"}, {10, "3"}, {11, "0"}, {12, "***"}, {13, "2"}},
         5,
         1,
         5,
         13,
         {"X1", "", "", "", "", "", "", "", ""}},
        {"group 8 ends the conditions", {{2, "Y1"}, {26, "X1"}}, 26, 2, 26, 28, {"X2", "", "2"}},
    };
    for (const auto& c : cases) {
        fillRow(7, c.before);
        enter(7, c.col);
        changes = 0;
        // One code is queued. Key 113 opens the function dialog through GetKinoValue, and the
        // dialog answers with that code.
        chosen = {c.code};
        key(113);
        EXPECT_EQ(rowTexts(7, c.from, c.to), c.after) << c.what;
        // At least one change, because a choice may rewrite several cells.
        EXPECT_GE(changes, 1) << c.what;
        EXPECT_TRUE(takeMessages().isEmpty()) << c.what;
    }
    // The first case chooses an output and the last an input, so the hook is told which list to
    // offer.
    EXPECT_EQ(dialogDirections.front(), CellEditing::eOUTPUT);
    EXPECT_EQ(dialogDirections.back(), CellEditing::eINPUT);
}

TEST_F(CellEditingTest, AChosenFunctionMeetsTheRulesOfATypedOne)
{
    // A counter is chosen for group 2 of an ordinary row: refused, column 5 becomes current.
    fillRow(8, {{2, "Y1"}, {5, "X1"}, {7, "0"}, {8, "X2"}});
    enter(8, 8);
    changes = 0;
    chosen = {50};
    key(113);
    EXPECT_EQ(takeMessages(), QStringList({MessageText(87)}));
    EXPECT_EQ(grid().TextMatrix(8, 8), QStringLiteral("X2"));
    EXPECT_EQ(grid().Col(), 5);
    EXPECT_EQ(changes, 0);
    // Group 4 of a counter row stays empty.
    fillRow(8, {{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}, {9, "***"}, {10, "2"}});
    enter(8, 14);
    // Column 14 is in group 4, which a counter row keeps empty, so the input is refused with
    // message 89.
    chosen = {1};
    key(113);
    EXPECT_EQ(takeMessages(), QStringList({MessageText(89)}));
    EXPECT_EQ(grid().TextMatrix(8, 14), QString());
    // A cancelled dialog changes nothing.
    fillRow(8, {{2, "Y1"}});
    enter(8, 2);
    // Nothing is queued, so the hook hands back the cell's own code.
    key(113);
    EXPECT_EQ(grid().TextMatrix(8, 2), QStringLiteral("Y1"));
    EXPECT_EQ(changes, 0);
}

TEST_F(CellEditingTest, TypedValuesAreCheckedWhenTheEditEnds)
{
    // Eleven copies of one wide character. It is refused below against a limit of 20 that twenty
    // ASCII letters meet, so the limit is not a plain count of characters.
    const QString dbcs = QString(11, QChar(0x3042));
    const struct {
        std::initializer_list<CellText> row;
        int col;
        QString typed;
        QString stored;
        // The one message expected, or empty for none.
        QString message;
    } cases[] = {
        {{{2, "Y1"}}, 2, "x_pls", "X_PLS", ""},
        {{{2, "Y1"}}, 2, "NOPE", "Y1", MessageText(67)},
        {{{2, "Y1"}, {3, "1"}, {4, "5"}}, 4, "65000", "65000", ""},
        {{{2, "Y1"}, {3, "1"}, {4, "5"}}, 4, "65001", "5", MessageText(43, 0, 65000)},
        {{{2, "Y1"}, {3, "1"}, {4, "5"}}, 4, "-1", "5", MessageText(43, 0, 65000)},
        // A number no whole number holds is out of range too.
        {{{2, "Y1"}, {3, "1"}, {4, "5"}}, 4, "1e12", "5", MessageText(43, 0, 65000)},
        {{{2, "Y1"}, {3, "1"}, {4, "5"}}, 4, "abc", "5", MessageText(48)},
        {{{2, "Y1"}, {3, "1"}, {4, "5"}}, 4, "", "5", MessageText(48)},
        {{{2, "X_PLS"}, {3, "1"}, {4, "5"}}, 4, "-30000", "-30000", ""},
        {{{2, "X_PLS"}, {3, "1"}, {4, "5"}}, 4, "30001", "5", MessageText(43, -30000, 30000)},
        {{{1, "old"}}, 1, QString(20, QLatin1Char('a')), QString(20, QLatin1Char('a')), ""},
        {{{1, "old"}}, 1, dbcs, "old", MessageText(56, 20)},
        // A remark is shown as the file keeps it: without blanks at its ends,
        // which count for nothing against the limit.
        {{{1, "old"}}, 1, "  ZZ  ", "ZZ", ""},
        {{{1, "old"}}, 1, " " + QString(20, QLatin1Char('a')) + "  ", QString(20, QLatin1Char('a')), ""},
        {{{1, "old"}}, 1, "   ", "", ""},
        // A remark keeps only what the file's code page keeps; the refusal names the character.
        {{{1, "old"}}, 1, QStringLiteral("ﾐｼﾝ ミシン abc"), QStringLiteral("ﾐｼﾝ ミシン abc"), ""},
        {{{1, "old"}}, 1, QStringLiteral("10€"), "old", MessageText(120, QStringLiteral("€"))},
        {{{1, "old"}}, 1, QStringLiteral("café"), "old", MessageText(120, QStringLiteral("é"))},
        {{{1, "old"}}, 1, QStringLiteral("ok\U0001F600"), "old", MessageText(120, QStringLiteral("\U0001F600"))},
        {{{2, "Y1"}, {5, "X1"}}, 8, "C1", "", MessageText(87)},
        {{{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}}, 8, "8000", "8000", ""},
        {{{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}}, 8, "8001", "0", MessageText(81, 0, 8000)},
        {{{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}}, 8, "x1", "0", MessageText(81, 0, 8000)},
        {{{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "5"}}, 8, "0", "0", ""},
        {{{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "5"}}, 8, "-1", "5", MessageText(81, 0, 8000)},
        {{{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}}, 8, "c2", "C2", ""},
        {{{2, "Y1"}, {5, "C1"}, {6, "***"}, {7, "3"}, {8, "0"}}, 14, "X1", "", MessageText(89)},
    };
    // typeInto ends every edit with Enter. An accepted text is stored normalized (upper-cased
    // names, trimmed remarks), and a refused one leaves the old text in place.
    for (const auto& c : cases) {
        fillRow(9, c.row);
        typeInto(9, c.col, c.typed);
        const auto what = QStringLiteral("col %1 typed %2").arg(c.col).arg(c.typed).toStdString();
        EXPECT_FALSE(fg.isEditing()) << what;
        EXPECT_EQ(grid().TextMatrix(9, c.col), c.stored) << what;
        EXPECT_EQ(takeMessages(), c.message.isEmpty() ? QStringList() : QStringList({c.message})) << what;
    }
}

TEST_F(CellEditingTest, TypedNamesCompleteTheirRow)
{
    // Typed into column 5, a counter turns the row into a counter row.
    fillRow(10, {{2, "Y1"}, {5, "X1"}, {6, "1"}, {7, "0"}, {8, "X2"}, {11, "X1"}});
    typeInto(10, 5, QStringLiteral("c1"));
    // The counter clears column 11's X1 and fills the comparison's cells: "3" at 7, "0" at 8 and
    // END "2" at 10.
    EXPECT_EQ(rowTexts(10, 5, 13), QStringList({"C1", "***", "3", "0", "***", "2", "", "", ""}));
    // + in column 7 fills group 2 and 3; a comparison takes group 3 back.
    enter(10, 7);
    typeChar('7');
    // Code 7 extends the row to group 3 and moves END to column 13.
    EXPECT_EQ(rowTexts(10, 7, 13), QStringList({"7", "0", "***", "3", "0", "***", "2"}));
    enter(10, 7);
    typeChar('3');
    // A comparison ("3") takes group 3 back, emptying columns 11 to 13, and END returns to column
    // 10.
    EXPECT_EQ(rowTexts(10, 7, 13), QStringList({"3", "0", "***", "2", "", "", ""}));
    // An emptied output takes its logic and delay along.
    fillRow(10, {{2, "Y1"}, {3, "1"}, {4, "7"}});
    typeInto(10, 2, QString());
    // Emptying column 2 clears columns 3 and 4 with it, and this is no error.
    EXPECT_EQ(rowTexts(10, 2, 4), QStringList({"", "", ""}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(CellEditingTest, DeleteClearsWithinTheRules)
{
    const struct {
        const char* what;
        std::initializer_list<CellText> row;
        int col;
        // Eleven rows are reused. The expected texts of columns 1 to 10 show which cells one
        // Delete clears.
        QStringList after; // columns 1 to 10
        bool refused;
    } cases[] = {
        {"a code", {{2, "Y1"}, {3, "1"}}, 3, {"", "Y1", "1", "", "", "", "", "", "", ""}, true},
        {"a delay", {{2, "Y1"}, {3, "1"}, {4, "5"}}, 4, {"", "Y1", "1", "5", "", "", "", "", "", ""}, true},
        {"the remark only", {{1, "note"}, {2, "Y1"}}, 1, {"", "Y1", "", "", "", "", "", "", "", ""}, false},
        {"a RETURN line",
         {{2, "RET"}, {3, "11"}, {4, "***"}, {5, "***"}, {6, "***"}, {7, "***"}},
         2,
         {"", "", "", "", "", "", "", "", "", ""},
         false},
        {"an input group",
         {{2, "Y1"}, {5, "X1"}, {6, "1"}, {7, "0"}, {8, "X2"}},
         5,
         {"", "Y1", "", "", "", "", "", "X2", "", ""},
         false},
        {"a counter row's constant",
         {{5, "C1"}, {6, "***"}, {7, "3"}, {8, "12"}, {9, "***"}, {10, "2"}},
         8,
         {"", "", "", "", "C1", "***", "3", "12", "***", "2"},
         true},
        {"a counter row's counter",
         {{5, "C1"}, {6, "***"}, {7, "3"}, {8, "12"}, {9, "***"}, {10, "2"}},
         5,
         {"", "", "", "", "", "", "", "", "", ""},
         false},
    };
    for (const auto& c : cases) {
        fillRow(11, c.row);
        enter(11, c.col);
        changes = 0;
        // Delete is refused on codes, delays and a counter row's constant, with message 36 and no
        // change. Otherwise it clears one group: column 5 of an input row clears 5 to 7 and keeps
        // X2, and a counter in column 5 clears its whole row.
        key(46);
        EXPECT_EQ(rowTexts(11, 1, 10), c.after) << c.what;
        EXPECT_EQ(takeMessages(), c.refused ? QStringList({MessageText(36)}) : QStringList()) << c.what;
        EXPECT_EQ(changes, c.refused ? 0 : 1) << c.what;
    }
}

TEST_F(CellEditingTest, TheReferenceWindowRefusesEveryWayIn)
{
    // While the hook reports a reference window, no key, typed character, edit or double click may
    // touch the row.
    reference = true;
    fillRow(12, {{1, "note"}, {2, "Y1"}, {3, "1"}, {4, "5"}, {5, "X1"}});
    const QStringList before = rowTexts(12, 1, 7);
    // Remark, output, logic and input columns each get every way in.
    for (int col : {1, 2, 3, 5}) {
        enter(12, col);
        key(46);
        key(32);
        key(113);
        typeChar('2');
        typeChar('X');
        fg.EditCell();
        EXPECT_FALSE(fg.isEditing()) << col;
        editing.fg_DblClick();
    }
    EXPECT_EQ(rowTexts(12, 1, 7), before);
    // Not even the function dialog was opened.
    EXPECT_TRUE(dialogDirections.empty());
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(changes, 0);
}

TEST_F(CellEditingTest, KeysOpenTheEditorAndTheDelayEditorStopsAtEightCharacters)
{
    fillRow(13, {{2, "Y1"}, {3, "1"}, {4, "5"}});
    enter(13, 2);
    // A typed character opens the editor with that character as its text.
    typeChar('Y');
    ASSERT_TRUE(fg.isEditing());
    EXPECT_EQ(fg.EditText(), QStringLiteral("Y"));
    // The grid's own keys do nothing while the editor is open.
    key(46);
    key(113);
    EXPECT_TRUE(fg.isEditing());
    EXPECT_EQ(grid().TextMatrix(13, 2), QStringLiteral("Y1"));
    EXPECT_TRUE(dialogDirections.empty());
    fg.cancelEdit();
    enter(13, 4);
    typeChar('1');
    ASSERT_TRUE(fg.isEditing());
    // The editor starts with "1", and nine more '2's are offered. fg_KeyPressEdit sets keyAscii to
    // 0 once the text has eight characters, so only seven are appended.
    for (int i = 0; i < 9; ++i) {
        int keyAscii = '2';
        editing.fg_KeyPressEdit(13, 4, keyAscii);
        if (keyAscii)
            fg.setEditText(fg.EditText() + QChar(keyAscii));
    }
    EXPECT_EQ(fg.EditText().size(), 8);
    int backspace = 8;
    editing.fg_KeyPressEdit(13, 4, backspace);
    // Backspace passes through at the limit, so the text can still be shortened.
    EXPECT_EQ(backspace, 8);
    fg.cancelEdit();
    // Hints of the cell moved to.
    const struct {
        std::initializer_list<CellText> row;
        int col;
        QString hint;
    } hints[] = {
        {{{2, "X_PLS"}}, 4, res(177) + "30000 Min" + res(446) + "-30000"},
        {{{2, "Y1"}}, 4, res(177) + "65000" + res(178)},
        {{}, 4, res(164)},
        {{{2, "JMP"}, {4, "***"}}, 4, res(174)},
        {{}, 1, res(175)},
        {{}, 5, res(176)},
    };
    for (const auto& h : hints) {
        fillRow(13, h.row);
        enter(13, h.col);
        EXPECT_EQ(hint.text(), h.hint) << h.col;
    }
}

} // namespace
