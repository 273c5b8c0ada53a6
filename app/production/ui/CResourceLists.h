// The breakdown forms' resource lists. CResCheckListBox: resources with check boxes (the
// cast of the document, or the resources of a category); the owner decides what a click
// does (the list does not step the box itself). CResourceListBox: the resources of a
// breakdown page by category, with an optional context menu and the Delete key. Both take
// their lines from a source (app/production BreakdownLists) and fill again once after a
// burst of hints.
#pragma once

#include "app/production/BreakdownLists.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/CMyFormView.h"

#include <wx/listbox.h>

#include <functional>

class CTaviDoc;

using BREAKDOWN_SOURCE = std::function<std::vector<BREAKDOWN_LINE>()>;

class CResCheckListBox : public CMyCheckListBox {
public:
    CResCheckListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc);
    void SetSource(BREAKDOWN_SOURCE source, std::function<bool()> enabled);
    void Fill() override;
    // Every hint asks for one refill after the present event.
    void OnDocUpdate(LPARAM hint, void* object) override;
    CElement* GetSelectedElement() const;
    int FindItemByData(const CElement* element) const;
    void SelectElement(const CElement* element);
    bool IsFillPending() const { return m_pending; }

private:
    CTaviDoc* m_doc;
    BREAKDOWN_SOURCE m_source;
    std::function<bool()> m_enabled;
    bool m_pending = false;
};

class CResourceListBox : public wxListBox, public IFormHintControl {
public:
    CResourceListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc);
    void SetSource(BREAKDOWN_SOURCE source, std::function<bool()> enabled);
    // The context menu and the Delete key (the form of other resources).
    void SetMenuEnabled(bool on) { m_menu = on; }
    void Fill();
    void OnDocUpdate(LPARAM hint, void* object) override;
    void RefreshFromDocument() override { Fill(); }
    CElement* GetSelectedElement() const;
    int FindItemByData(const CElement* element) const;
    void SelectElement(const CElement* element);
    const std::vector<BREAKDOWN_LINE>& GetLines() const { return m_lines; }

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    CTaviDoc* m_doc;
    BREAKDOWN_SOURCE m_source;
    std::function<bool()> m_enabled;
    std::vector<BREAKDOWN_LINE> m_lines;
    bool m_menu = false;
    bool m_pending = false;
};
