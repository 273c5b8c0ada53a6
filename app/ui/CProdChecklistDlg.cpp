/*
 * Shows the production steps as a check list beside a description and a button that takes the user
 * to the place for the selected step. The document holds a single progress number, and the check
 * marks are redrawn from it after each click, so the list keeps no state of its own. The window is
 * modeless and tells the document once when it goes away, either from Destroy or from the
 * destructor, with m_told recording that this was done.
 */
#include "app/ui/CProdChecklistDlg.h"

#include "app/ProdChecklist.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/DialogLayout.h"
#include "content/CElement.h"
#include "content/CElementList.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The list of the steps; the dialog decides what a click on a check means.
class CStepList : public CMyCheckListBox {
public:
    CStepList(wxWindow* parent) : CMyCheckListBox(parent, 1212, AUTOCHECKBOX)
    {
        // Items are added in step order, so a list index can be used as a step number throughout
        // the dialog.
        for (int step = 0; step < ChecklistStepCount; step++)
            AddString(ChecklistItemText(step));
    }
    // The items are fixed when the list is built, so there is nothing to refill or to follow in
    // the document.
    void Fill() override {}
    void OnDocUpdate(LPARAM, void*) override {}
};

// The first resource of an element type, or null.
CElement* FirstResourceOfType(CTaviDoc& doc, int type)
{
    CElementList& list = doc.GetResourceList();
    // Nodes without an element are passed over. The element returned still belongs to the
    // document's list.
    for (ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n))
        if (n->element && n->element->GetType() == type)
            return n->element;
    return nullptr;
}

} // namespace

CProdChecklistDlg::CProdChecklistDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
    : CMyDialog(parent, 375, "Production Checklist", app), m_doc(doc)
{
    SetHelpTopic(54);
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_list = new CStepList(this);
    m_list->SetMinSize(FromDIP(wxSize(420, 340)));
    content->Add(m_list, 1, wxEXPAND);
    content->Add(new wxStaticText(this, wxID_ANY, "Description:"), 0, wxTOP, FromDIP(int(DLG_GAP)));
    m_description = new wxTextCtrl(this, 1546, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(420, 150)),
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    content->Add(m_description, 0, wxEXPAND | wxTOP, FromDIP(2));
    auto* goThere = new wxButton(this, 1342, "&Go There");
    content->Add(goThere, 0, wxTOP, FromDIP(int(DLG_GAP)));
    SetContent(content, {{wxID_CANCEL, "Close"}, {wxID_HELP, "&Help"}});
    goThere->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGoThere(); });
    // A modeless window: Close (and Escape) destroy it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CANCEL);
    // Closing the window from its frame takes the same path as the Close button, so the position
    // is stored and the document told either way.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
    m_list->Bind(EVT_CHECKLIST_CHANGE, [this](wxCommandEvent& e) { OnCheckChanged(e.GetInt()); });
    ShowProgress();
    const int progress = m_doc.GetChecklistProgress();
    // Opens on the first step not yet done: with a progress of 3 that is step 3, the fourth item.
    // When all are done nothing is selected.
    m_list->SetSelection(progress < ChecklistStepCount ? progress : wxNOT_FOUND);
    OnSelectionChanged();
    OnInitDialog();
}

// After Destroy has run m_told is set and nothing is left to do here. The position is stored only
// in Destroy.
CProdChecklistDlg::~CProdChecklistDlg()
{
    // Destroyed with its frame: the document must not keep the pointer.
    if (!m_told)
        m_doc.OnDocWindowDestroyed(this);
}

void CProdChecklistDlg::ShowProgress()
{
    const int progress = m_doc.GetChecklistProgress();
    // Progress counts the finished steps from the top: a value of 3 checks steps 0, 1 and 2 and
    // clears the rest.
    for (int step = 0; step < ChecklistStepCount; step++)
        m_list->SetCheck(step, step < progress ? 1 : 0);
}

void CProdChecklistDlg::OnSelectionChanged()
{
    m_description->ChangeValue(ToWx(ChecklistDescription(m_list->GetSelection())));
}

void CProdChecklistDlg::OnCheckChanged(int step)
{
    if (step < 0 || step >= ChecklistStepCount)
        return;
    const int progress = m_doc.GetChecklistProgress();
    // The list has already changed the mark when this runs, so GetCheck gives the state the user
    // asked for. A negative result means the change is refused.
    const int next = ChecklistCheckChange(progress, step, m_list->GetCheck(step) != 0);
    if (next < 0) {
        AfxMessageBox("Items must be checked in order.", MB_ICONEXCLAMATION);
    } else if (next != progress) {
        // The document is marked as modified only when the number really changes.
        m_doc.SetChecklistProgress(next);
        m_doc.SetModifiedFlag(TRUE);
    }
    // Runs after a refusal as well, which takes back the mark the click made.
    ShowProgress();
}

void CProdChecklistDlg::OnGoThere()
{
    // The selected step counts here, whether or not it is checked or next in order.
    const int step = m_list->GetSelection();
    if (step < 0 || step >= ChecklistStepCount)
        return;
    const CHECKLIST_TARGET target = ChecklistTarget(step);
    // Such a step has no window arrangement to go to, so a message is shown and the views stay as
    // they are.
    if (!target.arrange) {
        AfxMessageBox(ChecklistTrackingMessage(m_doc.IsTrackingMode()), MB_ICONINFORMATION);
        return;
    }
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!frame)
        return;
    frame->ApplyPreset(target.preset);
    // Stops at the first scene paragraph; in a script without one the current paragraph is left
    // alone.
    if (target.firstScene)
        for (CParagraph* p = m_doc.GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == PT_SCENE) {
                m_doc.UpdateCurrentPara(nullptr, p);
                break;
            }
    if (target.sheetKind) {
        // The first resource of the kind is made current before its sheet is opened. If there is
        // none, the sheet is opened all the same.
        if (CElement* first = FirstResourceOfType(m_doc, target.sheetKind))
            m_doc.SetCurrentResourceElement(nullptr, first);
        m_doc.OpenPropertySheet(target.sheetKind, false);
    } else {
        m_doc.OpenPropertySheet(0, false);
    }
    if (target.command)
        frame->PostCommand(int(target.command));
}

bool CProdChecklistDlg::Destroy()
{
    // The flag is set before the document is told, so neither a repeated Destroy nor the
    // destructor that follows reports the window a second time.
    if (!m_told) {
        m_told = true;
        StorePosition();
        m_doc.OnDocWindowDestroyed(this);
    }
    return CMyDialog::Destroy();
}
