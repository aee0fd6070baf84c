/*
 * Writes the X and Y feed-pitch tables into one worksheet and arranges its face through a shared
 * ReportFrame. colclsOkuri::PrintToExcel builds the frame and a PitchReport, then gives run a rows
 * step that prints one table from row 1 and one from row 20, and an arrange step that calls
 * ArrangeFace. Both tables pass through the frame's printRows, so a failure in the first abandons
 * the report and the second writes nothing. The formatting helpers rely on those fixed places:
 * titles in A1 and A20, headings in rows 2 and 21, tables A2:F18 and A21:F37.
 */
#include "PitchReport.h"

#include "datamodel/okuri/colclsOkuri.h"
#include "platform/errors/RuntimeError.h"
#include "platform/workbook/XlConstants.h"

namespace Telva27 {

namespace wb = platform::workbook;

namespace {

// Sixteen bands fill rows firstRow+2 to firstRow+17, which is why kTables ends at rows 18 and 37.
constexpr int32_t kBands = 16;
constexpr int32_t kZoom = 100;
constexpr double kFontSize = 9;
constexpr double kTitleFontSize = 12;
constexpr double kRowHeight = 14;
constexpr double kCaptionWidth = 15;

// Both tables with their heading rows, without the titles.
const QString kTables = QStringLiteral("A2:F18,A21:F37");

// A heading row from column A to its last filled cell.
wb::Range headingRow(wb::Worksheet& sheet, const QString& first)
{
    // End(xlToRight) stops at the last filled cell of the run, so with the six headings the range
    // spans A to F.
    const wb::Range start = sheet.RangeOf(first);
    return sheet.RangeOf(start, start.End(wb::xlToRight));
}

void title(wb::Worksheet& sheet, const QString& address)
{
    wb::Range cell = sheet.RangeOf(address);
    cell.setHorizontalAlignment(wb::xlHAlignLeft);
    cell.setFontSize(kTitleFontSize);
}

} // namespace

PitchReport::PitchReport(ReportFrame& frame, const colclsOkuri& captions) : frame_(frame), captions_(captions) {}

void PitchReport::PrintExcelRows(wb::Worksheet& sheet, const colclsOkuri& table, int32_t firstRow)
{
    frame_.printRows([&] {
        // Catalogue text 291 titles the table at row 1 and 292 any other; the title also names the
        // item a failure is reported against.
        const QString title = ReportFrame::text(firstRow == 1 ? 291 : 292);
        frame_.printing(title);
        sheet.Cells(firstRow, 1).setValue(title);
        const QString headings[] = {ReportFrame::text(293), QStringLiteral("P1"), QStringLiteral("P2"),
                                    QStringLiteral("T1"),   QStringLiteral("T2"), QStringLiteral("B")};
        int32_t column = 1;
        for (const QString& heading : headings)
            sheet.Cells(firstRow + 1, column++).setValue(heading);
        // Captions go into all 16 band rows whatever the table's size, so a short table still
        // shows every band, with empty value cells.
        for (int32_t band = 1; band <= kBands; ++band)
            sheet.Cells(firstRow + 1 + band, 1).setValue(captions_.GetPitchCaption(band));
        // A table has one row per band: more would run past its captions and
        // borders into the table below, so such a table fails the report.
        if (table.Count() > kBands)
            throw platform::RuntimeError(platform::errSubscript);
        // Values start under the headings: with firstRow 20 the headings are in row 21 and the
        // first value row is 22, band 1's caption row.
        int32_t row = firstRow + 2;
        for (const auto& okuri : table) {
            frame_.printing(QStringLiteral("%1 ROW %2").arg(title).arg(row));
            sheet.Cells(row, 2).setValue(int32_t{okuri->P1()});
            sheet.Cells(row, 3).setValue(int32_t{okuri->P2()});
            sheet.Cells(row, 4).setValue(okuri->T1());
            sheet.Cells(row, 5).setValue(okuri->T2());
            sheet.Cells(row, 6).setValue(okuri->B());
            frame_.doing(ReportFrame::text(294) + QString::number(row) + ReportFrame::text(295));
            ++row;
        }
    });
}

void PitchReport::ArrangeFace(wb::Application& app, wb::Worksheet& sheet)
{
    frame_.arrangeFace(app, sheet,
                       {.sheetName = ReportFrame::text(290),
                        .columns = [&] { SetExcelColumns(app, sheet); },
                        .font = [&] { SetExcelFont(app, sheet); },
                        .borders = [&] { SetExcelBorders(app); },
                        .zoom = kZoom});
}

void PitchReport::SetExcelFont(wb::Application&, wb::Worksheet& sheet)
{
    sheet.Cells().setFontSize(kFontSize);
    headingRow(sheet, QStringLiteral("A2")).setHorizontalAlignment(wb::xlHAlignCenter);
    headingRow(sheet, QStringLiteral("A21")).setHorizontalAlignment(wb::xlHAlignCenter);
    sheet.Columns(QStringLiteral("A:A")).setHorizontalAlignment(wb::xlHAlignCenter);
    title(sheet, QStringLiteral("A1"));
    title(sheet, QStringLiteral("A20"));
}

void PitchReport::SetExcelColumns(wb::Application&, wb::Worksheet& sheet)
{
    sheet.Columns(QStringLiteral("A:A")).setColumnWidth(kCaptionWidth);
    wb::Range all = sheet.Cells();
    all.Select();
    all.setRowHeight(kRowHeight);
}

void PitchReport::SetExcelBorders(wb::Application& app)
{
    // The two tables form one multi-area range, so a single drawTableBorders call borders both, by
    // the setting run stored for this report.
    app.RangeOf(kTables).Select();
    wb::Range tables = app.Selection();
    ReportFrame::drawTableBorders(tables);
}

// ---- the collection's entry -------------------------------------------------

// The report is the collection's PrintToExcel; it is kept here so that the
// collections never include the reports that read them.
bool colclsOkuri::PrintToExcel(ENUM_EXCELVERSIONINDEX eExcelVersionIndex, const QString& sExcelFullFname,
                               colclsOkuri& colOkuriX, colclsOkuri& colOkuriY)
{
    // The frame reports through this collection's method object and passes progress to its Doing
    // event; this collection also supplies the band captions.
    ReportFrame frame(*method_, Doing);
    PitchReport report(frame, *this);
    return frame.run(
        eExcelVersionIndex, sExcelFullFname,
        [&](platform::workbook::Application&, platform::workbook::Worksheet& sheet) {
            report.PrintExcelRows(sheet, colOkuriX, 1);
            // Starting at row 20 leaves row 19 empty between the first table, which ends at row
            // 18, and the second title.
            report.PrintExcelRows(sheet, colOkuriY, 20);
        },
        [&](platform::workbook::Application& app, platform::workbook::Worksheet& sheet) {
            report.ArrangeFace(app, sheet);
        });
}

} // namespace Telva27
