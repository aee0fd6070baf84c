#pragma once
// The changes of a settings store that the store could not take yet (its
// lock held by a stuck process, a disk that refuses the file), kept in memory
// until it can: merged per value, the last change of each value winning, so
// that what a run keeps and what each later read or write costs grow with
// the values it changed, not with how often it changed them.
//
// Each kept value remembers what this process last saw stored there (its
// base), and is written only where the file still holds that base: a value
// another process stored after this one's change is newer and stays. A
// removal is a change to "missing"; a clear is a change of every value; a
// default is a change made only where this process sees the value missing.

#include "IniLines.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform::settings {

// A store's content as read: its lines, which a write changes and puts back
// byte for byte, and what each line means, which the reads look up.
struct Snapshot {
    std::vector<ini::Line> lines;
    std::vector<ini::Entry> entries;
};

// The stored text at section and key (named as the file spells them);
// nullopt when the value is missing or empty, which the suite treats alike.
std::optional<QString> storedText(const Snapshot& snapshot, const QString& section, const QString& key);

class KeptChanges {
public:
    bool empty() const { return values_.empty() && !cleared_; }

    // The text this process sees at section and key (as the file spells
    // them) of the store holding `stored`: its kept change where the file
    // still holds the change's base, else what the file holds.
    std::optional<QString> seen(const Snapshot& stored, const QString& section, const QString& key) const;

    // Changes the value to `text` (nullopt: removes it), on a store holding
    // `stored`, which becomes the value's base.
    void set(const Snapshot& stored, const QString& section, const QString& key, std::optional<QString> text);

    // Removes every value this process sees in the store holding `stored`.
    void clear(const Snapshot& stored);

    // Puts the kept values into `next` (the file's content as it is now)
    // where it still holds their bases; answers whether its lines changed.
    // A kept value whose base the file no longer holds is dropped: another
    // process stored a newer value there. After a clear the file starts
    // anew, keeping only values stored since by another process.
    bool writeInto(Snapshot& next);

private:
    struct Kept {
        QString section;             // as the file spells it
        QString key;                 // as the file spells it
        std::optional<QString> base; // the text this process last saw stored
        std::optional<QString> text; // the text to store; nullopt: the value is removed
        uint64_t order = 0;          // when the value was first changed: new lines follow it
    };
    // Names match without regard to ASCII letter case.
    using Name = std::pair<QString, QString>;
    static Name nameOf(const QString& section, const QString& key);

    void dropOutdated(const Snapshot& stored);
    bool startAnew(Snapshot& next) const;

    std::map<Name, Kept> values_;
    uint64_t changes_ = 0;
    bool cleared_ = false;
};

} // namespace platform::settings
