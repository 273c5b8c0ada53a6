// EXPLORER_ITEM: one item of an explorer tree. The record proper is the kind with its two
// marks and the payload; the links and the display state make the tree itself, which the
// explorer owns (the window only draws a copy of it). Items come from the tree-item pool.
#pragma once

#include "content/CMemAllocator.h"
#include "platform/base/Types.h"

#include <cstdint>

enum : BYTE {
    // Kinds (bits 0-5).
    EIK_ROOT = 0,      // payload -2
    EIK_ELEMENT = 1,   // payload CElement*
    EIK_NUMBER = 2,    // payload a resource category code
    EIK_PARAGRAPH = 3, // payload CParagraph*
    EIK_KIND_MASK = 0x3F,
    // Marks.
    EIM_REFILL = 0x40,     // its children are filled again at the next refresh
    EIM_REGISTERED = 0x80, // the one item of its payload in the explorer's map
};

// Overlay images (the shared image list registers images 1-4 as overlays).
enum : BYTE { EIO_NONE = 0, EIO_BOOKMARK = 1, EIO_OMITTED = 4 };

struct EXPLORER_ITEM {
    BYTE marks;        // kind and marks
    BYTE overlay;      // EIO_...
    bool expanded;
    bool bold;
    SHORT image;       // -1: none
    SHORT selectedImage;
    intptr_t payload;  // pointer wide: an element or paragraph pointer, or a number
    EXPLORER_ITEM* parent;
    EXPLORER_ITEM* first;
    EXPLORER_ITEM* last;
    EXPLORER_ITEM* next;
    EXPLORER_ITEM* prev;
    void* handle;      // the window's own item for this one

    BYTE Kind() const { return BYTE(marks & EIK_KIND_MASK); }
    bool IsRegistered() const { return (marks & EIM_REGISTERED) != 0; }
    bool IsMarked() const { return (marks & EIM_REFILL) != 0; }
    bool HasChildren() const { return first != nullptr; }
};

static_assert(sizeof(EXPLORER_ITEM) <= size_t(TreeItemBlockSize), "an item must fit the tree-item pool's block");
