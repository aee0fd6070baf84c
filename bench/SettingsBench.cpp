// The settings store on a disk that refuses its changes (a read-only disk),
// where every change of the run is kept in memory: a round of forty writes
// and forty reads late in the run, its 25th ("KeptSettings/model"), against
// the same round as the first in which every value is kept already, the
// run's second ("KeptSettings/raw"; the first starts with nothing kept and
// writes a store of fewer values). The kept changes are one per value, so a
// round costs the same however many the run made before it: goal 1.2.
//
// What is compared: the instructions of the round, counted by callgrind
// (valgrind on the PATH, a build without sanitizers) in a process of its own
// that runs the rounds before it uncounted (qel_kept_settings_count).
// Without valgrind the round's CPU time in this process is compared instead,
// the mean of a few runs.

#include "Callgrind.h"
#include "KeptSettingsRounds.h"
#include "RatioMain.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace benchsupport;

namespace {

// The rounds compared: kept changes replayed one by one made the seventh
// round cost four times the first.
constexpr int kFirstFullRound = 2;
constexpr int kLaterRound = 25;

// The valgrind to count instructions with; empty when rounds are timed
// instead.
const std::string& valgrind()
{
    static const std::string path = valgrindToCount();
    return path;
}

QString roundsFolder() { return QDir(scratchFolder()).filePath(QStringLiteral("config")); }

// The instructions of the last of `rounds` rounds, run in a process of their
// own under callgrind; -1 when it failed.
double countedRound(int rounds)
{
    const std::string outFile = freshCallgrindOutFile();
    std::vector<std::string> words =
        callgrindCommand(valgrind(), outFile, {"--collect-atstart=no", "--toggle-collect=*countedRound*"});
    words.insert(words.end(),
                 {QEL_KEPT_SETTINGS_COUNT, std::to_string(rounds), QFile::encodeName(roundsFolder()).toStdString()});
    const std::vector<char*> argv = spawnWords(words);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return countedInstructions(outFile);
}

double threadSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The CPU time of the last of `rounds` rounds, run in this process; -1 when a read gave back something else.
double timedRound(int rounds)
{
    KeptSettingsRounds run(roundsFolder());
    for (int i = 1; i < rounds; ++i)
        if (!run.round())
            return -1;
    const double start = threadSeconds();
    const bool same = run.round();
    const double seconds = threadSeconds() - start;
    return same ? seconds : -1;
}

void keptRound(benchmark::State& state, int rounds)
{
    const bool counting = !valgrind().empty();
    for (auto _ : state) {
        const double measured = counting ? countedRound(rounds) : timedRound(rounds);
        if (measured < 0) {
            state.SkipWithError("a round failed or did not read back what it wrote");
            break;
        }
        state.SetIterationTime(iterationTime(measured, counting));
    }
}

void KeptSettings_raw(benchmark::State& state) { keptRound(state, kFirstFullRound); }
void KeptSettings_model(benchmark::State& state) { keptRound(state, kLaterRound); }

const bool kGoals = [] {
    setGoal("KeptSettings", 1.2, valgrind().empty() ? Clock::real : Clock::instructions);
    return true;
}();

} // namespace

// Counted once (callgrind counts the same each time), else timed a few times.
BENCHMARK(KeptSettings_raw)
    ->Name("KeptSettings/raw")
    ->UseManualTime()
    ->Iterations(valgrind().empty() ? 5 : 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KeptSettings_model)
    ->Name("KeptSettings/model")
    ->UseManualTime()
    ->Iterations(valgrind().empty() ? 5 : 1)
    ->Unit(benchmark::kMillisecond);
