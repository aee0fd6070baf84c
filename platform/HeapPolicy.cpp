#include "HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepFreedHeapForReuse()
{
#if defined(__GLIBC__)
    // Both are set: fixing one ends glibc's own adjustment of the other.
    mallopt(M_MMAP_THRESHOLD, int(kSeparateBlock));
    mallopt(M_TRIM_THRESHOLD, int(kKeptFreeHeap));
#endif
}

} // namespace platform
