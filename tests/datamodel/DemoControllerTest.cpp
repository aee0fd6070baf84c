// The data model on the demo controller: what the Set files define, what the
// tables and the step file hold, and saves that must give back exactly the
// files they read.

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/customize/colclsCustom.h"
#include "datamodel/okuri/colclsOkuri.h"
#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/parameters/colclsSelection.h"
#include "datamodel/steps/colclsStep.h"

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/Clock.h"
#include "platform/files/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Telva27;

namespace {

// Joins a file name to the folder the build passes in as QEL_DEMO_DIR; whether the file exists is
// left to the caller.
QString demo(const char* name) { return QDir(QStringLiteral(QEL_DEMO_DIR)).filePath(QLatin1String(name)); }

// Every test starts from fresh copies of the six Set files in the library folder and a parameter
// model already filled from Set01, Set02, Set03 and Set10.
class DemoController : public testing::Test {
protected:
    void SetUp() override
    {
        // Each copy is removed first because QFile::copy refuses to overwrite an existing file, so
        // a copy left by an earlier run would fail the setup. Set04.e and Set05.e are copied here
        // but read only by the pin collections in the later tests.
        for (const char* name : {"Set01.e", "Set02.e", "Set03.e", "Set10.e", "Set04.e", "Set05.e"}) {
            const QString copy = QDir(platform::folders::libraryFolder()).filePath(QLatin1String(name));
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(demo(name), copy));
        }
        // The reads are chained with &&, so the first one that fails skips the rest and fails the
        // setup.
        ASSERT_TRUE(model.ReadSet01e() && model.ReadSet02e() && model.ReadSet03e() && model.ReadSet10e());
    }
    // Looks up a group by its key, then an item inside it by its key; the result is not checked
    // before use.
    std::shared_ptr<clsDigital> digital(const char* group, const char* name)
    {
        return model.Item(group)->Items()->Item(name);
    }
    // Paths under the temporary folder, which goes away with the fixture, so scratch files never
    // outlive one test.
    QString scratch(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }

    colclsFunction model;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DemoController, TablesFillTheModel)
{
    // The standard table is read before the user table; the order matters, because the limits
    // checked below come from whichever table was read last.
    ASSERT_TRUE(model.ReadData(eSTD, demo("DEMO_STD.etb"), 1, QString()));
    ASSERT_TRUE(model.ReadData(eUSR, demo("DEMO_USR.etb"), 1, QString()));
    EXPECT_EQ(model.AllDititalCount(), 37);
    EXPECT_EQ(model.SpecialDigitalCount(), 5);
    EXPECT_EQ(model.DifDititalCount(), 12);

    EXPECT_EQ(digital("SPEED", "S01")->StdValue(), 3500); // a word
    EXPECT_EQ(digital("SPEED", "S01")->UserValue(), 3200);
    // F03 and F04 share one byte: 4 in bits 0-3 and 2 in bits 4-5 give 0x24 in those six bits.
    EXPECT_EQ(digital("FEED", "F04")->UserValue(), 2); // bits 4-5 of a shared byte
    EXPECT_EQ(digital("FEED", "F03")->UserValue(), 4); // bits 0-3 of the same byte
    const auto curve = digital("SPEED", "S05");        // a choice
    // Passes as long as S05's user value looks up to any choice text other than "?".
    EXPECT_NE(curve->Selections()->GetSelection(curve->UserValue()), QStringLiteral("?"));
    // Limits come from the last table read: the user table's bytes here.
    EXPECT_EQ(digital("SPEED", "S02")->Min(), QStringLiteral("600"));
    EXPECT_EQ(digital("SPEED", "S02")->Max(), QStringLiteral("4999"));
    EXPECT_FALSE(model.Item("TRIM")->Items()->Contains("T09"));

    // These header values are checked after the user table was read last.
    EXPECT_EQ(model.SettingTableNo(), 3);
    EXPECT_EQ(model.DataVersion(), 5);
    EXPECT_EQ(model.KishuName(), QStringLiteral("QD10"));
}

TEST_F(DemoController, SavingUnchangedValuesGivesBackTheSameFiles)
{
    // One table into one table.
    ASSERT_TRUE(model.ReadData(eUSR, demo("DEMO_USR.etb"), 1, QString()));
    // The demo file itself is given as the source, and the comparison that follows requires every
    // byte of it to come out as it was read.
    ASSERT_TRUE(model.SaveData(eETB, scratch("eusr2.tmp"), 1, eETB, demo("DEMO_USR.etb"), 1));
    EXPECT_EQ(testsupport::readFile(scratch("eusr2.tmp")), testsupport::readFile(demo("DEMO_USR.etb")));

    // Table 5 of the eight-table file back into its place, with the SEK beside it.
    const int32_t table5 = 5 * 8192 + 1;
    ASSERT_TRUE(model.ReadData(eUSR, demo("DEMO.stg"), table5, demo("DEMO.SEK")));
    ASSERT_TRUE(model.SaveData(eSTG, scratch("eusr2.tmp"), table5, eSTG, demo("DEMO.stg"), table5));
    EXPECT_EQ(testsupport::readFile(scratch("eusr2.tmp")), testsupport::readFile(demo("DEMO.stg")));
    // The save is expected to leave sek.tmp in the target's folder, matching the DEMO.SEK that was
    // given to the read.
    EXPECT_EQ(testsupport::readFile(scratch("sek.tmp")), testsupport::readFile(demo("DEMO.SEK")));
}

TEST_F(DemoController, AnEditedValueChangesOnlyItsOwnBytes)
{
    ASSERT_TRUE(model.ReadData(eUSR, demo("DEMO_USR.etb"), 1, QString()));
    const auto backtack = digital("FEED", "F04");
    // Item(1) is the first choice, since positions count from 1.
    backtack->UpdateUserValue(backtack->Selections()->Item(1)->Selection());
    digital("SPEED", "S01")->UpdateUserValue("2500");
    ASSERT_TRUE(model.SaveData(eETB, scratch("eusr2.tmp"), 1, eETB, demo("DEMO_USR.etb"), 1));

    const QByteArray before = testsupport::readFile(demo("DEMO_USR.etb"));
    const QByteArray after = testsupport::readFile(scratch("eusr2.tmp"));
    // A single table is saved as exactly 8192 bytes.
    ASSERT_EQ(after.size(), 8192);
    for (int offset = 0; offset < 8192; ++offset) {
        // Offsets 32 and 33 hold S01's word, and offset 100 holds the byte F04 shares; every other
        // byte must match the source.
        if (offset == 32 || offset == 33 || offset == 100)
            continue;
        ASSERT_EQ(after[offset], before[offset]) << "offset " << offset;
    }
    // The word is little-endian: 2500 is 0x09C4, so offset 32 holds 0xC4 and offset 33 holds 0x09.
    // `|` binds looser than `<<`, so only the high byte is shifted.
    EXPECT_EQ(static_cast<uint8_t>(after[32]) | static_cast<uint8_t>(after[33]) << 8, 2500);
    // Bits 4-5 take the first choice's value; bits 6-7 nobody owns keep the file's.
    const uint8_t f04 = static_cast<uint8_t>(backtack->Selections()->Item(1)->Value());
    // 0xCF clears bits 4-5 and keeps bits 0-3 and 6-7; the choice value is then placed in bits
    // 4-5. For example, a file byte of 0xE4 and a choice value of 1 give 0xC4 | 0x10 = 0xD4. F03's
    // bits 0-3 were not edited, so they keep the file's value too.
    EXPECT_EQ(static_cast<uint8_t>(after[100]), (static_cast<uint8_t>(before[100]) & 0xCF) | (f04 << 4));
}

// ---- the whole user table: parameters, customize pins, feed pitches -------

namespace {

// The setting program's objects for one data set, and its save sequence.
struct UserTable {
    // Held by reference to the fixture's model, so a UserTable must not outlive the fixture.
    colclsFunction& parameters;
    colclsCustom pins;
    // X pitches are read from 512 bytes past the table start, and Y pitches from 640 bytes past
    // it.
    colclsOkuri x;
    colclsOkuri y;

    // Reads in a fixed order and stops at the first failure. For table 3 of the eight-table file,
    // the X rows start at 24577 + 512 = 25089.
    bool read(const QString& file, int32_t start)
    {
        return parameters.ReadData(eUSR, file, start, QString()) && pins.ReadData(file, start)
            && x.ReadData(file, start + 512) && y.ReadData(file, start + 640);
    }
    bool save(ENUM_ETBSTG current, const QString& target, int32_t start, ENUM_ETBSTG kind, const QString& source)
    {
        // An eight-table source is read at the same table start, and a one-table source at 1. Only
        // the parameter save gets the source file; the pin and pitch saves write into the same
        // target at their own offsets.
        return parameters.SaveData(current, target, start, kind, source, current == eSTG ? start : 1)
            && pins.SaveData(current, target, start, kind) && x.SaveData(current, target, start + 512, kind, 512)
            && y.SaveData(current, target, start + 640, kind, 640);
    }
};

} // namespace

TEST_F(DemoController, PinsAndPitchesReadTheirValuesAndDifferences)
{
    colclsCustom usr;
    colclsCustom std_;
    // Both collections need the pin definitions from Set04 and Set05 before ReadData can fill
    // them.
    for (colclsCustom* pins : {&usr, &std_})
        ASSERT_TRUE(pins->ReadSet04e() && pins->ReadSet05e());
    ASSERT_EQ(usr.Count(), 49);
    ASSERT_TRUE(usr.ReadData(demo("DEMO_USR.etb"), 1) && std_.ReadData(demo("DEMO_STD.etb"), 1));
    QStringList different;
    // The standard pin is looked up by the user pin's location, which works because both
    // collections were built from the same Set files. The list keeps the user collection's order.
    for (const auto& pin : usr)
        if (usr.DoesDiff(pin, std_.Item(pin->Location())))
            different << pin->Location();
    EXPECT_EQ(different, QStringList({"I3", "I8", "IN", "O1", "O3", "O4", "O6", "O8", "O9", "OJ"}));
    EXPECT_TRUE(usr.Item("O9")->OutIsLack());
    EXPECT_EQ(usr.Item("IN")->Kino(), 64);

    colclsOkuri x;
    ASSERT_TRUE(x.ReadData(demo("DEMO_USR.etb"), 1 + 512));
    ASSERT_EQ(x.Count(), 16);
    EXPECT_EQ(x.Item(1)->P1(), 3);
    EXPECT_EQ(x.Item(5)->T1(), 2210);
}

TEST_F(DemoController, TheWholeSaveSequenceGivesBackTheFilesItRead)
{
    // Aggregate initialisation binds the fixture's model and default-constructs the pins and both
    // pitch collections.
    UserTable table{model, {}, {}, {}};
    // Only the pins need their Set files here; the model was already read in SetUp.
    ASSERT_TRUE(table.pins.ReadSet04e() && table.pins.ReadSet05e());

    ASSERT_TRUE(table.read(demo("DEMO_USR.etb"), 1));
    ASSERT_TRUE(table.save(eETB, scratch("eusr2.tmp"), 1, eETB, demo("DEMO_USR.etb")));
    EXPECT_EQ(testsupport::readFile(scratch("eusr2.tmp")), testsupport::readFile(demo("DEMO_USR.etb")));

    // Table 3 begins at 3 * 8192 + 1 = 24577.
    const int32_t table3 = 3 * 8192 + 1;
    ASSERT_TRUE(table.read(demo("DEMO.stg"), table3));
    // The whole 65536-byte file must come back unchanged, not only the table that was read.
    ASSERT_TRUE(table.save(eSTG, scratch("eusr2.tmp"), table3, eSTG, demo("DEMO.stg")));
    EXPECT_EQ(testsupport::readFile(scratch("eusr2.tmp")), testsupport::readFile(demo("DEMO.stg")));
}

TEST_F(DemoController, OneTableSavedAsEightCopiesItIntoEveryTable)
{
    UserTable table{model, {}, {}, {}};
    ASSERT_TRUE(table.pins.ReadSet04e() && table.pins.ReadSet05e());
    ASSERT_TRUE(table.read(demo("DEMO_USR.etb"), 1));
    // The current kind is a one-table file while the kind to write is the eight-table one, so one
    // table comes out as a full eight-table file.
    ASSERT_TRUE(table.save(eETB, scratch("eusr2.tmp"), 1, eSTG, demo("DEMO_USR.etb")));

    const QByteArray usr = testsupport::readFile(demo("DEMO_USR.etb"));
    const QByteArray eight = testsupport::readFile(scratch("eusr2.tmp"));
    ASSERT_EQ(eight.size(), 65536);
    // The byte each copied table is expected to start with, listed by table index.
    const char headers[] = {0x00, char(0x81), 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    for (int t = 0; t < 8; ++t) {
        const QByteArray copy = eight.mid(t * 8192, 8192);
        EXPECT_EQ(copy[0], headers[t]) << "table " << t;
        // Byte 0 of the user table is left out of the comparison; bytes 1 to 8191 of every copy
        // must equal it.
        EXPECT_EQ(copy.mid(1), usr.mid(1)) << "table " << t;
    }
}

// ---- the step program ------------------------------------------------------

namespace {

// Output and input lists come from Set08 and Set09, and the step files are copied into a fresh
// temporary folder because the save writes over its own source.
class DemoSteps : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outputs.ReadSet6_7_8_9e(demo("Set08.e")) && inputs.ReadSet6_7_8_9e(demo("Set09.e")));
        // No removal is needed before copying, unlike the first fixture, because the temporary
        // folder starts out empty.
        for (const char* name : {"DEMO.stp", "DEMO.BIN"})
            ASSERT_TRUE(QFile::copy(demo(name), QDir(dir.path()).filePath(QLatin1String(name))));
    }
    QString work(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }

    colclsCusSelection outputs;
    colclsCusSelection inputs;
    QTemporaryDir dir;
};

// The 1-based byte start of table 1 in 8192-byte tables: 8192 + 1 = 8193.
constexpr int32_t kTable1 = 8192 + 1;

} // namespace

TEST_F(DemoSteps, TheProgramReadsAsWritten)
{
    colclsStep program;
    ASSERT_TRUE(program.ReadData(work("DEMO.stp"), work("DEMO.BIN"), kTable1, outputs, inputs));
    EXPECT_EQ(program.Author(), QStringLiteral("QD10DemoTeam"));
    EXPECT_EQ(program.Password(), QStringLiteral("SEW2024"));
    EXPECT_EQ(program.Item("5")->DelayEtc(), -1200); // a pulse output
    // Step 5's Kino code is turned into its decimal text to find its entry among the outputs.
    EXPECT_EQ(outputs.Item(QString::number(program.Item("5")->Kino()))->Ditigal(), QStringLiteral("X_PLS"));
    EXPECT_TRUE(program.Item("13")->DoesREM());
    EXPECT_TRUE(program.Item("16")->NOP());
    EXPECT_EQ(program.Item("21")->ins()->Count(), 0); // a return line has no conditions
    EXPECT_EQ(program.Item("10")->ins()->CounterId(), 0);
    // All eight count bytes are compared at once.
    EXPECT_EQ(program.arCountBytes(), (colclsStep::CountBytes{0, 1, 2, 5, 0, 0, 0, 0}));
    EXPECT_FALSE(program.Memo().isEmpty());
}

TEST_F(DemoSteps, SavingTheProgramUnchangedGivesBackBothFiles)
{
    // The author and password keys come from the clock of the save that made the demo files.
    platform::setClockForTesting([] { return QDateTime(QDate(2024, 6, 15), QTime(14, 37, 52)); });
    colclsStep program;
    ASSERT_TRUE(program.ReadData(work("DEMO.stp"), work("DEMO.BIN"), kTable1, outputs, inputs));
    ASSERT_TRUE(
        program.SaveData(work("DEMO.BIN"), work("DEMO.stp"), work("DEMO.BIN"), kTable1, false, outputs, inputs));
    EXPECT_EQ(testsupport::readFile(work("DEMO.stp")), testsupport::readFile(demo("DEMO.stp")));
    EXPECT_EQ(testsupport::readFile(work("DEMO.BIN")), testsupport::readFile(demo("DEMO.BIN")));
}
