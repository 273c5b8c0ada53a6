// COmittedSceneList: the bodies of omitted scenes. The scene header stays in the script
// and carries the entry's id as its omit id; the entry owns the chain of paragraphs that
// was removed after it. Ids run from 1 to 65535 and then start again at 1.
#pragma once

#include "platform/base/Types.h"

#include <list>

class CParagraph;
class CArchive;
class CTaviDoc;

class COmittedSceneList {
public:
    struct ENTRY {
        WORD id;
        CParagraph* chain; // first paragraph of the removed chain (next links), owned
    };

    explicit COmittedSceneList(CTaviDoc* doc) : m_doc(doc) {}
    virtual ~COmittedSceneList() { Clear(); }
    COmittedSceneList(const COmittedSceneList&) = delete;
    COmittedSceneList& operator=(const COmittedSceneList&) = delete;

    // The entry whose id is the header's omit id; null for none.
    ENTRY* FindEntry(const CParagraph* header);
    bool Contains(const CParagraph* header) { return FindEntry(header) != nullptr; }
    // Gives the header the next id and keeps the chain under it, first in the list.
    ENTRY* AddEntry(CParagraph* header, CParagraph* chain);
    // Clears the header's omit id, removes its entry and hands back the chain.
    CParagraph* TakeEntry(CParagraph* header);
    // Unlinks the entry and deletes its chain.
    void RemoveEntry(ENTRY* entry);
    void Clear();
    // Next id (WORD), entry count (WORD), per entry its id (WORD) and its chain in the
    // paragraph-list form; no extension block. Reading empties the list first and appends
    // the entries in file order.
    void Serialize(CArchive& ar);
    bool IsCorrupt() const;

    int GetCount() const { return m_count; }
    WORD GetNextId() const { return m_nextId; }
    const std::list<ENTRY>& Entries() const { return m_entries; }

private:
    CTaviDoc* m_doc;
    WORD m_count = 0;
    WORD m_nextId = 0;
    std::list<ENTRY> m_entries;
};
