// A refusal of one of the program's working copies is told as the user knows
// it: naming the file the operation worked on, or else the temporary folder,
// never the working copy, with the folder's cause and what the user can do.

#include "platform/files/WorkingCopiesOf.h"

#include "ReportedErrors.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/RefusalTeller.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileRefusal.h"
#include "platform/files/Folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

const QString kUserFile = QStringLiteral("/data/user.stp");
// What the user can do when the temporary folder refuses for the cause: mend
// it for that cause and try again, or use another one.
const QString kElsewhere = QStringLiteral("set TMPDIR to a folder you may write and start the program again.");
const QString kFull = QStringLiteral("Its disk is full. Free room on its disk and try again, or ") + kElsewhere;

QString inWorkingFolder(const char* name) { return QDir(platform::folders::workingFolder()).filePath(name); }

// The refusal of a call on path that failed with cause, as the file layer makes it.
platform::FileRefusal refusalOf(const QString& path, int cause)
{
    try {
        platform::throwErrno(cause, path, platform::FileAccess::Write);
    } catch (const platform::FileRefusal& refusal) {
        return refusal;
    }
    return platform::FileRefusal(0, {}, {}, {});
}

QString copyOfTheFileRefused(const QString& whyAndRemedy, const QString& folder = QDir::tempPath())
{
    return QStringLiteral("The program keeps its working copy of this file in the temporary folder %1 and cannot write "
                          "there. %2")
        .arg(QDir::toNativeSeparators(folder), whyAndRemedy);
}

QString workingCopiesRefused(const QString& whyAndRemedy)
{
    return QStringLiteral("The program keeps its working copies in this temporary folder and cannot write there. %1")
        .arg(whyAndRemedy);
}

} // namespace

TEST(WorkingCopiesOf, ARefusedWorkingCopyNamesTheUsersFileOrTheTemporaryFolder)
{
    const QString staged = inWorkingFolder("estd2.tmp.new");
    const QString elsewhere = QStringLiteral("/data/other.stp");
    const struct {
        const char* name;
        QString path;
        int cause;
        std::optional<QString> workingOn; // the file of the operation that made the refusal
        QString toldPath;
        QString toldReason;
    } cases[] = {
        {"a working copy of the user's file", staged, ENOSPC, kUserFile, kUserFile, copyOfTheFileRefused(kFull)},
        {"a read-only disk", staged, EROFS, kUserFile, kUserFile,
         copyOfTheFileRefused("Its disk can only be read. Make its disk writable and try again, or " + kElsewhere)},
        {"no permission", staged, EACCES, kUserFile, kUserFile,
         copyOfTheFileRefused("You have no permission to write there. Make the folder writable for you and try "
                              "again, or "
                              + kElsewhere)},
        {"a temporary folder gone", staged, ENOENT, kUserFile, kUserFile,
         copyOfTheFileRefused("It does not exist. Make the folder and try again, or " + kElsewhere)},
        {"a failing disk", staged, EIO, kUserFile, kUserFile,
         copyOfTheFileRefused("Its disk failed to read or write. Set TMPDIR to a folder you may write and start the "
                              "program again.")},
        {"a busy disk", staged, EBUSY, kUserFile, kUserFile,
         copyOfTheFileRefused("The system reports: Device or resource busy. Set TMPDIR to a folder you may write and "
                              "start the program again.")},
        {"a busy disk, at no file the user named", staged, EBUSY, std::nullopt, QDir::tempPath(),
         workingCopiesRefused("The system reports: Device or resource busy. Set TMPDIR to a folder you may write and "
                              "start the program again.")},
        {"a file in a folder of the working folder", inWorkingFolder("drafts/a.xlsx"), ENOSPC, kUserFile, kUserFile,
         copyOfTheFileRefused(kFull)},
        {"a working copy of no file the user named", staged, ENOSPC, std::nullopt, QDir::tempPath(),
         workingCopiesRefused(kFull)},
        {"a file of the user's", elsewhere, ENOSPC, kUserFile, elsewhere,
         QStringLiteral("There is not enough room for it on its disk. Make room there, then try again.")},
        {"beside the working folder", platform::folders::workingFolder() + QStringLiteral("x/a.tmp"), EROFS, kUserFile,
         platform::folders::workingFolder() + QStringLiteral("x/a.tmp"),
         QStringLiteral("Its disk can only be read. Use another disk.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made while the operation works on the file, told once it is over,
        // as a trap around the operation tells it.
        const platform::FileRefusal refusal = [&] {
            if (!c.workingOn)
                return refusalOf(c.path, c.cause);
            const platform::WorkingCopiesOf workingCopies(*c.workingOn);
            return refusalOf(c.path, c.cause);
        }();
        const platform::FileRefusal told = platform::toldToUser(refusal);
        EXPECT_EQ(told.path(), c.toldPath);
        EXPECT_EQ(told.reason(), c.toldReason);
        EXPECT_EQ(told.number(), refusal.number());
        EXPECT_EQ(told.cause(), c.cause);
    }
}

TEST(WorkingCopiesOf, TheInnermostOperationCountsAndAnOutcomeIsKept)
{
    const platform::WorkingCopiesOf open(QStringLiteral("/data/opened.stp"));
    std::optional<platform::FileRefusal> refusal;
    {
        const platform::WorkingCopiesOf save(kUserFile);
        refusal =
            refusalOf(inWorkingFolder("eusr2.tmp.old"), ENOSPC).withOutcome(QStringLiteral("The old file was kept"));
    }
    EXPECT_EQ(platform::WorkingCopiesOf::currentFile(), QStringLiteral("/data/opened.stp"));
    const platform::FileRefusal told = platform::toldToUser(*refusal);
    EXPECT_EQ(told.path(), kUserFile);
    EXPECT_EQ(told.reasonWithOutcome(), copyOfTheFileRefused(kFull) + " The old file was kept.");
}

// Every teller is handed the refusal as the user knows it, and so are the
// library's plain words.
TEST(WorkingCopiesOf, TellersAreHandedTheRefusalAsTheUserKnowsIt)
{
    const QString copy = inWorkingFolder("eusr.tmp");
    QString toldPath;
    {
        const platform::RefusalTeller teller([&](const platform::FileRefusal& r) { toldPath = r.path(); });
        platform::guarded(QStringLiteral("BTN_Click"), [&] {
            const platform::WorkingCopiesOf workingCopies(kUserFile);
            platform::throwErrno(EROFS, copy, platform::FileAccess::Write);
        });
        EXPECT_TRUE(teller.told());
    }
    EXPECT_EQ(toldPath, kUserFile);

    scriptedUi().answerMessageBox(platform::vbOK);
    platform::guarded(QStringLiteral("BTN_Click"), [&] { throw platform::noRoomFor(copy); });
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QDir::toNativeSeparators(QDir::tempPath()) + QStringLiteral("\r\n\r\n") + workingCopiesRefused(kFull)
                  + QStringLiteral(" No file was changed."));
    EXPECT_EQ(testsupport::reportedErrors().count(), 0u);
}

// A write the temporary folder's disk has no room for, where that whole disk
// is too small for the program's own working files there and the write: no
// room freed on it can help, so only another temporary folder is advised. A
// disk that has room for them once other files are removed is told full, with
// room to free.
TEST(WorkingCopiesOf, ATemporaryDiskTooSmallForTheWorkingCopiesAdvisesAnotherOne)
{
    const QTemporaryDir working;
    platform::folders::setWorkingFolderForTesting(working.path());
    testsupport::writeFile(working.filePath("estd.tmp"), QByteArray(40 * 1024, 'x')); // kept while the program runs
    const QString staged = working.filePath("eusr2.tmp.new");
    const QString tooSmall = QStringLiteral("Its disk holds %1 in all, too little for the working copies. Set TMPDIR "
                                            "to a folder on a larger disk and start the program again.");
    constexpr int64_t kB = 1024;
    const struct {
        const char* name;
        int64_t disk;   // its whole size; 0: the real disk's
        int64_t needed; // by the refused write; 0: not known
        QString told;
    } cases[] = {
        {"smaller than the write", 48 * kB, 64 * kB, tooSmall.arg("48 kB")},
        {"too small beside the program's own files", 64 * kB, 32 * kB, tooSmall.arg("64 kB")},
        {"room once other files are removed", 64 * kB, 16 * kB, kFull},
        {"a large disk", 0, 64 * kB, kFull},
        {"a write of a size not known", 16 * kB, 0, kFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::folders::setDiskSizeForTesting(working.path(), c.disk);
        const platform::WorkingCopiesOf workingCopies(kUserFile);
        const platform::FileRefusal told = platform::toldToUser(refusalOf(staged, ENOSPC).needing(c.needed));
        EXPECT_EQ(told.path(), kUserFile);
        EXPECT_EQ(told.reason().toStdString(), copyOfTheFileRefused(c.told, working.path()).toStdString());
    }
    platform::folders::setDiskSizeForTesting({}, 0);
    platform::folders::setWorkingFolderForTesting({});
}
