/*
 * Shows the relations model as a chain of three controls: picking a character fills the scene
 * list, and picking a scene fills the synopsis. The model is loaded first, as the title, column
 * heading and rows come from it. Each selection is passed to the model before its results are read
 * back.
 */
#include "app/story/ui/CRelationsWnd.h"

#include "platform/ui/WxStrings.h"

#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CRelationsWnd::CRelationsWnd(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
    : CMyDialog(parent, CRelationsDlg::IDD, "Relations", app), m_model(doc)
{
    m_model.Load();
    SetTitle(ToWx(m_model.GetCaption()));
    const int gap = FromDIP(int(DLG_GAP));
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListCtrl(this, CRelationsDlg::IDC_RELATED, wxDefaultPosition, FromDIP(wxSize(380, 180)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    content->Add(m_list, 1, wxEXPAND);
    content->Add(new wxStaticText(this, wxID_ANY, "Shared Scenes:"), 0, wxTOP, gap);
    m_scenes = new wxListBox(this, CRelationsDlg::IDC_SCENES, wxDefaultPosition, FromDIP(wxSize(380, 120)));
    content->Add(m_scenes, 1, wxEXPAND | wxTOP, gap / 2);
    content->Add(new wxStaticText(this, wxID_ANY, "Synopsis:"), 0, wxTOP, gap);
    m_synopsis = new wxTextCtrl(this, CRelationsDlg::IDC_SYNOPSIS, wxEmptyString, wxDefaultPosition,
                                FromDIP(wxSize(380, 60)), wxTE_MULTILINE | wxTE_READONLY);
    content->Add(m_synopsis, 0, wxEXPAND | wxTOP, gap / 2);
    SetContent(content, {{wxID_OK, "Close"}, {wxID_HELP}});

    // Column 0 takes 11/16 of the list less the scroll bar; column 1 the rest.
    const int width = m_list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) - 3;
    // Subtracting the first width from the whole loses no pixel to rounding: of 360, column 0 gets
    // 247 and column 1 gets 113.
    m_list->InsertColumn(0, ToWx(m_model.GetColumnTitle()), wxLIST_FORMAT_LEFT, width * 11 / 16);
    m_list->InsertColumn(1, "Shared Scenes", wxLIST_FORMAT_RIGHT, width - width * 11 / 16);
    const auto& rows = m_model.GetRows();
    // Rows go in in model order, so an event's item index can be handed to the model unchanged.
    for (size_t i = 0; i < rows.size(); i++) {
        const long item = m_list->InsertItem(long(i), ToWx(rows[i].name));
        m_list->SetItem(item, 1, wxString::Format("%d", rows[i].sharedScenes));
    }
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { SelectRow(int(e.GetIndex())); });
    m_scenes->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { SelectScene(e.GetSelection()); });
    m_scenes->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) {
        // The scene is opened before the modal loop is told to end.
        m_model.OpenScene(e.GetSelection());
        EndModal(wxID_OK);
    });
    OnInitDialog();
}

void CRelationsWnd::SelectRow(int row)
{
    // Must come first, because GetScenes below answers for the row selected in the model.
    m_model.SelectRow(row);
    // The old synopsis belonged to a scene of the previous character; it stays empty until a scene
    // is picked.
    m_synopsis->Clear();
    m_scenes->Clear();
    for (const CRelationsDlg::SCENE& s : m_model.GetScenes())
        m_scenes->Append(ToWx(s.text));
}

void CRelationsWnd::SelectScene(int index)
{
    m_model.SelectScene(index);
    m_synopsis->SetValue(ToWx(m_model.GetSynopsis()));
}
