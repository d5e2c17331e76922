/*
 * Tests a table that records allocated blocks by tag and address. SafeAlloc and SafeFree handle
 * block and record together, while SafeAllocRegister and SafeAllocUnregister touch the record
 * alone.
 */
#include "core/SafeAlloc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class SafeAllocTest : public ::testing::Test {
protected:
    // The table outlives a single test, and the checks on entry 0 need it empty at the start.
    void SetUp() override { SafeAllocClear(); }
    void TearDown() override { SafeAllocClear(); }
};

TEST_F(SafeAllocTest, TagsAreCutAndEntriesReused) {
    void* a = SafeAlloc("procedural-texture-buffer-xyz", 64);  // 29 characters
    ASSERT_NE(a, nullptr);
    // The tag is cut to its first 19 characters.
    EXPECT_STREQ(SafeAllocTag(0), "procedural-texture-");
    EXPECT_EQ(SafeAllocPointer(0), a);

    void* b = SafeAlloc("explosion", 8);
    EXPECT_EQ(SafeAllocPointer(1), b);
    SafeFree(a);
    EXPECT_EQ(SafeAllocPointer(0), nullptr);
    void* c = SafeAlloc("again", 8);
    EXPECT_EQ(SafeAllocPointer(0), c);  // the freed entry is the next one used

    EXPECT_EQ(SafeAllocUnregister(c), 0);
    // 0 means that a record was removed, -3 that the address has none. The block itself is
    // untouched, which is why it is freed separately below.
    EXPECT_EQ(SafeAllocUnregister(c), -3);
    std::free(c);
    SafeFree(b);
    SafeAllocDump();
}

TEST_F(SafeAllocTest, FullTableStillAllocates) {
    std::vector<void*> blocks;
    for (int i = 0; i < kSafeAllocEntries; ++i) blocks.push_back(SafeAlloc("fill", 1));
    EXPECT_NE(SafeAllocPointer(kSafeAllocEntries - 1), nullptr);
    void* extra = SafeAlloc("extra", 16);
    ASSERT_NE(extra, nullptr);
    SafeAllocRegister("ignored", &blocks);  // no free entry: nothing happens
    // The full table took no record of this address. It is the address of a local vector, used
    // purely as a value to look up.
    EXPECT_EQ(SafeAllocUnregister(&blocks), -3);
    SafeFree(extra);  // unrecorded: traced, freed all the same
    for (void* p : blocks) SafeFree(p);
    for (int i = 0; i < kSafeAllocEntries; ++i) ASSERT_EQ(SafeAllocPointer(i), nullptr);
}

TEST_F(SafeAllocTest, RegisterExistingBlock) {
    void* p = std::malloc(4);
    SafeAllocRegister("external", p);
    EXPECT_STREQ(SafeAllocTag(0), "external");
    EXPECT_EQ(SafeAllocUnregister(p), 0);
    std::free(p);
    SafeFree(nullptr);
    // Indexes outside the table, below or above, answer null.
    EXPECT_EQ(SafeAllocTag(-1), nullptr);
    EXPECT_EQ(SafeAllocPointer(kSafeAllocEntries), nullptr);
}

}  // namespace
