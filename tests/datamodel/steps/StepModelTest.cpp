/*
 * Tests the step table model and the scrambling of the author and password fields. colclsStep
 * holds clsStepOut lines, reached by the exact decimal text of their row or by a 1-based position;
 * each line has a colclsStepIn condition list keyed by block. Lines enter either through Add,
 * which shows a box and returns null on failure, or through Append, which takes a flat
 * StepConditions record and raises RuntimeError. lineOfRow and conditionsOf read lines back as
 * records. The scramble tests pin the clock with fixClock, because encodeWord's bytes change with
 * the current time while decodeWord must still recover the text.
 */
#include "datamodel/steps/StepWordScramble.h"
#include "datamodel/steps/colclsStep.h"

#include "ScriptedUi.h"
#include "platform/Clock.h"
#include "platform/errors/RuntimeError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Telva27;
using testsupport::scriptedUi;

TEST(StepModel, MnemonicsAndSigns)
{
    // Values past the known ones and negative values give an empty mnemonic rather than an error:
    // 12 and -1 for LogicJ, 9 and -1 for RelJ.
    const std::pair<int32_t, const char*> logic[] = {{0, "LOW"},  {3, "JMP"}, {10, "CALL"},
                                                     {11, "RET"}, {12, ""},   {-1, ""}};
    for (const auto& [value, text] : logic)
        EXPECT_EQ(clsStepOut::LogicJ(value), QString::fromLatin1(text)) << value;
    const std::pair<int32_t, const char*> rel[] = {{0, "&"},  {1, "_"}, {2, "E"}, {3, ">="},
                                                   {6, "!="}, {8, "-"}, {9, ""},  {-1, ""}};
    for (const auto& [value, text] : rel)
        EXPECT_EQ(colclsStepIn::RelJ(value), QString::fromLatin1(text)) << value;
}

TEST(StepModel, FreshTableAndLines)
{
    colclsStep table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.Memo().isEmpty() && table.Password().isEmpty() && table.Author().isEmpty());
    // A fresh table's count bytes equal a value-initialised CountBytes, and every caption is
    // empty.
    EXPECT_EQ(table.arCountBytes(), colclsStep::CountBytes{});
    for (const auto& caption : table.arCountCaption())
        EXPECT_TRUE(caption.isEmpty());

    // A line without conditions answers one empty list, the same one each time.
    const auto line = table.Add(1, 5, eLOGIC_HIGH, 300, nullptr, "r", false, false);
    ASSERT_TRUE(line);
    const auto ins = line->ins();
    EXPECT_EQ(ins->Count(), 0);
    EXPECT_EQ(ins->CounterId(), -1);
    EXPECT_EQ(line->ins(), ins);

    // Two lines may share one list.
    const auto shared = std::make_shared<colclsStepIn>();
    table.Add(2, 6, eLOGIC_LOW, 0, shared, "", false, false);
    table.Add(3, 7, eLOGIC_LOW, 0, shared, "", false, false);
    // Adding to the list after both lines were added shows through both lines, so the lines hold
    // the list itself rather than a copy.
    shared->Add(1, 40, ePOS_LEV, eREL_END);
    EXPECT_EQ(table.Item("2")->ins()->Count(), 1);
    // Item takes either the row text or an integer; with rows 1 to 3 added in order, Item(3) is
    // row 3 by position as well.
    EXPECT_EQ(table.Item(3)->ins()->Item("1")->Kino(), 40);

    // The arrays are copies.
    colclsStep::Captions captions = table.arCountCaption();
    captions[0] = "changed";
    EXPECT_TRUE(table.arCountCaption()[0].isEmpty());
}

TEST(StepModel, AddFailuresAreReportedAndLeaveTheTable)
{
    colclsStep table;
    table.Add(1, 5, 0, 0, nullptr, "", false, false);
    // One vbOK is queued per attempt, because each refused Add shows a box before it returns null.
    for (int32_t kino : {5, 32768, -32769}) {
        scriptedUi().answerMessageBox(platform::vbOK);
        const int32_t row = kino == 5 ? 1 : 2; // a row already present, or a code outside 16 bits
        EXPECT_EQ(table.Add(row, kino, 0, 0, nullptr, "", false, false), nullptr) << kino;
    }
    EXPECT_EQ(table.Count(), 1);
    // Every box text starts with the routine name and a CRLF, which is the part the fixture's
    // reportedLabels keeps.
    for (const auto& call : scriptedUi().calls())
        EXPECT_TRUE(call.text.startsWith("Add\r\n"));

    colclsStepIn ins;
    ins.Add(1, 1, 0, 0);
    EXPECT_THROW(ins.Add(1, 2, 0, 0), platform::RuntimeError); // no trap: the caller's handler sees it
    // Jyotai accepts only 0 to 255; 256 and -1 raise instead of wrapping.
    EXPECT_THROW(ins.Item(1)->setJyotai(256), platform::RuntimeError);
    EXPECT_THROW(ins.Item(1)->setJyotai(-1), platform::RuntimeError);
}

TEST(StepModel, AppendedLinesAreRecordsReadByTheirRow)
{
    colclsStep table;
    StepConditions conditions;
    conditions.count = 2;
    conditions.counterId = 3;
    // Only the first count items are used; counterId 3 becomes the condition list's CounterId.
    conditions.items[0] = {.block = 1, .kino = 40, .rel = eREL_AND, .jyotai = ePOS_EDG};
    conditions.items[1] = {.block = 2, .kino = 41, .rel = eREL_END, .jyotai = eNEG_LEV};
    table.Append(5, 7, eLOGIC_HIGH, 300, conditions, "r", false, true);
    table.Append(193, 9, 0, 0, StepConditions{}, "", true, false); // kept, for a save to refuse

    const StepLine* five = table.lineOfRow(5);
    ASSERT_TRUE(five);
    // kino is narrowed to int16_t in the record, and the two trailing flags land as given: nop
    // false, doesRem true.
    EXPECT_EQ(std::tuple(five->row, five->kino, five->logic, five->delayEtc, five->remark, five->nop, five->doesRem),
              std::tuple(5, int16_t{7}, int32_t{eLOGIC_HIGH}, 300, QString("r"), false, true));
    EXPECT_EQ(table.lineOfRow(193)->kino, 9);
    EXPECT_EQ(table.lineOfRow(4), nullptr);
    // The collection sees them as added lines, their conditions as a list.
    EXPECT_EQ(table.Count(), 2);
    const auto ins = table.Item("5")->ins();
    // Item(2) on the condition list is by position; blocks 1 and 2 were added in order, so it is
    // block 2 with kino 41.
    EXPECT_EQ(std::tuple(ins->Count(), ins->CounterId(), ins->Item(2)->Kino()), std::tuple(2, 3, 41));

    // A row already present or a code outside 16 bits is raised and adds nothing.
    for (const auto& [row, kino, error] :
         {std::tuple(5, 1, platform::errDuplicateKey), std::tuple(6, 32768, platform::errOverflow),
          std::tuple(6, -32769, platform::errOverflow)}) {
        // Each bad Append must raise its own number: errDuplicateKey for row 5, and errOverflow
        // for codes one step past the int16_t range.
        try {
            table.Append(row, kino, 0, 0, conditions, "", false, false);
            ADD_FAILURE() << row << " " << kino;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), error) << kino;
        }
    }
    // A refused Append leaves nothing behind: the count stays 2, row 6 is absent, and row 5 still
    // has kino 7.
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.lineOfRow(6), nullptr);
    EXPECT_EQ(table.lineOfRow(5)->kino, 7);

    // Conditions are read wherever a line keeps them; a list longer than a record can't be.
    StepConditions listed;
    EXPECT_EQ(conditionsOf(*table.lineOfRow(5), listed)->items[1].kino, 41);
    // This grows the line's own list with blocks 3 to 9, giving nine conditions, more than one
    // record holds; conditionsOf then answers null.
    for (int32_t block = 3; block <= 9; ++block)
        ins->Add(block, block, 0, eREL_AND);
    EXPECT_EQ(conditionsOf(*table.lineOfRow(5), listed), nullptr);
}

TEST(StepModel, ByteAndIntegerMembersRefuseWhatDoesNotFit)
{
    // Each member stores a value and answers what it kept.
    const struct {
        const char* member;
        int64_t lowest, highest;
        std::function<int64_t(int64_t)> keep;
    } cases[] = {
        {"colclsStepIn.Add state", 0, 255,
         [](int64_t v) {
             colclsStepIn ins;
             ins.Add(1, 0, v, 0);
             return ins.Item(1)->Jyotai();
         }},
        {"clsStepIn.Jyotai", 0, 255,
         [](int64_t v) {
             clsStepIn condition;
             condition.setJyotai(static_cast<int32_t>(v));
             return condition.Jyotai();
         }},
        {"clsStepOut.Kino", -32768, 32767,
         [](int64_t v) {
             clsStepOut line;
             line.setKino(v);
             return line.Kino();
         }},
    };
    for (const auto& c : cases) {
        // For Jyotai, 0 and 255 are kept while -1 and 256 raise errOverflow; for Kino, -32768 and
        // 32767 are kept while -32769 and 32768 raise.
        for (const int64_t fits : {c.lowest, c.highest})
            EXPECT_EQ(c.keep(fits), fits) << c.member;
        for (const int64_t wraps : {c.lowest - 1, c.highest + 1}) {
            try {
                c.keep(wraps);
                ADD_FAILURE() << c.member << " kept " << wraps;
            } catch (const platform::RuntimeError& e) {
                EXPECT_EQ(e.number(), platform::errOverflow) << c.member << " " << wraps;
            }
        }
    }
    // An overflowing state adds nothing.
    colclsStepIn ins;
    // The refused Add must not leave a half-made condition under key "1".
    EXPECT_THROW(ins.Add(1, 0, 256, 0), platform::RuntimeError);
    EXPECT_EQ(ins.Count(), 0);
    EXPECT_FALSE(ins.Contains("1"));
}

TEST(StepModel, LinesAndConditionsAreObjectsOfTheirTable)
{
    // Held through unique_ptr so that the table can be destroyed in the middle of the test while a
    // line pointer lives on.
    auto table = std::make_unique<colclsStep>();
    for (int32_t row : {1, 2, 3})
        table->Add(row, row, eLOGIC_HIGH, 10 * row, nullptr, QString("r%1").arg(row), false, false);
    table->Add(193, 9, 0, 0, nullptr, "", false, false); // kept, for a save to refuse

    // One object per line; a change through it is the table's.
    const auto two = table->Item("2");
    EXPECT_EQ(table->Item(2), two);
    two->setDelayEtc(7);
    EXPECT_EQ(table->Item(2)->DelayEtc(), 7);
    EXPECT_EQ(table->Item("193")->Kino(), 9);

    // Keys are the rows' decimal texts exactly; positions run 1 to Count.
    for (const char* key : {"02", "+2", " 2", "", "4", "99999999999"}) {
        try {
            table->Item(QString::fromLatin1(key));
            ADD_FAILURE() << key;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::errInvalidCall) << key;
        }
    }
    // With four lines present, positions 0 and 5 lie outside 1 to Count.
    EXPECT_THROW(table->Item(5), platform::RuntimeError);
    EXPECT_THROW(table->Item(0), platform::RuntimeError);

    // A removed line keeps its values, also when its row is added again.
    table->Remove("2");
    EXPECT_EQ(table->Count(), 3);
    EXPECT_FALSE(table->Contains("2"));
    table->Add(2, 20, eLOGIC_LOW, 0, nullptr, "", false, false);
    // Re-adding row 2 creates a new object; the removed one keeps row 2, kino 2, delay 7 and
    // remark r2, while the table now answers kino 20.
    EXPECT_EQ(std::tuple(two->Row(), two->Kino(), two->DelayEtc(), two->Remark()), std::tuple(2, 2, 7, QString("r2")));
    EXPECT_EQ(table->Item("2")->Kino(), 20);
    QList<int32_t> rows;
    for (const auto& line : *table)
        rows << line->Row();
    // Iteration follows insertion order, so the re-added row 2 comes last, after 193.
    EXPECT_EQ(rows, QList<int32_t>({1, 3, 193, 2}));
    // This is a removal by position: in the order 1, 3, 193, 2, position 3 is row 193.
    table->Remove(3);
    EXPECT_FALSE(table->Contains("193"));

    // Lines outlive their table.
    const auto one = table->Item(1);
    // After Clear and then destroying the table, one still answers its remark, because callers
    // share ownership of the lines.
    table->Clear();
    EXPECT_EQ(table->Count(), 0);
    table.reset();
    EXPECT_EQ(one->Remark(), "r1");

    // Conditions: a removed one keeps its values and the others close up.
    colclsStepIn ins;
    for (int32_t block = 1; block <= 9; ++block)
        ins.Add(block, 100 + block, block % 4, eREL_AND);
    const auto second = ins.Item("2");
    ins.Remove(2);
    EXPECT_EQ(ins.Count(), 8);
    // After position 2 is removed the later conditions move up, so position 2 is now block 3;
    // blocks are not renumbered.
    EXPECT_EQ(ins.Item(2)->block(), 3);
    EXPECT_FALSE(ins.Contains("2"));
    EXPECT_EQ(std::tuple(second->block(), second->Kino(), second->Jyotai()), std::tuple(2, 102, 2));
    // This removal is by key; re-adding block 2 then appends it, giving the order 1, 3 to 8, 2,
    // and leaves the removed object's kino 102 untouched.
    ins.Remove("9");
    ins.Add(2, 5, 0, eREL_END);
    QList<int32_t> blocks;
    for (const auto& condition : ins)
        blocks << condition->block();
    EXPECT_EQ(blocks, QList<int32_t>({1, 3, 4, 5, 6, 7, 8, 2}));
    EXPECT_EQ(second->Kino(), 102);
}

namespace {

// Each int is narrowed to one byte, so expected fields can be written as plain hex lists.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// Pins the platform clock to the given instant, which is what the scramble key is taken from.
void fixClock(int year, int month, int day, int h, int m, int s)
{
    platform::setClockForTesting([=] { return QDateTime(QDate(year, month, day), QTime(h, m, s)); });
}

} // namespace

TEST(StepScramble, KnownFieldsForAFixedClock)
{
    fixClock(2024, 3, 15, 12, 34, 56); // author key 3+4+5+6 = 18, password key 0+3+1+5 = 9
    // The author field is 20 bytes: the scrambled text zero-padded to 16, then four trailing
    // bytes. The password field is 16 bytes: the text padded to 8, then eight more.
    const QByteArray z13(13, '\0');
    EXPECT_EQ(stepscramble::encodeWord("ABC", true), bytes({0xC3, 0xC2, 0xC1}) + z13 + bytes({0xC2, 0xC1, 0xC0, 0xBF}));
    EXPECT_EQ(stepscramble::encodeWord("pw", false),
              bytes({0x8B, 0x84, 0, 0, 0, 0, 0, 0, 0xC3, 0xC5, 0xC3, 0xC1, 0xC5, 0xC2, 0xC4, 0xC0}));
    // Full-width text is scrambled byte by byte ("山田" = 8E 52 93 63).
    EXPECT_EQ(stepscramble::encodeWord(QStringLiteral("山田"), true).left(5), bytes({0x76, 0xB2, 0x71, 0xA1, 0}));

    fixClock(2024, 3, 15, 12, 0, 0); // key 0: every byte is 242 - c
    // With key 0, "A" (65) gives 242 - 65 = 177, which is 0xB1.
    EXPECT_EQ(stepscramble::encodeWord("A", true).left(2), bytes({0xB1, 0}));
    EXPECT_EQ(stepscramble::encodeWord("A", true).right(4), bytes({0xC5, 0xC5, 0xC5, 0xC5}));
}

TEST(StepScramble, TextsReadBackAsTheFieldKeepsThem)
{
    const struct {
        const char* text;
        bool author;
        const char* readBack;
    } cases[] = {
        {"ABCDEFGHIJKLMNOP", true, "ABCDEFGHIJKLMNOP"},  // exactly 16 bytes
        {"ABCDEFGHIJKLMNOPQ", true, "ABCDEFGHIJKLMNOP"}, // cut to 16
        {"山田 太郎", true, "山田 太郎"},
        {"Aあいうえおかきく", true, "Aあいうえおかき"}, // 17 bytes, cut where a character ends
        {"password123", false, "password"},
        {"pw", false, "pw"},
        {"ぱす", false, "ぱす"},
    };
    for (const auto& c : cases) {
        // Seconds 0, 7 and 59 give different keys, so each text is checked under three scrambles,
        // and the read-back must not depend on the key.
        for (int second : {0, 7, 59}) {
            fixClock(2025, 12, 31, 23, 59, second);
            const QByteArray field = stepscramble::encodeWord(QString::fromUtf8(c.text), c.author);
            // The sizes hold whatever the text's length; longer texts are cut to the 16-byte
            // author or 8-byte password limit, never in the middle of a character.
            ASSERT_EQ(field.size(), c.author ? 20 : 16);
            EXPECT_EQ(stepscramble::decodeWord(field, c.author), QString::fromUtf8(c.readBack)) << c.text << second;
        }
    }
    EXPECT_EQ(stepscramble::decodeWord(QByteArray(20, '\0'), true), QString());

    // Different seconds give different bytes.
    fixClock(2025, 1, 1, 10, 10, 1);
    const QByteArray first = stepscramble::encodeWord("ME", true);
    fixClock(2025, 1, 1, 10, 10, 2);
    EXPECT_NE(stepscramble::encodeWord("ME", true), first);
}

TEST(StepScramble, BytesThatCannotBeScrambledFail)
{
    fixClock(2025, 1, 1, 10, 59, 59); // key 5+9+5+9 = 28: a control byte would pass 255
    EXPECT_THROW(stepscramble::encodeWord(QStringLiteral("A\x01"), true), platform::RuntimeError);
    EXPECT_THROW(stepscramble::decodeWord(QByteArray(20, '\xFF'), true), platform::RuntimeError);
}
