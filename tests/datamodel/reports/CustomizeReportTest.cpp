/*
 * Checks the customize report, which writes the user pin table next to the factory one into an
 * in-memory workbook. Each pin's codes are looked up in the input or output selection list,
 * differences are marked, and output-only columns are filled for output pins. A factory hook hands
 * the report the fixture's Application, so the finished sheet can be read back for values, styles
 * and page setup. A progress callback on the user table records the report's messages. Failures
 * must show one box naming the pin and leave any older file in place.
 */
#include "datamodel/reports/CustomizeReport.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/customize/colclsCustom.h"

#include "ScriptedUi.h"
#include "SheetReading.h"
#include "TestFiles.h"
#include "platform/ui/Ui.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlConstants.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Telva27;
using testsupport::scriptedUi;
namespace wb = platform::workbook;
using reporttest::Cell;
using reporttest::expectCells;

namespace {

enum Column : int32_t { A = 1, B, C, D, E, F, G, H, I, J, K, L, M };

class CustomizeReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every Application the report creates is the fixture's own, so the workbook can be
        // inspected after print returns; TearDown clears the hook again.
        wb::Application::setFactoryForTesting([this] { return app; });
        fill();
        // Progress texts from the report are collected in order.
        cusUsr.Doing = [this](const QString& text) { doings << text; };
    }
    // Two input and two output pins, the same in both tables, and the two lists.
    void fill()
    {
        // Both tables get the same pins and codes, so nothing differs until a test changes one of
        // them.
        for (colclsCustom* pins : {&cusStd, &cusUsr}) {
            pins->Clear();
            pins->Add(eINPUT, "IN1", 16, 20, 1, 20, 2);
            pins->Add(eINPUT, "IP", 17, 20, 4, 20, 8);
            pins->Add(eOUTPUT, "OA", 30, 31, 1, 31, 2, 4, 8, 32, 33, 34, 1, 35, 36, 7);
            pins->Add(eOUTPUT, "OB", 40, 41, 1, 41, 2, 4, 8, 42, 43); // no chopping
            // These codes pick STA, PEDAL, FAN and LAMP from the lists below, as the expected
            // cells show.
            pins->Item("IN1")->setKino(1);
            pins->Item("IP")->setKino(2);
            pins->Item("OA")->setKino(1);
            pins->Item("OB")->setKino(2);
        }
        selinp.Clear();
        selout.Clear();
        // Pins look up their code in these lists; a code that is not listed is printed as a bare
        // number.
        for (auto [name, code, advice] : {std::tuple{"NONE", 0, "No function"},
                                          {"STA", 1, "Start"},
                                          {"PEDAL", 2, "Pedal switch"},
                                          {"THREADS", 3, "Thread sensor"}})
            selinp.Add(name, static_cast<int16_t>(code), advice, "IN");
        for (auto [name, code, advice] :
             {std::tuple{"NONE", 0, "No function"}, {"FAN", 1, "Cooling fan"}, {"LAMP", 2, "Lamp"}})
            selout.Add(name, static_cast<int16_t>(code), advice, "OUT");
    }
    void TearDown() override { wb::Application::setFactoryForTesting({}); }

    bool print(bool onlyDif, ENUM_EXCELVERSIONINDEX version = eEXCEL2000)
    {
        // With onlyDif set, only pins that differ from the factory table get a row.
        return cusUsr.PrintToExcel(version, file(), cusStd, selinp, selout, onlyDif);
    }
    QString file() const { return dir.filePath("custom.xlsx"); }
    // The report writes into the first sheet of the active workbook.
    wb::Worksheet& sheet() { return app->activeWorkbook()->Worksheets(1); }
    qsizetype pinProgress() const
    {
        // Each pin gets one "Printing:" message, whether or not it is printed.
        return std::count_if(doings.begin(), doings.end(), [](const QString& t) { return t.startsWith("Printing:"); });
    }
    wb::ResolvedStyle style(int32_t row, int32_t column) { return wb::ResolvedStyle::from(sheet().style(row, column)); }

    // The user's output pin OA: switched on delay, chopping, and a full-wave time and duty of its own.
    void setUpOutputPin(uint8_t duty)
    {
        const auto oa = cusUsr.Item("OA");
        oa->setOnDelay(1);
        oa->setOnDelayTime(12);
        oa->setOffDelayTime(255);
        oa->setChopping(1);
        oa->setZenpaTime(40);
        oa->setDuty(duty);
    }

    std::shared_ptr<wb::Application> app = std::make_shared<wb::Application>();
    QTemporaryDir dir;
    colclsCustom cusStd, cusUsr;
    colclsCusSelection selinp, selout;
    QStringList doings;
};

TEST_F(CustomizeReportTest, HeadingRowHasThirteenHeadingsSomeOnTwoLines)
{
    ASSERT_TRUE(print(false));
    expectCells(sheet(),
                {{1, A, "Signal"},
                 {1, B, "Std value"},
                 {1, C, "Dif"},
                 {1, D, "User value"},
                 {1, E, "Logic\r\nExchange"},
                 {1, F, "Action"},
                 {1, G, "ON delay\r\nON/OFF"},
                 {1, H, "ON delay\r\nTime"},
                 {1, I, "OFF Delay\r\nON/OFF"},
                 {1, J, "OFF Delay\r\nTime"},
                 {1, K, "Chopping\r\nON/OFF"},
                 {1, L, "All wave\r\nTime"},
                 {1, M, "Duty"},
                 {1, 14, {}}});
}

TEST_F(CustomizeReportTest, OnlyDifferencesWithoutAnyLeavesTheHeadingRow)
{
    ASSERT_TRUE(print(true));
    EXPECT_TRUE(QFileInfo::exists(file()));
    EXPECT_EQ(sheet().lastUsedRow(), 1);
    // With no differences there are no pin rows, yet every pin is still announced.
    EXPECT_EQ(pinProgress(), 4); // every pin is still announced
    EXPECT_EQ(doings.first(), "Creating excel object...");
    EXPECT_EQ(doings.last(), "Print to excel file done.");
    // The one row is framed: its bottom is the table's thin edge.
    EXPECT_EQ(style(1, A).bottom.weight, wb::xlThin);
    EXPECT_EQ(style(1, M).right.weight, wb::xlThin);
    // Nothing is drawn below the table.
    EXPECT_EQ(style(2, A).top.weight, 0);
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(CustomizeReportTest, EveryPinWithMarksGapAndOutputColumns)
{
    // Code 3 and logic 1 make IP show THREADS and REV in the user column.
    cusUsr.Item("IP")->setKino(3);
    cusUsr.Item("IP")->setLogic(1);
    setUpOutputPin(7);
    cusStd.Item("OA")->setDuty(7);
    cusStd.Item("OA")->setOffDelayTime(255);
    cusStd.Item("OA")->setZenpaTime(40);
    cusStd.Item("OA")->setChopping(1);
    cusStd.Item("OA")->setOnDelay(1);
    // OA's only difference is 12 against 11, and that is enough to mark it in column C.
    cusStd.Item("OA")->setOnDelayTime(11); // the one difference of OA
    ASSERT_TRUE(print(false));

    const QVariant none;
    expectCells(sheet(),
                {
                    // An input pin: A to F only; the fixed-width name pads to five characters.
                    {2, A, "IN1"},
                    {2, B, "STA  Start"},
                    {2, C, none},
                    {2, D, "STA  Start"},
                    {2, E, "-"},
                    {2, F, "-"},
                    {2, G, none},
                    {2, M, none},
                    // Five letters run into the description; a longer name is kept whole.
                    {3, A, "IP"},
                    {3, B, "PEDALPedal switch"},
                    {3, C, "*"},
                    {3, D, "THREADSThread sensor"},
                    {3, E, "REV"},
                    {3, F, "-"},
                    // The gap after IP.
                    {4, A, none},
                    {4, B, none},
                    // An output pin with chopping: G to M; times as numbers.
                    {5, A, "OA"},
                    {5, B, "FAN  Cooling fan"},
                    {5, C, "*"},
                    {5, D, "FAN  Cooling fan"},
                    {5, G, "ON"},
                    {5, H, 12},
                    {5, I, "OFF"},
                    {5, J, 255},
                    {5, K, "ON"},
                    {5, L, 40},
                    {5, M, "8     " + cusUsr.GetDutyInfo2(7)},
                    // An output pin without chopping: K to M stay empty.
                    {6, A, "OB"},
                    {6, B, "LAMP Lamp"},
                    {6, C, none},
                    {6, D, "LAMP Lamp"},
                    {6, G, "OFF"},
                    {6, H, 0},
                    {6, I, "OFF"},
                    {6, J, 0},
                    {6, K, none},
                    {6, L, none},
                    {6, M, none},
                    {7, A, none},
                });
    EXPECT_EQ(pinProgress(), 4);
    EXPECT_TRUE(doings.contains("Printing:OB"));
}

TEST_F(CustomizeReportTest, DutyCodeIsPaddedToFiveBeforeItsBlank)
{
    // Each duty code from the report is padded to five characters and followed by a blank before
    // the duty text.
    for (auto [duty, code] : {std::pair{1, "66L   "}, {7, "8     "}, {0, "ALL   "}}) {
        setUpOutputPin(static_cast<uint8_t>(duty));
        ASSERT_TRUE(print(false));
        ASSERT_FALSE(cusUsr.GetDutyInfo2(duty).isEmpty());
        EXPECT_EQ(sheet().value(5, M).toString(), code + cusUsr.GetDutyInfo2(duty));
    }
}

TEST_F(CustomizeReportTest, OnlyDifferencesKeepTheGapOnlyAfterAPrintedIP)
{
    struct Case {
        bool ipDiffers;
        int32_t outputRow;
    } cases[] = {{true, 4}, {false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ipDiffers);
        // Dosa 1 makes IP differ, shown as ALT in column F.
        cusUsr.Item("IP")->setDosa(c.ipDiffers ? 1 : 0);
        // OA always differs by its full-wave time, so it is always printed.
        cusUsr.Item("OA")->setZenpaTime(9);
        ASSERT_TRUE(print(true));
        // The gap row follows IP only when IP itself is printed; without it OA moves up to row 2.
        if (c.ipDiffers)
            expectCells(sheet(), {{2, A, "IP"}, {2, C, "*"}, {2, F, "ALT"}, {3, A, {}}});
        expectCells(sheet(),
                    {{c.outputRow, A, "OA"}, {c.outputRow, C, "*"}, {c.outputRow, L, 9}, {c.outputRow + 1, A, {}}});
        // No gap row follows the last printed pin.
        EXPECT_EQ(sheet().lastUsedRow(), c.outputRow);
    }
}

TEST_F(CustomizeReportTest, SheetAndPageLayout)
{
    ASSERT_TRUE(print(false));
    wb::Worksheet& s = sheet();
    EXPECT_EQ(s.Name(), "QEL-M Customize");
    EXPECT_EQ(s.pageSetup().orientation, wb::xlLandscape);
    EXPECT_EQ(s.pageSetup().zoom, 70);
    // Excel header codes for the file name, sheet, page, page count and date, at font size 9.
    EXPECT_EQ(s.pageSetup().centerHeader, "&9&F  &A  &P / &N  &D");
    // Margins are in points: 0.3 inch at 72 points per inch.
    EXPECT_DOUBLE_EQ(s.pageSetup().bottomMargin, 0.3 * 72);
    EXPECT_FALSE(s.displayGridlines());
    EXPECT_DOUBLE_EQ(s.columnWidth(B), 30);
    EXPECT_DOUBLE_EQ(s.rowHeight(1), 30);
    EXPECT_DOUBLE_EQ(s.rowHeight(2), 14);

    const wb::ResolvedStyle heading = style(1, L);
    EXPECT_TRUE(heading.wrapText);
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.interiorColorIndex, 15);
    EXPECT_EQ(heading.pattern, wb::xlPatternGray25);
    const wb::ResolvedStyle signal = style(3, A);
    EXPECT_EQ(signal.fontName, "Tahoma");
    EXPECT_TRUE(signal.bold);
    EXPECT_DOUBLE_EQ(signal.fontSize, 10);
    EXPECT_EQ(style(3, C).horizontalAlignment, wb::xlHAlignCenter);
    EXPECT_DOUBLE_EQ(style(3, C).fontSize, 9);
    EXPECT_NE(style(3, C).fontName, "Tahoma");
    EXPECT_TRUE(style(3, D).bold);
    EXPECT_EQ(style(3, M).fontName, "Tahoma");
    EXPECT_NE(style(3, M).horizontalAlignment, wb::xlHAlignCenter);
    // Hairlines between rows and columns, a thin outline.
    EXPECT_EQ(std::max(style(2, B).bottom.weight, style(3, B).top.weight), wb::xlHairline);
    EXPECT_EQ(std::max(style(2, B).right.weight, style(2, C).left.weight), wb::xlHairline);
    EXPECT_EQ(style(6, B).bottom.weight, wb::xlThin);
    EXPECT_EQ(style(1, A).left.weight, wb::xlThin);
}

TEST_F(CustomizeReportTest, Excel95BordersEveryCellAndOutlinesTheTable)
{
    ASSERT_TRUE(print(false, eEXCEL95));
    // The older format borders each cell itself, which is why a single cell carries hairlines on
    // its own sides.
    EXPECT_EQ(style(3, C).left.weight, wb::xlHairline);
    EXPECT_EQ(style(3, C).bottom.weight, wb::xlHairline);
    EXPECT_EQ(style(1, A).top.weight, wb::xlThin);
    EXPECT_EQ(style(6, M).right.weight, wb::xlThin);
    EXPECT_EQ(sheet().value(5, A).toString(), "OA");
}

TEST_F(CustomizeReportTest, EveryPinIsPrintedOrTheReportFailsNamingIt)
{
    // Longer than the 32,767 characters an Excel cell can hold.
    const QString overlong(40000, QLatin1Char('x')); // more than a cell holds
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* failingPin; // nullptr: the report is whole
        std::vector<Cell> cells;
    } cases[] = {
        // A code the list lacks shows as its number, without a description.
        {"factory code not listed",
         [this] { cusStd.Item("IP")->setKino(9); },
         nullptr,
         {{3, B, "9    "}, {3, C, "*"}, {3, D, "PEDALPedal switch"}, {3, E, "-"}}},
        {"user code not listed",
         [this] { cusUsr.Item("OA")->setKino(200); },
         nullptr,
         {{5, B, "FAN  Cooling fan"}, {5, C, "*"}, {5, D, "200  "}, {5, G, "OFF"}, {5, K, "OFF"}}},
        {"pin missing in the factory table", [this] { cusUsr.Add(eINPUT, "IQ", 18, 20, 16, 20, 32); }, "IQ", {}},
        {"description too long for a cell", [&] { selout.Item("2")->setAdvice(overlong); }, "OB", {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        c.breakIt();
        // An older file at the target shows whether a report replaced it.
        testsupport::writeFile(file(), "older report");
        scriptedUi().clearCalls();
        if (!c.failingPin) {
            ASSERT_TRUE(print(false));
            EXPECT_TRUE(scriptedUi().calls().empty());
            std::vector<Cell> cells = c.cells;
            // Every pin has its row, the gap after IP included.
            for (auto [row, pin] : {std::pair{2, "IN1"}, {3, "IP"}, {4, ""}, {5, "OA"}, {6, "OB"}, {7, ""}})
                cells.push_back({row, A, *pin ? QVariant(pin) : QVariant()});
            expectCells(sheet(), cells);
            // A whole report replaces the older file.
            EXPECT_NE(testsupport::readFile(file()), "older report");
            continue;
        }
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(print(false));
        ASSERT_EQ(scriptedUi().calls().size(), 1u);
        const QString message = scriptedUi().calls()[0].text;
        // The message starts with the label and a blank line, then the failing pin's name and a
        // colon.
        EXPECT_TRUE(message.startsWith(QString("PrintExcelRows\r\n\r\n") + c.failingPin + ": "))
            << message.left(200).toStdString();
        // A cut report is not saved: the older one stays.
        EXPECT_EQ(testsupport::readFile(file()), "older report");
        // The final progress message is not sent when a pin fails.
        EXPECT_NE(doings.last(), "Print to excel file done.");
    }
}

} // namespace
