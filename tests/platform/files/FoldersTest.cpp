#include "platform/files/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace folders = platform::folders;

TEST(Folders, ProgramAndInstallFoldersAreWhereTheFilesAre)
{
    EXPECT_EQ(QDir(folders::programFolder()), QDir(QCoreApplication::applicationDirPath()));
    EXPECT_TRUE(QFileInfo::exists(QDir(folders::installFolder()).filePath("libQelPlatform.so")));
}

TEST(Folders, TheWorkingFolderIsPrivateToTheProcess)
{
    const QString working = folders::workingFolder();
    EXPECT_EQ(working, folders::workingFolder()); // one folder for the whole run
    const QFileInfo info(working);
    ASSERT_TRUE(info.isDir());
    EXPECT_TRUE(working.startsWith(QDir::tempPath()));
    EXPECT_EQ(info.permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                     | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
}

TEST(Folders, TheLibraryFolderCanBeRedirected)
{
    const QString saved = folders::libraryFolder();
    folders::setLibraryFolderForTesting("/some/where");
    EXPECT_EQ(folders::libraryFolder(), QStringLiteral("/some/where"));
    folders::setLibraryFolderForTesting("");
    EXPECT_EQ(QDir(folders::libraryFolder()), QDir(folders::installFolder())); // the build folder is writable
    folders::setLibraryFolderForTesting(saved);
}

// Copies of a program started side by side each take the setting archive out
// into a folder of their own, never into the shared library folder.
TEST(Folders, TheSettingFilesOfARunAreInItsPrivateFolder)
{
    const QString saved = folders::libraryFolder();
    folders::setLibraryFolderForTesting("");
    EXPECT_EQ(folders::settingFilesFolder(), folders::workingFolder());
    EXPECT_NE(QDir(folders::settingFilesFolder()), QDir(folders::libraryFolder()));
    folders::setLibraryFolderForTesting(saved);
    EXPECT_EQ(folders::settingFilesFolder(), saved);
}

TEST(Folders, WritableIsWhatTheSystemAllowsThisProcess)
{
    QTemporaryDir dir;
    EXPECT_TRUE(folders::isWritableFolder(dir.path()));
    EXPECT_FALSE(folders::isWritableFolder(dir.filePath("missing")));
    // Without write bits only root may still create files there.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(folders::isWritableFolder(dir.path()), ::geteuid() == 0);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A test names a folder that counts as closed whoever runs it.
    folders::setUnwritableFolderForTesting(dir.path());
    EXPECT_FALSE(folders::isWritableFolder(dir.path()));
    EXPECT_FALSE(folders::isWritableFolder(dir.path() + "/"));
    folders::setUnwritableFolderForTesting({});
    EXPECT_TRUE(folders::isWritableFolder(dir.path()));
}

TEST(Folders, TheWorkingFoldersOfDeadRunsAreRemoved)
{
    // A process id that is certainly dead: a child that has ended and was reaped.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const QDir temp(QDir::tempPath());
    const QString dead = temp.filePath(QStringLiteral("qelm-%1-aB3xYz").arg(child));
    const QString live = temp.filePath(QStringLiteral("qelm-%1-aB3xYz").arg(::getppid()));
    // Names that only look like a working folder's are never ours to remove.
    QStringList others;
    for (const QString& name :
         {QStringLiteral("qelm-%1-notours"), QStringLiteral("qelm-%1-aB3xY"), QStringLiteral("qelm-%1-aB3x-z"),
          QStringLiteral("qelm-0%1-aB3xYz"), QStringLiteral("qelm-%1x-aB3xYz"), QStringLiteral("qelm-%1-aB3xYz-")})
        others << temp.filePath(name.arg(child));
    others << temp.filePath(QStringLiteral("qelm--aB3xYz")) << temp.filePath(QStringLiteral("qelm-12345678901-aB3xYz"));
    for (const QString& folder : QStringList{dead, live} + others) {
        ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
        QFile file(folder + "/inner/copy.stg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    platform::folders::removeDeadWorkingFolders();
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(live + "/inner/copy.stg"));
    for (const QString& other : others) {
        EXPECT_TRUE(QFileInfo::exists(other + "/inner/copy.stg")) << other.toStdString();
        QDir(other).removeRecursively();
    }
    QDir(live).removeRecursively();
}

// Both programs, started together on a fresh account, make the same missing
// folders at the same moment: a folder the other one made just before this
// one's last step is there as asked, no refusal. Several makers of deep
// paths, released together, meet on that step every time.
TEST(Folders, AFolderAnotherMakesAtTheSameMomentIsMade)
{
    constexpr int kMakers = 8;
    constexpr int kRounds = 20;
    const QTemporaryDir dir;
    for (int round = 0; round < kRounds; ++round) {
        const QString deep = dir.filePath(QStringLiteral("round%1/a/b/c/d/e").arg(round));
        std::latch start(kMakers);
        std::vector<int> errors(kMakers, -1);
        std::vector<std::thread> makers;
        for (int i = 0; i < kMakers; ++i)
            makers.emplace_back([&, i] {
                start.arrive_and_wait();
                errors[i] = folders::makeFolderPath(deep);
            });
        for (std::thread& maker : makers)
            maker.join();
        for (int i = 0; i < kMakers; ++i)
            EXPECT_EQ(errors[i], 0) << "round " << round << ", maker " << i << ": " << std::strerror(errors[i]);
        EXPECT_TRUE(QFileInfo(deep).isDir()) << round;
    }
}

// A file where a folder belongs, at its own name or at a folder's on its way,
// is found by walking up the path, takes no file, and is no folder made: each
// answers why (ENOTDIR), so that what is written there is refused naming it.
TEST(Folders, AFileWhereAFolderBelongsIsFoundAndNoFolderIsMadeThere)
{
    const QTemporaryDir dir;
    const QString plain = dir.filePath("plain");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("folder")));
    const struct {
        const char* what;
        QString folder;
        QString inTheWay;
        int made; // makeFolderPath's answer
    } cases[] = {
        {"a file at its name", plain, plain, ENOTDIR},
        {"a file on its way", dir.filePath("plain/a/b"), plain, ENOTDIR},
        {"a folder", dir.filePath("folder"), {}, 0},
        {"a folder to be made", dir.filePath("folder/new/deeper"), {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(folders::fileInTheWay(c.folder).toStdString(), c.inTheWay.toStdString());
        EXPECT_EQ(folders::makeFolderPath(c.folder), c.made);
        errno = 0;
        EXPECT_EQ(folders::isWritableFolder(c.folder), c.made == 0);
        EXPECT_EQ(errno, c.made);
    }
    EXPECT_TRUE(QFileInfo(plain).isFile());
}
