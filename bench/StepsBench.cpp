// Step tables against plain file I/O of the same bytes, measured like for like:
// - reading one table with its notes against reading the bytes the reader needs
//   (the header's author and password, the table, the table's notes);
// - saving one table against replacing the same two files the same durable way
//   (read the pair, write both to temporary files, force them to the disk,
//   rename them over the old ones: platform::FileReplacement with two files).
// - the step window's own save of the table it shows (the whole-program checks,
//   the new program built from the grid, the read-back proof and the
//   replacement of the pair), the step editor started as a user starts it,
//   against the same replacement of the same bytes;
// - the step window's own open of the demo step file (the file and its note
//   file judged, copied to working copies, table 1 read from them, checked
//   and shown in the grid) against the same file work done plainly: both
//   files read whole and written to two plain copies, and the header's two
//   fields, the table and its notes read back from the copies.
// Once for the demo step file (one short program) and once for a generated
// step file whose seven tables are full: every line in use with eight
// conditions and a remark, every caption and the whole memo filled, every
// line one the step editor opens and saves as it stands.

#include "AgreeingUi.h"
#include "DemoFiles.h"
#include "ProgramApplication.h"
#include "RatioMain.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/StepLineShown.h"
#include "datamodel/steps/colclsStep.h"
#include "platform/files/AtomicFile.h"
#include "platform/ui/Ui.h"
#include "stepeditor/ProgramState.h"
#include "stepeditor/fMain.h"
#include "stepeditor/fStep.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace benchsupport;

namespace {

constexpr int32_t kTableSize = 8192;
constexpr int32_t kTable1 = kTableSize + 1;
constexpr int32_t kTable4 = 4 * kTableSize + 1;
constexpr int32_t kHeaderFieldsAt = 8156; // author and password, to the end of the header
constexpr int32_t kHeaderFieldsSize = kTableSize - kHeaderFieldsAt;
constexpr const char* kDemoPassword = "SEW2024"; // the demo step file's tables
constexpr const char* kFullPassword = "secret";  // the generated file's tables

struct StepLists {
    Telva27::colclsCusSelection outputs;
    Telva27::colclsCusSelection inputs;
};

StepLists& lists()
{
    static StepLists l;
    static const bool read = l.outputs.ReadSet6_7_8_9e(demo("Set08.e")) && l.inputs.ReadSet6_7_8_9e(demo("Set09.e"));
    (void)read;
    return l;
}

// ---- raw baselines ---------------------------------------------------------

// count bytes at offset of an open file, as the plainest reader would take them.
void preadInto(int fd, char* into, int32_t count, int64_t offset)
{
    if (::pread(fd, into, static_cast<size_t>(count), offset) != count)
        std::abort();
}

// What reading table `at` needs: the header's two fields and the table from
// the step file, the same table from the note file.
void readTableRaw(const QString& stp, const QString& bin, int32_t at)
{
    static char header[kHeaderFieldsSize];
    static char table[kTableSize];
    static char notes[kTableSize];
    const int data = ::open(QFile::encodeName(stp).constData(), O_RDONLY | O_CLOEXEC);
    preadInto(data, header, kHeaderFieldsSize, kHeaderFieldsAt);
    preadInto(data, table, kTableSize, at - 1);
    ::close(data);
    const int note = ::open(QFile::encodeName(bin).constData(), O_RDONLY | O_CLOEXEC);
    preadInto(note, notes, kTableSize, at - 1);
    ::close(note);
    benchmark::DoNotOptimize(header);
    benchmark::DoNotOptimize(table);
    benchmark::DoNotOptimize(notes);
}

// What saving a table into an existing pair does with the disk: both files
// read, both replaced together and durably.
void replacePairRaw(const QString& stp, const QString& bin)
{
    const QByteArray data = readRaw(stp);
    const QByteArray note = readRaw(bin);
    platform::FileReplacement pair;
    pair.stage(stp, data);
    pair.stage(bin, note);
    pair.commit();
}

// ---- the generated step file -----------------------------------------------

// The codes of the entries of a category, in list order.
QVector<int16_t> codesOf(Telva27::colclsCusSelection& list, const char* category)
{
    QVector<int16_t> codes;
    for (const auto& entry : list)
        if (entry->Category() == QLatin1String(category))
            codes << entry->Value();
    return codes;
}

// A counter line's conditions in the form of its counter id: a counter
// compared with, or added to, counters and constants, then END; the groups
// after it empty, as the editor saves them.
std::shared_ptr<Telva27::colclsStepIn> counterConditions(int32_t row, const QVector<int16_t>& counters)
{
    using namespace Telva27;
    const int32_t id = row % static_cast<int32_t>(kCounterForms.size());
    const std::string_view form = kCounterForms[static_cast<size_t>(id)];
    const auto groups = static_cast<int32_t>(form.size());
    auto ins = std::make_shared<colclsStepIn>();
    for (int32_t block = 1; block <= 8; ++block) {
        int32_t kino = 0;
        int32_t rel = eREL_AND;
        if (block <= groups) {
            kino = isCounterConstant(id, block) ? 100 * block + row : counters[(row + block) % counters.size()];
            if (block == groups)
                rel = eREL_END;
            else if (block == 1 && groups == 3)
                rel = row % 2 ? eREL_PLUS : eREL_MINUS;
            else
                rel = eREL_LEFT + row % 4;
        }
        ins->Add(block, kino, 0, rel);
    }
    ins->setCounterId(id);
    return ins;
}

// A program with every line in use, every line one the editor opens and
// saves as it stands. Every eighth line counts: its first condition is a
// counter, the others counters or constants as its counter id says.
void fillProgram(Telva27::colclsStep& program, int32_t table)
{
    using namespace Telva27;
    const QVector<int16_t> outputs = codesOf(lists().outputs, "OUT");
    const QVector<int16_t> inputs = codesOf(lists().inputs, "IN");
    const QVector<int16_t> counters = codesOf(lists().inputs, "COUNT");
    for (int32_t row = 1; row <= 192; ++row) {
        std::shared_ptr<colclsStepIn> ins;
        if (row % 8 == 0) {
            ins = counterConditions(row, counters);
        } else {
            ins = std::make_shared<colclsStepIn>();
            for (int32_t block = 1; block <= 8; ++block)
                ins->Add(block, inputs[(row + block) % inputs.size()], (row + block) % 4,
                         block == 8 ? eREL_END : eREL_AND);
        }
        const QString remark =
            row % 3 ? QStringLiteral("T%1 line %2").arg(table).arg(row) : QStringLiteral("工程%1の備考").arg(row);
        program.Add(row, outputs[row % outputs.size()], row % 2 ? eLOGIC_HIGH : eLOGIC_LOW, 10 * row, ins, remark,
                    false, row % 17 == 0);
    }
    Telva27::colclsStep::Captions counts;
    Telva27::colclsStep::Captions lcd;
    for (size_t i = 0; i < counts.size(); ++i) {
        counts[i] = QStringLiteral("COUNTER %1").arg(i);
        lcd[i] = QStringLiteral("表示%1").arg(i);
    }
    program.setArCountCaption(counts);
    program.setArLcdCaption(lcd);
    program.setArCountBytes({1, 2, 3, 4, 5, 6, 7, 8});
    program.setMemo(QString(3000, QLatin1Char('M')) + QStringLiteral("メモ"));
    program.setAuthor(QStringLiteral("Bench Author"));
    program.setPassword(QLatin1String(kFullPassword));
}

// full.stp / full.BIN in the scratch folder: seven full programs.
void makeFullFile()
{
    static const bool made = [] {
        for (int32_t table = 1; table <= 7; ++table) {
            Telva27::colclsStep program;
            fillProgram(program, table);
            const bool isNew = table == 1;
            if (!program.SaveData(scratch("full.BIN"), scratch("full.stp"), scratch("full.BIN"), table * kTableSize + 1,
                                  isNew, lists().outputs, lists().inputs))
                std::abort();
        }
        return true;
    }();
    (void)made;
}

// ---- demo step file ----------------------------------------------------------

void ReadStepTable_raw(benchmark::State& state)
{
    for (auto _ : state)
        readTableRaw(demo("DEMO.stp"), demo("DEMO.BIN"), kTable1);
}

void ReadStepTable_model(benchmark::State& state)
{
    Telva27::colclsStep program;
    for (auto _ : state)
        if (!program.ReadData(demo("DEMO.stp"), demo("DEMO.BIN"), kTable1, lists().outputs, lists().inputs))
            state.SkipWithError("read failed");
}

void copyDemoPair(const char* stp, const char* bin)
{
    writeRaw(scratch(stp), readRaw(demo("DEMO.stp")));
    writeRaw(scratch(bin), readRaw(demo("DEMO.BIN")));
}

void SaveStepTable_raw(benchmark::State& state)
{
    copyDemoPair("raw.stp", "raw.BIN");
    for (auto _ : state)
        replacePairRaw(scratch("raw.stp"), scratch("raw.BIN"));
}

void SaveStepTable_model(benchmark::State& state)
{
    copyDemoPair("work.stp", "work.BIN");
    Telva27::colclsStep program;
    if (!program.ReadData(scratch("work.stp"), scratch("work.BIN"), kTable1, lists().outputs, lists().inputs))
        state.SkipWithError("read failed");
    for (auto _ : state)
        if (!program.SaveData(scratch("work.BIN"), scratch("work.stp"), scratch("work.BIN"), kTable1, false,
                              lists().outputs, lists().inputs))
            state.SkipWithError("save failed");
}

// ---- generated step file with seven full tables -----------------------------

void ReadFullTables_raw(benchmark::State& state)
{
    makeFullFile();
    for (auto _ : state)
        for (int32_t table = 1; table <= 7; ++table)
            readTableRaw(scratch("full.stp"), scratch("full.BIN"), table * kTableSize + 1);
}

void ReadFullTables_model(benchmark::State& state)
{
    makeFullFile();
    Telva27::colclsStep program;
    for (auto _ : state)
        for (int32_t table = 1; table <= 7; ++table)
            if (!program.ReadData(scratch("full.stp"), scratch("full.BIN"), table * kTableSize + 1, lists().outputs,
                                  lists().inputs))
                state.SkipWithError("read failed");
}

void copyFullPair(const char* stp, const char* bin)
{
    makeFullFile();
    writeRaw(scratch(stp), readRaw(scratch("full.stp")));
    writeRaw(scratch(bin), readRaw(scratch("full.BIN")));
}

void SaveFullTable_raw(benchmark::State& state)
{
    copyFullPair("rawfull.stp", "rawfull.BIN");
    for (auto _ : state)
        replacePairRaw(scratch("rawfull.stp"), scratch("rawfull.BIN"));
}

void SaveFullTable_model(benchmark::State& state)
{
    copyFullPair("workfull.stp", "workfull.BIN");
    Telva27::colclsStep program;
    if (!program.ReadData(scratch("workfull.stp"), scratch("workfull.BIN"), kTable4, lists().outputs, lists().inputs))
        state.SkipWithError("read failed");
    for (auto _ : state)
        if (!program.SaveData(scratch("workfull.BIN"), scratch("workfull.stp"), scratch("workfull.BIN"), kTable4, false,
                              lists().outputs, lists().inputs))
            state.SkipWithError("save failed");
}

// ---- the step window's save ---------------------------------------------------

AgreeingUi& savingUi()
{
    static const std::shared_ptr<AgreeingUi> ui = [] {
        auto made = std::make_shared<AgreeingUi>();
        platform::installUi(made);
        return made;
    }();
    return *ui;
}

// The step editor started as a user starts it; nullptr when it did not start.
QelmStp::fMain* stepEditor()
{
    static QelmStp::fMain* const window = [] {
        ensureProgramApplication("steps_bench");
        savingUi();
        auto made = std::make_unique<QelmStp::fMain>();
        if (!made->MDIForm_Load(QString()))
            return static_cast<QelmStp::fMain*>(nullptr);
        QCoreApplication::processEvents();
        return made.release();
    }();
    return window;
}

// Table 1 of the pair opened in the user window, which then saves it over
// itself (the grid unchanged: every check and the read-back proof run whole).
void saveInWindow(benchmark::State& state, const QString& stp, const char* password)
{
    QelmStp::fMain* const main = stepEditor();
    if (!main) {
        state.SkipWithError("the step editor did not start");
        return;
    }
    QelmStp::fStep& user = *main->state().frmUsr;
    savingUi().password = QLatin1String(password);
    if (!user.ReadStep(0, 0, stp)) {
        state.SkipWithError("the step file did not open");
        return;
    }
    for (auto _ : state)
        if (!user.SaveStepData(0)) {
            state.SkipWithError("save failed");
            break;
        }
}

void StepWindowSaveDemo_raw(benchmark::State& state)
{
    copyDemoPair("windowraw.stp", "windowraw.BIN");
    for (auto _ : state)
        replacePairRaw(scratch("windowraw.stp"), scratch("windowraw.BIN"));
}

void StepWindowSaveDemo_model(benchmark::State& state)
{
    copyDemoPair("window.stp", "window.BIN");
    saveInWindow(state, scratch("window.stp"), kDemoPassword);
}

void StepWindowSaveFull_raw(benchmark::State& state)
{
    copyFullPair("windowrawfull.stp", "windowrawfull.BIN");
    for (auto _ : state)
        replacePairRaw(scratch("windowrawfull.stp"), scratch("windowrawfull.BIN"));
}

void StepWindowSaveFull_model(benchmark::State& state)
{
    copyFullPair("windowfull.stp", "windowfull.BIN");
    saveInWindow(state, scratch("windowfull.stp"), kFullPassword);
}

// ---- the step window's open ---------------------------------------------------

void StepWindowOpenDemo_raw(benchmark::State& state)
{
    copyDemoPair("openraw.stp", "openraw.BIN");
    const QString stp = scratch("openraw.stp");
    const QString bin = scratch("openraw.BIN");
    const QString stpCopy = scratch("openraw-copy.stp");
    const QString binCopy = scratch("openraw-copy.BIN");
    for (auto _ : state) {
        writeRaw(stpCopy, readRaw(stp));
        writeRaw(binCopy, readRaw(bin));
        readTableRaw(stpCopy, binCopy, kTable1);
    }
}

// The pair opened in the user window, as a user opens a file he names. Its
// ratio is followed without a goal: the floor copies and parses the table,
// while the open also recovers the folders, fills the grid and the function
// lists, and asks the password; what counted was that its wall time follow
// its work, and it does (about a quarter of a millisecond).
void StepWindowOpenDemo_model(benchmark::State& state)
{
    copyDemoPair("open.stp", "open.BIN");
    QelmStp::fMain* const main = stepEditor();
    if (!main) {
        state.SkipWithError("the step editor did not start");
        return;
    }
    QelmStp::fStep& user = *main->state().frmUsr;
    savingUi().password = QLatin1String(kDemoPassword);
    const QString stp = scratch("open.stp");
    for (auto _ : state)
        if (!user.ReadStep(0, 0, stp)) {
            state.SkipWithError("the step file did not open");
            break;
        }
}

const bool goals = [] {
    for (const char* task : {"ReadStepTable", "SaveStepTable", "ReadFullTables", "SaveFullTable"})
        setGoal(task, 10);
    setGoal("StepWindowSave/demo", 1.5);
    setGoal("StepWindowSave/full", 1.5);
    return true;
}();

} // namespace

BENCHMARK(ReadStepTable_raw)->Name("ReadStepTable/raw");
BENCHMARK(ReadStepTable_model)->Name("ReadStepTable/model");
BENCHMARK(SaveStepTable_raw)->Name("SaveStepTable/raw");
BENCHMARK(SaveStepTable_model)->Name("SaveStepTable/model");
BENCHMARK(ReadFullTables_raw)->Name("ReadFullTables/raw");
BENCHMARK(ReadFullTables_model)->Name("ReadFullTables/model");
BENCHMARK(SaveFullTable_raw)->Name("SaveFullTable/raw");
BENCHMARK(SaveFullTable_model)->Name("SaveFullTable/model");
BENCHMARK(StepWindowSaveDemo_raw)->Name("StepWindowSave/demo/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(StepWindowSaveDemo_model)->Name("StepWindowSave/demo/model")->Unit(benchmark::kMillisecond);
BENCHMARK(StepWindowSaveFull_raw)->Name("StepWindowSave/full/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(StepWindowSaveFull_model)->Name("StepWindowSave/full/model")->Unit(benchmark::kMillisecond);
BENCHMARK(StepWindowOpenDemo_raw)->Name("StepWindowOpen/demo/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(StepWindowOpenDemo_model)->Name("StepWindowOpen/demo/model")->Unit(benchmark::kMillisecond);
