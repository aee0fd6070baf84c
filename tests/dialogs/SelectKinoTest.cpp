/*
 * Exercises clsSelectKino against real files in per-test folders. Constructing it fills the
 * library's settings store with defaults as text and loads them into the shared LibraryState.
 * DoneMelt extracts Set01.e to Set10.e from QEL.e in the program folder into the setting-files
 * folder. ReadCustomSelection and ReadStepSelection read the selection lists from those files, and
 * DeleteSettingFiles removes them depending on ILoveTide. Every failure reaches the user only as a
 * message box of the scripted UI, so each test queues an answer per expected box and then counts
 * the boxes shown.
 */
#include "dialogs/clsSelectKino.h"

#include "dialogs/LibraryState.h"
#include "dialogs/clsPrint.h"
#include "dialogs/clsSelectTable.h"
#include "dialogs/mMOD.h"

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "WindowLook.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/FileOps.h"
#include "platform/files/Folders.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using namespace Sorvi27;
using testsupport::errorOf;
using testsupport::readFile;
using testsupport::scriptedUi;
using testsupport::UiCall;
using testsupport::writeFile;
namespace settings = platform::settings;

namespace {

// Serves both as the application name under which settings are written and as the title every
// message box is expected to carry.
const QString kApp = QStringLiteral("Sorvi27");
// The dialogs whose places are stored under Location as <dialog>_<part>, for example
// fSelCusIn_Left.
const char* const kDialogs[] = {"fSelCusIn", "fSelCusOut", "fSelStepIn", "fSelStepOut"};

using testsupport::demoFile;
// Pads to two digits: setName(3) gives "Set03.e" and setName(10) gives "Set10.e".
QString setName(int n) { return QStringLiteral("Set%1.e").arg(n, 2, 10, QLatin1Char('0')); }

// The store's file of the library's settings.
QString storePath()
{
    // The INI file QSettings uses for organization QELM and app kApp in user scope; tests open it
    // directly to see raw text or to put a folder in its place.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QELM"), kApp).fileName();
}

// Each test has a program folder of its own (holding whatever QEL.e the test
// lays out), a library folder of its own and none of the library's settings.
class SelectKinoTest : public testing::Test {
protected:
    // The library folder in use is recorded before it is overridden so TearDown can put it back;
    // the program folder is simply cleared afterwards.
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid() && libraryDir.isValid());
        previousLibrary = platform::folders::libraryFolder();
        platform::folders::setProgramFolderForTesting(programDir.path());
        platform::folders::setLibraryFolderForTesting(libraryDir.path());
    }
    void TearDown() override
    {
        // QFile::remove cannot delete the folder that test makes at the store path, so it is
        // removed here and the next test gets a file again.
        if (QFileInfo(storePath()).isDir()) // left by a test of an unwritable store
            QDir(storePath()).removeRecursively();
        platform::folders::setProgramFolderForTesting({});
        platform::folders::setLibraryFolderForTesting(previousLibrary);
    }

    // DoneMelt looks for the archive in the program folder under this exact name, as the message
    // tested in ListsThatCannotBeReadAreTold shows.
    void placeArchive(const QByteArray& bytes) { writeFile(programDir.filePath("QEL.e"), bytes); }
    void placeDemoArchive() { placeArchive(readFile(demoFile("QEL.e"))); }
    QString libraryFile(int n) const { return libraryDir.filePath(setName(n)); }
    // Stored as the text boolText produces; ILoveTide decides whether DeleteSettingFiles removes
    // the Set files.
    void setILoveTide(bool on) { settings::write(kApp, "General", "ILoveTide", settings::boolText(on)); }
    // Collects every message box since the last clearCalls, so counts include boxes from earlier
    // steps of a test.
    static std::vector<UiCall> boxes() { return scriptedUi().callsOf(UiCall::MessageBox); }

    QTemporaryDir programDir;
    QTemporaryDir libraryDir;
    QString previousLibrary;
};

} // namespace

TEST_F(SelectKinoTest, AFreshStoreGetsEveryDefaultAsText)
{
    // Construction alone writes the defaults, and a store with nothing wrong shows no box.
    const clsSelectKino kino;
    EXPECT_TRUE(boxes().empty());

    QList<std::pair<QString, QString>> expected = {{"General/DoesExpandInOpening", "False"},
                                                   {"General/ILoveTide", "True"}};
    const std::pair<const char*, const char*> parts[] = {
        {"Height", "6255"}, {"Left", "7485"}, {"Top", "1605"}, {"Width", "4755"}};
    for (const char* dialog : kDialogs)
        for (const auto& [part, text] : parts)
            expected.append({QStringLiteral("Location/%1_%2").arg(QLatin1String(dialog), QLatin1String(part)),
                             QString::fromLatin1(text)});
    const QSettings store(storePath(), QSettings::IniFormat);
    // 18 keys: two under General plus four dialogs times four parts.
    EXPECT_EQ(store.allKeys().size(), 18);
    for (const auto& [key, text] : expected)
        EXPECT_EQ(store.value(key).toString(), text) << key.toStdString();

    const auto state = LibraryState::acquire();
    EXPECT_FALSE(state->DoesExpandInOpening);
    EXPECT_TRUE(state->ILoveTide);
    for (const WindowPlace& place : state->places) {
        EXPECT_EQ(place.Height, 6255);
        EXPECT_EQ(place.Left, 7485);
        EXPECT_EQ(place.Top, 1605);
        EXPECT_EQ(place.Width, 4755);
    }
    // The folder is held with a trailing slash appended.
    EXPECT_EQ(state->LibraryFolder, libraryDir.path() + "/");
    EXPECT_EQ(state->AppName, kApp);
    const QStringList& paths = kino.SettingFilePaths();
    // Eleven entries so index n holds Set n for n = 1 to 10; index 0 stays empty.
    ASSERT_EQ(paths.size(), 11);
    EXPECT_EQ(paths[0], QString());
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(paths[n], libraryFile(n));
}

TEST_F(SelectKinoTest, UserValuesAreKeptAndEmptyOnesReplaced)
{
    settings::write(kApp, "General", "DoesExpandInOpening", "True");
    settings::write(kApp, "Location", "fSelCusIn_Left", "2000");
    // Written straight through QSettings to store an empty value, which the constructor replaces
    // with the default 4755.
    QSettings(storePath(), QSettings::IniFormat).setValue("Location/fSelStepOut_Width", ""); // empty counts as missing
    const clsSelectKino kino;
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(settings::read(kApp, "Location", "fSelCusIn_Left"), QStringLiteral("2000"));
    EXPECT_EQ(settings::read(kApp, "Location", "fSelStepOut_Width"), QStringLiteral("4755"));
    const auto state = LibraryState::acquire();
    EXPECT_TRUE(state->DoesExpandInOpening);
    EXPECT_EQ(state->places[eSelCusIn].Left, 2000);
    EXPECT_EQ(state->places[eSelStepOut].Width, 4755);
}

TEST_F(SelectKinoTest, ValuesThatDoNotConvertFallBackToTheirDefaultsWithOneMessage)
{
    // Three bad values, including "12abc", which is not read as 12: each falls back to its default
    // and one box with message 2 covers them all.
    settings::write(kApp, "General", "ILoveTide", "abc");
    settings::write(kApp, "Location", "fSelCusIn_Top", "abc");
    settings::write(kApp, "Location", "fSelStepOut_Height", "12abc");
    // A valid value after the bad ones is still kept, so the message does not stop the reading.
    settings::write(kApp, "Location", "fSelStepOut_Width", "5000"); // read after the bad ones
    // One queued answer for the single expected box.
    scriptedUi().answerMessageBox(platform::vbOK);
    const clsSelectKino kino;
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, mMOD::MessageText(2));
    EXPECT_EQ(shown[0].style, platform::vbCritical);
    EXPECT_EQ(shown[0].title, kApp);
    const auto state = LibraryState::acquire();
    EXPECT_TRUE(state->ILoveTide);
    EXPECT_EQ(state->places[eSelCusIn].Top, 1605);
    EXPECT_EQ(state->places[eSelStepOut].Height, 6255);
    EXPECT_EQ(state->places[eSelStepOut].Width, 5000);
}

TEST_F(SelectKinoTest, AStoreThatIsNotAFileIsToldOnceAndTheDefaultsApply)
{
    // A folder where the store's file belongs, in place of the one the start of the case wrote.
    QFile::remove(storePath());
    // A folder at the store's path makes the store unusable; the defaults still reach
    // LibraryState.
    ASSERT_TRUE(QDir().mkpath(storePath()));
    scriptedUi().answerMessageBox(platform::vbOK);
    const clsSelectKino kino;
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    const QString path = QDir::toNativeSeparators(storePath());
    EXPECT_TRUE(shown[0].text.startsWith("The settings file " + path + " is not a file but a folder."))
        << shown[0].text.toStdString();
    // Only the icon bits of the style are compared, so other flags may accompany vbExclamation.
    EXPECT_EQ(platform::msgIcon(shown[0].style), platform::vbExclamation);
    const auto state = LibraryState::acquire();
    EXPECT_TRUE(state->ILoveTide);
    EXPECT_EQ(state->places[eSelStepOut].Width, 4755);
}

TEST_F(SelectKinoTest, DoneMeltLeavesTheDemoSetFilesWhateverWasThere)
{
    placeDemoArchive();
    // For both values of ILoveTide, extraction overwrites the planted Set03.e with the demo file.
    for (const bool iLoveTide : {true, false}) {
        SCOPED_TRACE(iLoveTide);
        setILoveTide(iLoveTide);
        writeFile(libraryFile(3), "an earlier extraction");
        clsSelectKino kino;
        EXPECT_TRUE(kino.DoneMelt());
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(readFile(libraryFile(n)), readFile(demoFile(setName(n)))) << n;
    }
    EXPECT_TRUE(boxes().empty());
}

// An archive that is missing or damaged is told in the library's box of a
// setting file it can't load, naming the archive and what is wrong with it,
// never in the error report; a setting file the extraction can't write is
// told so too. Nothing goes on with stale files.
TEST_F(SelectKinoTest, AMissingOrDamagedArchiveIsToldAndNothingGoesOnWithStaleFiles)
{
    // Each case sets up the archive, the file the box must name and the start of its reason; the
    // last case breaks a setting file instead of the archive.
    const QByteArray demo = readFile(demoFile("QEL.e"));
    const QString archive = programDir.filePath("QEL.e");
    const QString readOnly = libraryFile(4);
    const struct {
        const char* what;
        std::optional<QByteArray> archive;
        QString named;
        const char* told;
    } cases[] = {
        {"missing", std::nullopt, archive, "The file does not exist. Install the program again to restore it."},
        {"cut short", demo.left(demo.size() / 2), archive, "The setting archive is damaged ("},
        {"garbage", QByteArray(400, 'x'), archive, "The setting archive is damaged ("},
        {"empty", QByteArray(), archive, "The setting archive is damaged ("},
        {"a setting file marked read-only", demo, readOnly, "It is marked read-only."},
    };
    // Kept files from an earlier run: the failed extraction leaves them alone,
    // and DoneMelt must not pass them off as extracted.
    setILoveTide(false);
    for (int n = 1; n <= 10; ++n)
        writeFile(libraryFile(n), "stale");
    // Owner read-only, so extraction cannot write Set04.e and the last case names that file.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    clsSelectKino kino;
    // One kino across every case shows a failed DoneMelt leaves nothing behind that changes the
    // next attempt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first so the missing case has no archive and the others get a fresh one.
        QFile::remove(archive);
        if (c.archive)
            placeArchive(*c.archive);
        // Cleared so the count of one box belongs to this case alone.
        scriptedUi().clearCalls();
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(kino.DoneMelt());
        const auto shown = boxes();
        ASSERT_EQ(shown.size(), 1u); // no box naming a missing Set file
        EXPECT_EQ(shown[0].title, kApp);
        EXPECT_EQ(shown[0].style, platform::vbCritical | platform::vbOKOnly);
        // The box reads the named path, a blank line as two CRLFs, then the reason.
        EXPECT_TRUE(shown[0].text.startsWith(c.named + "\r\n\r\n" + c.told)) << shown[0].text.toStdString();
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(readFile(libraryFile(n)), QByteArray("stale")) << n;
    }
    // Write permission is restored so the temporary folder can delete the file.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
}

// A run takes the setting files out into its private working folder, which
// the user never sees: a temporary folder that refuses them is told naming
// that folder, why and what the user can do, never a setting file.
TEST_F(SelectKinoTest, ATemporaryFolderThatRefusesTheSettingFilesIsToldNamingIt)
{
    placeDemoArchive();
    // With no library folder the setting files go to the working folder, which the next line
    // confirms.
    platform::folders::setLibraryFolderForTesting({});
    ASSERT_EQ(platform::folders::settingFilesFolder(), platform::folders::workingFolder());
    // The hook fails every write inside the working folder with ENOSPC and lets the rest through
    // (0); ENOSPC is why the message says the disk is full.
    platform::fileops::setFaultHook([](platform::fileops::Op op, const QString& path) {
        return op == platform::fileops::Op::Write && platform::folders::isInWorkingFolder(path) ? ENOSPC : 0;
    });
    clsSelectKino kino;
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(kino.DoneMelt());
    // Cleared before the retry so the same kino can extract successfully.
    platform::fileops::setFaultHook({});
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              QDir::toNativeSeparators(QDir::tempPath())
                  + "\r\n\r\nThe program keeps its working copies in this temporary folder and cannot "
                    "write there. Its disk is full. Free room on its disk and try again, or set TMPDIR to a folder "
                    "you may write and start the program again.");
    EXPECT_EQ(shown[0].title, kApp);

    scriptedUi().clearCalls();
    EXPECT_TRUE(kino.DoneMelt()); // the folder takes them again
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SelectKinoTest, AnArchiveWithoutEverySetFileNamesTheFirstMissingOne)
{
    // An archive that holds Set01.e to Set03.e only.
    placeArchive(readFile(QStringLiteral(QEL_ARCHIVE_FIXTURES "/names_l0.lzh")));
    clsSelectKino kino;
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(kino.DoneMelt());
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Cannot find following file. Cannot load.\r\n\r\n" + libraryFile(4));
    EXPECT_EQ(shown[0].style, platform::vbCritical | platform::vbOKOnly);
    EXPECT_EQ(shown[0].title, kApp);
}

TEST_F(SelectKinoTest, SettingFilesAreDeletedOnlyWhenILoveTide)
{
    // False first, so files kept in the first pass are rewritten for the second.
    for (const bool iLoveTide : {false, true}) {
        SCOPED_TRACE(iLoveTide);
        setILoveTide(iLoveTide);
        for (int n = 1; n <= 10; ++n)
            writeFile(libraryFile(n), "extracted");
        // Set11.e is outside 1 to 10 and must survive either way.
        writeFile(libraryDir.filePath("Set11.e"), "not ours");
        clsSelectKino kino;
        EXPECT_TRUE(kino.DeleteSettingFiles());
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(QFile::exists(libraryFile(n)), !iLoveTide) << n;
        EXPECT_TRUE(QFile::exists(libraryDir.filePath("Set11.e")));
        // When the files are already gone, the call still returns true.
        EXPECT_TRUE(kino.DeleteSettingFiles()); // nothing left to delete is no error
    }
}

TEST_F(SelectKinoTest, TheSelectionListsAreReadFromTheExtractedFiles)
{
    placeDemoArchive();
    clsSelectKino kino;
    ASSERT_TRUE(kino.DoneMelt());
    ASSERT_TRUE(kino.ReadCustomSelection());
    // These counts come from the demo archive's files.
    EXPECT_EQ(kino.cusinp().Count(), 24);
    EXPECT_EQ(kino.cusout().Count(), 20);
    // ReadCustomSelection leaves the files, while ReadStepSelection removes all ten, as checked
    // below.
    EXPECT_TRUE(QFile::exists(libraryFile(6)));                       // its caller deletes them
    // The accessor returns the list held by LibraryState, not a copy.
    EXPECT_EQ(&kino.cusinp(), LibraryState::acquire()->cusinp.get()); // the shared list itself

    ASSERT_TRUE(kino.ReadStepSelection());
    EXPECT_EQ(kino.stpinp().Count(), 223);
    EXPECT_EQ(kino.stpout().Count(), 419);
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(QFile::exists(libraryFile(n))) << n;
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SelectKinoTest, ListsThatCannotBeReadAreTold)
{
    clsSelectKino kino;
    // No extraction: Set06.e is missing.
    scriptedUi().answerMessageBox(platform::vbOK); // the reader's refusal, told plainly
    scriptedUi().answerMessageBox(platform::vbOK); // message 21
    EXPECT_FALSE(kino.ReadCustomSelection());
    auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.contains("Set06.e\r\n\r\nThe file does not exist.")) << shown[0].text.toStdString();
    // The reader's box does not carry the title "ERROR".
    EXPECT_NE(shown[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(shown[1].text, mMOD::MessageText(21));
    EXPECT_EQ(shown[1].style, platform::vbCritical);

    // Without an archive the step lists are not read at all.
    scriptedUi().clearCalls();
    scriptedUi().answerMessageBox(platform::vbOK);
    // With no archive the step read stops at the archive's message and both step lists stay empty.
    EXPECT_FALSE(kino.ReadStepSelection());
    shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(programDir.filePath("QEL.e") + "\r\n\r\nThe file does not exist."));
    EXPECT_EQ(kino.stpinp().Count(), 0);
}

TEST_F(SelectKinoTest, TheLibraryStateLivesWhileAnyOfItsClassesLives)
{
    // clsSelectTable is made first and alone, to show which slots it sets by itself.
    auto table = std::make_unique<clsSelectTable>();
    const std::weak_ptr<LibraryState> seen = LibraryState::acquire();
    ASSERT_FALSE(seen.expired());
    // Locks the weak pointer and tests one member pointer of the state as a bool.
    const auto slot = [&](auto member) { return static_cast<bool>(seen.lock().get()->*member); };
    EXPECT_TRUE(slot(&LibraryState::method));
    EXPECT_TRUE(slot(&LibraryState::resource));
    // file stays unset until clsSelectKino is made.
    EXPECT_FALSE(slot(&LibraryState::file));
    const Ostrel7::clsMethod* tablesMethod = seen.lock()->method.get();

    auto kino = std::make_unique<clsSelectKino>();
    auto print = std::make_unique<clsPrint>();
    EXPECT_EQ(LibraryState::acquire(), seen.lock());    // one state for all three
    // Making clsSelectKino replaces the method object clsSelectTable put in place.
    EXPECT_NE(seen.lock()->method.get(), tablesMethod); // replaced by clsSelectKino's own
    for (auto member : {&LibraryState::stpinp, &LibraryState::stpout, &LibraryState::cusinp, &LibraryState::cusout})
        EXPECT_TRUE(slot(member));
    EXPECT_TRUE(slot(&LibraryState::file));
    EXPECT_TRUE(slot(&LibraryState::property));
    EXPECT_TRUE(slot(&LibraryState::string));

    // Released in the order they were made.
    table.reset();
    EXPECT_FALSE(seen.expired());
    kino.reset();
    ASSERT_FALSE(seen.expired());
    EXPECT_TRUE(slot(&LibraryState::string));
    // After kino is released its file object is gone, and File() raises errObjectNotSet instead of
    // returning null.
    EXPECT_EQ(errorOf([&] { seen.lock()->File(); }), platform::errObjectNotSet); // released, never null
    print.reset();
    // The state expires only when the last of the three classes is released.
    EXPECT_TRUE(seen.expired());
}
