// The programs' start.
//
// "StartupProcess/<program>": the whole process, from exec to the first idle
// paint of its main window (a preloaded probe ends it there), against a plain
// Qt program that shows the same screen (the main window, the MDI area, the
// tool bars and, for the step editor, the step window's table of the same
// cells; PlainProgram.cpp), started and ended the same way in the same run.
// Both run on the offscreen platform with private settings and runtime
// folders. Goals: the setting program at most 1.2 times its plain program,
// the step editor at most 1.1 times.
//
// What is compared: the instructions each process runs to its first idle
// paint, counted by callgrind (valgrind on the PATH, a build without
// sanitizers). A start's CPU time moves with the load of the machine by more
// than the margins that matter here (a busy machine read 1.25 where the
// instructions give 1.19), while its instructions vary by some 0.1 M in 100 M:
// each start is counted once, after one start that made the settings folder.
// Without valgrind, or with QEL_STARTUP_CLOCK=cpu, the CPU times of the
// processes are compared instead, the median of QEL_STARTUP_STARTS starts
// each (9 unless set).
//
// "StartupFirst/QELM_SET": the setting program's first start, on empty
// settings, data and cache folders each time (it writes every default of its
// own and of the dialog library), against the same plain program, measured
// the same way; the same goal.
//
// "StartupParts/...": where a program's start goes beyond the plain one's,
// measured the same way, each step against the one before (no goal):
//   libraries/<program>  the plain program also linked with the suite's
//                        libraries: loading and relocating them and making
//                        their static objects;
//   <program>            the program against that: its own work up to its
//                        first idle paint.
//
// "MDIForm_Load": the setting program's start-up inside this process (the
// library objects, the settings, the extraction of the setting archive and
// the reading of its Set files, the connector tables) and showing its window,
// on the demo files; an absolute budget of 20 ms of CPU time.

#include "Callgrind.h"
#include "DemoFiles.h"
#include "ProgramApplication.h"
#include "RatioMain.h"

#include "platform/files/Folders.h"
#include "setting/fMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

using namespace benchsupport;

namespace {

// ---- the whole process ------------------------------------------------------------

// The private folder of a measured start that the variable names.
QString childFolder(const char* variable)
{
    return QDir(scratchFolder()).filePath(QStringLiteral("process/") + QLatin1String(variable));
}

// The folders a program's first start finds empty: a user who never ran it.
constexpr const char* kFirstStartEmpty[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

// The environment of a measured start: this one with the platform, the probe
// and private folders set.
std::vector<std::string> childEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "LD_PRELOAD" && name != "ASAN_OPTIONS" && name.rfind("XDG_", 0) != 0)
            env.push_back(entry);
    }
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = childFolder(variable);
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.push_back(std::string(variable) + "=" + QFile::encodeName(dir).toStdString());
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back(std::string("LD_PRELOAD=") + QEL_STARTUP_PROBE);
    // A sanitized program takes the preloaded probe after its own runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0");
    return env;
}

// The valgrind to count a start's instructions with; empty when starts are
// timed instead.
const std::string& callgrind()
{
    static const std::string valgrind = [] {
        const char* clock = std::getenv("QEL_STARTUP_CLOCK");
        return clock && std::strcmp(clock, "cpu") == 0 ? std::string() : valgrindToCount();
    }();
    return valgrind;
}

// How many starts of each program are timed when they are not counted.
int timedStarts()
{
    const char* starts = std::getenv("QEL_STARTUP_STARTS");
    return starts ? std::max(1, std::atoi(starts)) : 9;
}

// What one start measured: its instructions when counted under callgrind,
// else its CPU time (seconds); negative when the program failed or hung.
double measuredStart(const char* program, const char* argument, bool counting)
{
    static const std::vector<std::string> env = childEnvironment();
    const std::vector<char*> envp = spawnWords(env);
    const std::string outFile = counting ? freshCallgrindOutFile() : std::string();
    std::vector<std::string> words = counting ? callgrindCommand(callgrind(), outFile) : std::vector<std::string>();
    words.emplace_back(program);
    if (argument)
        words.emplace_back(argument);
    const std::vector<char*> argv = spawnWords(words);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv.front(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    // Under callgrind a start runs some fifty times slower.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(counting ? 900 : 60);
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    if (counting)
        return countedInstructions(outFile);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A program started with one argument or none.
struct Started {
    const char* program;
    const char* argument = nullptr;
};

// Which start of a program is measured.
enum class Start {
    Later, // after one start that made the settings folder
    First, // on folders a start never made anything in
};

// Empties the folders a program's start makes its files in.
void forgetEarlierStarts()
{
    for (const char* variable : kFirstStartEmpty) {
        const QString folder = childFolder(variable);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void runProcess(benchmark::State& state, Started started, Start start)
{
    // The first start of each program makes its settings folder, which
    // every later start finds: it is not counted.
    static std::set<std::string> warmed;
    if (start == Start::Later
        && warmed.insert(std::string(started.program) + (started.argument ? started.argument : "")).second
        && measuredStart(started.program, started.argument, false) < 0) {
        state.SkipWithError("the program did not reach its first idle paint");
        return;
    }
    for (auto _ : state) {
        if (start == Start::First)
            forgetEarlierStarts(); // not measured: the time is the start's own

        const bool counting = !callgrind().empty();
        const double measured = measuredStart(started.program, started.argument, counting);
        if (measured < 0) {
            state.SkipWithError("the program did not reach its first idle paint");
            break;
        }
        state.SetIterationTime(iterationTime(measured, counting));
    }
}

const Started kPlainSetting{QEL_PLAIN_PROGRAM, "setting"};
const Started kPlainStep{QEL_PLAIN_PROGRAM, "step"};
const Started kPlainLinkedSetting{QEL_PLAIN_LINKED_PROGRAM, "setting"};
const Started kPlainLinkedStep{QEL_PLAIN_LINKED_PROGRAM, "step"};
const Started kSetting{QEL_BIN_DIR "/QELM_SET"};
const Started kStep{QEL_BIN_DIR "/QELM_STP"};

// Registers "<name>/raw" and "<name>/model", the two programs' whole starts.
void registerStarts(const std::string& name, Started raw, Started model, Start start = Start::Later)
{
    for (const auto& side : {std::pair("/raw", raw), std::pair("/model", model)}) {
        benchmark::internal::Benchmark* b =
            benchmark::RegisterBenchmark(
                (name + side.first).c_str(),
                [started = side.second, start](benchmark::State& state) { runProcess(state, started, start); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        // A count is the same at every start; times are taken as the median of several.
        b->Iterations(1);
        if (callgrind().empty() && timedStarts() > 1)
            b->Repetitions(timedStarts())->ReportAggregatesOnly(true);
    }
}

// ---- in process -------------------------------------------------------------------

void ensureApplication() { ensureProgramApplication("startup_bench"); }

// Shows the window at the size the program gives its main window and paints
// all of it once, as the first frame on the screen does.
void shown(QMainWindow& window)
{
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
}

void MDIForm_Load(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        QelmSet::fMain window;
        if (!window.MDIForm_Load(QString())) {
            state.SkipWithError("the start-up failed");
            break;
        }
        shown(window);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}

const bool registered = [] {
    const struct {
        const char* name;
        Started plain;
        Started plainLinked;
        Started program;
        double goal;
    } programs[] = {
        {"QELM_SET", kPlainSetting, kPlainLinkedSetting, kSetting, 1.2},
        {"QELM_STP", kPlainStep, kPlainLinkedStep, kStep, 1.1},
    };
    for (const auto& p : programs) {
        const std::string name = p.name;
        setGoal(("StartupProcess/" + name).c_str(), p.goal, callgrind().empty() ? Clock::real : Clock::instructions);
        registerStarts("StartupProcess/" + name, p.plain, p.program);
        registerStarts("StartupParts/libraries/" + name, p.plain, p.plainLinked);
        registerStarts("StartupParts/" + name, p.plainLinked, p.program);
        for (const std::string& part : {"StartupParts/libraries/" + name, "StartupParts/" + name})
            setClock(part.c_str(), callgrind().empty() ? Clock::real : Clock::instructions);
    }
    setGoal("StartupFirst/QELM_SET", 1.2, callgrind().empty() ? Clock::real : Clock::instructions);
    registerStarts("StartupFirst/QELM_SET", kPlainSetting, kSetting, Start::First);
    setBudget("MDIForm_Load", 20e-3, Clock::cpu);
    benchmark::RegisterBenchmark("MDIForm_Load", MDIForm_Load)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
