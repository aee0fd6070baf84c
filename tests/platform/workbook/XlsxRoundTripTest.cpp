// Writes real workbooks and reads them back with openpyxl, the reader the
// checks of the suite rely on.

#include "WorkbookReader.h"

#include "TestFiles.h"
#include "platform/files/Folders.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::workbook;
using testsupport::errorOf;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// What the file holds, as openpyxl (and the zip's drawing part) sees it.
const char* const kReader = R"PY(
import json, re, sys, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def side(s): return s.style or ""
def cell(ref):
    c = ws[ref]
    return {"value": c.value, "bold": bool(c.font.b), "italic": bool(c.font.i), "size": c.font.sz,
            "font": c.font.name, "left": side(c.border.left), "top": side(c.border.top),
            "right": side(c.border.right), "bottom": side(c.border.bottom),
            "fill": c.fill.patternType or "", "wrap": bool(c.alignment.wrap_text)}
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    drawing = next((z.read(n).decode() for n in names if n.startswith("xl/drawings/drawing")), "")
anchor = re.search(r"<xdr:from><xdr:col>(\d+)</xdr:col><xdr:colOff>(\d+)</xdr:colOff><xdr:row>(\d+)</xdr:row><xdr:rowOff>(\d+)", drawing)
print(json.dumps({
    "title": ws.title,
    "cells": {r: cell(r) for r in ["A1", "B1", "A2", "B2", "C2"]},
    "widthA": ws.column_dimensions["A"].width,
    "columns": [[d.min, d.max, d.font.sz] for d in ws.column_dimensions.values()],
    "height1": ws.row_dimensions[1].height,
    "merged": sorted(str(m) for m in ws.merged_cells.ranges),
    "header": ws.oddHeader.center.text or "", "headerSize": ws.oddHeader.center.size,
    "landscape": ws.page_setup.orientation == "landscape", "scale": ws.page_setup.scale,
    "grid": ws.sheet_view.showGridLines, "leftMargin": ws.page_margins.left,
    "media": [n for n in names if n.startswith("xl/media/")],
    "anchor": [int(x) for x in anchor.groups()] if anchor else [],
    "pictures": drawing.count("<xdr:pic>"),
}))
)PY";

// Runs the kReader script on the file through testsupport::readWorkbook and answers the JSON
// object the script prints: the title, cells A1 to C2, column groups as [min, max, font size],
// sizes, merges, header, page setup, media part names, the first picture's anchor and the count of
// pictures.
QJsonObject readBack(const QString& file) { return testsupport::readWorkbook(kReader, file); }

// Each test gets a fresh temporary folder, which also holds its pictures and the saved workbook.
class XlsxRoundTripTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every check reads the file back through openpyxl, so without it the test is skipped
        // rather than failed; GTEST_SKIP in SetUp keeps the test body from running.
        if (!testsupport::haveOpenpyxl())
            GTEST_SKIP()
                << "/usr/bin/python3 with openpyxl is needed to read workbooks back (apt-get install python3-openpyxl)";
        // ASSERT in SetUp stops the test before any file is written into a folder that was not
        // made.
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(XlsxRoundTripTest, WritesValuesFormatsLayoutPictureAndMemo)
{
    Application app;
    Workbook& book = app.WorkbooksAdd();
    Worksheet& sheet = book.Worksheets(1);
    sheet.Cells(1, 1).setValue(QStringLiteral("Größe"));
    sheet.Cells(1, 2).setValue(QStringLiteral("送りピッチ"));
    sheet.Cells(2, 1).setValue(12.5);
    sheet.Cells(2, 2).setValue(QStringLiteral("0010"));
    // The font size of the whole sheet is what gives A2 its size 9, and column D its size 9
    // although D holds nothing.
    sheet.Cells().setFontSize(9);
    // The heading runs from A1 along row 1 to the end of its filled cells; the checks read only A1
    // as bold and A2 as plain.
    Range heading = sheet.RangeOf(sheet.RangeOf("A1"), sheet.RangeOf("A1").End(xlToRight));
    heading.setBold(true);
    // Colour index 15 with the Gray25 pattern is read back by openpyxl as the pattern type
    // "lightGray".
    heading.setInteriorColorIndex(15);
    heading.setInteriorPattern(xlPatternGray25);
    heading.setInteriorPatternColorIndex(xlColorIndexAutomatic);
    // B2 is the last filled cell, so the table is A1:B2; C2, where the picture goes later, must
    // read back without a border.
    Range table = sheet.RangeOf(sheet.RangeOf("A1"), sheet.RangeOf("A1").SpecialCells(xlCellTypeLastCell));
    for (int index : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
        table.setBorderWeight(index, xlThin);
    // The inner vertical line lies between columns A and B, so A1's right side reads "hair" while
    // its left side reads "thin".
    table.setBorderWeight(xlInsideVertical, xlHairline);
    sheet.Columns("A:A").setColumnWidth(20);
    sheet.Cells().setRowHeight(14);
    // Rows 1 and 2 thus take 30 + 14 = 44 points, the figure the memo's top and the pixel count
    // below start from.
    sheet.Rows("1:1").setRowHeight(30);

    const QString pictureFile = dir.filePath(QStringLiteral("Jyotai0.png"));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(pictureFile));
    // PicturesInsert anchors the picture at the selected cell, C2, which the anchor checks read as
    // column index 2 and row index 1.
    sheet.Cells(2, 3).Select();
    ShapeRef picture = sheet.PicturesInsert(pictureFile);
    // 3 points are 4 pixels and 2.5 points come to 3 pixels, the offsets the anchor checks expect
    // in EMU.
    picture.IncrementLeft(3);
    picture.IncrementTop(2.5);

    sheet.setName(QStringLiteral("QEL-M Parameters"));
    app.setDisplayGridlines(false);
    // In this header, &9 sets the font size that headerSize reads as 9; only "&A" is checked to
    // survive among the field codes.
    sheet.pageSetup().centerHeader = QStringLiteral("&9&F  &A  &P / &N  &D");
    // InchesToPoints turns 0.4 inches into 28.8 points; openpyxl gives the margin back in inches,
    // so it is compared with 0.4.
    sheet.pageSetup().leftMargin = Application::InchesToPoints(0.4);
    sheet.pageSetup().orientation = xlLandscape;
    sheet.pageSetup().zoom = 70;
    // The memo box goes below the table: rows 1 and 2 take 44 points.
    const double top = std::nearbyint(sheet.RangeOf("A1:A2").Height()) + 20;
    // The box is read back as the merged range A4:F7, the cells that its left 9.75, top 64, width
    // 300 and height 42 cover.
    ShapeRef memo = sheet.AddTextbox(msoTextOrientationHorizontal, 9.75, top, 300, 42);
    memo.setCharacters(QStringLiteral("first line\nsecond line"));
    app.RangeOf("A1").Select();

    const QString file = dir.filePath(QStringLiteral("QELMFUNC.xlsx"));
    book.SaveAs(file);
    // Only the PNG and the workbook may remain in the folder; a third entry would be a leftover
    // draft.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file stayed behind";

    const QJsonObject got = readBack(file);
    const QJsonObject cells = got["cells"].toObject();
    const QJsonObject a1 = cells["A1"].toObject(), b1 = cells["B1"].toObject();
    const QJsonObject a2 = cells["A2"].toObject(), b2 = cells["B2"].toObject();
    EXPECT_EQ(got["title"].toString(), "QEL-M Parameters");
    EXPECT_EQ(a1["value"].toString(), "Größe");
    EXPECT_EQ(b1["value"].toString(), "送りピッチ");
    EXPECT_EQ(a2["value"].toDouble(), 12.5);
    EXPECT_EQ(b2["value"].toString(), "0010"); // a text stays a text
    EXPECT_TRUE(a1["bold"].toBool());
    EXPECT_FALSE(a2["bold"].toBool());
    EXPECT_EQ(a2["size"].toDouble(), 9);
    EXPECT_EQ(a1["fill"].toString(), "lightGray");
    EXPECT_EQ(a1["left"].toString(), "thin");
    EXPECT_EQ(a1["right"].toString(), "hair");
    EXPECT_EQ(b2["bottom"].toString(), "thin");
    EXPECT_EQ(cells["C2"].toObject()["left"].toString(), ""); // nothing outside the table
    // Empty cells take the sheet's format from their column.
    bool columnD = false;
    for (const auto& group : got["columns"].toArray()) {
        const QJsonArray g = group.toArray();
        // When several column groups cover column D, the last of them decides the result.
        if (g[0].toInt() <= 4 && g[1].toInt() >= 4)
            columnD = g[2].toDouble() == 9;
    }
    EXPECT_TRUE(columnD) << QJsonDocument(got["columns"].toArray()).toJson().toStdString();
    // The stored width may differ from 20 by up to 0.72, so the check allows that much.
    EXPECT_NEAR(got["widthA"].toDouble(), 20, 0.72);
    EXPECT_EQ(got["height1"].toDouble(), 30);
    // 44 + 20 points = 85 pixels from the top: row 4 (rows of 40, 18, 18, 18 pixels);
    // 56 pixels high to row 7; 400 pixels wide from 13: column A (145) and B to F (64 each).
    EXPECT_EQ(got["merged"].toArray(), QJsonArray{QStringLiteral("A4:F7")});
    EXPECT_EQ(got["header"].toString().contains("&A"), true);
    EXPECT_EQ(got["headerSize"].toDouble(), 9);
    EXPECT_TRUE(got["landscape"].toBool());
    EXPECT_EQ(got["scale"].toInt(), 70);
    EXPECT_FALSE(got["grid"].toBool());
    // The expected margin is 0.4 inches, given back in inches after the conversion above.
    EXPECT_NEAR(got["leftMargin"].toDouble(), 0.4, 1e-9);
    EXPECT_EQ(got["media"].toArray().size(), 1);
    // Column C (index 2), row 2 (index 1), moved 4 by 3 pixels (9525 EMU each).
    const QJsonArray anchor = got["anchor"].toArray();
    // The anchor list is empty when the file has no drawing part, and the ASSERT then keeps the
    // indexing below from running.
    ASSERT_EQ(anchor.size(), 4);
    EXPECT_EQ(anchor[0].toInt(), 2);
    EXPECT_EQ(anchor[1].toInt(), 4 * 9525);
    EXPECT_EQ(anchor[2].toInt(), 1);
    EXPECT_EQ(anchor[3].toInt(), 3 * 9525);
}

// A text the file can't hold as it stands (a zero, a lone surrogate, U+FFFE,
// U+FFFF) is written with U+FFFD in the place of each such code unit; a
// surrogate pair stays the character it is.
TEST_F(XlsxRoundTripTest, CodeUnitsTheFileCannotHoldBecomeReplacementCharacters)
{
    // Builds the text one code unit at a time, so that a zero unit and lone surrogates go in
    // exactly as given.
    const auto text = [](std::initializer_list<char16_t> units) {
        QString s;
        for (char16_t unit : units)
            s.append(QChar(unit));
        return s;
    };
    const QString replaced(QChar::ReplacementCharacter);
    const struct {
        const char* cell;
        QString written;
        QString read;
    } cases[] = {
        {"A1", text({u'a', 0, u'b'}), QStringLiteral("a") + replaced + QStringLiteral("b")},
        {"B1", text({u'x', 0xD800, u'y', 0xDC00}), QStringLiteral("x") + replaced + QStringLiteral("y") + replaced},
        {"A2", text({0xFFFE, 0xFFFF}), replaced + replaced},
        {"B2", text({0xD83D, 0xDE00, u'!'}), text({0xD83D, 0xDE00, u'!'})},
        {"C2", QStringLiteral("plain"), QStringLiteral("plain")},
    };
    Workbook book;
    for (const auto& c : cases)
        book.Worksheets(1).RangeOf(QLatin1String(c.cell)).setValue(c.written);
    const QString file = dir.filePath(QStringLiteral("texts.xlsx"));
    book.SaveAs(file);

    const QJsonObject cells = readBack(file)["cells"].toObject();
    for (const auto& c : cases)
        EXPECT_EQ(cells[QLatin1String(c.cell)].toObject()["value"].toString(), c.read) << c.cell;
}

TEST_F(XlsxRoundTripTest, PicturesPlacedManyTimesAreAllWrittenAndLeaveNoCopies)
{
    QImage image(8, 8, QImage::Format_RGB32);
    const QString black = dir.filePath(QStringLiteral("black.bmp"));
    const QString white = dir.filePath(QStringLiteral("white.png"));
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(black, "BMP"));
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(white, "PNG"));
    // The working folder is listed before the inserts, so that any copies the pictures leave there
    // would show up at the end.
    const QStringList before = QDir(platform::folders::workingFolder()).entryList(QDir::Files | QDir::Hidden);

    Workbook book;
    Worksheet& sheet = book.Worksheets(1);
    for (int row = 1; row <= 30; ++row) {
        sheet.Cells(row, 1).Select();
        // row % 3 is zero on rows 3, 6 and so on up to 30, so 10 pictures are white and 20 black:
        // 30 placements of only two distinct contents.
        sheet.PicturesInsert(row % 3 ? black : white);
    }
    const QString file = dir.filePath(QStringLiteral("pictures.xlsx"));
    book.SaveAs(file);

    const QJsonObject got = readBack(file);
    EXPECT_EQ(got["pictures"].toInt(), 30);
    EXPECT_EQ(got["media"].toArray().size(), 2); // each content stored once
    EXPECT_EQ(QDir(platform::folders::workingFolder()).entryList(QDir::Files | QDir::Hidden), before);
}

// SaveAs refuses an existing file just as it refuses a missing folder, both with error 1004, and
// leaves nothing new behind.
TEST_F(XlsxRoundTripTest, SaveAsNeverReplacesAndReportsFailures)
{
    Workbook book;
    book.Worksheets(1).Cells(1, 1).setValue(1);
    const QString existing = dir.filePath(QStringLiteral("old.xlsx"));
    writeFile(existing, "keep");
    for (const QString& path : {existing, dir.filePath(QStringLiteral("no/such/folder/x.xlsx"))})
        EXPECT_EQ(errorOf([&] { book.SaveAs(path); }), 1004) << "saved as " << path.toStdString();
    EXPECT_EQ(readFile(existing), "keep");
    // The folder must still hold only old.xlsx, with no draft left by either failed save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
