/*
 * Checks where SingleInstance keeps its lock files and when a lock makes an instance not the
 * first. RuntimeFolderVariable sets XDG_RUNTIME_DIR for each case. lockFolder uses the runtime
 * folder when it names a 0700 folder. Otherwise, in these cases, it uses a folder owned by the
 * effective user and not writable by others, which is neither the system temporary folder nor the
 * shared one. A lock file left in the temporary folder does not stop the first instance, and
 * releaseHeldLocks removes the lock files of instances still alive.
 */
#include "platform/SingleInstance.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets XDG_RUNTIME_DIR (or unsets it, for "") for one test and restores it.
class RuntimeFolderVariable {
public:
    // old_ and had_ are read before any change. had_ tells an unset variable from an empty one, so
    // the destructor restores exactly the former state.
    explicit RuntimeFolderVariable(const QByteArray& value)
        : old_(qgetenv("XDG_RUNTIME_DIR")), had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        if (value.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", value);
    }
    ~RuntimeFolderVariable()
    {
        if (had_)
            qputenv("XDG_RUNTIME_DIR", old_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    // Copying is deleted, since two copies would each restore the variable.
    RuntimeFolderVariable(const RuntimeFolderVariable&) = delete;
    RuntimeFolderVariable& operator=(const RuntimeFolderVariable&) = delete;

private:
    QByteArray old_;
    bool had_;
};

} // namespace

TEST(SingleInstance, TheLockIsInAFolderOfTheUsersOwnWithoutAPrivateRuntimeFolder)
{
    QTemporaryDir shared;
    // 01777 makes a world-writable folder with the sticky bit, as a shared temporary folder has,
    // and 0700 below makes one only its owner can use.
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    QTemporaryDir privateFolder;
    ASSERT_EQ(::chmod(QFile::encodeName(privateFolder.path()).constData(), 0700), 0);
    struct Case {
        const char* what;
        QByteArray runtime;
        bool runtimeUsed;
    } const cases[] = {
        {"unset", "", false},
        {"a shared folder", QFile::encodeName(shared.path()), false},
        {"a missing folder", QFile::encodeName(shared.path()) + "/missing", false},
        {"a private folder", QFile::encodeName(privateFolder.path()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RuntimeFolderVariable variable(c.runtime);
        const QString folder = platform::SingleInstance::lockFolder();
        if (c.runtimeUsed) {
            EXPECT_EQ(folder, privateFolder.path());
            continue;
        }
        EXPECT_NE(QDir(folder), QDir(QDir::tempPath()));
        EXPECT_NE(QDir(folder), QDir(shared.path()));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_FALSE(st.st_mode & S_IWOTH);
    }
}

TEST(SingleInstance, ALockPlantedInTheSharedTemporaryFolderDoesNotStopTheProgram)
{
    const RuntimeFolderVariable variable("");
    // With the variable unset, the lock folder is not the temporary folder (the first test checks
    // this), so the instances do not use this planted file.
    const QString planted = QDir(QDir::tempPath()).filePath(QStringLiteral("QELM_PLANTED_test.lock"));
    // A lock as a running process (here: process 1) holds it.
    testsupport::writeFile(planted, "1\nQELM_PLANTED_test\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    {
        const platform::SingleInstance first(QStringLiteral("QELM_PLANTED_test"));
        EXPECT_TRUE(first.isFirst());
        const platform::SingleInstance second(QStringLiteral("QELM_PLANTED_test"));
        EXPECT_FALSE(second.isFirst());
    }
    QFile::remove(planted);
}

TEST(SingleInstance, AnEndGivesBackTheLocksHeldNowAndTouchesNoneThatIsGone)
{
    QTemporaryDir runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    const RuntimeFolderVariable variable(QFile::encodeName(runtime.path()));
    const QString lock = QDir(runtime.path()).filePath(QStringLiteral("QELM_held_test.lock"));
    {
        // This instance is destroyed before releaseHeldLocks runs, so its lock is no longer held
        // then.
        const platform::SingleInstance gone(QStringLiteral("QELM_gone_test"));
        EXPECT_TRUE(gone.isFirst());
    }
    const platform::SingleInstance held(QStringLiteral("QELM_held_test"));
    ASSERT_TRUE(held.isFirst());
    ASSERT_TRUE(QFile::exists(lock));

    platform::SingleInstance::releaseHeldLocks();

    EXPECT_FALSE(QFile::exists(lock));
    // After the release a new instance of the same name is first, even though held is still in
    // scope.
    EXPECT_TRUE(platform::SingleInstance(QStringLiteral("QELM_held_test")).isFirst());
}
