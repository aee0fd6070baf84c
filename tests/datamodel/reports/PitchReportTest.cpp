/*
 * Checks the pitch report that colclsOkuri::PrintToExcel writes from two tables, X and Y, onto one
 * sheet. SetUp fills both tables with sixteen rows whose values encode the table, row and field,
 * records x's progress texts, and installs a workbook application through the test factory. The
 * tests read back the X table from row 1 and the Y table from row 20, along with styles, borders
 * and page setup. The failure cases make a table too long or throw from a progress text. They
 * check that a single box names the table, and for the thrown case the row, and that an older file
 * stays.
 */
#include "datamodel/okuri/colclsOkuri.h"

#include "ScriptedUi.h"
#include "SheetReading.h"
#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlConstants.h"
#include "resource/clsResource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Telva27;
namespace wb = platform::workbook;
using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

using namespace reporttest;

// Row i of a table (0 or 1): values that tell the table, the row and the field
// apart, and fit the byte fields.
int value(int table, int row, int field) { return table * 100 + row * 5 + field; }

class PitchReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        fill(x, 0, 16);
        fill(y, 1, 16);
        // The last Y row's B becomes 65535, larger than the byte fields can hold. expectTable
        // expects it in place of value(1, 16, 4).
        y.Item(16)->setB(65535);
        // Only x gets a callback: x prints both tables, so all progress comes through it.
        x.Doing = [this](const QString& text) { doings << text; };
        app = std::make_shared<wb::Application>();
        wb::Application::setFactoryForTesting([this] { return app; });
    }
    void TearDown() override { wb::Application::setFactoryForTesting({}); }

    // ResetCollection empties the table first, so a case can refill it with another row count. The
    // largest value used, table 1 row 16 field 4, is 100 + 80 + 4 = 184, which still fits a byte.
    static void fill(colclsOkuri& table, int id, int rows)
    {
        table.ResetCollection();
        for (int r = 1; r <= rows; ++r)
            table.Add(static_cast<uint8_t>(value(id, r, 0)), static_cast<uint8_t>(value(id, r, 1)), value(id, r, 2),
                      value(id, r, 3), value(id, r, 4));
    }

    bool print(ENUM_EXCELVERSIONINDEX version = eEXCEL2000)
    {
        doings.clear();
        // x prints the report and is also passed as the X table, with y as the Y table.
        return x.PrintToExcel(version, target(), x, y);
    }
    QString target() const { return QDir(dir.path()).filePath(QStringLiteral("pitch.xlsx")); }
    wb::Worksheet& sheet() { return app->activeWorkbook()->Worksheets(1); }

    // Each table has its title at firstRow, the headings in the next row, then 16 data rows. Row
    // i's caption is x.GetPitchCaption(i) in both tables, and the fields P1, P2, T1, T2 and B fill
    // columns B to F.
    void expectTable(int firstRow, const QString& title, int id)
    {
        const wb::Worksheet& s = sheet();
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(s.value(firstRow, 1), QVariant(title));
        const QStringList headings = {"Pitch(mm)", "P1", "P2", "T1", "T2", "B"};
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(s.value(firstRow + 1, c).toString(), headings[c - 1]);
        for (int i = 1; i <= 16; ++i) {
            const int r = firstRow + 1 + i;
            EXPECT_EQ(s.value(r, 1), x.GetPitchCaption(i)) << r;
            for (int f = 0; f < 5; ++f) {
                // For example, table 0, row 5, field 2 expects 0 + 25 + 2 = 27 in column D.
                const int expected = id == 1 && i == 16 && f == 4 ? 65535 : value(id, i, f);
                EXPECT_EQ(s.value(r, 2 + f).toInt(), expected) << r << "," << 2 + f;
            }
        }
    }

    QTemporaryDir dir;
    colclsOkuri x;
    colclsOkuri y;
    std::shared_ptr<wb::Application> app;
    QStringList doings;
};

} // namespace

TEST_F(PitchReportTest, XFromRowOneYFromRowTwentyInBothBorderSettings)
{
    for (const ENUM_EXCELVERSIONINDEX version : {eEXCEL2000, eEXCEL95}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(print(version));
        expectTable(1, QStringLiteral("X"), 0);
        // The Y table starts at row 20: X's sixteen data rows end at 18 and row 19 is left out.
        expectTable(20, QStringLiteral("Y"), 1);
        for (int c = 1; c <= 6; ++c)
            EXPECT_FALSE(sheet().value(19, c).isValid()) << c;
        EXPECT_EQ(sheet().lastUsedColumn(), 6);
        EXPECT_TRUE(QFile::exists(target()));
    }
}

TEST_F(PitchReportTest, ProgressTextPerPrintedRow)
{
    ASSERT_TRUE(print());
    QStringList expected = {res(264)};
    // The progress names the sheet row, 3 to 18 for X and 22 to 37 for Y, not the table row.
    for (const int first : {3, 22})
        for (int r = first; r < first + 16; ++r)
            expected << QStringLiteral("Printing:%1 row").arg(r);
    // Here too res(269) comes before res(268) in the arrangement.
    for (const int n : {267, 269, 268, 270, 271, 272, 273, 274, 266})
        expected << res(n);
    EXPECT_EQ(doings, expected);
}

TEST_F(PitchReportTest, FontsWidthsAndPage)
{
    ASSERT_TRUE(print());
    const wb::Worksheet& s = sheet();
    const auto style = [&](int r, int c) { return wb::ResolvedStyle::from(s.style(r, c)); };
    EXPECT_EQ(s.Name(), QStringLiteral("QEL-M Pitch prameters"));
    EXPECT_DOUBLE_EQ(style(5, 3).fontSize, 9);
    for (const int r : {1, 20}) {
        // Both titles are 12-point and left-aligned, larger than the 9-point body.
        EXPECT_DOUBLE_EQ(style(r, 1).fontSize, 12) << r;
        EXPECT_EQ(style(r, 1).horizontalAlignment, wb::xlHAlignLeft) << r;
    }
    for (const int r : {2, 21})
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(style(r, c).horizontalAlignment, wb::xlHAlignCenter) << r << "," << c;
    // Captions in column A are centred; the numbers beside them are not.
    EXPECT_EQ(style(7, 1).horizontalAlignment, wb::xlHAlignCenter);
    EXPECT_NE(style(7, 2).horizontalAlignment, wb::xlHAlignCenter);
    EXPECT_DOUBLE_EQ(s.columnWidth(1), 15);
    EXPECT_DOUBLE_EQ(s.rowHeight(19), 14);
    EXPECT_FALSE(s.displayGridlines());
    // The zoom stays at 100 here, while the parameter report uses 70.
    EXPECT_EQ(s.pageSetup().zoom, 100);
    EXPECT_EQ(s.pageSetup().centerHeader, QStringLiteral("&9&F  &A  &P / &N  &D"));
    EXPECT_DOUBLE_EQ(s.pageSetup().leftMargin, 28.8);
}

TEST_F(PitchReportTest, BordersAroundBothTablesNotTheTitles)
{
    for (const ENUM_EXCELVERSIONINDEX version : {eEXCEL2000, eEXCEL95}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(print(version));
        const wb::Worksheet& s = sheet();
        for (const int top : {2, 21}) {
            // Each framed block runs from the heading row, 2 or 21, down to the sixteenth data
            // row, 18 or 37.
            const int bottom = top + 16;
            for (int c = 1; c <= 6; ++c) {
                EXPECT_EQ(line(s, top, c, Top), wb::xlThin) << top << "," << c;
                EXPECT_EQ(line(s, bottom, c, Bottom), wb::xlThin) << bottom << "," << c;
                // The line under the headings is a hairline, not the thin outline.
                EXPECT_EQ(line(s, top + 1, c, Top), wb::xlHairline) << top + 1 << "," << c;
            }
            for (int r = top; r <= bottom; ++r) {
                EXPECT_EQ(line(s, r, 1, Left), wb::xlThin) << r;
                EXPECT_EQ(line(s, r, 6, Right), wb::xlThin) << r;
                // Column B's left side is the inside vertical line.
                EXPECT_EQ(line(s, r, 2, Left), wb::xlHairline) << r;
            }
        }
        // Row 19 and the Y title row stand free.
        EXPECT_EQ(line(s, 19, 1, Bottom), 0);
        // Neither title row is framed.
        EXPECT_EQ(line(s, 20, 1, Left), 0);
        EXPECT_EQ(line(s, 1, 1, Left), 0);
    }
}

TEST_F(PitchReportTest, ATableThatCannotBePrintedWholeFailsTheReportNamingIt)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* where; // the table, and the row being printed
    } cases[] = {
        // A table has one row per band: more would run past its captions and into the table below.
        {"X table longer than the bands", [this] { fill(x, 0, 17); }, "X"},
        {"Y table longer than the bands", [this] { fill(y, 1, 17); }, "Y"},
        // Reported once: the Y table is not tried after the X table failed.
        {"both tables longer than the bands",
         [this] {
             // With both tables too long, the X failure ends the print, so the single box names X.
             fill(x, 0, 17);
             fill(y, 1, 17);
         },
         "X"},
        {"progress that fails",
         [this] {
             // Sheet row 25 is Y's fourth data row. The throw comes after all of X and three Y
             // rows were printed, and the box names it "Y ROW 25".
             x.Doing = [](const QString& text) {
                 if (text == QStringLiteral("Printing:25 row"))
                     throw platform::RuntimeError(platform::errTypeMismatch);
             };
         },
         "Y ROW 25"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restores sixteen rows per table and clears the callback, so it starts from a
        // report that would succeed.
        fill(x, 0, 16);
        fill(y, 1, 16);
        x.Doing = {};
        c.breakIt();
        testsupport::writeFile(target(), "older report");
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(print());
        const auto calls = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(calls.size(), 1u);
        // The text starts with the PrintExcelRows label and a blank line, then the table, and for
        // a thrown progress also the row, followed by ": ".
        EXPECT_TRUE(calls[0].text.startsWith(QStringLiteral("PrintExcelRows\r\n\r\n") + c.where + ": "))
            << calls[0].text.left(200).toStdString();
        // A cut report is not saved: the older one stays.
        EXPECT_EQ(testsupport::readFile(target()), "older report");
    }
}
