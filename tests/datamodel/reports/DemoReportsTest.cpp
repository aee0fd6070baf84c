// The four reports on the demo controller, written as real workbooks and read
// back with openpyxl, the way a user's spreadsheet program would open them.

#include "WorkbookReader.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/customize/colclsCustom.h"
#include "datamodel/okuri/colclsOkuri.h"
#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/steps/colclsStep.h"

#include "platform/files/Folders.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Telva27;

namespace {

// Sheet name, size and a few cells of the workbook's first sheet.
const char* const kReader = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {c: ws[c].value for c in sys.argv[2:]}
print(json.dumps({"name": ws.title, "rows": ws.max_row, "columns": ws.max_column, "cells": cells}, default=str))
)";

// Demo files are read from the folder named by the QEL_DEMO_DIR macro. Only the Set files below
// are also copied into the library folder.
QString demo(const char* name) { return QDir(QStringLiteral(QEL_DEMO_DIR)).filePath(QLatin1String(name)); }

class DemoReports : public testing::Test {
protected:
    void SetUp() override
    {
        // The workbooks are read back by an outside Python with openpyxl. Without it every test of
        // the fixture is skipped rather than failed.
        if (!testsupport::haveOpenpyxl())
            GTEST_SKIP() << "/usr/bin/python3 with openpyxl is needed to read the workbooks back";
        // Set06 to Set09 are not copied, because the second test reads them by path straight from
        // the demo folder.
        for (const char* name : {"Set01.e", "Set02.e", "Set03.e", "Set10.e", "Set04.e", "Set05.e"}) {
            const QString copy = QDir(platform::folders::libraryFolder()).filePath(QLatin1String(name));
            // QFile::copy refuses to overwrite an existing file, so a copy left by an earlier run
            // is removed first. Otherwise the assertion below would fail.
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(demo(name), copy));
        }
    }

    // Hands the workbook and the cell names to the kReader script. The returned object holds the
    // first sheet's title, its max_row and max_column, and the asked cells. Values JSON cannot
    // carry are turned into strings.
    static QJsonObject read(const QString& file, const QStringList& cells)
    {
        return testsupport::readWorkbook(kReader, file, cells);
    }
    QString out(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // Each test gets its own temporary folder, so the workbooks written there go away with the
    // fixture.
    QTemporaryDir dir;
};

} // namespace

TEST_F(DemoReports, ParametersAndFeedPitches)
{
    colclsFunction parameters;
    // These reads take no file name; SetUp has already put fresh copies of the Set files into the
    // library folder.
    ASSERT_TRUE(parameters.ReadSet01e() && parameters.ReadSet02e() && parameters.ReadSet03e()
                && parameters.ReadSet10e());
    // Standard values come from one table and user values from another. Comparing the two is what
    // the only-differences mode below relies on.
    ASSERT_TRUE(parameters.ReadData(eSTD, demo("DEMO_STD.etb"), 1, QString())
                && parameters.ReadData(eUSR, demo("DEMO_USR.etb"), 1, QString()));
    // Collecting the heading of every group chooses all groups, so the row count depends only on
    // the demo data and the only-differences flag.
    QSet<QString> headings;
    for (const auto& group : parameters)
        headings.insert(group->TOPKMK());
    // The last argument keeps only differing parameters, which is why the sheet holds just the
    // heading and twelve rows.
    ASSERT_TRUE(parameters.PrintToExcel(eEXCEL2000, out("QELMFUNC.xlsx"), headings, true));
    const QJsonObject sheet = read(out("QELMFUNC.xlsx"), {"A1", "I1", "I2"});
    EXPECT_EQ(sheet["name"].toString(), QStringLiteral("QEL-M Parameters"));
    EXPECT_EQ(sheet["rows"].toInt(), 1 + 12); // the heading and the twelve differences
    EXPECT_EQ(sheet["cells"].toObject()["A1"].toString(), QStringLiteral("Function"));
    EXPECT_EQ(sheet["cells"].toObject()["I2"].toString(), QStringLiteral("DIF"));

    colclsOkuri x;
    colclsOkuri y;
    // Both tables are read from the same user file, each from its own start position.
    ASSERT_TRUE(x.ReadData(demo("DEMO_USR.etb"), 1 + 512) && y.ReadData(demo("DEMO_USR.etb"), 1 + 640));
    // This report is written with the eEXCEL95 border setting, unlike the parameter report above.
    ASSERT_TRUE(x.PrintToExcel(eEXCEL95, out("pitch.xlsx"), x, y));
    const QJsonObject pitch = read(out("pitch.xlsx"), {"A1", "A20", "B3", "D7"});
    // Two tables of sixteen rows, each with a title row and a heading row, plus one empty row
    // between them: 18 + 1 + 18 = 37.
    EXPECT_EQ(pitch["rows"].toInt(), 37);
    EXPECT_EQ(pitch["cells"].toObject()["A20"].toString(), QStringLiteral("Y"));
    EXPECT_EQ(pitch["cells"].toObject()["B3"].toInt(), 3);    // X row 1, P1
    EXPECT_EQ(pitch["cells"].toObject()["D7"].toInt(), 2210); // X row 5, T1
}

TEST_F(DemoReports, CustomizePinsAndStepProgram)
{
    // The first two selection tables feed the customize report; the last two feed both the step
    // program's read and its report.
    colclsCusSelection selinp, selout, stpout, stpinp;
    ASSERT_TRUE(selinp.ReadSet6_7_8_9e(demo("Set06.e")) && selout.ReadSet6_7_8_9e(demo("Set07.e"))
                && stpout.ReadSet6_7_8_9e(demo("Set08.e")) && stpinp.ReadSet6_7_8_9e(demo("Set09.e")));
    colclsCustom usr, std_;
    // Both pin tables need the Set04 and Set05 definitions before their data can be read.
    for (colclsCustom* pins : {&usr, &std_})
        ASSERT_TRUE(pins->ReadSet04e() && pins->ReadSet05e());
    ASSERT_TRUE(usr.ReadData(demo("DEMO_USR.etb"), 1) && std_.ReadData(demo("DEMO_STD.etb"), 1));
    // The user pins are printed against the standard ones, so a pin that differs gets the mark
    // checked in C4.
    ASSERT_TRUE(usr.PrintToExcel(eEXCEL2000, out("custom.xlsx"), std_, selinp, selout, false));
    const QJsonObject custom = read(out("custom.xlsx"), {"A2", "C4"});
    EXPECT_EQ(custom["name"].toString(), QStringLiteral("QEL-M Customize"));
    EXPECT_EQ(custom["rows"].toInt(), 1 + 49 + 1); // heading, every pin, the gap after IP
    EXPECT_EQ(custom["cells"].toObject()["A2"].toString(), QStringLiteral("I1"));
    EXPECT_EQ(custom["cells"].toObject()["C4"].toString(), QStringLiteral("*")); // I3 differs

    colclsStep program;
    // The read takes the same output and input selections that the report is given afterwards.
    ASSERT_TRUE(program.ReadData(demo("DEMO.stp"), demo("DEMO.BIN"), 8192 + 1, stpout, stpinp));
    ASSERT_TRUE(program.PrintToExcel(eEXCEL2000, out("step.xlsx"), stpout, stpinp));
    const QJsonObject steps = read(out("step.xlsx"), {"A1", "A2", "D5"});
    EXPECT_EQ(steps["name"].toString(), QStringLiteral("STEP"));
    EXPECT_EQ(steps["cells"].toObject()["A1"].toString(), QStringLiteral("STEP"));
    // Under the heading in A1, A2 holds the first step's number as a number, not as text.
    EXPECT_EQ(steps["cells"].toObject()["A2"].toInt(), 1);
}
