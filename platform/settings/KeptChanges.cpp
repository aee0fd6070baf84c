/*
 * Keeps this process's pending settings changes in a map keyed by the ASCII-folded section and
 * key. Each change holds the stored text it was made against. seen and set work on the snapshot a
 * read gives. writeInto drops changes whose base the file no longer holds, rebuilds the file after
 * a clear, and applies the rest in the order of their first change.
 */
#include "KeptChanges.h"

#include "SettingsFormat.h"

#include <algorithm>
#include <functional>
#include <set>

namespace platform::settings {

namespace {

// The name folded to one ASCII letter case, as names compare (ini::sameName).
QString folded(const QString& name)
{
    QString fold = name;
    for (QChar& c : fold)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return fold;
}

// Calls visit(section, key, value) for each value a read finds, names and
// value as the file spells them: the keys of the first section of each name,
// the first line of each key in it.
void forEachValue(const Snapshot& snapshot,
                  const std::function<void(const QString& section, const QString& key, const QString& value)>& visit)
{
    std::set<QString> sections;
    std::set<QString> keys;
    const QString* section = nullptr;
    for (const ini::Entry& entry : snapshot.entries) {
        if (entry.kind == ini::Kind::Section) {
            // A repeated section name gets a null section, so its keys are skipped as locate skips
            // them, as are keys before any header.
            section = sections.insert(folded(entry.name)).second ? &entry.name : nullptr;
            keys.clear();
        } else if (entry.kind == ini::Kind::Key && section && keys.insert(folded(entry.name)).second) {
            visit(*section, entry.name, entry.value);
        }
    }
}

} // namespace

std::optional<QString> storedText(const Snapshot& snapshot, const QString& section, const QString& key)
{
    const ini::Position pos = ini::locate(snapshot.entries, section, key);
    if (!pos.key)
        return std::nullopt;
    QString value = unescapedValue(pos.value);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

KeptChanges::Name KeptChanges::nameOf(const QString& section, const QString& key)
{
    return {folded(section), folded(key)};
}

std::optional<QString> KeptChanges::seen(const Snapshot& stored, const QString& section, const QString& key) const
{
    std::optional<QString> there = storedText(stored, section, key);
    const auto kept = values_.find(nameOf(section, key));
    // The file wins when there is no kept change or it has moved on from the base. A "2" made on
    // base "1" is seen while the file holds "1", but a "3" stored by another process replaces it.
    if (kept == values_.end() || kept->second.base != there)
        return there;
    const std::optional<QString>& text = kept->second.text;
    // An empty kept text is seen as missing, as an empty stored one is.
    return text && !text->isEmpty() ? text : std::nullopt;
}

void KeptChanges::set(const Snapshot& stored, const QString& section, const QString& key, std::optional<QString> text)
{
    Kept& kept = values_[nameOf(section, key)];
    // The order is given once, counting from 1, so later changes keep the value's place.
    if (kept.order == 0)
        kept.order = ++changes_;
    kept.section = section;
    kept.key = key;
    // The base moves to what is stored now, so seen keeps showing this change.
    kept.base = storedText(stored, section, key);
    kept.text = std::move(text);
}

void KeptChanges::clear(const Snapshot& stored)
{
    // Every value the file holds becomes a removal, based on its current text.
    forEachValue(stored, [&](const QString& section, const QString& key, const QString&) {
        set(stored, section, key, std::nullopt);
    });
    // What is left to store are values the file does not hold: after the clear nothing of them is seen.
    std::erase_if(values_, [](const auto& value) { return value.second.text.has_value(); });
    cleared_ = true;
}

void KeptChanges::dropOutdated(const Snapshot& stored)
{
    std::erase_if(values_, [&](const auto& value) {
        // A base that no longer matches means another process stored a newer value, which stays.
        return storedText(stored, value.second.section, value.second.key) != value.second.base;
    });
}

bool KeptChanges::startAnew(Snapshot& next) const
{
    std::vector<ini::KeyValue> newer;
    forEachValue(next, [&](const QString& section, const QString& key, const QString& value) {
        // Names with no kept change were stored by another process after the clear, or their
        // change was dropped as outdated.
        if (values_.count(nameOf(section, key)) == 0)
            newer.push_back({section, key, value});
    });
    Snapshot fresh;
    // Rebuilt from nothing: comments, blank lines and cleared values go, and each line ends in CR
    // LF.
    ini::setKeys(fresh.lines, fresh.entries, newer, fileCodec());
    const bool changed = fresh.lines != next.lines;
    next = std::move(fresh);
    return changed;
}

bool KeptChanges::writeInto(Snapshot& next)
{
    // Dropped first, so startAnew keeps those values as another process's.
    dropOutdated(next);
    bool changed = cleared_ && startAnew(next);
    std::vector<const Kept*> due;
    due.reserve(values_.size());
    for (const auto& [name, kept] : values_)
        due.push_back(&kept);
    // Sorted by first change, so keys new to a section are appended in that order.
    std::sort(due.begin(), due.end(), [](const Kept* a, const Kept* b) { return a->order < b->order; });
    for (const Kept* kept : due) {
        // The call comes before "||", so it runs even when changed is already true.
        if (kept->text)
            changed = ini::setKeys(next.lines, next.entries, {{kept->section, kept->key, escapedValue(*kept->text)}},
                                   fileCodec())
                || changed;
        else
            changed = ini::removeKey(next.lines, next.entries, kept->section, kept->key) || changed;
    }
    return changed;
}

} // namespace platform::settings
