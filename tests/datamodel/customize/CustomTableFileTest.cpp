/*
 * Tests reading and saving pin values in table files of 8192 bytes, where each pin owns whole
 * bytes or masked bits at given addresses. The fixture adds five pins and works in a temporary
 * folder; patternTable fills a table so that neighbouring bytes differ, and expectUnownedKept
 * checks that every bit outside the owned ones is unchanged after a save. ReadData pulls each
 * field from its masked bits at a 1-based table position, and SaveData writes the values into one
 * table or into all eight tables of a file. Values wider than their masks, clashing shared bits,
 * header addresses and missing tables are each refused with one report under a label and, except
 * where a multi-table save fails partway, leave the file as it was.
 */
#include "datamodel/customize/colclsCustom.h"

#include "ScriptedUi.h"
#include "ToldRefusals.h"
#include "tests/platform/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace Telva27;
using testsupport::scriptedUi;

namespace {

// One table is 8192 bytes; the .stg files here hold eight tables back to back.
constexpr int kTable = 8192;

// The byte is read as unsigned so that values above 0x7F compare as 128 to 255 rather than as
// negatives.
uint8_t at(const QByteArray& b, int i) { return static_cast<uint8_t>(b.at(i)); }

// A table whose every byte differs from its neighbours, with a header of its own.
QByteArray patternTable(int seed)
{
    QByteArray t(kTable, '\0');
    for (int i = 0; i < kTable; ++i)
        t[i] = static_cast<char>((i * 7 + seed * 31 + 3) & 0xFF);
    // Byte 0 holds the seed, so each table of a multi-table file has a header byte of its own,
    // which the eight-table test checks.
    t[0] = static_cast<char>(seed);
    return t;
}

class CustomTableTest : public testing::Test {
protected:
    // Inputs share byte 20; the two outputs share bytes 31 and 32; OUT1's
    // chopping and duty share byte 35; OUT2 has no chopping, full-wave time
    // and duty; SOL1 comes from the output file but is read as an input pin.
    void SetUp() override
    {
        pins.Add(eINPUT, "IN1", 16, 20, 0x01, 20, 0x02);
        pins.Add(eINPUT, "IN2", 17, 20, 0x04, 21, 0x01);
        pins.Add(eOUTPUT, "OUT1", 30, 31, 0x01, 32, 0x01, 0x02, 0x04, 33, 34, 35, 0x10, 36, 35, 0x07);
        pins.Add(eOUTPUT, "out2", 40, 31, 0x02, 32, 0x08, 0x10, 0x20, 41, 42);
        // SOL1's name does not begin with OUT, so its output addresses 52 to 56 are not part of
        // the owned bytes below.
        pins.Add(eOUTPUT, "SOL1", 50, 51, 0x01, 51, 0x02, 0x04, 0x08, 52, 53, 54, 0x01, 55, 56, 0x07);
    }

    // The bits the pins above own, by address.
    const std::map<int, uint8_t> owned = {{16, 0xFF}, {17, 0xFF}, {20, 0x07}, {21, 0x01}, {30, 0xFF}, {31, 0x03},
                                          {32, 0x3F}, {33, 0xFF}, {34, 0xFF}, {35, 0x17}, {36, 0xFF}, {40, 0xFF},
                                          {41, 0xFF}, {42, 0xFF}, {50, 0xFF}, {51, 0x03}};

    // Every bit no pin owns is as it was.
    void expectUnownedKept(const QByteArray& before, const QByteArray& after, int offset = 0) const
    {
        for (int i = 0; i < kTable; ++i) {
            const auto it = owned.find(i);
            // An owned address keeps only the bits outside its mask; address 20, for example, owns
            // 0x07, so 0xF8 must be unchanged.
            const uint8_t keep = it == owned.end() ? 0xFF : static_cast<uint8_t>(~it->second);
            // ASSERT stops at the first mismatch, so a bad save reports one offset rather than
            // thousands.
            ASSERT_EQ(at(after, offset + i) & keep, at(before, offset + i) & keep) << "offset " << i;
        }
    }

    QString path(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }

    void writeFile(const char* name, const QByteArray& content) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QByteArray readFile(const char* name) const
    {
        QFile f(path(name));
        // A file that cannot be opened reads as an empty array, which makes the size checks fail
        // instead of the test crashing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Values every field can hold.
    void setValues()
    {
        // Each value fits the narrowest mask it meets here: the one-bit fields get 0 or 1, and
        // duty 5 fits OUT1's 0x07.
        for (const auto& pin : pins) {
            pin->setKino(0xA5);
            pin->setLogic(1);
            pin->setDosa(0);
            pin->setOnDelay(1);
            pin->setOffDelay(0);
            pin->setOnDelayTime(0x11);
            pin->setOffDelayTime(0x22);
            pin->setChopping(1);
            pin->setZenpaTime(0x33);
            pin->setDuty(5);
        }
    }

    // Exactly one recorded call is required, so any extra report fails the test.
    static void expectReport(const char* label, const char* mention)
    {
        ASSERT_EQ(scriptedUi().calls().size(), 1u);
        const QString text = scriptedUi().calls()[0].text;
        EXPECT_TRUE(text.startsWith(QLatin1String(label) + "\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(mention))) << text.toStdString();
    }

    QTemporaryDir dir;
    colclsCustom pins;
};

} // namespace

TEST_F(CustomTableTest, ReadsEachFieldFromItsBits)
{
    QByteArray t = patternTable(1);
    t[16] = '\x07';
    t[20] = static_cast<char>(0xF8 | 0x04 | 0x02); // IN1 logic 0, action 1; IN2 logic 1
    t[31] = static_cast<char>(0x02);               // OUT1 logic 0, out2 logic 1
    t[32] = static_cast<char>(0x01 | 0x04 | 0x10); // OUT1 action, off-delay; out2 on-delay
    t[35] = static_cast<char>(0xE0 | 0x10 | 0x06); // OUT1 chopping 1, duty 6
    writeFile("t.etb", t);
    const auto out2 = pins.Item("out2");
    // These values are set before the read so that the checks below can show ReadData skips a pin
    // without chopping.
    out2->setChopping(1);
    out2->setZenpaTime(2);
    out2->setDuty(3);
    // SOL1 is read as an input pin, so its OnDelayTime is not read from the table either.
    pins.Item("SOL1")->setOnDelayTime(9);

    // Position 1 is the first table; positions are 1-based, so later tables start at 8193, 16385
    // and so on.
    ASSERT_TRUE(pins.ReadData(path("t.etb"), 1));
    const auto in1 = pins.Item("IN1");
    EXPECT_EQ(in1->Kino(), 7);
    EXPECT_EQ(in1->LogicJ(), "-");
    EXPECT_EQ(in1->DosaJ(), "ALT");
    EXPECT_EQ(pins.Item("IN2")->LogicJ(), "REV");
    const auto out1 = pins.Item("OUT1");
    EXPECT_EQ(out1->Logic(), 0);
    EXPECT_EQ(out1->Dosa(), 1);
    EXPECT_EQ(out1->OnDelay(), 0);
    EXPECT_EQ(out1->OffDelayJ(), "ON");
    // The delay times are whole bytes and so equal the pattern bytes at their addresses.
    EXPECT_EQ(out1->OnDelayTime(), at(t, 33));
    EXPECT_EQ(out1->OffDelayTime(), at(t, 34));
    EXPECT_EQ(out1->ChoppingJ(), "ON");
    EXPECT_EQ(out1->ZenpaTime(), at(t, 36));
    EXPECT_EQ(out1->Duty(), 6);
    EXPECT_EQ(out2->Logic(), 1);
    EXPECT_EQ(out2->OnDelayJ(), "ON");
    // Values a pin doesn't read keep what they held.
    EXPECT_EQ(out2->Chopping(), 1);
    EXPECT_EQ(out2->ZenpaTime(), 2);
    EXPECT_EQ(out2->Duty(), 3);
    EXPECT_EQ(pins.Item("SOL1")->OnDelayTime(), 9);
}

TEST_F(CustomTableTest, SaveWritesTheValuesAndKeepsEveryBitNoPinOwns)
{
    // Saving over all-zero and all-one bytes catches a save that clears or sets bits it does not
    // own.
    for (const char fill : {'\x00', '\xFF'}) {
        SCOPED_TRACE(int(fill));
        const QByteArray before = QByteArray(kTable, fill);
        writeFile("new.etb", before);
        setValues();
        ASSERT_TRUE(pins.SaveData(eETB, path("new.etb"), 1, eETB));
        const QByteArray after = readFile("new.etb");
        ASSERT_EQ(after.size(), kTable);
        expectUnownedKept(before, after);
        EXPECT_EQ(at(after, 16), 0xA5);
        // IN1 logic 1 sets 0x01, IN1 action 0 clears 0x02, and IN2 logic 1 sets 0x04, giving 0x05.
        EXPECT_EQ(at(after, 20) & 0x07, 0x05); // IN1 logic, IN2 logic; IN1 action 0
        // Chopping 1 sets 0x10 and duty 5 fills the low 0x07 bits, giving 0x15.
        EXPECT_EQ(at(after, 35) & 0x17, 0x15); // chopping and duty 5 side by side
        EXPECT_EQ(at(after, 41), 0x11);

        // What was written reads back.
        for (const auto& pin : pins) {
            // These values are cleared so that the read must restore them from the file.
            pin->setKino(0);
            pin->setLogic(0);
            pin->setDuty(0);
        }
        ASSERT_TRUE(pins.ReadData(path("new.etb"), 1));
        EXPECT_EQ(pins.Item("IN2")->Kino(), 0xA5);
        EXPECT_EQ(pins.Item("out2")->Logic(), 1);
        EXPECT_EQ(pins.Item("OUT1")->Duty(), 5);
    }
}

TEST_F(CustomTableTest, RoundTripOfARealisticTable)
{
    const QByteArray original = patternTable(3);
    writeFile("cur.etb", original);
    ASSERT_TRUE(pins.ReadData(path("cur.etb"), 1));
    writeFile("new.etb", original);
    ASSERT_TRUE(pins.SaveData(eETB, path("new.etb"), 1, eETB));
    // The values just read are written back to an identical copy, so any byte changed by the save
    // would show here.
    EXPECT_EQ(readFile("new.etb"), original); // unchanged values write the same bytes

    pins.Item("OUT1")->setOnDelayTime(200);
    pins.Item("IN1")->setLogicJ("REV");
    ASSERT_TRUE(pins.SaveData(eETB, path("new.etb"), 1, eETB));
    colclsCustom again;
    again.Add(eINPUT, "IN1", 16, 20, 0x01, 20, 0x02);
    again.Add(eOUTPUT, "OUT1", 30, 31, 0x01, 32, 0x01, 0x02, 0x04, 33, 34, 35, 0x10, 36, 35, 0x07);
    ASSERT_TRUE(again.ReadData(path("new.etb"), 1));
    EXPECT_EQ(again.Item("OUT1")->OnDelayTime(), 200);
    EXPECT_EQ(again.Item("IN1")->LogicJ(), "REV");
    // Both OUT1 pins read the same saved bytes, so their ten values match.
    EXPECT_FALSE(pins.DoesDiff(pins.Item("OUT1"), again.Item("OUT1")));
}

TEST_F(CustomTableTest, DutyClearsOnlyItsOwnMask)
{
    colclsCustom duty;
    // The duty index in the low bits; then a duty in bits 4-6 sharing its byte
    // with another pin's logic bit 0.
    const auto low = duty.Add(eOUTPUT, "OUTA", 100, 101, 1, 101, 2, 4, 8, 102, 103, 104, 1, 105, 106, 0x07);
    // OUTB's logic and duty both live at 107, under masks 0x01 and 0x70.
    const auto high = duty.Add(eOUTPUT, "OUTB", 110, 107, 1, 111, 1, 2, 4, 112, 113, 114, 1, 115, 107, 0x70);
    QByteArray t(kTable, '\0');
    // 0xF2 & 0x07 gives OUTA's duty 2.
    t[106] = static_cast<char>(0xF2);
    // Bit 0 gives OUTB's logic 1, and bits 4 to 6 are 0, so its duty starts at 0.
    t[107] = static_cast<char>(0x81);
    writeFile("t.etb", t);
    ASSERT_TRUE(duty.ReadData(path("t.etb"), 1));
    EXPECT_EQ(low->Duty(), 2);
    EXPECT_EQ(high->Logic(), 1);

    low->setDuty(5);
    high->setDuty(0x30); // held as its masked byte
    ASSERT_TRUE(duty.SaveData(eETB, path("t.etb"), 1, eETB));
    const QByteArray after = readFile("t.etb");
    // OUTA's low three bits become 5, and the upper 0xF0 it does not own is kept: 0xF0 | 5 = 0xF5.
    EXPECT_EQ(at(after, 106), 0xF5);
    EXPECT_EQ(at(after, 107), 0x80 | 0x30 | 0x01); // the logic bit and bit 7 survive
    ASSERT_TRUE(duty.ReadData(path("t.etb"), 1));
    EXPECT_EQ(low->Duty(), 5);
    // The duty reads back as the masked byte 0x30, not shifted down to 3.
    EXPECT_EQ(high->Duty(), 0x30);
}

TEST_F(CustomTableTest, AValueWiderThanItsFieldFailsTheSave)
{
    const struct {
        const char* pin;
        void (clsCustom::*set)(int64_t);
        uint8_t value;
        const char* mention;
    } cases[] = {
        {"IN1", &clsCustom::setLogic, 2, "Pin \"IN1\": Logic 2 does not fit its mask &H01."},
        {"IN2", &clsCustom::setDosa, 255, "Dosa 255"},
        {"OUT1", &clsCustom::setDuty, 8, "Duty 8 does not fit its mask &H07."},
        {"OUT1", &clsCustom::setChopping, 16, "Chopping 16"},
        {"out2", &clsCustom::setOffDelay, 2, "OffDelay 2"},
    };
    const QByteArray before = patternTable(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mention);
        writeFile("new.etb", before);
        setValues();
        ((*pins.Item(c.pin)).*c.set)(c.value);
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        // The whole save is refused before anything is written, so the file still matches before.
        EXPECT_FALSE(pins.SaveData(eETB, path("new.etb"), 1, eETB));
        expectReport("SaveCustomTable", c.mention);
        EXPECT_EQ(readFile("new.etb"), before); // nothing written
    }
}

TEST_F(CustomTableTest, FieldsSharingBitsMustAgreeWhenSaved)
{
    // Installation files may give two pins the same bits: they load, and a save
    // goes through while the values agree, but never lets one undo the other.
    colclsCustom shared;
    shared.Add(eINPUT, "IN1", 16, 20, 0x01, 21, 0x01);
    // IN2's logic mask 0x03 overlaps IN1's 0x01 on bit 0 of byte 20.
    shared.Add(eINPUT, "IN2", 17, 20, 0x03, 21, 0x02);
    const QByteArray before = patternTable(7);
    writeFile("new.etb", before);
    shared.Item("IN1")->setLogic(1);
    shared.Item("IN2")->setLogic(1);
    EXPECT_TRUE(shared.SaveData(eETB, path("new.etb"), 1, eETB));
    // Logic 1 under both masks asks for bit 0 set and bit 1 clear, so the two pins agree.
    EXPECT_EQ(at(readFile("new.etb"), 20) & 0x03, 0x01);

    writeFile("new.etb", before);
    // Logic 2 under mask 0x03 wants bit 0 clear while IN1 wants it set, so the save must fail.
    shared.Item("IN2")->setLogic(2);
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(shared.SaveData(eETB, path("new.etb"), 1, eETB));
    expectReport("SaveCustomTable", "Pin \"IN2\": Logic at address 20 shares bits with IN1 Logic");
    EXPECT_EQ(readFile("new.etb"), before);
}

TEST_F(CustomTableTest, OutputPinWithoutChoppingLeavesThoseBytesAlone)
{
    colclsCustom lack;
    // With nine arguments, chopping, ZenpaTime and duty have address 0.
    const auto pin = lack.Add(eOUTPUT, "OUT1", 30, 31, 1, 31, 2, 4, 8, 33, 34);
    ASSERT_TRUE(pin->OutIsLack());
    const QByteArray before = patternTable(7);
    writeFile("t.etb", before);
    pin->setChopping(1);
    pin->setZenpaTime(0x44);
    pin->setDuty(7);
    // The read skips those three fields, so the values set above survive it.
    ASSERT_TRUE(lack.ReadData(path("t.etb"), 1));
    EXPECT_EQ(pin->ZenpaTime(), 0x44);
    ASSERT_TRUE(lack.SaveData(eETB, path("t.etb"), 1, eETB));
    const QByteArray after = readFile("t.etb");
    EXPECT_EQ(after.left(30), before.left(30)); // the zero addresses are the header
    EXPECT_EQ(after.mid(35), before.mid(35));
}

TEST_F(CustomTableTest, OneTableSavedAsEightWritesEveryTable)
{
    QByteArray before;
    for (int i = 0; i < 8; ++i)
        before += patternTable(i);
    writeFile("new.stg", before);
    setValues();
    // Saving eETB into eSTG writes the pins into each of the eight tables.
    ASSERT_TRUE(pins.SaveData(eETB, path("new.stg"), 99, eSTG)); // the start is not used here
    const QByteArray after = readFile("new.stg");
    ASSERT_EQ(after.size(), 8 * kTable);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        expectUnownedKept(before, after, i * kTable);
        // Byte 0 of table i still holds the seed i.
        EXPECT_EQ(at(after, i * kTable), i); // header untouched
        EXPECT_EQ(at(after, i * kTable + 30), 0xA5);
        EXPECT_EQ(at(after, i * kTable + 33), 0x11);
    }
}

TEST_F(CustomTableTest, OtherSavesWriteOnlyTheTargetTable)
{
    QByteArray before;
    for (int i = 0; i < 8; ++i)
        before += patternTable(i);
    setValues();
    for (const auto& [from, to] : {std::pair{eSTG, eSTG}, std::pair{eETB, eETB}, std::pair{eSTG, eETB}}) {
        writeFile("new.stg", before);
        // Position 2 * 8192 + 1 is the start of the third table, so only bytes 16384 to 24575 may
        // change.
        ASSERT_TRUE(pins.SaveData(from, path("new.stg"), 2 * kTable + 1, to));
        const QByteArray after = readFile("new.stg");
        EXPECT_EQ(after.left(2 * kTable), before.left(2 * kTable));
        EXPECT_EQ(after.mid(3 * kTable), before.mid(3 * kTable));
        EXPECT_EQ(at(after, 2 * kTable + 30), 0xA5);
    }
}

TEST_F(CustomTableTest, SaveFailsWithoutTheTableItWritesInto)
{
    // short.stg holds a single table, at position 1.
    writeFile("short.stg", patternTable(1));
    const struct {
        const char* file;
        int32_t start;
        ENUM_ETBSTG from;
        ENUM_ETBSTG to;
        const char* mention;
    } cases[] = {
        {"missing.etb", 1, eETB, eETB, "File not found"},
        {"short.stg", 3 * kTable + 1, eSTG, eSTG, "The file holds no table at position 24577."},
        {"short.stg", 1, eETB, eSTG, "The file holds no table at position 8193."},
        {"short.stg", 2, eETB, eETB, "No table starts at position 2."},
        {"short.stg", 0, eETB, eETB, "No table starts at position 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mention);
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(pins.SaveData(c.from, path(c.file), c.start, c.to));
        // A missing file is refused with a message whose file is the requested path rather than
        // being reported under SaveCustomTable.
        if (QLatin1String(c.file) == QLatin1String("missing.etb")) { // a refusal, told plainly naming the file
            ASSERT_EQ(scriptedUi().calls().size(), 1u);
            EXPECT_EQ(testsupport::toldFile(), path(c.file));
        } else {
            expectReport("SaveCustomTable", c.mention);
        }
    }
    // The failed save does not create the file.
    EXPECT_FALSE(QFileInfo::exists(path("missing.etb")));
    // The first table of the one-table file got the pins before the second failed.
    EXPECT_EQ(readFile("short.stg").size(), kTable);
}

TEST_F(CustomTableTest, APinInTheHeaderIsNeverWritten)
{
    const struct {
        int address;
        const char* refusal; // nullptr: written
    } cases[] = {
        {5, "Pin \"BAD\": Kino at address 5 lies in the table header (0-11)."},
        {11, "Pin \"BAD\": Kino at address 11 lies in the table header (0-11)."},
        {12, nullptr}, // the first byte after the header
    };
    const QByteArray before = patternTable(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        pins.Add(eINPUT, "BAD", c.address, 60, 1, 60, 2); // added directly, past the definition check
        pins.Item("BAD")->setKino(0xA5);
        writeFile("new.etb", before);
        scriptedUi().reset();
        if (c.refusal)
            scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_EQ(pins.SaveData(eETB, path("new.etb"), 1, eETB), c.refusal == nullptr);
        const QByteArray after = readFile("new.etb");
        if (c.refusal) {
            // Header refusals are reported under their own label, ResetMyPart.
            expectReport("ResetMyPart", c.refusal);
            EXPECT_EQ(after, before);
        } else {
            EXPECT_TRUE(scriptedUi().calls().empty());
            EXPECT_EQ(at(after, c.address), 0xA5);
            EXPECT_EQ(after.left(c.address), before.left(c.address));
        }
        // The pin is removed so the next case can add BAD again without a duplicate-name failure.
        pins.Remove("BAD");
    }
}

TEST_F(CustomTableTest, ReadFailures)
{
    colclsCustom empty;
    writeFile("t.etb", patternTable(1));
    // A collection with no pins reads any table.
    EXPECT_TRUE(empty.ReadData(path("t.etb"), 1));

    // Address 8192 is one past the last byte of the table, so reading pins fails on FAR.
    pins.Add(eINPUT, "FAR", 8192, 60, 1, 60, 2);
    // Kino is set to a value the pattern does not hold at address 16, so the final check proves
    // IN1 was read before FAR failed.
    pins.Item("IN1")->setKino(1);
    // One answer is queued for each of the four expected reports.
    for (int i = 0; i < 4; ++i)
        scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(empty.ReadData(path("none.etb"), 1));
    for (const auto what : {testsupport::Standing::Fifo, testsupport::Standing::HugeFile}) {
        const testsupport::StandIn standIn(path("bad.etb"), what);
        EXPECT_FALSE(empty.ReadData(path("bad.etb"), 1)) << testsupport::nameOf(what);
        standIn.expectRefusedAtOnce();
    }
    EXPECT_FALSE(pins.ReadData(path("t.etb"), 1));
    // A missing file and what is no file are refusals, told plainly naming the file.
    const auto& calls = scriptedUi().calls();
    ASSERT_EQ(calls.size(), 4u);
    const QString told[] = {path("none.etb"), path("bad.etb"), path("bad.etb")};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(calls[i].text.section(QStringLiteral("\r\n"), 0, 0), told[i]) << calls[i].text.toStdString();
    // The out-of-table pin is reported under the ReadData label.
    EXPECT_TRUE(calls[3].text.startsWith("ReadData\r\n"));
    EXPECT_EQ(pins.Item("IN1")->Kino(), at(patternTable(1), 16)); // pins before the failure were read
}
