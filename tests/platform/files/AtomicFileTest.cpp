#include "platform/files/AtomicFile.h"

#include "FileFaults.h"
#include "TestFiles.h"
#include "platform/ProgramEnd.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileRefusal.h"
#include "platform/files/Folders.h"
#include "platform/files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using testsupport::errorOf;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

int32_t errorOfReplacing(const QString& path, const QByteArray& content)
{
    return errorOf([&] { platform::replaceFile(path, content); });
}

// Sets the process's file creation mask for one test and restores it.
class CreationMask {
public:
    explicit CreationMask(mode_t mask) : old_(::umask(mask)) {}
    ~CreationMask() { ::umask(old_); }
    CreationMask(const CreationMask&) = delete;
    CreationMask& operator=(const CreationMask&) = delete;

private:
    mode_t old_;
};

// Every file of the folder, hidden ones too, by name with its bytes.
std::map<std::string, std::string> filesIn(const QDir& folder)
{
    std::map<std::string, std::string> files;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        files[name.toStdString()] = readFile(folder.filePath(name)).toStdString();
    return files;
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

} // namespace

TEST(AtomicFile, ReplacesAndCreatesWholeFiles)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("t.etb");
    writeFile(target, "old");
    platform::replaceFile(target, "new content");
    EXPECT_EQ(readFile(target), QByteArray("new content"));
    platform::replaceFile(dir.filePath("fresh.bin"), "x");
    EXPECT_EQ(readFile(dir.filePath("fresh.bin")), QByteArray("x"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary left behind
}

TEST(AtomicFile, FailuresLeaveTheTargetsAsTheyWere)
{
    QTemporaryDir dir;
    const QString table = dir.filePath("t.stg");
    const QString sek = dir.filePath("t.SEK");
    writeFile(table, "table");
    writeFile(sek, "sek");
    QFile(sek).setPermissions(QFileDevice::ReadOwner);

    platform::FileReplacement pair;
    pair.stage(table, "new table");
    EXPECT_THROW(pair.stage(sek, "new sek"), platform::RuntimeError);
    EXPECT_EQ(readFile(table), QByteArray("table")); // nothing committed before everything was prepared
    EXPECT_EQ(readFile(sek), QByteArray("sek"));

    EXPECT_THROW(platform::replaceFile(dir.filePath("no/such/folder/x"), "x"), platform::RuntimeError);
}

TEST(AtomicFile, EveryFailingOperationKeepsTheOldFilesAndIsAnswered)
{
    struct Case {
        const char* name;
        QStringList targets; // relative to the folder; an empty old content means none
        QList<QByteArray> old;
    };
    const Case cases[] = {
        {"one file over an old one", {"t.etb"}, {QByteArray(50000, 'o')}},
        {"a new file", {"fresh.etb"}, {QByteArray()}},
        {"a table and its SEK", {"t.stg", "t.SEK"}, {"old table", "old sek"}},
        {"three files, one new", {"a.e", "b.e", "c.e"}, {"old a", QByteArray(), "old c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        auto prepare = [&] {
            for (qsizetype i = 0; i < c.targets.size(); ++i) {
                QFile::remove(dir.filePath(c.targets[i]));
                if (!c.old[i].isEmpty())
                    writeFile(dir.filePath(c.targets[i]), c.old[i]);
            }
        };
        auto save = [&] {
            platform::FileReplacement set;
            for (const QString& t : c.targets)
                set.stage(dir.filePath(t), "new " + t.toLatin1());
            try {
                set.commit();
            } catch (const platform::RuntimeError& e) {
                EXPECT_EQ(e.number(), platform::errDiskFull) << e.description().toStdString();
                EXPECT_TRUE(e.description().contains("No file was changed")) << e.description().toStdString();
                throw;
            }
            return true;
        };
        const int operations = testsupport::failEachFileOperation({dir.path()}, prepare, save, ENOSPC);
        EXPECT_GE(operations, 5 * static_cast<int>(c.targets.size()));
        for (const QString& t : c.targets)
            EXPECT_EQ(readFile(dir.filePath(t)), "new " + t.toLatin1());
        EXPECT_EQ(testsupport::snapshotOf(dir.path()).size(), static_cast<size_t>(c.targets.size()));
    }
}

TEST(AtomicFile, AFileThatCannotBePutBackIsNamedWithItsOldContent)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("t.stp"), "old step");
    writeFile(dir.filePath("t.BIN"), "old note");
    // The second file's rename fails, and so does putting the first one back.
    int renames = 0;
    platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString&) {
        return op == platform::fileops::Op::Rename && (++renames == 2 || renames == 3) ? EIO : 0;
    });
    platform::FileReplacement pair;
    {
        // Paths built on the heap and gone after staging: the replacement's own
        // copies are all that is left of them when the error is put together.
        auto step = std::make_unique<QString>(dir.filePath("t.stp"));
        auto note = std::make_unique<QString>(dir.filePath("t.BIN"));
        pair.stage(*step, "new step");
        pair.stage(*note, "new note");
    }
    try {
        pair.commit();
        ADD_FAILURE() << "committed";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::errDeviceIO);
        // One file: the words are of one.
        EXPECT_TRUE(e.description().contains("This file was replaced and could not be put back"))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("t.stp")) << e.description().toStdString();
        // The file whose replacement failed leads the message.
        EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(dir.filePath("t.BIN")) + ". "))
            << e.description().toStdString();
    }
    platform::fileops::setFaultHook({});
    EXPECT_EQ(readFile(dir.filePath("t.stp")), "new step");
    EXPECT_EQ(readFile(dir.filePath("t.BIN")), "old note");
    // The first file's old content is still on disk under its second name,
    // beside the journal (and its roll-back marker) that lets the next
    // recovery put it back.
    const auto files = testsupport::snapshotOf(dir.path());
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const auto& f) { return f.second == "old step"; }), 1);
    // Reading the file puts the set back, wholly old, and nothing is left.
    EXPECT_EQ(platform::readWholeFile(dir.filePath("t.BIN"), 100), "old note");
    EXPECT_EQ(readFile(dir.filePath("t.stp")), "old step");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"t.BIN", "t.stp"}));
}

// What a replacement meets of the user's surroundings is a refusal naming
// the file and saying what is wrong in the user's words, with the runtime
// error number that says what it is; an error the file layer does not expect
// stays a plain error, a fault of the program.
TEST(AtomicFile, RefusalsOfTheSurroundingsSayWhatIsWrongWithTheFile)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("locked"), "old");
    QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner);
    QDir(dir.path()).mkdir("folder");
    QFile::link(dir.filePath("missing/target"), dir.filePath("dangling"));
    // named: the file the refusal names, the one a link leads to.
    const auto expectRefused = [](const QString& path, const QString& named, int error, const char* reason) {
        try {
            platform::replaceFile(path, "new");
            ADD_FAILURE() << "no error";
        } catch (const platform::FileRefusal& refusal) {
            EXPECT_EQ(refusal.number(), error);
            EXPECT_EQ(refusal.path(), named);
            EXPECT_TRUE(refusal.reason().startsWith(QLatin1String(reason))) << refusal.reason().toStdString();
        } catch (const platform::RuntimeError& e) {
            ADD_FAILURE() << "a fault, not a refusal: " << e.description().toStdString();
        }
    };
    const struct {
        const char* name;
        QString path;
        QString named;
        int error;
        const char* reason;
    } cases[] = {
        {"a file marked read-only", dir.filePath("locked"), dir.filePath("locked"), platform::errPermissionDenied,
         "It is marked read-only."},
        {"a folder of that name", dir.filePath("folder"), dir.filePath("folder"), platform::errPathFileAccess,
         "It is a folder, not a file."},
        {"a missing folder", dir.filePath("no/such/folder/x"), dir.filePath("no/such/folder/x"),
         platform::errPathNotFound, "Its folder does not exist."},
        {"a link into a missing folder", dir.filePath("dangling"), dir.filePath("missing/target"),
         platform::errPathNotFound, "Its folder does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.path, c.named, c.error, c.reason);
    }
    EXPECT_EQ(readFile(dir.filePath("locked")), "old");

    const struct {
        int errnoValue;
        int error;
        const char* reason;
    } kinds[] = {
        {ENOSPC, platform::errDiskFull, "There is not enough room for it on its disk."},
        {EDQUOT, platform::errDiskFull, "There is not enough room for it on its disk."},
        {EFBIG, platform::errDiskFull, "There is not enough room for it on its disk."},
        {EROFS, platform::errPermissionDenied, "Its disk can only be read."},
        {EACCES, platform::errPermissionDenied, "You have no permission to change it or its folder."},
        {EIO, platform::errDeviceIO, "Its disk failed to read or write it."},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.errnoValue);
        testsupport::FailNthFileOperation fault(1, k.errnoValue);
        expectRefused(dir.filePath("new.etb"), dir.filePath("new.etb"), k.error, k.reason);
    }
    testsupport::FailNthFileOperation unexpected(1, EBADF);
    try {
        platform::replaceFile(dir.filePath("new.etb"), "new");
        ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(dynamic_cast<const platform::FileRefusal*>(&e), nullptr) << e.description().toStdString();
        EXPECT_EQ(e.number(), platform::errPathFileAccess);
    }
}

TEST(AtomicFile, LinksAreWrittenThroughAndStay)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("real");
    writeFile(dir.filePath("real/t.etb"), "old");
    ASSERT_TRUE(QFile::link("real/t.etb", dir.filePath("link.etb")));
    platform::replaceFile(dir.filePath("link.etb"), "new");
    EXPECT_TRUE(QFileInfo(dir.filePath("link.etb")).isSymLink());
    EXPECT_EQ(readFile(dir.filePath("real/t.etb")), "new");
    EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"t.etb"});
}

namespace {

// Gives a file or link to another user (nobody); only root can.
bool giveToAnotherUser(const QString& path) { return ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0; }

} // namespace

// Whoever may write into a folder could put a link there to make this user's
// save write into a file of this user's elsewhere: a link another user made is
// never followed, whatever the folder's mode; this user's own link is. A pair
// with such a link fails whole and leaves nothing behind.
TEST(AtomicFile, ALinkAnotherUserPlantedIsNotFollowedWhateverTheFolder)
{
    const struct {
        const char* what;
        mode_t mode;
    } folders[] = {
        {"a shared sticky folder", 01777},
        {"a group's folder, not sticky", 0775},
        {"a private folder", 0755},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.what);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("shared");
        const QString shared = dir.filePath("shared");
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), f.mode), 0);
        writeFile(dir.filePath("victim.BIN"), "old");
        const QString planted = shared + "/t.BIN";
        const QString own = shared + "/mine.BIN";
        ASSERT_TRUE(QFile::link(dir.filePath("victim.BIN"), planted));
        ASSERT_TRUE(QFile::link(dir.filePath("victim.BIN"), own));
        writeFile(shared + "/t.stp", "old steps");
        if (!giveToAnotherUser(planted))
            GTEST_SKIP() << "a link can be given to another user only by root";
        try {
            platform::replaceFile(planted, "new");
            ADD_FAILURE() << "written through";
        } catch (const platform::FileRefusal& refusal) {
            EXPECT_EQ(refusal.number(), platform::errPermissionDenied);
            EXPECT_EQ(refusal.path(), planted);
            EXPECT_TRUE(refusal.reason().startsWith("It is a link another user made"))
                << refusal.reason().toStdString();
        }
        EXPECT_EQ(testsupport::errorOf([&] {
                      platform::FileReplacement pair;
                      pair.stage(shared + "/t.stp", "new steps");
                      pair.stage(planted, "new notes");
                      pair.commit();
                  }),
                  platform::errPermissionDenied);
        EXPECT_EQ(readFile(dir.filePath("victim.BIN")), "old");
        EXPECT_EQ(readFile(shared + "/t.stp"), "old steps");
        EXPECT_EQ(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{"mine.BIN", "t.BIN", "t.stp"}));
        // This user's own link in the same folder is followed.
        platform::replaceFile(own, "mine");
        EXPECT_EQ(readFile(dir.filePath("victim.BIN")), "mine");
        EXPECT_TRUE(QFileInfo(own).isSymLink());
    }
}

// A companion another user put first in a sticky folder that is not this
// user's is theirs: the pair is refused before anything is written, and
// nothing is left behind that this user could not remove.
TEST(AtomicFile, AnotherUsersCompanionInAStickyFolderIsRefusedLeavingNothing)
{
    QTemporaryDir dir;
    const QString shared = dir.filePath("shared");
    QDir(dir.path()).mkdir("shared");
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    writeFile(shared + "/t.stp", "old steps");
    writeFile(shared + "/t.BIN", "their notes");
    if (!giveToAnotherUser(shared) || !giveToAnotherUser(shared + "/t.BIN"))
        GTEST_SKIP() << "a file can be given to another user only by root";
    EXPECT_EQ(testsupport::errorOf([&] {
                  platform::FileReplacement pair;
                  pair.stage(shared + "/t.stp", "new steps");
                  pair.stage(shared + "/t.BIN", "new notes");
                  pair.commit();
              }),
              platform::errPermissionDenied);
    EXPECT_EQ(readFile(shared + "/t.stp"), "old steps");
    EXPECT_EQ(readFile(shared + "/t.BIN"), "their notes");
    EXPECT_EQ(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), (QStringList{"t.BIN", "t.stp"}));
}

// In a folder others may write into that is not sticky, a file of another
// user's is replaced as any other; its old content is kept aside as a copy
// of this user's, never as a second name of their file, so that whatever a
// failure or a kill leaves is removed (recovery leaves other users' files alone).
TEST(AtomicFile, AnotherUsersFileIsKeptAsideAsACopyThatCanBeRemoved)
{
    QTemporaryDir dir;
    const QString shared = dir.filePath("shared");
    QDir(dir.path()).mkdir("shared");
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0775), 0);
    auto prepare = [&] {
        writeFile(shared + "/t.stp", "old steps");
        writeFile(shared + "/t.BIN", "their notes");
        ASSERT_TRUE(giveToAnotherUser(shared + "/t.BIN"));
    };
    writeFile(shared + "/probe", "");
    if (!giveToAnotherUser(shared + "/probe"))
        GTEST_SKIP() << "a file can be given to another user only by root";
    QFile::remove(shared + "/probe");
    auto save = [&] {
        platform::FileReplacement pair;
        pair.stage(shared + "/t.stp", "new steps");
        pair.stage(shared + "/t.BIN", "new notes");
        pair.commit();
        return true;
    };
    testsupport::sweepEachFileOperation({shared}, prepare, save);
    EXPECT_EQ(readFile(shared + "/t.BIN"), "new notes");
}

TEST(AtomicFile, OneFileCannotBeTwoFilesOfASet)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("t.BIN"), "old");
    ASSERT_TRUE(QFile::link(dir.filePath("t.BIN"), dir.filePath("alias.BIN")));
    platform::FileReplacement pair;
    pair.stage(dir.filePath("t.BIN"), "step");
    EXPECT_THROW(pair.stage(dir.filePath("alias.BIN"), "note"), platform::RuntimeError);
    EXPECT_THROW(pair.stage(dir.filePath("t.BIN"), "note"), platform::RuntimeError);
}

TEST(AtomicFile, PermissionsOfTheOldFileAreKept)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("t.etb"), "old");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup | QFileDevice::ReadOther;
    QFile::setPermissions(dir.filePath("t.etb"), mode);
    platform::replaceFile(dir.filePath("t.etb"), "new");
    EXPECT_EQ(QFile::permissions(dir.filePath("t.etb")) & ~QFileDevice::Permissions(0x0f00),
              mode); // without the "user" bits
}

TEST(AtomicFile, NewFilesTakeTheCreationMaskAndReplacedFilesKeepTheirBits)
{
    struct Case {
        mode_t mask;
        mode_t old; // 0: no file before
        mode_t expected;
    };
    const Case cases[] = {
        {022, 0, 0644},
        {077, 0, 0600},
        {002, 0, 0664},
        {077, 0664, 0664}, // the mask does not narrow the old file's bits
        {022, 0666, 0666},
        {000, 0640, 0640},
        // The special bits of an old file are kept too.
        {077, 02664, 02664},
        {022, 01644, 01644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << "mask " << c.mask << ", old " << c.old);
        QTemporaryDir dir;
        const QString target = dir.filePath("t.etb");
        if (c.old != 0) {
            writeFile(target, "old");
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.old), 0);
        }
        const CreationMask mask(c.mask);
        EXPECT_EQ(platform::fileops::newFileMode(), 0666 & ~c.mask);
        platform::FileReplacement set;
        set.stage(target, "new");
        set.commit();
        EXPECT_EQ(modeOf(target), c.expected);
    }
}

// In a group's shared folder (setgid, not sticky) another user may put a copy
// of his own in place of a file, open to everyone. A save makes the file this
// user's: it gets the bits of any new file of this user's, not the other
// user's bits, alone or in a pair, and so does his old content when a failed
// save puts it back. This user's own file keeps its bits.
TEST(AtomicFile, AnotherUsersFileLendsNoBitsToItsReplacement)
{
    QTemporaryDir dir;
    const QString shared = dir.filePath("shared");
    QDir(dir.path()).mkdir("shared");
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02775), 0);
    writeFile(shared + "/probe", "");
    if (!giveToAnotherUser(shared + "/probe"))
        GTEST_SKIP() << "a file can be given to another user only by root";
    QFile::remove(shared + "/probe");
    const auto prepare = [&] {
        writeFile(shared + "/DEMO.stp", "old steps");
        writeFile(shared + "/DEMO.BIN", "his notes");
        ASSERT_EQ(::chmod(QFile::encodeName(shared + "/DEMO.stp").constData(), 0640), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(shared + "/DEMO.BIN").constData(), 0666), 0);
        ASSERT_TRUE(giveToAnotherUser(shared + "/DEMO.BIN"));
    };
    const auto savePair = [&] {
        platform::FileReplacement pair;
        pair.stage(shared + "/DEMO.BIN", "new notes");
        pair.stage(shared + "/DEMO.stp", "new steps");
        pair.commit();
    };
    const CreationMask mask(022);

    prepare();
    platform::replaceFile(shared + "/DEMO.BIN", "new notes");
    EXPECT_EQ(modeOf(shared + "/DEMO.BIN"), 0644u) << "alone";

    prepare();
    savePair();
    EXPECT_EQ(modeOf(shared + "/DEMO.BIN"), 0644u) << "in a pair";
    EXPECT_EQ(modeOf(shared + "/DEMO.stp"), 0640u);

    prepare();
    platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString& path) {
        return op == platform::fileops::Op::Rename && path.endsWith("DEMO.stp") ? EIO : 0;
    });
    EXPECT_EQ(errorOf(savePair), platform::errDeviceIO);
    platform::fileops::setFaultHook({});
    EXPECT_EQ(readFile(shared + "/DEMO.BIN"), "his notes");
    EXPECT_EQ(modeOf(shared + "/DEMO.BIN"), 0644u) << "put back";
    EXPECT_EQ(modeOf(shared + "/DEMO.stp"), 0640u);
}

// A real size limit, not the fault hook: the kernel refuses the write past it.
TEST(AtomicFileDeathTest, AFileSizeLimitKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QByteArray old(50000, 'o');
    writeFile(dir.filePath("t.etb"), old);
    const auto replaceUnderLimit = [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        _exit(errorOfReplacing(dir.filePath("t.etb"), QByteArray(16384, 'n')));
    };
    EXPECT_EXIT(replaceUnderLimit(), ::testing::ExitedWithCode(platform::errDiskFull), "");
    EXPECT_EQ(readFile(dir.filePath("t.etb")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.etb"});
}

// A save's files: a copy in the private working folder is written in place and
// nothing more (a temporary file, a sync or a journal would only slow every
// save), while a user's file beside it keeps the durable replacement.
TEST(AtomicFile, ASaveWritesItsWorkingCopiesPlainlyAndReplacesTheUsersFiles)
{
    using platform::fileops::Op;
    QTemporaryDir user;
    const QString working = platform::folders::workingFolder();
    const struct {
        const char* what;
        QString path;
        bool plain;
    } cases[] = {
        {"a working copy", QDir(working).filePath("copy.tmp"), true},
        {"a user's file", user.filePath("user.stp"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.path, "old");
        std::map<Op, int> ops;
        platform::fileops::setFaultHook([&](Op op, const QString&) {
            ++ops[op];
            return 0;
        });
        platform::SavedFiles files;
        files.stage(c.path, "new");
        EXPECT_EQ(readFile(c.path), "old") << "nothing is written before the commit";
        files.commit();
        platform::fileops::setFaultHook({});
        EXPECT_EQ(readFile(c.path), "new");
        EXPECT_EQ(platform::isScratchCopy(c.path), c.plain);
        if (c.plain) {
            EXPECT_EQ(ops, (std::map<Op, int>{{Op::Open, 1}, {Op::Write, 1}, {Op::Close, 1}}));
        } else {
            EXPECT_EQ(ops[Op::Rename], 1);
            EXPECT_EQ(ops[Op::Flush], 1);
        }
        EXPECT_EQ(QDir(QFileInfo(c.path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(c.path).fileName()});
        QFile::remove(c.path);
    }
}

// A working copy whose write fails is removed rather than left half-written,
// and the failure is reported as the disk's.
TEST(AtomicFile, AFailedPlainWriteLeavesNoWorkingCopy)
{
    const QString copy = QDir(platform::folders::workingFolder()).filePath("failing.tmp");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        writeFile(copy, "old");
        testsupport::FailNthFileOperation fault(n, ENOSPC);
        EXPECT_EQ(errorOf([&] { platform::saveFile(copy, "new"); }), platform::errDiskFull);
        EXPECT_TRUE(fault.fired());
        EXPECT_FALSE(QFileInfo::exists(copy));
    }
}

// An end by a signal that comes while files are being put in place
// (something inside the replacement let events in) waits for them: it comes
// once the outermost replacement putting files in place is done, never when
// one nested in it is, the files wholly new, and only the first end that came
// is kept. Without a replacement under way it comes at once.
TEST(AtomicFile, AnEndThatComesWhileFilesArePutInPlaceComesOnceTheyAre)
{
    using platform::fileops::Op;
    QTemporaryDir dir;
    const QString table = dir.filePath("t.stg");
    const QString sek = dir.filePath("t.SEK");
    writeFile(table, "old table");
    writeFile(sek, "old sek");
    std::vector<std::string> ends;
    const auto end = [&](const char* which) {
        return [&ends, &table, &sek, which] {
            ends.push_back(which + (" " + readFile(table) + " " + readFile(sek)).toStdString());
        };
    };
    int renames = 0;
    platform::fileops::setFaultHook([&](Op op, const QString&) {
        if (op != Op::Rename)
            return 0;
        if (++renames == 1) {
            // A settings change written meanwhile is a replacement of its own,
            // and the end comes while it renames.
            platform::replaceFile(dir.filePath("store.ini"), "[General]\r\n");
            EXPECT_TRUE(ends.empty()) << "the end came once the nested replacement was done";
        } else if (renames == 2) {
            platform::endOnceNoReplacementIsUnderWay(end("first"));
            platform::endOnceNoReplacementIsUnderWay(end("second"));
        }
        return 0;
    });
    platform::FileReplacement pair;
    pair.stage(table, "new table");
    pair.stage(sek, "new sek");
    EXPECT_NO_THROW(pair.commit());
    platform::fileops::setFaultHook({});
    EXPECT_EQ(ends, std::vector<std::string>{"first new table new sek"});

    ends.clear();
    platform::endOnceNoReplacementIsUnderWay(end("alone"));
    EXPECT_EQ(ends, std::vector<std::string>{"alone new table new sek"});
}

// A replacement staged and not committed when an end by a signal comes (its
// caller showing a box) holds nothing up and leaves nothing beside the
// user's files: the end, coming at once or once another replacement put its
// files in place, removes what it staged. What a commit cut short left to its
// journal stays, and the next open completes the set.
TEST(AtomicFile, AnEndLeavesNothingBesideTheFilesButWhatTheirRecoveryNeeds)
{
    using platform::fileops::Op;
    using Replacement = std::unique_ptr<platform::FileReplacement>;
    const auto stagedPair = [](const QDir& dir) {
        auto pair = std::make_unique<platform::FileReplacement>();
        pair->stage(dir.filePath("t.stg"), "new table");
        pair->stage(dir.filePath("t.SEK"), "new sek");
        return pair;
    };
    struct Case {
        const char* name;
        // Sends the end (`end`) at its moment; answers the replacement, alive until the files are checked.
        std::function<Replacement(const QDir& dir, const std::function<void()>& end)> cutShort;
        std::map<std::string, std::string> files; // once the end came and the next open recovered the folder
    };
    const Case cases[] = {
        {"staged, its box open",
         [&](const QDir& dir, const std::function<void()>& end) {
             Replacement pair = stagedPair(dir);
             platform::endOnceNoReplacementIsUnderWay(end);
             return pair;
         },
         {{"t.SEK", "old sek"}, {"t.stg", "old table"}}},
        {"staged while another replacement puts its file in place",
         [&](const QDir& dir, const std::function<void()>& end) {
             Replacement pair = stagedPair(dir);
             platform::fileops::setFaultHook([&end](Op op, const QString&) {
                 if (op == Op::Rename)
                     platform::endOnceNoReplacementIsUnderWay(end);
                 return 0;
             });
             platform::replaceFile(dir.filePath("store.ini"), "[General]\r\n");
             platform::fileops::setFaultHook({});
             return pair;
         },
         {{"store.ini", "[General]\r\n"}, {"t.SEK", "old sek"}, {"t.stg", "old table"}}},
        {"committed and cut short, its journal saying complete",
         [&](const QDir& dir, const std::function<void()>& end) {
             Replacement pair = stagedPair(dir);
             // The second rename fails, and so does marking the journal for a roll-back.
             int renames = 0;
             platform::fileops::setFaultHook([&renames](Op op, const QString&) {
                 if (op == Op::Rename)
                     return ++renames == 2 ? EIO : 0;
                 return op == Op::Open && renames == 2 ? ENOSPC : 0;
             });
             EXPECT_EQ(errorOf([&] { pair->commit(); }), platform::errDeviceIO);
             platform::fileops::setFaultHook({});
             platform::endOnceNoReplacementIsUnderWay(end);
             return pair;
         },
         {{"t.SEK", "new sek"}, {"t.stg", "new table"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFile(dir.filePath("t.stg"), "old table");
        writeFile(dir.filePath("t.SEK"), "old sek");
        bool came = false;
        const Replacement alive = c.cutShort(dir, [&came] { came = true; });
        EXPECT_TRUE(came);
        (void)platform::readWholeFile(dir.filePath("t.stg"), 100);
        EXPECT_EQ(filesIn(dir), c.files);
    }
}
