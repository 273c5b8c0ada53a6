/*
 * Lists the document's filled checklist slots and keeps their boxes in step with the bound detail.
 * Fill builds the lines and ends in RefreshChecks, which can also run alone when only marks
 * changed. As empty slots leave no line, line numbers and slots differ, and GetSlotAt translates
 * between them.
 */
#include "app/ui/CDetailCheckList.h"

#include "app/ElementBinding.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "production/CBreakdownPage.h"
#include "resources/CommandIds.h"

#include <cstdint>

CDetailCheckList::CDetailCheckList(wxWindow* parent, wxWindowID id, CTaviDoc* doc, int checklist)
    : CMyCheckListBox(parent, id, AUTOCHECKBOX), m_doc(doc), m_checklist(checklist)
{
}

std::vector<MENU_ENTRY> CDetailCheckList::GetContextMenu() const
{
    std::vector<MENU_ENTRY> menu = {{ID_CUSTOMIZE_CHECKLIST, "Customize Checklist..."}, {0, ""}};
    const std::vector<MENU_ENTRY>& views = ViewSwitchMenu(false);
    menu.insert(menu.end(), views.begin(), views.end());
    return menu;
}

CTaviDoc* CDetailCheckList::Doc() const { return m_doc ? m_doc : CTaviDoc::GetTheDocument(); }

CElement* CDetailCheckList::GetDetail() const { return GetBoundElement(Doc(), m_checklist); }

int CDetailCheckList::GetSlotAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    return int(reinterpret_cast<intptr_t>(GetItemData(index)));
}

void CDetailCheckList::Fill()
{
    ResetContent();
    if (CTaviDoc* d = Doc())
        for (int slot = 0; slot < CTaviDoc::ChecklistItemCount; slot++)
            if (!d->GetChecklistItem(slot).IsEmpty())
                AddString(d->GetChecklistItem(slot), reinterpret_cast<void*>(intptr_t(slot)));
    RefreshChecks();
}

void CDetailCheckList::RefreshChecks()
{
    // The cast gives null for no element and for one that is not a CDetail; either way the boxes
    // are cleared and the list is disabled.
    const auto* detail = dynamic_cast<const CDetail*>(GetDetail());
    // Only the boxes that change are drawn again.
    for (int i = 0; i < GetCount(); i++) {
        const int check = detail && detail->TestFlag(GetSlotAt(i)) ? 1 : 0;
        if (GetCheck(i) != check)
            SetCheck(i, check);
    }
    if (IsEnabled() != (detail != nullptr)) {
        wxWindow::Enable(detail != nullptr);
        Refresh();
    }
}

void CDetailCheckList::OnDocUpdate(LPARAM hint, void*)
{
    if (hint == HINT_CHECKLIST_NAME)
        Fill();
    else if (hint == HINT_CHECKLIST_ITEM || hint == m_checklist)
        RefreshChecks();
}

// Must run after the box has changed, since GetCheck supplies the new value. When nothing can be
// stored, RefreshChecks takes the click back.
void CDetailCheckList::ApplyCheck(int index)
{
    CTaviDoc* d = Doc();
    CElement* detail = GetDetail();
    const int slot = GetSlotAt(index);
    if (!d || !detail || slot < 0) {
        RefreshChecks();
        return;
    }
    d->DoCmdSetDetailFlag(static_cast<wxWindow*>(this), detail, slot, GetCheck(index) != 0);
}
