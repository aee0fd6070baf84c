#pragma once
// The seeded runs of the random-edit tests: how many sequences of how many
// edits from which seed come from environment switches, else from the test's
// defaults, and a run ends with a summary of what it played.

#include <QMap>
#include <QString>

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace testsupport {

// The whole number an environment switch gives; fallback when it is unset or
// no number.
inline int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariable(name).toInt(&ok);
    return ok ? value : fallback;
}

// Plays `sequences` sequences of `edits` edits seeded base, base + 1, ...:
// `play(index, seed)` plays one and answers whether it passed (a failing one
// reports itself). Then prints how many failed and how long they took, and the
// saves counted by their outcome.
template <class Play>
void playSeededSequences(uint32_t base, int sequences, int edits, const QMap<QString, int>& saves, Play play)
{
    int failed = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < sequences; ++i)
        if (!play(i, base + static_cast<uint32_t>(i)))
            ++failed;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d sequences of %d edits from seed %u: %d failed, %.1f s; the saves:\n", sequences, edits, base,
                failed, seconds);
    for (auto it = saves.cbegin(); it != saves.cend(); ++it)
        std::printf("  %5d  %s\n", it.value(), qPrintable(it.key()));
}

} // namespace testsupport
