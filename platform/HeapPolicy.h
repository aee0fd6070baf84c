#pragma once
// How much freed memory the process keeps for its next allocations.
//
// glibc's allocator hands the free top of its heap back to the system once it
// passes 128 KiB (a little more after the first large block came and went).
// Work that takes and frees a few hundred KiB in turn then pays for the same
// pages again and again: a system call that gives them back and a page fault
// for each one at its next use. Writing a workbook is such work: the
// compressor takes about 270 KiB for every part of the file and frees it
// after the part, and giving that back and faulting it in again cost more
// than the workbook library's own work. Reading a Set file, decoding it and
// building its model is another.
//
// So a process of the suite keeps up to kKeptFreeHeap of freed memory at the
// top of its heap, and takes blocks below kSeparateBlock from the heap (larger
// ones are mapped on their own and given back when freed), as glibc's own
// adjustment would after a large block of that size. Other allocators are left
// as they are.

#include <cstddef>

namespace platform {

inline constexpr std::size_t kSeparateBlock = std::size_t(4) << 20;
inline constexpr std::size_t kKeptFreeHeap = std::size_t(16) << 20;

// Called once at the start of a program, before any other thread runs.
void keepFreedHeapForReuse();

} // namespace platform
