/*
 * Hands out fixed-size blocks cut from malloc chunks. Free blocks form a last-in, first-out chain
 * through their own first bytes, and the chunks form a second chain through a pointer-sized
 * header, so neither needs memory of its own. Alloc takes from the first chain and adds a chunk
 * when it is empty; the destructor walks the second.
 */
#include "content/CMemAllocator.h"

#include "content/ElementAttributes.h"
#include "content/PARA_LINE.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int kLink = int(sizeof(void*));

int RoundBlockSize(int size)
{
    if (size < kLink)
        size = kLink;
    // Rounds up to whole pointers: 36 bytes become (36 + 7) / 8 * 8 = 40 with 8-byte pointers and
    // stay 36 with 4-byte ones.
    return (size + kLink - 1) / kLink * kLink;
}

void* NextOf(void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
}

void SetNext(void* block, void* next) { std::memcpy(block, &next, sizeof next); }

} // namespace

CMemAllocator::CMemAllocator(int blockSize, int blocksPerChunk)
    : m_blockSize(RoundBlockSize(blockSize)), m_blocksPerChunk(blocksPerChunk > 0 ? blocksPerChunk : 1)
{
}

CMemAllocator::~CMemAllocator()
{
    // Whole-memory and heap chunks come from the same allocator on this system.
    while (m_chunkList) {
        // The link lies inside the chunk, so it has to be read before the chunk is freed.
        void* previous = NextOf(m_chunkList);
        std::free(m_chunkList);
        m_chunkList = previous;
    }
}

void* CMemAllocator::Alloc()
{
    if (!m_freeList) {
        // One link stands in front of the blocks: 256 blocks of 16 bytes and an 8-byte pointer
        // make 4104 bytes.
        const size_t size = size_t(m_blockSize) * size_t(m_blocksPerChunk) + size_t(kLink);
        auto* chunk = static_cast<char*>(std::malloc(size));
        if (!chunk)
            return nullptr;
        SetNext(chunk, m_chunkList);
        m_chunkList = chunk;
        m_chunkCount++;
        // Pushed first to last, so the chunk's last block is handed out first.
        char* block = chunk + kLink;
        for (int i = 0; i < m_blocksPerChunk; i++, block += m_blockSize) {
            SetNext(block, m_freeList);
            m_freeList = block;
        }
    }
    void* block = m_freeList;
    m_freeList = NextOf(block);
    m_inUse++;
    return block;
}

void CMemAllocator::Free(void* block)
{
    if (!block)
        return;
    // The link overwrites the block's first bytes, so a caller must not read its record after
    // freeing it.
    SetNext(block, m_freeList);
    m_freeList = block;
    m_inUse--;
}

void CMemAllocator::UseGlobalAlloc()
{
    if (!m_chunkList)
        m_globalAlloc = 1;
}

// Block sizes follow the records they hold, so they are right on every word size.
CMemAllocator g_TextPool16(16, 256);
CMemAllocator g_TextPool32(32, 64);
CMemAllocator g_TextPool64(64, 128);
CMemAllocator g_TextPool128(128, 128);
CMemAllocator g_TextPool256(256, 64);
CMemAllocator g_LinePool2(2 * int(sizeof(PARA_LINE)), 512);
CMemAllocator g_LinePool4(4 * int(sizeof(PARA_LINE)), 128);
CMemAllocator g_LinePool6(6 * int(sizeof(PARA_LINE)), 64);
CMemAllocator g_LinePool8(8 * int(sizeof(PARA_LINE)), 32);
CMemAllocator g_NodePool(int(sizeof(ELEMENT_NODE)), 512);
CMemAllocator g_TreeItemPool(TreeItemBlockSize, 512);
CMemAllocator g_AttrPool(int(sizeof(ELEMENT_ATTR)), 128);
// The resource record is 36 bytes of numbers, no pointers.
CMemAllocator g_ResourcePool(36, 128);

void UseGlobalAllocForDocumentPools()
{
    for (CMemAllocator* pool : {&g_LinePool2, &g_LinePool4, &g_LinePool6, &g_LinePool8, &g_NodePool,
                                &g_TreeItemPool, &g_AttrPool, &g_ResourcePool})
        pool->UseGlobalAlloc();
}
