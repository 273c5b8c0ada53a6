// CElementList where it needs the document and the concrete element kinds: the stored
// form, which makes steps, threads, dividers, notes, details, breakdown pages, resources
// and units and binds them to the script's paragraphs, and the script-order check.
#include "content/CElementList.h"

#include "common/ArchiveHelpers.h"
#include "content/CMappedElement.h"
#include "document/CParaNote.h"
#include "document/CParagraphIndex.h"
#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <functional>
#include <vector>

namespace {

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
        if (!parent || parent->GetType() != parentType || !links.Link(i, at))
            continue;
        CElement::CheckRoomForListRef(ar, parent);
        link(child, parent);
    }
}

} // namespace

bool CElementList::IsInScriptOrder(const CTaviDoc& doc) const
{
    const CParagraphIndex& index = doc.GetParagraphTable();
    int last = -1;
    for (CElement* e : *this) {
        if (!e->HasFlag(ELF_MAPPED))
            continue;
        const int i = index.IndexOf(static_cast<CMappedElement*>(e)->GetParagraph());
        if (i < last)
            return false;
        last = i;
    }
    return true;
}

// ---- stored form

void CElementList::Serialize(CArchive& ar, CTaviDoc* doc)
{
    const CParagraphIndex none(nullptr);
    const CParagraphIndex& index = doc ? doc->GetParagraphTable() : none;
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
            ar << n->value << n->wordValue;
        }
        SerializeExtensionBlock(ar);
        return;
    }

    Clear();
    DWORD value, count;
    ar >> m_name >> value >> count;
    m_value = int(value);
    ar.CheckAvailable(count, kMinNodeBytes);
    for (DWORD i = 0; i < count; i++) {
        BYTE type;
        ar >> type;
        std::unique_ptr<CElement> e = ReadElement(ar, type, doc, index);
        DWORD nodeValue;
        WORD wordValue;
        ar >> nodeValue >> wordValue;
        if (e) {
            ELEMENT_NODE* node = AddElement(e.get());
            e.release(); // the list holds it now
            node->value = nodeValue;
            node->wordValue = wordValue;
        }
    }
    SerializeExtensionBlock(ar);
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
        if (!thread || thread->GetType() != ET_THREAD)
            continue;
        CElement::CheckRoomForListRef(ar, thread);
        step->SetThread(static_cast<CThread*>(thread));
    }
}

void CElementList::ResolveLocationParents(CArchive& ar)
{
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
