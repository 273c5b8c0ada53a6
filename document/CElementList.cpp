/*
 * Keeps elements in order as a chain of pool nodes between two sentinels, and stores and reads
 * that chain. Changes to the chain drop the cached position index, which GetIndex builds again on
 * demand. Searches walk the nodes, and the outline queries compare the levels of neighbouring
 * nodes. Reading runs in two passes: ReadElement builds each element and the list takes it over,
 * then the Resolve methods turn stored positions into pointers, which needs the complete list.
 */
#include "document/CElementList.h"

#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "document/CMemAllocator.h"
#include "document/CParaNote.h"
#include "document/CParagraphIndex.h"
#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <functional>
#include <vector>

namespace {

// Serialize writes a paragraph index ahead of exactly these types and ReadElement expects one for
// the same types, so a change here changes the file format.
bool IsParagraphBound(BYTE type)
{
    return (type >= ET_SCENE_DETAIL && type <= ET_ACT_DETAIL) || type == ET_BREAKDOWN_PAGE || type == ET_PARA_NOTE;
}

// Smallest stored node: the type byte, the DWORD and the WORD.
constexpr ULONGLONG kMinNodeBytes = 7;

// Parent links read in list order, each refused when it would close a loop. Every element
// has at most one parent, so the links form trees, and an element not yet linked is the
// root of its own; linking it closes a loop exactly when the parent already lies in its
// tree. Tree membership by union-find keeps that test near constant per link, where a
// walk up the parent chain would make a long chain quadratic.
class CParentLinks {
public:
    explicit CParentLinks(int count) : m_tree(size_t(count))
    {
        for (size_t i = 0; i < m_tree.size(); i++)
            m_tree[i] = int(i);
    }
    // Joins the child's tree to the parent's; false (nothing joined) when they are one.
    bool Link(int child, int parent)
    {
        // With 0 linked to 1 and 1 to 2, linking 2 to 0 finds root 2 on both sides and is refused;
        // an element named as its own parent is refused the same way.
        const int c = Find(child), p = Find(parent);
        if (c == p)
            return false;
        m_tree[size_t(c)] = p;
        return true;
    }

private:
    int Find(int i)
    {
        int root = i;
        while (m_tree[size_t(root)] != root)
            root = m_tree[size_t(root)];
        // Points each entry on the path straight at the root to keep later searches short: in a
        // chain 0, 1, 2, 3 with root 3, Find(0) leaves 0, 1 and 2 pointing at 3.
        while (m_tree[size_t(i)] != root) {
            const int next = m_tree[size_t(i)];
            m_tree[size_t(i)] = root;
            i = next;
        }
        return root;
    }
    std::vector<int> m_tree;
};

// Links every element to the parent whose position was read for it (storedParent answers
// it, -1 for none or for an element of another kind), in list order. A parent must be of
// parentType, and a link that would close a loop is dropped, so that a damaged file
// cannot make any walk up a chain endless.
void ResolveParentLinks(CArchive& ar, const CElementList& list, BYTE parentType,
                        const std::function<int(CElement*)>& storedParent,
                        const std::function<void(CElement*, CElement*)>& link)
{
    if (!list.CountOfType(parentType))
        return;
    const CElementIndex& index = list.GetIndex();
    CParentLinks links(index.GetCount());
    for (int i = 0; i < index.GetCount(); i++) {
        CElement* child = index.At(i);
        const int at = storedParent(child);
        CElement* parent = index.At(at);
        // Link must be the last test: it joins two trees as it answers, so it may run only for a
        // parent that exists and has the right type.
        if (!parent || parent->GetType() != parentType || !links.Link(i, at))
            continue;
        CElement::CheckRoomForListRef(ar, parent);
        link(child, parent);
    }
}

} // namespace

CElementList::CElementList(const char* name) : m_name(name)
{
    // An empty list is the two sentinels pointing at each other; with them in place, inserting and
    // removing need no special case at the ends.
    m_head.next = &m_tail;
    m_tail.prev = &m_head;
}

CElementList::~CElementList() { Clear(); }

void CElementList::Clear()
{
    ELEMENT_NODE* node = m_head.next;
    while (node != &m_tail) {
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
    auto* node = static_cast<ELEMENT_NODE*>(g_NodePool.Alloc());
    // Thrown before anything is linked, so a failed allocation leaves the list and the element's
    // count as they were.
    if (!node)
        AfxThrowMemoryException();
    if (!before)
        before = &m_tail;
    *node = ELEMENT_NODE{element, before, before->prev, 0, 0};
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
    // The sentinels are members of the list and not pool nodes, so they must never be unlinked or
    // given to the pool.
    if (!node || node == &m_head || node == &m_tail)
        return;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    m_count--;
    InvalidateIndex();
    // Here the count is lowered and nothing more, where Clear also deletes an element nothing
    // holds; a caller that wants the element gone has to see to it.
    if (node->element)
        node->element->RemoveListRef();
    g_NodePool.Free(node);
}

void CElementList::SwapNodes(ELEMENT_NODE* a, ELEMENT_NODE* b)
{
    if (!a || !b)
        return;
    // The nodes keep their places and exchange contents, so a node pointer held elsewhere shows
    // the other element afterwards. The reference counts stay right because the same elements
    // remain held.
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
    // The reference handed out dies with the next change to the list, so a caller must not keep it
    // across AddElement, RemoveNode, SwapNodes or Clear.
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
    // Null starts at the first node, so one loop form serves for starting and going on. The tail
    // sentinel is turned into null and never reaches a caller.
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
        // With 10 nodes, index 7 starts at node 9 and takes two steps back; index 3 takes three
        // steps from the front.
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
    for (ELEMENT_NODE* n = first ? const_cast<ELEMENT_NODE*>(first) : GetNextNode(); n; n = GetNextNode(n)) {
        if (n->element == element)
            return n;
        // Tested after the comparison, so last itself is searched too. A null last matches no
        // node, and the walk then runs to the tail.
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
    for (CElement* e : *this) {
        // b is tested first, so passing the same element twice gives false. Once a is met, b must
        // still be found from there on, or an absent b would count as later.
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

bool CElementList::IsInScriptOrder(const CTaviDoc& doc) const
{
    const CParagraphIndex index(doc.GetFirstParagraph());
    int last = -1;
    for (CElement* e : *this) {
        if (!e->HasFlag(ELF_MAPPED))
            continue;
        const int i = index.IndexOf(static_cast<CMappedElement*>(e)->GetParagraph());
        // Only a step backwards fails: positions 2, 5, 5, 7 are in order, while 2, 5, 3 are not.
        // Elements without a paragraph were passed over and do not affect the comparison.
        if (i < last)
            return false;
        last = i;
    }
    return true;
}

// ---- outline structure

ELEMENT_NODE* CElementList::GetParentNode(const ELEMENT_NODE* node) const
{
    if (!node)
        return nullptr;
    // The parent is the nearest earlier node with a greater level. For levels 3, 1, 2, 1 the
    // parent of the last node is the 2, whose own parent is the 3.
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
    // This divider closes the run above it, so the node before it decides: at level 3 it has
    // children when that node has level 1 or 2.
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
    const BYTE level = node->element->GetLevel();
    const ELEMENT_NODE* end = node;
    // Stops at the first node of the same or a higher level. From the first of levels 3, 1, 2, 3
    // it returns the third node; with nothing lower behind it, the node itself.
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
    // GetSectionEnd mirrored, for an element that closes its section: with levels 3, 1, 2, 3 the
    // last node leads back to the second.
    for (ELEMENT_NODE* n = GetPrevNode(node); n && n->element->GetLevel() < level; n = GetPrevNode(n))
        first = n;
    return const_cast<ELEMENT_NODE*>(first);
}

// ---- stored form

void CElementList::Serialize(CArchive& ar, CTaviDoc* doc)
{
    const CParagraphIndex index(doc ? doc->GetFirstParagraph() : nullptr);
    // Steps name their thread by its position in this list, so the document's threads must be
    // loaded before a list that holds steps is read.
    CElementList& threads = doc ? doc->GetThreadList() : *this;
    if (ar.IsStoring()) {
        ar << m_name << DWORD(m_value) << DWORD(m_count);
        for (ELEMENT_NODE* n = GetNextNode(); n; n = GetNextNode(n)) {
            CElement* e = n->element;
            const BYTE type = e->GetType();
            ar << type;
            if (IsParagraphBound(type))
                ar << index.IndexOf(static_cast<CMappedElement*>(e)->GetParagraph());
            if (type == ET_STEP)
                static_cast<CStep*>(e)->SerializeLinked(ar, threads);
            else if (type == ET_THREAD)
                static_cast<CThread*>(e)->SerializeLinked(ar, *this);
            else if (type == ET_RESOURCE) {
                ar << static_cast<CResource*>(e)->GetCategory();
                e->Serialize(ar);
            } else if (type == ET_LOCATION)
                static_cast<CLocationResource*>(e)->SerializeLocation(ar, *this);
            else if (type == ET_SET)
                static_cast<CSetResource*>(e)->SerializeSet(ar, *this);
            else if (type >= ET_SCENE_DETAIL && type <= ET_PARA_NOTE && type != ET_UNUSED5)
                e->Serialize(ar);
            // Written for each node, even when its type has no stored form, so that the reader
            // finds the next type byte in its place.
            ar << n->value << n->wordValue;
        }
        SerializeExtensionBlock(ar);
        return;
    }

    Clear();
    DWORD value, count;
    ar >> m_name >> value >> count;
    m_value = int(value);
    // The count comes from the file, so it is checked against the least number of bytes a node
    // takes before the loop relies on it.
    ar.CheckAvailable(count, kMinNodeBytes);
    for (DWORD i = 0; i < count; i++) {
        BYTE type;
        ar >> type;
        std::unique_ptr<CElement> e = ReadElement(ar, type, doc, index);
        DWORD nodeValue;
        WORD wordValue;
        ar >> nodeValue >> wordValue;
        if (e) {
            // The unique_ptr lets go only after AddElement has returned; if that throws, the
            // element is still owned here and gets freed.
            ELEMENT_NODE* node = AddElement(e.get());
            e.release(); // the list holds it now
            node->value = nodeValue;
            node->wordValue = wordValue;
        }
    }
    SerializeExtensionBlock(ar);
    // Parents are linked only now because one may stand later in the list than its child. The
    // extension block is read first, as it directly follows the nodes in the file.
    ResolveStepThreads(ar, threads);
    ResolveThreadParents(ar);
    ResolveLocationParents(ar);
}

void CElementList::ResolveStepThreads(CArchive& ar, const CElementList& threads)
{
    for (CElement* e : *this) {
        if (e->GetType() != ET_STEP)
            continue;
        auto* step = static_cast<CStep*>(e);
        CElement* thread = threads.GetIndex().At(step->TakeStoredThreadIndex());
        // A position that leads to nothing, or to another kind of element, leaves the step without
        // this link and is not treated as damage.
        if (!thread || thread->GetType() != ET_THREAD)
            continue;
        CElement::CheckRoomForListRef(ar, thread);
        step->SetThread(static_cast<CThread*>(thread));
    }
}

void CElementList::ResolveLocationParents(CArchive& ar)
{
    // A set can have a parent but cannot be one, since only an ET_LOCATION is accepted as the
    // target; -1 keeps other resources out.
    ResolveParentLinks(ar, *this, ET_LOCATION, [](CElement* e) {
        if (e->GetType() != ET_LOCATION && e->GetType() != ET_SET)
            return -1;
        return static_cast<CLocationResource*>(e)->TakeStoredParentIndex();
    }, [](CElement* child, CElement* parent) {
        static_cast<CLocationResource*>(child)->LinkCheckedParent(static_cast<CLocationResource*>(parent));
    });
}

std::unique_ptr<CElement> CElementList::ReadElement(CArchive& ar, BYTE type, CTaviDoc* doc,
                                                    const CParagraphIndex& index)
{
    CParagraph* para = nullptr;
    bool bound = IsParagraphBound(type);
    if (bound) {
        int paraIndex;
        ar >> paraIndex;
        para = index.At(paraIndex);
    }
    std::unique_ptr<CElement> e;
    // Steps, threads, locations and sets read their form together with a list and return at once.
    // The cases that fill e only construct the object, and the Serialize call behind the switch
    // reads it.
    switch (type) {
    case ET_STEP: {
        auto step = std::make_unique<CStep>();
        step->SerializeLinked(ar, doc ? doc->GetThreadList() : *this);
        return step;
    }
    case ET_THREAD: {
        auto thread = std::make_unique<CThread>();
        thread->SerializeLinked(ar, *this);
        return thread;
    }
    case ET_CHRONO_DIVIDER:
    case ET_END_OF_DAY:
    case ET_TRAVEL_DAY: e = std::make_unique<CDivider>(type); break;
    case ET_PARA_NOTE: e = std::make_unique<CParaNote>(para); break;
    case ET_UNUSED5: return nullptr;
    case ET_SCENE_DETAIL:
    case ET_SEQUENCE_DETAIL:
    case ET_ACT_DETAIL: {
        auto detail = std::make_unique<CDetail>(para);
        detail->SetType(type);
        e = std::move(detail);
        break;
    }
    case ET_BREAKDOWN_PAGE:
        e = std::make_unique<CBreakdownPage>(para, doc ? &doc->GetResourceList() : nullptr);
        break;
    case ET_RESOURCE: {
        int category;
        ar >> category;
        // The bounds 0 and 127 themselves pass; -1 or 128 ends the load as damage before an object
        // is made.
        if (category < 0 || category > 127)
            ar.ThrowDamage(CArchiveException::badIndex, "resource category");
        e = std::make_unique<CResource>(category);
        break;
    }
    case ET_LOCATION: {
        // Parents are resolved once the whole list is read.
        auto location = std::make_unique<CLocationResource>();
        location->SerializeLocation(ar, *this);
        return location;
    }
    case ET_SET: {
        auto set = std::make_unique<CSetResource>();
        set->SerializeSet(ar, *this);
        return set;
    }
    case ET_CHARACTER: e = std::make_unique<CCharacterResource>(); break;
    case ET_UNIT: e = std::make_unique<CUnit>(doc); break;
    default:
        // Serialize writes no form for a code outside this range, so there is nothing to read
        // over. A code inside it without a case above is damage, and the throw keeps the null e
        // from being used below.
        if (type < ET_SCENE_DETAIL || type > ET_PARA_NOTE)
            return nullptr;
        // Details, breakdown pages, resources and units are read by their own classes.
        ar.ThrowDamage(CArchiveException::badClass, "element list");
    }
    e->Serialize(ar);
    // An element bound to no paragraph of the script (the sentinel's -1, or an index past
    // the end) is dropped; its data has been read over.
    if (bound && !para)
        return nullptr;
    return e;
}

void CElementList::ResolveThreadParents(CArchive& ar)
{
    ResolveParentLinks(ar, *this, ET_THREAD, [](CElement* e) {
        return e->GetType() == ET_THREAD ? static_cast<CThread*>(e)->GetStoredParentIndex() : -1;
    }, [](CElement* child, CElement* parent) {
        static_cast<CThread*>(child)->SetParent(static_cast<CThread*>(parent));
    });
}

void CElementList::SerializeWithOwner(CArchive& ar, CElementList& owner)
{
    // The stored positions refer to the owner list, so on reading it must already be complete, and
    // it must stay unchanged while this index is in use.
    const CElementIndex& ownerIndex = owner.GetIndex();
    if (ar.IsStoring()) {
        ar << m_name << DWORD(m_value) << DWORD(m_count);
        for (ELEMENT_NODE* n = GetNextNode(); n; n = GetNextNode(n))
            ar << ownerIndex.IndexOf(n->element) << n->value << n->wordValue;
        return;
    }
    Clear();
    DWORD value, count;
    ar >> m_name >> value >> count;
    m_value = int(value);
    // An entry takes 10 bytes: 4 for the position, 4 for the DWORD and 2 for the WORD.
    ar.CheckAvailable(count, 10);
    for (DWORD i = 0; i < count; i++) {
        int at;
        DWORD nodeValue;
        WORD wordValue;
        ar >> at >> nodeValue >> wordValue;
        if (CElement* e = ownerIndex.At(at)) {
            CElement::CheckRoomForListRef(ar, e);
            ELEMENT_NODE* node = AddElement(e);
            node->value = nodeValue;
            node->wordValue = wordValue;
        }
    }
}

bool CElementList::IsCorrupt() const
{
    TraceStep("CElementList::IsCorrupt1");
    const ELEMENT_NODE* n = m_head.next;
    int resources = 0, threads = 0, units = 0;
    // Bounded by m_count, so a chain bent into a ring still ends the walk. With a count of 5 and
    // three nodes, the tail turns up at i = 3 and is reported.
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
        if (n->element->GetListRefs() == 0) {
            ReportCorruptValue(2000, "REF", 0);
            return true;
        }
        resources += n->element->HasFlag(ELF_RESOURCE);
        threads += n->element->GetType() == ET_THREAD;
        units += n->element->GetType() == ET_UNIT;
    }
    TraceStep("CElementList::IsCorrupt2");
    // After m_count steps the walk has to stand on the tail; another node there means the chain is
    // longer than the count.
    if (n != &m_tail) {
        ReportCorruptPtrs(300, n, &m_tail);
        return true;
    }
    struct {
        int found, code;
    } const kinds[] = {{resources, 400}, {threads, 500}, {units, 600}};
    // Resources, threads and units may not share a list with other kinds: 2 units among 5 elements
    // are reported, while 0 or 5 of 5 pass.
    for (auto kind : kinds)
        if (kind.found && kind.found < m_count) {
            ReportCorruptValues(kind.code, "NUM", kind.found, m_count);
            return true;
        }
    return false;
}
