/*
 * Shows the bookmark slots in a two-column list and turns button clicks, double clicks and
 * in-place label edits into calls on the model, which decides whether an action goes ahead. The
 * select and deselect handlers copy the list's selection into the model, so the button actions
 * read the slot from there and not from the list. A list item's index is its slot number
 * throughout. After a change only the affected row and the buttons are refreshed.
 */
#include "app/story/ui/CCollectionsDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The two pictures of a slot: a filled bookmark for one with bookmarks, an outline for an
// empty one.
wxBitmap SlotImage(wxWindow* window, bool full)
{
    // The flag's corners derive from the scaled side, so its shape holds at other display scales.
    // With a side of 16 the points are (4,1), (12,1), (12,14), (8,10) and (4,14); the fourth is
    // the notch in the lower edge.
    const int side = window->FromDIP(16);
    wxBitmap bitmap(side, side);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxColour amber(190, 130, 20);
    dc.SetPen(wxPen(full ? amber : wxColour(150, 150, 150)));
    dc.SetBrush(full ? wxBrush(amber) : *wxTRANSPARENT_BRUSH);
    const wxPoint flag[] = {{side / 4, 1}, {side * 3 / 4, 1}, {side * 3 / 4, side - 2}, {side / 2, side * 2 / 3},
                            {side / 4, side - 2}};
    dc.DrawPolygon(5, flag);
    // The bitmap has to be released from the memory DC before it is used elsewhere, here by the
    // image list.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

CCollectionsDlg::CCollectionsDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
    : CMyDialog(parent, 201, "Bookmark Collections", app), m_model(doc)
{
    SetHelpTopic(31);
    const int gap = FromDIP(int(DLG_GAP));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, "Select a collection slot:"), 0, wxBOTTOM, gap / 2);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListCtrl(this, IDC_LIST, wxDefaultPosition, FromDIP(wxSize(300, 300)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxBORDER_SUNKEN);
    auto* images = new wxImageList(FromDIP(16), FromDIP(16), true, 2);
    // The order fixes the image numbers: 0 is the filled flag, 1 the outline. White is the mask
    // colour, so the background painted white in SlotImage becomes transparent.
    images->Add(SlotImage(this, true), *wxWHITE);
    images->Add(SlotImage(this, false), *wxWHITE);
    // AssignImageList gives the list control ownership of the images, so nothing here deletes
    // them.
    m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
    // For a client width of 300 the name column gets 180 and the count column 90 - 12 = 78.
    const int width = m_list->GetClientSize().x;
    m_list->InsertColumn(0, "Collection Name", wxLIST_FORMAT_LEFT, width * 6 / 10);
    m_list->InsertColumn(1, "Bkmrks", wxLIST_FORMAT_LEFT, width * 3 / 10 - 12);
    for (int slot = 0; slot < BookmarkCollectionCount; slot++) {
        m_list->InsertItem(slot, wxString(), m_model.GetImage(slot));
        // The item must already exist, since ShowRow only changes the texts and image of an
        // existing row.
        ShowRow(slot);
    }
    line->Add(m_list, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_load = new wxButton(this, IDC_LOAD, "&Load Collection");
    m_store = new wxButton(this, IDC_STORE, "&Store Outstanding");
    m_delete = new wxButton(this, IDC_DELETE, "&Delete Collection");
    m_rename = new wxButton(this, IDC_RENAME, "&Rename Collection");
    for (wxButton* b : {m_load, m_store, m_delete, m_rename})
        buttons->Add(b, 0, wxEXPAND | wxBOTTOM, gap);
    auto* outstanding = new wxBoxSizer(wxHORIZONTAL);
    outstanding->Add(new wxStaticText(this, wxID_ANY, "Outstanding:"), 0, wxRIGHT, gap);
    m_outstanding = new wxStaticText(this, IDC_OUTSTANDING, ToWx(m_model.GetOutstandingText()));
    outstanding->Add(m_outstanding);
    buttons->Add(outstanding, 0, wxTOP, gap);
    line->Add(buttons, 0, wxLEFT, gap * 2);
    content->Add(line, 1, wxEXPAND);
    SetContent(content, {{wxID_CANCEL, "Close"}, {wxID_HELP}});

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        m_model.Select(int(e.GetIndex()));
        UpdateButtons();
    });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) {
        // -1 means that no slot is selected; Rename tests for it as a negative slot.
        m_model.Select(-1);
        UpdateButtons();
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Load(); });
    m_list->Bind(wxEVT_LIST_END_LABEL_EDIT, &CCollectionsDlg::OnEndLabelEdit, this);
    m_load->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Load(); });
    m_store->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Store(); });
    m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Delete(); });
    m_rename->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Rename(); });
    UpdateButtons();
    OnInitDialog();
}

void CCollectionsDlg::ShowRow(int slot)
{
    m_list->SetItemText(slot, ToWx(m_model.GetName(slot)));
    m_list->SetItem(slot, 1, ToWx(m_model.GetCountText(slot)));
    m_list->SetItemImage(slot, m_model.GetImage(slot));
}

void CCollectionsDlg::UpdateButtons()
{
    m_load->Enable(m_model.CanLoad());
    m_store->Enable(m_model.CanStore());
    m_delete->Enable(m_model.CanDelete());
    m_rename->Enable(m_model.CanRename());
    m_outstanding->SetLabel(ToWx(m_model.GetOutstandingText()));
}

void CCollectionsDlg::Load()
{
    // When the model refuses, the dialog stays open with nothing changed on screen.
    if (!m_model.Load())
        return;
    UpdateButtons();
    EndModal(wxID_OK);
}

void CCollectionsDlg::Store()
{
    // Taken before the model acts, so that the row redrawn and edited below is the one the action
    // began with.
    const int slot = m_model.GetSelected();
    if (!m_model.Store())
        return;
    ShowRow(slot);
    UpdateButtons();
    // The new collection is named at once.
    m_list->SetFocus();
    m_list->EditLabel(slot);
}

void CCollectionsDlg::Delete()
{
    const int slot = m_model.GetSelected();
    if (!m_model.Delete())
        return;
    ShowRow(slot);
    UpdateButtons();
}

void CCollectionsDlg::Rename()
{
    const int slot = m_model.GetSelected();
    if (slot < 0)
        return;
    // Only the editor is opened here; the new name reaches the model in OnEndLabelEdit.
    m_list->SetFocus();
    m_list->EditLabel(slot);
}

void CCollectionsDlg::OnEndLabelEdit(wxListEvent& event)
{
    // A cancelled edit short-circuits, so the model is not asked to rename. The veto makes the
    // list keep the old text, both on cancelling and when the model rejects the name. An accepted
    // label is written by the control after this handler returns, which is why the row is redrawn
    // through CallAfter: done directly, the typed text would overwrite the stored one.
    if (event.IsEditCancelled() || !m_model.Rename(int(event.GetIndex()), FromWx(event.GetLabel()))) {
        event.Veto();
        return;
    }
    // The row shows the name as it was stored (trimmed).
    CallAfter([this, slot = int(event.GetIndex())] { ShowRow(slot); });
    UpdateButtons();
}
