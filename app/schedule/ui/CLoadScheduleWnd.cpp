/*
 * Shows stored schedules in a list box and turns clicks into calls on the CLoadScheduleList passed
 * in by reference. That object holds the items, the selection, the note and the enabled state, and
 * the widgets only mirror it. The selection handler and the edit buttons change the model and then
 * call Refill, which redraws everything from it. Loading is the exception: it closes the dialog on
 * success and redraws nothing.
 */
#include "app/schedule/ui/CLoadScheduleWnd.h"

#include "document/CLoadScheduleList.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CLoadScheduleWnd::CLoadScheduleWnd(wxWindow* parent, CWinAppEx& app, CLoadScheduleList& list,
                                   std::function<bool(const CString&, const CString&, CString&)> ask)
    : CMyDialog(parent, IDD, ToWx(list.GetCaption()), app), m_schedules(list), m_ask(std::move(ask))
{
    m_list = new wxListBox(this, IDC_LIST, wxDefaultPosition, FromDIP(wxSize(240, 160)));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    struct BUTTON {
        int id;
        const char* label;
        std::function<void()> run;
    } const rows[] = {
        {IDC_LOAD, "&Load", [this] { OnLoad(); }},
        {IDC_DELETE, "&Delete", [this] {
             m_schedules.Delete();
             Refill();
         }},
        {IDC_RENAME, "&Rename", [this] {
             const int i = m_schedules.GetSelection();
             CString name = i >= 0 ? m_schedules.GetItems()[size_t(i)] : CString();
             // A trailing " *" is cut before the name is offered for editing, so "Plan A *" opens
             // as "Plan A". Otherwise the mark would go into the new name.
             if (name.GetLength() >= 2 && name.Right(2) == " *")
                 name = name.Left(name.GetLength() - 2);
             // The callback edits name in place. If it is unset or answers false, Rename is
             // skipped.
             if (m_ask && m_ask("Rename Schedule", "Enter the new name:", name))
                 m_schedules.Rename(name);
             Refill();
         }},
        {IDC_UP, "Move &Up", [this] {
             m_schedules.MoveUp();
             Refill();
         }},
        {IDC_DOWN, "Move D&n", [this] {
             m_schedules.MoveDown();
             Refill();
         }},
    };
    for (const BUTTON& b : rows) {
        auto* button = new wxButton(this, b.id, b.label);
        // The rows array dies with the constructor, so each handler keeps its own copy of the
        // function.
        button->Bind(wxEVT_BUTTON, [run = b.run](wxCommandEvent&) { run(); });
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, FromDIP(DLG_GAP));
    }
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        m_schedules.Select(e.GetSelection());
        Refill();
    });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnLoad(); });
    m_note = new wxStaticText(this, IDC_NOTE, ToWx(CLoadScheduleList::Note));
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_list, 1, wxEXPAND | wxRIGHT, FromDIP(DLG_MARGIN));
    top->Add(buttons, 0);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(top, 1, wxEXPAND);
    content->Add(m_note, 0, wxTOP, FromDIP(DLG_GAP));
    SetContent(content, {{wxID_CANCEL, "Close"}, {wxID_HELP, "&Help"}});
    Refill();
    OnInitDialog();
}

void CLoadScheduleWnd::Refill()
{
    m_list->Clear();
    for (const CString& item : m_schedules.GetItems())
        m_list->Append(ToWx(item));
    // SetSelection sends no wxEVT_LISTBOX, so the selection handler can call Refill without
    // looping.
    if (m_schedules.GetSelection() >= 0)
        m_list->SetSelection(m_schedules.GetSelection());
    for (int id : {IDC_LOAD, IDC_DELETE, IDC_RENAME, IDC_UP, IDC_DOWN})
        if (wxWindow* b = FindWindow(id))
            b->Enable(m_schedules.AreActionsEnabled());
    m_note->SetLabel(ToWx(m_schedules.GetNote()));
}

void CLoadScheduleWnd::OnLoad()
{
    // A false result leaves the dialog open with its list as it was.
    if (m_schedules.Load())
        EndModal(wxID_OK);
}
