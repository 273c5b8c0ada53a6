// CResource: a production resource (element type 11; its kinds 12-14 derive from it):
// category, primary and named associated rates, day-out-of-days policy, scheduling
// priority, availability windows and the remembered day-out-of-days that keep manual
// edits. The RESOURCE_INFO record comes from the resource pool.
//
// Owners: windows and remembered records belong to the resource (a removed window passes
// to its caller). The working DOOD belongs to the resource between CreateDood and
// DeleteDood and is never stored; its users (the active budget, the scheduler) rebuild it
// with BuildDood whenever they need it current.
#pragma once

#include "content/CElement.h"
#include "platform/base/Time.h"
#include "production/CDood.h"

#include <map>
#include <memory>
#include <vector>

class CArchive;
class CUnit;

struct RESOURCE_INFO {
    int category;
    int dailyRate;
    int flatRate;
    int doodMode;       // 1 auto drop/pick up, 2 always hold, 3 run of show
    int maxDrops;
    int minDropDays;
    int priority;       // 0 Lowest .. 4 Highest
    int workValue;      // transient mark of document passes; never stored
    int scheduleWeight; // cached GetScheduleWeight; -1 when unknown; never stored
};
static_assert(sizeof(RESOURCE_INFO) == 36);

// An availability window, both days included, dates at midnight.
struct DATEWIN {
    COleDateTime first;
    COleDateTime last;
};

// Element text fields of every resource.
enum : int { RF_DESCRIPTION = 4, RF_NOTES = 5 };

class CResource : public CElement {
public:
    enum : int { MaxRememberedDoods = 31 };

    explicit CResource(int category);
    ~CResource() override;

    void Serialize(CArchive& ar) override;
    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;
    // Held by at most one list, no window, no description and no notes.
    virtual bool IsEmpty() const;
    virtual bool IsAvailable(const COleDateTime& date) const;
    // 0 inside a window (or without windows), else days to the nearest window by day number.
    virtual int DaysToAvailability(const COleDateTime& date) const;

    RESOURCE_INFO& Info() { return *m_info; }
    const RESOURCE_INFO& Info() const { return *m_info; }
    int GetCategory() const { return m_info->category; }
    void SetDefaults();
    bool SetDailyRate(int rate);
    bool SetFlatRate(int rate);
    int GetAssocDailyRate(const CString& name) const;
    int GetAssocFlatRate(const CString& name) const;
    int SetAssocDailyRate(const CString& name, int rate) { return SetRate(m_assocDaily, name, rate); }
    int SetAssocFlatRate(const CString& name, int rate) { return SetRate(m_assocFlat, name, rate); }
    const std::map<CString, int>& GetAssocDailyRates() const { return m_assocDaily; }
    const std::map<CString, int>& GetAssocFlatRates() const { return m_assocFlat; }
    bool IsInCategory(int code) const;

    // ---- availability
    int GetWindowCount() const { return int(m_windows.size()); }
    const DATEWIN* GetWindow(int i) const { return m_windows[size_t(i)].get(); }
    bool HasAvailabilityWindow(const COleDateTime& first, const COleDateTime& last) const;
    // Takes ownership; cuts the time of day; -1 or the count appends.
    void InsertAvailabilityWindow(DATEWIN* window, int position);
    // Unlinks the window without freeing it and answers its position (-1 when not ours);
    // the caller owns it afterwards.
    int RemoveAvailabilityWindow(DATEWIN* window);

    // ---- day-out-of-days
    void CreateDood(int days);
    void DeleteDood() { m_workingDood.reset(); }
    CDood* GetWorkingDood() const { return m_workingDood.get(); }
    // The resource's day-out-of-days in the unit, from its current calendar, with the
    // remembered record of the same work days when there is one.
    void BuildDood(CUnit& unit, CDood& dood);
    // The same from the calendar alone: work, travel, holds and drops.
    void BuildDefaultDood(CUnit& unit, CDood& dood);
    // True when the list changed.
    bool RememberDood(const CDood& dood);
    bool RestoreDood(CDood& dood) const;
    void RefreshDoods();
    int GetRememberedCount() const { return int(m_doods.size()); }
    const CDood& GetRemembered(int i) const { return *m_doods[size_t(i)]; }

    int GetScheduleWeight(int locationWeight);

    void SerializeWindows(CArchive& ar);
    void SerializeDoods(CArchive& ar);
    void SerializeAssocRates(CArchive& ar);

protected:
    // The name, the two texts and the policy; derived forms add their own after it.
    void SerializeResource(CArchive& ar);
    bool IsLocationOrSet() const;

private:
    static int SetRate(std::map<CString, int>& map, const CString& name, int rate);

    CString m_description;
    CString m_notes;
    std::vector<std::unique_ptr<DATEWIN>> m_windows;
    std::vector<std::unique_ptr<CDood>> m_doods; // front first
    std::unique_ptr<CDood> m_workingDood;
    RESOURCE_INFO* m_info;
    std::map<CString, int> m_assocDaily;
    std::map<CString, int> m_assocFlat;
};

// A name made safe to stand inside a settings value name: bytes outside the printable
// ASCII range and the characters the settings files give meaning to (= [ ] ; # % \ /
// and the line ends) become %XX.
CString EscapeSettingsName(const CString& name);
