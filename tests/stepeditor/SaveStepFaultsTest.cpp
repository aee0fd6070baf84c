// The step editor's saves with the disk failing at each of their file
// operations in turn: the step file and its note file stay exactly as they
// were, nothing is left beside them, the working copies are as they were, and
// the user is told that the space is not enough, naming the file. Killed at each of those
// operations, a save leaves the pair wholly old or wholly new once the program
// is started again (the dead run's working folder removed) and opens it.
// Links and companions another user planted in a shared folder are never
// written through and leave nothing behind.

#include "FileFaults.h"
#include "StepEditorFixture.h"
#include "TableChoice.h"
#include "UnusableFiles.h"

#include "dialogs/clsPrint.h"
#include "platform/Clock.h"
#include "platform/errors/RuntimeError.h"
#include "platform/grid/FlexGrid.h"

#include <QTemporaryDir>

#include <cerrno>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;
using steptest::StepEditorFixture;

namespace {

constexpr int kTable = 8192;

// The test process; the saves killed run in children forked from it.
const pid_t kTestProcess = ::getpid();

// A child forked to be killed works in a private working folder of its own,
// as a run of the program does, holding the working copies of the window it
// was forked with; those of the test process stay as they are. Its folder is
// left when it dies, as a killed run's is.
void useOwnWorkingFolderInAChild()
{
    if (::getpid() == kTestProcess)
        return;
    const QDir inherited(platform::folders::workingFolder());
    QTemporaryDir own(QDir(QDir::tempPath()).filePath(QStringLiteral("qelm-%1-XXXXXX").arg(::getpid())));
    own.setAutoRemove(false);
    for (const QString& name : inherited.entryList(QDir::Files | QDir::Hidden))
        QFile::copy(inherited.filePath(name), QDir(own.path()).filePath(name));
    platform::folders::setWorkingFolderForTesting(own.path());
}

std::function<bool()> saving(QelmStp::fStep& window, int32_t mode)
{
    return [&window, mode] {
        useOwnWorkingFolderInAChild();
        return window.SaveStepData(mode);
    };
}

// One save under a full disk: a failed one shows message 90 naming the file
// whose disk has no room, and nothing else.
std::function<bool()> saveTellingDiskFull(QelmStp::fStep& window, int32_t mode,
                                          const std::function<void()>& script = {})
{
    return testsupport::saveTellingDiskFull(QelmStp::mMOD::MessageText(90), saving(window, mode), script);
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

} // namespace

class StepSaveFaults : public StepEditorFixture {
protected:
    void SetUp() override
    {
        StepEditorFixture::SetUp();
        // One moment for every run, so every complete save writes the same bytes.
        platform::setClockForTesting([] { return QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)); });
        ASSERT_TRUE(start());
        demo_ = dataCopy("DEMO.stp");
        note_ = dataCopy("DEMO.BIN");
        oldStep_ = readFile(demo_);
        oldNote_ = readFile(note_);
    }

    void TearDown() override
    {
        platform::setClockForTesting({});
        StepEditorFixture::TearDown();
    }

    void openDemoEdited()
    {
        scriptedUi().answerInput(QLatin1String(kPassword));
        ASSERT_TRUE(userWindow().ReadStep(0, 0, demo_));
        userWindow().fg().data().setTextMatrix(6, 4, QStringLiteral("900"));
        userWindow().ControlChange(true);
    }

    void layOutDemo()
    {
        // What a start does first: the folders of killed children go.
        platform::folders::removeDeadWorkingFolders();
        writeFile(demo_, oldStep_);
        writeFile(note_, oldNote_);
    }

    // The user's folder and the working folder: a failed save leaves both as they were.
    QStringList savedFolders() const { return {dataFolder_.path(), platform::folders::workingFolder()}; }

    QString demo_;
    QString note_;
    QByteArray oldStep_;
    QByteArray oldNote_;
};

TEST_F(StepSaveFaults, OverwritingTheOpenTable)
{
    openDemoEdited();
    sweepEachFileOperation(
        savedFolders(), [&] { layOutDemo(); }, saveTellingDiskFull(userWindow(), 0));
    EXPECT_NE(readFile(demo_).mid(kTable, kTable), oldStep_.mid(kTable, kTable));
    EXPECT_FALSE(userWindow().IsChanged());
    EXPECT_EQ(QDir(dataFolder_.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"DEMO.BIN", "DEMO.stp"}));
}

TEST_F(StepSaveFaults, SavingIntoAnotherTable)
{
    openDemoEdited();
    sweepEachFileOperation(
        savedFolders(), [&] { layOutDemo(); }, saveTellingDiskFull(userWindow(), 2, [] { chooseTable(4); }));
    EXPECT_NE(readFile(demo_).mid(4 * kTable, kTable), oldStep_.mid(4 * kTable, kTable));
    EXPECT_EQ(userWindow().CurrentStarting(), 4 * kTable + 1);
}

TEST_F(StepSaveFaults, SavingAsAnotherFile)
{
    openDemoEdited();
    const QString target = dataPath(QStringLiteral("other.stp"));
    const QString targetNote = dataPath(QStringLiteral("other.BIN"));
    sweepEachFileOperation(
        savedFolders(),
        [&] {
            layOutDemo();
            QFile::remove(target);
            QFile::remove(targetNote);
        },
        saveTellingDiskFull(userWindow(), 1, [&] { scriptedUi().answerSaveFile(target); }));
    EXPECT_EQ(readFile(target).size(), 65536);
    EXPECT_EQ(readFile(targetNote), oldNote_);
    EXPECT_EQ(state().UsrFullFname, target);
    EXPECT_EQ(readFile(demo_), oldStep_);
}

TEST_F(StepSaveFaults, TheFirstSaveOfANewProgram)
{
    platform::grid::GridData& g = userWindow().fg().data();
    g.setTextMatrix(2, 2, QStringLiteral("REG01"));
    g.setTextMatrix(2, 3, QStringLiteral("1"));
    g.setTextMatrix(2, 4, QStringLiteral("0"));
    g.setTextMatrix(2, 5, QStringLiteral("START"));
    g.setTextMatrix(2, 6, QStringLiteral("1"));
    g.setTextMatrix(2, 7, QStringLiteral("2"));
    userWindow().ControlChange(true);
    const QString target = dataPath(QStringLiteral("new.stp"));
    const QString targetNote = dataPath(QStringLiteral("new.BIN"));
    sweepEachFileOperation(
        savedFolders(),
        [&] {
            layOutDemo();
            QFile::remove(target);
            QFile::remove(targetNote);
        },
        saveTellingDiskFull(userWindow(), 0, [&] { scriptedUi().answerSaveFile(target); }));
    EXPECT_EQ(readFile(target).size(), 65536);
    EXPECT_EQ(readFile(targetNote).size(), 65536);
    EXPECT_EQ(state().UsrFullFname, target);
}

// A full disk is told in the same words whichever step of the save met it:
// found before anything was written (too little room for a new pair), or
// when the disk refused a write of the new step file. Both name the file the
// user chose and say that no file was changed.
TEST_F(StepSaveFaults, AFullDiskIsToldInTheSameWordsWhicheverStepMetIt)
{
    openDemoEdited();
    const QString target = dataPath(QStringLiteral("other.stp"));
    // The one box of a save as `target` that the disk refuses.
    const auto refusedSave = [&] {
        scriptedUi().reset();
        scriptedUi().answerSaveFile(target);
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(userWindow().SaveStepData(1));
        const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
        EXPECT_EQ(boxes.size(), 1u);
        return boxes.empty() ? UiCall{} : boxes[0];
    };
    state().print->freeSpaceOf = [](const QString&) { return int64_t{0}; };
    const UiCall foundBefore = refusedSave();
    state().print->freeSpaceOf = {};
    const QString data = dataFolder_.path();
    platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString& path) {
        return op == platform::fileops::Op::Write && path.startsWith(data) ? ENOSPC : 0;
    });
    const UiCall metWriting = refusedSave();
    platform::fileops::setFaultHook({});

    expectToldNoRoom(foundBefore, QelmStp::mMOD::MessageText(90), target);
    EXPECT_TRUE(foundBefore.text.endsWith(QStringLiteral(" No file was changed."))) << foundBefore.text.toStdString();
    EXPECT_EQ(metWriting.text, foundBefore.text);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Killed at each file operation of a save (and, in the second case, while it
// puts the old pair back after the note file's rename failed), then started
// again as a user starts it: the dead run's working folder is removed first,
// then the file is opened. The open goes through, the pair is wholly old or
// wholly new, and nothing is left beside it.
TEST_F(StepSaveFaults, AStartAfterAKilledSaveOpensThePairWhollyOldOrWhollyNew)
{
    auto openEdited = [&] {
        scriptedUi().answerInput(QLatin1String(kPassword));
        const bool opened = userWindow().ReadStep(0, 0, demo_);
        userWindow().fg().data().setTextMatrix(6, 4, QStringLiteral("900"));
        userWindow().fg().data().setTextMatrix(6, 1, QStringLiteral("NEW"));
        userWindow().ControlChange(true);
        return opened;
    };
    ASSERT_TRUE(openEdited());
    // What a whole save writes, and the number of its note file's rename.
    int noteRename = 0;
    {
        int count = 0;
        platform::fileops::setFaultHook([&](platform::fileops::Op op, const QString& path) {
            ++count;
            if (op == platform::fileops::Op::Rename && QFileInfo(path).fileName() == "DEMO.BIN" && noteRename == 0)
                noteRename = count;
            return 0;
        });
        const bool saved = userWindow().SaveStepData(0);
        platform::fileops::setFaultHook({});
        ASSERT_TRUE(saved);
    }
    ASSERT_GT(noteRename, 0);
    const QByteArray newStep = readFile(demo_);
    const QByteArray newNote = readFile(note_);
    ASSERT_NE(newStep, oldStep_);
    ASSERT_NE(newNote, oldNote_);

    const struct {
        const char* what;
        int failAt; // the operation that fails first (0: none)
    } cases[] = {
        {"killed while it saves", 0},
        {"killed while it puts the old pair back", noteRename},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int endedOld = 0;
        int endedNew = 0;
        for (int n = c.failAt + 1; n < 500; ++n) {
            SCOPED_TRACE(testing::Message() << "killed at operation " << n);
            layOutDemo();
            ASSERT_TRUE(openEdited());
            // The box of a failed save, for the child; this process shows none.
            scriptedUi().answerMessageBox(platform::vbOK);
            const bool killed = killAtFileOperation(
                n, [&] { saving(userWindow(), 0)(); }, c.failAt, ENOSPC);
            scriptedUi().reset();

            platform::folders::removeDeadWorkingFolders();
            ASSERT_TRUE(openEdited());
            const QByteArray step = readFile(demo_);
            const QByteArray note = readFile(note_);
            if (step == oldStep_ && note == oldNote_)
                ++endedOld;
            else if (step == newStep && note == newNote)
                ++endedNew;
            else
                ADD_FAILURE() << "a mixed pair";
            EXPECT_EQ(filesIn(dataFolder_.path()), (QStringList{"DEMO.BIN", "DEMO.stp"}));
            if (!killed)
                break;
        }
        EXPECT_GT(endedOld, 0);
        if (c.failAt == 0) {
            EXPECT_GT(endedNew, 1) << "a kill once the pair's journal is written must complete the save";
        }
    }
}

// Another user may write into a group's shared folder that is not sticky:
// should they replace the note file with a link to a file of the saving
// user's, the save refuses it, telling the user so in one warning naming the
// link, and changes nothing, that file included.
TEST_F(StepSaveFaults, ANoteFileLinkAnotherUserPlantedIsNotWrittenThrough)
{
    openDemoEdited();
    QTemporaryDir elsewhere;
    const QString own = QDir(elsewhere.path()).filePath(QStringLiteral("own.BIN"));
    writeFile(own, "a file of the saving user");
    ASSERT_EQ(::chmod(QFile::encodeName(dataFolder_.path()).constData(), 0775), 0);
    QFile::remove(note_);
    ASSERT_TRUE(QFile::link(own, note_));
    if (::lchown(QFile::encodeName(note_).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "a link can be given to another user only by root";
    const FolderSnapshot working = snapshotOf(platform::folders::workingFolder());

    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(userWindow().SaveStepData(0));
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    expectToldTheUser(boxes[0], QelmStp::mMOD::MessageText(50), note_, QStringLiteral("a link another user made"),
                      platform::MsgKind::kCritical);
    EXPECT_EQ(readFile(own), "a file of the saving user");
    EXPECT_EQ(readFile(demo_), oldStep_);
    EXPECT_TRUE(QFileInfo(note_).isSymLink());
    EXPECT_EQ(filesIn(dataFolder_.path()), (QStringList{"DEMO.BIN", "DEMO.stp"}));
    EXPECT_EQ(snapshotOf(platform::folders::workingFolder()), working);
    EXPECT_TRUE(userWindow().IsChanged());
}

// What one save of the open table does on disk, counted per operation and
// folder: the copies in the private working folder are written plainly and
// only moved over the working copies (renamed aside and into place), while the
// user's pair gets the one durable replacement with its one journal.
TEST_F(StepSaveFaults, OnlyTheUsersPairIsWrittenDurably)
{
    using platform::fileops::Op;
    openDemoEdited();
    const QString working = QDir(platform::folders::workingFolder()).absolutePath();
    const QString user = QDir(dataFolder_.path()).absolutePath();
    std::map<std::pair<Op, QString>, int> ops; // by the folder's name
    int journals = 0;
    platform::fileops::setFaultHook([&](Op op, const QString& path) {
        const QFileInfo file(path);
        // A folder's sync names the folder itself.
        const QString where = op == Op::SyncFolder ? QDir(path).absolutePath() : file.absolutePath();
        const QString folder = where == working ? QStringLiteral("working")
            : where == user                     ? QStringLiteral("user")
                                                : where;
        ++ops[{op, folder}];
        if (op == Op::Open && file.fileName().endsWith(QLatin1String(".qelm-journal")))
            ++journals;
        return 0;
    });
    const bool saved = userWindow().SaveStepData(0);
    platform::fileops::setFaultHook({});
    ASSERT_TRUE(saved);
    const QString w = QStringLiteral("working");
    const QString u = QStringLiteral("user");
    const struct {
        Op op;
        const QString& folder;
        int count;
    } expected[] = {
        // The two images the data model made from the working copies, each
        // written once, then moved aside and into place.
        {Op::Open, w, 2},
        {Op::Rename, w, 4},
        {Op::Flush, w, 0},
        {Op::SyncFolder, w, 0},
        {Op::Link, w, 0},
        // The user's pair: both files and the journal forced to the disk, the
        // old pair kept aside, one rename each, the folder synced for the
        // journal and for the renames.
        {Op::Flush, u, 3},
        {Op::Link, u, 2},
        {Op::Rename, u, 2},
        {Op::SyncFolder, u, 2},
    };
    for (const auto& e : expected)
        EXPECT_EQ((ops[{e.op, e.folder}]), e.count)
            << platform::fileops::opName(e.op) << " in the " << e.folder.toStdString() << " folder";
    EXPECT_EQ(journals, 1);
    for (const auto& [op, count] : ops)
        EXPECT_TRUE(op.second == w || op.second == u)
            << platform::fileops::opName(op.first) << " x" << count << " elsewhere: " << op.second.toStdString();
}
