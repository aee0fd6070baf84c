// The step editor ended without a question, as an end by a signal ends it:
// first its window's end alone, then the real program (ProgramEndChild.cpp)
// ended by a signal (SignalledEnd.h) while it waits, while the question of a
// Close about the unsaved program is open, or while a dialog on the way to a
// save is open. Nobody answers: the option the user changed while another
// process kept the store (stopped in the middle of a change) is written once
// that process goes on, the unsaved program is not written, whatever the
// dialog it interrupted held, and neither the working folder nor the
// one-running-copy lock is left. A save that was writing the program on a
// slow disk when the signal came completes first: the step file and its
// note file are both the new ones, with nothing left beside them.

#include "SignalledEnd.h"
#include "StepEditorFixture.h"
#include "TestFiles.h"
#include "WindowLook.h"

#include "platform/files/Folders.h"

#include "platform/settings/Settings.h"

#include <QDir>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

// The dialogs on the way to a save of the unsaved program, each open when the
// signal comes (ProgramEndChild.cpp).
const testsupport::SignalledEnd kDialogEnds[] = {
    // Table 5 is clicked, the choice not OKed.
    {"save as other table", "dialog", {"ready", "dialog"}, SIGTERM},
    {"save as", "dialog", {"ready", "dialog"}, SIGHUP},
    {"replace", "box", {"ready", "dialog", "box"}, SIGINT},
    {"password", "dialog", {"ready", "dialog"}, SIGTERM},
};

// The signal comes while Save > "Overwrite" replaces the step file and its
// note file, slowed at its first rename (ProgramEndChild.cpp).
const testsupport::SignalledEnd kSavingEnds[] = {
    {"slowed save", "writing", {"ready", "writing"}, SIGTERM},
    // The end is taken inside the replacement, and waits for it.
    {"save letting events in", "writing", {"ready", "writing"}, SIGHUP},
};

} // namespace

class StepEditorEnd : public steptest::StepEditorFixture {
protected:
    // The real step editor as the end tests run it, given the demo table's password.
    testsupport::EndTestProgram endTestEditor() const
    {
        testsupport::EndTestProgram editor{.child = QStringLiteral(QEL_STEP_EDITOR_END_CHILD),
                                           .app = QStringLiteral("QELM_STP"),
                                           .programFolder = programFolder_.path()};
        editor.variables.insert(QStringLiteral("QEL_END_PASSWORD"), QLatin1String(kPassword));
        return editor;
    }

    // A fresh copy of the demo's step file and note file, with their bytes
    // and identities before the run.
    struct DemoPair {
        QString step;
        QString note;
        QByteArray stepBytes;
        QByteArray noteBytes;
        ino_t stepFile;
        ino_t noteFile;
    };
    DemoPair freshDemoPair()
    {
        const QString step = dataCopy("DEMO.stp");
        const QString note = dataCopy("DEMO.BIN");
        return {step,
                note,
                testsupport::readFile(step),
                testsupport::readFile(note),
                testsupport::inodeOf(step),
                testsupport::inodeOf(note)};
    }
};

TEST_F(StepEditorEnd, TheEndWithoutAskingDropsTheUnsavedProgramAndItsWorkingCopies)
{
    const QDir working(platform::folders::workingFolder());
    const QStringList earlier = working.entryList(QDir::Files);
    const QString step = startOnDemoProgram();
    ASSERT_FALSE(step.isEmpty());
    const QByteArray before = testsupport::readFile(step);
    const ino_t file = testsupport::inodeOf(step);
    userWindow().ControlChange(true);
    QStringList copies = working.entryList(QDir::Files);
    copies.removeIf([&](const QString& name) { return earlier.contains(name); });
    ASSERT_FALSE(copies.isEmpty());

    window().EndWithoutAsking();
    EXPECT_TRUE(testsupport::scriptedUi().calls().empty()) << "nobody is there to answer";
    EXPECT_TRUE(!state().frmUsr || !state().frmUsr->IsLoaded());
    EXPECT_EQ(testsupport::readFile(step), before);
    EXPECT_EQ(testsupport::inodeOf(step), file) << "the step file was saved";
    for (const QString& copy : std::as_const(copies))
        EXPECT_FALSE(working.exists(copy)) << copy.toStdString();
}

TEST_F(StepEditorEnd, ASignalWritesTheKeptOptionAndNotTheUnsavedProgram)
{
    testsupport::EndTestProgram editor = endTestEditor();
    std::vector<testsupport::SignalledEnd> ends(std::begin(testsupport::kSignalledEnds),
                                                std::end(testsupport::kSignalledEnds));
    ends.insert(ends.end(), std::begin(kDialogEnds), std::end(kDialogEnds));
    for (const testsupport::SignalledEnd& end : ends) {
        SCOPED_TRACE(end.scenario);
        const auto [step, note, stepBytes, noteBytes, stepFile, noteFile] = freshDemoPair();
        const std::string userFiles = testsupport::userFilesIn(dataFolder_.path());

        ASSERT_NO_FATAL_FAILURE(testsupport::runSignalledEnd(editor, {step}, end));
        const auto stored = [&](const char* section, const char* key) {
            return platform::settings::read(editor.app, QLatin1String(section), QLatin1String(key));
        };
        EXPECT_EQ(stored("General", "DoesReplaceFunction"), QStringLiteral("False"));
        EXPECT_EQ(stored("Location", "RemarkColumnWidth"), QStringLiteral("1200")) << "the start's defaults";
        EXPECT_EQ(testsupport::readFile(step), stepBytes);
        EXPECT_EQ(testsupport::readFile(note), noteBytes);
        EXPECT_EQ(testsupport::inodeOf(step), stepFile) << "the step file was saved";
        EXPECT_EQ(QDir(dataFolder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{QStringLiteral("DEMO.BIN"), QStringLiteral("DEMO.stp")}));
        EXPECT_EQ(testsupport::userFilesIn(dataFolder_.path()), userFiles);
    }
}

// The Close of the real program, whose end meets a fault at every write of
// the settings (runRefusedClose): the unsaved program is not saved, the fault
// is told and logged, and the program ends as usual.
TEST_F(StepEditorEnd, ACloseWhoseEndMeetsAFaultEndsAsUsual)
{
    const auto [step, note, stepBytes, noteBytes, stepFile, noteFile] = freshDemoPair();

    ASSERT_NO_FATAL_FAILURE(testsupport::runRefusedClose(endTestEditor(), {step}));
    EXPECT_EQ(testsupport::readFile(step), stepBytes);
    EXPECT_EQ(testsupport::readFile(note), noteBytes);
}

TEST_F(StepEditorEnd, ASignalWhileASaveWritesLetsTheSaveComplete)
{
    testsupport::EndTestProgram editor = endTestEditor();
    editor.variables.insert(QStringLiteral("QEL_END_USER_FOLDER"), dataFolder_.path());
    for (const testsupport::SignalledEnd& end : kSavingEnds) {
        SCOPED_TRACE(end.scenario);
        const auto [step, note, stepBytes, noteBytes, stepFile, noteFile] = freshDemoPair();

        ASSERT_NO_FATAL_FAILURE(testsupport::runSignalledEnd(editor, {step}, end));
        // Both files are the save's: the delay edited in the step file, the
        // remark in the note file.
        EXPECT_NE(testsupport::inodeOf(step), stepFile);
        EXPECT_NE(testsupport::inodeOf(note), noteFile);
        EXPECT_NE(testsupport::readFile(step), stepBytes);
        EXPECT_NE(testsupport::readFile(note), noteBytes);
        EXPECT_TRUE(testsupport::readFile(note).contains("Kept by the save"));
        EXPECT_EQ(QDir(dataFolder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{QStringLiteral("DEMO.BIN"), QStringLiteral("DEMO.stp")}));
    }
}
