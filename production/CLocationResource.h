// CLocationResource: a place (element type 12, category 17) in the tree of locations, with
// a locale (0 inherit, 1 Stage, 2 Local, 3 Remote). A parent is always a location of
// type 12 and holds one list reference per child pointing at it; the chain up from any
// location ends (loops are broken when they would form and when a file is read).
#pragma once

#include "production/CResource.h"

#include <utility>
#include <vector>

class CElementList;

// Text fields of a location.
enum : int { LF_FIRST_TEXT = 29, LF_SET_LOCATION_PATH = 54 };

class CLocationResource : public CResource {
public:
    enum : int { TextCount = 9 };
    enum : int { LOCALE_INHERIT = 0, LOCALE_STAGE = 1, LOCALE_LOCAL = 2, LOCALE_REMOTE = 3 };

    CLocationResource();
    ~CLocationResource() override;

    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;
    bool IsEmpty() const override;
    // The availability of the nearest level, this one first, that has a window.
    virtual bool IsAvailableInherited(const COleDateTime& date) const;
    virtual int DaysToAvailabilityInherited(const COleDateTime& date) const;

    CLocationResource* GetParent() const { return m_parent; }
    // Refuses (as null) anything but a location, and any parent that would close a loop.
    // The old parent lets go of its reference and is deleted when nothing holds it.
    void SetParent(CLocationResource* location);
    int GetDepth() const;
    // The nearest locale that is not 0 (stored back as 3 when above 3); 2 when none is.
    int GetLocale();
    int GetStoredLocale() const { return m_locale; }
    void SetLocale(int locale) { m_locale = locale; }
    bool Contains(const CLocationResource* location) const;

    // The resource form, the nine texts, the parent's position in the list (-1 for none),
    // the locale, extension block. Loading keeps the position until the list that reads
    // the location resolves it (CElementList::Serialize).
    void SerializeLocation(CArchive& ar, CElementList& list);
    // The position read, once: -1 afterwards.
    int TakeStoredParentIndex()
    {
        const int at = m_storedParent;
        m_storedParent = -1;
        return at;
    }
    // Sets a parent the caller has found to be a location that closes no loop, without
    // walking the chain again (the list resolves every parent in one pass).
    void LinkCheckedParent(CLocationResource* location);

protected:
    CString m_texts[TextCount];
    int m_locale = 0;
    CLocationResource* m_parent = nullptr;
    int m_storedParent = -1;
};

// The locations (type 12) of the list in the order of the location tree, those of one
// locale only (0: every locale), each with its depth counted in listed ancestors: a
// location of another locale is left out and its children stand at its level.
std::vector<std::pair<CLocationResource*, int>> ListLocationTree(const CElementList& resources, int locale);

class CSetResource : public CLocationResource {
public:
    CSetResource();

    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;
    bool IsEmpty() const override;
    // The location form, field 6, extension block.
    void SerializeSet(CArchive& ar, CElementList& list);

private:
    CString m_setText;
};
