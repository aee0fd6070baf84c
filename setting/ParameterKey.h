#pragma once
// How the parameter windows name a parameter to each other: by its group's
// FunctionName and its Digital, as the grid shows them (compared exactly).

#include <QHashFunctions>
#include <QString>

namespace QelmSet {

struct ParameterKey {
    QString function;
    QString digital;

    friend bool operator==(const ParameterKey&, const ParameterKey&) = default;
};

inline size_t qHash(const ParameterKey& key, size_t seed = 0) { return qHashMulti(seed, key.function, key.digital); }

// A parameter's user value as the parameter windows show it.
struct ParameterValue {
    ParameterKey parameter;
    QString shown;
};

} // namespace QelmSet
