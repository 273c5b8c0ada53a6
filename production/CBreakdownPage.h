// CBreakdownPage: the breakdown of one scene (element type 9), bound to its heading: the
// resources the scene needs (node value: count, node word: flags), notes, synopsis, the
// shot mark, the heading flags and the schedule values its unit derives.
//
// The page stores its resources against the document's resource list, which it is given
// when it is made; storing never depends on a window existing.
#pragma once

#include "content/CElementList.h"
#include "content/CMappedElement.h"
#include "platform/base/Time.h"

class CLocationResource;
class CResource;
class CSetResource;

// Heading flags.
enum : WORD {
    HF_INT = 0x01,
    HF_EXT = 0x02,
    HF_DAY = 0x04,
    HF_NIGHT = 0x08,
    HF_DAWN = 0x10,
    HF_DUSK = 0x20,
    HF_INTEXT_CARRIED = 0x40,
    HF_TIME_CARRIED = 0x80,
};

enum : int { PF_NOTES = 2, PF_SYNOPSIS = 3 };
// Text fields of a heading's detail: its notes and the four brainstorming answers.
enum : int { DF_NOTES = 1, DF_FIRST_ANSWER = 38 };

class CBreakdownPage : public CMappedElement {
public:
    CBreakdownPage(CParagraph* heading, CElementList* resourceOwner);
    ~CBreakdownPage() override;

    void Serialize(CArchive& ar) override;
    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;

    CElementList& GetResources() { return m_resources; }
    const CElementList& GetResources() const { return m_resources; }
    void SetResourceOwner(CElementList* owner) { m_owner = owner; }

    CSetResource* GetSet() const;
    bool IsAtLocation(const CLocationResource* location) const;
    bool HasResource(const CResource* resource) const;
    bool HasCategory(int code) const;
    int GetResourceCount(const CResource* resource) const;
    int GetResourceFlags(const CResource* resource, int mask) const;
    bool HasAvailabilityViolation(const COleDateTime& date) const;

    bool IsShot() const { return m_shot != 0; }
    int GetShotValue() const { return m_shot; }
    void SetShot(int shot) { m_shot = shot; }
    WORD GetHeadingFlags() const { return m_headingFlags; }
    void SetHeadingFlags(WORD flags) { m_headingFlags = flags; }
    bool GetStripColor(int& index) const;
    char GetIntExtLetter() const;
    char GetDayNightLetter() const;
    CString GetIntExtText() const;
    // Flags from the heading text, INT/EXT and time carried from the previous scene when
    // the heading leaves them out; stored and answered.
    WORD ParseSceneHeading(WORD previousFlags);
    static WORD ParseHeadingText(const CString& text, WORD previousFlags);

    // Written by the unit's calendar.
    int m_calendarDay = 0;
    int m_shootDay = 0;
    int m_daysSpanned = 0;

private:
    CString m_notes;
    CString m_synopsis;
    CElementList m_resources{"Resources"};
    CElementList* m_owner;
    int m_shot = 0;
    WORD m_headingFlags = 0;
};

// A heading's detail (types 1 scene, 2 sequence, 3 act).
class CDetail : public CMappedElement {
public:
    enum : int { AnswerCount = 4 };

    explicit CDetail(CParagraph* heading);

    void Serialize(CArchive& ar) override;
    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;

    void SetFlag(int bit, bool on);
    bool TestFlag(int bit) const { return (m_checklist >> (bit & 31) & 1) != 0; }

private:
    CString m_notes;
    CString m_answers[AnswerCount]; // fields 38-41
    DWORD m_checklist = 0;
};
