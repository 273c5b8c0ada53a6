// CMyCheckListBox: an owner-drawn list whose items carry a check box: 0 unchecked,
// 1 checked, 2 indeterminate. Items grow to their word-wrapped text. A click in an
// enabled item's box steps its check (through the three states with AUTO_3STATE) and
// tells the parent (CLBN_CHKCHANGE); lists of the non-automatic styles leave the check
// to their owner. Disabled lists and items are greyed; with thread colours an item whose
// data is a story thread takes that thread's palette colours. Subclasses fill the list and
// follow the document's hints.
#pragma once

#include "app/ui/CommandMenus.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <wx/vlbox.h>

#include <functional>
#include <vector>

wxDECLARE_EVENT(EVT_CHECKLIST_CHANGE, wxCommandEvent);

class CMyCheckListBox : public wxVListBox {
public:
    enum { CHECKBOX, AUTOCHECKBOX, STYLE_3STATE, AUTO_3STATE };
    enum { CLBN_CHKCHANGE = 40 };

    CMyCheckListBox(wxWindow* parent, wxWindowID id, int checkStyle = AUTOCHECKBOX);

    virtual void Fill() = 0;
    virtual void OnDocUpdate(LPARAM hint, void* object) = 0;

    int AddString(const CString& text, void* data = nullptr);
    void ResetContent();
    int GetCount() const { return int(m_items.size()); }
    CString GetText(int index) const { return m_items[size_t(index)].text; }
    void* GetItemData(int index) const { return m_items[size_t(index)].data; }
    int GetCheck(int index) const { return m_items[size_t(index)].check; }
    void SetCheck(int index, int check);
    void Enable(int index, bool enabled);
    bool IsItemEnabled(int index) const { return m_items[size_t(index)].enabled; }
    int GetCheckStyle() const { return m_checkStyle; }
    // Pixels of the check box (the width of one of its three pictures).
    int GetCheckBoxWidth() const { return m_boxWidth; }

    // Item data that are threads: their place in the document's thread list (-1: none).
    std::function<int(void* data)> threadIndexOf;
    void SetThreadColors(bool on) { m_threadColors = on; }
    void SetHasScrollBar(bool on) { m_scrollBarFlag = on; }

    // The entries of the list's context menu (the view switches unless a subclass has more).
    virtual std::vector<MENU_ENTRY> GetContextMenu() const;

    // The colours an item is drawn in.
    void GetItemColors(int index, wxColour& text, wxColour& back) const;
    // The click of a left button at a client point: true when it changed a check.
    bool OnClickAt(const wxPoint& point);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    struct ITEM {
        CString text;
        void* data;
        int check;
        bool enabled;
    };
    // The text broken into lines that fit the width.
    std::vector<wxString> WrapText(wxDC& dc, const wxString& text, int width) const;
    void OnLeftDown(wxMouseEvent& event);
    std::vector<ITEM> m_items;
    int m_checkStyle;
    int m_boxWidth = 13;
    int m_boxHeight = 13;
    bool m_threadColors = false;
    bool m_scrollBarFlag = false;
};
