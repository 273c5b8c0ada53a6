/*
 * Holds a scrolled form whose controls a subclass creates, and keeps them in step with the
 * document. The constructor makes the empty form; InitialUpdate, run later from the event loop,
 * has the controls created, then sets their fonts and fills them. Hints from the document come in
 * through OnUpdate, which passes them down the window tree to the check lists, combo boxes and
 * hint controls. A form that is off screen just notes in m_stale that it missed a hint, and
 * OnActivateView refills its controls later.
 */
#include "app/ui/CMyFormView.h"

#include "app/CTaviApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CCustomChkListDlg.h"
#include "app/ui/CElementComboBox.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/CMyComboBox.h"
#include "app/ui/CMyIconButton.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/COptDialog.h"
#include "app/ui/CommandMenus.h"
#include "common/Diagnostics.h"
#include "common/DrawHelpers.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <functional>

namespace {

// Every window below `root`, depth first.
void ForEachDescendant(wxWindow* root, const std::function<void(wxWindow*)>& visit)
{
    // The child list is walked live: a visitor must not create or destroy windows on the level
    // being walked.
    for (wxWindow* child : root->GetChildren()) {
        visit(child);
        ForEachDescendant(child, visit);
    }
}

// The edit boxes of a form show black on the program's edit colour (palette entry 32),
// except centred, right-aligned and read-only ones.
bool TakesEditColour(const wxTextCtrl* edit)
{
    return !edit->HasFlag(wxTE_CENTRE) && !edit->HasFlag(wxTE_RIGHT) && edit->IsEditable();
}

} // namespace

CMyFormView::CMyFormView(wxWindow* parent, CTaviDoc* doc, int dialogId)
    : CWxView(parent, doc), m_doc(doc), m_dialogId(dialogId)
{
    TraceStep("CMyFormView::OnCreate()");
    m_form = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
    m_form->SetScrollRate(FromDIP(8), FromDIP(8));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_form, 1, wxEXPAND);
    SetSizer(sizer);
    m_form->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { TrackCommandMenu(this, ViewSwitchMenu(true)); });
    // The close button is in no sizer, so it is placed by hand at each new size. Skip leaves the
    // scrolled window its own handling of the size.
    m_form->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        PlaceCloseButton();
        e.Skip();
    });
    OnCommand(ID_VIEW_FONT, [] { ShowOptionsDialog(OPT_FONT_FORMS); });
    OnCommand(ID_FONT_ENLARGE, [] {
        if (CTaviApp* app = GetTaviApp())
            app->StepFontSize(FORM_FONT_AREA, +1);
    });
    OnCommand(ID_FONT_REDUCE, [] {
        if (CTaviApp* app = GetTaviApp())
            app->StepFontSize(FORM_FONT_AREA, -1);
    });
    OnCommand(ID_CUSTOMIZE_CHECKLIST, [this] { CustomizeChecklist(); });
    // The subclass is complete by the time the loop runs again.
    CallAfter([this] { InitialUpdate(); });
}

void CMyFormView::BuildForm(std::vector<FORM_ROW> rows)
{
    // Nothing is laid out or filled here; InitialUpdate does both once the controls exist.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_builder.Build(m_form, std::move(rows)), 1, wxALL | wxEXPAND, FromDIP(int(DLG_MARGIN)));
    m_form->SetSizer(sizer);
}

void CMyFormView::BuildFormColumns(std::vector<FORM_ROW> head, std::vector<std::vector<FORM_ROW>> columns,
                                   const std::vector<int>& shares)
{
    const int margin = FromDIP(int(DLG_MARGIN)), gap = FromDIP(int(DLG_GAP));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (!head.empty()) {
        // The head keeps clear of the close button in the top right corner.
        auto* top = new wxBoxSizer(wxHORIZONTAL);
        top->Add(m_builder.Build(m_form, std::move(head)), 1, wxEXPAND);
        top->AddSpacer(FromDIP(24));
        sizer->Add(top, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, margin);
    }
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // A column without a share counts as 1: three columns with shares {2, 1} divide the width 2 :
    // 1 : 1. Each column but the first has a double gap on its left.
    for (size_t i = 0; i < columns.size(); i++)
        line->Add(m_builder.Build(m_form, std::move(columns[i])), i < shares.size() ? shares[i] : 1,
                  wxEXPAND | (i ? wxLEFT : 0), gap * 2);
    sizer->Add(line, 1, wxALL | wxEXPAND, margin);
    m_form->SetSizer(sizer);
}

std::vector<UINT> CMyFormView::GetContextMenuCommands()
{
    std::vector<UINT> ids;
    // Takes the same entries as the form's right-click menu; those with id 0 carry no command and
    // are left out.
    for (const MENU_ENTRY& entry : ViewSwitchMenu(true))
        if (entry.id)
            ids.push_back(entry.id);
    return ids;
}

void CMyFormView::CustomizeChecklist()
{
    if (!m_doc)
        return;
    // The dialog's result is not looked at: the items are saved below however it was closed.
    CCustomChkListDlg dlg(this, *m_doc);
    dlg.ShowModal();
    // What the dialog left becomes the checklist of the next new script too.
    for (int i = 0; i < CTaviDoc::ChecklistItemCount; i++)
        m_doc->SaveStructureChecklistItem(i);
}

// Turns the tabs to the card of the heading the current paragraph is, but only in detail mode
// without the breakdown, and only while one of the first three cards is showing. A user on a later
// card is left there.
void CMyFormView::FollowCurrentHeading()
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    CMyTabView* tabs = CMyTabView::OfView(this);
    if (!frame || !tabs || !m_doc || m_doc->GetCorrupt() || !frame->GetModeFlag(CNestedSplitter::MODE_DETAIL) ||
        frame->GetModeFlag(CNestedSplitter::MODE_BREAKDOWN) || tabs->GetSelectedIndex() > 2)
        return;
    // With the scene card showing, a current paragraph that is an act gives card 2. No paragraph,
    // or one of another type, gives -1 and the tabs stay.
    const CParagraph* para = m_doc->GetCurrentPara();
    const int card = !para                            ? -1
                     : para->GetType() == PT_SCENE    ? 0
                     : para->GetType() == PT_SEQUENCE ? 1
                     : para->GetType() == PT_ACT      ? 2
                                                      : -1;
    if (card < 0 || card == tabs->GetSelectedIndex())
        return;
    // The view active until now is remembered and made active again last, so following a heading
    // does not take the user out of the view being worked in.
    CWxView* active = frame->GetActiveView();
    tabs->SetSelection(size_t(card));
    frame->SetActiveView(tabs->GetView(card));
    frame->SetActiveView(active);
}

void CMyFormView::InitialUpdate()
{
    if (m_initialised)
        return;
    // Set before the form is created, so that a second call arriving meanwhile does not create the
    // controls twice.
    m_initialised = true;
    TraceStep("CMyFormView::OnInitialUpdate()");
    OnCreateForm();
    if (!m_close) {
        // Made last, so that it stands above the form's controls.
        m_close = new CMyIconButton(m_form, CLOSE_BUTTON_ID, wxDefaultPosition, FromDIP(wxSize(18, 18)));
        m_close->SetupButton(236, CString());
        m_close->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
            if (CMainFrame* frame = CMainFrame::GetMainFrame())
                frame->ExecuteCommand(ID_CLOSE_PANE);
        });
    }
    // Both calls walk the form's existing windows, so they have to come after OnCreateForm.
    RecreateFonts();
    RefreshControls();
}

void CMyFormView::PlaceCloseButton()
{
    // The button does not exist yet when the first size events come. At 22 from the right edge and
    // 18 wide, it keeps 4 units of margin.
    if (m_close)
        m_close->Move(m_form->GetClientSize().x - FromDIP(22), FromDIP(1));
}

void CMyFormView::RecreateFonts()
{
    CTaviApp* app = GetTaviApp();
    if (!app)
        return;
    int size = 0;
    const CString face = app->LoadFontInfo(FORM_FONT_AREA, size);
    // A stored size of 0 or less falls back to 10 points.
    const wxFont font(wxFontInfo(size > 0 ? size : 10).FaceName(ToWx(face)));
    const COLORREF edit = ResolvePaletteColor(0x01000000u | 32u);
    m_form->SetFont(font);
    ForEachDescendant(m_form, [&](wxWindow* w) {
        // The close button keeps its own font.
        if (w == m_close)
            return;
        w->SetFont(font);
        if (auto* text = dynamic_cast<wxTextCtrl*>(w); text && TakesEditColour(text)) {
            text->SetBackgroundColour(wxColour(GetRValue(edit), GetGValue(edit), GetBValue(edit)));
            text->SetForegroundColour(*wxBLACK);
        }
    });
    // A new font changes the space the controls need, so they are laid out before FitInside takes
    // the scroll range from them. Scroll bars may come or go with that and change the client
    // width, so the close button is placed after both.
    m_form->Layout();
    m_form->FitInside();
    PlaceCloseButton();
    m_form->Refresh();
}

void CMyFormView::RefreshControls()
{
    // The values bound in the rows go to the window first; the lists and combo boxes are then
    // filled from the document's side.
    m_builder.TransferDataToWindow();
    ForEachDescendant(m_form, [](wxWindow* w) {
        if (auto* list = dynamic_cast<CMyCheckListBox*>(w))
            list->Fill();
        else if (auto* combo = dynamic_cast<CMyComboBox*>(w)) {
            // An element box has its list reset before Fill runs on it.
            if (auto* bound = dynamic_cast<CElementComboBox*>(combo))
                bound->ResetList();
            combo->Fill();
        } else if (auto* control = dynamic_cast<IFormHintControl*>(w))
            control->RefreshFromDocument();
    });
}

void CMyFormView::OnActivateView()
{
    if (m_stale && m_initialised) {
        // Cleared before the refresh, so that a hint missed while it runs can mark the form stale
        // again.
        m_stale = false;
        RefreshControls();
    }
}

void CMyFormView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    // The hint and its object are not kept, only the fact that one came. Before InitialUpdate
    // there is nothing to refill, so the form is not marked.
    if (m_initialised && !IsShownOnScreen()) {
        m_stale = true;
        return;
    }
    if (hint == HINT_PARA_TEXT && m_doc && object) {
        // A change of the current heading is told as the change of that heading.
        auto* para = static_cast<CParagraph*>(object);
        // Translated before anything is passed on, so the controls and the end of this method see
        // the same hint. New text in the current scene's heading goes out as HINT_CURRENT_SCENE;
        // in another scene's heading it stays HINT_PARA_TEXT. A cue is not compared with a current
        // one.
        const int type = para->GetType();
        if (type == PT_SCENE && para == m_doc->GetCurrentScene())
            hint = HINT_CURRENT_SCENE;
        else if (type == PT_ACT && para == m_doc->GetCurrentAct())
            hint = HINT_CURRENT_ACT;
        else if (type == PT_SEQUENCE && para == m_doc->GetCurrentSequence())
            hint = HINT_CURRENT_SEQUENCE;
        else if (type == PT_CUE)
            hint = HINT_CURRENT_CHARACTER;
    }
    // The control that made the change is passed over, so its own hint does not come back to it
    // while the user is in it; windows inside it are still visited. Hint 0 just repaints, without
    // refilling.
    ForEachDescendant(m_form, [&](wxWindow* w) {
        if (w == sender)
            return;
        if (hint == 0)
            w->Refresh();
        else if (auto* list = dynamic_cast<CMyCheckListBox*>(w))
            list->OnDocUpdate(hint, object);
        else if (auto* combo = dynamic_cast<CMyComboBox*>(w))
            combo->OnDocUpdate(hint, object);
        else if (auto* control = dynamic_cast<IFormHintControl*>(w))
            control->OnDocUpdate(hint, object);
    });
    // The form's own answer comes after its controls have had the hint. For HINT_LAYOUT_OR_FONT
    // the object is no address but the number of the font area, so changes to other areas' fonts
    // leave this form alone.
    if (hint == 0)
        Refresh();
    else if (hint == HINT_REVISION_MODE)
        RefreshControls();
    else if (hint == HINT_LAYOUT_OR_FONT && reinterpret_cast<intptr_t>(object) == FORM_FONT_AREA)
        RecreateFonts();
    else if (hint == HINT_CURRENT_SCENE || hint == HINT_CURRENT_SEQUENCE || hint == HINT_CURRENT_ACT)
        FollowCurrentHeading();
}
