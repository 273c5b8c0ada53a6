// CElementList: an ordered, doubly linked list of elements between a head and a tail
// sentinel node. Nodes come from the node pool and carry two values whose meaning belongs
// to the list's owner. An element may stand in several lists; each list that holds it
// counts one list reference, and Clear deletes an element nothing holds any more.
//
// Stored form (Serialize): name, list value (DWORD), count (DWORD), then per node the type
// byte, what precedes the element (paragraph index for bound elements, category for plain
// resources), the element's own form, the node's DWORD and WORD; last an extension block.
// The script-order and chronological lists store indexes into their owner list instead
// (SerializeWithOwner, no extension block).
//
// Reading is all or nothing per element: an element is owned by the reader until it is
// linked into the list, so damage found anywhere frees what was read. Links by position
// (a step's thread, a thread's or location's parent, owner entries) are resolved through
// the lists' indexes, so a load stays linear in the size of the file; a file that names
// one element more often than CElement::MaxListRefs is refused as damage.
#pragma once

#include "document/CElement.h"
#include "document/CElementIndex.h"
#include "platform/base/Collections.h"

#include <memory>

class CArchive;
class CParagraph;
class CTaviDoc;

using CParagraphToElementMap = CMap<const CParagraph*, CElement*>;

class CElementList {
public:
    explicit CElementList(const char* name = "");
    virtual ~CElementList();
    CElementList(const CElementList&) = delete;
    CElementList& operator=(const CElementList&) = delete;

    // Lowers every element's list count, deletes those nothing holds, frees the nodes.
    virtual void Clear();
    virtual void Serialize(CArchive& ar, CTaviDoc* doc);
    virtual void SerializeWithOwner(CArchive& ar, CElementList& owner);
    virtual bool IsCorrupt() const;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    int GetCount() const { return m_count; }
    int GetListValue() const { return m_value; }
    void SetListValue(int value) { m_value = value; }

    // ---- changes
    // A new node before the given node (at the end for null); raises the element's count.
    ELEMENT_NODE* AddElement(CElement* element, ELEMENT_NODE* before = nullptr);
    // Unlinks and frees the node and lowers the element's count; never frees the element.
    void RemoveNode(ELEMENT_NODE* node);
    void SwapNodes(ELEMENT_NODE* a, ELEMENT_NODE* b);
    void CopyTo(CElementList& other) const;
    // The list by position, built on first use and kept until the list changes: for
    // passes that look many positions up (storing and reading links). Like every list
    // operation, for the thread that owns the document only.
    const CElementIndex& GetIndex() const;
    // Empties the map, then maps every bound element from its paragraph.
    void BuildParagraphMap(CParagraphToElementMap& map) const;

    // ---- walking ("next" of null is the first node; null past either end)
    ELEMENT_NODE* GetNextNode(const ELEMENT_NODE* node = nullptr) const;
    ELEMENT_NODE* GetPrevNode(const ELEMENT_NODE* node = nullptr) const;
    ELEMENT_NODE* GetNextOrPrevNode(const ELEMENT_NODE* node) const;
    ELEMENT_NODE* GetNodeAt(int index) const;
    ELEMENT_NODE* GetNodeAtIndex(int index) const { return GetNodeAt(index); }
    CElement* GetElementAt(int index) const;
    int IndexOf(const CElement* element) const;
    int IndexOfMapped(const CParagraph* para) const;
    ELEMENT_NODE* FindMappedNode(const CParagraph* para) const;
    ELEMENT_NODE* FindNode(const CElement* element) const;
    // The node of the element between first and last (both included; null: the ends).
    ELEMENT_NODE* FindNodeInRange(const CElement* element, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const;
    bool ContainsNode(const ELEMENT_NODE* node) const;
    bool IsLastNode(const ELEMENT_NODE* node) const { return node && node->next == &m_tail; }
    // Whether a comes before b in the list (false when either is absent).
    bool IsBefore(const CElement* a, const CElement* b) const;
    ELEMENT_NODE* FindByName(int field, const CString& text) const;
    ELEMENT_NODE* GetNextOfType(const ELEMENT_NODE* node, BYTE type) const;
    ELEMENT_NODE* GetPrevOfType(const ELEMENT_NODE* node, BYTE type) const;
    int CountOfType(BYTE type) const;
    ELEMENT_NODE* GetNextFlagged(const ELEMENT_NODE* node) const;
    ELEMENT_NODE* GetPrevFlagged(const ELEMENT_NODE* node) const;
    bool HasFlag2Element() const;
    // Whether the paragraphs of the bound elements appear in the script in list order.
    bool IsInScriptOrder(const CTaviDoc& doc) const;

    // ---- outline structure by level
    ELEMENT_NODE* GetParentNode(const ELEMENT_NODE* node) const;
    bool HasChildren(const ELEMENT_NODE* node) const;
    ELEMENT_NODE* GetSectionEnd(const ELEMENT_NODE* node) const;
    ELEMENT_NODE* GetFirstOfLowerRun(const ELEMENT_NODE* node) const;

    // Range-for over the elements.
    struct Iterator {
        const ELEMENT_NODE* node;
        CElement* operator*() const { return node->element; }
        Iterator& operator++()
        {
            node = node->next;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return node != o.node; }
    };
    Iterator begin() const { return {m_head.next}; }
    Iterator end() const { return {&m_tail}; }

private:
    // Makes the element a type code names, reading what precedes its own form; null when
    // the code names none (its data is then absent too). Bound elements whose paragraph
    // index names no paragraph of the script are read and deleted.
    std::unique_ptr<CElement> ReadElement(CArchive& ar, BYTE type, CTaviDoc* doc, const class CParagraphIndex& index);
    // Links read as positions, once the whole list is read: steps to their threads, and
    // threads, locations and sets to their parents in this list.
    void ResolveStepThreads(CArchive& ar, const CElementList& threads);
    void ResolveThreadParents(CArchive& ar);
    void ResolveLocationParents(CArchive& ar);
    void InvalidateIndex() { m_index.reset(); }

    CString m_name;
    int m_count = 0;
    ELEMENT_NODE m_head{};
    ELEMENT_NODE m_tail{};
    int m_value = 0;
    mutable std::unique_ptr<CElementIndex> m_index;
};
