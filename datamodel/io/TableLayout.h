#pragma once
// The controller keeps its settings and its step programs in tables of one
// fixed size: a one-table setting file (etb) holds one table; an eight-table
// setting file (stg), a step file and its note file hold eight. Table i of a
// file starts at the 1-based file position i * kTableSize + 1.

#include <cstdint>

namespace Telva27 {

inline constexpr int32_t kTableSize = 8192;

} // namespace Telva27
