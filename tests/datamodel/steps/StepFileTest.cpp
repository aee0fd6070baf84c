/*
 * Checks how a step table is saved to and read from its pair of 64 KiB files: the step file, which
 * holds a header and seven 8192-byte tables of 192 32-byte line records plus count bytes and
 * captions, and the note file, which holds the shown selection lists, 20-byte remarks and the memo
 * per table. Each test builds a colclsStep, writes it with the fixture's saveNew or save, or makes
 * in-memory images with MakeImages, and then compares raw bytes or reads the table back with read,
 * ReadData or ReadImages. Refusals are checked by the fixture's report counter and labels, and by
 * files that stay byte for byte as they were.
 */
#include "StepFixture.h"

#include "tests/platform/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace steptest;

namespace {

// Turns a hex literal into bytes, so expected records can be written as they appear in a hex dump.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

constexpr qsizetype kT1 = 8192; // offset of table 1

} // namespace

// buildProgram fills the table and also hides entries in the fixture's seqout and seqinp lists, so
// a test that calls it changes those lists as well.
class StepFile : public StepFileFixture {
protected:
    // A small program with every kind of line and every field filled.
    void buildProgram(colclsStep& t)
    {
        t.Add(1, kYOn, eLOGIC_HIGH, 300, conditions({{kX01, ePOS_EDG, eREL_AND}, {kX02, eNEG_LEV, eREL_END}}), "first",
              false, false);
        // Counter form 3: a counter plus a counter, compared with the constant 1234.
        t.Add(2, kYOn, eLOGIC_INC, 0,
              conditions({{kCnt1, 0, eREL_PLUS}, {kCnt1, 0, eREL_RIGHT}, {1234, 0, eREL_END}}, 3), "", false, false);
        // -30000 is near the low end of the negative delays the record keeps for kXPls, and the
        // ten full-width letters fill the whole 20-byte remark.
        t.Add(3, kXPls, eLOGIC_SET, -30000, conditions({{kX01, eNEG_EDG, eREL_OR}, {kX02, ePOS_LEV, eREL_END}}),
              QStringLiteral("ＡＢＣＤＥＦＧＨＩＪ"), false, true);
        // An empty condition list on a RET line. It is saved as a RET record with zero conditions.
        t.Add(4, kRet, eLOGIC_RET, 0, std::make_shared<colclsStepIn>(), "", false, false);
        // Row 5 is a null line that still carries a remark, so remarks are kept even for lines
        // that do nothing.
        t.Add(5, 0, 0, 0, conditions({}), "note", true, false);
        // Fills every remaining row, so the table has all 192 lines and reads back with the same
        // count.
        for (int32_t row = 6; row <= 192; ++row)
            t.Add(row, 0, 0, 0, conditions({}), "", true, false);
        // The value 255 in the last slot checks that count bytes are kept as unsigned bytes.
        t.setArCountBytes({1, 2, 3, 4, 5, 6, 7, 255});
        t.setArCountCaption({"CNT A", "", "", "", "", "", "", QStringLiteral("ＡＢＣＤＥ")});
        // The spaces around " lcd " are not stored: the file and the read-back both hold "lcd".
        t.setArLcdCaption({"", "", "", " lcd ", "", "", "", ""});
        t.setMemo(QStringLiteral("Line1\r\nライン2"));
        t.setAuthor(QStringLiteral("山田 太郎"));
        t.setPassword("pw");
        // Hidden entries are left out of the note file's lists. A read must hide them again, even
        // after the lists are switched the other way.
        seqout.Item(QString::number(kYPls))->setHidden(true);
        seqinp.Item(QString::number(kX02))->setHidden(true);
    }
};

// Pins the exact layout of a new pair, so any change to record packing or field offsets shows up
// here.
TEST_F(StepFile, NewPairIsLaidOutByteForByte)
{
    colclsStep t;
    buildProgram(t);
    ASSERT_TRUE(saveNew(t));
    const QByteArray stpBytes = readFile(stp());
    const QByteArray binBytes = readFile(bin());
    // A new pair always has its full size, however few lines it holds.
    ASSERT_EQ(stpBytes.size(), 65536);
    ASSERT_EQ(binBytes.size(), 65536);

    // Header: the mark over the first null line, the scrambled password.
    EXPECT_EQ(stpBytes.left(8), hex("3031303600000000"));
    // Byte 34 is the third byte of the header's second 32-byte row. It carries the same 0xF0 as
    // the null records of rows 5 and 192.
    EXPECT_EQ(byte(stpBytes, 32 + 2), 0xF0);
    EXPECT_EQ(stpBytes.mid(8176, 16), hex("8b84000000000000c3c5c3c1c5c2c4c0"));

    // Each record splits into a 3-byte head, a 2-byte delay at offset 3, three more bytes, and
    // then 3 bytes per condition slot. Eight slots of 3 bytes plus 8 bytes give 32.
    const struct {
        int row;
        const char* record;
    } records[] = {
        {1,
         "050001"
         "2c01"
         "000000"
         "010001"
         "020022"
         "000000000000000000000000000000000000"},
        // A counter line carries its counter form in every condition.
        {2,
         "050004"
         "0000"
         "000000"
         "280073"
         "280043"
         "d20423"
         "000003000003000003000003000003"},
        {3,
         "140016"
         "30f5"
         "000000"
         "010013"
         "020020"
         "000000000000000000000000000000000000"},
        {4,
         "63000b"
         "0000"
         "000000"
         "000000000000000000000000000000000000000000000000"},
        {5,
         "0000f0"
         "0000"
         "000000"
         "000000000000000000000000000000000000000000000000"},
        {192,
         "0000f0"
         "0000"
         "000000"
         "000000000000000000000000000000000000000000000000"},
    };
    // Row r starts at kT1 + (r - 1) * 32. For example, row 192 starts at 8192 + 6112 = 14304 and
    // ends exactly at kT1 + 6144, where the count bytes begin.
    for (const auto& r : records)
        EXPECT_EQ(stpBytes.mid(kT1 + (r.row - 1) * 32, 32).toHex(), QByteArray(r.record)) << r.row;
    // The eight count bytes sit at offset 6144. They are followed by eight 10-byte count captions
    // (6152 to 6232), then eight 10-byte LCD captions (6232 to 6312).
    EXPECT_EQ(stpBytes.mid(kT1 + 6144, 8), hex("01020304050607ff"));
    EXPECT_EQ(stpBytes.mid(kT1 + 6152, 10), QByteArray("CNT A").leftJustified(10, '\0'));
    // LCD caption 3 starts 3 * 10 = 30 bytes into the caption block.
    EXPECT_EQ(stpBytes.mid(kT1 + 6232 + 30, 10), QByteArray("lcd").leftJustified(10, '\0'));
    // 6312 + 1880 = 8192, so the rest of table 1 after the captions must be zero.
    EXPECT_EQ(stpBytes.mid(kT1 + 6312, 1880), QByteArray(1880, '\0'));
    // A new pair gives tables 2 through 7 the same empty content, so every one matches table 2.
    for (int table = 2; table <= 7; ++table)
        EXPECT_EQ(stpBytes.mid(table * 8192, 8192), stpBytes.mid(2 * 8192, 8192)) << table;
    // The last row of the last table is a null line, like the rows after the program in table 1.
    EXPECT_EQ(byte(stpBytes, 7 * 8192 + 191 * 32 + 2), 0xF0);

    // Note file: table 0 zero; the lists leave out hidden and jump entries.
    EXPECT_EQ(binBytes.left(8192), QByteArray(8192, '\0'));
    // In the note file each table starts with two 600-byte list fields, one at offset 0 and one at
    // 600. The same lists are written into tables 1 to 7 because they come from seqout and seqinp,
    // not from the table.
    for (int table = 1; table <= 7; ++table) {
        const qsizetype at = table * 8192;
        EXPECT_EQ(binBytes.mid(at, 10), hex("050014006300ffff0000")) << table;
        EXPECT_EQ(binBytes.mid(at + 600, 10), hex("000001002800ffff0000")) << table;
    }
    // Remarks start at offset 1200 and take 20 bytes per row, so row r's remark is at 1200 + (r -
    // 1) * 20.
    EXPECT_EQ(binBytes.mid(kT1 + 1200, 20), QByteArray("first").leftJustified(20, '\0'));
    // The remark and the memo in CP932: ten full-width letters fill the 20 bytes.
    EXPECT_EQ(binBytes.mid(kT1 + 1200 + 2 * 20, 20), hex("8260826182628263826482658266826782688269"));
    // The memo follows the 192 remarks at 1200 + 192 * 20 = 5040 and may take the 3152 bytes left
    // up to 8192.
    EXPECT_EQ(binBytes.mid(kT1 + 5040, 16), hex("4c696e65310d0a838983438393320000"));     // "Line1\r\nライン2"
    EXPECT_EQ(binBytes.mid(2 * 8192 + 1200, 8192 - 1200), QByteArray(8192 - 1200, '\0')); // no remarks, no memo
}

// Reads the pair back into a fresh table and saves it again. Getting the very same bytes proves
// that nothing is lost or reshaped on the way.
TEST_F(StepFile, ReadBackGivesTheProgramAndSavesTheSameBytes)
{
    colclsStep t;
    buildProgram(t);
    ASSERT_TRUE(saveNew(t));
    const QByteArray stpBytes = readFile(stp());
    const QByteArray binBytes = readFile(bin());

    // The lists are switched away from what was saved, so the checks below can only pass if the
    // read sets visibility from the note file.
    seqout.SwitchHidden(false);
    seqinp.SwitchHidden(true);
    colclsStep back;
    ASSERT_TRUE(read(back));
    ASSERT_EQ(back.Count(), 192);
    EXPECT_EQ(back.Author(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(back.Password(), "pw");
    EXPECT_EQ(back.Memo(), t.Memo());
    EXPECT_EQ(back.arCountBytes(), t.arCountBytes());
    EXPECT_EQ(back.arCountCaption(), t.arCountCaption());
    EXPECT_EQ(back.arLcdCaption()[3], "lcd");

    const auto l1 = back.Item("1");
    EXPECT_EQ(std::tuple(l1->Kino(), l1->Logic(), l1->DelayEtc(), l1->Remark(), l1->NOP(), l1->DoesREM()),
              std::tuple(kYOn, 1, 300, QString("first"), false, false));
    // Only two conditions were given, yet eight come back: a read fills every condition slot.
    ASSERT_EQ(l1->ins()->Count(), 8);
    EXPECT_EQ(back.Item(1)->ins(), l1->ins()); // the line keeps the list it handed out
    const auto c2 = l1->ins()->Item("2");
    EXPECT_EQ(std::tuple(c2->Kino(), c2->Jyotai(), c2->Rel()), std::tuple(kX02, 2, 2));
    const auto l2 = back.Item("2");
    EXPECT_EQ(l2->ins()->CounterId(), 3);
    EXPECT_EQ(l2->ins()->Item("3")->Kino(), 1234);
    EXPECT_EQ(l2->ins()->Item("1")->Rel(), eREL_PLUS);
    const auto l3 = back.Item("3");
    EXPECT_EQ(std::tuple(l3->Kino(), l3->Logic(), l3->DelayEtc(), l3->DoesREM()), std::tuple(kXPls, 6, -30000, true));
    EXPECT_EQ(l3->Remark(), QStringLiteral("ＡＢＣＤＥＦＧＨＩＪ")); // fills its 20 bytes
    EXPECT_EQ(back.Item("4")->ins()->Count(), 0);
    EXPECT_EQ(back.Item("4")->ins()->CounterId(), -1);
    EXPECT_TRUE(back.Item("5")->NOP());
    EXPECT_EQ(back.Item("5")->Remark(), "note");

    // The lists show exactly what the note file names.
    EXPECT_TRUE(seqout.Item(QString::number(kYPls))->Hidden());
    EXPECT_FALSE(seqout.Item(QString::number(kYOn))->Hidden());
    EXPECT_TRUE(seqout.Item("300")->Hidden()); // jump entries are never listed
    EXPECT_FALSE(seqinp.Item(QString::number(kCnt1))->Hidden());
    EXPECT_TRUE(seqinp.Item(QString::number(kX02))->Hidden());

    // Saving into the existing pair must rebuild exactly the bytes the new pair had.
    ASSERT_TRUE(save(back, kTable1));
    EXPECT_EQ(readFile(stp()), stpBytes);
    EXPECT_EQ(readFile(bin()), binBytes);
}

TEST_F(StepFile, TheLastStepMakesTheRoundTrip)
{
    // Step 192's record ends the lines and its remark ends the remarks, just
    // before the count bytes and the memo.
    colclsStep t;
    // Only row 192 is given, which puts its record at 6112 and its remark at 1200 + 191 * 20 =
    // 5020. Both end right where the count bytes and the memo begin.
    t.Add(192, kYPls, eLOGIC_SET, -1234, conditions({{kX02, ePOS_LEV, eREL_OR}, {kX01, eNEG_EDG, eREL_END}}),
          QStringLiteral("last step"), false, true);
    t.setArCountBytes({9, 0, 0, 0, 0, 0, 0, 0});
    t.setMemo(QStringLiteral("memo"));
    ASSERT_TRUE(saveNew(t));
    const QByteArray stpBytes = readFile(stp());
    const QByteArray binBytes = readFile(bin());

    colclsStep back;
    ASSERT_TRUE(read(back));
    // A read always yields all 192 rows. The rows that were not given come back as NOP lines.
    ASSERT_EQ(back.Count(), 192);
    EXPECT_TRUE(back.Item("191")->NOP());
    const auto last = back.Item("192");
    EXPECT_EQ(std::tuple(last->Kino(), last->Logic(), last->DelayEtc(), last->Remark(), last->NOP(), last->DoesREM()),
              std::tuple(kYPls, 6, -1234, QStringLiteral("last step"), false, true));
    ASSERT_EQ(last->ins()->Count(), 8);
    const auto c1 = last->ins()->Item("1");
    const auto c2 = last->ins()->Item("2");
    EXPECT_EQ(std::tuple(c1->Kino(), c1->Jyotai(), c1->Rel(), c2->Kino(), c2->Jyotai(), c2->Rel()),
              std::tuple(kX02, ePOS_LEV, eREL_OR, kX01, eNEG_EDG, eREL_END));
    EXPECT_EQ(back.arCountBytes(), t.arCountBytes());
    EXPECT_EQ(back.Memo(), t.Memo());

    ASSERT_TRUE(save(back, kTable1));
    EXPECT_EQ(readFile(stp()), stpBytes);
    EXPECT_EQ(readFile(bin()), binBytes);
}

// Writes the records straight into a zero image instead of saving them, so the read is checked
// against fixed bytes, not against what a save happens to produce.
TEST_F(StepFile, StoredRecordsAreReadAsTheyStand)
{
    QByteArray image(65536, '\0');
    const auto record = [&](int row, const char* hexRecord) {
        const QByteArray r = hex(hexRecord);
        std::copy(r.begin(), r.end(), image.begin() + kT1 + (row - 1) * 32);
    };
    record(1,
           "07001b"
           "0900"
           "000000"
           "010011");
    // Row 2 differs from row 1 only in its third byte, yet it reads as a null line with every
    // field zero.
    record(2,
           "0700f5"
           "0900"
           "000000"
           "010011"
           "020022");
    record(3,
           "070025"
           "0900"
           "000000"
           "010011");
    record(4,
           "630000"
           "0000"
           "000000"
           "010011"
           "020022"); // a return line: conditions not read
    // Only the step file is written here; the read does not need notes to decode the records.
    writeFile(stp(), image);

    colclsStep t;
    ASSERT_TRUE(read(t));
    const struct {
        int row;
        int16_t kino;
        bool nop, rem;
        int32_t logic, delay, conditions;
    } cases[] = {
        {1, 7, false, true, 11, 9, 8},
        {2, 0, true, false, 0, 0, 8},
        {3, 7, false, false, 5, 9, 8},
        {4, kRet, false, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto line = t.Item(c.row);
        EXPECT_EQ(std::tuple(line->Kino(), line->NOP(), line->DoesREM(), line->Logic(), line->DelayEtc(),
                             line->ins()->Count()),
                  std::tuple(c.kino, c.nop, c.rem, c.logic, c.delay, c.conditions))
            << c.row;
    }
    // Row 2's stored condition bytes are nonzero, but a null line's eight slots read as zero
    // anyway.
    for (const auto& condition : *t.Item(2)->ins()) // a null line's conditions are all zero
        EXPECT_EQ(std::tuple(condition->Kino(), condition->Jyotai(), condition->Rel()), std::tuple(0, 0, 0));
    EXPECT_EQ(t.Item(1)->ins()->Item("1")->Jyotai(), 1);
    EXPECT_EQ(t.Item(1)->ins()->Item("1")->Rel(), 1);
}

// The pointers that a read hands out stay tied to the table, so edits made through them are what
// the next save writes.
TEST_F(StepFile, ChangesThroughTheLinesOfAReadTableAreSaved)
{
    colclsStep t;
    buildProgram(t);
    ASSERT_TRUE(saveNew(t));
    colclsStep back;
    ASSERT_TRUE(read(back));
    back.Item(1)->ins()->Item("2")->setJyotai(eNEG_EDG);
    back.Item(2)->ins()->setCounterId(2); // the second counter taken as a constant
    const auto six = back.Item("6");
    six->setNOP(false);
    six->setKino(kYOn);
    // Row 6 was a null line and now gets an output, one condition and a remark. Row 7 beside it
    // must stay a null line.
    six->setIns(conditions({{kX02, ePOS_EDG, eREL_END}}));
    six->setRemark("six");
    ASSERT_TRUE(save(back, kTable1));

    colclsStep again;
    ASSERT_TRUE(read(again));
    EXPECT_EQ(again.Item(1)->ins()->Item("2")->Jyotai(), eNEG_EDG);
    EXPECT_EQ(again.Item(2)->ins()->CounterId(), 2);
    const auto line = again.Item(6);
    EXPECT_EQ(std::tuple(line->NOP(), line->Kino(), line->Remark()), std::tuple(false, kYOn, QString("six")));
    EXPECT_EQ(line->ins()->Item(1)->Kino(), kX02);
    EXPECT_EQ(again.Item(7)->NOP(), true);
}

// A short step or note file, or an image of one held in memory, reads as
// zeros past its end.
TEST_F(StepFile, BytesPastTheEndOfAShortFileReadAsZeros)
{
    colclsStep t;
    buildProgram(t);
    ASSERT_TRUE(saveNew(t));
    const QByteArray wholeData = readFile(stp());
    const QByteArray wholeNote = readFile(bin());
    // The step file ends inside line 3, the note file inside the remark of line 1.
    const QByteArray data = wholeData.left(kT1 + 2 * 32 + 4);
    // Three bytes into row 1's remark, so "first" reads as "fir" and every later remark reads
    // empty.
    const QByteArray note = wholeNote.left(kT1 + 1200 + 3);
    writeFile(stp(), data);
    writeFile(bin(), note);
    // Runs once from the cut files and once from the same cut bytes given as images, and expects
    // the same results from both.
    for (const bool images : {false, true}) {
        SCOPED_TRACE(images ? "images" : "files");
        // A new table for each run, so nothing left from the earlier run can fill the missing
        // bytes.
        colclsStep back;
        if (images) {
            // The whole images are read first: what the short ones lack
            // must not be taken from what a read before held.
            colclsStep whole;
            ASSERT_TRUE(whole.ReadImages(wholeData, &wholeNote, kTable1, seqout, seqinp));
            ASSERT_TRUE(back.ReadImages(data, &note, kTable1, seqout, seqinp));
        } else {
            ASSERT_TRUE(read(back));
        }
        EXPECT_EQ(back.Item(1)->DelayEtc(), 300);
        EXPECT_EQ(back.Item(3)->Kino(), kXPls);
        EXPECT_EQ(back.Item(3)->DelayEtc(), 0x30); // half its delay word
        EXPECT_EQ(std::tuple(back.Item(4)->Kino(), back.Item(4)->NOP()),
                  std::tuple(int16_t{0}, false)); // a zero record
        EXPECT_EQ(back.Item(1)->Remark(), "fir");
        EXPECT_TRUE(back.Item(3)->Remark().isEmpty());
        EXPECT_EQ(back.Author(), QStringLiteral("山田 太郎")); // the header comes before the cut
        // The captions, the memo and the count bytes all lie past both cuts, so they come back
        // empty or zero.
        EXPECT_TRUE(back.arCountCaption()[0].isEmpty());
        EXPECT_TRUE(back.Memo().isEmpty());
        EXPECT_EQ(back.arCountBytes(), colclsStep::CountBytes{});
    }
}

// Each delay is saved as one 16-bit word and must read back as the same value. For kXPls and kYPls
// a negative value sets bit 15 over its size, so -30000 is stored as 0x8000 | 30000 = 0xF530. For
// kYOn the same bit is part of the plain number (32768 is 0x8000), so the line's output decides
// how the word reads.
TEST_F(StepFile, DelaysSurviveTheirWordAtTheEdges)
{
    const struct {
        int16_t output;
        int32_t value;
        uint16_t word;
    } cases[] = {
        {kYOn, 0, 0x0000},       {kYOn, 300, 0x012C},    {kYOn, 32767, 0x7FFF},   {kYOn, 32768, 0x8000},
        {kYOn, 32769, 0x8001},   {kYOn, 36863, 0x8FFF},  {kYOn, 65000, 0xFDE8},   {kXPls, -5, 0x8005},
        {kXPls, -1, 0x8001},     {kXPls, -4095, 0x8FFF}, {kXPls, -30000, 0xF530}, {kYPls, 30000, 0x7530},
        {kYPls, -30000, 0xF530}, {kYPls, 0, 0x0000},
    };
    for (const auto& c : cases) {
        colclsStep t;
        t.Add(1, c.output, eLOGIC_HIGH, c.value, conditions({{kX01, 0, eREL_END}}), "", false, false);
        ASSERT_TRUE(saveNew(t)) << c.value;
        // The delay word starts at byte 3 of row 1's record.
        EXPECT_EQ(word(readFile(stp()), kT1 + 3), c.word) << c.value;
        colclsStep back;
        ASSERT_TRUE(read(back));
        EXPECT_EQ(back.Item(1)->DelayEtc(), c.value) << c.output << " " << c.value;
    }
}

// Covers list sizes around 300 entries, the number of 2-byte words that fit in a 600-byte list
// field. With 299 entries the 0xFFFF end mark lands in the field's last word; with 300 or more
// there is no room for it and nothing is written past the field.
TEST_F(StepFile, UsedSelectionListsStayInTheirField)
{
    const struct {
        int entries;
        bool endMark;
    } cases[] = {{299, true}, {300, false}, {301, false}};
    for (const auto& c : cases) {
        colclsCusSelection many;
        for (int i = 0; i < c.entries; ++i)
            many.Add(QString("F%1").arg(i), static_cast<int16_t>(1000 + i), "", "OUT");
        many.SwitchHidden(false);
        colclsStep t;
        t.Add(1, 0, 0, 0, conditions({}), "remark", true, false); // an empty line, whatever the lists
        // many is given as the second list, so it is written into the field at offset 600. Its
        // last word is at kT1 + 600 + 598.
        ASSERT_TRUE(t.SaveData(bin(), stp(), bin(), kTable1, true, seqinp, many)) << c.entries;
        const QByteArray note = readFile(bin());
        EXPECT_EQ(word(note, kT1 + 600 + 598) == 0xFFFF, c.endMark) << c.entries;
        // Table 1's remark at 1200 comes right after the list field and must still read "remark".
        EXPECT_EQ(note.mid(kT1 + 1200, 6), "remark") << c.entries;
        EXPECT_EQ(word(note, 2 * 8192 + 1200), 0) << c.entries; // nothing spills into the remarks

        // Every entry is hidden first, so the count below only counts entries that the read shows
        // again from the note file. At most 300 come back.
        many.SwitchHidden(true);
        colclsStep back;
        ASSERT_TRUE(back.ReadData(stp(), bin(), kTable1, seqinp, many));
        int shown = 0;
        for (const auto& entry : many)
            shown += entry->Hidden() ? 0 : 1;
        EXPECT_EQ(shown, std::min(c.entries, 300)) << c.entries;
    }
}

// Every row but the four given must be a null record. Rows are placed by the number given to Add,
// not by the order of the Add calls.
TEST_F(StepFile, LinesLandAtTheirRowsWithEightConditionSlots)
{
    colclsStep t;
    // The same condition list is shared by rows 190 and 3, and both save the same condition bytes.
    auto two = std::make_shared<colclsStepIn>();
    two->Add(1, kX01, ePOS_EDG, eREL_AND);
    two->Add(2, kX02, eNEG_EDG, eREL_END);
    t.Add(190, kYOn, eLOGIC_HIGH, 1, two, "", false, false);
    t.Add(3, kYOn, eLOGIC_LOW, 2, two, "", false, false);
    // A return line saves whether it has no conditions or eight of code 0,
    // which the input list does not hold.
    t.Add(100, kRet, eLOGIC_RET, 0, conditions({}), "", false, false);
    // A null condition list is saved the same way as an empty one.
    t.Add(101, kRet, eLOGIC_RET, 0, nullptr, "", false, false);
    ASSERT_TRUE(saveNew(t));
    const QByteArray data = readFile(stp());
    // A null record is 0000f0 followed by 29 zero bytes.
    const QByteArray nullLine = hex("0000f0").leftJustified(32, '\0');
    for (int row = 1; row <= 192; ++row) {
        const QByteArray r = data.mid(kT1 + (row - 1) * 32, 32);
        if (row == 3 || row == 190)
            EXPECT_EQ(r.mid(8), hex("010001020023").leftJustified(24, '\0')) << row;
        else if (row == 100 || row == 101)
            EXPECT_EQ(r, hex("63000b").leftJustified(32, '\0')) << row;
        else
            EXPECT_EQ(r, nullLine) << row;
    }
}

// Texts are converted to CP932 and cut at the last whole character that fits its field. No
// character is ever split in half.
TEST_F(StepFile, TextsAreCutWhereACharacterEnds)
{
    colclsStep t;
    t.Add(1, kYOn, 0, 0, conditions({}), QString(11, QChar(0xFF21)), false, false);   // 22 bytes of "Ａ"
    // "ABC" takes 3 bytes and ＤＥＦＧ take 8, which makes 11 bytes for a 10-byte field. Cutting at 10
    // would split Ｇ, so the field keeps 9 bytes: "ABCＤＥＦ".
    t.setArCountCaption({QStringLiteral("ABCＤＥＦＧ"), "", "", "", "", "", "", ""}); // 11 bytes
    t.setMemo(QString(1576, QChar(0x3042)));                                          // exactly 3152 bytes
    ASSERT_TRUE(saveNew(t));
    colclsStep back;
    ASSERT_TRUE(read(back));
    // Eleven 2-byte letters make 22 bytes; the 20-byte remark keeps 10 of them.
    EXPECT_EQ(back.Item(1)->Remark(), QString(10, QChar(0xFF21)));
    EXPECT_EQ(back.arCountCaption()[0], QStringLiteral("ABCＤＥＦ"));
    EXPECT_EQ(back.Memo(), t.Memo());

    // One more byte makes the memo 3153 bytes. The last あ would straddle the end, so it is dropped
    // and 1575 remain.
    t.setMemo("A" + t.Memo());
    ASSERT_TRUE(saveNew(t));
    ASSERT_TRUE(read(back));
    EXPECT_EQ(back.Memo(), "A" + QString(1575, QChar(0x3042)));
}

// The step editor proves and saves a table from images made in memory: they
// are the bytes a save writes, and read as the files read.
TEST_F(StepFile, ImagesMadeInMemoryAreTheSavedBytesAndReadAsTheFiles)
{
    colclsStep t;
    buildProgram(t);
    QByteArray data;
    QByteArray note;
    // The true flag asks for a new pair. The images must then match the files that saveNew writes.
    ASSERT_TRUE(t.MakeImages(data, note, kTable1, true, seqout, seqinp));
    ASSERT_TRUE(saveNew(t));
    EXPECT_EQ(data, readFile(stp()));
    EXPECT_EQ(note, readFile(bin()));

    t.Item(1)->setDelayEtc(12);
    t.Item(5)->setRemark("other note");
    // With false, the existing images are changed in place: only table 3 and the header are
    // written into data and note.
    ASSERT_TRUE(t.MakeImages(data, note, kTable3, false, seqout, seqinp));
    ASSERT_TRUE(save(t, kTable3));
    EXPECT_EQ(data, readFile(stp()));
    EXPECT_EQ(note, readFile(bin()));

    colclsStep fromFiles;
    colclsStep fromImages;
    colclsStep withoutNotes;
    ASSERT_TRUE(read(fromFiles, kTable3));
    ASSERT_TRUE(fromImages.ReadImages(data, &note, kTable3, seqout, seqinp));
    // A null note pointer reads the step image alone. The checks below hold for both reads because
    // they use only step-file content.
    ASSERT_TRUE(withoutNotes.ReadImages(data, nullptr, kTable3, seqout, seqinp));
    for (const colclsStep* back : {&fromImages, &withoutNotes}) {
        ASSERT_EQ(back->Count(), fromFiles.Count());
        EXPECT_EQ(back->Author(), fromFiles.Author());
        EXPECT_EQ(back->Password(), fromFiles.Password());
        EXPECT_EQ(back->arCountCaption(), fromFiles.arCountCaption());
        EXPECT_EQ(back->Item(1)->DelayEtc(), 12);
        EXPECT_EQ(back->Item(2)->ins()->Item("3")->Kino(), 1234);
    }
    EXPECT_EQ(fromImages.Memo(), fromFiles.Memo());
    EXPECT_EQ(fromImages.Item(5)->Remark(), "other note");
    EXPECT_EQ(withoutNotes.Item(5)->Remark(), QString()); // a pair without notes has no remarks

    // An image cut short is no step file to write a table into.
    QByteArray shortData = data.left(20000);
    expectReports(1);
    EXPECT_FALSE(t.MakeImages(shortData, note, kTable1, false, seqout, seqinp));
    EXPECT_EQ(reportedLabels(), QStringList("SaveStepData"));
}

// Images are made into a step table of a whole pair only: a table placed
// anywhere else would land in the header or past the image, and an image of
// another size is no step or note file.
TEST_F(StepFile, ImagesAreMadeOnlyIntoAStepTableOfAWholePair)
{
    // Table positions are 1-based byte positions. Table n starts at n * 8192 + 1, so kTable7 is
    // the last table, and the header at position 1 and any other position are refused.
    constexpr int32_t kTable7 = 7 * 8192 + 1;
    colclsStep t;
    buildProgram(t);
    QByteArray data;
    QByteArray note;
    ASSERT_TRUE(t.MakeImages(data, note, kTable1, true, seqout, seqinp));
    const struct {
        const char* what;
        int32_t at;
        qsizetype dataSize;
        qsizetype noteSize;
        const char* refusedBy; // "" when the images are made
    } cases[] = {
        {"table 1", kTable1, 65536, 65536, ""},
        {"table 7, the last", kTable7, 65536, 65536, ""},
        {"the header table", 1, 65536, 65536, "SaveData"},
        {"a byte before a table", kTable1 - 1, 65536, 65536, "SaveData"},
        {"a byte into a table", kTable1 + 1, 65536, 65536, "SaveData"},
        {"past the last table", kTable7 + 8192, 65536, 65536, "SaveData"},
        {"a step file a byte short", kTable1, 65535, 65536, "SaveStepData"},
        {"a step file a byte long", kTable1, 65537, 65536, "SaveStepData"},
        {"a note file a byte long", kTable1, 65536, 65537, "SaveStepRem"},
        {"a short note file, filled out", kTable1, 65536, 65535, ""},
        {"no note file", kTable1, 65536, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The third argument of leftJustified cuts the image as well as padding it, so each image
        // gets exactly the size the case asks for.
        QByteArray d = data.leftJustified(c.dataSize, '\0', true);
        QByteArray n = note.leftJustified(c.noteSize, '\0', true);
        // An empty refusedBy label marks a case that must succeed.
        const bool refused = *c.refusedBy != '\0';
        testsupport::scriptedUi().clearCalls();
        expectReports(refused ? 1 : 0);
        EXPECT_EQ(t.MakeImages(d, n, c.at, false, seqout, seqinp), !refused);
        EXPECT_EQ(reportedLabels(), refused ? QStringList(c.refusedBy) : QStringList());
        if (!refused) {
            EXPECT_EQ(d.size(), 65536);
            EXPECT_EQ(n.size(), 65536);
            // at - 1 turns the 1-based position into the table's byte offset.
            EXPECT_EQ(d.mid(c.at - 1, 8192), data.mid(kT1, 8192)) << "the table where it was asked for";
        }
    }
}

// Saving table 1 rewrites table 1 and the header, and leaves tables 2 to 7 of both files
// unchanged.
TEST_F(StepFile, ASaveTouchesOnlyItsTableAndTheHeader)
{
    colclsStep first;
    buildProgram(first);
    ASSERT_TRUE(saveNew(first));
    colclsStep third;
    // Table 3 gets its own line, remark and memo, which a later save of table 1 must not touch.
    third.Add(1, kYPls, eLOGIC_CLR, 7, conditions({{kX02, 1, 2}}), "third", false, false);
    third.setMemo("memo 3");
    ASSERT_TRUE(save(third, kTable3));
    const QByteArray stpBefore = readFile(stp());
    const QByteArray binBefore = readFile(bin());

    first.setAuthor("Other");
    first.Item(1)->setDelayEtc(12);
    ASSERT_TRUE(save(first, kTable1));
    const QByteArray stpAfter = readFile(stp());
    const QByteArray binAfter = readFile(bin());
    EXPECT_EQ(stpAfter.mid(2 * 8192), stpBefore.mid(2 * 8192));
    EXPECT_EQ(binAfter.mid(2 * 8192), binBefore.mid(2 * 8192));
    EXPECT_NE(stpAfter.left(2 * 8192), stpBefore.left(2 * 8192));

    colclsStep back;
    ASSERT_TRUE(read(back, kTable3));
    // The author is kept in the header and changes for every table, while the memo and remarks are
    // kept per table.
    EXPECT_EQ(back.Author(), "Other"); // the header belongs to every table
    EXPECT_EQ(back.Memo(), "memo 3");
    EXPECT_EQ(back.Item(1)->Remark(), "third");
}

TEST_F(StepFile, NoteFileIsFoundInAnyLetterCaseAndMayBeMissing)
{
    colclsStep t;
    t.Add(1, kYOn, 0, 0, conditions({}), "remark", false, false);
    t.setMemo("memo");
    ASSERT_TRUE(saveNew(t));
    // The fixture's note file is found as given. After the rename, NoteFileFor finds it under its
    // lower-case extension.
    EXPECT_EQ(colclsStep::NoteFileFor(stp()), bin());
    ASSERT_TRUE(QFile::rename(bin(), path("P.bin")));
    EXPECT_EQ(colclsStep::NoteFileFor(stp()), path("P.bin"));

    colclsStep back;
    ASSERT_TRUE(read(back));
    EXPECT_EQ(back.Item(1)->Remark(), "remark");
    // The save writes into P.bin and does not create a second note file with the upper-case name.
    ASSERT_TRUE(save(back, kTable1)); // saved into the note file that is there
    EXPECT_FALSE(QFile::exists(bin()));

    ASSERT_TRUE(QFile::remove(path("P.bin")));
    // Hides every output first. With no note file, a read must leave the lists as they are.
    seqout.SwitchHidden(true);
    colclsStep bare;
    bare.setMemo("kept");
    ASSERT_TRUE(read(bare));
    EXPECT_TRUE(bare.Item(1)->Remark().isEmpty());
    // With no note file, the memo set before the read is kept; only the remarks are cleared.
    EXPECT_EQ(bare.Memo(), "kept");
    EXPECT_TRUE(seqout.Item(QString::number(kYOn))->Hidden());
    // With no note file on disk, NoteFileFor falls back to the upper-case name.
    EXPECT_EQ(colclsStep::NoteFileFor(stp()), bin());
}

// A table and its lists that a failed read touched would show in the checks at the end: none of
// the refused reads may change them.
TEST_F(StepFile, FailedReadsLeaveTheTableAndListsAsTheyWere)
{
    colclsStep t;
    t.Add(1, kYOn, 0, 0, conditions({}), "", false, false);
    ASSERT_TRUE(saveNew(t));
    colclsStep kept;
    kept.Add(7, kYOn, 0, 0, nullptr, "mine", false, false);
    kept.setAuthor("me");
    seqout.SwitchHidden(true);

    // Four refusals: the missing step file is reported by its path, and each of the three bad
    // table positions is reported as ReadData.
    expectReports(4);
    EXPECT_FALSE(kept.ReadData(path("missing.stp"), bin(), kTable1, seqout, seqinp));
    // Position 1 is the header, 8192 is not a table start, and 65537 lies past the file.
    for (int32_t at : {1, 8192, 65537})
        EXPECT_FALSE(read(kept, at)) << at;
    // A missing file is a refusal of the surroundings, told plainly naming it.
    EXPECT_EQ(reportedLabels(), QStringList({path("missing.stp"), "ReadData", "ReadData", "ReadData"}));

    // A step or note file that is a pipe, a folder or far too large is refused
    // at once; a note file that is there must be one, not something else.
    using testsupport::Standing;
    for (const QString& file : {stp(), bin()}) {
        const QByteArray content = readFile(file);
        for (const Standing what : {Standing::Fifo, Standing::Folder, Standing::HugeFile}) {
            SCOPED_TRACE(file.toStdString() + " as " + testsupport::nameOf(what));
            testsupport::scriptedUi().clearCalls();
            expectReports(1);
            {
                const testsupport::StandIn standIn(file, what);
                EXPECT_FALSE(read(kept));
                standIn.expectRefusedAtOnce();
            }
            EXPECT_EQ(reportedLabels(), QStringList(file)); // told plainly, naming it
            // The report for an unusable file is not given the "ERROR" title.
            EXPECT_NE(testsupport::scriptedUi().calls()[0].title, QStringLiteral("ERROR"));
        }
        writeFile(file, content);
    }
    EXPECT_EQ(kept.Count(), 1);
    EXPECT_EQ(kept.Item(1)->Remark(), "mine");
    EXPECT_EQ(kept.Author(), "me");
    EXPECT_TRUE(seqout.Item(QString::number(kYOn))->Hidden());
}

// Each refused save must report once under its label and leave the step and note files exactly as
// they were.
TEST_F(StepFile, RefusedSavesLeaveBothFilesAsTheyWere)
{
    colclsStep good;
    buildProgram(good);
    ASSERT_TRUE(saveNew(good));
    const QByteArray stpBefore = readFile(stp());
    const QByteArray binBefore = readFile(bin());

    // Only turns each lambda into a std::function, so all cases in the table share one type.
    const auto line = [](std::function<void(colclsStep&)> f) { return f; };
    const struct {
        const char* what;
        std::function<void(colclsStep&)> make;
        int32_t at;
        const char* label;
    } cases[] = {
        {"header table", line([](colclsStep&) {}), 1, "SaveData"},
        {"not a table start", line([](colclsStep&) {}), 8192, "SaveData"},
        {"past the file", line([](colclsStep&) {}), 65537, "SaveData"},
        {"row 193", line([](colclsStep& t) { t.Add(193, kYOn, 0, 0, conditions({}), "", false, false); }), kTable1,
         "WriteOneStep"},
        {"row 0", line([](colclsStep& t) { t.Add(0, 0, 0, 0, nullptr, "", true, false); }), kTable1, "WriteOneStep"},
        {"nine conditions", line([](colclsStep& t) {
             auto ins = conditions({});
             ins->Add(9, 0, 0, 0);
             t.Add(1, kYOn, 0, 0, ins, "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"delay 65536", line([](colclsStep& t) { t.Add(1, kYOn, 0, 65536, nullptr, "", false, false); }), kTable1,
         "WriteOneStep"},
        {"delay -32768", line([](colclsStep& t) { t.Add(1, kXPls, 0, -32768, nullptr, "", false, false); }), kTable1,
         "WriteOneStep"},
        {"logic 16", line([](colclsStep& t) { t.Add(1, kYOn, 16, 0, nullptr, "", false, false); }), kTable1,
         "WriteOneStep"},
        {"state 4", line([](colclsStep& t) {
             t.Add(1, kYOn, 0, 0, conditions({{kX01, 4, 0}}), "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"relation 16", line([](colclsStep& t) {
             t.Add(1, kYOn, 0, 0, conditions({{kX01, 0, 16}}), "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"condition code 65536", line([](colclsStep& t) {
             t.Add(1, kYOn, 0, 0, conditions({{65536, 0, 0}}), "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"counter form 16", line([](colclsStep& t) {
             t.Add(1, kYOn, 0, 0, conditions({{kCnt1, 0, 0}}, 16), "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"counter form unset", line([](colclsStep& t) {
             t.Add(1, kYOn, 0, 0, conditions({{kCnt1, 0, 0}}), "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"author not scrambled", line([](colclsStep& t) { t.setAuthor(QStringLiteral("A\x01")); }), kTable1,
         "EncodeWord"},
        // Lines the step editor could not show once read back.
        {"output no function has", line([](colclsStep& t) {
             t.Add(1, 77, 0, 0, conditions({{kX01, 0, eREL_END}}), "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"input no function has", line([](colclsStep& t) {
             t.Add(1, kYOn, 0, 0, conditions({{kX01, 0, eREL_AND}, {77, 0, eREL_END}}), "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"counter line joined by LEFT, codes no counter has", line([](colclsStep& t) {
             auto ins = std::make_shared<colclsStepIn>();
             for (int32_t block = 1; block <= 8; ++block)
                 ins->Add(block, block == 1 ? kCnt1 : 100 * block, 0, block == 8 ? eREL_END : eREL_LEFT);
             ins->setCounterId(0);
             t.Add(8, kYOn, 0, 0, ins, "", false, false);
         }),
         kTable1, "WriteOneStep"},
        {"counter id on a line the file keeps as no counter line", line([](colclsStep& t) {
             t.Add(1, kYOn, 0, 0, conditions({{kX01, 0, eREL_AND}, {1234, 0, eREL_END}}, 0), "", false, false);
         }),
         kTable1, "WriteOneStep"},
    };
    for (const auto& c : cases) {
        // Each case sets the same fixed clock, so every attempt, as an existing or as a new pair,
        // sees the same time.
        platform::setClockForTesting([] { return QDateTime(QDate(2024, 3, 15), QTime(12, 59, 59)); });
        colclsStep t;
        c.make(t);
        // A table refused into an existing pair is refused as a new pair too,
        // before anything of the old pair is gone.
        for (const bool isNew : {false, true}) {
            // Only a table-1 case can also be tried as a new pair; the bad positions are checked
            // against the existing pair alone.
            if (isNew && c.at != kTable1)
                continue;
            testsupport::scriptedUi().clearCalls();
            expectReports(1);
            EXPECT_FALSE(isNew ? saveNew(t) : save(t, c.at)) << c.what;
            EXPECT_EQ(reportedLabels(), QStringList(c.label)) << c.what;
            EXPECT_EQ(readFile(stp()), stpBefore) << c.what;
            EXPECT_EQ(readFile(bin()), binBefore) << c.what;
        }
    }

    // A table goes only into a whole step file; a missing or cut-short one is not made up.
    for (const QByteArray& content : {QByteArray(), stpBefore.left(20000)}) {
        if (content.isEmpty())
            QFile::remove(stp());
        else
            writeFile(stp(), content);
        testsupport::scriptedUi().clearCalls();
        expectReports(1);
        EXPECT_FALSE(save(good, kTable1));
        EXPECT_EQ(reportedLabels(), QStringList("SaveStepData"));
        if (content.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(stp()));
        } else {
            EXPECT_EQ(readFile(stp()), content);
        }
        EXPECT_EQ(readFile(bin()), binBefore);
    }
    writeFile(stp(), stpBefore);

    // A note file that may not be replaced keeps the step file from being replaced too.
    QFile::setPermissions(bin(), QFile::ReadOwner);
    testsupport::scriptedUi().clearCalls();
    expectReports(1);
    EXPECT_FALSE(saveNew(good));
    EXPECT_EQ(reportedLabels(), QStringList(bin())); // told plainly, naming it
    EXPECT_EQ(readFile(stp()), stpBefore);
    // Write permission is given back so the fixture can remove the file.
    QFile::setPermissions(bin(), QFile::ReadOwner | QFile::WriteOwner);
}

// What the step editor shows of a line is judged alike where a table is
// opened (FirstUnshownRow) and where it is written: the conditions of a RET
// line and those after the END are not shown, and the groups a counter line's
// id makes constants are shown as numbers, so none of them needs a function.
TEST_F(StepFile, OnlyWhatTheEditorShowsOfALineNeedsItsFunctions)
{
    // A condition code with no function in the lists. It makes a line unshown only where the
    // editor would show that condition.
    constexpr int32_t kUnlisted = 1234; // a code no function has
    constexpr int32_t kRow = 5;
    using Conditions = std::initializer_list<std::tuple<int32_t, int, int>>;
    const struct {
        const char* what;
        int16_t output;
        Conditions given;
        int32_t counterId;
        bool shown;
    } cases[] = {
        {"the conditions of a RET line", kRet, {{kUnlisted, 0, eREL_AND}, {kUnlisted, 0, eREL_END}}, -1, true},
        {"a condition after the END", kYOn, {{kX01, 0, eREL_END}, {kUnlisted, 0, eREL_END}}, -1, true},
        {"the condition the END closes", kYOn, {{kX01, 0, eREL_AND}, {kUnlisted, 0, eREL_END}}, -1, false},
        {"counter id 0: group 2 a constant", kYOn, {{kCnt1, 0, eREL_RIGHT}, {kUnlisted, 0, eREL_END}}, 0, true},
        {"counter id 0: group 3 no constant",
         kYOn,
         {{kCnt1, 0, eREL_PLUS}, {kCnt1, 0, eREL_RIGHT}, {kUnlisted, 0, eREL_END}},
         0,
         false},
        {"counter id 1: group 2 a counter", kYOn, {{kCnt1, 0, eREL_RIGHT}, {kUnlisted, 0, eREL_END}}, 1, false},
        {"counter id 3: group 3 a constant",
         kYOn,
         {{kCnt1, 0, eREL_PLUS}, {kCnt1, 0, eREL_RIGHT}, {kUnlisted, 0, eREL_END}},
         3,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        colclsStep t;
        t.Add(kRow, c.output, 0, 0, conditions(c.given, c.counterId), "", false, false);
        // FirstUnshownRow returns 0 when every line can be shown, or else the first row that
        // cannot. A save refuses exactly the lines that this check refuses.
        EXPECT_EQ(t.FirstUnshownRow(seqout, seqinp), c.shown ? 0 : kRow);
        testsupport::scriptedUi().clearCalls();
        expectReports(c.shown ? 0 : 1);
        EXPECT_EQ(saveNew(t), c.shown);
        EXPECT_EQ(reportedLabels(), c.shown ? QStringList() : QStringList("WriteOneStep"));
    }
}

// A step file whose name ends in BIN, in any letter case, would be both the data and the note
// file. Reads and saves must refuse it with error code 52 and leave it untouched.
TEST_F(StepFile, AStepFileThatIsItsOwnNoteFileIsRefusedUntouched)
{
    colclsStep good;
    buildProgram(good);
    ASSERT_TRUE(saveNew(good));
    const QByteArray content = readFile(stp());

    // The note file's name is the step file's with the extension BIN: a step
    // file named so would be read as its own notes and saved over by them.
    for (const char* name : {"Q.BIN", "Q.bin", "new.Bin"}) {
        SCOPED_TRACE(name);
        const QString data = path(name);
        // new.Bin is never created, so the check covers a path that does not exist yet.
        const bool exists = QLatin1String(name) != "new.Bin";
        if (exists)
            writeFile(data, content);
        const QString note = colclsStep::NoteFileFor(data);
        testsupport::scriptedUi().clearCalls();
        expectReports(3);
        colclsStep t;
        EXPECT_FALSE(t.ReadData(data, note, kTable1, seqout, seqinp));
        // Both an existing-pair save and a new-pair save are refused, and neither creates new.Bin.
        EXPECT_FALSE(good.SaveData(note, data, note, kTable1, false, seqout, seqinp));
        EXPECT_FALSE(good.SaveData(note, data, note, kTable1, true, seqout, seqinp));
        EXPECT_EQ(reportedLabels(), QStringList({"ReadData", "SaveData", "SaveData"}));
        for (const auto& call : testsupport::scriptedUi().calls())
            EXPECT_TRUE(call.text.contains("[ErrCode] 52") && call.text.contains("its own note file"))
                << call.text.toStdString();
        EXPECT_EQ(QFileInfo::exists(data), exists);
        if (exists) {
            EXPECT_EQ(readFile(data), content);
        }
    }

    // So is a note path that names the step file itself, whatever its name,
    // and a note file that is the step file under another name.
    testsupport::scriptedUi().clearCalls();
    expectReports(1);
    // A note path that is the step file itself is refused, whatever its extension.
    EXPECT_FALSE(good.SaveData(stp(), stp(), stp(), kTable1, false, seqout, seqinp));
    EXPECT_EQ(readFile(stp()), content);
    // L.BIN is a symbolic link and H.BIN a hard link to the step file. Both name the same file
    // under another name, so reading and saving through them are refused too.
    ASSERT_TRUE(QFile::link(stp(), path("L.BIN")));
    ASSERT_EQ(::link(QFile::encodeName(stp()).constData(), QFile::encodeName(path("H.BIN")).constData()), 0);
    for (const char* note : {"L.BIN", "H.BIN"}) {
        testsupport::scriptedUi().clearCalls();
        expectReports(2);
        colclsStep t;
        EXPECT_FALSE(t.ReadData(stp(), path(note), kTable1, seqout, seqinp)) << note;
        EXPECT_FALSE(good.SaveData(path(note), stp(), path(note), kTable1, false, seqout, seqinp)) << note;
        EXPECT_EQ(reportedLabels(), QStringList({"ReadData", "SaveData"})) << note;
        EXPECT_EQ(readFile(stp()), content);
        ASSERT_TRUE(QFile::remove(path(note)));
    }
    // Only the fixture's pair and the two Q files are left. Refusing the links removed nothing
    // else and created no new.Bin.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"P.BIN", "P.stp", "Q.BIN", "Q.bin"}));
}
