#include "util/method/ErrorLog.h"
#include "util/method/clsMethod.h"
#include "util/need/xNEED.h"
#include "util/property/clsProperty.h"

#include "LeftLockFiles.h"
#include "ProcessesAtOnce.h"
#include "ScriptedUi.h"
#include "SurroundingFaults.h"
#include "TestFiles.h"
#include "platform/Clock.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/FileOps.h"
#include "platform/files/Folders.h"
#include "platform/text/Cp932.h"
#include "tests/platform/SpecialFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

const QDateTime kWhen(QDate(2026, 12, 10), QTime(9, 5, 7));

QString logPath() { return QDir(platform::folders::libraryFolder()).filePath("Err.log"); }

QStringList logLines()
{
    const QString text = platform::cp932::decode(testsupport::readFile(logPath()));
    EXPECT_TRUE(text.endsWith("\r\n")) << text.toStdString();
    QStringList lines = text.split("\r\n");
    lines.removeLast();
    return lines;
}

class ErrRegTest : public testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(logPath());
        Ostrel7::errorlog::forgetForTesting();
        platform::setClockForTesting([] { return kWhen; });
        platform::setCountryForTesting([] { return QStringLiteral("United Kingdom"); });
    }
    // A report made while the log at `log` is refused by `disk` (laid by
    // `lay`): the report's box and the refusal's, as shown; nothing when the
    // fault can't be laid here.
    template <typename Lay>
    std::optional<std::vector<testsupport::UiCall>> reportWithLogRefused(const QString& log, Lay&& lay)
    {
        platform::folders::setLibraryFolderForTesting(QFileInfo(log).path());
        Ostrel7::errorlog::forgetForTesting();
        scriptedUi().reset();
        if (!lay())
            return std::nullopt;
        scriptedUi().answerMessageBox(platform::vbOK);
        scriptedUi().answerMessageBox(platform::vbOK);
        method.ErrReg(61, "Disk full", "SaveData");
        return scriptedUi().calls();
    }

    Ostrel7::clsMethod method;
};

} // namespace

TEST_F(ErrRegTest, CodeZeroShowsNothingAndCreatesNoLog)
{
    method.ErrReg(0, "x", "Module");
    EXPECT_TRUE(scriptedUi().calls().empty());
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ErrRegTest, ShowsTheCriticalBoxAndLogsEachReportUnderOneHeader)
{
    scriptedUi().answerMessageBox(platform::vbOK);
    scriptedUi().answerMessageBox(platform::vbOK);
    scriptedUi().answerMessageBox(platform::vbOK);
    method.ErrReg(13, "Type mismatch", "ReadData");
    method.ErrReg(-2147024809, "Invalid argument", " GetGUID");
    method.ErrReg(53, "File not found", "SaveAllFiles14"); // 14 characters

    const auto& box = scriptedUi().calls().at(1);
    EXPECT_EQ(box.title, QStringLiteral("ERROR"));
    EXPECT_EQ(box.style, platform::vbCritical | platform::vbOKOnly);
    EXPECT_EQ(box.text,
              QStringLiteral(" GetGUID\r\n\r\nInvalid argument\r\n\r\n[ErrCode] -2147024809\r\n\r\n"
                             "Please note this message and report me."));

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("ErrorCode "));
    EXPECT_EQ(lines[0].indexOf("Date/Time"), 14);
    EXPECT_EQ(lines[0].indexOf("ModuleName"), 42);
    EXPECT_EQ(lines[0].indexOf("Content"), 84);
    EXPECT_EQ(lines[0].simplified(), QStringLiteral("ErrorCode Date/Time ModuleName Content"));
    EXPECT_TRUE(lines[1].startsWith(" 13 ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("-2147024809 "));
    for (const QString& line : lines.mid(1)) {
        EXPECT_EQ(line.indexOf(QLocale::system().toString(kWhen.date(), QLocale::ShortFormat)), 14);
    }
    // Fields start at zone columns 43 and 57; a 14-character module name pushes the text to 71.
    EXPECT_EQ(lines[1].indexOf("ReadData"), 42);
    EXPECT_EQ(lines[1].indexOf("Type mismatch"), 56);
    EXPECT_EQ(lines[2].indexOf(" GetGUID"), 42);
    EXPECT_EQ(lines[3].indexOf("SaveAllFiles14"), 42);
    EXPECT_EQ(lines[3].indexOf("File not found"), 70);
}

TEST_F(ErrRegTest, ReportsOfTwoProgramsAtOnceAreAllLogged)
{
    // Both programs report into the one log of the library folder at the same time.
    constexpr int kReports = 50;
    ASSERT_TRUE(testsupport::runInProcessesAtOnce(2, [this](int child) {
        for (int i = 0; i < kReports; ++i) {
            scriptedUi().answerMessageBox(platform::vbOK);
            method.ErrReg(5, QStringLiteral("report %1-%2").arg(child).arg(i), "Module");
        }
        Ostrel7::errorlog::writeKeptReports(); // as the program ends
    }));
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith("ErrorCode "));
    EXPECT_EQ(lines.size(), 1 + 2 * kReports);
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < kReports; ++i)
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const QString& line) {
                                        return line.endsWith(QStringLiteral(" report %1-%2").arg(child).arg(i));
                                    }),
                      1)
                << child << " " << i;
    EXPECT_FALSE(QFile::exists(logPath() + ".lock"));
}

// Another program stopped in the middle of adding its report: the reports
// made meanwhile wait for it and are added once it goes on, at the latest as
// this program ends. Had one been added without the lock, the stopped program
// would put back the log it read, without it.
TEST_F(ErrRegTest, ReportsMadeWhileTheLogsHolderIsStoppedAreAddedOnceItGoesOn)
{
    Ostrel7::errorlog::append(logPath(), "first");
    testsupport::StoppedHolder holder(logPath(), "held report\r\n");
    ASSERT_TRUE(holder.stopped());
    std::thread resumer([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        EXPECT_TRUE(holder.resume());
    });
    for (int i = 1; i <= 3; ++i) {
        scriptedUi().answerMessageBox(platform::vbOK);
        method.ErrReg(5, QStringLiteral("report %1").arg(i), "Module");
    }
    Ostrel7::errorlog::writeKeptReports(); // as the program ends
    resumer.join();
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[1].endsWith("first"));
    EXPECT_EQ(lines[2], QStringLiteral("held report"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(lines[2 + i].endsWith(QStringLiteral(" report %1").arg(i))) << lines[2 + i].toStdString();
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).size(), 3u) << "only the reports' boxes";
}

// A box's loop may report again, so that two reports' boxes are open at once:
// each is logged, whether the end finds both open (in the order the boxes
// opened) or each box is answered, the later one first.
TEST_F(ErrRegTest, ReportsWhoseBoxesAreOpenAtOnceAreEachLogged)
{
    using Ostrel7::errorlog::ReportInItsBox;
    {
        const ReportInItsBox outer(logPath(), "outer");
        const ReportInItsBox inner(logPath(), "inner");
        Ostrel7::errorlog::writeKeptReports(); // an end by a signal, both boxes open
    }
    EXPECT_EQ(logLines().mid(1).join(" | ").toStdString(), "outer | inner");
    QFile::remove(logPath());
    {
        ReportInItsBox outer(logPath(), "outer");
        {
            ReportInItsBox inner(logPath(), "inner");
            inner.answered();
        }
        outer.answered();
    }
    EXPECT_EQ(logLines().mid(1).join(" | ").toStdString(), "inner | outer");
}

TEST_F(ErrRegTest, ReportsTheEndCannotAddEitherAreToldOnce)
{
    Ostrel7::errorlog::append(logPath(), "first");
    const QByteArray before = testsupport::readFile(logPath());
    testsupport::LockHeldElsewhere holder(logPath());
    ASSERT_TRUE(holder.held());
    scriptedUi().answerMessageBox(platform::vbOK);
    method.ErrReg(5, "kept", "Module");
    scriptedUi().answerMessageBox(platform::vbOK);
    Ostrel7::errorlog::writeKeptReports(std::chrono::milliseconds(100));
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    const QString shown = QDir::toNativeSeparators(logPath());
    EXPECT_TRUE(boxes[1].text.startsWith("Another program keeps the error log " + shown))
        << boxes[1].text.toStdString();
    EXPECT_TRUE(boxes[1].text.endsWith("\r\n1 error report of this run could not be added to it."))
        << boxes[1].text.toStdString();
    EXPECT_EQ(platform::msgIcon(boxes[1].style), platform::vbExclamation);
    holder.kill();
    Ostrel7::errorlog::writeKeptReports(std::chrono::milliseconds(100));
    EXPECT_EQ(testsupport::readFile(logPath()), before) << "given up, not added later";
}

// The log's disk refuses the reports the end adds: kept since the disk
// refused them in the run, or kept for a holder that was stuck then and has
// gone since. The user hears of the disk once, never that another program
// keeps the log busy, which none does.
TEST_F(ErrRegTest, ReportsTheEndCannotAddForTheirDiskAreNeverToldAsKeptBusy)
{
    for (const testsupport::Surrounding fault :
         {testsupport::Surrounding::FullDisk, testsupport::Surrounding::ReadOnlyDisk}) {
        for (const bool keptForAHolder : {false, true}) {
            SCOPED_TRACE(testsupport::nameOf(fault)
                         + (keptForAHolder ? ", kept for a holder" : ", refused in the run"));
            Ostrel7::errorlog::forgetForTesting();
            scriptedUi().reset();
            testsupport::SurroundingFault disk(fault);
            const QString log = disk.path("library/Err.log");
            ASSERT_TRUE(QDir().mkpath(QFileInfo(log).path()));
            Ostrel7::errorlog::append(log, "first");
            const QByteArray before = testsupport::readFile(log);
            if (keptForAHolder) {
                testsupport::LockHeldElsewhere holder(log);
                ASSERT_TRUE(holder.held());
                Ostrel7::errorlog::append(log, "kept");
            }
            ASSERT_TRUE(disk.lay());
            scriptedUi().answerMessageBox(platform::vbOK);
            if (!keptForAHolder)
                Ostrel7::errorlog::append(log, "kept");
            Ostrel7::errorlog::writeKeptReports(); // as the program ends
            const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
            testsupport::expectToldRefusal(boxes, {log}, fault);
            EXPECT_EQ(boxes.size(), 1u) << "the disk's refusal alone";
            EXPECT_EQ(testsupport::readFile(log), before);
        }
    }
}

// A holder that keeps the log's lock for a moment is waited for only until it
// lets go: the whole patience is for a stuck one. The end's patience, long
// beyond any moment a busy machine adds, shows it.
TEST_F(ErrRegTest, AReportWaitsForTheLogsLockOnlyUntilItsHolderLetsGo)
{
    {
        testsupport::LockHeldElsewhere stuck(logPath());
        ASSERT_TRUE(stuck.held());
        Ostrel7::errorlog::append(logPath(), "kept"); // kept for the end
    }
    testsupport::LockHeldElsewhere holder(logPath());
    ASSERT_TRUE(holder.held());
    std::thread lettingGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder.kill();
    });
    constexpr std::chrono::milliseconds kEndsPatience = std::chrono::seconds(20);
    QElapsedTimer waited;
    waited.start();
    Ostrel7::errorlog::writeKeptReports(kEndsPatience);
    const qint64 ms = waited.elapsed();
    lettingGo.join();
    EXPECT_LT(ms, kEndsPatience.count() / 2);
    EXPECT_EQ(logLines().value(1), QStringLiteral("kept"));
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(ErrRegTest, ALockFileLeftBesideTheLogHoldsNobodyOut)
{
    // A library folder that several users share, each reporting as an ordinary user.
    for (const testsupport::LeftLockCase& left : testsupport::kLeftLocks) {
        SCOPED_TRACE(left.what);
        QTemporaryDir dir;
        const QString shared = dir.filePath("shared");
        const QString log = shared + "/Err.log";
        const bool isShared = testsupport::makeSharedFolder(shared);
        if ((!isShared && left.kind == testsupport::LeftLock::AnotherUsers)
            || !testsupport::leaveLockFile(log + ".lock", left.kind)) {
            std::cout << "[ SKIPPED  ] " << left.what << ": only root can give files to another user\n";
            continue;
        }
        EXPECT_TRUE(testsupport::runInProcessesAtOnce(1, [&](int) {
            if (!testsupport::actAsAnOrdinaryUser())
                throw std::runtime_error("root's powers kept");
            platform::folders::setLibraryFolderForTesting(shared);
            scriptedUi().answerMessageBox(platform::vbOK);
            method.ErrReg(53, "File not found", "ReadData");
        }));
        EXPECT_TRUE(testsupport::readFile(log).contains(" ReadData ")) << testsupport::readFile(log).toStdString();
    }
}

TEST(ErrorLogLayout, FieldsMoveToTheZoneBeyondTheirPredecessor)
{
    // Only the zone arithmetic: a 13-character name keeps the text in the next
    // zone, 14 characters push it one further, 28 two further.
    const QDateTime when(QDate(2026, 1, 1), QTime(0, 0));
    const auto textColumn = [&](int nameLength) {
        const QString line = Ostrel7::errorlog::reportLine(5, when, QString(nameLength, 'm'), "TEXT");
        return line.indexOf("TEXT") + 1;
    };
    const int base = textColumn(1);
    EXPECT_EQ((base - 1) % 14, 0);
    EXPECT_EQ(textColumn(13), base);
    EXPECT_EQ(textColumn(14), base + 14);
    EXPECT_EQ(textColumn(27), base + 14);
    EXPECT_EQ(textColumn(28), base + 28);
}

TEST_F(ErrRegTest, TheNoticeFollowsTheCountry)
{
    const struct {
        const char* country;
        bool japanese;
    } cases[] = {{"Japan", true}, {"japan", true}, {"", false}, {"Japanese Islands", false}};
    for (const auto& c : cases) {
        platform::setCountryForTesting([&] { return QString::fromLatin1(c.country); });
        scriptedUi().answerMessageBox(platform::vbOK);
        method.ErrReg(5, "x", "M");
        const QString text = scriptedUi().calls().back().text;
        EXPECT_EQ(text.endsWith(QString::fromUtf8("報告をお願いいたします。")), c.japanese) << c.country;
        EXPECT_TRUE(text.contains("[ErrCode] 5"));
        EXPECT_EQ(scriptedUi().calls().back().title, QStringLiteral("ERROR"));
    }
}

// A log the surroundings refuse is no fault of the program: after the report's
// box the user is told once, in plain words naming the log, and the reports
// wait in memory until the log can take them.
TEST_F(ErrRegTest, AnUnwritableLogIsToldOnceAndItsReportsWaitForIt)
{
    QDir().mkpath(logPath()); // a folder where the log should be
    scriptedUi().answerMessageBox(platform::vbOK);
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_NO_THROW(method.ErrReg(61, "Disk full", "SaveData"));
    ASSERT_EQ(scriptedUi().calls().size(), 2u);
    EXPECT_TRUE(scriptedUi().calls()[1].text.startsWith("The error log " + QDir::toNativeSeparators(logPath())))
        << scriptedUi().calls()[1].text.toStdString();
    EXPECT_EQ(scriptedUi().calls()[1].title, QCoreApplication::applicationName());
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_NO_THROW(method.ErrReg(5, "Invalid call", "Second"));
    EXPECT_EQ(scriptedUi().calls().size(), 3u) << "told once";

    QDir(logPath()).removeRecursively();
    scriptedUi().answerMessageBox(platform::vbOK);
    method.ErrReg(13, "Type mismatch", "Third");
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[1].contains("SaveData"));
    EXPECT_TRUE(lines[2].contains("Second"));
    EXPECT_TRUE(lines[3].contains("Third"));
}

// The log's folder is made where it is missing (the data folder of a new
// account). One that can't be made is told for its real cause, a read-only
// disk or a folder without permission, never as a folder that does not exist.
TEST_F(ErrRegTest, TheLogsFolderIsMadeAndOneThatCannotBeIsToldByItsCause)
{
    const QString saved = platform::folders::libraryFolder();
    const auto restore = qScopeGuard([&] { platform::folders::setLibraryFolderForTesting(saved); });
    platform::folders::setLibraryFolderForTesting(saved + "/missing/folder");
    scriptedUi().answerMessageBox(platform::vbOK);
    method.ErrReg(61, "Disk full", "SaveData");
    EXPECT_EQ(scriptedUi().calls().size(), 1u) << "the report's box alone";
    EXPECT_EQ(logLines().size(), 2);

    for (const testsupport::Surrounding fault :
         {testsupport::Surrounding::ReadOnlyDisk, testsupport::Surrounding::FolderWithoutPermission}) {
        SCOPED_TRACE(testsupport::nameOf(fault));
        testsupport::SurroundingFault disk(fault);
        const QString log = disk.path("QELM/library/Err.log");
        const auto shown = reportWithLogRefused(log, [&] { return disk.lay(); });
        if (!shown)
            continue;
        const auto& boxes = *shown;
        ASSERT_EQ(boxes.size(), 2u);
        const QString& told = boxes[1].text;
        EXPECT_EQ(boxes[1].title, QCoreApplication::applicationName());
        EXPECT_TRUE(told.startsWith("The error log " + QDir::toNativeSeparators(log) + " cannot be written. "))
            << told.toStdString();
        const QStringList causes = testsupport::causesOf(fault);
        EXPECT_TRUE(std::any_of(causes.begin(), causes.end(), [&](const QString& c) { return told.contains(c); }))
            << told.toStdString();
        EXPECT_FALSE(told.contains("does not exist")) << told.toStdString();
        disk.mend();
        Ostrel7::errorlog::writeKeptReports(); // as the run ends, its disk mended
        EXPECT_TRUE(testsupport::readFile(log).contains("SaveData"));
    }
}

// A log that can't be written is told with advice that mends it where it is,
// the only place it has: never to use another disk, folder or name. The
// problem comes first, then the remedy of its cause, then what becomes of the
// reports.
TEST_F(ErrRegTest, ARefusedLogIsToldWithAdviceThatMendsItWhereItIs)
{
    const QString saved = platform::folders::libraryFolder();
    const auto restore = qScopeGuard([&] { platform::folders::setLibraryFolderForTesting(saved); });
    const struct {
        std::optional<testsupport::Surrounding> fault; // none: a file stands where the log's folder belongs
        const char* told;                              // after the file it names, when one stands there
    } cases[] = {
        {std::nullopt, "is a file, not a folder. Move or rename that file."},
        {testsupport::Surrounding::ReadOnlyFile, "It is marked read-only. Allow changes to it."},
        {testsupport::Surrounding::ReadOnlyDisk, "Its disk can only be read. Make its disk writable."},
        {testsupport::Surrounding::FullDisk, "There is not enough room for it on its disk. Free room on its disk."},
        {testsupport::Surrounding::FolderWithoutPermission,
         "You have no permission to change it or its folder. Make it and its folder writable for you, or ask for "
         "that permission."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault ? testsupport::nameOf(*c.fault) : std::string("a file where its folder belongs"));
        testsupport::SurroundingFault disk(c.fault.value_or(testsupport::Surrounding::FolderWithoutPermission));
        const QString blocking = disk.path("QELM");
        const QString log = c.fault ? disk.path("Err.log") : QDir(blocking).filePath("Err.log");
        const auto shown = reportWithLogRefused(log, [&] {
            if (!c.fault) {
                testsupport::writeFile(blocking, "");
                return true;
            }
            testsupport::writeFile(log, ""); // a log of an earlier run, emptied
            return disk.lay(log);
        });
        if (!shown)
            continue;
        const auto& boxes = *shown;
        ASSERT_EQ(boxes.size(), 2u);
        const QString told = c.fault ? QString::fromLatin1(c.told)
                                     : QDir::toNativeSeparators(blocking) + QLatin1Char(' ') + QLatin1String(c.told);
        EXPECT_EQ(boxes[1].text.toStdString(),
                  ("The error log " + QDir::toNativeSeparators(log) + " cannot be written. " + told
                   + "\r\nThe error reports of this run are kept until it ends, and are added to it if it can be "
                     "written by then.")
                      .toStdString());
        if (c.fault)
            disk.mend();
        else
            QFile::remove(blocking);
        Ostrel7::errorlog::writeKeptReports(); // as the run ends, its cause mended
        EXPECT_TRUE(testsupport::readFile(log).contains("SaveData"));
    }
}

TEST_F(ErrRegTest, AFailingCountryReadIsReportedOnceAndCountsAsNotJapan)
{
    platform::setCountryForTesting([]() -> QString { throw platform::RuntimeError(5); });
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(Ostrel7::xNEED::IsJapan());
    ASSERT_EQ(scriptedUi().calls().size(), 1u);
    EXPECT_TRUE(scriptedUi().calls()[0].text.startsWith("Language\r\n"));
    EXPECT_TRUE(scriptedUi().calls()[0].text.endsWith("report me."));
}

TEST(xNEED, ModuleErrorBoxLaysOutItsThreeParts)
{
    scriptedUi().answerMessageBox(platform::vbOK);
    Ostrel7::xNEED::ShowModuleError("91", "Object variable not set", " ChildCallBack");
    const auto& call = scriptedUi().calls().at(0);
    EXPECT_EQ(call.style, platform::vbCritical);
    EXPECT_EQ(call.text,
              QStringLiteral("[ModuleName] \r\n\r\n ChildCallBack\r\n\r\n[Content] \r\n\r\n"
                             "Object variable not set\r\n\r\n[ErrCode] \r\n\r91\r\n\r\n"));
}

TEST(xNEED, ChildCallBackCollectsCaptionsAfterAnEmptyFirstEntry)
{
    Ostrel7::xNEED::resetWindowList();
    QWidget a;
    a.setWindowTitle(QString(300, 'x'));
    QWidget b;
    b.setWindowTitle(QStringLiteral("before") + QChar(0) + QStringLiteral("after"));
    EXPECT_TRUE(Ostrel7::xNEED::ChildCallBack(&a, 0));
    EXPECT_TRUE(Ostrel7::xNEED::ChildCallBack(&b, 0));
    const auto& list = Ostrel7::xNEED::windowList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].hwnd, nullptr);
    EXPECT_EQ(list[1].caption.size(), 254);
    EXPECT_EQ(list[2].caption, QStringLiteral("before"));
    EXPECT_EQ(list[2].hwnd, &b);
}

// Whatever stands at the log's path instead of a log (a pipe someone made
// there) is refused at once: the report is shown and the error handling goes
// on instead of waiting on the pipe.
TEST_F(ErrRegTest, APipeAtTheLogIsRefusedAtOnceAfterTheBox)
{
    const testsupport::StandIn standIn(logPath(), testsupport::Standing::Fifo);
    scriptedUi().answerMessageBox(platform::vbOK);
    scriptedUi().answerMessageBox(platform::vbOK); // the log that can't be written
    EXPECT_NO_THROW(method.ErrReg(13, "Type mismatch", "ReadData"));
    EXPECT_EQ(scriptedUi().calls().size(), 2u);
    standIn.expectRefusedAtOnce();
}

TEST_F(ErrRegTest, AFullLogStartsAnewWithItsNewestLines)
{
    const QByteArray header = platform::cp932::encode(Ostrel7::errorlog::headerLine() + "\r\n");
    QByteArray old = header;
    for (int i = 0; old.size() < (1 << 20) + 100; ++i)
        old += QByteArray("old report ") + QByteArray::number(i).rightJustified(8, '0') + "\r\n";
    testsupport::writeFile(logPath(), old);
    const QByteArray newestOld = old.mid(old.lastIndexOf("old report", old.size() - 3));

    scriptedUi().answerMessageBox(platform::vbOK);
    method.ErrReg(13, "Type mismatch", "ReadData");

    const QByteArray log = testsupport::readFile(logPath());
    EXPECT_LT(log.size(), 1 << 19);
    EXPECT_GT(log.size(), 1 << 17);
    EXPECT_TRUE(log.startsWith(header));
    EXPECT_EQ(log.count(header), 1);
    EXPECT_TRUE(log.mid(header.size()).startsWith("old report ")) << "a cut line was kept";
    EXPECT_TRUE(log.contains(newestOld));
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.last().contains("Type mismatch"));
    EXPECT_TRUE(QFileInfo(logPath()).isFile());
}

// A report is kept through a power cut: the new log is forced to the disk
// before it replaces the old one, and so is the folder's entry of it.
TEST_F(ErrRegTest, TheLogIsForcedToTheDiskWithItsFolder)
{
    using platform::fileops::Op;
    const QString folder = QFileInfo(logPath()).absolutePath();
    for (const bool logBefore : {false, true}) {
        SCOPED_TRACE(logBefore ? "a log before" : "the first report");
        if (logBefore)
            Ostrel7::errorlog::append(logPath(), "first");
        else
            QFile::remove(logPath());
        std::vector<std::pair<Op, QString>> ops;
        platform::fileops::setFaultHook([&](Op op, const QString& path) {
            ops.emplace_back(op, path);
            return 0;
        });
        Ostrel7::errorlog::append(logPath(), "report");
        platform::fileops::setFaultHook({});
        // The first operation of a kind in the log's folder; the log's lock is not the log.
        const auto at = [&](Op op) {
            return std::find_if(ops.begin(), ops.end(), [&](const auto& done) {
                return done.first == op && QFileInfo(done.second).absolutePath() == folder
                    && !done.second.endsWith(QLatin1String(".lock"));
            });
        };
        const auto flushed = at(Op::Flush);
        const auto renamed = at(Op::Rename);
        ASSERT_NE(flushed, ops.end()) << "the new log is forced to the disk";
        ASSERT_NE(renamed, ops.end());
        EXPECT_LT(flushed, renamed) << "before it replaces the old one";
        const auto synced = std::find_if(renamed, ops.end(), [&](const auto& done) {
            return done.first == Op::SyncFolder && QFileInfo(done.second).absoluteFilePath() == folder;
        });
        EXPECT_NE(synced, ops.end()) << "the folder is forced to the disk after the replacement";
        EXPECT_TRUE(logLines().last().endsWith("report"));
    }
}

// The disk fills up while the log is written: the user has seen the report
// and is told once that the log can't be written; the log stays as it was, and
// takes the reports once there is room.
TEST_F(ErrRegTest, ALogThatCannotBeWrittenStaysAsItWasAndTheReportIsShown)
{
    scriptedUi().answerMessageBox(platform::vbOK);
    method.ErrReg(5, "first", "M");
    const QByteArray before = testsupport::readFile(logPath());
    for (const auto failing :
         {platform::fileops::Op::Open, platform::fileops::Op::Write, platform::fileops::Op::Rename}) {
        SCOPED_TRACE(platform::fileops::opName(failing));
        platform::fileops::setFaultHook(
            [&](platform::fileops::Op op, const QString&) { return op == failing ? ENOSPC : 0; });
        const bool first = failing == platform::fileops::Op::Open;
        scriptedUi().clearCalls();
        scriptedUi().answerMessageBox(platform::vbOK);
        if (first)
            scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_NO_THROW(method.ErrReg(61, "Disk full", "SaveData"));
        platform::fileops::setFaultHook({});
        const auto boxes = scriptedUi().calls();
        ASSERT_EQ(boxes.size(), first ? 2u : 1u) << "the log's refusal told once";
        EXPECT_TRUE(boxes[0].text.contains("[ErrCode] 61"));
        if (first) {
            EXPECT_TRUE(boxes[1].text.contains("There is not enough room")) << boxes[1].text.toStdString();
        }
        EXPECT_EQ(testsupport::readFile(logPath()), before);
        EXPECT_EQ(
            QDir(platform::folders::libraryFolder()).entryList(QDir::Files | QDir::Hidden).filter("Err.log").size(), 1);
    }
    scriptedUi().answerMessageBox(platform::vbOK);
    method.ErrReg(5, "room again", "M");
    EXPECT_EQ(logLines().size(), 6) << "the header, the first report, three kept and the last";
}
