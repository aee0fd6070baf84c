// Opening STD and USR table files into the data model.

#include "MainWindowFixture.h"
#include "TableChoice.h"
#include "UnusableFiles.h"

#include "datamodel/common/Enums.h"
#include "datamodel/customize/clsCustom.h"
#include "datamodel/customize/colclsCustom.h"
#include "datamodel/io/FileLimits.h"
#include "datamodel/okuri/clsOkuri.h"
#include "datamodel/okuri/colclsOkuri.h"
#include "datamodel/parameters/clsDigital.h"
#include "datamodel/parameters/clsFunction.h"
#include "datamodel/parameters/colclsDigital.h"
#include "datamodel/parameters/colclsFunction.h"
#include "dialogs/clsSelectTable.h"
#include "platform/files/Folders.h"
#include "platform/settings/Settings.h"
#include "setting/ModelSnapshot.h"
#include "setting/mMOD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

using namespace testsupport;
using settingtest::MainWindowFixture;

namespace {

QStringList messageTexts() { return testsupport::scriptedUi().messageTexts(); }

QString message(int16_t number, const QString& x1 = {})
{
    return x1.isEmpty() ? QelmSet::mMOD::MessageText(number) : QelmSet::mMOD::MessageText(number, x1);
}

} // namespace

class OpenFiles : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(start());
    }

    Telva27::clsDigital& digital(const char* group, const char* name)
    {
        return *state().functions->Item(QLatin1String(group))->Items()->Item(QLatin1String(name));
    }
    Telva27::colclsOkuri& pitch(int index) { return *state().okuri[index]; }

    // Everything a user-table read puts into the model, one text per part:
    // parameter values and limits, the header, the SEK bytes, the pins and the
    // two pitch tables.
    QStringList usrModel()
    {
        QStringList parts;
        state().functions->forEachDigital([&](const Telva27::clsDigital& d) {
            parts << QStringLiteral("%1 %2 [%3 %4]").arg(d.Digital()).arg(d.UserValue()).arg(d.Min(), d.Max());
        });
        const Telva27::colclsFunction& f = *state().functions;
        parts << QStringLiteral("header %1 %2 %3 %4")
                     .arg(f.tableFlag())
                     .arg(f.SettingTableNo())
                     .arg(f.DataVersion())
                     .arg(f.KishuName());
        parts << QString::fromLatin1(f.sekBuffer().toHex());
        for (const auto& pin : *state().customUsr)
            parts << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                         .arg(pin->Location())
                         .arg(pin->Kino())
                         .arg(pin->Logic())
                         .arg(pin->Dosa())
                         .arg(pin->OnDelay())
                         .arg(pin->OnDelayTime())
                         .arg(pin->OffDelay())
                         .arg(pin->OffDelayTime())
                         .arg(pin->Chopping())
                         .arg(pin->ZenpaTime())
                         .arg(pin->Duty());
        for (int index : {QelmSet::eOkuriUsrX, QelmSet::eOkuriUsrY})
            for (const auto& row : pitch(index))
                parts << QStringLiteral("pitch %1: %2 %3 %4 %5 %6")
                             .arg(index)
                             .arg(row->P1())
                             .arg(row->P2())
                             .arg(row->T1())
                             .arg(row->T2())
                             .arg(row->B());
        return parts;
    }
};

TEST_F(OpenFiles, OneTableFileOnTheCommandLineIsReadAsStdAndUsr)
{
    window_.reset();
    const QString usr = dataCopy("DEMO_USR.etb");
    ASSERT_TRUE(start(usr));
    EXPECT_EQ(window().StdFilePath(), usr);
    EXPECT_EQ(window().UsrFilePath(), usr);
    EXPECT_EQ(state().functions->DifDititalCount(), 0);
    EXPECT_EQ(digital("SPEED", "S01").UserValue(), 3200);

    // A path relative to the working folder is kept whole, so that the title
    // and a later save name the same file wherever the working folder is.
    window_.reset();
    const QString working = QDir::currentPath();
    QDir::setCurrent(QFileInfo(usr).absolutePath());
    const bool started = start(QStringLiteral("DEMO_USR.etb"));
    QDir::setCurrent(working);
    ASSERT_TRUE(started);
    EXPECT_EQ(window().StdFilePath(), usr);
    EXPECT_EQ(window().UsrFilePath(), usr);
}

TEST_F(OpenFiles, CommandLineFileGetsTheSizeCheckOnce)
{
    window_.reset();
    const QString cut = dataPath(QStringLiteral("CUT.etb"));
    writeFile(cut, readFile(settingtest::demoFile("DEMO_USR.etb")).left(8191));
    scriptedUi().answerMessageBox(platform::vbOK);
    ASSERT_TRUE(start(cut));
    EXPECT_EQ(messageTexts(), QStringList{message(9, cut)});
    EXPECT_TRUE(window().StdFilePath().isEmpty());
    EXPECT_TRUE(window().UsrFilePath().isEmpty());
}

TEST_F(OpenFiles, ExactFileChecksExtensionAndSize)
{
    const struct {
        const char* name;
        int size;
        int message; // 0: accepted
    } cases[] = {
        {"a.etb", 8192, 0},  {"b.ETB", 8192, 0},  {"c.etb", 8191, 9},  {"d.etb", 8193, 9}, {"e.etb", 65536, 9},
        {"f.stg", 65536, 0}, {"g.STG", 65536, 0}, {"h.stg", 8192, 10}, {"i.txt", 8192, 8}, {"j", 8192, 8},
    };
    for (const auto& c : cases) {
        const QString path = dataPath(QLatin1String(c.name));
        writeFile(path, QByteArray(c.size, '\0'));
        scriptedUi().clearCalls();
        if (c.message != 0)
            scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_EQ(window().ExactFile(path), c.message == 0) << c.name;
        EXPECT_EQ(messageTexts(), c.message == 0 ? QStringList() : QStringList{message(c.message, path)}) << c.name;
    }
    EXPECT_TRUE(message(9).endsWith(QStringLiteral("\r\n\r\n8192")));
    EXPECT_TRUE(message(10).endsWith(QStringLiteral("\r\n\r\n65536")));
}

TEST_F(OpenFiles, TableThreeOfAnEightTableFileWithItsPitchTables)
{
    // Mark table 3's first pitch rows so that a read at the wrong offset shows.
    QByteArray stg = readFile(settingtest::demoFile("DEMO.stg"));
    stg[3 * 8192 + 512] = char(77);
    stg[3 * 8192 + 640] = char(88);
    const QString path = dataPath(QStringLiteral("T3.stg"));
    writeFile(path, stg);
    const QString sek = dataCopy("DEMO.SEK", QStringLiteral("T3.sek")); // either letter case is found

    chooseTable(3);
    window().ReadQELMData(Telva27::eUSR, path);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window().UsrFilePath(), path);
    EXPECT_EQ(digital("SPEED", "S01").UserValue(), 3300);
    EXPECT_EQ(pitch(QelmSet::eOkuriUsrX).Item(1)->P1(), 77);
    EXPECT_EQ(pitch(QelmSet::eOkuriUsrY).Item(1)->P1(), 88);
    EXPECT_EQ(state().customUsr->Item(QStringLiteral("O2"))->OnDelayTime(), 8);
    EXPECT_EQ(state().functions->sekBuffer(), readFile(sek));
    EXPECT_EQ(state().selectTable->prevTableIndex(), 3);

    // The STD side needs no SEK, and its table choice leaves the USR's table alone.
    chooseTable(5);
    window().ReadQELMData(Telva27::eSTD, path);
    EXPECT_EQ(window().StdFilePath(), path);
    EXPECT_EQ(digital("SPEED", "S01").StdValue(), 3500);
    EXPECT_EQ(state().selectTable->prevTableIndex(), 3);
}

TEST_F(OpenFiles, EightTableUsrFileWithoutSekReadsNothing)
{
    const QString path = dataCopy("DEMO.stg");
    const QString sek = dataPath(QStringLiteral("DEMO.SEK"));
    for (int table : {2, -1}) { // also when the table choice is cancelled
        scriptedUi().clearCalls();
        chooseTable(table);
        scriptedUi().answerMessageBox(platform::vbOK);
        scriptedUi().answerMessageBox(platform::vbOK);
        window().ReadQELMData(Telva27::eUSR, path);
        EXPECT_EQ(messageTexts(), (QStringList{message(40, sek), message(41)})) << table;
        EXPECT_TRUE(window().UsrFilePath().isEmpty());
    }
}

// Paths that name nothing a table can be read from, given on the command line
// or chosen in the open dialog: a table file, or the SEK companion beside a
// good eight-table file, that is a folder, a pipe, a device, a dangling or
// looping link, missing or unreadable. Each is refused in the user's message
// naming it and saying what it is, never in an error report, before the user
// table is read or its working copy made; nothing on disk changes. A pipe that
// were opened would hang the test.
TEST_F(OpenFiles, PathsNamingNothingReadableAreRefusedNamingThem)
{
    const QString tables = dataPath(QStringLiteral("tables"));
    const QString seks = dataPath(QStringLiteral("seks"));
    ASSERT_TRUE(QDir().mkdir(tables) && QDir().mkdir(seks));
    struct Case {
        UnusableFile named; // what the first box names
        QString table;      // the file opened
        QString told;       // the start of the first box
        QString what;       // what it says the named file is
    };
    std::vector<Case> cases;
    // What is not there is not found; anything else fails to be read, saying why.
    const auto toldOf = [](const UnusableFile& file, int16_t notFound) {
        return isMissing(file) ? message(notFound, file.path) : message(4);
    };
    for (const auto& [extension, size] : {std::pair{"stg", 65536}, std::pair{"etb", 8192}})
        for (const UnusableFile& file : layOutUnusableFiles(tables, QLatin1String(extension), size))
            cases.push_back({file, file.path, toldOf(file, 1), isMissing(file) ? QString() : toldAs(file)});
    const auto seksBeside =
        layOutUnusableCompanions(seks, QStringLiteral("SEK"), 300, settingtest::demoFile("DEMO.stg"));
    ASSERT_FALSE(seksBeside.empty());
    for (const auto& [sek, stg] : seksBeside)
        cases.push_back({sek, stg, toldOf(sek, 40), isMissing(sek) ? QString() : toldAs(sek)});
    const QString workingUsr = QDir(platform::folders::workingFolder()).filePath(QStringLiteral("eusr.tmp"));
    const QStringList before = folderRecord(dataFolder_.path());
    const WithoutReadOverride asAnyUser; // so that root, too, meets the unreadable files
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        if (skipUnreadable(c.named, asAnyUser))
            continue;
        // A SEK is looked for after the table choice, and after the command
        // line's file was read as the STD table.
        const bool companion = c.table != c.named.path;
        for (const bool commandLine : {true, false}) {
            SCOPED_TRACE(commandLine ? "command line" : "open dialog");
            window_.reset();
            if (!commandLine) {
                ASSERT_TRUE(start());
            }
            scriptedUi().clearCalls();
            if (!commandLine)
                scriptedUi().answerOpenFile(c.table);
            for (int read = 0; companion && read < (commandLine ? 2 : 1); ++read)
                chooseTable(1);
            scriptedUi().answerMessageBox(platform::vbOK);
            if (companion)
                scriptedUi().answerMessageBox(platform::vbOK); // 41: no data read
            if (commandLine)
                ASSERT_TRUE(start(c.table));
            else
                window().toolKey(QStringLiteral("keyREAD_USER"))->trigger();
            const std::vector<UiCall> boxes = scriptedUi().callsOf(UiCall::MessageBox);
            ASSERT_EQ(boxes.size(), companion ? 2u : 1u);
            expectToldTheUser(boxes[0], c.told, c.named.path, c.what);
            if (companion) {
                EXPECT_EQ(boxes[1].text, message(41));
            }
            EXPECT_EQ(window().StdFilePath(), companion && commandLine ? c.table : QString());
            EXPECT_TRUE(window().UsrFilePath().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(workingUsr));
        }
    }
    EXPECT_EQ(folderRecord(dataFolder_.path()), before);
}

// A SEK companion larger than any SEK file can be (one byte over the bound,
// or a sparse file of 3 GiB) is refused before anything is read: the warning
// names the SEK file and its size, never the error report, and the earlier
// USR table stays.
TEST_F(OpenFiles, AnOversizedSekIsRefusedNamingItAndKeepsTheEarlierTable)
{
    const QString usr = dataCopy("DEMO_USR.etb");
    window().ReadQELMData(Telva27::eUSR, usr);
    ASSERT_EQ(window().UsrFilePath(), usr);
    const QString stg = dataCopy("DEMO.stg");
    const QString sek = dataPath(QStringLiteral("DEMO.SEK"));
    for (const int64_t size : {Telva27::filelimits::kSekFile + 1, int64_t{3} << 30}) {
        SCOPED_TRACE(size);
        QFile file(sek);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
        file.close();
        scriptedUi().clearCalls();
        chooseTable(4);
        scriptedUi().answerMessageBox(platform::vbOK); // message 4, naming the SEK file
        scriptedUi().answerMessageBox(platform::vbOK); // message 41
        window().ReadQELMData(Telva27::eUSR, stg);

        const std::vector<UiCall> boxes = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 2u);
        expectToldTheUser(boxes[0], message(4), sek,
                          QStringLiteral("It is %1 bytes; a file of its kind holds at most %2 bytes.")
                              .arg(size)
                              .arg(Telva27::filelimits::kSekFile));
        EXPECT_EQ(boxes[1].text, message(41));
        EXPECT_EQ(window().UsrFilePath(), usr);
        EXPECT_TRUE(state().functions->sekBuffer().isEmpty());
        EXPECT_EQ(digital("SPEED", "S01").UserValue(), 3200);
    }
}

TEST_F(OpenFiles, UsrReadFailingAtThePinsPutsBackTheEarlierTableWhole)
{
    const QString usr = dataCopy("DEMO_USR.etb");
    window().ReadQELMData(Telva27::eUSR, usr);
    ASSERT_EQ(window().UsrFilePath(), usr);
    const QStringList before = usrModel();

    // The last pin defined past the end of a table, as a damaged installation
    // file would define it: the read of an eight-table file takes its
    // parameters, its header, its SEK and every other pin before it fails there.
    Telva27::clsCustom* last = nullptr;
    for (const auto& pin : *state().customUsr)
        last = pin.get();
    ASSERT_NE(last, nullptr);
    const int32_t kinoAddress = last->KinoRamAddress();
    last->setKinoRamAddress(8192);
    const QString stg = dataCopy("DEMO.stg");
    dataCopy("DEMO.SEK");
    chooseTable(3);
    scriptedUi().answerMessageBox(platform::vbOK); // the reader's error report
    scriptedUi().answerMessageBox(platform::vbOK); // message 4
    window().ReadQELMData(Telva27::eUSR, stg);

    EXPECT_EQ(messageTexts().last(), message(4));
    EXPECT_EQ(window().UsrFilePath(), usr);
    EXPECT_TRUE(state().functions->sekBuffer().isEmpty());
    EXPECT_EQ(usrModel(), before);

    // With the pin mended the same table reads, and it differs from the earlier one.
    last->setKinoRamAddress(kinoAddress);
    chooseTable(3);
    window().ReadQELMData(Telva27::eUSR, stg);
    ASSERT_EQ(window().UsrFilePath(), stg);
    EXPECT_NE(usrModel(), before);
}

TEST_F(OpenFiles, FileChosenInTheDialogRemembersItsKind)
{
    const QString stg = dataCopy("DEMO.stg");
    dataCopy("DEMO.SEK");
    scriptedUi().answerOpenFile(stg);
    chooseTable(1);
    window().ReadQELMData(Telva27::eUSR, QString());
    EXPECT_EQ(window().UsrFilePath(), stg);
    const auto dialogs = scriptedUi().callsOf(UiCall::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, QStringLiteral("Open user file"));
    EXPECT_EQ(state().PrevUsr_ExtFilterIndex, 2);
    EXPECT_EQ(platform::settings::read(state().RegAppName, QStringLiteral("FileInfo"),
                                       QStringLiteral("PrevUsr_ExtFilterIndex")),
              QStringLiteral("2"));

    // A cancelled dialog changes nothing.
    scriptedUi().answerOpenFile(QString());
    window().ReadQELMData(Telva27::eSTD, QString());
    EXPECT_TRUE(window().StdFilePath().isEmpty());
}

// The window reads the stored filter indexes at its start.
using OpenDialogs = MainWindowFixture;

TEST_F(OpenDialogs, ShowTheFilesOfTheKindOpenedLast)
{
    // As stored after an eight-table user file and a one-table factory file.
    const QString program = QelmSet::mMOD::ProgramName();
    platform::settings::write(program, QStringLiteral("FileInfo"), QStringLiteral("PrevUsr_ExtFilterIndex"), "2");
    platform::settings::write(program, QStringLiteral("FileInfo"), QStringLiteral("PrevStd_ExtFilterIndex"), "1");
    ASSERT_TRUE(start());
    for (const Telva27::ENUM_USRSTD kind : {Telva27::eUSR, Telva27::eSTD}) {
        scriptedUi().answerOpenFile(QString());
        window().ReadQELMData(kind, QString());
    }
    const auto dialogs = scriptedUi().callsOf(UiCall::OpenFile);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].text, QStringLiteral("Open user file"));
    EXPECT_EQ(dialogs[0].filterIndex, 2);
    EXPECT_EQ(selectedFilterPatterns(dialogs[0]), QStringLiteral("*.stg"));
    EXPECT_EQ(dialogs[1].text, QStringLiteral("Open std file"));
    EXPECT_EQ(dialogs[1].filterIndex, 1);
    EXPECT_EQ(selectedFilterPatterns(dialogs[1]), QStringLiteral("*.etb"));
}

TEST(ModelSnapshot, PutsBackWhatAReadChanged)
{
    Telva27::colclsFunction functions;
    functions.Add(QStringLiteral("G"), QStringLiteral("Group"));
    Telva27::colclsCustom pins;
    Telva27::colclsOkuri x;
    Telva27::colclsOkuri y;
    x.Add(1, 2, 3, 4, 5);
    functions.setKishuName(QStringLiteral("QD10"));
    functions.setSekBuffer("SEK");

    QelmSet::ModelSnapshot snapshot(Telva27::eUSR, functions, pins, x, y);
    functions.setKishuName(QStringLiteral("OTHER"));
    functions.setSekBuffer("NEW");
    x.ResetCollection();
    y.Add(9, 9, 9, 9, 9);
    snapshot.restore();

    EXPECT_EQ(functions.KishuName(), QStringLiteral("QD10"));
    EXPECT_EQ(functions.sekBuffer(), QByteArray("SEK"));
    ASSERT_EQ(x.Count(), 1);
    EXPECT_EQ(x.Item(1)->T2(), 4);
    EXPECT_EQ(y.Count(), 0);
}
