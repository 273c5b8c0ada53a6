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

#include "content/CElement.h"
#include "content/CElementIndex.h"
#include "platform/base/Collections.h"

#include <memory>
#include <vector>

class CArchive;
class CParagraph;
class CTaviDoc;
struct RESOURCE_INFO;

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

    // ---- categorised resources (flag ELF_RESOURCE); a category may be a group code
    ELEMENT_NODE* GetNextResourceInCategory(const ELEMENT_NODE* node, int category) const;
    bool HasCategory(int category) const;
    int CountOfCategory(int category) const;
    // The same, for resources in this list other than the one given (none: all).
    int CountInCategory(int category, const CElement* except = nullptr) const;
    // Zero-based among the resources of the category; -1 when it is not one of them.
    int IndexInCategory(const CElement* element, int category) const;
    // The next character (of the player type unless 0), the next location or set of
    // category 17 or 18 (of the locale unless 0), or by category, 17-19 through those two.
    ELEMENT_NODE* GetNextCastMember(const ELEMENT_NODE* node, int playerType = 0) const;
    ELEMENT_NODE* GetNextPlaceOfLocale(const ELEMENT_NODE* node, int category, int locale = 0) const;
    ELEMENT_NODE* GetNextInCategory(const ELEMENT_NODE* node, int category) const;
    // One field of the resource record set for every categorised resource, or for those
    // of one category.
    void SetAllResourceField(int RESOURCE_INFO::* field, int value) const;
    void SetCategoryField(int category, int RESOURCE_INFO::* field, int value) const;

    // ---- resource order (-1 puts a first)
    enum : int { SORT_BY_USAGE = 0, SORT_BY_NAME = 1, SORT_BY_FIRST_SCENE = 2 };
    static int CompareTypeThenName(const CElement* a, const CElement* b);
    static int CompareUsage(const CElement* a, const CElement* b, const CTaviDoc& doc);
    static int CompareFirstScene(const CElement* a, const CElement* b, const CTaviDoc& doc);
    static int CompareForSort(const CElement* a, const CElement* b, int mode, const CTaviDoc& doc);
    // What the comparisons read of an element, worked out once so that a sort of n
    // resources reads the script n times, not n squared.
    struct SORT_KEY {
        int usage = 0;       // list references, with 10 per reference of a location's sets
        int firstScene = -1; // position of the first scene using it in script order, -1: none
    };
    static SORT_KEY GetSortKey(const CElement* element, const CTaviDoc& doc);
    // The keys of many elements at once, in one pass over the resources and one over the
    // script order: what a sort of thousands of sets needs.
    static std::vector<SORT_KEY> GetSortKeys(const std::vector<const CElement*>& elements, const CTaviDoc& doc);
    static int CompareSortKeys(const CElement* a, const SORT_KEY& ka, const CElement* b, const SORT_KEY& kb,
                               int mode);

    // ---- outline structure by level
    ELEMENT_NODE* GetParentNode(const ELEMENT_NODE* node) const;
    // A node heads a section when the next node's level is lower; a travel divider never
    // does, and an end-of-day divider heads the day above it (the pages since the
    // previous divider).
    bool HasChildren(const ELEMENT_NODE* node) const;
    // The far end of the node's section: the last following node of lower level (the
    // node itself when none follows); for an end-of-day divider the first page of its
    // day (null for an empty day); null for a travel divider.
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
