/*
 * Keeps chains of paragraphs taken out of the script, each tied to its scene header by a non-zero
 * id held in both the header's scene record and the entry. AddEntry and TakeEntry change both
 * sides together, while RemoveEntry and Clear delete chains and leave the headers' ids as they
 * are. The list owns a chain until TakeEntry passes it to the caller. m_count is kept by hand
 * beside the list, and IsCorrupt compares the two.
 */
#include "document/COmittedSceneList.h"

#include "common/Diagnostics.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"

#include <set>

namespace {

void DeleteChain(CParagraph* p)
{
    while (p) {
        // The link is read first, since p is gone after the delete.
        CParagraph* next = p->GetNext();
        delete p;
        p = next;
    }
}

} // namespace

COmittedSceneList::ENTRY* COmittedSceneList::FindEntry(const CParagraph* header)
{
    // Id 0 stands for no entry, so a null header or one without a scene record finds nothing.
    const WORD id = header && header->GetSceneRecord() ? header->GetSceneRecord()->omitId : 0;
    if (!id)
        return nullptr;
    for (ENTRY& e : m_entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

COmittedSceneList::ENTRY* COmittedSceneList::AddEntry(CParagraph* header, CParagraph* chain)
{
    SCENE_RECORD* record = header ? header->GetSceneRecord() : nullptr;
    if (!record)
        return nullptr;
    // After 65535 the next id is 1, not 0, because 0 in a header means no entry.
    m_nextId = WORD(m_nextId == 0xFFFF ? 1 : m_nextId + 1);
    record->omitId = m_nextId;
    m_entries.push_front(ENTRY{m_nextId, chain});
    m_count++;
    return &m_entries.front();
}

CParagraph* COmittedSceneList::TakeEntry(CParagraph* header)
{
    ENTRY* entry = FindEntry(header);
    if (!entry)
        return nullptr;
    // Copied out before the erase, which destroys the entry this pointer refers to.
    CParagraph* chain = entry->chain;
    header->GetSceneRecord()->omitId = 0;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (&*it == entry) {
            m_entries.erase(it);
            m_count--;
            break;
        }
    return chain;
}

void COmittedSceneList::RemoveEntry(ENTRY* entry)
{
    // The entry is matched by address, so a pointer that is not in the list deletes nothing.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (&*it == entry) {
            DeleteChain(it->chain);
            m_entries.erase(it);
            m_count--;
            return;
        }
}

void COmittedSceneList::Clear()
{
    for (ENTRY& e : m_entries)
        DeleteChain(e.chain);
    m_entries.clear();
    m_count = 0;
    m_nextId = 0;
}

void COmittedSceneList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nextId << WORD(m_entries.size());
        for (const ENTRY& e : m_entries) {
            ar << e.id;
            m_doc->WriteParagraphList(ar, e.chain, false);
        }
        return;
    }
    Clear();
    WORD count = 0;
    ar >> m_nextId >> count;
    // Each entry is at least its id and an empty list's count.
    ar.CheckAvailable(count, 6);
    for (WORD i = 0; i < count; i++) {
        WORD id = 0;
        ar >> id;
        CParagraph* chain = m_doc->ReadParagraphList(ar, false);
        m_entries.push_back(ENTRY{id, chain});
        m_count++;
    }
}

bool COmittedSceneList::IsCorrupt() const
{
    TraceStep("COmittedSceneList::IsCorrupt");
    std::set<WORD> seen;
    for (const ENTRY& e : m_entries) {
        if (e.id == 0) {
            ReportCorruptValue(100, "ID", 0);
            return true;
        }
        if (!seen.insert(e.id).second) {
            ReportCorruptValue(200, "ID", e.id);
            return true;
        }
        // Tests the back link of each paragraph after the first; the first one's own is not looked
        // at.
        for (const CParagraph* p = e.chain; p && p->GetNext(); p = p->GetNext())
            if (p->GetNext()->GetPrev() != p) {
                ReportCorruptPtrs(300, p, p->GetNext());
                return true;
            }
    }
    if (int(m_entries.size()) != m_count) {
        ReportCorruptValues(400, "NUM", int(m_entries.size()), m_count);
        return true;
    }
    return false;
}
