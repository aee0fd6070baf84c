#pragma once
// A start of a program whose temporary folder refuses it: the folder is
// missing, a file stands in its place or in a folder's on its way, it is on
// a read-only or full disk, or one the user may not write, and takes no
// working folder; or it takes the working folder but none of the
// setting files the start takes out into it, as a full disk does. Either way
// the user is told once, in the same plain box naming the folder, why and the
// remedy of that cause, which works from where the user is: mend the folder
// or set TMPDIR, then start the program again (no word of files changed: none
// was being changed). The start ends there, and nothing after it speaks of
// setting files or function lists, which are whole; the program's end adds no
// word. The working folder is made once per process, so each start runs in a
// child process of its own (a death test): the child exits 0 when that held,
// writing what it showed to its error output.

#include "FileFaults.h"
#include "ReportedErrors.h"
#include "ScriptedUi.h"
#include "SurroundingFaults.h"
#include "TestFiles.h"

#include "platform/files/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// A cause a temporary folder is refused for, why the user is told it is,
// and the remedy of that cause, which the box offers beside another TMPDIR.
// A file where a folder belongs is laid at `fileInTheWay` on the case's
// disk: at the temporary folder's own name ("temp"), or at a folder's on its
// way ("plain", the temporary folder then in it); the box names it before why.
struct TemporaryFolderCause {
    const char* name;
    int error;
    const char* why;
    const char* remedy;
    const char* fileInTheWay = nullptr;
};
inline constexpr TemporaryFolderCause kTemporaryFolderCauses[] = {
    {"missing", ENOENT, "It does not exist.", "Make the folder"},
    {"a file in its place", ENOTDIR, "is a file, not a folder.", "Move or rename that file", "temp"},
    {"a file on its way", ENOTDIR, "is a file, not a folder.", "Move or rename that file", "plain"},
    {"read-only disk", EROFS, "Its disk can only be read.", "Make its disk writable"},
    {"no permission", EACCES, "You have no permission to write there.", "Make the folder writable for you"},
    {"full disk", ENOSPC, "Its disk is full.", "Free room on its disk"},
};

// What the temporary folder refuses at the start: the working folder itself,
// or the setting files taken out into it.
enum class RefusedAt { WorkingFolder, SettingFiles };

// In the child: points TMPDIR at a folder that refuses, for the cause, what
// `at` says; with the program's own library folder, runs the program's start
// and end (startAndEnd, answering whether the start went on), and exits.
[[noreturn]] inline void startUnderUnusableTemporaryFolder(const TemporaryFolderCause& cause, RefusedAt at,
                                                           const std::function<bool()>& startAndEnd)
{
    SurroundingFault disk(cause.error == ENOSPC && at == RefusedAt::SettingFiles ? Surrounding::FullDisk
                                                                                 : Surrounding::ReadOnlyDisk);
    QString folder = disk.path(QStringLiteral("temp"));
    std::optional<RefuseNewFilesIn> refusedFiles;
    if (at == RefusedAt::SettingFiles) {
        // A real full disk where one can be mounted (else the file layer
        // fails its writes): the working folder is made, its files are not.
        // The other causes are the file layer's.
        folder = disk.folder();
        if (cause.error == ENOSPC)
            disk.lay();
        else
            refusedFiles.emplace(folder, cause.error);
    } else if (cause.error == EROFS) {
        // A real read-only disk where one can be mounted; else the folder is
        // named to the platform as one, as is a folder without permission
        // (root may write into any folder).
        folder = disk.folder();
        if (!disk.onItsOwnDisk() || !disk.lay())
            platform::folders::setUnwritableFolderForTesting(folder, EROFS);
    } else if (cause.fileInTheWay) {
        writeFile(disk.path(QLatin1String(cause.fileInTheWay)), "a file");
        if (QLatin1String(cause.fileInTheWay) != QLatin1String("temp"))
            folder = disk.path(QLatin1String(cause.fileInTheWay) + QStringLiteral("/temp"));
    } else if (cause.error != ENOENT) {
        // Named to the platform as refused: root may write into any folder,
        // and a full disk still takes the working folder (a folder takes none
        // of its room; only a disk out of entries for files refuses one).
        QDir().mkpath(folder);
        platform::folders::setUnwritableFolderForTesting(folder, cause.error);
    }
    qputenv("TMPDIR", QFile::encodeName(folder));
    platform::folders::setLibraryFolderForTesting({});
    scriptedUi().answerEveryMessageBox(platform::vbOK);

    const bool started = startAndEnd();

    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    const QString why = cause.fileInTheWay
        ? QDir::toNativeSeparators(disk.path(QLatin1String(cause.fileInTheWay))) + QLatin1Char(' ') + cause.why
        : QLatin1String(cause.why);
    const QString expected = QDir::toNativeSeparators(folder)
        + QStringLiteral("\r\n\r\nThe program keeps its working copies in this temporary folder and cannot write "
                         "there. %1 %2, or set TMPDIR to a folder you may write, then start the program again.")
              .arg(why, QLatin1String(cause.remedy));
    const bool told =
        boxes.size() == 1 && boxes[0].text == expected && boxes[0].title == QCoreApplication::applicationName();
    for (const UiCall& box : boxes)
        std::fprintf(stderr, "[%s] %s\n", qPrintable(box.title), qPrintable(QString(box.text).replace("\r\n", " ")));
    std::fprintf(stderr, "%zu box(es), start %s, %zu error report(s)\n", boxes.size(), started ? "went on" : "ended",
                 reportedErrors().count());
    std::fflush(stderr);
    std::_Exit(told && !started && reportedErrors().count() == 0 ? 0 : 1);
}

// Each cause in a death test of its own, refusing the working folder and,
// where the folder exists, the setting files: startAndEnd runs the program's
// start and end, answering whether the start went on.
inline void expectEveryUnusableTemporaryFolderToldOnce(const std::function<bool()>& startAndEnd)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const RefusedAt at : {RefusedAt::WorkingFolder, RefusedAt::SettingFiles}) {
        for (const TemporaryFolderCause& cause : kTemporaryFolderCauses) {
            if (at == RefusedAt::SettingFiles && (cause.error == ENOENT || cause.fileInTheWay))
                continue; // a missing folder, or a file, takes no working folder
            SCOPED_TRACE(std::string(cause.name) + (at == RefusedAt::SettingFiles ? ", the setting files" : ""));
            EXPECT_EXIT(startUnderUnusableTemporaryFolder(cause, at, startAndEnd), testing::ExitedWithCode(0),
                        cause.why);
        }
    }
    GTEST_FLAG_SET(death_test_style, "fast");
}

} // namespace testsupport
