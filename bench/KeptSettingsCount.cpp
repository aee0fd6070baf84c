// Runs rounds of kept settings changes (KeptSettingsRounds.h) for callgrind
// to count the last one:
//   qel_kept_settings_count <rounds> <folder>
// with --collect-atstart=no --toggle-collect='*countedRound*', so that only
// the last round's instructions are counted. Ends with 0 when every round
// read back what it wrote.

#include "KeptSettingsRounds.h"

#include <QString>

#include <cstdlib>

namespace {

[[gnu::noinline]] bool countedRound(benchsupport::KeptSettingsRounds& rounds) { return rounds.round(); }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int count = std::atoi(argv[1]);
    benchsupport::KeptSettingsRounds rounds(QString::fromLocal8Bit(argv[2]));
    bool same = true;
    for (int i = 1; i < count; ++i)
        same = rounds.round() && same;
    same = countedRound(rounds) && same;
    return same ? 0 : 1;
}
