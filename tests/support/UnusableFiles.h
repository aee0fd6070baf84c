#pragma once
// The kinds of path a program is given that name nothing it can read, laid
// out for the tests of its opens, and a record of a folder that tells whether
// a refusal changed anything in it.

#include "ScriptedUi.h"
#include "platform/ui/MessageKinds.h"
#include "platform/ui/Ui.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

namespace testsupport {

struct UnusableFile {
    const char* kind;
    QString path;
};

// In folder, one entry of each kind, named after its kind with the extension
// given: a folder, a pipe, links to the null and the zero device, a dangling
// link, a link to itself, a missing file, a file in a missing folder, and a
// file of `size` bytes (the size its format wants) that nobody may read.
inline std::vector<UnusableFile> layOutUnusableFiles(const QString& folder, const QString& extension, qint64 size)
{
    const QDir dir(folder);
    const auto path = [&](const char* kind) { return dir.filePath(QLatin1String(kind) + u'.' + extension); };
    const auto native = [](const QString& p) { return QFile::encodeName(p); };
    std::vector<UnusableFile> files = {
        {"folder", path("folder")},
        {"pipe", path("pipe")},
        {"null", path("null")},
        {"zero", path("zero")},
        {"dangling", path("dangling")},
        {"looping", path("looping")},
        {"missing", path("missing")},
        {"unreadable", path("unreadable")},
        {"nofolder", dir.filePath(QStringLiteral("vanished/nofolder.") + extension)},
    };
    dir.mkdir(files[0].path);
    ::mkfifo(native(files[1].path).constData(), 0600);
    QFile::link(QStringLiteral("/dev/null"), files[2].path);
    QFile::link(QStringLiteral("/dev/zero"), files[3].path);
    QFile::link(dir.filePath(QStringLiteral("gone")), files[4].path);
    QFile::link(files[5].path, files[5].path);
    QFile unreadable(files[7].path);
    if (unreadable.open(QIODevice::WriteOnly))
        unreadable.write(QByteArray(size, '\0'));
    unreadable.close();
    unreadable.setPermissions({});
    return files;
}

// A good file whose companion, the file of the same base name a program reads
// beside it, is of one of the unusable kinds.
struct UnusableCompanion {
    UnusableFile companion;
    QString file;
};

// In folder, the entries of layOutUnusableFiles as companions (extension and
// size theirs), each beside a copy of the good file named after its kind with
// the good file's extension; none when a copy could not be made. A companion
// lies beside its file, so none is in a missing folder.
inline std::vector<UnusableCompanion> layOutUnusableCompanions(const QString& folder, const QString& extension,
                                                               qint64 size, const QString& good)
{
    const QString goodExtension = QFileInfo(good).suffix();
    std::vector<UnusableCompanion> companions;
    for (const UnusableFile& companion : layOutUnusableFiles(folder, extension, size)) {
        if (QFileInfo(companion.path).absolutePath() != QDir(folder).absolutePath())
            continue;
        const QString file = QDir(folder).filePath(QLatin1String(companion.kind) + u'.' + goodExtension);
        if (!QFile::copy(good, file))
            return {};
        companions.push_back({companion, file});
    }
    return companions;
}

// The file nobody may read: of the unusable kinds the one an open reports as
// an error it met rather than as a file missing.
inline bool isUnreadable(const UnusableFile& file) { return file.kind == std::string_view("unreadable"); }

// Whether a program takes the entry for a file that is not there: nothing of
// that name, nothing of its folder, or a link to nothing.
inline bool isMissing(const UnusableFile& file)
{
    const std::string_view kind = file.kind;
    return kind == "missing" || kind == "nofolder" || kind == "dangling";
}

// Words that the user's message about the entry holds, saying what it is.
inline QString toldAs(const UnusableFile& file)
{
    const std::string_view kind = file.kind;
    if (kind == "folder")
        return QStringLiteral("folder");
    if (kind == "pipe")
        return QStringLiteral("pipe");
    if (kind == "null" || kind == "zero")
        return QStringLiteral("device");
    if (kind == "looping")
        return QStringLiteral("never reaches a file");
    if (kind == "unreadable")
        return QStringLiteral("permission");
    if (kind == "missing")
        return QStringLiteral("file does not exist");
    if (kind == "nofolder")
        return QStringLiteral("folder does not exist");
    return QStringLiteral("does not exist");
}

// A box that tells the user what is wrong with a file he named: a message of
// the program's own, not the error report of a fault, that starts with the
// expected message and names the file and, after its name (which may hold the
// same words), what it is. Its icon is that of `kind`, the kind the program's
// catalogue gives the message (a warning unless the catalogue says otherwise).
inline void expectToldTheUser(const UiCall& box, const QString& message, const QString& path, const QString& what,
                              int16_t kind = platform::MsgKind::kExclamation)
{
    const QString& told = box.text;
    EXPECT_NE(box.title, QStringLiteral("ERROR")) << told.toStdString();
    EXPECT_EQ(platform::msgIcon(box.style), platform::msgIcon(platform::messageKindStyle(kind))) << told.toStdString();
    EXPECT_TRUE(told.startsWith(message)) << told.toStdString();
    const qsizetype named = told.indexOf(path);
    ASSERT_GE(named, 0) << told.toStdString();
    EXPECT_TRUE(told.mid(named + path.size()).contains(what)) << told.toStdString();
}

// The box of the setting archive QEL.e found damaged: the library's box of a
// setting file it can't load (critical, titled with the library's name), not
// the error report, naming the archive and saying what to do.
inline void expectToldDamagedArchive(const UiCall& box, const QString& archive)
{
    const std::string text = box.text.toStdString();
    EXPECT_EQ(box.title, QStringLiteral("Sorvi27")) << text;
    EXPECT_EQ(box.style, platform::vbCritical | platform::vbOKOnly) << text;
    EXPECT_TRUE(box.text.startsWith(archive + QStringLiteral("\r\n\r\nThe setting archive is damaged ("))) << text;
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("). Install the program again to restore it."))) << text;
}

// Every entry under the folder, links not followed, with its type and mode,
// size and modification time: equal records mean nothing was created,
// removed, written or changed in mode.
inline QStringList folderRecord(const QString& folder)
{
    QStringList record;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        struct stat status {};
        ::lstat(QFile::encodeName(entry).constData(), &status);
        record << QStringLiteral("%1 %2 %3 %4.%5")
                      .arg(entry)
                      .arg(status.st_mode, 0, 8)
                      .arg(static_cast<qint64>(status.st_size))
                      .arg(static_cast<qint64>(status.st_mtim.tv_sec))
                      .arg(static_cast<qint64>(status.st_mtim.tv_nsec));
    }
    record.sort();
    return record;
}

// While alive, this thread reads files by their modes even as root: the
// capabilities that let root read any file are set aside (and taken back at
// the end), so that a file nobody may read is unreadable to the test too.
class WithoutReadOverride {
public:
    WithoutReadOverride()
    {
        held_ = ::syscall(SYS_capget, &header_, saved_) == 0;
        if (!held_)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutReadOverride()
    {
        if (held_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    // Whether this thread now reads files by their modes: false where root's
    // capabilities could not be set aside, so a test skips what needs it.
    bool readsByMode() const { return ::geteuid() != 0 || lowered_; }

    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool held_ = false;
    bool lowered_ = false;
};

// Whether a case of the file nobody may read must be skipped, telling why:
// where this process reads every file it can't be shown unreadable.
inline bool skipUnreadable(const UnusableFile& file, const WithoutReadOverride& reading)
{
    if (!isUnreadable(file) || reading.readsByMode())
        return false;
    std::cout << "[ SKIPPED  ] the unreadable file: this process reads files whatever their mode\n";
    return true;
}

} // namespace testsupport
