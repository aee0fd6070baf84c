#include "ProgramEnd.h"

#include "platform/files/FileOps.h"

#include <QSet>

#include <utility>

namespace platform {

namespace {

// Replacements and the end both run on the main thread, the only one that
// writes the user's files and takes the signals.
int replacementsUnderWay = 0;
std::function<void()> endThatCame;

QSet<QString>& stagedFiles()
{
    static QSet<QString> files;
    return files;
}

// The end removes what the replacements it cut short had staged: they are
// never put in place, and nothing else would remove them.
void endWithoutStagedFiles(const std::function<void()>& end)
{
    for (const QString& file : std::exchange(stagedFiles(), {}))
        fileops::removeQuietly(file);
    end();
}

} // namespace

void endOnceNoReplacementIsUnderWay(std::function<void()> end)
{
    if (replacementsUnderWay == 0) {
        endWithoutStagedFiles(end);
        return;
    }
    if (!endThatCame)
        endThatCame = std::move(end);
}

ReplacementUnderWay::ReplacementUnderWay() { ++replacementsUnderWay; }

ReplacementUnderWay::~ReplacementUnderWay()
{
    if (--replacementsUnderWay == 0 && endThatCame)
        endWithoutStagedFiles(std::exchange(endThatCame, nullptr));
}

void noteStagedFile(const QString& path) { stagedFiles().insert(path); }

void forgetStagedFile(const QString& path) { stagedFiles().remove(path); }

} // namespace platform
