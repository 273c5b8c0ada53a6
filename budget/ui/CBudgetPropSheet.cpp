/*
 * Runs the budget window: a modeless sheet that shows one unit's budget at a time and the frame
 * its pages share. The pages hold no budget of their own but ask the sheet for it, so changing it
 * in one place changes it for all. The budget is activated when it is shown or the window comes to
 * the front, and deactivated when it is replaced or the window loses activation or ends. The page
 * in front is refreshed at once, while the others catch up when their tab is chosen. Document
 * hints, undo places and file dialogs also pass through here.
 */
#include "budget/ui/CBudgetPropSheet.h"

#include "app/FileDialogs.h"
#include "app/schedule/CUnitPicker.h"
#include "app/ui/CMyIconButton.h"
#include "app/ui/ToolbarBitmaps.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/ui/CAcctStatic.h"
#include "budget/ui/CBudgetAccountsPage.h"
#include "budget/ui/CBudgetEntryPage.h"
#include "budget/ui/CBudgetListPages.h"
#include "budget/ui/CBudgetTreeCtrl.h"
#include "common/Diagnostics.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Exceptions.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/WxStrings.h"
#include "production/CUnit.h"
#include "resources/CommandIds.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// ---- the pages' shared frame

CBudgetPropSheet& CBudgetPage::Sheet() const { return *static_cast<CBudgetPropSheet*>(GetSheet()); }

// Null before the page is in a sheet and when no unit has a budget, so callers must test it.
CBudget* CBudgetPage::Budget() const { return GetSheet() ? Sheet().GetBudget() : nullptr; }

// SetBudget and Activated refresh only the page in front, so a hidden page may be out of date
// until this runs.
bool CBudgetPage::OnSetActive()
{
    RefreshPage();
    return true;
}

// Each id in the list is both the button's picture and the command OnStripButton receives. An
// ID_EDIT_UNDO entry marks where the Undo and Redo pair goes; without one the pair comes at the
// end, before Help.
wxBoxSizer* CBudgetPage::MakeStrip(const std::vector<std::pair<int, CString>>& buttons, bool undo)
{
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    strip->Add(new wxStaticText(this, wxID_ANY, "Unit:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    m_units = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(160), -1));
    m_units->SetName("units");
    m_units->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        // A picker filled afresh for the same unit turns the chosen position into a unit. If the
        // position stands for none, FillUnitPicker puts the box back on the unit shown.
        CUnitPicker picker(m_doc);
        picker.FillUnits(Sheet().GetBudgetUnit());
        if (CUnit* unit = picker.Pick(e.GetSelection()))
            Sheet().SetBudget(unit->GetBudget());
        else
            FillUnitPicker();
    });
    strip->Add(m_units, 0, wxALIGN_CENTER_VERTICAL);
    strip->AddStretchSpacer();
    auto add = [&](int id, int icon, const CString& tip) {
        auto* b = new CMyIconButton(this, id);
        b->SetupButton(icon, tip);
        strip->Add(b, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
        return b;
    };
    auto addUndo = [&] {
        m_undo = add(wxID_UNDO, ID_EDIT_UNDO, "Undo");
        m_redo = add(wxID_REDO, ID_EDIT_REDO, "Redo");
        // The count is tested at the click because the button's state dates from the last
        // UpdateUndoRedoButtons.
        m_undo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            if (!m_doc.GetUndoGroupCount())
                PlayWaveSound(SOUND_ERROR);
            else
                m_doc.OnEditUndo();
        });
        m_redo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            if (!m_doc.GetRedoGroupCount())
                PlayWaveSound(SOUND_ERROR);
            else
                m_doc.OnEditRedo();
        });
    };
    for (const auto& [id, tip] : buttons) {
        if (id == ID_EDIT_UNDO) {
            if (undo)
                addUndo();
            // Clearing the flag keeps the pair from being added a second time after the loop.
            undo = false;
            continue;
        }
        CMyIconButton* b = add(wxID_ANY, id, tip);
        b->SetName(ToWx(tip));
        m_stripButtons.emplace_back(id, b);
        // A structured binding cannot be captured by a lambda before C++20, so the id is copied to
        // a plain variable.
        const int icon = id;
        if (id == ID_FILE_PRINT_PREVIEW)
            b->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PreviewBudget(); });
        else
            b->Bind(wxEVT_BUTTON, [this, icon](wxCommandEvent&) { OnStripButton(icon); });
    }
    if (undo)
        addUndo();
    add(wxID_HELP, 480, "Show Help for This Page");
    return strip;
}

// Lays out the strip, then the tree with a column beside it, then m_below and the account row. The
// returned side column and m_below are empty, for the calling page to fill.
wxBoxSizer* CBudgetPage::MakeTreeFrame(const std::vector<std::pair<int, CString>>& buttons, int treeId, int rowId)
{
    const int gap = FromDIP(6);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(MakeStrip(buttons), 0, wxEXPAND | wxALL, gap);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    m_tree = new CBudgetTreeCtrl(this, treeId, m_doc);
    m_tree->SetMinSize(wxSize(FromDIP(380), FromDIP(340)));
    body->Add(m_tree, 1, wxEXPAND | wxRIGHT, gap);
    auto* side = new wxBoxSizer(wxVERTICAL);
    body->Add(side, 0, wxEXPAND);
    page->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);
    m_below = new wxBoxSizer(wxVERTICAL);
    page->Add(m_below, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    m_row = new CAcctStatic(this, rowId);
    page->Add(m_row, 0, wxEXPAND | wxALL, gap);
    SetSizer(page);
    return side;
}

// Undo, Redo and Help are not kept in m_stripButtons, so asking for them gives null.
CMyIconButton* CBudgetPage::GetStripButton(int icon) const
{
    for (const auto& [id, button] : m_stripButtons)
        if (id == icon)
            return button;
    return nullptr;
}

void CBudgetPage::FillUnitPicker()
{
    if (!m_units)
        return;
    CUnitPicker picker(m_doc);
    picker.FillUnits(IsMade() ? Sheet().GetBudgetUnit() : nullptr);
    m_units->Clear();
    for (int i = 0; i < picker.GetCount(); i++)
        m_units->Append(ToWx(picker.GetText(i)));
    if (picker.GetSelection() >= 0)
        m_units->SetSelection(picker.GetSelection());
    m_units->Enable(picker.IsEnabled());
}

// A strip made without undo has neither button, and since both are made together, testing m_undo
// covers m_redo. The text is emptied in between so that the undo step's text cannot show up on
// Redo.
void CBudgetPage::UpdateUndoRedoButtons()
{
    if (!m_undo)
        return;
    CString text;
    const bool canUndo = m_doc.GetUndoGroupCount() > 0;
    const bool canRedo = m_doc.GetRedoGroupCount() > 0;
    if (canUndo)
        m_doc.GetUndoMenuText(text);
    m_undo->Enable(canUndo);
    m_undo->SetTipText(canUndo ? text : CString("Undo"));
    text.Empty();
    if (canRedo)
        m_doc.GetRedoMenuText(text);
    m_redo->Enable(canRedo);
    m_redo->SetTipText(canRedo ? text : CString("Redo"));
}

void CBudgetPage::PreviewBudget()
{
    CUnit* unit = Sheet().GetBudgetUnit();
    if (!unit) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    // The current account is noted before the report and set again after it, so the preview does
    // not move the user's place.
    auto* current = static_cast<CBudgetAcct*>(m_doc.GetCurrentBudgetAcct());
    m_doc.ShowBudgetReport(unit);
    m_doc.SetCurrentBudgetAcct(current);
}

// Returns an empty path when the user cancels. The remembered name is only read here; the caller
// stores the new one.
CString CBudgetPage::AskOpenFile(const char* title, const char* filter, const CString& remembered)
{
    FILE_DIALOG_REQUEST request;
    request.title = title;
    request.defaultName = remembered;
    request.filters = {filter};
    const FILE_DIALOG_ANSWER answer = RunFileDialog(request);
    return answer.ok ? answer.path : CString();
}

void CBudgetPage::SaveFile(const char* title, const char* filter, CString& remembered,
                           const std::function<void(const CString&)>& save)
{
    FILE_DIALOG_REQUEST request;
    request.open = false;
    request.title = title;
    request.defaultName = remembered;
    request.filters = {filter};
    const FILE_DIALOG_ANSWER answer = RunFileDialog(request);
    if (!answer.ok)
        return;
    // The name is remembered only after the save returns. If it throws a CException, the message
    // is shown and the old name stays.
    try {
        save(answer.path);
        remembered = answer.path;
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    }
}

// ---- the window

CBudgetPropSheet::CBudgetPropSheet(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
    : CPropertySheet(parent, "Budget", app, NOTEBOOK), m_doc(doc)
{
    SetWindowStyleFlag(GetWindowStyleFlag() | wxMINIMIZE_BOX);
    // The order of these calls fixes the page indexes, on which the tab pictures, PAGE_ENTRIES and
    // the page number given to ShowUndoPlace depend.
    AddPage(new CBudgetEntryPage(doc));
    AddPage(new CBudgetAccountsPage(doc));
    AddPage(new CBudgetResourcePage(doc));
    AddPage(new CBudgetTokensPage(doc));
    AddPage(new CBudgetFringePage(doc));
    // Tab i shows picture i.
    if (wxBookCtrlBase* tabs = GetBook()) {
        wxVector<wxBitmapBundle> images;
        for (int i = 0; i < GetPageCount(); i++)
            images.push_back(wxBitmapBundle(TabImage(TAB_IMAGES_BUDGET, i, GetContentScaleFactor())));
        tabs->SetImages(images);
        // Wide enough for every tab with its picture, so that none scrolls out of sight.
        int width = 0;
        for (int i = 0; i < GetPageCount(); i++) {
            tabs->SetPageImage(size_t(i), i);
            // Each tab gets its text's width plus 88 DIPs, so the five tabs need 440 pixels beyond
            // their texts at 100% scaling.
            width += tabs->GetTextExtent(tabs->GetPageText(size_t(i))).x + FromDIP(16 + 2 * 8 + 56);
        }
        tabs->SetMinSize(wxSize(width, -1));
    }
    RememberPage("dialogpos", "bpg");
    SetPositionKeys("bpgx", "bpgy");
    Bind(wxEVT_ACTIVATE, &CBudgetPropSheet::OnActivate, this);
    if (CUnit* unit = doc.GetUnit(0))
        m_budget = unit->GetBudget();
    if (m_budget)
        m_budget->Activate();
    UpdateTitle();
    // Runs when the window ends. The budget is released before the document is told that the
    // window is gone.
    ShowModeless([this] {
        if (m_budget && m_budget->IsActive())
            m_budget->Deactivate();
        m_budget = nullptr;
        m_doc.OnDocWindowDestroyed(this);
    });
    UpdateUndoRedoButtons();
}

// The end reads the sheet's own budget: told here, while it is still there.
CBudgetPropSheet::~CBudgetPropSheet() { TellDestroyed(); }

CUnit* CBudgetPropSheet::GetBudgetUnit() const { return m_budget ? m_doc.FindBudgetUnit(m_budget) : nullptr; }

void CBudgetPropSheet::UpdateTitle()
{
    if (CUnit* unit = GetBudgetUnit())
        SetTitle("Budget: " + ToWx(unit->GetUnitName()));
}

// Returns false if the budget is already shown. The old budget is deactivated before the new one
// is activated, and the current account is cleared because it belonged to the old one. Null is
// allowed and leaves the window without a budget.
bool CBudgetPropSheet::SetBudget(CBudget* budget)
{
    if (budget == m_budget)
        return false;
    if (m_budget && m_budget->IsActive())
        m_budget->Deactivate();
    m_budget = budget;
    if (m_budget)
        m_budget->Activate();
    m_doc.SetCurrentBudgetAcct(nullptr);
    UpdateTitle();
    if (CBudgetPage* page = GetBudgetPage(GetActiveIndex()); page && page->IsMade())
        page->RefreshPage();
    return true;
}

// Units may have changed while another window was in front. A budget that no unit holds any more
// is dropped without being deactivated, and the first unit's budget takes its place. With no
// units, nothing is refreshed.
void CBudgetPropSheet::Activated()
{
    if (m_budget && !m_doc.FindBudgetUnit(m_budget))
        m_budget = nullptr;
    if (!m_budget)
        if (CUnit* unit = m_doc.GetUnit(0))
            m_budget = unit->GetBudget();
    if (!m_budget)
        return;
    m_budget->Activate();
    if (CBudgetPage* page = GetBudgetPage(GetActiveIndex()); page && page->IsMade())
        page->RefreshPage();
    UpdateTitle();
}

void CBudgetPropSheet::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!m_tabsDressed) {
        m_tabsDressed = true;
        if (auto* tabs = dynamic_cast<wxNotebook*>(GetBook()))
            tabs->SetPadding(wxSize(FromDIP(8), FromDIP(5)));
    }
    if (event.GetActive()) {
        Activated();
        return;
    }
    if (m_budget && m_budget->IsActive())
        m_budget->Deactivate();
    // Pages that were never shown have no controls yet and are passed over.
    for (int i = 0; i < GetPageCount(); i++)
        if (GetBudgetPage(i)->IsMade())
            GetBudgetPage(i)->OnWindowDeactivated();
    Refresh();
}

void CBudgetPropSheet::UpdateUndoRedoButtons()
{
    if (CBudgetPage* page = GetBudgetPage(GetActiveIndex()); page && page->IsMade())
        page->UpdateUndoRedoButtons();
}

void CBudgetPropSheet::DestroyDocWindow() { Destroy(); }

// Only for HINT_UNIT_BUDGET is the object known to be a budget, so the cast must stay inside this
// test.
void CBudgetPropSheet::OnBudgetHint(int code, void* object)
{
    if (code == HINT_UNIT_BUDGET) {
        SetBudget(static_cast<CBudget*>(object));
        return;
    }
    OnDocumentHint(code, object);
}

// Brings the user to where an undone or redone change was made. A page number out of range, such
// as -1, keeps the page in front, and the account is then selected on whichever page is shown.
void CBudgetPropSheet::ShowUndoPlace(int page, void* account)
{
    if (page >= 0 && page < GetPageCount() && page != GetActiveIndex())
        SetActivePage(page);
    m_doc.SetCurrentBudgetAcct(static_cast<CBudgetAcct*>(account));
    if (CBudgetPage* shown = GetBudgetPage(GetActiveIndex()); shown && shown->IsMade())
        shown->SelectAccount(static_cast<CBudgetAcct*>(account));
}
