/*
 * Exercises the fixed-size block pool: growth by chunks, reuse of freed blocks, spacing and
 * alignment, and the switch to the global allocator. The first four tests build their own pools,
 * while the last measures shared pools against the records they must hold.
 */
#include "content/CMemAllocator.h"

#include "content/ElementAttributes.h"
#include "content/PARA_LINE.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(CMemAllocator, Alloc_257BlocksOf16MakeTwoChunks)
{
    CMemAllocator pool(16, 256);
    std::vector<void*> blocks;
    for (int i = 0; i < 257; i++)
        blocks.push_back(pool.Alloc());
    EXPECT_EQ(pool.GetChunkCount(), 2);
    EXPECT_EQ(pool.GetBlocksInUse(), 257);
    for (void* b : blocks)
        pool.Free(b);
    EXPECT_EQ(pool.GetBlocksInUse(), 0);
}

TEST(CMemAllocator, Free_BlockIsReusedNext)
{
    CMemAllocator pool(24, 4);
    void* a = pool.Alloc();
    void* b = pool.Alloc();
    // The block freed last is handed out first, so a returns at once, while b is still in use and
    // must not.
    pool.Free(a);
    EXPECT_EQ(pool.Alloc(), a);
    EXPECT_NE(pool.Alloc(), b);
    pool.Free(nullptr);
}

TEST(CMemAllocator, Alloc_BlocksDoNotOverlapAndAreAligned)
{
    // Twenty is no multiple of an eight-byte pointer, so blocks must be spaced wider than asked to
    // stay aligned.
    CMemAllocator pool(20, 8);
    std::vector<char*> blocks;
    for (int i = 0; i < 20; i++) {
        auto* b = static_cast<char*>(pool.Alloc());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % sizeof(void*), 0u);
        std::memset(b, i, 20);
        blocks.push_back(b);
    }
    for (int i = 0; i < 20; i++)
        for (int j = 0; j < 20; j++)
            EXPECT_EQ(blocks[size_t(i)][j], char(i));
}

TEST(CMemAllocator, UseGlobalAlloc_OnlyBeforeTheFirstChunk)
{
    CMemAllocator early(8, 4), late(8, 4);
    early.UseGlobalAlloc();
    EXPECT_TRUE(early.IsGlobalAlloc());
    // One Alloc creates the chunk and Free does not undo that, so the switch that follows is
    // refused.
    late.Free(late.Alloc());
    late.UseGlobalAlloc();
    EXPECT_FALSE(late.IsGlobalAlloc());
}

TEST(CMemAllocator, Pools_FitTheirRecordsOnThisWordSize)
{
    // A pointer must never be squeezed into a 32-bit-sized block.
    EXPECT_GE(g_NodePool.GetBlockSize(), int(sizeof(ELEMENT_NODE)));
    EXPECT_GE(g_AttrPool.GetBlockSize(), int(sizeof(ELEMENT_ATTR)));
    EXPECT_GE(g_LinePool2.GetBlockSize(), 2 * int(sizeof(PARA_LINE)));
    EXPECT_GE(g_LinePool8.GetBlockSize(), 8 * int(sizeof(PARA_LINE)));
    EXPECT_GE(g_TreeItemPool.GetBlockSize(), 2 * int(sizeof(void*)));
    EXPECT_EQ(g_TextPool16.GetBlockSize(), 16);
    EXPECT_EQ(g_TextPool256.GetBlockSize(), 256);
}
