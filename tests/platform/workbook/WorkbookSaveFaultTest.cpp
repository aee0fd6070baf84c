// A workbook save that fails at any file operation (a full disk, a refused
// rename) leaves the folder as it was: the old workbook byte for byte, no
// half-written file, no temporary file. Killed at any file operation, it
// leaves the old workbook or the new one, and nothing else.

#include "FileFaults.h"
#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/FileRefusal.h"
#include "platform/files/Folders.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace platform::workbook;

namespace {

struct Case {
    const char* name;
    bool replacing; // SaveReplacing over an old workbook, else SaveAs of a new one
    int errnoValue;
    int32_t number; // the error the failed save reports
};

TEST(WorkbookSaveFaults, AFailureAtAnyFileOperationLeavesTheFolderAsItWas)
{
    const Case cases[] = {
        {"new workbook, disk full", false, ENOSPC, platform::errDiskFull},
        {"replaced workbook, disk full", true, ENOSPC, platform::errDiskFull},
        {"replaced workbook, I/O error", true, EIO, platform::errDeviceIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("report.xlsx"));
        Workbook book;
        book.Worksheets(1).Cells(1, 1).setValue(QStringLiteral("new"));
        const auto prepare = [&] {
            QFile::remove(target);
            if (c.replacing)
                testsupport::writeFile(target, "old workbook");
        };
        const auto save = [&] {
            const int32_t number = testsupport::errorOf([&] {
                if (c.replacing)
                    book.SaveReplacing(target);
                else
                    book.SaveAs(target);
            });
            if (number == 0)
                return true;
            EXPECT_EQ(number, c.number);
            return false;
        };
        const int operations = testsupport::failEachFileOperation({dir.path(), platform::folders::workingFolder()},
                                                                  prepare, save, c.errnoValue);
        EXPECT_GE(operations, 4);
        // A killed run's draft stays in its private working folder, which the
        // next start removes with the rest of the dead run's folder.
        if (c.errnoValue == ENOSPC)
            testsupport::killEachFileOperation({dir.path()}, prepare, save, testsupport::sameFilesButTheirTimeStamps);
        EXPECT_TRUE(testsupport::readFile(target).startsWith("PK")) << "the new workbook is in place";
        EXPECT_EQ(testsupport::snapshotOf(dir.path()).size(), 1u);
    }
}

// A save its disk refuses is a refusal of the user's surroundings: it names
// the workbook and says the real cause (a read-only disk is not "no
// permission"), whichever way the workbook is saved.
TEST(WorkbookSaveFaults, ARefusedSaveNamesTheWorkbookAndTheRealCause)
{
    const struct {
        const char* name;
        int errnoValue;
        platform::fileops::Op failing;
        const char* cause;
    } faults[] = {
        // The workbook library writes its file by itself: the disk fills up when it is forced to it.
        {"full disk", ENOSPC, platform::fileops::Op::Flush, "There is not enough room for it on its disk."},
        {"read-only disk", EROFS, platform::fileops::Op::Open, "Its disk can only be read."},
        {"folder without permission", EACCES, platform::fileops::Op::Open, "You have no permission to change it"},
    };
    for (const bool replacing : {false, true}) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(fault.name) + (replacing ? ", replacing" : ", new"));
            QTemporaryDir dir;
            const QString target = dir.filePath(QStringLiteral("report.xlsx"));
            Workbook book;
            book.Worksheets(1).Cells(1, 1).setValue(QStringLiteral("new"));
            platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString& path) {
                return op == fault.failing && QFileInfo(path).absolutePath() == QDir(dir.path()).absolutePath()
                    ? fault.errnoValue
                    : 0;
            });
            try {
                if (replacing)
                    book.SaveReplacing(target);
                else
                    book.SaveAs(target);
                ADD_FAILURE() << "saved";
            } catch (const platform::FileRefusal& refusal) {
                EXPECT_EQ(refusal.path(), target);
                EXPECT_TRUE(refusal.reason().startsWith(QLatin1String(fault.cause))) << refusal.reason().toStdString();
            } catch (const platform::RuntimeError& error) {
                ADD_FAILURE() << "not told as a refusal: " << error.description().toStdString();
            }
            platform::fileops::setFaultHook({});
            EXPECT_TRUE(testsupport::snapshotOf(dir.path()).empty()) << "nothing half-written";
        }
    }
}

// A replacing save forces to the disk what the user keeps (the new workbook
// beside the target and the target's folder) and nothing of its private
// draft, which a forced write there would only make wait twice as long.
TEST(WorkbookSaveFaults, AReplacingSaveSyncsTheTargetButNotItsDraft)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.xlsx"));
    testsupport::writeFile(target, "old workbook");
    Workbook book;
    book.Worksheets(1).Cells(1, 1).setValue(QStringLiteral("new"));
    QStringList synced;
    platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString& path) {
        if (op == platform::fileops::Op::Flush)
            synced << QStringLiteral("file in ") + QFileInfo(path).absolutePath();
        if (op == platform::fileops::Op::SyncFolder)
            synced << QStringLiteral("folder ") + QDir(path).absolutePath();
        return 0;
    });
    book.SaveReplacing(target);
    platform::fileops::setFaultHook({});
    const QString folder = QDir(dir.path()).absolutePath();
    EXPECT_EQ(synced.join(u'\n').toStdString(), ("file in " + folder + "\nfolder " + folder).toStdString());
    EXPECT_TRUE(testsupport::readFile(target).startsWith("PK"));
}

// A real full disk, not the fault hook: the writing library's own writes run
// into the kernel's file size limit. The save says "Disk full" and keeps the
// old workbook.
TEST(WorkbookSaveFaultsDeathTest, ADiskFillingUpUnderTheLibraryIsDiskFull)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.xlsx"));
    testsupport::writeFile(target, "old workbook");
    Workbook book;
    for (int32_t row = 1; row <= 400; ++row)
        book.Worksheets(1).Cells(row, 1).setValue(QStringLiteral("line %1 of a report that fills the disk").arg(row));
    const auto saveUnderLimit = [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        _exit(testsupport::errorOf([&] { book.SaveReplacing(target); }));
    };
    EXPECT_EXIT(saveUnderLimit(), ::testing::ExitedWithCode(platform::errDiskFull), "");
    EXPECT_EQ(testsupport::readFile(target), "old workbook");
    EXPECT_EQ(testsupport::snapshotOf(dir.path()).size(), 1u);
}

} // namespace
