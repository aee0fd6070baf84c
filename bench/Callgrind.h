#pragma once
// Instructions counted by callgrind, for a benchmark whose times move with the
// load of the machine by more than the margins that matter: the measured
// program runs in a process of its own under valgrind, and its count is read
// from callgrind's output file. A sanitized build is not counted (its programs
// do not run under valgrind); it is timed instead.

#include "RatioMain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace benchsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitized = false;
#endif

// The valgrind on the PATH to count with; empty when there is none or the
// build is sanitized.
inline std::string valgrindToCount()
{
    if (kSanitized)
        return {};
    return QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("valgrind"))).toStdString();
}

// The file callgrind writes its counts to, in the benchmark's scratch folder;
// removed, so that a run that writes none is not read as counted.
inline std::string freshCallgrindOutFile()
{
    const std::string outFile =
        QFile::encodeName(QDir(scratchFolder()).filePath(QStringLiteral("callgrind.out"))).toStdString();
    std::remove(outFile.c_str());
    return outFile;
}

// The words that run a program under `valgrind` counting into `outFile`,
// with callgrind's `options`; the program and its arguments follow.
inline std::vector<std::string> callgrindCommand(const std::string& valgrind, const std::string& outFile,
                                                 const std::vector<std::string>& options = {})
{
    std::vector<std::string> words = {valgrind, "--tool=callgrind", "--quiet", "--callgrind-out-file=" + outFile};
    words.insert(words.end(), options.begin(), options.end());
    return words;
}

// The instructions callgrind counted, from the totals line of its output file; -1 when none.
inline double countedInstructions(const std::string& outFile)
{
    std::ifstream in(outFile);
    std::string line;
    double total = -1;
    while (std::getline(in, line))
        for (const char* key : {"totals: ", "summary: "})
            if (line.rfind(key, 0) == 0)
                total = std::strtod(line.c_str() + std::strlen(key), nullptr);
    return total;
}

// The words as posix_spawn takes them, ending with a null pointer; valid
// while `words` lives and is not changed.
inline std::vector<char*> spawnWords(const std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (const std::string& word : words)
        pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// What a measurement hands the benchmark as its manual time: a count as one
// instruction a nanosecond (Clock::instructions), else the seconds measured.
inline double iterationTime(double measured, bool counted) { return counted ? measured * 1e-9 : measured; }

} // namespace benchsupport
