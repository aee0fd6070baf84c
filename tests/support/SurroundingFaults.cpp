/*
 * Lays four faults of the user's surroundings on a folder of a case's own and checks the message
 * boxes an operation showed while refused and after the fault was mended. A SurroundingFault
 * mounts a 1 MB tmpfs on its folder for the two disk faults when its thread can own a mount
 * namespace. lay then fills that disk, remounts it read-only, or changes a file's or folder's
 * mode, and it falls back to the file layer's fault hook when no disk is mounted. mend undoes each
 * of these, and the destructor mends before it unmounts. SweptSurroundings moves the program's
 * store, error log or working folder into that folder and puts each back when it ends; it pairs
 * refused (lay, run, check the refusal and an unchanged folder) with mendAndRun (mend, run, check
 * no refusal).
 */
#include "SurroundingFaults.h"

#include "ReportedErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/Folders.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace testsupport {

namespace {

// The size of a case's disk: room for the largest pair of files a writer
// puts there, its staged copies beside them, and a workbook.
constexpr const char* kDiskOptions = "size=1m,mode=0755";

// Whether this thread has a mount namespace of its own, whose mounts nobody
// else sees and which end with the process. Made once per thread.
bool ownMountNamespace()
{
    // The lambda runs once per thread. It needs an effective uid of 0, and after unshare it marks
    // every mount under "/" as private, so a tmpfs mounted later does not propagate to the
    // namespace the thread left.
    static thread_local const bool own = [] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
            return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return own;
}

// The path is resolved against the folder and its ".." parts are removed before the prefix test.
// The '/' after the folder rejects the folder itself and a sibling such as "/t/disk2" for the
// folder "/t/disk", and "/t/disk/../x" cleans to "/t/x", which is outside.
bool inFolder(const QString& path, const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path)).startsWith(folder + QLatin1Char('/'));
}

// Only prints gtest's skip tag; the test is not stopped, so callers act on lay's false.
void skip(const char* why) { std::cout << "[ SKIPPED  ] " << why << '\n'; }

} // namespace

// "Unknown" is reached only by a value outside the four enumerators.
std::string nameOf(Surrounding fault)
{
    switch (fault) {
    case Surrounding::FullDisk: return "FullDisk";
    case Surrounding::ReadOnlyDisk: return "ReadOnlyDisk";
    case Surrounding::ReadOnlyFile: return "ReadOnlyFile";
    case Surrounding::FolderWithoutPermission: return "FolderWithoutPermission";
    }
    return "Unknown";
}

// ReadOnlyFile and FolderWithoutPermission share "no permission", so either fault is told by that
// phrase.
QStringList causesOf(Surrounding fault)
{
    switch (fault) {
    case Surrounding::FullDisk: return {QStringLiteral("not enough room"), QStringLiteral("disk is full")};
    case Surrounding::ReadOnlyDisk: return {QStringLiteral("can only be read")};
    case Surrounding::ReadOnlyFile: return {QStringLiteral("marked read-only"), QStringLiteral("no permission")};
    case Surrounding::FolderWithoutPermission: return {QStringLiteral("no permission")};
    }
    return {};
}

// The mount point is a subfolder of the temporary folder, so base_ outlives it. The &&
// short-circuit tries a namespace and a mount only for the two disk faults, and a failed mount
// leaves mounted_ false, which makes lay use the hook.
SurroundingFault::SurroundingFault(Surrounding fault) : fault_(fault)
{
    folder_ = QDir(base_.path()).filePath(QStringLiteral("disk"));
    QDir().mkpath(folder_);
    const bool disk = fault == Surrounding::FullDisk || fault == Surrounding::ReadOnlyDisk;
    mounted_ = disk && ownMountNamespace()
        && ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, kDiskOptions) == 0;
}

// mend runs first because it remounts the disk read-write and removes the filler while the disk is
// still mounted; MNT_DETACH unmounts it even while something still holds a file open in it.
SurroundingFault::~SurroundingFault()
{
    mend();
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

QString SurroundingFault::path(const QString& name) const { return QDir(folder_).filePath(name); }

// Both disk faults always answer true, laid for real or by the hook; only the two mode faults can
// answer false.
bool SurroundingFault::lay(const QString& file)
{
    switch (fault_) {
    case Surrounding::FullDisk:
        if (!mounted_) {
            skip("a real full disk: no disk of the test's own can be mounted here; the file layer fails instead");
            useHook(ENOSPC);
        } else {
            fill();
        }
        return true;
    case Surrounding::ReadOnlyDisk:
        // A failed read-only remount is not fatal: the hook with EROFS stands in for it.
        if (mounted_
            && ::mount(nullptr, QFile::encodeName(folder_).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0)
            return true;
        skip("a real read-only disk: no disk of the test's own can be mounted here; the file layer fails instead");
        useHook(EROFS);
        return true;
    case Surrounding::ReadOnlyFile:
    case Surrounding::FolderWithoutPermission: break;
    }
    // modes_ stays alive until mend, so the thread obeys file modes for the whole operation;
    // without it, a change by root would pass whatever the mode.
    modes_ = std::make_unique<WithoutReadOverride>();
    if (!modes_->readsByMode()) {
        modes_.reset();
        skip("a file's mode: this process changes every file whatever its mode");
        return false;
    }
    if (fault_ == Surrounding::ReadOnlyFile) {
        // A read-only file must exist beforehand, so an operation that creates its file cannot
        // meet this fault.
        if (!QFileInfo(file).isFile()) {
            modes_.reset();
            skip("a read-only file: the operation makes a new file");
            return false;
        }
        // Recorded before the chmod, so that mend gives the file back mode 0644.
        readOnlyFile_ = file;
        ::chmod(QFile::encodeName(file).constData(), 0444);
    } else {
        // The folder named, else the folder of the file named.
        lockedFolder_ = file.isEmpty() || QFileInfo(file).isDir() ? (file.isEmpty() ? folder_ : file)
                                                                  : QFileInfo(file).absolutePath();
        ::chmod(QFile::encodeName(lockedFolder_).constData(), 0555);
    }
    return true;
}

// Each step checks and clears its own state, so a second call (an explicit mend, then the
// destructor) does nothing more. The modes are set back to 0644 and 0755, not to what they were
// before lay.
void SurroundingFault::mend()
{
    if (hooked_)
        platform::fileops::setFaultHook({});
    hooked_ = false;
    if (mounted_) {
        ::mount(nullptr, QFile::encodeName(folder_).constData(), nullptr, MS_REMOUNT, nullptr);
        QFile::remove(path(QStringLiteral(".filler")));
    }
    if (!readOnlyFile_.isEmpty())
        ::chmod(QFile::encodeName(readOnlyFile_).constData(), 0644);
    readOnlyFile_.clear();
    if (!lockedFolder_.isEmpty())
        ::chmod(QFile::encodeName(lockedFolder_).constData(), 0755);
    lockedFolder_.clear();
    modes_.reset();
}

// Write sizes halve from 65536 bytes down to 1, and each size is repeated until a write comes back
// short or fails. The last loop ends when a single byte no longer fits.
void SurroundingFault::fill()
{
    // Ever smaller writes, until not one byte more fits.
    const int fd = ::open(QFile::encodeName(path(QStringLiteral(".filler"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // In this void function a failed ASSERT ends only fill, and lay still answers true.
    ASSERT_GE(fd, 0);
    static const std::array<char, 65536> zeros{};
    for (size_t chunk = zeros.size(); chunk > 0; chunk /= 2) {
        while (::write(fd, zeros.data(), chunk) == static_cast<ssize_t>(chunk)) {}
    }
    ::close(fd);
}

// The folder is copied into the hook, so the hook does not read this object; mend removes it by
// setting an empty hook.
void SurroundingFault::useHook(int errnoValue)
{
    hooked_ = true;
    const QString folder = folder_;
    platform::fileops::setFaultHook([folder, errnoValue](platform::fileops::Op op, const QString& path) {
        if (!inFolder(path, folder))
            return 0;
        // A full disk still lets a file be made, closed or renamed; a
        // read-only one refuses every change.
        const bool writes = op == platform::fileops::Op::Write || op == platform::fileops::Op::Flush;
        // Answering 0 lets the operation go on. With ENOSPC only Write and Flush fail, and with
        // EROFS every operation inside the folder fails.
        return errnoValue == EROFS || writes ? errnoValue : 0;
    });
}

namespace {

// An event handler's report of a fault (platform::guarded), which a test
// records instead of showing.
void expectNoGuardedReport()
{
    // take empties the recorded reports, so each check sees only those made since the last one.
    for (const ErrorReport& report : reportedErrors().take())
        ADD_FAILURE() << "reported as a fault by " << report.label.toStdString() << ": "
                      << report.description.toStdString();
}

} // namespace

void expectNoWorkingCopyNamed(const std::vector<UiCall>& boxes)
{
    // Matches a name without spaces or quotes that ends in .new, .old or .tmp, such as
    // "book.etb.new".
    static const QRegularExpression staged(QStringLiteral("[^\\s\"]+\\.(new|old|tmp)\\b"));
    const QString working = platform::folders::hasWorkingFolder()
        ? QDir::toNativeSeparators(platform::folders::workingFolder() + QLatin1Char('/'))
        : QString();
    for (const UiCall& box : boxes) {
        // The working folder is matched with a trailing separator, so only names inside it count;
        // without a working folder, only the staged-name check applies.
        EXPECT_FALSE(!working.isEmpty() && box.text.contains(working))
            << "a box names a file in the working folder: " << box.text.toStdString();
        const QRegularExpressionMatch match = staged.match(box.text);
        EXPECT_FALSE(match.hasMatch()) << "a box names " << match.captured().toStdString() << ": "
                                       << box.text.toStdString();
    }
}

namespace {

// Why the temporary folder refuses the working copies and the remedy of
// that cause, as the user is told.
QString whyTemporaryFolderRefuses(Surrounding fault)
{
    switch (fault) {
    case Surrounding::FullDisk: return QStringLiteral("Its disk is full. Free room on its disk");
    case Surrounding::ReadOnlyDisk: return QStringLiteral("Its disk can only be read. Make its disk writable");
    case Surrounding::ReadOnlyFile:
    case Surrounding::FolderWithoutPermission:
        return QStringLiteral("You have no permission to write there. Make the folder writable for you");
    }
    return {};
}

} // namespace

void expectToldWorkingCopyRefusal(const std::vector<UiCall>& boxes, const QString& file, const QString& folder,
                                  Surrounding fault)
{
    // The expected text begins with two CRLF pairs, and the check below requires only that the
    // box's text end with it, whatever the box says first.
    const QString told =
        QStringLiteral("\r\n\r\n%1\r\n\r\nThe program keeps its working copy of this file in the "
                       "temporary folder %2 and cannot write there. %3 and try again, or set TMPDIR to a "
                       "folder you may write and start the program again. No file was changed.")
            .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(folder), whyTemporaryFolderRefuses(fault));
    QStringList shown;
    for (const UiCall& box : boxes)
        shown << box.text;
    // ASSERT stops this function before boxes[0] is read when there is not exactly one box.
    ASSERT_EQ(boxes.size(), 1u) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes[0].text.endsWith(told)) << boxes[0].text.toStdString();
}

void expectToldRefusal(const std::vector<UiCall>& boxes, const QStringList& files, Surrounding fault)
{
    expectNoGuardedReport();
    expectNoWorkingCopyNamed(boxes);
    bool told = false;
    QStringList shown;
    for (const UiCall& box : boxes) {
        EXPECT_NE(box.title, QStringLiteral("ERROR")) << "the error report of a fault: " << box.text.toStdString();
        for (const QString& file : files) {
            const QString named = QDir::toNativeSeparators(file);
            // Only the text after the file name's first occurrence is searched. For FullDisk,
            // "Cannot save a.etb: the disk is full" counts, and "The disk is full: a.etb" does
            // not.
            const qsizetype at = box.text.indexOf(named);
            for (const QString& cause : causesOf(fault))
                told = told || (at >= 0 && box.text.mid(at + named.size()).contains(cause));
        }
        shown << box.text;
    }
    EXPECT_TRUE(told) << "no box names " << files.join(QStringLiteral(" or ")).toStdString() << " and says \""
                      << causesOf(fault).join(QStringLiteral("\" or \"")).toStdString()
                      << "\"; shown: " << shown.join(QStringLiteral(" | ")).toStdString();
}

std::vector<UiCall> besidesTheReportOf(const std::vector<UiCall>& boxes, const QString& label)
{
    std::vector<UiCall> besides;
    for (const UiCall& box : boxes)
        if (label.isEmpty() || box.title != QStringLiteral("ERROR") || !box.text.startsWith(label))
            besides.push_back(box);
    return besides;
}

void expectNoRefusal(const std::vector<UiCall>& boxes)
{
    expectNoGuardedReport();
    expectNoWorkingCopyNamed(boxes);
    for (const UiCall& box : boxes) {
        EXPECT_NE(box.title, QStringLiteral("ERROR")) << box.text.toStdString();
        // Every cause word of every fault is forbidden, not only those of this case's fault.
        for (Surrounding fault : kSurroundings)
            for (const QString& cause : causesOf(fault))
                EXPECT_FALSE(box.text.contains(cause)) << box.text.toStdString();
    }
}

SweptSurroundings::SweptSurroundings(Surrounding fault, QString app, std::function<void()> saveSettings,
                                     std::function<void(const QString& module)> reportFault)
    : fault_(fault), app_(std::move(app)), saveSettings_(std::move(saveSettings)), reportFault_(std::move(reportFault))
{}

SweptSurroundings::~SweptSurroundings()
{
    if (configHome_)
        qputenv("XDG_CONFIG_HOME", *configHome_);
    if (!libraryFolder_.isEmpty())
        platform::folders::setLibraryFolderForTesting(libraryFolder_);
    if (workingFolder_)
        platform::folders::setWorkingFolderForTesting({});
}

// The environment is switched before saveSettings_, so the store is written inside the faulty
// folder; the file or its folder may then be named in the refusal.
QStringList SweptSurroundings::useFaultyStore()
{
    configHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(fault_.folder()));
    saveSettings_();
    const QString store = platform::settings::filePath(app_);
    return {store, QFileInfo(store).path()};
}

QString SweptSurroundings::useFaultyErrorLog()
{
    libraryFolder_ = platform::folders::libraryFolder();
    platform::folders::setLibraryFolderForTesting(fault_.folder());
    // The OK answer is queued for the box of the fault reported here. That report writes Err.log
    // into the folder before the fault is laid, so a ReadOnlyFile case finds an existing file.
    scriptedUi().answerMessageBox(platform::vbOK);
    reportFault("EarlierFault");
    return fault_.path(QStringLiteral("Err.log"));
}

QString SweptSurroundings::useFaultyWorkingFolder()
{
    workingFolder_ = true;
    const QString working = fault_.path(QStringLiteral("working"));
    QDir().mkpath(working);
    platform::folders::setWorkingFolderForTesting(working);
    return working;
}

bool SweptSurroundings::refused(const QStringList& files, const std::function<void()>& run, const QString& ownReport)
{
    scriptedUi().clearCalls();
    // files.value(0) gives "" for an empty list: the case's folder for a folder fault, and a skip
    // for ReadOnlyFile.
    if (!fault_.lay(files.value(0)))
        return false;
    // The snapshot is taken after the fault is laid, so the filler and the changed modes belong to
    // the state that must not change.
    const FolderSnapshot before = snapshotOf(fault_.folder());
    // The Yes answer lasts until the next reset, so mendAndRun's run gets it too.
    scriptedUi().answerEveryMessageBox(platform::vbYes);
    run();
    expectToldRefusal(besidesTheReportOf(scriptedUi().callsOf(UiCall::MessageBox), ownReport), files, fault_.fault());
    EXPECT_EQ(snapshotOf(fault_.folder()), before) << "a file of the faulty folder changed";
    return true;
}

void SweptSurroundings::mendAndRun(const std::function<void()>& run, const QString& ownReport)
{
    // The fault is mended before the calls are cleared and the operation runs, so the check sees
    // only the retry's boxes.
    fault_.mend();
    scriptedUi().clearCalls();
    run();
    expectNoRefusal(besidesTheReportOf(scriptedUi().callsOf(UiCall::MessageBox), ownReport));
}

void expectIcons(const std::vector<UiCall>& boxes, const std::vector<MessageIcon>& icons)
{
    for (const UiCall& box : boxes)
        for (const MessageIcon& message : icons)
            if (box.text.startsWith(message.text)) {
                EXPECT_EQ(platform::msgIcon(box.style), message.icon) << "the icon of " << box.text.toStdString();
            }
}

} // namespace testsupport
