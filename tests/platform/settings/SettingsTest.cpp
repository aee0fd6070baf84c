#include "platform/settings/Settings.h"

#include "platform/errors/RuntimeError.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileOps.h"

#include "FileFaults.h"
#include "LeftLockFiles.h"
#include "ProcessesAtOnce.h"
#include "ReportedErrors.h"
#include "ScriptedUi.h"
#include "SurroundingFaults.h"
#include "TestFiles.h"
#include "UnusableFiles.h"
#include "UnwritableStores.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

namespace settings = platform::settings;

TEST(Settings, MissingAndEmptyValuesReadAlike)
{
    EXPECT_FALSE(settings::read("QELM_SET", "General", "Nothing").has_value());
    settings::write("QELM_SET", "General", "Empty", "");
    EXPECT_FALSE(settings::read("QELM_SET", "General", "Empty").has_value());
    settings::write("QELM_SET", "General", "Zero", "0");
    EXPECT_EQ(settings::read("QELM_SET", "General", "Zero"), QStringLiteral("0"));
    settings::remove("QELM_SET", "General", "Zero");
    EXPECT_FALSE(settings::read("QELM_SET", "General", "Zero").has_value());
}

TEST(Settings, ApplicationsKeepSeparateStoresInTheUsersConfigFolder)
{
    settings::write("QELM_SET", "FileInfo", "Path", "/a");
    settings::write("QELM_STP", "FileInfo", "Path", "/b");
    EXPECT_EQ(settings::read("QELM_SET", "FileInfo", "Path"), QStringLiteral("/a"));
    EXPECT_EQ(settings::read("QELM_STP", "FileInfo", "Path"), QStringLiteral("/b"));
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    EXPECT_TRUE(QFile::exists(config + "/QELM/QELM_SET.ini"));
}

// A file where the stores' folder belongs, at the folder's own name or at the
// name of a folder on its way: the one box of the run names that file as a
// file, with what mends it; the program runs on the values held in memory,
// and the file is left as it was.
TEST(Settings, AStoreWhoseFolderIsAFileIsToldOnceNamingItAndRunsInMemory)
{
    for (const testsupport::SettingsFolderInTheWay where : testsupport::kSettingsFoldersInTheWay) {
        const testsupport::FileInTheSettingsFolderPlace inTheWay(where);
        SCOPED_TRACE(inTheWay.name());
        settings::forgetTroublesForTesting();
        testsupport::scriptedUi().reset();
        testsupport::scriptedUi().answerMessageBox(platform::vbOK);
        settings::write("Locked", "General", "Key", "1");
        settings::write("Locked", "General", "Key", "2");
        EXPECT_EQ(settings::read("Locked", "General", "Key"), QStringLiteral("2"));
        const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        inTheWay.expectTold(boxes[0]);
        EXPECT_EQ(testsupport::readFile(inTheWay.file()), "a file");
    }
}

namespace {

// The users' configuration folder pointed elsewhere while the test runs.
class ConfigHome {
public:
    explicit ConfigHome(const QString& folder) : was_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", was_); }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    QByteArray was_;
};

} // namespace

TEST(Settings, AFirstStartOnAFreshAccountMakesEveryMissingFolder)
{
    // A fresh account has no configuration folder yet, nor the folder it is in.
    const QTemporaryDir account;
    const ConfigHome fresh(account.filePath("home/.config"));
    settings::write("QELM_SET", "FileInfo", "Path", "/a");
    EXPECT_EQ(testsupport::readFile(account.filePath("home/.config/QELM/QELM_SET.ini")), "[FileInfo]\r\nPath=/a\r\n");
    EXPECT_TRUE(testsupport::scriptedUi().calls().empty());
}

// A fresh account whose settings folder can't be made: the folder it goes in
// may not be written, or its disk can only be read. The box names the folder
// the user must mend, the nearest that exists, with the remedy of that cause;
// the settings folder itself does not exist, and no remedy can be followed there.
TEST(Settings, ASettingsFolderThatCannotBeMadeIsToldNamingTheFolderItGoesIn)
{
    const struct {
        testsupport::Surrounding fault;
        const char* told;
    } cases[] = {
        {testsupport::Surrounding::FolderWithoutPermission,
         "You have no permission to write there. Make the folder writable for you."},
        {testsupport::Surrounding::ReadOnlyDisk, "Its disk can only be read. Make its disk writable."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::nameOf(c.fault));
        settings::forgetTroublesForTesting();
        testsupport::scriptedUi().reset();
        testsupport::SurroundingFault disk(c.fault);
        // The account's home exists, its configuration folder not yet.
        const QString home = disk.path("home");
        QDir().mkpath(home);
        if (c.fault == testsupport::Surrounding::ReadOnlyDisk && !disk.onItsOwnDisk()) {
            std::cout << "[ SKIPPED  ] a real read-only disk: none can be mounted here\n";
            continue;
        }
        if (!disk.lay(home))
            continue;
        const ConfigHome fresh(QDir(home).filePath(".config"));
        testsupport::scriptedUi().answerMessageBox(platform::vbOK);
        settings::write("QELM_SET", "FileInfo", "Path", "/a");
        settings::write("Sorvi27", "FileInfo", "Path", "/b");
        EXPECT_EQ(settings::read("QELM_SET", "FileInfo", "Path"), QStringLiteral("/a"));
        const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        testsupport::expectToldSettingsFolderUnmade(boxes[0], QFileInfo(settings::filePath("QELM_SET")).absolutePath(),
                                                    home, QLatin1String(c.told));
    }
}

TEST(Settings, AValueTheOtherProgramWroteIsReadFromTheFile)
{
    // The step editor, a process of its own, writes its folder into its store
    // while the setting program runs and reads it.
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    QDir(config).mkpath("QELM");
    const QString file = config + "/QELM/QELM_STP.ini";
    testsupport::writeFile(file, "[SETTING]\nMYPATH=/opt/a\n");
    ASSERT_EQ(settings::read("QELM_STP", "SETTING", "MYPATH"), QStringLiteral("/opt/a"));
    testsupport::writeFile(file, "[SETTING]\nMYPATH=/home/user/steps\n");
    EXPECT_EQ(settings::read("QELM_STP", "SETTING", "MYPATH"), QStringLiteral("/home/user/steps"));
    // A later change of this program keeps it.
    settings::write("QELM_STP", "SETTING", "Other", "1");
    EXPECT_EQ(settings::read("QELM_STP", "SETTING", "MYPATH"), QStringLiteral("/home/user/steps"));
    EXPECT_TRUE(testsupport::readFile(file).contains("MYPATH=/home/user/steps"));
}

TEST(Settings, ChangesOfTwoProcessesAtOnceAreAllKept)
{
    // Both programs (and the dialog library in each) change one store at the
    // same time: every change of each survives the other's.
    constexpr int kKeys = 200;
    // The store is made by their first changes, which meet on a missing file.
    QFile::remove(settings::filePath("Shared"));
    ASSERT_TRUE(testsupport::runInProcessesAtOnce(2, [](int child) {
        for (int i = 0; i < kKeys; ++i)
            settings::write("Shared", "Process" + QString::number(child), "Key" + QString::number(i),
                            QString::number(i));
        settings::writeKeptChanges(); // as the program ends
        if (!testsupport::scriptedUi().calls().empty())
            throw std::runtime_error("told the user");
    }));
    int kept = 0;
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < kKeys; ++i)
            kept += settings::read("Shared", "Process" + QString::number(child), "Key" + QString::number(i))
                == QString::number(i);
    EXPECT_EQ(kept, 2 * kKeys);
    EXPECT_FALSE(QFile::exists(settings::filePath("Shared") + ".lock"));
}

namespace {

QString storeFile(const QString& app)
{
    const QString file = settings::filePath(app);
    QDir().mkpath(QFileInfo(file).absolutePath());
    return file;
}

// The files set aside beside the store, by name.
QStringList setAside(const QString& app)
{
    const QFileInfo store(settings::filePath(app));
    return store.dir().entryList({store.fileName() + ".damaged-*"}, QDir::Files | QDir::System);
}

void removeSetAside(const QString& app)
{
    const QFileInfo store(settings::filePath(app));
    for (const QString& name : setAside(app))
        QFile::remove(store.dir().filePath(name));
}

// The store "Shared" of a user whose stores' folder is a shared folder (see
// LeftLockFiles.h), changed by a child process as that user; the child fails
// when the change was skipped or the user told anything.
bool changedInASharedFolder(const QString& config)
{
    return testsupport::runInProcessesAtOnce(1, [&](int) {
        if (!testsupport::actAsAnOrdinaryUser())
            throw std::runtime_error("root's powers kept");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        settings::write("Shared", "General", "Key", "1");
        if (settings::read("Shared", "General", "Key") != QStringLiteral("1")
            || !testsupport::scriptedUi().calls().empty())
            throw std::runtime_error("held out");
    });
}

} // namespace

TEST(Settings, ALockFileLeftBesideTheStoreHoldsNobodyOut)
{
    for (const testsupport::LeftLockCase& left : testsupport::kLeftLocks) {
        SCOPED_TRACE(left.what);
        QTemporaryDir config;
        const QString folder = config.filePath("QELM");
        const bool shared = testsupport::makeSharedFolder(folder);
        if ((!shared && left.kind == testsupport::LeftLock::AnotherUsers)
            || !testsupport::leaveLockFile(folder + "/Shared.ini.lock", left.kind)) {
            std::cout << "[ SKIPPED  ] " << left.what << ": only root can give files to another user\n";
            continue;
        }
        EXPECT_TRUE(changedInASharedFolder(config.path()));
    }
}

TEST(Settings, AChangeWaitsForTheChangeAnotherProcessIsMaking)
{
    // Process 0 changes the store slowly, from the content it read under the
    // lock; process 1 changes it meanwhile. Had process 1 not waited, process
    // 0 would put back the store without its change.
    const QString file = storeFile("Slow");
    testsupport::writeFile(file, "[Zero]\r\nKey=0\r\n");
    const QString holding = file + ".holding";
    ASSERT_TRUE(testsupport::runInProcessesAtOnce(2, [&](int child) {
        if (child == 0) {
            const platform::FileLock lock(file);
            testsupport::writeFile(holding, "");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            platform::replaceFile(file, testsupport::readFile(file) + "[First]\r\nKey=1\r\n");
            return;
        }
        while (!QFile::exists(holding))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        settings::write("Slow", "Second", "Key", "2");
        settings::writeKeptChanges(); // as the program ends
        if (!testsupport::scriptedUi().calls().empty())
            throw std::runtime_error("told the user");
    }));
    EXPECT_EQ(settings::read("Slow", "First", "Key"), QStringLiteral("1"));
    EXPECT_EQ(settings::read("Slow", "Second", "Key"), QStringLiteral("2"));
}

TEST(Settings, AStuckHolderCostsOneShortWaitAndTheChangesWaitForIt)
{
    const QString file = storeFile("Stuck");
    testsupport::writeFile(file, "[Location]\r\nOld=0\r\n");
    testsupport::LockHeldElsewhere holder(file);
    ASSERT_TRUE(holder.held());
    QElapsedTimer waited;
    waited.start();
    settings::write("Stuck", "Location", "Key", "1");
    EXPECT_GE(waited.elapsed(), platform::FileLock::kPatience.count());
    // Later changes of the run do not wait again; this process sees them all.
    waited.restart();
    settings::write("Stuck", "Location", "Key", "2");
    settings::writeDefaults("Stuck", {{"Location", "Other", "3"}});
    EXPECT_LT(waited.elapsed(), platform::FileLock::kPatience.count() / 2);
    EXPECT_EQ(settings::read("Stuck", "Location", "Key"), QStringLiteral("2"));
    EXPECT_EQ(settings::read("Stuck", "Location", "Other"), QStringLiteral("3"));
    EXPECT_EQ(testsupport::readFile(file), "[Location]\r\nOld=0\r\n");
    EXPECT_TRUE(testsupport::scriptedUi().calls().empty()) << "nothing is lost, so nothing is told";
    // The lock ends with its process, however it ends; the next change brings the kept ones along.
    holder.kill();
    settings::write("Stuck", "Location", "Last", "4");
    EXPECT_EQ(testsupport::readFile(file), "[Location]\r\nOld=0\r\nKey=2\r\nOther=3\r\nLast=4\r\n");
}

TEST(Settings, ChangesMadeWhileTheHolderIsStoppedAreWrittenOnceItGoesOn)
{
    // Another program stopped in the middle of its change for three seconds;
    // this one changes three values meanwhile and then ends.
    const QString file = storeFile("Stopped");
    testsupport::writeFile(file, "[Location]\r\nOld=0\r\n");
    testsupport::StoppedHolder holder(file, "[Holder]\r\nKey=1\r\n");
    ASSERT_TRUE(holder.stopped());
    std::thread resumer([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        EXPECT_TRUE(holder.resume());
    });
    for (int i = 1; i <= 3; ++i)
        settings::write("Stopped", "Location", "Key" + QString::number(i), QString::number(i));
    settings::writeKeptChanges();
    resumer.join();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(settings::read("Stopped", "Location", "Key" + QString::number(i)), QString::number(i)) << i;
    EXPECT_EQ(settings::read("Stopped", "Holder", "Key"), QStringLiteral("1"));
    EXPECT_EQ(settings::read("Stopped", "Location", "Old"), QStringLiteral("0"));
    EXPECT_TRUE(testsupport::scriptedUi().calls().empty());
}

TEST(Settings, AKeptChangeNeverOverwritesAValueAnotherProcessStoredAfterIt)
{
    // This process changes the store while another holds its lock, stopped,
    // and keeps its changes; that one goes on, a third process changes some
    // of the same values and ends, and this one ends. A value the third
    // stored is newer than this process's change of it and stays; every
    // other change lands, and what this process saw before its end is what
    // its end stored. A change this process makes again after the third's,
    // while the store is held once more, is the newest and lands.
    struct Case {
        const char* what;
        std::function<void(const QString& app)> mine;
        std::function<void(const QString& app)> others;
        std::function<void(const QString& app)> mineAgain; // none: this process changes nothing more
        QByteArray stored;
    };
    const std::vector<Case> cases = {
        {"a write, a removal, a default and a published value",
         [](const QString& app) {
             settings::write(app, "S", "Newer", "1");
             settings::write(app, "S", "Mine", "1");
             settings::remove(app, "S", "Removed");
             settings::remove(app, "S", "Gone");
             settings::writeDefaults(app, {{"S", "Default", "1"}, {"S", "Filled", "1"}}, {{"S", "Published", "1"}});
             settings::write(app, "S", "Mine", "3"); // the last change of a value counts
         },
         [](const QString& app) {
             settings::write(app, "S", "Newer", "2");
             settings::write(app, "S", "Removed", "2");
             settings::write(app, "S", "Default", "2");
         },
         {},
         "[S]\r\nNewer=2\r\nMine=3\r\nRemoved=2\r\nDefault=2\r\nFilled=1\r\nPublished=1\r\n"},
        {"a clear",
         [](const QString& app) {
             settings::clear(app);
             settings::write(app, "S", "Mine", "1");
         },
         [](const QString& app) {
             settings::write(app, "S", "Newer", "2");
             settings::write(app, "S", "Added", "2");
         },
         {},
         "[S]\r\nNewer=2\r\nAdded=2\r\nMine=1\r\n"},
        {"a value changed again after another process stored it",
         [](const QString& app) {
             settings::write(app, "S", "Mine", "1");
             settings::remove(app, "S", "Gone");
         },
         [](const QString& app) {
             settings::write(app, "S", "Mine", "2");
             settings::write(app, "S", "Gone", "2");
         },
         [](const QString& app) {
             settings::write(app, "S", "Mine", "3");
             settings::remove(app, "S", "Gone");
         },
         "[S]\r\nNewer=0\r\nMine=3\r\nRemoved=0\r\n"},
    };
    const QStringList keys = {"Newer", "Mine", "Removed", "Gone", "Default", "Filled", "Published", "Added"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString app = "Order" + QString::number(++n);
        const QString file = storeFile(app);
        testsupport::writeFile(file, "[S]\r\nNewer=0\r\nMine=0\r\nRemoved=0\r\nGone=0\r\n");
        testsupport::StoppedHolder holder(file, {});
        ASSERT_TRUE(holder.stopped());
        c.mine(app);
        ASSERT_TRUE(holder.resume());
        ASSERT_TRUE(testsupport::runInProcessesAtOnce(1, [&](int) {
            settings::forgetTroublesForTesting(); // a program of its own, which kept nothing
            c.others(app);
            settings::writeKeptChanges();
        }));
        if (c.mineAgain) {
            testsupport::StoppedHolder again(file, {});
            ASSERT_TRUE(again.stopped());
            c.mineAgain(app);
            ASSERT_TRUE(again.resume());
        }
        std::vector<std::optional<QString>> seen;
        for (const QString& key : keys)
            seen.push_back(settings::read(app, "S", key));
        settings::writeKeptChanges(); // as this program ends
        EXPECT_EQ(testsupport::readFile(file), c.stored);
        for (int i = 0; i < keys.size(); ++i)
            EXPECT_EQ(settings::read(app, "S", keys[i]), seen[i]) << keys[i].toStdString();
    }
    EXPECT_TRUE(testsupport::scriptedUi().calls().empty()) << "the newer value is simply kept";
}

TEST(Settings, ChangesTheEndCannotWriteEitherAreToldOnce)
{
    const QString file = storeFile("Never");
    testsupport::LockHeldElsewhere holder(file);
    ASSERT_TRUE(holder.held());
    settings::write("Never", "General", "Key", "1");
    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    settings::writeKeptChanges(std::chrono::milliseconds(100));
    const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    const QString shown = QDir::toNativeSeparators(file);
    testsupport::expectToldTheUser(boxes[0], "Another program keeps the settings file " + shown, shown,
                                   "could not be saved");
    // They are given up: nothing is kept nor told again.
    EXPECT_FALSE(settings::read("Never", "General", "Key").has_value());
    settings::writeKeptChanges(std::chrono::milliseconds(100));
    EXPECT_EQ(testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox).size(), 1u);
}

TEST(Settings, ChangesTheEndCannotWriteForTheirDiskAreNeverToldAsKeptBusy)
{
    // The store's disk refuses the changes the end writes: kept since the
    // disk refused them in the run, or kept for a holder that was stuck then
    // and has gone since. The user hears of the disk once, never that another
    // program keeps the store busy, which none does.
    for (const testsupport::Surrounding fault :
         {testsupport::Surrounding::FullDisk, testsupport::Surrounding::ReadOnlyDisk}) {
        for (const bool keptForAHolder : {false, true}) {
            SCOPED_TRACE(testsupport::nameOf(fault)
                         + (keptForAHolder ? ", kept for a holder" : ", refused in the run"));
            settings::forgetTroublesForTesting();
            testsupport::scriptedUi().reset();
            testsupport::SurroundingFault disk(fault);
            const ConfigHome home(disk.path("config"));
            const QString file = storeFile("AtTheEnd");
            testsupport::writeFile(file, "[S]\r\nOld=0\r\n");
            if (keptForAHolder) {
                testsupport::LockHeldElsewhere holder(file);
                ASSERT_TRUE(holder.held());
                settings::write("AtTheEnd", "S", "Key", "1");
            }
            ASSERT_TRUE(disk.lay());
            testsupport::scriptedUi().answerMessageBox(platform::vbOK);
            if (!keptForAHolder)
                settings::write("AtTheEnd", "S", "Key", "1");
            settings::writeKeptChanges(); // as the program ends
            const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
            testsupport::expectToldRefusal(boxes, {file, QFileInfo(file).path()}, fault);
            EXPECT_EQ(boxes.size(), 1u) << "the disk's refusal alone";
            EXPECT_EQ(testsupport::readFile(file), "[S]\r\nOld=0\r\n");
        }
    }
}

TEST(Settings, AFaultTheEndMeetsInOneStoreIsReportedAndTheOthersAreStillWritten)
{
    // Both stores keep a change of the run: a stuck program held them.
    const QString faulty = storeFile("EndFault");
    const QString sound = storeFile("EndSound");
    {
        const testsupport::LockHeldElsewhere faultyHolder(faulty);
        const testsupport::LockHeldElsewhere soundHolder(sound);
        ASSERT_TRUE(faultyHolder.held() && soundHolder.held());
        settings::write("EndFault", "Location", "Key", "1");
        settings::write("EndSound", "Location", "Key", "2");
    }
    // The end's replacement of the first one fails with an error of the
    // system that is a fault of the program.
    platform::fileops::setFaultHook([](platform::fileops::Op op, const QString& path) {
        return op == platform::fileops::Op::Rename && QFileInfo(path).fileName() == "EndFault.ini" ? EBADF : 0;
    });
    const auto noMoreFaults = qScopeGuard([] { platform::fileops::setFaultHook({}); });
    settings::writeKeptChanges();
    EXPECT_EQ(settings::read("EndSound", "Location", "Key"), QStringLiteral("2"));
    EXPECT_FALSE(settings::read("EndFault", "Location", "Key").has_value()) << "kept after the end";
    const auto reports = testsupport::reportedErrors().take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].label, QStringLiteral("writeKeptChanges"));
}

TEST(Settings, ChangesOfTwoProcessesAreAllKeptWhenOnesDiskIsSlow)
{
    // One writer's disk takes long to force some of its files to the disk, as
    // a busy disk, a USB stick or a network home folder does; the other waits
    // its turn. Neither loses a change, neither keeps the other out for good.
    constexpr int kKeys = 24;
    for (const int slowMs : {400, 1500}) {
        SCOPED_TRACE(slowMs);
        const QString app = "Slowed" + QString::number(slowMs);
        QFile::remove(settings::filePath(app));
        ASSERT_TRUE(testsupport::runInProcessesAtOnce(2, [&](int child) {
            int flushes = 0;
            if (child == 0)
                platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString&) {
                    if (op == platform::fileops::Op::Flush && ++flushes % 6 == 3)
                        std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
                    return 0;
                });
            for (int i = 0; i < kKeys; ++i)
                settings::write(app, "Process" + QString::number(child), "Key" + QString::number(i),
                                QString::number(i));
            settings::writeKeptChanges(); // as the program ends
            if (!testsupport::scriptedUi().calls().empty())
                throw std::runtime_error("told the user");
        }));
        int kept = 0;
        for (int child = 0; child < 2; ++child)
            for (int i = 0; i < kKeys; ++i)
                kept += settings::read(app, "Process" + QString::number(child), "Key" + QString::number(i))
                    == QString::number(i);
        EXPECT_EQ(kept, 2 * kKeys);
    }
}

TEST(Settings, TheFileIsKeptWhereAndHowEarlierVersionsKeptIt)
{
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    EXPECT_EQ(settings::filePath("QELM_SET"), config + "/QELM/QELM_SET.ini");
    // What QSettings wrote reads as it was, and what the store writes reads
    // back in QSettings: folders, numbers, Booleans and texts with the
    // characters its escaping handles.
    const std::vector<std::pair<QString, QString>> values = {
        {"FileInfo", "/home/user/My Steps/日本語"}, {"General", "True"}, {"Location", "-1200"},      {"General", "1.5"},
        {"Odd", " a, b; c=d \"q\" \\ @x "},         {"Odd", "@at"},      {"Odd", "tab\there\nline"},
    };
    {
        QSettings old(QSettings::IniFormat, QSettings::UserScope, "QELM", "Written");
        for (size_t i = 0; i < values.size(); ++i)
            old.setValue(values[i].first + "/Key" + QString::number(i), values[i].second);
        old.sync();
        ASSERT_EQ(old.status(), QSettings::NoError);
    }
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(settings::read("Written", values[i].first, "Key" + QString::number(i)), values[i].second) << i;
    settings::clear("Written");
    for (size_t i = 0; i < values.size(); ++i)
        settings::write("Written", values[i].first, "Key" + QString::number(i), values[i].second);
    const QSettings now(QSettings::IniFormat, QSettings::UserScope, "QELM", "Written");
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(now.value(values[i].first + "/Key" + QString::number(i)).toString(), values[i].second) << i;
    EXPECT_EQ(now.status(), QSettings::NoError);
}

TEST(Settings, AWriteIsSeenByTheNextReadAndKeepsTheOtherLines)
{
    const QString file = storeFile("Kept");
    testsupport::writeFile(file, "; notes of the user\n[FileInfo]\nPath=/a\n\n[%General]\nFlag=True\n");
    settings::write("Kept", "General", "Flag", "False");
    EXPECT_EQ(settings::read("Kept", "general", "flag"), QStringLiteral("False"));
    EXPECT_EQ(testsupport::readFile(file), "; notes of the user\n[FileInfo]\nPath=/a\n\n[%General]\nFlag=False\r\n");
    // The value it already holds leaves the file alone (no replacement, no sync).
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    settings::write("Kept", "General", "Flag", "False");
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // A write of another process (a file replaced whole, of the same size) is seen at once.
    testsupport::writeFile(file + ".new", "[%General]\nFlag=Fals2\n");
    ASSERT_TRUE(QFile::remove(file) && QFile::rename(file + ".new", file));
    EXPECT_EQ(settings::read("Kept", "General", "Flag"), QStringLiteral("Fals2"));
}

TEST(Settings, ADamagedFileIsSetAsideToldOnceAndTheDefaultsApply)
{
    struct Case {
        const char* what;
        QByteArray content;
    };
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 256);
    const std::vector<Case> cases = {
        {"binary garbage", garbage},
        {"NUL bytes after the text", QByteArray("[SETTING]\nMYPATH=/opt/a\n") + QByteArray(512, '\0')},
        {"a half-written header", "[FileInfo]\nPath=/a\n[Gene"},
        {"a half-written key", "[FileInfo]\nPath=/a\nPrevStd_ExtFil"},
        {"too large", "[FileInfo]\n" + QByteArray(settings::maxFileSize, ';')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::scriptedUi().reset();
        const QString file = storeFile("Damaged");
        testsupport::writeFile(file, c.content);
        testsupport::scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(settings::read("Damaged", "FileInfo", "Path").has_value());
        const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains(QDir::toNativeSeparators(file))) << boxes[0].text.toStdString();
        const QStringList aside = setAside("Damaged");
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(aside[0]));
        EXPECT_EQ(testsupport::readFile(QFileInfo(file).dir().filePath(aside[0])), c.content);
        // The store starts again from nothing, without another word.
        EXPECT_FALSE(QFile::exists(file));
        settings::write("Damaged", "FileInfo", "Path", "/b");
        EXPECT_EQ(settings::read("Damaged", "FileInfo", "Path"), QStringLiteral("/b"));
        EXPECT_EQ(testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox).size(), 1u);
        removeSetAside("Damaged");
    }
}

// A damaged file its disk keeps from being set aside (the disk can only be
// read) is no fault of the program: the one box of the settings folder says
// why and what mends it, and the defaults apply. Once the disk takes changes,
// the file is set aside and its damage told.
TEST(Settings, ADamagedFileThatCannotBeSetAsideIsToldOfItsFolderAndTheDefaultsApply)
{
    const QString file = storeFile("Damaged");
    const QByteArray damaged = "[FileInfo]\nPath=/a\nPrevStd_ExtFil";
    testsupport::writeFile(file, damaged);
    platform::fileops::setFaultHook(
        [](platform::fileops::Op op, const QString&) { return op == platform::fileops::Op::Rename ? EROFS : 0; });
    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(settings::read("Damaged", "FileInfo", "Path").has_value());
    EXPECT_FALSE(settings::read("Damaged", "FileInfo", "Path").has_value());
    platform::fileops::setFaultHook({});
    const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    testsupport::expectToldSettingsFolder(boxes[0], QFileInfo(file).path(),
                                          "Its disk can only be read. Make its disk writable.");
    EXPECT_EQ(testsupport::readFile(file), damaged);

    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(settings::read("Damaged", "FileInfo", "Path").has_value());
    EXPECT_EQ(setAside("Damaged").size(), 1);
    EXPECT_EQ(testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox).size(), 2u);
    removeSetAside("Damaged");
}

TEST(Settings, AnythingButAFileIsLeftAloneToldOnceAndReadsAsMissing)
{
    // Each entry is the store of the application named after its kind.
    const QString folder = QFileInfo(storeFile("Any")).path();
    for (const testsupport::UnusableFile& entry : testsupport::layOutUnusableFiles(folder, "ini", 0)) {
        // A missing file is a first start's store; root reads the unreadable one.
        if (testsupport::isMissing(entry) || testsupport::isUnreadable(entry))
            continue;
        SCOPED_TRACE(entry.kind);
        const QString app = QFileInfo(entry.path).completeBaseName();
        ASSERT_EQ(settings::filePath(app), entry.path);
        const QStringList before = testsupport::folderRecord(folder);
        testsupport::scriptedUi().reset();
        testsupport::scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(settings::read(app, "FileInfo", "Path").has_value());
        // Every change is skipped without a word more.
        settings::write(app, "FileInfo", "Path", "/a");
        settings::writeDefaults(app, {{"General", "Flag", "True"}});
        settings::remove(app, "FileInfo", "Path");
        settings::clear(app);
        EXPECT_FALSE(settings::read(app, "General", "Flag").has_value());
        const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        const QString path = QDir::toNativeSeparators(entry.path);
        testsupport::expectToldTheUser(boxes[0], "The settings file " + path, path, testsupport::toldAs(entry));
        EXPECT_TRUE(boxes[0].text.section(path, 1).contains(testsupport::toldAs(entry))) << boxes[0].text.toStdString();
        EXPECT_EQ(testsupport::folderRecord(folder), before);
    }
}

TEST(Settings, AFileThatCannotBeWrittenIsToldOnceAndTheChangesHoldInMemory)
{
    // A read-only disk, a full one, a folder without permission, a folder
    // gone: the file (or, at a first start, the folder) stays as it was, the
    // program runs on what it read and changed, and every change goes on
    // without a fault. Those are told of the folder; a failing disk and a
    // file marked read-only (no call fails: error 0) are told of the file.
    // Each box says the problem, then the remedy of that cause, which mends
    // it where it is, as the user chooses neither its name nor its place.
    std::vector<testsupport::SurroundingsRefusal> faults(std::begin(testsupport::kSurroundingsRefusals),
                                                         std::end(testsupport::kSurroundingsRefusals));
    faults.push_back({ENOENT, "", "It does not exist. Make the folder."});
    faults.push_back({EIO, "Its disk failed to read or write it. Check the disk, then try again."});
    faults.push_back({EBUSY, "The system reports: Device or resource busy. Wait a moment, then try again."});
    faults.push_back({0, "It is marked read-only. Allow changes to it."});
    for (const testsupport::SurroundingsRefusal& fault : faults) {
        const bool markedReadOnly = fault.error == 0;
        for (const bool firstStart : {true, false}) {
            if (markedReadOnly && firstStart)
                continue; // a first start makes the file
            SCOPED_TRACE((markedReadOnly ? std::string("marked read-only") : std::string(std::strerror(fault.error)))
                         + (firstStart ? ", first start" : ", a store"));
            settings::forgetTroublesForTesting();
            testsupport::scriptedUi().reset();
            const QString file = settings::filePath("Refused");
            QDir(QFileInfo(file).path()).removeRecursively();
            if (!firstStart)
                testsupport::writeFile(storeFile("Refused"), "[Location]\r\nOld=0\r\n");
            const QByteArray before = testsupport::readFile(file);
            platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString&) {
                return op == platform::fileops::Op::Open ? fault.error : 0;
            });
            if (markedReadOnly)
                QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            testsupport::scriptedUi().answerMessageBox(platform::vbOK);
            settings::writeDefaults("Refused", {{"Location", "Default", "1"}});
            settings::write("Refused", "Location", "Key", "2");
            settings::remove("Refused", "Location", "Old");
            settings::write("AnotherStore", "Location", "Key", "2"); // of the same folder: no word more
            EXPECT_EQ(settings::read("Refused", "Location", "Default"), QStringLiteral("1"));
            EXPECT_EQ(settings::read("Refused", "Location", "Key"), QStringLiteral("2"));
            EXPECT_FALSE(settings::read("Refused", "Location", "Old").has_value());
            EXPECT_EQ(testsupport::readFile(file), firstStart ? QByteArray() : before);
            const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
            ASSERT_EQ(boxes.size(), 1u);
            if (fault.folderTold) {
                testsupport::expectToldSettingsFolder(boxes[0], QFileInfo(file).path(),
                                                      QLatin1String(fault.folderTold));
            } else {
                const QString shown = QDir::toNativeSeparators(file);
                testsupport::expectToldTheUser(
                    boxes[0], "The settings file " + shown + " cannot be written. " + fault.told + "\r\n", shown,
                    "This program goes on with the settings held for this run");
                EXPECT_TRUE(boxes[0].text.endsWith("is saved once the settings can be written."))
                    << boxes[0].text.toStdString();
            }
            // Once the cause is mended, the next change writes them all, without a word.
            platform::fileops::setFaultHook({});
            if (markedReadOnly)
                QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            settings::write("Refused", "Location", "Next", "3");
            EXPECT_EQ(testsupport::readFile(file), "[Location]\r\nDefault=1\r\nKey=2\r\nNext=3\r\n");
            EXPECT_EQ(testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox).size(), 1u);
        }
    }
}

// Stores of one folder marked read-only, each refused in turn by the
// program's changes: the one box of the run names every one of them, so that
// the user mends them all at once; a store that takes its changes is not named.
TEST(Settings, StoresMarkedReadOnlyAreNamedAllInTheOneBox)
{
    const QString first = storeFile("First");
    const QString second = storeFile("Second");
    const QString writable = storeFile("Writable");
    for (const QString& file : {first, second, writable})
        testsupport::writeFile(file, "[Location]\r\nOld=0\r\n");
    const auto markReadOnly = [&](bool readOnly) {
        for (const QString& file : {first, second})
            QFile::setPermissions(file,
                                  readOnly ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    markReadOnly(true);
    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    settings::write("First", "Location", "Key", "1");
    settings::write("Writable", "Location", "Key", "1");
    settings::write("Second", "Location", "Key", "2");
    markReadOnly(false);
    EXPECT_EQ(settings::read("Second", "Location", "Key"), QStringLiteral("2"));
    EXPECT_EQ(testsupport::readFile(second), "[Location]\r\nOld=0\r\n");
    const auto boxes = testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    testsupport::expectToldSettings(boxes[0],
                                    "The settings file " + QDir::toNativeSeparators(first)
                                        + " cannot be written. It is marked read-only. Allow changes to "
                                          "it.\r\nThe settings file "
                                        + QDir::toNativeSeparators(second)
                                        + " is marked read-only too. Allow changes to it.");
}

TEST(Settings, ChangesKeptForAFileThatCannotBeWrittenAreWrittenAtTheEndWhenItCanBe)
{
    const QString file = storeFile("Later");
    {
        testsupport::FailNthFileOperation fault(2, ENOSPC); // the temporary file's content
        testsupport::scriptedUi().answerMessageBox(platform::vbOK);
        settings::write("Later", "FileInfo", "Path", "/b");
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(testsupport::readFile(file), "");
    settings::writeKeptChanges();
    EXPECT_EQ(testsupport::readFile(file), "[FileInfo]\r\nPath=/b\r\n");
    EXPECT_EQ(testsupport::scriptedUi().callsOf(testsupport::UiCall::MessageBox).size(), 1u);
}

TEST(Settings, AFailureLeavesNoStateBehind)
{
    // A folder in the file's place, once it is gone, leaves the store working.
    const QString file = storeFile("Recovers");
    settings::write("Recovers", "FileInfo", "Path", "/a");
    EXPECT_EQ(settings::read("Recovers", "FileInfo", "Path"), QStringLiteral("/a"));
    ASSERT_TRUE(QFile::remove(file) && QDir().mkpath(file));
    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(settings::read("Recovers", "FileInfo", "Path").has_value());
    QDir().rmdir(file);
    settings::write("Recovers", "FileInfo", "Path", "/b");
    EXPECT_EQ(settings::read("Recovers", "FileInfo", "Path"), QStringLiteral("/b"));
}

TEST(Settings, AThousandReadsStayFast)
{
    const QString app = "Fast";
    for (int i = 0; i < 40; ++i)
        settings::write(app, "Section" + QString::number(i % 4), "Key" + QString::number(i),
                        "/some/folder/" + QString::number(i));
    // Processor time of this thread, so that a busy machine does not count.
    const auto cpuMs = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    const qint64 start = cpuMs();
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(
            settings::read(app, "Section" + QString::number(i % 4), "Key" + QString::number(i % 40)).has_value());
    const qint64 ms = cpuMs() - start;
    RecordProperty("thousand_reads_ms", static_cast<int>(ms));
    std::printf("1000 reads: %lld ms\n", static_cast<long long>(ms));
    EXPECT_LT(ms, 500);
}
