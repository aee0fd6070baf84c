#include "platform/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QEL_OWN_ALLOCATOR 1
#endif

// A block of the size a workbook's compressor or a large Set file takes comes
// from the heap, and freeing it gives nothing back to the system, so the next
// one finds the pages there (by default glibc maps such a block on its own and
// unmaps it when freed, or gives the top of the heap back).
TEST(HeapPolicy, AFreedBlockStaysForTheNextAllocation)
{
#if !defined(__GLIBC__) || defined(QEL_OWN_ALLOCATOR)
    GTEST_SKIP() << "the policy is glibc's allocator's";
#else
    platform::keepFreedHeapForReuse();
    constexpr std::size_t kBlock = std::size_t(1) << 20;
    static_assert(kBlock < platform::kSeparateBlock && kBlock < platform::kKeptFreeHeap);
    const auto before = mallinfo2();
    void* volatile block = std::malloc(kBlock); // volatile: the allocation is not left out
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    const auto held = mallinfo2();
    std::free(block);
    const auto after = mallinfo2();
    EXPECT_EQ(held.hblkhd, before.hblkhd) << "the block was mapped on its own";
    EXPECT_EQ(after.arena, held.arena) << "the heap gave memory back";
#endif
}
