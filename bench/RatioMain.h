#pragma once
// Benchmarks come in pairs named "<task>/raw" (the plain file I/O baseline)
// and "<task>/model" (the suite doing the same work); after the run each task
// is reported as the ratio of the two times, measured in the same run.

#include <benchmark/benchmark.h>

#include <QString>

namespace benchsupport {

// Which time of a run a task's ratio compares: the wall clock (the default,
// for work that waits on the disk), the CPU time of the benchmark's thread
// (steadier on a busy machine, for work that only computes), or instructions
// counted by the benchmark itself and handed over as its manual time (one
// instruction a nanosecond), which a busy machine does not move at all; or
// the CPU time of work done once in fresh processes (bestOfFresh), handed
// over as its manual time.
enum class Clock { real, cpu, instructions, freshCpu };

// The goal a task's ratio should stay under; printed beside the ratio.
void setGoal(const char* task, double maxRatio, Clock clock = Clock::real);
// The clock of a task without a goal.
void setClock(const char* task, Clock clock);

// An absolute budget of a benchmark (seconds) instead of a baseline: its time
// is printed beside the budget, with its ratio to it (goal 1).
void setBudget(const char* benchmark, double seconds, Clock clock = Clock::real);

// A measurement taken in fresh processes, for work whose first run in a
// process is what a user meets (the first open of a file): the benchmark
// program starts itself again as "<program> --fresh=<name> <argument>", the
// child calls the measurement once, before anything else of the program ran,
// and prints what it answers (the CPU time of the work, seconds); the parent
// keeps the least of several children, as the least disturbed by the load.
using FreshMeasurement = double (*)(const QString& argument);
void setFreshMeasurement(const char* name, FreshMeasurement measure);
// The least answer of the fresh processes measuring name with argument: as
// many as QEL_FRESH_STARTS says, 9 unless set; negative when one failed.
double bestOfFresh(const char* name, const QString& argument);

// A private folder for the files a benchmark writes; removed at exit.
QString scratchFolder();

} // namespace benchsupport
