/*
 * Writes the parameter report: a heading row, then one row for each printed parameter of the
 * chosen groups, then the column, font and border layout. colclsFunction::PrintToExcel makes a
 * ReportFrame over the method object and Doing, and hands frame.run a rows step and a face step.
 * Each step calls into a ParameterReport that holds references to that frame and collection. The
 * frame supplies catalogue texts, progress calls and border drawing, while this code decides the
 * cell contents and formats.
 */
#include "ParameterReport.h"

#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/parameters/colclsSelection.h"
#include "platform/workbook/XlConstants.h"

namespace Telva27 {

namespace wb = platform::workbook;

namespace {

// Columns 1 to 9, that is A to I. printHeadings fills them in this same order.
enum Column : int32_t { colFunction = 1, colDigital, colRemark, colUnit, colMin, colMax, colStd, colUser, colDif };

const QString kSheetName = QStringLiteral("QEL-M Parameters");
constexpr int32_t kZoom = 70;
constexpr double kFontSize = 9;
// Row height in points, applied to every row by SetExcelColumns.
constexpr double kRowHeight = 14;

// Row 1 from A1 to its last filled cell.
wb::Range headingRow(wb::Worksheet& sheet)
{
    const wb::Range first = sheet.RangeOf(QStringLiteral("A1"));
    // End(xlToRight) stops at the last filled cell before a blank, so the range covers the
    // headings printHeadings wrote.
    return sheet.RangeOf(first, first.End(wb::xlToRight));
}

// A choice shows its text and, in parentheses, the value it stands for.
QString selectionText(clsDigital& digital, int32_t value)
{
    // Selections() creates an empty list on first use. Value 3 whose choice text is "Low" prints
    // as "Low(3)".
    return digital.Selections()->GetSelection(value) + QLatin1Char('(') + QString::number(value) + QLatin1Char(')');
}

} // namespace

ParameterReport::ParameterReport(ReportFrame& frame, colclsFunction& functions) : frame_(frame), functions_(functions)
{}

void ParameterReport::PrintExcelRows(wb::Worksheet& sheet, const QSet<QString>& dicTOPKMK, bool booOnlyDif)
{
    // All row writing, headings included, runs inside frame_.printRows.
    frame_.printRows([&] {
        printHeadings(sheet);
        int32_t row = 2;
        for (const auto& group : functions_) {
            // A group whose TOPKMK is not chosen is skipped whole and reports no progress.
            if (!dicTOPKMK.contains(group->TOPKMK()))
                continue;
            for (const auto& digital : *group->Items()) {
                // Group "F1" with parameter "SPD" gives the progress name "F1  SPD", with two
                // blanks between.
                const QString name = group->TOPKMK() + QStringLiteral("  ") + digital->Digital();
                frame_.printing(name);
                // Progress for every parameter of a chosen group, printed or not.
                frame_.doing(ReportFrame::text(294) + name);
                // Equal values are skipped before the row number advances, so printed rows stay
                // contiguous from row 2.
                if (booOnlyDif && digital->StdValue() == digital->UserValue())
                    continue;
                printDigital(sheet, row++, group->TOPKMK(), *digital);
            }
        }
    });
}

void ParameterReport::printHeadings(wb::Worksheet& sheet)
{
    // Nine headings for columns A to I. MIN and MAX are fixed texts; the others come from the
    // frame's catalogue.
    const QString headings[] = {ReportFrame::text(296), ReportFrame::text(297), ReportFrame::text(298),
                                ReportFrame::text(299), QStringLiteral("MIN"),  QStringLiteral("MAX"),
                                ReportFrame::text(300), ReportFrame::text(301), ReportFrame::text(302)};
    int32_t column = colFunction;
    for (const QString& heading : headings)
        sheet.Cells(1, column++).setValue(heading);
}

void ParameterReport::printDigital(wb::Worksheet& sheet, int32_t row, const QString& sTOPKMK, clsDigital& digital)
{
    sheet.Cells(row, colFunction).setValue(sTOPKMK);
    sheet.Cells(row, colDigital).setValue(digital.Digital());
    sheet.Cells(row, colRemark).setValue(digital.Advice());
    sheet.Cells(row, colUnit).setValue(digital.Unit());
    sheet.Cells(row, colMin).setValue(digital.Min());
    sheet.Cells(row, colMax).setValue(digital.Max());
    const int32_t stdValue = digital.StdValue();
    const int32_t userValue = digital.UserValue();
    // The choice form is tested first, so a SELECTION parameter of a special kind still shows its
    // choices.
    if (digital.isSelection()) {
        sheet.Cells(row, colStd).setValue(selectionText(digital, stdValue));
        sheet.Cells(row, colUser).setValue(selectionText(digital, userValue));
    } else if (functions_.DoesSpecialKinoNo(digital.KinoNO())) {
        // The special kinds (angles, times) are shown at twice their stored
        // value; in 64 bits, so that no stored value overflows on the way.
        sheet.Cells(row, colStd).setValue(qint64{stdValue} * 2);
        sheet.Cells(row, colUser).setValue(qint64{userValue} * 2);
    } else {
        sheet.Cells(row, colStd).setValue(stdValue);
        sheet.Cells(row, colUser).setValue(userValue);
    }
    // An empty text leaves the cell empty, as it would in the application.
    if (stdValue != userValue)
        sheet.Cells(row, colDif).setValue(QStringLiteral("DIF"));
}

void ParameterReport::ArrangeFace(wb::Application& app, wb::Worksheet& sheet)
{
    // Fields left out of the designated initializer take their default member values.
    frame_.arrangeFace(app, sheet,
                       {.sheetName = kSheetName,
                        .columns = [&] { SetExcelColumns(app, sheet); },
                        .font = [&] { SetExcelFont(app, sheet); },
                        .borders = [&] { SetExcelBorders(app); },
                        .zoom = kZoom});
}

void ParameterReport::SetExcelFont(wb::Application&, wb::Worksheet& sheet)
{
    // The size is set for the whole sheet first, so the later range settings refine it.
    sheet.Cells().setFontSize(kFontSize);
    wb::Range headings = headingRow(sheet);
    // The headings stay on one line, so AutoFit on A:D and G:H sizes those columns to the heading
    // text as well.
    headings.setWrapText(false);
    headings.setHorizontalAlignment(wb::xlHAlignCenter);
    headings.setVerticalAlignment(wb::xlVAlignCenter);
    headings.setInteriorColorIndex(15);
    headings.setInteriorPattern(wb::xlPatternGray25);
    headings.setInteriorPatternColorIndex(wb::xlColorIndexAutomatic);
    sheet.Columns(QStringLiteral("A:A")).setItalic(true);
    wb::Range digital = sheet.Columns(QStringLiteral("B:B"));
    digital.setFontName(QStringLiteral("Arial Black"));
    digital.setHorizontalAlignment(wb::xlHAlignCenter);
    // Column B was just set to Arial Black; this resets only the heading cell B1.
    sheet.RangeOf(QStringLiteral("B1")).setFontName(QStringLiteral("Tahoma"));
    for (const char* column : {"D:D", "G:G", "I:I"})
        sheet.Columns(QString::fromLatin1(column)).setHorizontalAlignment(wb::xlHAlignCenter);
    wb::Range user = sheet.Columns(QStringLiteral("H:H"));
    user.setHorizontalAlignment(wb::xlHAlignCenter);
    user.setBold(true);
    // The heading row is looked up again and made bold last, across every heading including those
    // in the columns styled above.
    headingRow(sheet).setBold(true);
}

void ParameterReport::SetExcelColumns(wb::Application&, wb::Worksheet& sheet)
{
    // A to D are fitted to their content, while MIN, MAX (E:F) and DIF (I) get fixed narrow
    // widths.
    sheet.Columns(QStringLiteral("A:D")).AutoFitColumns();
    sheet.Columns(QStringLiteral("E:F")).setColumnWidth(5.25);
    sheet.Columns(QStringLiteral("G:H")).AutoFitColumns();
    sheet.Columns(QStringLiteral("I:I")).setColumnWidth(5);
    wb::Range all = sheet.Cells();
    all.Select();
    all.setRowHeight(kRowHeight);
}

void ParameterReport::SetExcelBorders(wb::Application& app)
{
    // The table: from A1 to the last used cell of the sheet.
    app.RangeOf(app.RangeOf(QStringLiteral("A1")), app.ActiveCell().SpecialCells(wb::xlCellTypeLastCell)).Select();
    // The range from A1 to the last used cell is selected and then read back from the
    // application's selection for outlining.
    wb::Range table = app.Selection();
    ReportFrame::drawTableBorders(table);
}

// ---- the collection's entry -------------------------------------------------

// The report is the collection's PrintToExcel; it is kept here so that the
// collections never include the reports that read them.
bool colclsFunction::PrintToExcel(ENUM_EXCELVERSIONINDEX eExcelVersionIndex, const QString& sExcelFullFname,
                                  const QSet<QString>& dicTOPKMK, bool booOnlyDif)
{
    // The frame lives only for this call and the report holds a reference to it. Both lambdas
    // capture by reference, so they must run before run returns.
    ReportFrame frame(*method_, Doing);
    ParameterReport report(frame, *this);
    return frame.run(
        eExcelVersionIndex, sExcelFullFname,
        [&](platform::workbook::Application&, platform::workbook::Worksheet& sheet) {
            // dicTOPKMK and booOnlyDif are captured by reference and used only during the rows
            // step.
            report.PrintExcelRows(sheet, dicTOPKMK, booOnlyDif);
        },
        [&](platform::workbook::Application& app, platform::workbook::Worksheet& sheet) {
            report.ArrangeFace(app, sheet);
        });
}

} // namespace Telva27
