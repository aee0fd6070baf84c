/*
 * Checks ReportFrame, the frame shared by the reports. Its run method takes a workbook application
 * from the test factory, calls a rows callback and an arrangement callback on the first sheet,
 * saves the workbook and lets the application go, telling progress through the callback the frame
 * was built with. Other tests call arrangeFace, printRows, printing and the page helpers directly.
 * Progress texts are kept in doings, and the message boxes shown are read from scriptedUi, which
 * each failure test primes to answer OK. Cases cover a missing or failing application, a target
 * that cannot be replaced, failing face steps, and the border setting taken from the last run.
 */
#include "datamodel/reports/ReportFrame.h"

#include "FileFaults.h"
#include "ScriptedUi.h"
#include "SheetReading.h"
#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"
#include "platform/workbook/XlConstants.h"
#include "resource/clsResource.h"
#include "util/method/clsMethod.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

using namespace Telva27;
namespace wb = platform::workbook;
using testsupport::readFile;
using testsupport::scriptedUi;
using testsupport::UiCall;
using testsupport::writeFile;

namespace {

using namespace reporttest;

// Gives the resource texts for the numbers in their order, for comparing with recorded progress.
QStringList texts(std::initializer_list<int> numbers)
{
    QStringList out;
    for (const int n : numbers)
        out << res(n);
    return out;
}

// Exactly one error report, under that label and with that error number.
void expectReport(const QString& label, int code)
{
    const auto calls = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, QStringLiteral("ERROR"));
    // The label is followed by a line break, and the error number sits in its own "[ErrCode]"
    // line.
    EXPECT_TRUE(calls[0].text.startsWith(label + "\r\n")) << calls[0].text.toStdString();
    EXPECT_TRUE(calls[0].text.contains(QStringLiteral("[ErrCode] %1\r\n").arg(code))) << calls[0].text.toStdString();
}

class ReportFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_shared<wb::Application>();
        wb::Application::setFactoryForTesting([this] { return app; });
    }
    void TearDown() override { wb::Application::setFactoryForTesting({}); }

    QString target() const { return QDir(dir.path()).filePath(QStringLiteral("report.xlsx")); }
    wb::Worksheet& sheet() { return app->activeWorkbook()->Worksheets(1); }

    // A report whose rows write one cell and whose arrangement does nothing.
    bool runSmall(ENUM_EXCELVERSIONINDEX version = eEXCEL2000)
    {
        return frame.run(
            version, target(),
            [&](wb::Application&, wb::Worksheet& s) {
                rowsRun = true;
                s.Cells(1, 1).setValue(QStringLiteral("x"));
            },
            [](wb::Application&, wb::Worksheet&) {});
    }

    QTemporaryDir dir;
    std::shared_ptr<wb::Application> app;
    QStringList doings;
    Ostrel7::clsMethod method;
    // frame is built from method, which is declared before it and so already exists. Progress
    // texts go to doings.
    ReportFrame frame{method, [this](const QString& text) { doings << text; }};
    bool rowsRun = false;
};

} // namespace

TEST_F(ReportFrameTest, SavesClosesQuitsAndKeepsTheBorderSetting)
{
    // eEXCEL95 runs first, so the ExcelVersion check shows that each run stores its own setting.
    for (const ENUM_EXCELVERSIONINDEX version : {eEXCEL95, eEXCEL2000}) {
        SCOPED_TRACE(version);
        doings.clear();
        QFile::remove(target());
        ASSERT_TRUE(runSmall(version));
        // run stores the version where ExcelVersion reads it. TableBordersBySetting relies on
        // this.
        EXPECT_EQ(ExcelVersion(), version);
        // run itself tells only the opening and closing texts. The arrangement texts come from
        // arrangeFace, which runSmall's arrangement never calls.
        EXPECT_EQ(doings, texts({264, 266}));
        // An .xlsx workbook is a zip archive, and zip archives begin with "PK".
        EXPECT_TRUE(readFile(target()).startsWith("PK")) << "an .xlsx workbook";
        EXPECT_TRUE(app->activeWorkbook()->closed());
        EXPECT_TRUE(app->quit());
        // The sheet can still be read after close and quit, and it holds the cell the rows
        // callback wrote.
        EXPECT_EQ(sheet().value(1, 1), QVariant(QStringLiteral("x")));
        // run leaves the active cell at A1.
        EXPECT_EQ(sheet().ActiveCell().Row(), 1);
        EXPECT_EQ(sheet().ActiveCell().Column(), 1);
    }
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(ReportFrameTest, NoApplicationAnswersFalseAndWritesNothing)
{
    wb::Application::setFactoryForTesting([] { return std::shared_ptr<wb::Application>(); });
    EXPECT_FALSE(runSmall());
    // The not-installed text follows the opening text, and the rows callback never runs.
    EXPECT_EQ(doings, texts({264, 265}));
    EXPECT_EQ(doings[1], QStringLiteral("Microsoft Excel is not installed!"));
    EXPECT_FALSE(rowsRun);
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(ReportFrameTest, ApplicationThatFailsToStartIsReportedAsPrintToExcel)
{
    wb::Application::setFactoryForTesting(
        []() -> std::shared_ptr<wb::Application> { throw platform::RuntimeError(429); });
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(runSmall());
    expectReport(QStringLiteral("PrintToExcel"), 429);
    EXPECT_EQ(doings, texts({264}));
    EXPECT_FALSE(QFile::exists(target()));
}

TEST_F(ReportFrameTest, OlderFileIsReplacedWithoutLeftovers)
{
    writeFile(target(), "older workbook");
    ASSERT_TRUE(runSmall());
    EXPECT_TRUE(readFile(target()).startsWith("PK"));
    // Hidden files are listed too, so a temporary file left beside the target would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.xlsx")});
}

// A workbook its surroundings refuse (a file marked read-only, a folder in its
// place, a read-only folder, a full disk, a read-only disk, a folder without
// permission) is no fault of the program: one plain box names the workbook and
// the cause, the older file stays byte for byte with nothing left beside it,
// and once the cause is mended the next report is saved.
TEST_F(ReportFrameTest, TargetThatCannotBeReplacedIsToldPlainlyAndStays)
{
    struct Case {
        const char* name;
        const char* cause; // in the box
        std::function<void(const QString& folder, const QString& path)> prepare;
        // The disk's answer to each file operation in the folder: 0 to let it run.
        int fault = 0;
        // The operation the fault hook fails. Most cases fail when the file is opened; the full
        // disk fails when it is written.
        platform::fileops::Op failing = platform::fileops::Op::Open;
    };
    // Prepares only an older file, for the cases whose fault comes from the hook.
    const auto older = [](const QString&, const QString& path) { writeFile(path, "older workbook"); };
    const Case cases[] = {
        {"file marked read-only", "It is marked read-only.",
         [](const QString&, const QString& path) {
             writeFile(path, "older workbook");
             // The file loses write permission while its folder keeps it.
             QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         }},
        {"folder of that name", "It is a folder, not a file.",
         [](const QString&, const QString& path) { QDir().mkpath(path + "/inside"); }},
        {"read-only folder", "You have no permission to change it or its folder.",
         [](const QString& folder, const QString& path) {
             writeFile(path, "older workbook");
             // The folder can be listed and entered but not written, so no file can be created in
             // it or replaced.
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         }},
        {"full disk", "There is not enough room for it on its disk.", older, ENOSPC, platform::fileops::Op::Write},
        {"read-only disk", "Its disk can only be read.", older, EROFS},
        {"folder without permission", "You have no permission to change it or its folder.", older, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary folder, so one case's permissions do not carry over to
        // the next.
        QTemporaryDir caseDir;
        const QString folder = QDir(caseDir.path()).filePath(QStringLiteral("out"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("report.xlsx"));
        c.prepare(folder, path);
        // Undoes every kind of fault. It clears the hook, gives write permission back to the
        // folder and the file, and removes a folder standing at the target path.
        const auto mend = [&] {
            platform::fileops::setFaultHook({});
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QDir(path).removeRecursively();
        };
        // If a probe file can be written into the read-only folder, this process ignores
        // permissions, as a superuser does. The case cannot be shown, and its message is covered
        // by the EACCES case from the hook.
        if (QString(c.name) == "read-only folder" && QFile(folder + "/probe").open(QIODevice::WriteOnly)) {
            // A superuser writes into read-only folders: the hook's case shows it.
            mend();
            continue;
        }
        // The hook fails only the chosen operation, and only for paths inside this case's folder,
        // by returning the case's errno. Every other operation gets 0 and runs.
        if (c.fault)
            platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString& at) {
                return op == c.failing && QFileInfo(at).absolutePath() == QDir(folder).absolutePath() ? c.fault : 0;
            });
        // A snapshot of the folder before the report, compared afterwards to show that nothing was
        // changed or left behind.
        const testsupport::FolderSnapshot before = testsupport::snapshotOf(folder);
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        doings.clear();
        const auto report = [&] {
            return frame.run(
                eEXCEL2000, path, [](wb::Application&, wb::Worksheet&) {}, [](wb::Application&, wb::Worksheet&) {});
        };
        EXPECT_FALSE(report());
        const auto calls = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(calls.size(), 1u);
        // A plain box: titled with the application name and in exclamation style, unlike the error
        // reports titled ERROR.
        EXPECT_EQ(calls[0].title, QCoreApplication::applicationName());
        EXPECT_EQ(calls[0].style, platform::vbExclamation);
        // The text opens with the target path in native separators and a blank line, contains the
        // cause, and says "No file was changed." exactly once.
        EXPECT_TRUE(calls[0].text.startsWith(QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n")))
            << calls[0].text.toStdString();
        EXPECT_TRUE(calls[0].text.contains(QLatin1String(c.cause))) << calls[0].text.toStdString();
        EXPECT_EQ(calls[0].text.count(QStringLiteral("No file was changed.")), 1) << calls[0].text.toStdString();
        // No closing text follows a failed save.
        EXPECT_FALSE(doings.contains(res(266)));
        EXPECT_TRUE(app->quit()) << "the application is let go after a failure too";
        // The hook is cleared before the folder is read again, so taking the snapshot is not
        // itself failed.
        platform::fileops::setFaultHook({});
        EXPECT_TRUE(testsupport::snapshotOf(folder) == before) << "the folder as it was";

        mend();
        scriptedUi().reset();
        // Once the cause is mended, the same report succeeds without a box.
        EXPECT_TRUE(report());
        EXPECT_TRUE(readFile(path).startsWith("PK"));
        EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
    }
}

TEST_F(ReportFrameTest, FailedSaveKeepsTheOlderFile)
{
    writeFile(target(), "older workbook");
    scriptedUi().answerMessageBox(platform::vbOK);
    // A page header longer than a workbook can hold: only the save refuses it.
    const bool saved = frame.run(
        eEXCEL2000, target(), [](wb::Application&, wb::Worksheet&) {},
        [](wb::Application&, wb::Worksheet& s) { s.pageSetup().centerHeader = QString(300, QLatin1Char('x')); });
    EXPECT_FALSE(saved);
    // The refused save is reported as PrintToExcel with kApplicationError, and the older file
    // stays byte for byte with nothing beside it.
    expectReport(QStringLiteral("PrintToExcel"), wb::kApplicationError);
    EXPECT_EQ(readFile(target()), QByteArray("older workbook"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.xlsx")});
}

TEST_F(ReportFrameTest, ArrangeFaceFailureEndsItsStepsWithoutFailingTheReport)
{
    struct Case {
        int error;
        bool printerBox; // error 1004: the printer message, else an error report
    };
    // kApplicationError gives the printer box; any other number gives an ArrangeFace error report.
    for (const Case c : {Case{wb::kApplicationError, true}, Case{platform::errSubscript, false}}) {
        SCOPED_TRACE(c.error);
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        bool later = false;
        const bool saved = frame.run(
            eEXCEL2000, target(), [](wb::Application&, wb::Worksheet&) {},
            [&](wb::Application& a, wb::Worksheet& s) {
                frame.arrangeFace(a, s,
                                  {.sheetName = QStringLiteral("Face"),
                                   .columns = [&] { throw platform::RuntimeError(c.error); },
                                   .font = [] {},
                                   .borders = [&] { later = true; },
                                   .zoom = 70});
            });
        // The report is still saved after the face failed.
        EXPECT_TRUE(saved);
        // Borders come after columns, so they never run once columns has thrown.
        EXPECT_FALSE(later);
        // The page steps were skipped, so the sheet keeps zoom 100 instead of 70.
        EXPECT_EQ(sheet().pageSetup().zoom, 100);
        EXPECT_TRUE(QFile::exists(target()));
        if (c.printerBox) {
            const auto calls = scriptedUi().calls();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].text, QStringLiteral("Printer setting error. perhaps, lack of memory."));
            // The printer box has only an OK button and no title.
            EXPECT_EQ(calls[0].style, platform::vbOKOnly);
            EXPECT_EQ(calls[0].title, QString());
        } else {
            expectReport(QStringLiteral("ArrangeFace"), c.error);
        }
    }
}

// A failed print names the item it was at, and only that: an item an earlier
// print of the same report went through is not blamed for a later failure.
TEST_F(ReportFrameTest, AFailedPrintNamesOnlyTheItemItWasAt)
{
    struct Case {
        const char* name;
        QString failingItem; // "" when the print fails before it names one
        QString described;   // the description of the report
    };
    const Case cases[] = {
        {"at an item", QStringLiteral("STEP 7"), QStringLiteral("STEP 7: Overflow")},
        {"before any item", QString(), QStringLiteral("Overflow")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        Ostrel7::clsMethod reporter;
        // This frame has no progress callback, yet printing() still marks the item being printed.
        ReportFrame report(reporter, {});
        // The first print names STEP 1 and completes. That name must not appear in the later
        // failure.
        report.printRows([&] { report.printing(QStringLiteral("STEP 1")); });
        report.printRows([&] {
            if (!c.failingItem.isEmpty())
                report.printing(c.failingItem);
            // The report gives the item, ": " and the error's description. When this print named
            // no item, the description stands alone.
            throw platform::RuntimeError(platform::errOverflow);
        });
        expectReport(QStringLiteral("PrintExcelRows"), platform::errOverflow);
        const QString text = scriptedUi().callsOf(UiCall::MessageBox)[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\n") + c.described + QStringLiteral("\r\n")))
            << text.toStdString();
    }
}

// Fonts and borders report their own failure under their name; the face goes on.
TEST_F(ReportFrameTest, ArrangeFaceFontsAndBordersReportUnderTheirNameAndTheFaceGoesOn)
{
    for (const char* failing : {"SetExcelFont", "SetExcelBorders"}) {
        SCOPED_TRACE(failing);
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        // Each case uses the first sheet of a new workbook, arranged directly without run.
        wb::Worksheet& s = app->WorkbooksAdd().Worksheets(1);
        // Builds a step that throws errTypeMismatch only when its name is the one failing in this
        // case.
        const auto step = [&](const char* name) {
            return [name, failing] {
                if (qstrcmp(name, failing) == 0)
                    throw platform::RuntimeError(platform::errTypeMismatch);
            };
        };
        frame.arrangeFace(*app, s,
                          {.sheetName = QStringLiteral("Face"),
                           .columns = [] {},
                           .font = step("SetExcelFont"),
                           .borders = step("SetExcelBorders"),
                           .landscape = true,
                           .zoom = 70});
        expectReport(QString::fromLatin1(failing), platform::errTypeMismatch);
        // The page steps after the failing step still run, so landscape and zoom 70 are set.
        EXPECT_EQ(s.pageSetup().orientation, wb::xlLandscape);
        EXPECT_EQ(s.pageSetup().zoom, 70);
    }
}

// The steps in their order, as the progress tells them.
TEST_F(ReportFrameTest, ArrangeFaceStepsInOrderWithTheirProgress)
{
    for (const bool columnsFirst : {false, true}) {
        SCOPED_TRACE(columnsFirst);
        QStringList told;
        // A separate frame records its progress in told, so each step can see which text was told
        // just before it.
        ReportFrame framed(method, [&](const QString& text) { told << text; });
        QStringList ran;
        wb::Worksheet& s = app->WorkbooksAdd().Worksheets(1);
        framed.arrangeFace(*app, s,
                           {.sheetName = QStringLiteral("Face"),
                            .columnsBeforeFont = columnsFirst,
                            .columns = [&] { ran << told.last(); },
                            .font = [&] { ran << told.last(); },
                            .borders = [&] { ran << told.last(); }});
        EXPECT_EQ(s.Name(), QStringLiteral("Face"));
        // Each step records the last text told: columns after 268, font after 269, borders after
        // 270. columnsBeforeFont swaps the first two steps together with their texts.
        EXPECT_EQ(ran, columnsFirst ? texts({268, 269, 270}) : texts({269, 268, 270}));
        EXPECT_EQ(told,
                  columnsFirst ? texts({267, 268, 269, 270, 271, 272, 273, 274})
                               : texts({267, 269, 268, 270, 271, 272, 273, 274}));
        // With no landscape and no zoom given, the page is portrait at zoom 100.
        EXPECT_EQ(s.pageSetup().orientation, wb::xlPortrait);
        EXPECT_EQ(s.pageSetup().zoom, 100);
    }
}

TEST_F(ReportFrameTest, CommonPageSteps)
{
    wb::Worksheet& s = app->WorkbooksAdd().Worksheets(1);
    // Each helper tells one text, 271 to 273 in the order they are called.
    frame.gridLinesOff(*app);
    frame.centerHeader(s);
    frame.margins(s);
    EXPECT_EQ(doings, texts({271, 272, 273}));
    // gridLinesOff is given only the application, yet this sheet's gridlines are off afterwards.
    EXPECT_FALSE(s.displayGridlines());
    const wb::PageSetup& page = s.pageSetup();
    EXPECT_EQ(page.centerHeader, QStringLiteral("&9&F  &A  &P / &N  &D"));
    EXPECT_DOUBLE_EQ(page.leftMargin, 28.8);
    EXPECT_DOUBLE_EQ(page.rightMargin, 28.8);
    EXPECT_DOUBLE_EQ(page.topMargin, 28.8);
    EXPECT_DOUBLE_EQ(page.bottomMargin, 21.6);
    EXPECT_DOUBLE_EQ(page.headerMargin, 7.2);
    EXPECT_DOUBLE_EQ(page.footerMargin, 7.2);
}

TEST_F(ReportFrameTest, TableBordersBySetting)
{
    struct Case {
        ENUM_EXCELVERSIONINDEX version;
        bool insideHorizontal;
        int expectedInsideHorizontal;
    };
    const Case cases[] = {
        {eEXCEL2000, true, wb::xlHairline},
        {eEXCEL2000, false, 0},
        {eEXCEL95, true, wb::xlHairline},
        {eEXCEL95, false, wb::xlHairline}, // every cell side is drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " inside horizontal " << c.insideHorizontal);
        // The version is taken from the last report started.
        frame.run(
            c.version, target(), [](wb::Application&, wb::Worksheet&) {}, [](wb::Application&, wb::Worksheet&) {});
        wb::Worksheet& s = app->WorkbooksAdd().Worksheets(1);
        // B2:D4 is 3 by 3, so it has an outline and one inside line each way: column C's left side
        // and row 3's top.
        wb::Range area = s.RangeOf(QStringLiteral("B2:D4"));
        ReportFrame::drawTableBorders(area, c.insideHorizontal);
        for (int i = 2; i <= 4; ++i) {
            EXPECT_EQ(line(s, i, 2, Left), wb::xlThin) << i;
            EXPECT_EQ(line(s, i, 4, Right), wb::xlThin) << i;
            EXPECT_EQ(line(s, 2, i, Top), wb::xlThin) << i;
            EXPECT_EQ(line(s, 4, i, Bottom), wb::xlThin) << i;
            EXPECT_EQ(line(s, i, 3, Left), wb::xlHairline) << i;
            // Row 3's top is the inside horizontal line. eEXCEL95 draws it as a hairline even when
            // insideHorizontal is false.
            EXPECT_EQ(line(s, 3, i, Top), c.expectedInsideHorizontal) << i;
        }
        // A1's bottom and E5's top lie outside the area and stay without lines.
        EXPECT_EQ(line(s, 1, 1, Bottom), 0);
        EXPECT_EQ(line(s, 5, 5, Top), 0);
    }
}
