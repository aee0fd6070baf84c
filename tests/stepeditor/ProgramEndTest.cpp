// The step editor ended without a question, as an end by a signal ends it:
// first its window's end alone, then the real program (ProgramEndChild.cpp)
// ended by a logout's SIGTERM while it waits, or while the question of a
// Close about the unsaved program is open. Nobody answers: the option the
// user changed while another process kept the store (stopped in the middle of
// a change) is written once that process goes on, the unsaved program is not
// written, and neither the working folder nor the one-running-copy lock is left.

#include "ProcessesAtOnce.h"
#include "RunningProgram.h"
#include "StepEditorFixture.h"
#include "TestFiles.h"
#include "WindowLook.h"

#include "platform/files/Folders.h"

#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

using testsupport::RunningProgram;

namespace {

// The file's identity: a save replaces it with a new one, even of the same bytes.
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class StepEditorEnd : public steptest::StepEditorFixture {};

TEST_F(StepEditorEnd, TheEndWithoutAskingDropsTheUnsavedProgramAndItsWorkingCopies)
{
    const QDir working(platform::folders::workingFolder());
    const QStringList earlier = working.entryList(QDir::Files);
    const QString step = startOnDemoProgram();
    ASSERT_FALSE(step.isEmpty());
    const QByteArray before = testsupport::readFile(step);
    const ino_t file = inodeOf(step);
    userWindow().ControlChange(true);
    QStringList copies = working.entryList(QDir::Files);
    copies.removeIf([&](const QString& name) { return earlier.contains(name); });
    ASSERT_FALSE(copies.isEmpty());

    window().EndWithoutAsking();
    EXPECT_TRUE(testsupport::scriptedUi().calls().empty()) << "nobody is there to answer";
    EXPECT_TRUE(!state().frmUsr || !state().frmUsr->IsLoaded());
    EXPECT_EQ(testsupport::readFile(step), before);
    EXPECT_EQ(inodeOf(step), file) << "the step file was saved";
    for (const QString& copy : std::as_const(copies))
        EXPECT_FALSE(working.exists(copy)) << copy.toStdString();
}

TEST_F(StepEditorEnd, ASignalWritesTheKeptOptionAndNotTheUnsavedProgram)
{
    const struct {
        const char* scenario;
        const char* sentAt;
        QStringList told;
    } cases[] = {
        {"idle", "ready", {"ready", "ended"}},
        {"close", "box", {"ready", "box", "ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const QTemporaryDir library;
        const QString step = dataCopy("DEMO.stp");
        const QString note = dataCopy("DEMO.BIN");
        const QByteArray stepBytes = testsupport::readFile(step);
        const QByteArray noteBytes = testsupport::readFile(note);
        const ino_t stepFile = inodeOf(step);

        const QString store = platform::settings::filePath(QStringLiteral("QELM_STP"));
        QFile::remove(store);
        QDir().mkpath(QFileInfo(store).path());
        testsupport::StoppedHolder holder(store, "[Holder]\r\nKey=1\r\n");
        ASSERT_TRUE(holder.stopped());
        QProcessEnvironment variables;
        variables.insert(QStringLiteral("QEL_END_SCENARIO"), QLatin1String(c.scenario));
        variables.insert(QStringLiteral("QEL_END_PROGRAM_FOLDER"), programFolder_.path());
        variables.insert(QStringLiteral("QEL_END_LIBRARY"), library.path());
        variables.insert(QStringLiteral("QEL_END_PASSWORD"), QLatin1String(kPassword));
        RunningProgram editor(QStringLiteral(QEL_STEP_EDITOR_END_CHILD), {step}, variables);

        ASSERT_TRUE(editor.waitForLine(QLatin1String(c.sentAt))) << editor.lines().join(" | ").toStdString();
        EXPECT_EQ(editor.workingFolders().size(), 1);
        editor.signal(SIGTERM);
        EXPECT_TRUE(holder.resume());

        ASSERT_TRUE(editor.endedCleanly()) << editor.lines().join(" | ").toStdString();
        EXPECT_EQ(editor.lines(), c.told);
        const auto stored = [](const char* section, const char* key) {
            return platform::settings::read(QStringLiteral("QELM_STP"), QLatin1String(section), QLatin1String(key));
        };
        EXPECT_EQ(stored("General", "DoesReplaceFunction"), QStringLiteral("False"));
        EXPECT_EQ(stored("Location", "RemarkColumnWidth"), QStringLiteral("1200")) << "the start's defaults";
        EXPECT_EQ(stored("Holder", "Key"), QStringLiteral("1"));
        EXPECT_EQ(testsupport::readFile(step), stepBytes);
        EXPECT_EQ(testsupport::readFile(note), noteBytes);
        EXPECT_EQ(inodeOf(step), stepFile) << "the step file was saved";
        EXPECT_EQ(QDir(dataFolder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{QStringLiteral("DEMO.BIN"), QStringLiteral("DEMO.stp")}));
        EXPECT_TRUE(editor.workingFolders().isEmpty()) << editor.workingFolders().join(' ').toStdString();
        EXPECT_TRUE(QDir(editor.runtimeFolder()).isEmpty()) << "the one-running-copy lock was left";
    }
}
