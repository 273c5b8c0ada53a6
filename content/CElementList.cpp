/*
 * Keeps element pointers in a chain of pool nodes between two sentinels that live inside the list
 * object, so linking and unlinking need no case for an empty list or for either end. AddElement,
 * RemoveNode, SwapNodes and Clear keep the count and the elements' list references in step with
 * the chain and drop the position index, which GetIndex rebuilds on the next request. The walking
 * methods take null as the place outside the list, and the searches build on them. The outline
 * methods read structure from order and level alone: a node owns the run of lower levels behind
 * it.
 */
#include "content/CElementList.h"

#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "content/CMemAllocator.h"
#include "platform/base/Exceptions.h"

CElementList::CElementList(const char* name) : m_name(name)
{
    m_head.next = &m_tail;
    m_tail.prev = &m_head;
}

// A virtual call from a destructor runs this class's own Clear, so a derived class that overrides
// it has to release its extras itself.
CElementList::~CElementList() { Clear(); }

void CElementList::Clear()
{
    ELEMENT_NODE* node = m_head.next;
    while (node != &m_tail) {
        // The successor is read before the node is freed, because the pool overwrites the start of
        // a freed block with its free-list link.
        ELEMENT_NODE* next = node->next;
        CElement::ReleaseListRef(node->element);
        g_NodePool.Free(node);
        node = next;
    }
    m_head.next = &m_tail;
    m_tail.prev = &m_head;
    m_count = 0;
    InvalidateIndex();
}

// ---- changes

ELEMENT_NODE* CElementList::AddElement(CElement* element, ELEMENT_NODE* before)
{
    // The node is obtained before anything is linked or counted, so a failed allocation leaves the
    // list as it was.
    auto* node = static_cast<ELEMENT_NODE*>(g_NodePool.Alloc());
    if (!node)
        AfxThrowMemoryException();
    if (!before)
        before = &m_tail;
    *node = ELEMENT_NODE{element, before, before->prev, 0, 0};
    // This must come first, while before->prev still names the old predecessor. In an empty list
    // that predecessor is the head sentinel, and the same two lines serve.
    before->prev->next = node;
    before->prev = node;
    m_count++;
    InvalidateIndex();
    if (element)
        element->AddListRef();
    return node;
}

void CElementList::RemoveNode(ELEMENT_NODE* node)
{
    // The sentinels are members of the list and not pool blocks, so they must not reach Free.
    if (!node || node == &m_head || node == &m_tail)
        return;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    m_count--;
    InvalidateIndex();
    if (node->element)
        node->element->RemoveListRef();
    g_NodePool.Free(node);
}

void CElementList::SwapNodes(ELEMENT_NODE* a, ELEMENT_NODE* b)
{
    if (!a || !b)
        return;
    // The contents trade places while the nodes and their links stay, so a held pointer to a now
    // leads to the element b had. The owner's two values travel with their element, and no
    // reference count changes.
    std::swap(a->element, b->element);
    std::swap(a->value, b->value);
    std::swap(a->wordValue, b->wordValue);
    InvalidateIndex();
}

void CElementList::CopyTo(CElementList& other) const
{
    for (CElement* e : *this)
        other.AddElement(e);
}

const CElementIndex& CElementList::GetIndex() const
{
    // The returned reference ends with the next AddElement, RemoveNode, SwapNodes or Clear, since
    // each of them resets m_index.
    if (!m_index)
        m_index = std::make_unique<CElementIndex>(*this);
    return *m_index;
}

void CElementList::BuildParagraphMap(CParagraphToElementMap& map) const
{
    map.RemoveAll();
    for (CElement* e : *this)
        if (e->HasFlag(ELF_MAPPED))
            map.SetAt(static_cast<CMappedElement*>(e)->GetParagraph(), e);
}

// ---- walking

ELEMENT_NODE* CElementList::GetNextNode(const ELEMENT_NODE* node) const
{
    const ELEMENT_NODE* next = node ? node->next : m_head.next;
    return next == &m_tail || !next ? nullptr : const_cast<ELEMENT_NODE*>(next);
}

ELEMENT_NODE* CElementList::GetPrevNode(const ELEMENT_NODE* node) const
{
    const ELEMENT_NODE* prev = node ? node->prev : m_tail.prev;
    return prev == &m_head || !prev ? nullptr : const_cast<ELEMENT_NODE*>(prev);
}

ELEMENT_NODE* CElementList::GetNextOrPrevNode(const ELEMENT_NODE* node) const
{
    if (!node)
        return nullptr;
    ELEMENT_NODE* next = GetNextNode(node);
    return next ? next : GetPrevNode(node);
}

ELEMENT_NODE* CElementList::GetNodeAt(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    // From the nearer end: undo finds the nodes it appended last at once.
    if (index >= m_count / 2) {
        // With 10 entries, index 8 starts at position 9 and takes one step back, while index 3
        // takes three steps from the front.
        ELEMENT_NODE* node = GetPrevNode();
        for (int i = m_count - 1; i > index && node; i--)
            node = GetPrevNode(node);
        return node;
    }
    ELEMENT_NODE* node = GetNextNode();
    while (index-- > 0 && node)
        node = GetNextNode(node);
    return node;
}

CElement* CElementList::GetElementAt(int index) const
{
    ELEMENT_NODE* node = GetNodeAt(index);
    return node ? node->element : nullptr;
}

int CElementList::IndexOf(const CElement* element) const
{
    if (!element)
        return -1;
    // The element just appended (a bulk pass appends one after the other) without a walk;
    // an element stands in a list once.
    if (m_count > 0 && m_tail.prev->element == element)
        return m_count - 1;
    int i = 0;
    for (CElement* e : *this) {
        if (e == element)
            return i;
        i++;
    }
    return -1;
}

ELEMENT_NODE* CElementList::FindMappedNode(const CParagraph* para) const
{
    for (ELEMENT_NODE* n = GetNextNode(); n; n = GetNextNode(n))
        if (n->element->HasFlag(ELF_MAPPED) && static_cast<CMappedElement*>(n->element)->GetParagraph() == para)
            return n;
    return nullptr;
}

int CElementList::IndexOfMapped(const CParagraph* para) const
{
    int i = 0;
    for (ELEMENT_NODE* n = GetNextNode(); n; n = GetNextNode(n), i++)
        if (n->element->HasFlag(ELF_MAPPED) && static_cast<CMappedElement*>(n->element)->GetParagraph() == para)
            return i;
    return -1;
}

ELEMENT_NODE* CElementList::FindNode(const CElement* element) const { return FindNodeInRange(element, nullptr, nullptr); }

ELEMENT_NODE* CElementList::FindNodeInRange(const CElement* element, const ELEMENT_NODE* first,
                                            const ELEMENT_NODE* last) const
{
    // The element is compared before the test for last, so both ends are included. A last that
    // does not stand at or behind first stops nothing, and the walk runs to the end of the list.
    for (ELEMENT_NODE* n = first ? const_cast<ELEMENT_NODE*>(first) : GetNextNode(); n; n = GetNextNode(n)) {
        if (n->element == element)
            return n;
        if (n == last)
            break;
    }
    return nullptr;
}

bool CElementList::ContainsNode(const ELEMENT_NODE* node) const
{
    for (ELEMENT_NODE* n = GetNextNode(); n; n = GetNextNode(n))
        if (n == node)
            return true;
    return false;
}

bool CElementList::IsBefore(const CElement* a, const CElement* b) const
{
    // Whichever of the two turns up first decides; b first, or a equal to b, gives false. Once a
    // is met, b must still be found behind it, so an absent b gives false too.
    for (CElement* e : *this) {
        if (e == b)
            return false;
        if (e == a)
            return FindNodeInRange(b, FindNode(a), nullptr) != nullptr;
    }
    return false;
}

ELEMENT_NODE* CElementList::FindByName(int field, const CString& text) const
{
    for (ELEMENT_NODE* n = GetNextNode(); n; n = GetNextNode(n))
        if (n->element->GetName(field).CompareNoCase(text) == 0)
            return n;
    return nullptr;
}

ELEMENT_NODE* CElementList::GetNextOfType(const ELEMENT_NODE* node, BYTE type) const
{
    // The search begins behind the given node, so handing each hit back in visits all nodes of the
    // type.
    for (ELEMENT_NODE* n = GetNextNode(node); n; n = GetNextNode(n))
        if (n->element->GetType() == type)
            return n;
    return nullptr;
}

ELEMENT_NODE* CElementList::GetPrevOfType(const ELEMENT_NODE* node, BYTE type) const
{
    for (ELEMENT_NODE* n = GetPrevNode(node); n; n = GetPrevNode(n))
        if (n->element->GetType() == type)
            return n;
    return nullptr;
}

int CElementList::CountOfType(BYTE type) const
{
    int count = 0;
    for (CElement* e : *this)
        if (e->GetType() == type)
            count++;
    return count;
}

ELEMENT_NODE* CElementList::GetNextFlagged(const ELEMENT_NODE* node) const
{
    for (ELEMENT_NODE* n = GetNextNode(node); n; n = GetNextNode(n))
        if (n->element->HasFlag(ELF_OUTLINE_MARK))
            return n;
    return nullptr;
}

ELEMENT_NODE* CElementList::GetPrevFlagged(const ELEMENT_NODE* node) const
{
    for (ELEMENT_NODE* n = GetPrevNode(node); n; n = GetPrevNode(n))
        if (n->element->HasFlag(ELF_OUTLINE_MARK))
            return n;
    return nullptr;
}

bool CElementList::HasFlag2Element() const
{
    for (CElement* e : *this)
        if (e->HasFlag(ELF_DIVIDER))
            return true;
    return false;
}

// ---- outline structure

ELEMENT_NODE* CElementList::GetParentNode(const ELEMENT_NODE* node) const
{
    if (!node)
        return nullptr;
    // Levels fall from outer to inner, and equal levels are passed over as siblings: in a list
    // with levels 3, 2, 1, 1 the parent of the last node is the one of level 2.
    for (ELEMENT_NODE* n = GetPrevNode(node); n; n = GetPrevNode(n))
        if (n->element->GetLevel() > node->element->GetLevel())
            return n;
    return nullptr;
}

bool CElementList::HasChildren(const ELEMENT_NODE* node) const
{
    if (!node)
        return false;
    const CElement* e = node->element;
    if (e->HasFlag(ELF_DIVIDER) && e->GetType() == ET_TRAVEL_DAY)
        return false;
    if (e->HasFlag(ELF_DIVIDER) && e->GetType() == ET_END_OF_DAY) {
        const ELEMENT_NODE* prev = GetPrevNode(node);
        return prev && prev->element->GetLevel() < e->GetLevel();
    }
    const ELEMENT_NODE* next = GetNextNode(node);
    return next && next->element->GetLevel() < e->GetLevel();
}

ELEMENT_NODE* CElementList::GetSectionEnd(const ELEMENT_NODE* node) const
{
    if (!node)
        return nullptr;
    const CElement* e = node->element;
    const BYTE level = e->GetLevel();
    if (e->HasFlag(ELF_DIVIDER) && e->GetType() == ET_TRAVEL_DAY)
        return nullptr;
    // An end-of-day divider closes the day above it: its section runs back to the first
    // page after the previous divider, and it has none when no page stands there.
    if (e->HasFlag(ELF_DIVIDER) && e->GetType() == ET_END_OF_DAY) {
        ELEMENT_NODE* first = nullptr;
        for (ELEMENT_NODE* n = GetPrevNode(node); n && n->element->GetLevel() < level; n = GetPrevNode(n))
            first = n;
        return first;
    }
    const ELEMENT_NODE* end = node;
    // A node of the same or a higher level stops the run: with levels 3, 1, 2, 3 the section of
    // the first node ends at the third.
    for (ELEMENT_NODE* n = GetNextNode(node); n && n->element->GetLevel() < level; n = GetNextNode(n))
        end = n;
    return const_cast<ELEMENT_NODE*>(end);
}

ELEMENT_NODE* CElementList::GetFirstOfLowerRun(const ELEMENT_NODE* node) const
{
    if (!node)
        return nullptr;
    const BYTE level = node->element->GetLevel();
    const ELEMENT_NODE* first = node;
    // Looks only at nodes in front: with levels 3, 1, 1, 2 the last node yields the first 1. When
    // the node in front is not lower, the node itself is returned.
    for (ELEMENT_NODE* n = GetPrevNode(node); n && n->element->GetLevel() < level; n = GetPrevNode(n))
        first = n;
    return const_cast<ELEMENT_NODE*>(first);
}

bool CElementList::IsCorrupt() const
{
    TraceStep("CElementList::IsCorrupt1");
    const ELEMENT_NODE* n = m_head.next;
    int resources = 0, threads = 0, units = 0;
    // The walk is bounded by m_count and follows the raw links, so it ends even on a chain that
    // loops; the tail or a null met early means fewer nodes than counted.
    for (int i = 0; i < m_count; i++, n = n->next) {
        if (n == &m_tail || !n) {
            ReportCorruptPtrs(300, n, &m_tail);
            return true;
        }
        if (!n->element) {
            ReportCorruptCode(100);
            return true;
        }
        if (n->element->IsCorrupt())
            return true;
        // Standing in this list is itself one reference, so a count of zero contradicts the node.
        if (n->element->GetListRefs() == 0) {
            ReportCorruptValue(2000, "REF", 0);
            return true;
        }
        resources += n->element->HasFlag(ELF_RESOURCE);
        threads += n->element->GetType() == ET_THREAD;
        units += n->element->GetType() == ET_UNIT;
    }
    TraceStep("CElementList::IsCorrupt2");
    // After m_count steps the walk has to stand exactly on the tail, otherwise chain and count
    // disagree.
    if (n != &m_tail) {
        ReportCorruptPtrs(300, n, &m_tail);
        return true;
    }
    struct {
        int found, code;
    } const kinds[] = {{resources, 400}, {threads, 500}, {units, 600}};
    // Resources, threads and units each fill a list alone or are absent from it: 3 threads among 5
    // elements report code 500 with the values 3 and 5.
    for (auto kind : kinds)
        if (kind.found && kind.found < m_count) {
            ReportCorruptValues(kind.code, "NUM", kind.found, m_count);
            return true;
        }
    return false;
}
