/*
 * Runs one workbook report from creation to saved file and supplies the formatting steps the
 * reports share. run creates the application, stores the border setting in a file-wide variable,
 * lets the caller's rows step fill the first sheet and its arrange step format it, then saves and
 * quits; printRows and abandon let a rows step stop the save. arrangeFace orders a report's face
 * steps and catches their failures. drawTableBorders reads the stored setting, so it draws the
 * intended lines only after run has stored it.
 */
#include "ReportFrame.h"

#include "platform/errors/RuntimeError.h"
#include "platform/ui/Ui.h"
#include "platform/workbook/XlConstants.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Telva27 {

namespace wb = platform::workbook;

namespace {

// Written by every report at its start, read by the border routines of all four.
ENUM_EXCELVERSIONINDEX g_excelVersion = eEXCEL2000;

// The application's own error number: a page layout it can't do (no printer,
// too little memory) gets a plain message instead of an error report.
constexpr int32_t kPrinterSettingError = 445;

const QString kCenterHeader = QStringLiteral("&9&F  &A  &P / &N  &D");

} // namespace

// Before any report has run this answers eEXCEL2000, the variable's starting value.
ENUM_EXCELVERSIONINDEX ExcelVersion() { return g_excelVersion; }

ReportFrame::ReportFrame(Ostrel7::clsMethod& method, const Doing& doing) : method_(method), doing_(doing) {}

bool ReportFrame::run(ENUM_EXCELVERSIONINDEX version, const QString& sExcelFullFname, const SheetStep& rows,
                      const SheetStep& arrange)
{
    std::shared_ptr<wb::Application> app;
    const bool saved = Ostrel7::trapped(
        method_, QStringLiteral("PrintToExcel"),
        [&] {
            doing(264);
            // The flag is cleared for each run, so a frame run again does not keep the last run's
            // abandonment; the border setting is stored before the rows step, whose border calls
            // read it.
            abandoned_ = false;
            g_excelVersion = version;
            app = wb::Application::Create();
            if (!app) {
                doing(265);
                return false;
            }
            wb::Workbook& book = app->WorkbooksAdd();
            wb::Worksheet& sheet = book.Worksheets(1);
            rows(*app, sheet);
            // An abandoned report is neither arranged nor saved, so an older file of that name
            // stays; the application is still quit below.
            if (abandoned_)
                return false;
            arrange(*app, sheet);
            sheet.RangeOf(QStringLiteral("A1")).Select();
            // An empty name throws, so the failure is reported as PrintToExcel and run answers
            // false.
            if (sExcelFullFname.isEmpty())
                throw platform::RuntimeError(platform::errBadFileNameOrNumber);
            // An older workbook of that name is replaced only by a whole new one.
            book.SaveReplacing(sExcelFullFname);
            book.Close();
            app->Quit();
            // Clearing the pointer after Quit keeps the quit below from running a second time on
            // success.
            app.reset();
            doing(266);
            return true;
        },
        false);
    // A report that failed after the application was had still lets it go.
    if (app)
        app->Quit();
    return saved;
}

void ReportFrame::arrangeFace(wb::Application& app, wb::Worksheet& sheet, const Face& face)
{
    // Fonts are trapped on their own, so a font failure is reported and the face goes on; a
    // failure in columns is not trapped and ends the remaining steps through the catch below.
    const auto font = [&] {
        doing(269);
        Ostrel7::trapped(method_, QStringLiteral("SetExcelFont"), face.font);
    };
    const auto columns = [&] {
        doing(268);
        face.columns();
    };
    try {
        doing(267);
        sheet.setName(face.sheetName);
        if (face.columnsBeforeFont) {
            columns();
            font();
        } else {
            font();
            columns();
        }
        doing(270);
        Ostrel7::trapped(method_, QStringLiteral("SetExcelBorders"), face.borders);
        gridLinesOff(app);
        centerHeader(sheet);
        margins(sheet);
        doing(274);
        if (face.landscape)
            sheet.pageSetup().orientation = wb::xlLandscape;
        sheet.pageSetup().zoom = face.zoom;
    } catch (...) {
        // Only an application error gets the plain box with catalogue text 445; any other is
        // reported as ArrangeFace.
        if (platform::currentErrorInfo().number == wb::kApplicationError)
            platform::ui().messageBox(text(kPrinterSettingError), platform::vbOKOnly, QString());
        else
            Ostrel7::reportTrapped(method_, QStringLiteral("ArrangeFace"));
    }
}

void ReportFrame::printRows(const std::function<void()>& print)
{
    // Once abandoned, later calls return at once, so a later part of the rows neither writes nor
    // reports again.
    if (abandoned_)
        return;
    printing_.clear();
    try {
        print();
    } catch (...) {
        // The user is told which item could not be printed, and the report
        // missing it and the items after it is not saved.
        const QString where = printing_.isEmpty() ? QString() : printing_ + QStringLiteral(": ");
        Ostrel7::reportTrapped(method_, QStringLiteral("PrintExcelRows"), where);
        abandon();
    }
}

void ReportFrame::doing(int32_t catalogueNumber) const { doing(text(catalogueNumber)); }

void ReportFrame::doing(const QString& text) const
{
    if (doing_)
        doing_(text);
}

QString ReportFrame::text(int32_t catalogueNumber)
{
    // One catalogue object for the library's lifetime.
    static const Resource::clsResource catalogue;
    return catalogue.Res(catalogueNumber);
}

void ReportFrame::gridLinesOff(wb::Application& app) const
{
    doing(271);
    app.setDisplayGridlines(false);
}

void ReportFrame::centerHeader(wb::Worksheet& sheet) const
{
    doing(272);
    sheet.pageSetup().centerHeader = kCenterHeader;
}

void ReportFrame::margins(wb::Worksheet& sheet) const
{
    doing(273);
    wb::PageSetup& page = sheet.pageSetup();
    // InchesToPoints converts at 72 points an inch, so 0.4 inches is 28.8 points.
    page.leftMargin = wb::Application::InchesToPoints(0.4);
    page.rightMargin = wb::Application::InchesToPoints(0.4);
    page.topMargin = wb::Application::InchesToPoints(0.4);
    page.bottomMargin = wb::Application::InchesToPoints(0.3);
    page.headerMargin = wb::Application::InchesToPoints(0.1);
    page.footerMargin = wb::Application::InchesToPoints(0.1);
}

void ReportFrame::drawTableBorders(wb::Range& area, bool insideHorizontal)
{
    // A setting that matches neither case draws no border.
    switch (ExcelVersion()) {
    case eEXCEL2000:
        for (const int32_t edge : {wb::xlEdgeLeft, wb::xlEdgeTop, wb::xlEdgeBottom, wb::xlEdgeRight})
            area.setBorderWeight(edge, wb::xlThin);
        area.setBorderWeight(wb::xlInsideVertical, wb::xlHairline);
        if (insideHorizontal)
            area.setBorderWeight(wb::xlInsideHorizontal, wb::xlHairline);
        break;
    case eEXCEL95:
        for (const int32_t side : {wb::xlLeft, wb::xlTop, wb::xlBottom, wb::xlRight})
            area.setBorderWeight(side, wb::xlHairline);
        area.BorderAround(wb::xlThin, wb::xlColorIndexAutomatic);
        break;
    }
}

} // namespace Telva27
