/*
 * Checks the parameter report that colclsFunction::PrintToExcel writes, using a workbook
 * application the fixture installs through the test factory. SetUp fills a function collection
 * with three groups and hooks its progress callback, so every text is recorded and one chosen text
 * can throw. Each test prints chosen groups, then reads cells, styles, borders and page setup back
 * from the first sheet of the active workbook. expectRow compares rows cell by cell, telling text,
 * number and empty apart. The failure tests check which message box appears, whether the report is
 * still saved, and that an older file survives a cut report.
 */
#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/parameters/colclsSelection.h"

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
#include <vector>

using namespace Telva27;
namespace wb = platform::workbook;
using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

using namespace reporttest;

struct Param {
    const char* topkmk;
    const char* kino;
    const char* digital;
    const char* method;
    // These are the stored values. The report doubles them for the KAKUDO_SET and TIME_SET rows,
    // so a stored 10 and 11 print as 20 and 22.
    int std;
    int user;
};

// Three groups: T1 with every kind of value, T2 and T3 with one parameter each.
const Param kParams[] = {
    {"T1", "SPEED", "N1", "NUMBER", 5, 5},        {"T1", "SPEED", "N2", "NUMBER", 3, 4},
    {"T1", "MODE", "S1", "SELECTION", 0, 1},      {"T1", "MODE", "S2", "SELECTION", 7, 7},
    {"T1", "KAKUDO_SET", "K1", "NUMBER", 10, 10}, {"T1", "TIME_SET", "K2", "NUMBER", 10, 11},
    {"T2", "SPEED", "X1", "NUMBER", 1, 2},        {"T3", "SPEED", "Y1", "NUMBER", -1, -1},
};

// A cell's expected content and its kind: a text, a number, or nothing.
struct TypedCell {
    // Empty accepts either a cell never written or one holding an empty text; see expectCell.
    enum Kind { Text, Number, Empty } kind;
    QString text;
    qint64 number = 0;
    TypedCell(const char* t) : kind(Text), text(QString::fromUtf8(t)) {}
    TypedCell(int n) : kind(Number), number(n) {}
    TypedCell() : kind(Empty) {}
};

// The cell's actual content is put into the trace, so a failing check shows what the report really
// wrote there.
void expectCell(const wb::Worksheet& sheet, int row, int column, const TypedCell& cell)
{
    const QVariant v = sheet.value(row, column);
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << column << " holds "
                                    << v.toString().toStdString());
    switch (cell.kind) {
    case TypedCell::Text:
        // Text must be stored as a string. This is how "0" in the MIN column is told apart from
        // the number 0.
        EXPECT_EQ(v.typeId(), QMetaType::QString);
        EXPECT_EQ(v.toString(), cell.text);
        break;
    case TypedCell::Number:
        // A number must not come back as a string: 5 written as text "5" would fail here even
        // though toLongLong gives 5.
        EXPECT_NE(v.typeId(), QMetaType::QString);
        EXPECT_EQ(v.toLongLong(), cell.number);
        break;
    case TypedCell::Empty: EXPECT_TRUE(!v.isValid() || v.toString().isEmpty()); break;
    }
}

// Sheet columns start at 1, so cells[0] is checked against column A.
void expectRow(const wb::Worksheet& sheet, int row, const std::vector<TypedCell>& cells)
{
    for (size_t c = 0; c < cells.size(); ++c)
        expectCell(sheet, row, static_cast<int>(c) + 1, cells[c]);
}

class ParameterReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        fill();
        // Every progress text is recorded. The text equal to throwAt throws a RuntimeError
        // carrying throwError, which lets a test fail one chosen step of the report.
        funcs.Doing = [this](const QString& text) {
            doings << text;
            if (text == throwAt)
                throw platform::RuntimeError(throwError);
        };
        app = std::make_shared<wb::Application>();
        // The report takes its application from this factory, so it writes into app and the tests
        // can read the sheet afterwards. TearDown clears the factory so no later test gets this
        // app.
        wb::Application::setFactoryForTesting([this] { return app; });
    }
    void TearDown() override { wb::Application::setFactoryForTesting({}); }

    // The groups and parameters of kParams; S1 has a text for each of its values.
    void fill()
    {
        funcs.Clear();
        for (const Param& p : kParams) {
            const QString topkmk = QString::fromLatin1(p.topkmk);
            // Groups are keyed "Group " plus their heading. Each heading therefore creates its
            // group only once, and groups keep the order of kParams.
            if (!funcs.Contains(QStringLiteral("Group ") + topkmk))
                funcs.Add(QStringLiteral("Group ") + topkmk, topkmk);
            // Every parameter shares the unit, MIN and MAX, and gets an advice text built from its
            // name. row() rebuilds the same values for the expected rows.
            auto digital =
                funcs.Item(QStringLiteral("Group ") + topkmk)
                    ->Items()
                    ->Add(p.kino, p.digital, p.method, QStringLiteral("mm"), QStringLiteral("0"), QStringLiteral("99"),
                          QStringLiteral("Advice ") + p.digital, QStringLiteral("0"), 0, 0);
            digital->setStdValue(p.std);
            digital->setUserValue(p.user);
        }
        // Only S1 has texts for its values. S2's value 7 has none, so it prints as "?(7)".
        auto s1 = funcs.Item(QStringLiteral("Group T1"))->Items()->Item(QStringLiteral("S1"));
        s1->Selections()->Add(QStringLiteral("OFF"), 0);
        s1->Selections()->Add(QStringLiteral("ON"), 1);
    }
    std::shared_ptr<clsDigital> digital(const char* topkmk, const char* name)
    {
        return funcs.Item(QStringLiteral("Group ") + topkmk)->Items()->Item(QString::fromLatin1(name));
    }

    // Recorded texts are cleared first, so doings holds only this print's progress.
    bool print(const QSet<QString>& groups, bool onlyDif = false, ENUM_EXCELVERSIONINDEX version = eEXCEL2000)
    {
        doings.clear();
        return funcs.PrintToExcel(version, target(), groups, onlyDif);
    }
    QString target() const { return QDir(dir.path()).filePath(QStringLiteral("QELMFUNC.xlsx")); }
    wb::Worksheet& sheet() { return app->activeWorkbook()->Worksheets(1); }
    // Keeps the recorded texts containing res(294). ChosenGroupsAndOnlyDifferences counts these as
    // one per parameter of the chosen groups.
    QStringList printing() const { return doings.filter(res(294)); }

    QTemporaryDir dir;
    colclsFunction funcs;
    std::shared_ptr<wb::Application> app;
    QStringList doings;
    QString throwAt;
    int throwError = 0;
};

// The heading row fills columns A to I.
const std::vector<TypedCell> kHeadings = {"Function", "Digital",   "Remark", "Unit", "MIN",
                                          "MAX",      "Std value", "Value",  "Dif"};

// The expected row for a parameter made by fill: the name-based advice and the shared unit, MIN
// and MAX. Each case supplies std, user and dif, and dif is empty when the two values agree.
std::vector<TypedCell> row(const char* topkmk, const char* digital, TypedCell std, TypedCell user, TypedCell dif)
{
    const QByteArray advice = QByteArray("Advice ") + digital;
    return {topkmk, digital, TypedCell(advice.constData()), "mm", "0", "99", std, user, dif};
}

} // namespace

TEST_F(ParameterReportTest, RowsOfTheChosenGroupsInBothBorderSettings)
{
    // The cell contents must come out the same under both border settings.
    for (const ENUM_EXCELVERSIONINDEX version : {eEXCEL2000, eEXCEL95}) {
        SCOPED_TRACE(version);
        // T2 is not chosen, so T3's Y1 follows directly on T1's last row.
        ASSERT_TRUE(print({QStringLiteral("T1"), QStringLiteral("T3")}, false, version));
        const wb::Worksheet& s = sheet();
        expectRow(s, 1, kHeadings);
        expectRow(s, 2, row("T1", "N1", 5, 5, TypedCell()));
        expectRow(s, 3, row("T1", "N2", 3, 4, "DIF"));
        // A value that has a text prints as that text with the number in brackets: OFF(0) and
        // ON(1).
        expectRow(s, 4, row("T1", "S1", "OFF(0)", "ON(1)", "DIF"));
        expectRow(s, 5, row("T1", "S2", "?(7)", "?(7)", TypedCell()));
        // K1 is stored as 10 on both sides and prints as 20 on both, with no DIF.
        expectRow(s, 6, row("T1", "K1", 20, 20, TypedCell()));
        expectRow(s, 7, row("T1", "K2", 20, 22, "DIF"));
        expectRow(s, 8, row("T3", "Y1", -1, -1, TypedCell()));
        // Row 8 is the last row used; nothing is written below the chosen groups.
        EXPECT_EQ(s.lastUsedRow(), 8);
        EXPECT_TRUE(QFile(target()).exists());
    }
}

TEST_F(ParameterReportTest, ProgressTextsInOrder)
{
    // The groups are given as T3 then T2, but the progress shows T2 first. The order comes from
    // the collection, not from the set.
    ASSERT_TRUE(print({QStringLiteral("T3"), QStringLiteral("T2")}));
    // First the opening text, then one Printing text per parameter, then the arrangement, closing
    // text last. res(269) comes before res(268) here, which is ReportFrameTest's order when
    // columnsBeforeFont is false.
    const QStringList expected = {res(264),
                                  QStringLiteral("Printing:T2  X1"),
                                  QStringLiteral("Printing:T3  Y1"),
                                  res(267),
                                  res(269),
                                  res(268),
                                  res(270),
                                  res(271),
                                  res(272),
                                  res(273),
                                  res(274),
                                  res(266)};
    EXPECT_EQ(doings, expected);
}

TEST_F(ParameterReportTest, ChosenGroupsAndOnlyDifferences)
{
    struct Case {
        QSet<QString> groups;
        bool onlyDif;
        QStringList printed; // column B of rows 2...
        int progressTexts;   // one per parameter of the chosen groups
    };
    // With only differences, T1 prints just N2, S1 and K2, whose two values differ. Yet all six T1
    // parameters still get a progress text.
    const Case cases[] = {
        {{"T1"}, true, {"N2", "S1", "K2"}, 6},
        {{"T3"}, true, {}, 1}, // nothing differs: the heading row only
        {{}, false, {}, 0},
        {{"T2"}, false, {"X1"}, 1},
        {{"t2", "T4"}, false, {}, 0}, // headings are matched exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QStringList(c.groups.values()).join(',').toStdString() << " only dif "
                                        << c.onlyDif);
        ASSERT_TRUE(print(c.groups, c.onlyDif));
        expectRow(sheet(), 1, kHeadings);
        QStringList printed;
        // Column B is read down from row 2 until the first empty cell. An empty list therefore
        // means only the heading row was written.
        for (int r = 2; sheet().value(r, 2).isValid(); ++r)
            printed << sheet().value(r, 2).toString();
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(printing().size(), c.progressTexts);
    }
}

TEST_F(ParameterReportTest, FontsWidthsAndPage)
{
    ASSERT_TRUE(print({QStringLiteral("T1")}));
    const wb::Worksheet& s = sheet();
    const auto style = [&](int r, int c) { return wb::ResolvedStyle::from(s.style(r, c)); };
    EXPECT_EQ(s.Name(), QStringLiteral("QEL-M Parameters"));
    EXPECT_DOUBLE_EQ(style(5, 3).fontSize, 9);
    // A cell far outside the table still has size 9, so the font is set for the whole sheet. Row
    // 100's height below shows the same for heights.
    EXPECT_DOUBLE_EQ(style(40, 12).fontSize, 9) << "all cells";
    for (int c = 1; c <= 9; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(style(1, c).bold);
        EXPECT_EQ(style(1, c).horizontalAlignment, wb::xlHAlignCenter);
        EXPECT_EQ(style(1, c).verticalAlignment, wb::xlVAlignCenter);
        EXPECT_EQ(style(1, c).interiorColorIndex, 15);
        EXPECT_EQ(style(1, c).pattern, wb::xlPatternGray25);
    }
    EXPECT_FALSE(style(1, 10).bold) << "the heading row ends at its last filled cell";
    // Row 3 is a data row: its group name is italic and its digital name uses Arial Black.
    EXPECT_TRUE(style(3, 1).italic);
    EXPECT_EQ(style(3, 2).fontName, QStringLiteral("Arial Black"));
    EXPECT_EQ(style(1, 2).fontName, QStringLiteral("Tahoma"));
    // The centred columns are the digital name, the unit, both values and the dif.
    for (const int c : {2, 4, 7, 8, 9})
        EXPECT_EQ(style(3, c).horizontalAlignment, wb::xlHAlignCenter) << c;
    // Only the user value is bold.
    EXPECT_TRUE(style(3, 8).bold);
    EXPECT_FALSE(style(3, 7).bold);
    // MIN and MAX are 5.25 wide and the dif column is 5.
    EXPECT_DOUBLE_EQ(s.columnWidth(5), 5.25);
    EXPECT_DOUBLE_EQ(s.columnWidth(6), 5.25);
    EXPECT_DOUBLE_EQ(s.columnWidth(9), 5);
    EXPECT_DOUBLE_EQ(s.rowHeight(3), 14);
    EXPECT_DOUBLE_EQ(s.rowHeight(100), 14);
    EXPECT_FALSE(s.displayGridlines());
    EXPECT_EQ(s.pageSetup().zoom, 70);
    // Page-header codes: 9-point text, then file name, sheet name, page of pages, and date.
    EXPECT_EQ(s.pageSetup().centerHeader, QStringLiteral("&9&F  &A  &P / &N  &D"));
    EXPECT_DOUBLE_EQ(s.pageSetup().bottomMargin, 21.6);
}

TEST_F(ParameterReportTest, BordersFrameTheUsedCellsInBothSettings)
{
    for (const ENUM_EXCELVERSIONINDEX version : {eEXCEL2000, eEXCEL95}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(print({QStringLiteral("T1")}, false, version)); // rows 1 to 7, columns A to I
        const wb::Worksheet& s = sheet();
        for (int c = 1; c <= 9; ++c) {
            EXPECT_EQ(line(s, 1, c, Top), wb::xlThin) << c;
            EXPECT_EQ(line(s, 7, c, Bottom), wb::xlThin) << c;
            // The top of row 4 lies between two data rows, so it is an inside line drawn as a
            // hairline.
            EXPECT_EQ(line(s, 4, c, Top), wb::xlHairline) << c;
            // Row 8 lies below the table and gets no line.
            EXPECT_EQ(line(s, 8, c, Bottom), 0) << c;
        }
        for (int r = 1; r <= 7; ++r) {
            EXPECT_EQ(line(s, r, 1, Left), wb::xlThin) << r;
            EXPECT_EQ(line(s, r, 9, Right), wb::xlThin) << r;
            // Column E's left side is an inside vertical line, also a hairline.
            EXPECT_EQ(line(s, r, 5, Left), wb::xlHairline) << r;
            EXPECT_EQ(line(s, r, 10, Right), 0) << r;
        }
    }
}

TEST_F(ParameterReportTest, NoApplicationWritesNothing)
{
    // A factory that returns no application makes the report stop after two texts, the opening one
    // and the not-installed one. It writes no file and shows no box.
    wb::Application::setFactoryForTesting([] { return std::shared_ptr<wb::Application>(); });
    EXPECT_FALSE(print({QStringLiteral("T1")}));
    EXPECT_EQ(doings, (QStringList{res(264), QStringLiteral("Microsoft Excel is not installed!")}));
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(ParameterReportTest, FailuresInTheFaceLetTheReportGoOn)
{
    struct Case {
        const char* at; // the progress text that fails
        int error;
        const char* label; // the error report's name; none: the printer message
        int lastRow;
        bool widthsSet;
        int zoom;
    };
    // In the first case the column step throws kApplicationError, giving the printer box with the
    // widths left unset. In the second the page step throws errInvalidCall, giving an ArrangeFace
    // report after the widths were set. In both cases the zoom never reaches 70.
    const Case cases[] = {
        {"Setting column width / height...", wb::kApplicationError, nullptr, 7, false, 100},
        {"Setting page ... Other", platform::errInvalidCall, "ArrangeFace", 7, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        QFile::remove(target());
        throwAt = QString::fromLatin1(c.at);
        throwError = c.error;
        // The report still counts as written, because a failure in the face only ends the
        // arrangement.
        EXPECT_TRUE(print({QStringLiteral("T1")}));
        EXPECT_TRUE(QFile::exists(target()));
        EXPECT_EQ(doings.last(), res(266));
        const auto calls = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(calls.size(), 1u);
        if (c.label) {
            // An error report starts with its label and a line break, and carries the error number
            // in an "[ErrCode]" line.
            EXPECT_TRUE(calls[0].text.startsWith(QString::fromLatin1(c.label) + "\r\n"));
            EXPECT_TRUE(calls[0].text.contains(QStringLiteral("[ErrCode] %1\r\n").arg(c.error)));
        } else {
            EXPECT_EQ(calls[0].text, res(445));
            EXPECT_EQ(calls[0].title, QString());
        }
        const wb::Worksheet& s = sheet();
        // The last data row is 7, as in a full T1 report: all rows were printed before the face
        // failed.
        EXPECT_TRUE(s.value(c.lastRow, 2).isValid());
        EXPECT_FALSE(s.value(c.lastRow + 1, 2).isValid());
        EXPECT_EQ(s.Name(), QStringLiteral("QEL-M Parameters")) << "the arrangement ran";
        EXPECT_EQ(s.columnWidth(5) == 5.25, c.widthsSet);
        EXPECT_EQ(s.pageSetup().zoom, c.zoom);
    }
}

TEST_F(ParameterReportTest, ARowThatCannotBePrintedFailsTheReportNamingIt)
{
    const QString overlong(40000, QLatin1Char('x')); // more than a cell holds
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* parameter; // as the progress names it
    } cases[] = {
        {"remark too long for a cell", [&] { digital("T1", "N2")->setAdvice(overlong); }, "T1  N2"},
        {"choice text too long for a cell",
         [&] {
             // The new choice text is longer than a cell holds. Setting the user value to 5
             // selects it, so printing S1's value cell fails.
             digital("T1", "S1")->Selections()->Add(overlong, 5);
             digital("T1", "S1")->setUserValue(5);
         },
         "T1  S1"},
        {"progress that fails",
         [this] {
             // Y1 of T3 is the last parameter, so this print fails after all of T1's rows were
             // written.
             throwAt = QStringLiteral("Printing:T3  Y1");
             throwError = platform::errTypeMismatch;
         },
         "T3  Y1"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the parameters, since an earlier case left an overlong text behind.
        // throwAt is cleared so that only the third case throws.
        fill();
        throwAt.clear();
        c.breakIt();
        // The older file is written before the report, so the check below shows that a failed
        // print does not replace it.
        testsupport::writeFile(target(), "older report");
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(print({QStringLiteral("T1"), QStringLiteral("T3")}));
        const auto calls = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(calls.size(), 1u);
        // The box names the parameter by its progress name. It comes after the PrintExcelRows
        // label and a blank line, and is followed by ": " and the cause.
        EXPECT_TRUE(calls[0].text.startsWith(QStringLiteral("PrintExcelRows\r\n\r\n") + c.parameter + ": "))
            << calls[0].text.left(200).toStdString();
        // A cut report is not saved: the older one stays.
        EXPECT_EQ(testsupport::readFile(target()), "older report");
        // The closing text is missing because the report stopped.
        EXPECT_NE(doings.last(), res(266));
    }
}
