/*
 * Checks how a parameter model reads and saves binary parameter tables of 8192 bytes, either one
 * table per file or eight in one file. It covers decoding and re-encoding the 12-byte header, and
 * merging byte, word and bit-field values into the source image. It also covers limits read from
 * the table, refusals shown as message boxes, and the SEK companion buffer. The fixture builds
 * parameters with add(), loads with ReadData and saves with SaveData through save(). Boxes the
 * code will raise are answered in advance with answerBoxes and checked in order with expectBoxes
 * against the scripted UI.
 */
#include "datamodel/io/TableHeader.h"
#include "datamodel/parameters/colclsFunction.h"

#include "ScriptedUi.h"
#include "platform/errors/RuntimeError.h"
#include "tests/platform/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

using namespace Telva27;
using testsupport::scriptedUi;

namespace {

// Size of one table in bytes; an eight-table file is exactly 8 * kTable, and one byte more makes
// it no table file at all.
constexpr int kTable = 8192;

// Each int is cut to a char, so values such as 0xFE or 0x83 can be written without casts at every
// call.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Reads as unsigned so that comparisons with constants like 0xE5 are not thrown off by sign
// extension of char.
uint8_t at(const QByteArray& b, int i) { return static_cast<uint8_t>(b.at(i)); }

// A table with a readable header: table 3, flag set, version 0x1234, model "QX12".
QByteArray sampleTable(char fill = '\x11')
{
    // The fill byte lets tests tell tables apart when eight are joined, and shows which bytes a
    // save rewrote.
    QByteArray t(kTable, fill);
    t.replace(0, 12, bytes({0x83, 0x5A, 0x34, 0x12, 0, 0, 0, 0, 'Q', 'X', '1', '2'}));
    return t;
}

class TableFileTest : public testing::Test {
protected:
    // Every file lives in the per-test temporary directory, so no test sees another's files.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile f(path(name));
        // ASSERT in a void helper only returns from the helper; the calling test goes on and fails
        // later on the content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QByteArray readFile(const QString& name) const
    {
        QFile f(path(name));
        // A missing file reads as empty, so tests can compare "not created" with an expected empty
        // array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::shared_ptr<clsDigital> add(const QString& name, int address, uint8_t bit, uint8_t dataRam,
                                    const QString& sMin = "0", const QString& advice = "-")
    {
        // All parameters go into one group "G", created by the first add.
        if (!model.Contains("G"))
            model.Add("G", "NORMAL");
        // The address is passed as decimal text; bit is a mask (0 for the whole byte), and dataRam
        // is the size, with 1 a byte, 2 a little-endian word and 0 no storage of its own.
        return model.Item("G")->Items()->Add("K", name, "NUMBER", "", sMin, "9", advice, QString::number(address), bit,
                                             dataRam);
    }

    // The byte, word and two bit fields sharing a byte that most tests use.
    void addStandardModel()
    {
        // Low (mask 0x0F) and High (mask 0x30) share byte 300, so bits 6-7 of that byte belong to
        // neither and must survive a save.
        add("Byte", 100, 0, 1);
        add("Word", 200, 0, 2);
        add("Low", 300, 0x0F, 1);
        add("High", 300, 0x30, 1);
    }

    std::shared_ptr<clsDigital> item(const QString& name) { return model.Item("G")->Items()->Item(name); }

    // Saves into "new" at `start` the data read from "cur" at `source` (by
    // default the same table, as an overwrite does).
    bool save(ENUM_ETBSTG from, ENUM_ETBSTG to, int start = 1, std::optional<int> source = {})
    {
        // The source is always "cur" and the target always "new"; start and source are 1-based
        // positions, so kTable + 1 addresses table 1 of an eight-table file.
        return model.SaveData(from, path("new"), start, to, path("cur"), source.value_or(start));
    }

    static void expectBoxes(const std::vector<QString>& expected)
    {
        const auto& calls = scriptedUi().calls();
        // The count is checked first, so an unexpected or missing box fails here before any text
        // is compared.
        ASSERT_EQ(calls.size(), expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            // ERROR boxes are matched on their first line (label then CRLF), path refusals on
            // their first line only, and any other box on its whole text.
            if (calls[i].title == QStringLiteral("ERROR"))
                EXPECT_TRUE(calls[i].text.startsWith(expected[i] + "\r\n")) << calls[i].text.toStdString();
            else if (expected[i].startsWith(u'/')) // a refusal told plainly: the file first
                EXPECT_EQ(calls[i].text.section(QStringLiteral("\r\n"), 0, 0), expected[i]);
            else
                EXPECT_EQ(calls[i].text, expected[i]);
        }
    }

    static void answerBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
            scriptedUi().answerMessageBox(platform::vbOK);
    }

    // A fresh temporary directory and an empty model exist for each test.
    QTemporaryDir dir;
    colclsFunction model;
};

} // namespace

// ---- header ----------------------------------------------------------------

TEST_F(TableFileTest, HeaderIsReadFromUserTablesOnlyAndWrittenBack)
{
    QByteArray table = sampleTable();
    // 0x85 puts table 5 with the flag bit in byte 0; bytes 2-3 FE FF are read as the signed
    // little-endian word -2.
    table[0] = static_cast<char>(0x85);
    table[2] = static_cast<char>(0xFE);
    table[3] = static_cast<char>(0xFF);
    writeFile("cur", table);

    ASSERT_TRUE(model.ReadData(eSTD, path("cur"), 1, ""));
    // A factory read does not touch the header fields, so they keep their defaults of 0 and an
    // empty name.
    EXPECT_EQ(model.SettingTableNo(), 0); // a factory table leaves the header alone
    EXPECT_EQ(model.KishuName(), QString());

    ASSERT_TRUE(model.ReadData(eUSR, path("cur"), 1, ""));
    EXPECT_EQ(model.SettingTableNo(), 5);
    EXPECT_TRUE(model.tableFlag());
    EXPECT_EQ(model.DataVersion(), -2);
    EXPECT_EQ(model.KishuName(), QStringLiteral("QX12"));

    // The save writes bytes 0-3 back as read and fills bytes 4-7 with the codes derived from the
    // name, which were zero in the source.
    ASSERT_TRUE(save(eETB, eETB));
    const QByteArray written = readFile("new");
    ASSERT_EQ(written.size(), kTable);
    EXPECT_EQ(written.left(12), bytes({0x85, 0x5A, 0xFE, 0xFF, 26, 33, 1, 2, 'Q', 'X', '1', '2'}));
    // Everything after the header is copied unchanged from the source image.
    EXPECT_EQ(written.mid(12), table.mid(12));
}

TEST_F(TableFileTest, OneTableCopiedIntoEightNumbersTheTables)
{
    writeFile("cur", sampleTable());
    ASSERT_TRUE(model.ReadData(eUSR, path("cur"), 1, ""));
    // The table number set here is not what the eight copies carry; the expected array shows the
    // numbering the save applies instead.
    model.setSettingTableNo(9);
    ASSERT_TRUE(save(eETB, eSTG));

    const QByteArray written = readFile("new");
    ASSERT_EQ(written.size(), 8 * kTable);
    // Each table's first byte is its index; only table 1 also carries the 0x80 flag.
    const int expected[8] = {0x00, 0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(at(written, i * kTable), expected[i]) << "table " << i;
        // Apart from the first byte, every copy equals table 0.
        EXPECT_EQ(written.mid(i * kTable + 1, kTable - 1), written.mid(1, kTable - 1)) << "table " << i;
    }
}

TEST_F(TableFileTest, EightTableSourcesKeepTheOtherTables)
{
    QByteArray eight;
    // Tables are filled with 0x20 to 0x27, so any byte taken from the wrong table shows up in the
    // comparison.
    for (int i = 0; i < 8; ++i)
        eight += sampleTable(static_cast<char>(0x20 + i));
    writeFile("cur", eight);
    addStandardModel();
    // Loading at kTable + 1 reads table 1 of the eight.
    ASSERT_TRUE(model.ReadData(eUSR, path("cur"), kTable + 1, ""));
    item("Byte")->setUserValue(0x77);

    // Saving back to table 1 leaves the other seven tables byte for byte as they were.
    ASSERT_TRUE(save(eSTG, eSTG, kTable + 1));
    QByteArray expected = eight;
    expected[kTable + 4] = 26; // the name codes of table 1
    expected[kTable + 5] = 33;
    expected[kTable + 6] = 1;
    expected[kTable + 7] = 2;
    expected[kTable + 100] = 0x77;
    EXPECT_EQ(readFile("new"), expected);

    // One table taken out of an eight-table file is the table the data was
    // read from, as table 0 without the flag.
    ASSERT_TRUE(save(eSTG, eETB, 1, kTable + 1));
    QByteArray one = expected.mid(kTable, kTable);
    // The extracted table becomes table 0 with no flag, so its first byte is cleared.
    one[0] = 0;
    EXPECT_EQ(readFile("new"), one);
}

TEST(TableHeader, ModelNameBytesAndCodes)
{
    const struct {
        QString name;
        // The expected bytes run from offset 4 through 12; the last one is outside the name field
        // and must stay 0xEE.
        QByteArray offsets4to12; // 0xEE: the byte the table held
        bool ok;
    } cases[] = {
        {"AB12", bytes({10, 11, 1, 2, 'A', 'B', '1', '2', 0xEE}), true},
        // A shorter name replaces the whole field: nothing of the old one stays.
        {"A", bytes({10, 0, 0, 0, 'A', 0, 0, 0, 0xEE}), true},
        {QString("AB") + QChar(0) + QChar(0), bytes({10, 11, 0, 0, 'A', 'B', 0, 0, 0xEE}), true},
        {"", bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xEE}), true},
        {"ABCDEF", bytes({10, 11, 12, 13, 'A', 'B', 'C', 'D', 0xEE}), true},
        {" Z ", bytes({35, 0, 0, 0, ' ', 'Z', ' ', 0, 0xEE}), true},
        // A blank inside the name has no code; what came before it stays written.
        {"A B", bytes({10, 0xEE, 0xEE, 0xEE, 'A', ' ', 'B', 0, 0xEE}), false},
    };
    for (const auto& c : cases) {
        // Filling with 0xEE makes every byte the encoder leaves alone visible.
        QByteArray table(kTable, '\xEE');
        TableHeader header;
        header.kishuName = c.name;
        if (c.ok)
            EXPECT_NO_THROW(header.encode(table, 1, false)) << c.name.toStdString();
        else
            EXPECT_THROW(header.encode(table, 1, false), platform::RuntimeError) << c.name.toStdString();
        EXPECT_EQ(table.mid(4, 9), c.offsets4to12) << c.name.toStdString();
        // Byte 1 is never written by the encoder.
        EXPECT_EQ(at(table, 1), 0xEE);
    }
}

TEST_F(TableFileTest, ZeroPaddedModelNameCanBeSavedAgain)
{
    QByteArray table = sampleTable();
    // A two-letter name padded with zeros in both the code and name fields.
    table.replace(4, 8, bytes({10, 11, 0, 0, 'A', 'B', 0, 0}));
    writeFile("cur", table);
    ASSERT_TRUE(model.ReadData(eUSR, path("cur"), 1, ""));
    EXPECT_EQ(model.KishuName(), QString("AB") + QChar(0) + QChar(0)); // kept as stored

    ASSERT_TRUE(save(eETB, eETB));
    // Because the padding zeros are kept in the name, re-encoding gives back exactly the stored
    // bytes.
    EXPECT_EQ(readFile("new"), table);
}

// ---- parameter values --------------------------------------------------------

TEST_F(TableFileTest, ValuesAreReadAndMergedIntoTheSourceImage)
{
    addStandardModel();
    // Address 9 lies in the name field, where sampleTable holds 'X'; the parameter's value is
    // written after the header, so its 'Y' wins on save.
    add("Header", 9, 0, 1); // a byte inside the header overrides it
    QByteArray table = sampleTable();
    table.replace(100, 1, bytes({0xC8}));
    // FF FF reads as 65535, so a word is read unsigned.
    table.replace(200, 2, bytes({0xFF, 0xFF}));
    // 0xFF gives Low 0xFF & 0x0F = 15 and High (0xFF & 0x30) >> 4 = 3.
    table[300] = static_cast<char>(0xFF);
    writeFile("cur", table);

    ASSERT_TRUE(model.ReadData(eUSR, path("cur"), 1, ""));
    EXPECT_EQ(item("Byte")->UserValue(), 200);
    EXPECT_EQ(item("Word")->UserValue(), 65535);
    EXPECT_EQ(item("Low")->UserValue(), 15);
    EXPECT_EQ(item("High")->UserValue(), 3);
    EXPECT_EQ(item("Header")->UserValue(), 'X');

    item("Byte")->setUserValue(7);
    // -1 on a word is stored as FF FF, the same bytes 65535 reads from.
    item("Word")->setUserValue(-1);
    item("Low")->setUserValue(5);
    item("High")->setUserValue(2);
    item("Header")->setUserValue('Y');
    ASSERT_TRUE(save(eETB, eETB));
    const QByteArray written = readFile("new");
    EXPECT_EQ(at(written, 100), 7);
    EXPECT_EQ(written.mid(200, 2), bytes({0xFF, 0xFF}));
    // 0xC0 from the source, High 2 << 4 = 0x20 and Low 5 give 0xC0 | 0x20 | 0x05 = 0xE5.
    EXPECT_EQ(at(written, 300), 0xE5); // bits 6-7 kept from the source
    EXPECT_EQ(at(written, 9), 'Y');

    item("Word")->setUserValue(0x1234);
    ASSERT_TRUE(save(eETB, eETB));
    EXPECT_EQ(readFile("new").mid(200, 2), bytes({0x34, 0x12}));
    // Reading the saved file as the factory table sets both the factory and the user value.
    ASSERT_TRUE(model.ReadData(eSTD, path("new"), 1, ""));
    EXPECT_EQ(item("Word")->StdValue(), 0x1234);
    EXPECT_EQ(item("Word")->UserValue(), 0x1234);
}

TEST_F(TableFileTest, LimitsComeFromTheLastTableRead)
{
    // The advice text lists offsets 40 and 41, which are the bytes both tables set below.
    add("Speed", 50, 0, 1, "L_SPEED_MIN", "40,41,Lowest speed");
    QByteArray factory = sampleTable();
    factory.replace(40, 2, bytes({3, 40}));
    QByteArray user = sampleTable();
    user.replace(40, 2, bytes({5, 0}));
    writeFile("std", factory);
    writeFile("usr", user);

    ASSERT_TRUE(model.ReadData(eSTD, path("std"), 1, ""));
    EXPECT_EQ(item("Speed")->Min(), QStringLiteral("300"));
    EXPECT_EQ(item("Speed")->Max(), QStringLiteral("3999"));
    // The later user read replaces the limits from the factory read, even with a Max of -1.
    ASSERT_TRUE(model.ReadData(eUSR, path("usr"), 1, ""));
    EXPECT_EQ(item("Speed")->Min(), QStringLiteral("500"));
    EXPECT_EQ(item("Speed")->Max(), QStringLiteral("-1"));
}

TEST_F(TableFileTest, ValuesThatDoNotFitFailTheSave)
{
    const struct {
        const char* parameter;
        int32_t value;
        const char* label; // nullptr: the value fits and saves
    } cases[] = {
        {"High", 16, "GetBytesFrombufData"}, // 256 doesn't fit a byte
        {"High", 5, "GetBytesFrombufData"},  // would spill into bit 6
        {"Low", -1, "GetBytesFrombufData"},  {"Byte", 256, "SavePrgTable"},
        {"Word", 65536, "SavePrgTable"},     {"Word", -32768, nullptr}, // the word 0x8000
        {"Word", -32769, "SavePrgTable"},
    };
    addStandardModel();
    writeFile("cur", sampleTable());
    for (const auto& c : cases) {
        scriptedUi().clearCalls();
        // Each case reloads the table so that the previous case's value is gone.
        ASSERT_TRUE(model.ReadData(eUSR, path("cur"), 1, ""));
        item(c.parameter)->setUserValue(c.value);
        // A box is answered only when the case must fail.
        answerBoxes(c.label ? 1 : 0);
        EXPECT_EQ(save(eETB, eETB), c.label == nullptr) << c.parameter << " " << c.value;
        expectBoxes(c.label ? std::vector<QString>{c.label} : std::vector<QString>{});
    }
    // A word that fails is written after the image and the header.
    EXPECT_EQ(readFile("new").left(12), bytes({0x83, 0x5A, 0x34, 0x12, 26, 33, 1, 2, 'Q', 'X', '1', '2'}));
}

TEST_F(TableFileTest, AddressesOutsideTheTableFailTheReadAndTheSave)
{
    const struct {
        int address;
        uint8_t bit, dataRam;
        bool ok;
    } cases[] = {
        {8191, 0, 1, true},  {8190, 0, 2, true},     {8191, 0x80, 1, true}, {8192, 0, 1, false},
        {8191, 0, 2, false}, {8192, 0x01, 1, false}, {8192, 0, 0, false},
    };
    writeFile("cur", sampleTable());
    for (const auto& c : cases) {
        scriptedUi().clearCalls();
        // Each case adds its own group, named by the current count, so the names never collide.
        colclsDigital& items = *model.Add(QString::number(model.Count()), "")->Items();
        items.Add("K", "P", "NUMBER", "", "0", "9", "-", QString::number(c.address), c.bit, c.dataRam);
        // A bad address raises two boxes, one from the read and one after it, which are both
        // checked below.
        answerBoxes(c.ok ? 0 : 2);
        EXPECT_EQ(model.ReadData(eUSR, path("cur"), 1, ""), c.ok) << c.address;
        EXPECT_EQ(save(eETB, eETB), c.ok) << c.address;
        if (c.ok)
            EXPECT_EQ(readFile("new").size(), kTable);
        else
            expectBoxes({"ReadData", "ResetMyPart"});
        // Drops the group added for this case, so that only one out-of-range parameter is in the
        // model at a time.
        model.Remove(model.Count());
    }

    scriptedUi().clearCalls();
    // The limit offset 9000 in the advice lies past the table, so even a factory read fails.
    add("Limited", 10, 0, 1, "H_SPEED_MIN", "0,9000,too far");
    answerBoxes(1);
    EXPECT_FALSE(model.ReadData(eSTD, path("cur"), 1, ""));
    expectBoxes({"ReadData"});
}

// ---- refusals and the source file ------------------------------------------

TEST_F(TableFileTest, AllZeroSourcesAreRefused)
{
    QByteArray eight(8 * kTable, '\0');
    // Table 0 is not all zero, but tables 1 to 7 are.
    eight[5] = 1; // only table 0 holds anything
    const struct {
        ENUM_ETBSTG from, to;
        int loaded;         // where the data was read from
        QByteArray current; // empty: no current file
        const char* message;
    } cases[] = {
        {eETB, eETB, 1, {}, "ETB->ETB Read failure (SaveData) ERR: buf1Table is all zero."},
        {eSTG, eETB, kTable + 1, eight, "ETB->ETB Read failure (SaveData) ERR: buf1Table is all zero."},
        {eSTG, eSTG, 1, QByteArray(100, '\0'), "STG->STG Read failure (SaveData) ERR: buf8Table is all zero."},
        {eSTG, eSTG, kTable + 1, eight, "STG->STG Read failure (SaveData) ERR: buf1Table is all zero."},
        {eETB, eSTG, 1, QByteArray(kTable / 2, '\0'), "ETB->STG Read failure (SaveData) ERR: buf1Table is all zero."},
    };
    for (const auto& c : cases) {
        scriptedUi().clearCalls();
        QFile::remove(path("cur"));
        if (!c.current.isEmpty())
            writeFile("cur", c.current);
        answerBoxes(1);
        // A one-table target is written at 1 whichever table the data came from.
        EXPECT_FALSE(save(c.from, c.to, c.to == eETB ? 1 : c.loaded, c.loaded)) << c.message;
        expectBoxes({c.message});
        // The refusal is a critical OK-only box, not an ERROR box.
        EXPECT_EQ(scriptedUi().calls().front().title, QStringLiteral("Telva27"));
        EXPECT_EQ(scriptedUi().calls().front().style, platform::vbCritical | platform::vbOKOnly);
        // The refused save neither creates nor changes the source file.
        EXPECT_EQ(QFileInfo::exists(path("cur")), !c.current.isEmpty()); // never created
        EXPECT_EQ(readFile("cur"), c.current);
    }

    // A source that cannot be read at all is refused the same way.
    writeFile("cur", sampleTable());
    scriptedUi().clearCalls();
    answerBoxes(3);
    // Start 0 is not a valid position: two more boxes come before the same all-zero refusal.
    EXPECT_FALSE(save(eETB, eETB, 0));
    expectBoxes({"GetOriginalByte", "ValidArray", "ETB->ETB Read failure (SaveData) ERR: buf1Table is all zero."});
}

TEST_F(TableFileTest, SaveChangesOnlyTheModelsBytes)
{
    // A fixed seed keeps the random source the same on every run.
    std::mt19937 random(27);
    QByteArray source(kTable, '\0');
    for (char& b : source)
        b = static_cast<char>(random() & 0xFF);
    // Bytes 8-11 hold a name that encodes without error, so the save does not fail on the header.
    source.replace(8, 4, "QX12");
    writeFile("cur", source);
    addStandardModel();
    add("Other", 8000, 0, 0); // no storage of its own: its byte is cleared
    ASSERT_TRUE(model.ReadData(eUSR, path("cur"), 1, ""));
    item("Byte")->setUserValue(1);
    item("Word")->setUserValue(0xBEEF);
    item("Low")->setUserValue(9);
    item("High")->setUserValue(1);

    ASSERT_TRUE(save(eETB, eETB));
    EXPECT_EQ(readFile("cur"), source);
    const QByteArray written = readFile("new");
    ASSERT_EQ(written.size(), kTable);
    // The header codes, each parameter's bytes, and the cleared byte of the storage-less parameter
    // are the only offsets allowed to change.
    const std::set<int> owned = {4, 5, 6, 7, 100, 200, 201, 300, 8000};
    for (int i = 0; i < kTable; ++i) {
        if (!owned.count(i)) {
            ASSERT_EQ(at(written, i), at(source, i)) << "offset " << i;
        }
    }
    EXPECT_EQ(written.mid(4, 4), bytes({26, 33, 1, 2}));
    EXPECT_EQ(at(written, 100), 1);
    // 0xBEEF is written low byte first.
    EXPECT_EQ(written.mid(200, 2), bytes({0xEF, 0xBE}));
    // Low 9 and High 1 << 4 give 0x19 over the two kept top bits.
    EXPECT_EQ(at(written, 300), (at(source, 300) & 0xC0) | 0x19);
    EXPECT_EQ(at(written, 8000), 0);

    // The source is read before the new file is made, so a save in place works.
    ASSERT_TRUE(model.SaveData(eETB, path("new"), 1, eETB, path("new"), 1));
    EXPECT_EQ(readFile("new"), written);
}

// ---- SEK companion -----------------------------------------------------------

TEST_F(TableFileTest, SekBufferIsWrittenBesideEverySave)
{
    writeFile("cur", sampleTable());
    ASSERT_TRUE(save(eETB, eETB));
    // A save always writes sek.tmp beside the files, even when the buffer is empty.
    EXPECT_TRUE(QFileInfo::exists(path("sek.tmp"))); // written even before any SEK read
    EXPECT_EQ(readFile("sek.tmp"), QByteArray());

    writeFile("a.sek", QByteArray("\x01\x02\x00\x03", 4));
    model.ReadSEK(path("a.sek"));
    ASSERT_TRUE(save(eETB, eETB));
    EXPECT_EQ(readFile("sek.tmp"), QByteArray("\x01\x02\x00\x03", 4));

    // A factory read never touches the SEK buffer, whatever it is given.
    ASSERT_TRUE(model.ReadData(eSTD, path("cur"), 1, path("missing.sek")));
    // The missing SEK file given to the factory read did not fail it and left the 4-byte buffer as
    // it was.
    EXPECT_EQ(model.sekBuffer().size(), 4);

    writeFile("empty.sek", {});
    ASSERT_TRUE(model.ReadData(eUSR, path("cur"), 1, path("empty.sek")));
    // A user read with an empty SEK file empties the buffer, and the next save writes an empty
    // sek.tmp.
    EXPECT_TRUE(model.sekBuffer().isEmpty());
    ASSERT_TRUE(save(eETB, eETB));
    EXPECT_EQ(readFile("sek.tmp"), QByteArray());
}

TEST_F(TableFileTest, UnreadableSekFailsTheUserRead)
{
    addStandardModel();
    writeFile("cur", sampleTable());
    writeFile("a.sek", "SEK");
    model.ReadSEK(path("a.sek"));
    item("Byte")->setUserValue(42);

    answerBoxes(2);
    // A missing SEK file fails the user read before any table data is taken.
    EXPECT_FALSE(model.ReadData(eUSR, path("cur"), 1, path("missing.sek")));
    model.ReadSEK(path("missing.sek"));
    // Both the failed read and the direct ReadSEK name the missing file.
    expectBoxes({path("missing.sek"), path("missing.sek")});
    // The failed SEK read keeps the earlier buffer.
    EXPECT_EQ(model.sekBuffer(), QByteArray("SEK"));
    EXPECT_EQ(item("Byte")->UserValue(), 42); // nothing of that table was taken
    EXPECT_EQ(model.KishuName(), QString());
}

TEST_F(TableFileTest, WhatIsNoTableOrSekFileIsRefusedAtOnce)
{
    using testsupport::Standing;
    addStandardModel();
    writeFile("a.sek", "SEK");
    model.ReadSEK(path("a.sek"));
    // One byte more than eight tables is no table file.
    writeFile("long.stg", QByteArray(8 * kTable + 1, '\x11'));
    answerBoxes(1);
    EXPECT_FALSE(model.ReadData(eSTD, path("long.stg"), 1, QString()));

    // A pipe, a directory and an oversized file are each refused for both table and SEK reads,
    // with one box each.
    for (const Standing what : {Standing::Fifo, Standing::Folder, Standing::HugeFile}) {
        SCOPED_TRACE(testsupport::nameOf(what));
        answerBoxes(2);
        {
            const testsupport::StandIn table(path("bad.stg"), what);
            EXPECT_FALSE(model.ReadData(eSTD, path("bad.stg"), 1, QString()));
            table.expectRefusedAtOnce();
        }
        {
            const testsupport::StandIn sek(path("bad.sek"), what);
            model.ReadSEK(path("bad.sek"));
            sek.expectRefusedAtOnce();
        }
    }
    const QString table = path("bad.stg");
    const QString sek = path("bad.sek");
    // Each is a refusal of the surroundings, told plainly naming the file.
    expectBoxes({path("long.stg"), table, sek, table, sek, table, sek});
    // None of the refusals changed the SEK buffer or loaded a factory value.
    EXPECT_EQ(model.sekBuffer(), QByteArray("SEK"));
    EXPECT_EQ(item("Byte")->StdValue(), 0);
}
