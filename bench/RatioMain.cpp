#include "RatioMain.h"

#include "platform/HeapPolicy.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace benchsupport {

namespace {

struct Goal {
    double maxRatio;
    Clock clock;
};

std::map<std::string, Goal>& goals()
{
    static std::map<std::string, Goal> g;
    return g;
}

struct Budget {
    double seconds;
    Clock clock;
};

std::map<std::string, Budget>& budgets()
{
    static std::map<std::string, Budget> b;
    return b;
}

// A run's name without the parts its clock, a fixed iteration count or
// repetitions add ("/iterations:1", "/repeats:9", "/manual_time").
std::string plainName(std::string name)
{
    for (const char* part : {"/iterations:", "/repeats:", "/manual_time", "/real_time", "/process_time"}) {
        const size_t at = name.find(part);
        if (at == std::string::npos)
            continue;
        const size_t end = name.find('/', at + 1);
        name.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return name;
}

std::map<std::string, FreshMeasurement>& freshMeasurements()
{
    static std::map<std::string, FreshMeasurement> m;
    return m;
}

constexpr const char* kFreshOption = "--fresh=";

// A fresh process's measurement, when this process is one: the answer goes
// to standard output; the exit code tells a failure.
int runFresh(const char* name, const char* argument)
{
    const auto found = freshMeasurements().find(name);
    if (found == freshMeasurements().end())
        return 2;
    try {
        std::printf("%.9g\n", found->second(QString::fromLocal8Bit(argument)));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median of them counts, else the one run.
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            if ((run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                times_[plainName(run.run_name.str())] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                                                         benchmark::GetTimeUnitMultiplier(run.time_unit)};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // A time in its benchmark's unit, with three decimals while it is small:
    // a save of a few milliseconds shown as "2" or "3" hides its ratio.
    static std::string shownTime(double time)
    {
        char text[32];
        std::snprintf(text, sizeof text, time < 100 ? "%.3f" : "%.0f", time);
        return text;
    }

    void printRatios() const
    {
        std::printf("\n%-28s %12s %12s %8s %6s %5s\n", "task", "raw", "model", "ratio", "goal", "clock");
        for (const auto& [name, rawTimes] : times_) {
            const auto slash = name.rfind("/raw");
            if (slash == std::string::npos || slash + 4 != name.size())
                continue;
            const std::string task = name.substr(0, slash);
            const auto model = times_.find(task + "/model");
            if (model == times_.end())
                continue;
            const auto goal = goals().find(task);
            const Clock clock = goal != goals().end() ? goal->second.clock : Clock::real;
            const bool cpu = clock == Clock::cpu;
            const double rawTime = cpu ? rawTimes.cpu : rawTimes.real;
            const double modelTime = cpu ? model->second.cpu : model->second.real;
            if (rawTime <= 0)
                continue;
            char goalText[16] = "-";
            if (goal != goals().end() && goal->second.maxRatio > 0)
                std::snprintf(goalText, sizeof goalText, "%g", goal->second.maxRatio);
            const char* clockText = cpu ? "cpu" : "real";
            if (clock == Clock::instructions)
                clockText = "instr";
            else if (clock == Clock::freshCpu)
                clockText = "fresh";
            // Three decimals: a ratio of 1.196 against a goal of 1.2 is met, and
            // shown as "1.20" it could not be told from one that is not.
            std::printf("%-28s %12s %12s %8.3f %6s %5s\n", task.c_str(), shownTime(rawTime).c_str(),
                        shownTime(modelTime).c_str(), modelTime / rawTime, goalText, clockText);
        }
    }

    void printBudgets() const
    {
        for (const auto& [name, budget] : budgets()) {
            const auto found = times_.find(name);
            if (found == times_.end())
                continue;
            const Times& t = found->second;
            const double seconds = (budget.clock == Clock::cpu ? t.cpu : t.real) / t.perSecond;
            std::printf("%-28s %10.3f ms %10.3f ms %8.2f %6s %5s  (budget, time, ratio)\n", name.c_str(),
                        budget.seconds * 1e3, seconds * 1e3, seconds / budget.seconds, "1",
                        budget.clock == Clock::cpu ? "cpu" : "real");
        }
    }

    // Whether a benchmark stopped with an error: it measured nothing, and
    // its run (the CTest pass included) fails.
    bool failed() const { return failed_; }

private:
    struct Times {
        double real;
        double cpu;
        double perSecond; // the time unit's multiplier
    };
    std::map<std::string, Times> times_;
    bool failed_ = false;
};

} // namespace

void setGoal(const char* task, double maxRatio, Clock clock) { goals()[task] = {maxRatio, clock}; }

void setClock(const char* task, Clock clock) { goals()[task] = {0, clock}; }

void setBudget(const char* benchmark, double seconds, Clock clock) { budgets()[benchmark] = {seconds, clock}; }

void setFreshMeasurement(const char* name, FreshMeasurement measure) { freshMeasurements()[name] = measure; }

double bestOfFresh(const char* name, const QString& argument)
{
    const char* starts = std::getenv("QEL_FRESH_STARTS");
    const int count = starts ? std::max(1, std::atoi(starts)) : 9;
    double best = -1;
    for (int i = 0; i < count; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral("/proc/self/exe"), {QLatin1String(kFreshOption) + QLatin1String(name), argument});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return -1;
        bool ok = false;
        const double answer = child.readAllStandardOutput().trimmed().toDouble(&ok);
        if (!ok || answer < 0)
            return -1;
        best = best < 0 ? answer : std::min(best, answer);
    }
    return best;
}

QString scratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

} // namespace benchsupport

// Every benchmark runs under the programs' heap policy (platform/HeapPolicy.h),
// both sides of it: the model's work as the programs do it, and the baseline
// beside it in the same process.
int main(int argc, char** argv)
{
    platform::keepFreedHeapForReuse();
    if (argc == 3 && std::strncmp(argv[1], benchsupport::kFreshOption, std::strlen(benchsupport::kFreshOption)) == 0)
        return benchsupport::runFresh(argv[1] + std::strlen(benchsupport::kFreshOption), argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    reporter.printBudgets();
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
