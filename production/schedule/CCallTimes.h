// CCallTimes: what the "Call Times" dialog edits for one unit, without its window: three
// unit-wide texts and six texts for each resource on the call sheet. The texts are
// application settings of section "Call" ("call%d_u%d" with the item and the unit's
// position, then "_" and the resource's short name for a resource's item), so they
// outlive the document; an empty text removes its value.
//
// The caller marks the resources that belong on the sheet beforehand by setting their
// transient work value (RESOURCE_INFO::workValue) to the unit's position.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CElementList;
class CResource;
class CWinAppEx;

enum : int {
    CALL_CAST = 0,
    CALL_CREW = 1,
    CALL_INSTRUCTIONS = 2,
    CALL_PICKUP = 3,
    CALL_HAIR = 4,
    CALL_MAKEUP = 5,
    CALL_WARDROBE = 6,
    CALL_ON_SET = 7,
    CALL_REMARKS = 8,
    CallItemCount = 9,
    CallUnitItems = 3, // items 0-2 belong to the unit, 3-8 to the resource shown
    CallTextLimit = 50,
};

struct CALL_ENTRY {
    CResource* resource;
    CString label;
};

class CCallTimes {
public:
    CCallTimes(CWinAppEx& app, CElementList& resources, int unitPosition, const CString& unitName);

    // "Cast Call:" .. "Remarks:".
    static const char* GetItemLabel(int item);
    // Whether the settings keep a resource item ("CallPickup", "CallHair", "CallMakeup",
    // "CallWardrobe", "CallRemarks"); the unit's items and "On Set:" always.
    static bool IsItemKept(int item);
    // The value name of an item, for a resource's item with the resource's short name.
    static CString GetKey(int item, int unitPosition, const CResource* resource);

    CString GetCaption() const { return "Call Times: " + m_unitName; }
    // Highest category first, each in document order.
    const std::vector<CALL_ENTRY>& GetList() const { return m_list; }
    int GetSelection() const { return m_selection; }
    bool IsEnabled(int item) const;
    const CString& GetText(int item) const { return m_texts[item]; }
    void SetText(int item, const CString& text) { m_texts[item] = text; }

    // Saves what the resource shown holds, then shows the entry's (-1: none).
    void Select(int index);
    // "Close": the unit's items and the shown resource's are saved.
    void Close();
    // "Clear All...": after the question, every value of the unit goes, and the unique
    // values of every resource that is no location or set. False when declined.
    bool ClearAll();

private:
    CString Load(const CString& key) const;
    void Store(const CString& key, const CString& text);
    void SaveItem(int item);
    void LoadUnitItems();
    void LoadResourceItems();
    void SaveResourceItems();

    CWinAppEx& m_app;
    CElementList& m_resources;
    int m_unit;
    CString m_unitName;
    std::vector<CALL_ENTRY> m_list;
    int m_selection = -1;
    CString m_texts[CallItemCount];
};
