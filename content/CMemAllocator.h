// CMemAllocator: a pool of fixed-size blocks for the many small records of the script
// model (paragraph texts, line tables, list nodes, element attribute blocks). Memory is
// taken in chunks and never given back before the pool is destroyed; a freed block goes
// onto the free list and is handed out again by the next Alloc. Constant-time, no lock:
// the model runs on one thread.
//
// A free block's first pointer-sized bytes link it to the next free block, so the block
// size is rounded up to a multiple of the pointer size (and never below it).
#pragma once

#include <cstddef>

class CMemAllocator {
public:
    CMemAllocator(int blockSize, int blocksPerChunk);
    virtual ~CMemAllocator();
    CMemAllocator(const CMemAllocator&) = delete;
    CMemAllocator& operator=(const CMemAllocator&) = delete;

    // A block of at least the pool's block size, not zeroed; null when no memory is left.
    void* Alloc();
    // Returns a block of this pool; null is ignored.
    void Free(void* block);
    // Switches to whole-memory chunks; only while the pool has no chunk yet.
    void UseGlobalAlloc();

    int GetBlockSize() const { return m_blockSize; }
    int GetBlocksPerChunk() const { return m_blocksPerChunk; }
    bool IsGlobalAlloc() const { return m_globalAlloc != 0; }
    int GetChunkCount() const { return m_chunkCount; }
    // Blocks handed out and not yet freed.
    long GetBlocksInUse() const { return m_inUse; }

private:
    int m_blockSize;
    int m_blocksPerChunk;
    void* m_freeList = nullptr;
    void* m_chunkList = nullptr;
    int m_globalAlloc = 0;
    int m_chunkCount = 0;
    long m_inUse = 0;
};

// An explorer tree item: its record (kind, marks, a pointer-wide payload), its links in
// the tree and its display state, eight pointer-sized words.
enum : int { TreeItemBlockSize = 8 * int(sizeof(void*)) };

// The thirteen pools of the model, created at program start in this order.
extern CMemAllocator g_TextPool16;   // paragraph texts of class 16
extern CMemAllocator g_TextPool32;   // ... of class 32
extern CMemAllocator g_TextPool64;   // ... of class 64
extern CMemAllocator g_TextPool128;  // ... of class 128
extern CMemAllocator g_TextPool256;  // ... of class 256
extern CMemAllocator g_LinePool2;    // line tables of 2 PARA_LINE records
extern CMemAllocator g_LinePool4;    // ... of 4 records
extern CMemAllocator g_LinePool6;    // ... of 6 records
extern CMemAllocator g_LinePool8;    // ... of 8 records
extern CMemAllocator g_NodePool;     // element list nodes
extern CMemAllocator g_TreeItemPool; // item records of the explorer trees (TreeItemBlockSize)
extern CMemAllocator g_AttrPool;     // element attribute blocks
extern CMemAllocator g_ResourcePool; // resource records of production resources

// Switches the pools that the document keeps in whole memory (line tables, nodes, tree
// items, attribute blocks, resource records); called by the document's constructor.
void UseGlobalAllocForDocumentPools();
