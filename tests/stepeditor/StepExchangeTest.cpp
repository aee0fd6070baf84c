// A step program shown in the grid and built back from it: REM marks, remarks
// of empty lines, counter constants, and the rows that can't be converted.

#include "StepCellFixture.h"

#include "datamodel/steps/colclsStep.h"
#include "stepeditor/cells/CellCategories.h"
#include "stepeditor/exchange/StepExchange.h"

#include <memory>

using QelmStp::StepExchange;
using Telva27::colclsStep;
using Telva27::colclsStepIn;

namespace {

// One input condition in the order colclsStepIn::Add takes it (block, kino, jyotai, rel), used
// both to build a line's inputs and to read them back for comparison.
struct Cond {
    int block, kino, jyotai, rel;
};

// Shows colclsStep programs in the fixture's grid through StepExchange and builds them back, with
// the grid, converters and message reporter coming from StepCellFixture.
class StepExchangeTest : public steptest::StepCellFixture {
protected:
    void SetUp() override
    {
        StepCellFixture::SetUp();
        // lastChange starts true, so a test that finds it false after PasteData knows the paste
        // itself reported the grid as unchanged.
        exchange.ControlChange = [this](bool changed) { lastChange = changed; };
    }

    // Conditions are added in list order, so the first one becomes input group 1; counterId stays
    // -1 unless the test builds a counter line.
    static std::shared_ptr<colclsStepIn> insOf(std::initializer_list<Cond> conds, int counterId = -1)
    {
        auto ins = std::make_shared<colclsStepIn>();
        for (const auto& c : conds)
            ins->Add(c.block, c.kino, c.jyotai, c.rel);
        ins->setCounterId(counterId);
        return ins;
    }

    // A program of 192 lines: the given ones, NOP lines elsewhere.
    static std::shared_ptr<colclsStep>
    programOf(std::initializer_list<std::tuple<int, int, int, int, std::shared_ptr<colclsStepIn>, bool>> lines)
    {
        // Each of the 192 rows gets a line, so Count() of a built program can be checked against
        // 192.
        auto program = std::make_shared<colclsStep>();
        for (int row = 1; row <= 192; ++row) {
            bool added = false;
            // Every tuple naming this row is added with the remark "line N" as a non-NOP line; a
            // row no tuple names becomes a NOP line, and row 7 alone keeps the remark "note only",
            // the empty line with a remark that later checks look for.
            for (const auto& [r, kino, logic, delay, ins, rem] : lines) {
                if (r == row) {
                    program->Add(r, kino, logic, delay, ins, QStringLiteral("line %1").arg(r), false, rem);
                    added = true;
                }
            }
            if (!added)
                program->Add(row, 0, 0, 0, nullptr, row == 7 ? QStringLiteral("note only") : QString(), true, false);
        }
        return program;
    }

    // Columns 1 to 13 hold the remark, output, logic and delay cells, then input groups 1 to 3
    // (5–7, 8–10, 11–13), each as function, state and relation; row 1 of the first test reads
    // "X1","1","0" in group 1.
    QStringList rowTexts(int row)
    {
        QStringList texts;
        for (int col = 1; col <= 13; ++col)
            texts << grid().TextMatrix(row, col);
        return texts;
    }

    // A line is looked up by its row number as a string key, and its inputs are read in collection
    // order.
    static QList<Cond> condsOf(const colclsStep& program, int row)
    {
        QList<Cond> conds;
        for (const auto& in : *program.Item(QString::number(row))->ins())
            conds.append({in->block(), in->Kino(), in->Jyotai(), in->Rel()});
        return conds;
    }

    // cells is declared before exchange, so it is constructed first and already exists when
    // exchange is built from it.
    QelmStp::CellCategories cells{fg, stpout, stpinp, reporter};
    StepExchange exchange{fg, stpout, stpinp, cells, reporter};
    bool lastChange = true;
};

// EXPECT_EQ on a Cond or a QList<Cond> needs this field-by-field comparison.
bool operator==(const Cond& a, const Cond& b)
{
    return a.block == b.block && a.kino == b.kino && a.jyotai == b.jyotai && a.rel == b.rel;
}

TEST_F(StepExchangeTest, AProgramIsShownAndBuiltBackUnchanged)
{
    auto program = programOf({
        {1, 10, 1, 100, insOf({{1, 1, 1, 0}, {2, 2, 3, 2}}), false},
        {3, 11, 0, 5, insOf({{1, 2, 0, 2}}), true},
        {4, 22, 11, 9, insOf({{1, 1, 0, 2}}), false},              // RET: its inputs are not shown
        {5, 20, 3, 0, insOf({{1, 1, 0, 2}, {2, 2, 1, 0}}), false}, // inputs after END are dropped
    });
    program->setMemo(QStringLiteral("memo"));
    program->setPassword(QStringLiteral("pw"));
    program->setAuthor(QStringLiteral("me"));
    program->setArCountBytes({1, 2, 3, 4, 5, 6, 7, 8});
    program->setArCountCaption({QStringLiteral("CNT")});
    program->setArLcdCaption({QStringLiteral("LCD")});
    grid().setTextMatrix(9, 2, QStringLiteral("stale"));
    exchange.SetREMColor(9, true);

    // PasteData rewrites every step row, which is why the stale text and the REM mark set on row 9
    // are gone afterwards.
    exchange.PasteData(*program);

    EXPECT_FALSE(lastChange);
    EXPECT_EQ(rowTexts(1), QStringList({"line 1", "Y1", "1", "100", "X1", "1", "0", "X2", "3", "2", "", "", ""}));
    EXPECT_TRUE(exchange.IsREM(3));
    EXPECT_FALSE(exchange.IsREM(1));
    EXPECT_FALSE(exchange.IsREM(9));
    EXPECT_EQ(grid().TextMatrix(9, 2), QString());
    EXPECT_EQ(rowTexts(4), QStringList({"line 4", "RET", "11", "***", "***", "***", "***", "", "", "", "", "", ""}));
    EXPECT_EQ(rowTexts(5), QStringList({"line 5", "JMP", "3", "***", "X1", "0", "2", "", "", "", "", "", ""}));
    EXPECT_EQ(rowTexts(7), QStringList({"note only", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(takeMessages().isEmpty());

    // held keeps the old object: Update_step hands back a new program, and the header fields
    // (memo, password, author, counter bytes and captions) must be carried over from the old one.
    auto held = program;
    ASSERT_TRUE(exchange.Update_step(program));
    ASSERT_NE(program, held);
    EXPECT_EQ(program->Count(), 192);
    EXPECT_EQ(program->Memo(), QStringLiteral("memo"));
    EXPECT_EQ(program->Password(), QStringLiteral("pw"));
    EXPECT_EQ(program->Author(), QStringLiteral("me"));
    EXPECT_EQ(program->arCountBytes(), held->arCountBytes());
    EXPECT_EQ(program->arCountCaption(), held->arCountCaption());
    EXPECT_EQ(program->arLcdCaption(), held->arLcdCaption());

    const auto line1 = program->Item(QStringLiteral("1"));
    EXPECT_EQ(line1->Kino(), 10);
    EXPECT_EQ(line1->Logic(), 1);
    EXPECT_EQ(line1->DelayEtc(), 100);
    EXPECT_FALSE(line1->NOP());
    EXPECT_FALSE(line1->DoesREM());
    EXPECT_EQ(line1->ins()->CounterId(), -1);
    // A built line always has eight conditions; groups not filled in the grid come back as their
    // block number with zeros.
    EXPECT_EQ(condsOf(*program, 1),
              (QList<Cond>{{1, 1, 1, 0},
                           {2, 2, 3, 2},
                           {3, 0, 0, 0},
                           {4, 0, 0, 0},
                           {5, 0, 0, 0},
                           {6, 0, 0, 0},
                           {7, 0, 0, 0},
                           {8, 0, 0, 0}}));
    EXPECT_TRUE(program->Item(QStringLiteral("3"))->DoesREM());
    EXPECT_EQ(program->Item(QStringLiteral("4"))->DelayEtc(), 0); // "***" reads 0
    // Group 2 of the JMP line was dropped from the grid after the END relation of group 1, so it
    // is built back empty.
    EXPECT_EQ(condsOf(*program, 5)[1], (Cond{2, 0, 0, 0}));
    const auto note = program->Item(QStringLiteral("7"));
    EXPECT_TRUE(note->NOP());
    EXPECT_EQ(note->Remark(), QStringLiteral("note only"));
    // An empty line still gets all eight conditions.
    EXPECT_EQ(condsOf(*program, 7).size(), 8);
}

// The proof of a save: the grid is compared with what an open of the written
// program shows, cell by cell and by REM mark, to the last step, without
// touching the grid.
TEST_F(StepExchangeTest, FirstDifferenceFindsTheFirstCellAnOpenWouldShowOtherwise)
{
    auto program = programOf({
        {1, 10, 1, 100, insOf({{1, 1, 1, 0}, {2, 2, 3, 2}}), false},
        {3, 11, 0, 5, insOf({{1, 2, 0, 2}}), true},
        {5, 20, 3, 0, insOf({{1, 1, 0, 2}, {2, 2, 1, 0}}), false},
        {191, 10, 1, 7, insOf({{1, 1, 1, 2}}), false},
        {192, 11, 0, 9, insOf({{1, 2, 0, 2}}), true},
    });
    // FirstDifference answers (-1,-1) when every cell and mark matches what opening this program
    // would show.
    exchange.PasteData(*program);
    using Cell = std::pair<int32_t, int32_t>;
    EXPECT_EQ(exchange.FirstDifference(grid(), *program), (Cell{-1, -1}));

    const struct {
        const char* what;
        int row, col;
        QString text;
    } edits[] = {
        {"a function", 1, 5, QStringLiteral("X2")},
        {"a number", 5, 6, QStringLiteral("1")},
        {"a remark", 7, 1, QStringLiteral("other note")},
        {"a row no line holds", 9, 3, QStringLiteral("1")},
        {"an unused cell's mark", 5, 4, QString()},
        {"the step before the last", 191, 5, QStringLiteral("X2")},
        {"the last step", 192, 5, QStringLiteral("X1")},
        {"the last cell of the last step", 192, 28, QStringLiteral("2")},
    };
    // Each edit is undone before the next one, so only one cell differs when FirstDifference is
    // asked.
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        const QString before = grid().TextMatrix(edit.row, edit.col);
        grid().setTextMatrix(edit.row, edit.col, edit.text);
        EXPECT_EQ(exchange.FirstDifference(grid(), *program), (Cell{edit.row, edit.col}));
        grid().setTextMatrix(edit.row, edit.col, before);
    }
    // A mark that differs is reported at column 2, the row's output cell; on row 1 the mark is
    // added, on rows 3 and 192 it is removed.
    exchange.SetREMColor(1, true);
    EXPECT_EQ(exchange.FirstDifference(grid(), *program), (Cell{1, 2}));
    exchange.SetREMColor(1, false);
    exchange.SetREMColor(3, false);
    EXPECT_EQ(exchange.FirstDifference(grid(), *program), (Cell{3, 2}));
    exchange.SetREMColor(3, true);
    exchange.SetREMColor(192, false);
    EXPECT_EQ(exchange.FirstDifference(grid(), *program), (Cell{192, 2}));
    exchange.SetREMColor(192, true);
    EXPECT_EQ(exchange.FirstDifference(grid(), *program), (Cell{-1, -1}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

// A REM mark belongs to a step: on a row without an output it is taken
// while editing, built into no line (the row is an empty line keeping its
// remark), no difference to the proof, and dropped from the grid afterwards.
TEST_F(StepExchangeTest, AMarkOnARowWithoutAnOutputIsNotKept)
{
    // The first and the last row, and rows between, one with a remark.
    const int unkept[] = {1, 7, 150, 192};
    // Rows 1, 7, 150 and 192 get marks although they have no output; the build must still succeed
    // and make them NOP lines without DoesREM.
    auto program = programOf({{3, 11, 0, 5, insOf({{1, 2, 0, 2}}), true}});
    exchange.PasteData(*program);
    for (const int row : unkept)
        exchange.SetREMColor(row, true);

    ASSERT_TRUE(exchange.Update_step(program));
    EXPECT_TRUE(program->Item(QStringLiteral("3"))->DoesREM());
    for (const int row : unkept) {
        SCOPED_TRACE(row);
        const auto line = program->Item(QString::number(row));
        EXPECT_TRUE(line->NOP());
        EXPECT_FALSE(line->DoesREM());
        EXPECT_EQ(line->Remark(), row == 7 ? QStringLiteral("note only") : QString());
    }
    using Cell = std::pair<int32_t, int32_t>;
    EXPECT_EQ(exchange.FirstDifference(grid(), *program), (Cell{-1, -1}));

    // Only after the build does DropUnkeptREM clear these marks, leaving row 3, a real step,
    // marked.
    exchange.DropUnkeptREM();
    EXPECT_TRUE(exchange.IsREM(3));
    for (const int row : unkept)
        EXPECT_FALSE(exchange.IsREM(row)) << row;
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(StepExchangeTest, CounterConstantsAreUnsignedInTheGridAndSignedInTheProgram)
{
    // Group 2's kino -1 is stored signed and shown unsigned: -1 + 65536 = 65535.
    auto program = programOf({{2, 30, 6, 0, insOf({{1, 50, 0, 5}, {2, -1, 0, 2}}, 0), false}});
    exchange.PasteData(*program);
    EXPECT_EQ(rowTexts(2),
              QStringList({"line 2", "CNT1", "6", "0", "C1", "***", "5", "65535", "***", "2", "", "", ""}));

    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"65535", -1}, {"40000", -25536}, {"32767", 32767}, {"12.5", 12}, {"8000", 8000}};
    for (const auto& c : cases) {
        grid().setTextMatrix(2, 8, QLatin1String(c.typed));
        ASSERT_TRUE(exchange.Update_step(program)) << c.typed;
        const auto ins = program->Item(QStringLiteral("2"))->ins();
        EXPECT_EQ(ins->CounterId(), 0) << c.typed;
        EXPECT_EQ(ins->Item(QStringLiteral("2"))->Kino(), c.stored) << c.typed;
        // Rewriting the constant must leave the counter id and group 1 unchanged.
        EXPECT_EQ(ins->Item(QStringLiteral("1"))->Kino(), 50) << c.typed;
    }

    // counter + constant >= counter: id 4, group 3 a counter again.
    fillRow(2,
            {{2, "CNT1"},
             {3, "6"},
             {4, "0"},
             {5, "C1"},
             {6, "***"},
             {7, "7"},
             {8, "40000"},
             {9, "***"},
             {10, "3"},
             {11, "C2"},
             {12, "***"},
             {13, "2"}});
    // Building and then showing again gives back "40000", the unsigned form of the stored −25536,
    // and group 3's counter function C2.
    ASSERT_TRUE(exchange.Update_step(program));
    exchange.PasteData(*program);
    EXPECT_EQ(program->Item(QStringLiteral("2"))->ins()->CounterId(), 4);
    EXPECT_EQ(grid().TextMatrix(2, 8), QStringLiteral("40000"));
    EXPECT_EQ(grid().TextMatrix(2, 11), QStringLiteral("C2"));
}

TEST_F(StepExchangeTest, InputsWithoutAnOutputAreNotDroppedIntoANopLine)
{
    // The file would keep the row as an empty line: the conversion stops
    // there with the output cell current instead of losing the inputs.
    fillRow(6, {{1, "kept"}, {8, "X2"}, {10, "2"}});
    auto program = std::make_shared<colclsStep>();
    const auto held = program;
    // On failure the program pointer is left as it was and the current cell is moved to the output
    // cell of the row that could not be converted.
    EXPECT_FALSE(exchange.Update_step(program));
    EXPECT_EQ(program, held);
    EXPECT_EQ(grid().Row(), 6);
    EXPECT_EQ(grid().Col(), 2);
}

TEST_F(StepExchangeTest, AnUnlistedCodeStopsOnlyItsLine)
{
    auto program = programOf({
        {1, 99, 1, 0, insOf({{1, 1, 0, 2}}), false}, // output code not listed
        {2, 10, 6, 0, insOf({{1, 77, 0, 2}}), true}, // input code not listed
        {3, 11, 1, 0, insOf({{1, 2, 0, 2}}), false},
    });
    // Each unlisted code raises one message box, so two OK answers are queued before the paste
    // that shows both.
    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    exchange.PasteData(*program);
    const auto messages = takeMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("PasteThisData")));
    // Row 1's unlisted output leaves its output, logic, delay and first function cells blank,
    // while its remark is still shown.
    EXPECT_EQ(rowTexts(1).mid(1, 4), QStringList({"", "", "", ""}));
    // Row 2's unlisted input leaves only that input cell blank; its output, logic, delay and REM
    // mark are still shown.
    EXPECT_EQ(rowTexts(2).mid(1, 4), QStringList({"Y1", "6", "0", ""}));
    EXPECT_TRUE(exchange.IsREM(2));
    EXPECT_EQ(rowTexts(3).mid(1, 6), QStringList({"Y2", "1", "0", "X2", "0", "2"}));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("line 1"));
}

TEST_F(StepExchangeTest, ARowThatCannotBeSavedAsItStandsLeavesTheProgramWhole)
{
    auto program = programOf({{1, 10, 1, 0, insOf({{1, 1, 0, 2}}), false}});
    program->setMemo(QStringLiteral("memo"));
    exchange.PasteData(*program);
    const auto held = program;
    // A state over a byte, a constant over 32 bits, a relation without its
    // function (the function's cell, to be filled first, is shown).
    const struct {
        int col;
        const char* text;
        int shown;
    } bad[] = {{6, "300", 6}, {5, "1e12", 5}, {10, "0", 8}};
    // Each case refills row 1 with a valid step and spoils a single cell, so every failure comes
    // from that cell alone.
    for (const auto& [col, text, shownCol] : bad) {
        fillRow(1, {{2, "Y1"}, {3, "1"}, {5, "X1"}, {6, "0"}, {7, "2"}});
        grid().setTextMatrix(1, col, QLatin1String(text));
        // The cursor is moved away first, so the later Row and Col checks prove that Update_step
        // moved it to the cell shown.
        grid().Select(9, 9);
        EXPECT_FALSE(exchange.Update_step(program)) << text;
        EXPECT_EQ(program, held) << text;
        EXPECT_EQ(program->Memo(), QStringLiteral("memo"));
        EXPECT_EQ(grid().Row(), 1) << text;
        // A relation typed without its function moves the cursor to the function cell, column 8,
        // rather than to the relation in column 10.
        EXPECT_EQ(grid().Col(), shownCol) << text;
        EXPECT_TRUE(takeMessages().isEmpty()) << text;
    }
}

} // namespace
