/*
 * Checks the debugging allocator: TrackAllocate surrounds each block with guard words and fills
 * it, and TrackFree looks the address up before releasing it. Bad requests are written to
 * memory.log instead of ending the program, so a missing log file proves that nothing went wrong.
 * Block counts and allocation numbers are shared by the process; the tests compare them with a
 * value taken beforehand, not with zero.
 */
#include "core/TrackingAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace {

unsigned WordAt(const unsigned char* p) {
    // Copied byte by byte because the guard after a block of 6 or 9 bytes starts at an address
    // that is not aligned for an unsigned.
    unsigned w;
    std::memcpy(&w, p, 4);
    return w;
}

TEST(TrackingAllocatorTest, BlockHasGuardsAndFill) {
    ScratchFolder folder;
    auto* p =
        static_cast<unsigned char*>(TrackAllocate("a/b\\Ship.cpp", 12, "Ship::Ship", AllocNew, 6));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
    // The four-byte pattern repeats from the start of the block and is simply cut off at its end,
    // here in the middle of the second round.
    const unsigned char fill[6] = {0xCE, 0xFA, 0xED, 0xFE, 0xCE, 0xFA};
    EXPECT_EQ(std::memcmp(p, fill, 6), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(WordAt(p - 16 + 4 * i), kPrefixGuard);
    // The guard begins directly after the sixth byte, with no padding between, so writing even one
    // byte too far would change it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(WordAt(p + 6 + 4 * i), kSuffixGuard);

    auto* z = static_cast<unsigned char*>(TrackAllocate(nullptr, 0, nullptr, AllocCalloc, 9));
    ASSERT_NE(z, nullptr);
    // AllocCalloc asks for zeroed memory, so the fill pattern must not appear here.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(z[i], 0);
    EXPECT_EQ(WordAt(z + 9), kSuffixGuard);

    TrackFree(nullptr, 0, nullptr, AllocDelete, p);
    TrackFree(nullptr, 0, nullptr, AllocDelete, z);
    EXPECT_FALSE(std::filesystem::exists("memory.log"));  // an uneventful run writes nothing
}

TEST(TrackingAllocatorTest, ZeroSizedAndAlignedBlocks) {
    ScratchFolder folder;
    void* a = TrackAllocate(nullptr, 0, nullptr, AllocNew, 0);
    void* b = TrackAllocate(nullptr, 0, nullptr, AllocNew, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Blocks of size zero still need addresses of their own, since the address is what TrackFree
    // uses to find a block.
    EXPECT_NE(a, b);
    for (std::size_t align : {32u, 64u, 256u, 4096u}) {
        auto* p =
            static_cast<unsigned char*>(TrackAllocate(nullptr, 0, nullptr, AllocNew, 100, align));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % align, 0u) << align;
        // Larger alignments must leave no gap in front of the block: the last guard word ends
        // where the block begins.
        EXPECT_EQ(WordAt(p - 4), kPrefixGuard);
        EXPECT_EQ(WordAt(p + 100), kSuffixGuard);
        std::memset(p, 0x11, 100);
        TrackFree(nullptr, 0, nullptr, AllocDelete, p);
    }
    EXPECT_EQ(TrackAllocate(nullptr, 0, nullptr, AllocNew, 8, 48), nullptr);  // not a power of two
    TrackFree(nullptr, 0, nullptr, AllocDelete, a);
    TrackFree(nullptr, 0, nullptr, AllocDelete, b);
}

TEST(TrackingAllocatorTest, UnknownAndDoubleReleaseAreLoggedNotFatal) {
    ScratchFolder folder;
    const std::size_t live = TrackedBlockCount();
    void* p = TrackAllocate(nullptr, 0, nullptr, AllocNew, 40);
    EXPECT_EQ(TrackedBlockCount(), live + 1);
    TrackFree(nullptr, 0, nullptr, AllocDelete, p);
    EXPECT_EQ(TrackedBlockCount(), live);
    TrackFree(nullptr, 0, nullptr, AllocDelete, p);  // twice
    int local = 0;
    // The address of a local variable may be looked up but not released or written to.
    TrackFree(nullptr, 0, nullptr, AllocDelete, &local);   // never allocated
    TrackFree(nullptr, 0, nullptr, AllocDelete, nullptr);  // nothing
    // Two lines for four calls: the first release was valid, and releasing null is no error.
    EXPECT_EQ(ScratchFolder::Read("memory.log"),
              "Request to deallocate RAM that was never allocated\r\n"
              "Request to deallocate RAM that was never allocated\r\n");
}

TEST(TrackingAllocatorTest, SizeOverflowIsOutOfMemory) {
    ScratchFolder folder;
    EXPECT_EQ(TrackAllocate(nullptr, 0, nullptr, AllocNew, SIZE_MAX), nullptr);
    // The guards add 16 bytes on either side. SIZE_MAX - 31 + 32 wraps round to 0, so without an
    // overflow check a tiny block would be handed out for a huge request.
    EXPECT_EQ(TrackAllocate(nullptr, 0, nullptr, AllocNew, SIZE_MAX - 31), nullptr);
    EXPECT_EQ(TrackAllocate(nullptr, 0, nullptr, AllocNew, SIZE_MAX - 16, 64), nullptr);
    const std::string log = ScratchFolder::Read("memory.log");
    EXPECT_NE(log.find("Request for allocation failed. Out of memory.\r\n"), std::string::npos)
        << log;
}

TEST(TrackingAllocatorTest, ReleasedBlocksAreReusedAndNumbered) {
    ScratchFolder folder;
    // Many blocks: the unit reservoir grows past its first 256 and chains collide.
    std::vector<void*> blocks;
    const unsigned long before = TrackedAllocationNumber();
    // Sizes run from 0 to 69 and then start over.
    for (int i = 0; i < 3000; ++i)
        blocks.push_back(TrackAllocate(nullptr, 0, nullptr, AllocNewArray, i % 70));
    EXPECT_EQ(TrackedAllocationNumber(), before + 3000);
    // Even entries go first and odd ones afterwards, so blocks are released in a different order
    // from their allocation, with live ones in between.
    for (size_t i = 0; i < blocks.size(); i += 2)
        TrackFree(nullptr, 0, nullptr, AllocDeleteArray, blocks[i]);
    for (size_t i = 1; i < blocks.size(); i += 2)
        TrackFree(nullptr, 0, nullptr, AllocDeleteArray, blocks[i]);
    EXPECT_FALSE(std::filesystem::exists("memory.log"));
}

TEST(TrackingAllocatorTest, SafeFromSeveralThreads) {
    ScratchFolder folder;
    const std::size_t live = TrackedBlockCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, because the loop goes on changing it while the threads run.
        threads.emplace_back([t] {
            std::vector<void*> mine;
            for (int i = 0; i < 2000; ++i) {
                SetAllocOwner(__FILE__, __LINE__, "worker");
                mine.push_back(TrackAllocate(nullptr, 0, nullptr, AllocNew, 16 + (i + t) % 50));
                // A third of the blocks go back at once and the rest at the end, which mixes
                // allocation and release across the threads.
                if (i % 3 == 0) {
                    TrackFree(nullptr, 0, nullptr, AllocDelete, mine.back());
                    mine.pop_back();
                }
            }
            for (void* p : mine) TrackFree(nullptr, 0, nullptr, AllocDelete, p);
        });
    }
    // The count is meaningful only after the threads have finished.
    for (auto& th : threads) th.join();
    EXPECT_EQ(TrackedBlockCount(), live);
    EXPECT_FALSE(std::filesystem::exists("memory.log"));
}

TEST(TrackingAllocatorTest, FirstLogLineOfARunReplacesAnOldLog) {
    ScratchFolder folder;
    ScratchFolder::Write("memory.log", "from an earlier run\r\n");
    ResetMemLog();
    // ResetMemLog removes the old file by itself; the next one appears with the first line logged.
    EXPECT_FALSE(std::filesystem::exists("memory.log"));
    MemLog("line %d", 1);
    MemLog("line %d", 2);
    // MemLog adds the line end, and the second line is appended to the first.
    EXPECT_EQ(ScratchFolder::Read("memory.log"), "line 1\r\nline 2\r\n");
}

}  // namespace
