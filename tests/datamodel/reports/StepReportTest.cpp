/*
 * Tests how StepReport prints a colclsStep table to a workbook. The fixture sets the workbook
 * Application factory to return its own `app`, registers the output and input names the report
 * looks codes up in, and records each progress text passed to `Doing`. Each test adds lines
 * through `line()` or `emptyLine()` and prints to a file in a temporary folder. It then reads the
 * first worksheet's cells, resolved styles, border weights and shapes, along with any message
 * boxes the scripted UI recorded. Table line N prints on sheet row N+1, below the title row.
 */
#include "datamodel/reports/StepReport.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/colclsStep.h"

#include "ScriptedUi.h"
#include "SheetReading.h"
#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"
#include "platform/ui/Ui.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlConstants.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Telva27;
using testsupport::scriptedUi;
namespace wb = platform::workbook;
using reporttest::Cell;
using reporttest::expectCells;

namespace {

// Numbered from 1 to match the sheet's 1-based columns, so AA is 27 and AC is 29. Each condition
// takes three columns (function, state, relation) starting at F, so condition n starts at
// F+3(n-1): the fifth starts at R, and eight conditions end at AC.
enum Column : int32_t { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, AA, AB, AC };

// Output codes.
constexpr int16_t kYOn = 5, kRet = 99;
// Input codes.
constexpr int32_t kX01 = 1, kX02 = 2, kCnt1 = 40, kCountValue = 0x6001;

// One condition as passed to colclsStepIn::Add: the code or value shown in the function column,
// its state, and the relation that follows it. eREL_END closes the list.
struct Condition {
    int32_t kino;
    int32_t jyotai;
    int32_t rel;
};

class StepReportTest : public testing::Test {
protected:
    // The lists must be filled before printing, because the report turns codes into names by
    // looking them up here.
    void SetUp() override
    {
        // The lambda hands the fixture's `app` to the report, so sheet() reads the workbook that
        // was printed. TearDown clears the factory so no later test reaches this fixture's `app`.
        wb::Application::setFactoryForTesting([this] { return app; });
        // `line()` defaults to output kYOn, so column C of a default line reads "Y_ON".
        for (auto [name, code] : {std::pair{"Y_ON", kYOn}, {"RET", kRet}})
            stpout.Add(name, code, "", "OUT");
        // The codes are narrowed to 16 bits for Add; 0x6001 is 24577 and fits.
        for (auto [name, code, category] : {std::tuple{"X01", kX01, "IN"},
                                            {"X02", kX02, "IN"},
                                            {"CNT1", kCnt1, "COUNT"},
                                            {"CV1", kCountValue, "VALUE"}})
            stpinp.Add(name, static_cast<int16_t>(code), "", category);
        // Every progress text is kept, so tests can look for single messages or count the row
        // messages.
        table.Doing = [this](const QString& text) { doings << text; };
    }
    void TearDown() override { wb::Application::setFactoryForTesting({}); }

    // Adds one numbered line whose note reads "line <row>". It defaults to logic HIGH, output Y_ON
    // and a delay of 7.
    void line(int32_t row, std::vector<Condition> conditions = {}, int32_t logic = eLOGIC_HIGH, int32_t kino = kYOn,
              int32_t delay = 7)
    {
        auto ins = std::make_shared<colclsStepIn>();
        // Block numbers count up from 1, matching the condition columns F through AC.
        int32_t block = 0;
        for (const Condition& c : conditions)
            ins->Add(++block, c.kino, static_cast<uint8_t>(c.jyotai), c.rel);
        ASSERT_TRUE(table.Add(row, kino, logic, delay, ins, QStringLiteral("line %1").arg(row), false, false));
    }
    // Adds a line with no output, logic, delay or conditions. The tests show such lines keep their
    // number in column A but leave columns B to E blank, and trailing ones are not printed at all.
    void emptyLine(int32_t row) { ASSERT_TRUE(table.Add(row, 0, 0, 0, nullptr, "", true, false)); }

    bool print(ENUM_EXCELVERSIONINDEX version = eEXCEL2000)
    {
        // Each print writes to the same path, so a second print in one test replaces the first
        // file.
        return table.PrintToExcel(version, dir.filePath("step.xlsx"), stpout, stpinp);
    }
    // Only meaningful after a print has created the active workbook.
    wb::Worksheet& sheet() { return app->activeWorkbook()->Worksheets(1); }
    wb::ResolvedStyle style(int32_t row, int32_t column) { return wb::ResolvedStyle::from(sheet().style(row, column)); }
    // Weight of the line between the cell and its right neighbour, whichever of the two cells
    // carries it.
    int32_t lineRightOf(int32_t row, int32_t column)
    {
        return reporttest::line(sheet(), row, column, reporttest::Right);
    }
    int32_t lineBelow(int32_t row, int32_t column)
    {
        return reporttest::line(sheet(), row, column, reporttest::Bottom);
    }
    // Keeps the sheet's own order, which the picture test relies on when it compares two prints
    // item by item.
    std::vector<wb::Shape> shapesOf(wb::Shape::Kind kind)
    {
        std::vector<wb::Shape> found;
        for (const wb::Shape& shape : sheet().shapes())
            if (shape.kind == kind)
                found.push_back(shape);
        return found;
    }
    // Counts one "Printing:" message per printed line; header messages are not counted.
    qsizetype rowProgress() const
    {
        return std::count_if(doings.begin(), doings.end(), [](const QString& t) { return t.startsWith("Printing:"); });
    }

    // Shared, so the factory lambda can hand out the same instance on every request.
    std::shared_ptr<wb::Application> app = std::make_shared<wb::Application>();
    QTemporaryDir dir;
    colclsStep table;
    colclsCusSelection stpout, stpinp;
    QStringList doings;
};

// With no lines the report still writes the full title row: headings for one condition block
// repeat up to AC, and column 30 stays empty.
TEST_F(StepReportTest, EmptyTableHasTheTitleRowOnly)
{
    ASSERT_TRUE(print());
    expectCells(sheet(),
                {{1, A, "STEP"},
                 {1, B, "Note"},
                 {1, C, "Output"},
                 {1, D, "Logic"},
                 {1, E, "Delay"},
                 {1, F, "Func."},
                 {1, G, "Stat."},
                 {1, H, "8"},
                 {1, AA, "Func."},
                 {1, AB, "Stat."},
                 {1, AC, "8"},
                 {1, AC + 1, {}},
                 {2, A, {}}});
    // Of these title cells only H and AC are set in Marlett; F, G and the other heading cells are
    // not.
    for (const int32_t column : {F, G, H, AC})
        EXPECT_EQ(style(1, column).fontName == "Marlett", column == H || column == AC) << column;
    EXPECT_TRUE(doings.contains("Creating row Header..."));
    EXPECT_EQ(rowProgress(), 0);
    // Nothing to frame or fill.
    EXPECT_EQ(style(1, A).left.weight, 0);
    EXPECT_EQ(style(1, C).bottom.weight, 0);
    // This value means no fill; it is the same one the later tests expect for unfilled cells.
    EXPECT_EQ(style(1, A).interiorColorIndex, -4142);
    EXPECT_EQ(sheet().Name(), "STEP");
    EXPECT_EQ(sheet().pageSetup().zoom, 75);
    EXPECT_EQ(sheet().pageSetup().orientation, wb::xlLandscape);
    // Standard Excel header codes: font size 9, then file name, sheet name, page of pages and
    // date.
    EXPECT_EQ(sheet().pageSetup().centerHeader, "&9&F  &A  &P / &N  &D");
    // An empty memo still gets its box.
    ASSERT_EQ(shapesOf(wb::Shape::TextBox).size(), 1u);
    EXPECT_TRUE(shapesOf(wb::Shape::TextBox)[0].text.isEmpty());
    // A successful print shows no message box.
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(StepReportTest, LinesRunToTheLastLineInUse)
{
    line(1, {{kX01, 0, eREL_END}});
    emptyLine(2);
    line(3);
    line(4);
    for (int32_t row = 5; row <= 10; ++row)
        emptyLine(row);
    ASSERT_TRUE(print());
    expectCells(sheet(),
                {{2, A, 1},
                 {2, B, "line 1"},
                 {2, C, "Y_ON"},
                 {2, D, "HIGH"},
                 {2, E, 7},
                 {2, F, "X01"},
                 {3, A, 2},
                 {3, B, {}},
                 {3, C, {}},
                 {3, D, {}},
                 {3, E, {}},
                 {4, A, 3},
                 {5, A, 4},
                 {5, C, "Y_ON"},
                 {6, A, {}}});
    EXPECT_EQ(rowProgress(), 4);
    EXPECT_TRUE(doings.contains("Printing:5 row"));
}

// When every line is empty, only the first line's number is printed.
TEST_F(StepReportTest, TableOfEmptyLinesShowsTheFirstNumberOnly)
{
    for (int32_t row = 1; row <= 3; ++row)
        emptyLine(row);
    ASSERT_TRUE(print());
    expectCells(sheet(), {{2, A, 1}, {2, B, {}}, {3, A, {}}});
}

TEST_F(StepReportTest, LogicMnemonicAndDelayByOperation)
{
    // Indexed by the logic value, so the names follow the enum's order starting at eLOGIC_LOW.
    const char* mnemonics[] = {"LOW", "HIGH", "NOT", "JMP", "INC", "DEC", "SET", "CLR", "ADD", "SUB", "CALL", "RET"};
    const std::set<int32_t> withoutDelay = {eLOGIC_JMP, eLOGIC_INC, eLOGIC_DEC, eLOGIC_CLR, eLOGIC_CALL, eLOGIC_RET};
    // Logic value v goes on line v+1 and so prints on sheet row v+2.
    for (int32_t logic = eLOGIC_LOW; logic <= eLOGIC_RET; ++logic)
        line(logic + 1, {{kX01, 0, eREL_END}}, logic);
    ASSERT_TRUE(print());
    for (int32_t logic = eLOGIC_LOW; logic <= eLOGIC_RET; ++logic) {
        SCOPED_TRACE(mnemonics[logic]);
        const int32_t row = logic + 2;
        expectCells(sheet(),
                    {{row, D, mnemonics[logic]},
                     {row, E, withoutDelay.count(logic) ? QVariant() : QVariant(7)},
                     {row, F, "X01"},
                     {row, H, "E"}});
    }
}

// A RET line prints its output, logic, note and number, but no delay, no conditions and no state
// pictures, even though two conditions were given.
TEST_F(StepReportTest, ReturnLineShowsNoConditions)
{
    line(1, {{kX01, 0, eREL_AND}, {kX02, 0, eREL_END}}, eLOGIC_RET, kRet, 3);
    ASSERT_TRUE(print());
    expectCells(
        sheet(),
        {{2, A, 1}, {2, B, "line 1"}, {2, C, "RET"}, {2, D, "RET"}, {2, E, {}}, {2, F, {}}, {2, H, {}}, {2, I, {}}});
    EXPECT_TRUE(shapesOf(wb::Shape::Picture).empty());
}

TEST_F(StepReportTest, CounterLineShowsValuesWithoutPictures)
{
    // After the counter input, each position holds a value rather than a code. The expected cells
    // show how each one is printed, and states 1 and 2 add no picture here.
    line(1,
         {{kCnt1, 0, eREL_LEFT},
          {-32768, 1, eREL_PLUS},
          {kCountValue, 0, eREL_EQU},
          {kX01, 2, eREL_MINUS},
          {0x1234, 0, eREL_END}},
         eLOGIC_INC);
    ASSERT_TRUE(print());
    expectCells(sheet(),
                {{2, F, "CNT1"},
                 {2, G, {}},
                 {2, H, ">="},
                 {2, I, "32768"},
                 {2, K, "+"}, // the word read unsigned
                 {2, L, "CV1"},
                 {2, N, "="}, // both function bits: a name
                 {2, O, "1"},
                 {2, Q, "-"}, // an input code here is a value
                 {2, R, "4660"},
                 {2, T, "E"}});
    EXPECT_TRUE(shapesOf(wb::Shape::Picture).empty());
}

TEST_F(StepReportTest, ConditionsAfterEndAreLeftOut)
{
    // The AND after eREL_END is dropped. The OR relation prints as "_" and the END as "E".
    line(1, {{kX01, 0, eREL_OR}, {kX02, 0, eREL_END}, {kX01, 0, eREL_AND}});
    ASSERT_TRUE(print());
    expectCells(sheet(), {{2, F, "X01"}, {2, H, "_"}, {2, I, "X02"}, {2, K, "E"}, {2, L, {}}, {2, N, {}}});
    // One picture for each of the two printed conditions, both with state 0.
    EXPECT_EQ(shapesOf(wb::Shape::Picture).size(), 2u);
}

TEST_F(StepReportTest, StatePicturesSitInTheStateCellsMovedOnlyForExcel2000)
{
    for (int32_t state = 0; state <= 3; ++state)
        ASSERT_TRUE(QFileInfo(StepReport::PicturePath(state)).isFile()) << StepReport::PicturePath(state).toStdString();
    // State 7 has no picture file: its cell stays empty.
    line(1, {{kX01, 1, eREL_AND}, {kX02, 7, eREL_AND}, {kX01, 3, eREL_END}});

    // Printed twice, with the Excel 95 shapes copied out before the second print replaces the
    // sheet.
    ASSERT_TRUE(print(eEXCEL95));
    const std::vector<wb::Shape> unmoved = shapesOf(wb::Shape::Picture);
    ASSERT_TRUE(print(eEXCEL2000));
    const std::vector<wb::Shape> moved = shapesOf(wb::Shape::Picture);

    ASSERT_EQ(unmoved.size(), 2u);
    ASSERT_EQ(moved.size(), 2u);
    // Pictures anchor in the state column of conditions 1 and 3 (G and M). The state-7 condition
    // adds no picture and leaves J empty.
    const std::pair<int32_t, const char*> expected[] = {{G, "Pictures/Jyotai1.bmp"}, {M, "Pictures/Jyotai3.bmp"}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(moved[i].anchorRow, 2);
        EXPECT_EQ(moved[i].anchorColumn, expected[i].first);
        EXPECT_EQ(moved[i].picturePath, StepReport::PicturePath(i == 0 ? 1 : 3));
        EXPECT_TRUE(moved[i].picturePath.endsWith(expected[i].second));
        // Excel 2000 offsets each picture by 3 points right and 2.5 points down compared with
        // Excel 95.
        EXPECT_DOUBLE_EQ(moved[i].left - unmoved[i].left, 3);
        EXPECT_DOUBLE_EQ(moved[i].top - unmoved[i].top, 2.5);
    }
    expectCells(sheet(), {{2, I, "X02"}, {2, J, {}}, {2, K, "&"}});
}

TEST_F(StepReportTest, MemoBoxHoldsTheWholeLongMemo)
{
    line(1, {{kX01, 0, eREL_END}});
    QString memo;
    // Each piece "memo NNN " is 9 characters long, so 50 pieces give exactly 450.
    for (int32_t i = 0; memo.size() < 448; ++i)
        memo += QStringLiteral("memo %1 ").arg(i, 3, 10, QLatin1Char('0'));
    // Cutting at 200 and inserting CRLF gives 200 + 2 + 248 = 450 characters.
    memo = memo.left(200) + "\r\n" + memo.mid(200, 248); // 450 characters with one line break
    ASSERT_EQ(memo.size(), 450);
    table.setMemo(memo);
    ASSERT_TRUE(print());

    const auto boxes = shapesOf(wb::Shape::TextBox);
    ASSERT_EQ(boxes.size(), 1u);
    const wb::Shape& box = boxes[0];
    // The box holds the whole memo with CRLF turned into LF.
    EXPECT_EQ(box.text, QString(memo).replace("\r\n", "\n"));
    EXPECT_DOUBLE_EQ(box.left, 9.75);
    // 48 points: the title row and one line row at 14 points each, plus 20.
    EXPECT_DOUBLE_EQ(box.top, 2 * 14 + 20); // below the two rows of 14 points
    EXPECT_DOUBLE_EQ(box.width, 1000);
    EXPECT_DOUBLE_EQ(box.height, 350);
    EXPECT_DOUBLE_EQ(box.fontSize, 9);
    EXPECT_FALSE(box.fillVisible);
    EXPECT_FALSE(box.lineVisible);
}

// Excel 95 gets no text box. The memo goes into column A two rows below the last printed row:
// lines on rows 2 and 3, row 4 blank, memo on row 5.
TEST_F(StepReportTest, Excel95PutsTheMemoInACellTwoRowsBelow)
{
    line(1, {{kX01, 0, eREL_END}});
    line(2, {{kX02, 0, eREL_END}});
    table.setMemo("first\r\nsecond");
    ASSERT_TRUE(print(eEXCEL95));
    expectCells(sheet(), {{4, A, {}}, {5, A, "first\nsecond"}});
    EXPECT_EQ(sheet().shapes().size(), 2u); // the two pictures, no box
    EXPECT_TRUE(shapesOf(wb::Shape::TextBox).empty());
}

TEST_F(StepReportTest, Excel2000LinesAndFills)
{
    line(1, {{kX01, 0, eREL_END}});
    line(2, {{kX02, 0, eREL_END}});
    ASSERT_TRUE(print());
    // Thin outline, hairlines between rows.
    EXPECT_EQ(style(1, A).top.weight, wb::xlThin);
    EXPECT_EQ(style(3, AC).bottom.weight, wb::xlThin);
    EXPECT_EQ(style(2, AC).right.weight, wb::xlThin);
    EXPECT_EQ(lineBelow(2, D), wb::xlHairline);
    // Vertical lines only around the remarks and before each condition block.
    EXPECT_EQ(lineRightOf(2, A), wb::xlHairline);
    EXPECT_EQ(lineRightOf(2, B), wb::xlHairline);
    EXPECT_EQ(lineRightOf(2, E), wb::xlHairline);
    // Q is the relation column of condition 4, so this is the line before condition 5 at R.
    EXPECT_EQ(lineRightOf(3, Q), wb::xlHairline);
    for (const int32_t column : {C, D, F, G, AA})
        EXPECT_EQ(lineRightOf(2, column), 0) << column;

    // Expected interior colour index and pattern per cell; -4142 in both fields means no fill.
    struct Fill {
        int32_t row, column, colorIndex, pattern;
    } fills[] = {{1, A, 1, wb::xlPatternGray25},  {1, AC, 1, wb::xlPatternGray25}, {2, A, 15, wb::xlPatternGray50},
                 {1, B, 15, wb::xlPatternGray50}, {3, E, 15, wb::xlPatternGray25}, {2, F, -4142, -4142}};
    for (const Fill& f : fills) {
        EXPECT_EQ(style(f.row, f.column).interiorColorIndex, f.colorIndex) << f.row << "," << f.column;
        EXPECT_EQ(style(f.row, f.column).pattern, f.pattern) << f.row << "," << f.column;
    }
    // Title text in column C has colour index 2, while column B keeps 1.
    EXPECT_EQ(style(1, C).fontColorIndex, 2);
    EXPECT_EQ(style(1, B).fontColorIndex, 1);
    EXPECT_EQ(style(2, B).horizontalAlignment, wb::xlHAlignLeft);
    EXPECT_EQ(style(2, C).horizontalAlignment, wb::xlHAlignCenter);
    EXPECT_TRUE(style(2, AA).bold);
    EXPECT_FALSE(style(2, AB).bold);
    // Column widths in character units; only the relation columns H and AC are 2.5 among those
    // checked.
    for (auto [column, width] : {std::pair{A, 4.0}, {B, 12.0}, {E, 5.0}, {F, 6.0}, {G, 3.5}, {H, 2.5}, {AC, 2.5}})
        EXPECT_DOUBLE_EQ(sheet().columnWidth(column), width) << column;
    EXPECT_DOUBLE_EQ(sheet().rowHeight(3), 14);
}

// Excel 95 draws hairlines on every cell, including between C and D where Excel 2000 draws none.
// Its title row has a hairline top, no fill and no title font colour 2.
TEST_F(StepReportTest, Excel95LinesEveryCellWithoutFills)
{
    line(1, {{kX01, 0, eREL_END}});
    ASSERT_TRUE(print(eEXCEL95));
    EXPECT_EQ(lineRightOf(2, C), wb::xlHairline);
    EXPECT_EQ(lineBelow(1, D), wb::xlHairline);
    EXPECT_EQ(style(1, A).top.weight, wb::xlHairline);
    EXPECT_EQ(style(1, A).interiorColorIndex, -4142);
    EXPECT_EQ(style(2, A).interiorColorIndex, -4142);
    EXPECT_NE(style(1, C).fontColorIndex, 2);
}

TEST_F(StepReportTest, ConstantsAndUnlistedCodesShowAsNumbers)
{
    // Constants with both function bits, as the editor saves them (a stored -1 is the word 65535).
    line(1,
         {{kCnt1, 0, eREL_LEFT},
          {0x6000, 0, eREL_PLUS},
          {0x7FFF, 0, eREL_EQU},
          {-0x2000, 0, eREL_MINUS},
          {-1, 0, eREL_END}},
         eLOGIC_INC);
    // Codes neither list holds.
    line(2, {{55, 0, eREL_AND}, {kX01, 0, eREL_END}}, eLOGIC_HIGH, 77);
    line(3, {{kX02, 0, eREL_END}});
    ASSERT_TRUE(print());
    EXPECT_TRUE(scriptedUi().calls().empty());
    expectCells(sheet(),
                {{2, F, "CNT1"},
                 {2, I, "24576"},
                 {2, L, "32767"},
                 {2, O, "57344"},
                 {2, R, "65535"},
                 {2, T, "E"},
                 {3, A, 2},
                 {3, C, "77"},
                 {3, D, "HIGH"},
                 {3, F, "55"},
                 {3, H, "&"},
                 {3, I, "X01"},
                 {4, A, 3},
                 {4, C, "Y_ON"},
                 {4, F, "X02"}});
}

// Each failure makes print() return false and show one message box. Its text starts with the
// module name, a blank line and, for a line fault, "STEP <n>: ".
TEST_F(StepReportTest, LinesThatCannotBePrintedFailTheReportSayingWhere)
{
    const QString target = dir.filePath("step.xlsx");
    struct Case {
        const char* name;
        std::function<void()> makeLine;
        const char* module;
        const char* where;
    } cases[] = {
        {"value beyond 16 bits",
         [this] {
             // 70000 does not fit in 16 bits.
             line(2, {{kCnt1, 0, eREL_LEFT}, {70000, 0, eREL_END}});
         },
         "PrintExcelRows", "STEP 2: "},
        // Conditions 1-8 have columns; another number must not overwrite the line's own cells.
        {"condition number 0",
         [this] {
             line(2);
             // Condition number 0 would fall before the F block, into the line's own columns.
             table.Item("2")->ins()->Add(0, kX02, 0, 0);
         },
         "PrintExcelRows", "STEP 2: "},
        {"title row not written",
         [this] {
             line(2);
             // Throwing on the header message makes the title step fail before any line is
             // printed, so no STEP prefix follows.
             table.Doing = [](const QString& text) {
                 if (text == "Creating row Header...")
                     throw platform::RuntimeError(platform::errOverflow);
             };
         },
         "SetTitle", ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.Clear();
        table.Doing = {};
        line(1, {{kX01, 0, eREL_END}});
        c.makeLine();
        line(3, {{kX01, 0, eREL_END}});
        // Writes an earlier file first, so the check below can tell that a failed print leaves the
        // file untouched.
        testsupport::writeFile(target, "older report");
        scriptedUi().clearCalls();
        // Queues OK as the answer to the single message box each failure shows.
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(print());
        ASSERT_EQ(scriptedUi().calls().size(), 1u);
        const QString message = scriptedUi().calls()[0].text;
        EXPECT_TRUE(message.startsWith(QString(c.module) + "\r\n\r\n" + c.where)) << message.toStdString();
        // A cut report is not saved: the older one stays.
        EXPECT_EQ(testsupport::readFile(target), "older report");
    }
}

} // namespace
