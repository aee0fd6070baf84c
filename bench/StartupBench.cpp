// The programs' start.
//
// "StartupProcess/<program>": the whole process, from exec to the first idle
// paint of its main window (a preloaded probe ends it there), its CPU time
// against that of a plain Qt program that shows the same screen (the main
// window, the MDI area, the tool bars and, for the step editor, the step
// window's table of the same cells; PlainProgram.cpp), started and ended the
// same way in the same run. Both run on the offscreen platform with private
// settings and runtime folders. Goals: the setting program at most 1.2 times
// its plain program, the step editor at most 1.1 times.
//
// CPU time varies from run to run by more than the margins that matter here,
// and a machine without hardware performance counters cannot count
// instructions in the bench itself. The steadier figure is the instructions
// to the first idle paint under callgrind, each program and its plain program
// started the same way (an optimised build without sanitizers; the settings
// folder made by one start before, as at the bench's second iteration):
//   QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=... XDG_RUNTIME_DIR=...
//     LD_PRELOAD=<build>/bench/libqel_startup_probe.so
//     valgrind --tool=callgrind <build>/bin/QELM_SET
//   (the same with <build>/bench/qel_plain_program setting, and with QELM_STP
//   against qel_plain_program step), the ratio being of the "Collected" counts.
// Last measured so: the setting program 88.6 M against its plain program's
// 76.6 M, 1.16; the step editor 125.3 M against 117.9 M, 1.06 (a start varies
// by some 0.1 M from run to run).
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

#include "DemoFiles.h"
#include "ProgramApplication.h"
#include "RatioMain.h"

#include "platform/Folders.h"
#include "setting/fMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <cstring>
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

// The environment of a measured start: this one with the platform, the probe
// and private folders set.
std::vector<std::string> childEnvironment()
{
    const QString root = QDir(scratchFolder()).filePath(QStringLiteral("process"));
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "LD_PRELOAD" && name != "ASAN_OPTIONS" && name.rfind("XDG_", 0) != 0)
            env.push_back(entry);
    }
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = QDir(root).filePath(QLatin1String(variable));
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

// Runs the program until the probe ends it; its CPU time in seconds, or a
// negative number when it failed or hung.
double childCpuSeconds(const char* program, const char* argument)
{
    static const std::vector<std::string> env = childEnvironment();
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A program started with one argument or none.
struct Started {
    const char* program;
    const char* argument = nullptr;
};

void runProcess(benchmark::State& state, Started started)
{
    for (auto _ : state) {
        const double cpu = childCpuSeconds(started.program, started.argument);
        if (cpu < 0) {
            state.SkipWithError("the program did not reach its first idle paint");
            break;
        }
        state.SetIterationTime(cpu);
    }
}

const Started kPlainSetting{QEL_PLAIN_PROGRAM, "setting"};
const Started kPlainStep{QEL_PLAIN_PROGRAM, "step"};
const Started kPlainLinkedSetting{QEL_PLAIN_LINKED_PROGRAM, "setting"};
const Started kPlainLinkedStep{QEL_PLAIN_LINKED_PROGRAM, "step"};
const Started kSetting{QEL_BIN_DIR "/QELM_SET"};
const Started kStep{QEL_BIN_DIR "/QELM_STP"};

// Registers "<name>/raw" and "<name>/model", the two programs' whole starts.
void registerStarts(const std::string& name, Started raw, Started model)
{
    for (const auto& side : {std::pair("/raw", raw), std::pair("/model", model)})
        benchmark::RegisterBenchmark((name + side.first).c_str(),
                                     [started = side.second](benchmark::State& state) { runProcess(state, started); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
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
        setGoal(("StartupProcess/" + name).c_str(), p.goal);
        registerStarts("StartupProcess/" + name, p.plain, p.program);
        registerStarts("StartupParts/libraries/" + name, p.plain, p.plainLinked);
        registerStarts("StartupParts/" + name, p.plainLinked, p.program);
    }
    setBudget("MDIForm_Load", 20e-3, Clock::cpu);
    benchmark::RegisterBenchmark("MDIForm_Load", MDIForm_Load)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
