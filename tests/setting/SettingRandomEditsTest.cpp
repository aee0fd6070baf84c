// Seeded random edit sequences in the setting program's editing windows,
// several open at once on the same values: values typed (valid and not),
// pasted, deleted, chosen from lists, letters cycled with Space, rows and
// windows reset, parameters found, the header changed, windows closed (their
// edits most often not saved); every so many edits a save. Every save must be
// taken and read back as the windows showed it (SavedAsShownFixture.h); only
// the header dialog may refuse its own values.
//
// Switches:
//   QEL_SETTING_EDITS_COUNT   sequences               QEL_SETTING_EDITS_LENGTH  edits per sequence
//   QEL_SETTING_EDITS_SEED    base seed (sequence i uses base + i)
//   QEL_SETTING_EDITS_OPS     replay these ops (as a failure prints them) instead of random ones

#include "SavedAsShownFixture.h"
#include "SeededSequences.h"

#include "datamodel/parameters/clsDigital.h"
#include "datamodel/parameters/clsFunction.h"
#include "datamodel/parameters/colclsDigital.h"
#include "datamodel/parameters/colclsFunction.h"

#include <random>
#include <tuple>

using settingtest::SavedAsShownFixture;
using testsupport::envInt;

namespace {

constexpr uint32_t kBaseSeed = 3600;
// Sized for a few seconds in the sanitizer build; the switches below run more.
constexpr int kDefaultSequences = 4;
constexpr int kDefaultEdits = 16;
constexpr int kEditsBetweenSaves = 8;

class SettingRandomEdits : public SavedAsShownFixture {
protected:
    struct Gen {
        std::mt19937 rng;
        int below(int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n)); }
        bool chance(int percent) { return below(100) < percent; }
        template <class T>
        T pick(std::initializer_list<T> list)
        {
            return *(list.begin() + below(static_cast<int>(list.size())));
        }
        QString pickText(std::initializer_list<const char*> texts) { return QString::fromUtf8(pick(texts)); }
    };

    static Op makeOp(Op::Kind kind, const QString& window = {}, const QString& row = {}, int col = 0, int n = 0,
                     const QString& text = {}, Op::End end = Op::None)
    {
        return Op{kind, window, row, col, n, text, end};
    }

    // The windows a sequence starts with: two to four, most often two on the same values.
    QStringList firstWindows(Gen& g)
    {
        const QStringList groups{"SPEED", "TRIM", "FEED", "TIMING", "PRESSER", "SPECIAL"};
        QStringList names;
        if (g.chance(60))
            names << QStringLiteral("All") << groups[g.below(static_cast<int>(groups.size()))];
        if (names.isEmpty() || g.chance(50))
            names << QStringLiteral("cus0") << QStringLiteral("cus%1").arg(1 + g.below(5));
        if (g.chance(35))
            names << QStringLiteral("pitch");
        return names;
    }

    // A text for a number cell of that range, valid or not.
    static QString numberText(Gen& g, int min, int max)
    {
        switch (g.below(10)) {
        case 0: return QString::number(min);
        case 1: return QString::number(max);
        case 2: return QString::number(max + 1);
        case 3: return QString::number((min + max) / 2 | 1); // odd
        case 4: return QString::number(min + g.below(max - min + 1));
        case 5: return QString::number(min + g.below(max - min + 1));
        case 6: return QStringLiteral("0");
        case 7: return g.pickText({"99999999999", "1x2", "007", "-5"});
        case 8: return QString::number(2 * max + 1);
        default: return QString::number(max / 2 + 1);
        }
    }
    static QString pastedText(Gen& g, int min, int max)
    {
        if (g.chance(50))
            return numberText(g, min, max);
        return g.pickText({" 30", "30 ", "1.5", "12a", "", "\xef\xbc\x95", "-1", "+4", "0x10", "2147483648"});
    }

    Op cellOp(Gen& g, const QString& name, const QString& row, int col, bool list, bool letter, int min, int max)
    {
        if (list)
            return makeOp(Op::Choose, name, row, col, g.below(9));
        if (letter)
            return makeOp(Op::Space, name, row, col);
        const int roll = g.below(100);
        if (roll < 65)
            return makeOp(Op::Type, name, row, col, 0, numberText(g, min, max), g.chance(90) ? Op::Return : Op::Escape);
        if (roll < 88)
            return makeOp(Op::Paste, name, row, col, 0, pastedText(g, min, max));
        return makeOp(Op::Delete, name, row, col);
    }

    Op paramOp(Gen& g, const QString& name)
    {
        auto* w = qobject_cast<QelmSet::fParam*>(windowNamed(name));
        const auto& cells = w->grid().data();
        const int32_t r = cells.FixedRows() + g.below(cells.Rows() - cells.FixedRows());
        const QString digital = cells.TextMatrix(r, QelmSet::fParam::colDigital);
        if (g.chance(6))
            return makeOp(Op::Find, name, {}, 0, 0, g.chance(80) ? digital.toLower() : QStringLiteral("Z99"));
        const QString function = cells.CellData(r, QelmSet::fParam::colFunction).toString();
        const bool list = state().functions->Item(function)->Items()->Item(digital)->isSelection();
        const QString minText = cells.TextMatrix(r, QelmSet::fParam::colMin);
        const int min = minText.toInt();
        const int max = cells.TextMatrix(r, QelmSet::fParam::colMax).toInt();
        return cellOp(g, name, digital, QelmSet::fParam::colUser, list, false, min, std::max(min, max));
    }

    Op cusOp(Gen& g, const QString& name)
    {
        auto* w = qobject_cast<QelmSet::fCusData*>(windowNamed(name));
        const auto& cells = w->fg().data();
        QStringList pins;
        for (int32_t r = cells.FixedRows(); r < cells.Rows(); ++r) {
            const QString location = cells.TextMatrix(r, QelmSet::fCusData::colLocation);
            if (location.startsWith(QLatin1Char('I')) || location.startsWith(QLatin1Char('O')))
                pins << location;
        }
        // Pins shown in two windows more often: O1 to O6 stand in connector 5 as well.
        const QString pin = g.chance(40) && name != QLatin1String("cus1") && name != QLatin1String("cus3")
            ? QStringLiteral("O%1").arg(1 + g.below(6))
            : pins[g.below(static_cast<int>(pins.size()))];
        const int col =
            QelmSet::fCusData::colUsrKino + g.below(QelmSet::fCusData::kCols - QelmSet::fCusData::colUsrKino);
        if (g.chance(6))
            return makeOp(Op::ResetRow, name, pin);
        if (col == QelmSet::fCusData::colUsrKino)
            return makeOp(Op::Function, name, pin, col, g.pick({0, 1, 2, 3, 5, 9, 16, 32, 200, -1}));
        const bool letter = col == QelmSet::fCusData::colLogic || col == QelmSet::fCusData::colDosa
            || col == QelmSet::fCusData::colOnDelay || col == QelmSet::fCusData::colOffDelay
            || col == QelmSet::fCusData::colChopping;
        return cellOp(g, name, pin, col, col == QelmSet::fCusData::colDuty, letter, 0, 255);
    }

    Op pitchOp(Gen& g)
    {
        const QString row = QStringLiteral("%1%2").arg(g.chance(50) ? 'X' : 'Y').arg(1 + g.below(16));
        const int col = 1 + g.below(5);
        return cellOp(g, QStringLiteral("pitch"), row, col, false, false, 0, col <= 2 ? 255 : 9999);
    }

    Op randomOp(Gen& g)
    {
        const int roll = g.below(100);
        if (roll < 3)
            return makeOp(Op::Open,
                          g.pickText({"All", "SPEED", "TRIM", "FEED", "TIMING", "PRESSER", "SPECIAL", "cus0", "cus1",
                                      "cus2", "cus3", "cus4", "cus5", "pitch"}));
        if (roll < 6) {
            const int field = 1 + g.below(3);
            const QString text = field == 1 ? QString::number(g.below(8))
                : field == 2                ? QString::number(g.below(16), 16).toUpper()
                                            : g.pickText({"ab12", "QD10", "x", "a-b", "Q 1", "ABCDE"});
            return makeOp(Op::Header, {}, {}, 0, field, text);
        }
        if (opened_.isEmpty())
            return makeOp(Op::Open, QStringLiteral("All"));
        const QString name = opened_[g.below(static_cast<int>(opened_.size()))];
        if (roll < 10)
            return makeOp(Op::Reset, name);
        if (roll < 13) // most often closed without saving
            return makeOp(Op::Close, name, {}, 0,
                          g.pick({platform::vbNo, platform::vbNo, platform::vbCancel, platform::vbYes}));
        if (isPitch(name))
            return pitchOp(g);
        return isCus(name) ? cusOp(g, name) : paramOp(g, name);
    }

    // A seeded sequence, played as it is drawn; `played` gets the ops to replay them.
    Outcome runSeed(uint32_t seed, int edits, Ops& played)
    {
        played.clear();
        if (!freshStart())
            return {QStringLiteral("start failed"), QStringLiteral("the demo tables do not open")};
        Gen g{std::mt19937(seed)};
        auto playOne = [&](const Op& op) {
            played.push_back(op);
            Outcome o = step(op);
            if (op.kind == Op::Save || op.kind == Op::Header)
                ++tally_[o.kind.isEmpty() ? (o.refused ? QStringLiteral("(refused)") : QStringLiteral("(saved)"))
                                          : o.kind];
            return o;
        };
        for (const QString& name : firstWindows(g))
            if (Outcome o = playOne(makeOp(Op::Open, name)); !o.kind.isEmpty())
                return o;
        for (int i = 1; i <= edits; ++i) {
            if (Outcome o = playOne(randomOp(g)); !o.kind.isEmpty())
                return o;
            if (i % kEditsBetweenSaves == 0 || i == edits) {
                const Outcome o = playOne(makeOp(Op::Save));
                if (!o.kind.isEmpty())
                    return o;
                // The windows take only what the file keeps, so the program takes every save of them.
                if (o.refused)
                    return {QStringLiteral("a save was refused"), o.detail};
            }
        }
        return {};
    }

    void report(const QString& what, const Ops& ops, const Outcome& o)
    {
        ADD_FAILURE() << QStringLiteral("%1: %2\n  %3\n  ops (%4): %5")
                             .arg(what, o.kind, o.detail)
                             .arg(ops.size())
                             .arg(settingtest::toText(ops))
                             .toStdString();
    }

    QMap<QString, int> tally_; // the saves (header saves too) by their outcome
};

TEST_F(SettingRandomEdits, EverySaveReadsBackAsTheWindowsShowedIt)
{
    const QString replay = qEnvironmentVariable("QEL_SETTING_EDITS_OPS");
    if (!replay.isEmpty()) {
        const auto ops = settingtest::opsFromText(replay);
        ASSERT_TRUE(ops.has_value()) << "QEL_SETTING_EDITS_OPS does not read as ops";
        if (const Outcome o = run(*ops); !o.kind.isEmpty())
            report(QStringLiteral("replay"), *ops, o);
        return;
    }
    const auto base = static_cast<uint32_t>(envInt("QEL_SETTING_EDITS_SEED", kBaseSeed));
    const int sequences = envInt("QEL_SETTING_EDITS_COUNT", kDefaultSequences);
    const int edits = envInt("QEL_SETTING_EDITS_LENGTH", kDefaultEdits);
    testsupport::playSeededSequences(base, sequences, edits, tally_, [&](int i, uint32_t seed) {
        Ops played;
        const Outcome o = runSeed(seed, edits, played);
        if (!o.kind.isEmpty())
            report(QStringLiteral("sequence %1, seed %2").arg(i).arg(seed), played, o);
        return o.kind.isEmpty();
    });
}

// A failing sequence is printed so that it can be run again: every kind of op,
// with texts that hold the form's own marks, reads back from its printed form
// as it was, and a text that is not a sequence of ops reads as nothing.
TEST(SettingEditOpsText, EveryOpReadsBackFromItsPrintedFormAndNothingElseReads)
{
    using Op = settingtest::SettingEditOp;
    using Ops = std::vector<Op>;
    const Ops ops = {
        {.kind = Op::Open, .window = "TIMING"},
        {.kind = Op::Type,
         .window = "TIMING",
         .row = "M06",
         .col = 7,
         .text = R"(a "quoted", \ text; (x))",
         .end = Op::Tab},
        {.kind = Op::Choose, .window = "TRIM", .row = "T01", .col = 7, .n = 3},
        {.kind = Op::Space, .window = "cus5", .row = "O1", .col = 14},
        {.kind = Op::Function, .window = "cus0", .row = "I3", .n = -1},
        {.kind = Op::Delete, .window = "pitch", .row = "X16", .col = 5},
        {.kind = Op::Paste, .window = "FEED", .row = "F04", .col = 7, .text = ""},
        {.kind = Op::Reset, .window = "SPEED"},
        {.kind = Op::ResetRow, .window = "cus2", .row = "O7"},
        {.kind = Op::Find, .window = "All", .text = "m06\\"},
        {.kind = Op::Header, .n = 3, .text = QStringLiteral(u"\u540d\u524d \"x\"")},
        {.kind = Op::Close, .window = "cus3", .n = 7},
        {.kind = Op::Save},
    };
    ASSERT_EQ(ops.size(), settingtest::editops::kKinds.size());
    const auto fields = [](const Op& op) {
        return std::tuple(op.kind, op.window, op.row, op.col, op.n, op.text, op.end);
    };
    const QString text = settingtest::toText(ops);
    const auto back = settingtest::opsFromText(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    ASSERT_EQ(back->size(), ops.size());
    for (size_t i = 0; i < ops.size(); ++i)
        EXPECT_TRUE(fields((*back)[i]) == fields(ops[i])) << settingtest::toText((*back)[i]).toStdString();
    EXPECT_EQ(settingtest::opsFromText(QStringLiteral(" open(SPEED) ;save();  ")).value_or(Ops{}).size(), 2u);
    EXPECT_TRUE(settingtest::opsFromText(QString()).value_or(Ops(1)).empty());

    const char* const notOps[] = {
        "open(TIMING",                          // unclosed call
        "opne(TIMING)",                         // no such op
        "open(TIMING,SPEED)",                   // an argument too many
        "type(TIMING,M06,7,\"5\")",             // one too few
        "type(TIMING,M06,7,\"unclosed,Return)", // unclosed text
        "save() and more",                      // something after the last call
    };
    for (const char* notOp : notOps)
        EXPECT_FALSE(settingtest::opsFromText(QLatin1String(notOp)).has_value()) << notOp;
}

} // namespace
