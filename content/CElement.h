// CElement: the base of every story and production element (details, steps, dividers,
// breakdown pages, threads, resources, units, paragraph notes). An element has a name,
// an attribute block from the attribute pool and a document-unique id. It is held by
// element lists and undo entries, counted apart; it is deleted when both counts are 0
// after it left its last holder (DeleteIfUnreferenced, the one place that frees).
#pragma once

#include "content/ElementAttributes.h"
#include "platform/base/CString.h"

class CArchive;

// Field codes of the name accessors that the base classes know.
enum : int {
    EF_NAME = 0,
    EF_THREAD_TYPE = 7,
    EF_HEADING_OWN = 53,
    EF_NOTE_TEXT = 57,
    EF_HEADING_LABEL = 58,
};

class CElement {
public:
    CElement();
    virtual ~CElement();
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    // Name, extension block, then the id; the id is read only from schema 5 on.
    virtual void Serialize(CArchive& ar);
    virtual void SetName(int field, const CString& text);
    virtual CString GetName(int field = EF_NAME) const;
    // The image index in the explorer trees; -1 and -1 for none.
    virtual int GetImage(int& selected) const;
    // Reports and answers true when the element is damaged.
    virtual bool IsCorrupt() const;

    BYTE GetType() const { return m_attr->type; }
    void SetType(BYTE type) { m_attr->type = type; }
    BYTE GetLevel() const { return m_attr->level; }
    void SetLevel(BYTE level) { m_attr->level = level; }
    WORD GetFlags() const { return m_attr->flags; }
    void SetFlags(WORD flags) { m_attr->flags = flags; }
    bool HasFlag(WORD flag) const { return (m_attr->flags & flag) != 0; }
    int GetId() const { return m_attr->id; }
    void SetId(int id) { m_attr->id = id; }

    // The most holders of each kind an element may have; the integrity check reports more.
    enum : DWORD { MaxListRefs = 0xF000, MaxUndoRefs = 0xF000 };

    DWORD GetListRefs() const { return m_attr->listRefs; }
    DWORD GetUndoRefs() const { return m_attr->undoRefs; }
    void AddListRef() { m_attr->listRefs++; }
    void RemoveListRef()
    {
        if (m_attr->listRefs)
            m_attr->listRefs--;
    }
    void AddUndoRef() { m_attr->undoRefs++; }
    void RemoveUndoRef()
    {
        if (m_attr->undoRefs)
            m_attr->undoRefs--;
    }
    bool IsUnreferenced() const { return m_attr->listRefs == 0 && m_attr->undoRefs == 0; }
    // Deletes the element when nothing holds it any more; answers whether it did.
    static bool DeleteIfUnreferenced(CElement* element);
    // Lowers the list count, then DeleteIfUnreferenced.
    static void ReleaseListRef(CElement* element);
    // Readers call it before a stored list entry or link raises the element's list count:
    // a file that names an element more often than MaxListRefs is damage.
    static void CheckRoomForListRef(CArchive& ar, const CElement* element);

    // Replaces a counted link to another element (a step's thread, a thread's parent):
    // the new element's count is taken before the old one is released, so setting the
    // same element again cannot free it.
    template <typename T>
    static void ReplaceLink(T*& link, T* value)
    {
        if (value)
            value->AddListRef();
        T* old = link;
        link = value;
        ReleaseListRef(old);
    }

    // The name as stored, for the derived classes.
    const CString& Name() const { return m_name; }

protected:
    CString m_name;

private:
    ELEMENT_ATTR* m_attr;
};

// The document-wide id counter for new elements (1000 after a reset, stored in the file).
int GetNextElementId();
void SetNextElementId(int id);
