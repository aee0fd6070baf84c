#pragma once
// Several processes of the suite using one file at the same moment (both
// programs and the dialog library change one settings store, report into one
// error log), played by forks of the test process.

#include <functional>

namespace testsupport {

// Runs work(0), work(1), ... work(count - 1), each in a child process of its
// own; the children are released together once all are started, so that their
// work overlaps. Answers true when every child's work returned (a throw, a
// crash or a child still running after a minute answers false).
bool runInProcessesAtOnce(int count, const std::function<void(int child)>& work);

} // namespace testsupport
