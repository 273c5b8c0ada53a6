/*
 * Builds the three breakdown forms for the current scene: scene headers, cast, and other resources
 * with their quantities. Each form assembles rows of controls in OnCreateForm, starting from one
 * shared set of head buttons, and the lists pull their lines from the document through callbacks.
 * Clicks turn into document commands or a new current element; the form then refills its controls
 * from the document, so what is shown is what was stored. Document hints arrive in OnUpdate and
 * refresh the affected texts, selections or lists. Controls exist only after OnCreateForm has run,
 * so code that a hint can reach looks them up and checks for null first.
 */
#include "app/production/ui/CBreakdownForms.h"

#include "app/production/BreakdownLists.h"
#include "app/production/ui/CResourceDialogs.h"
#include "app/production/ui/CResourceLists.h"
#include "app/schedule/ui/CUnitComboCtrl.h"
#include "app/story/StoryFormCommands.h"
#include "app/story/ui/StoryFormHelpers.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ElementFormRows.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "document/IStoryDialogs.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"
#include "resources/CommandIds.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {

// Looked up again on every use and not stored, so that callbacks follow the document when its
// current page changes. The answer is null without a document or a current page, and callers test
// for that.
CBreakdownPage* CurrentPage(const CTaviDoc* doc)
{
    return doc ? static_cast<CBreakdownPage*>(doc->GetCurrentBreakdownPage()) : nullptr;
}

// The explorer of the class comes forward and goes to the document's current element.
void SyncExplorer(const char* viewClass)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // The tab has to come forward before the sync command is sent. Without a main frame, or when
    // no tab of that class can be activated, the error sound is the only answer.
    if (frame && frame->ActivateViewTab(viewClass))
        frame->ExecuteCommand(ID_SYNC_EXPLORER);
    else
        PlayWaveSound(SOUND_ERROR);
}

// The script view's selection when it lies within one paragraph.
CString SelectionInParagraph(CTaviDoc* doc)
{
    const DocPos& a = doc->GetSelStart();
    const DocPos& b = doc->GetSelEnd();
    // Character indexes can only be compared within one paragraph, so a selection across
    // paragraphs counts as no selection.
    if (a.IsEmpty() || b.IsEmpty() || a.GetParagraph() != b.GetParagraph())
        return CString();
    // The selection may run backwards: a start of 12 and an end of 5 give from 5, to 12 and a
    // range of 7 characters. Equal indexes give an empty string.
    const int from = std::min(a.GetCharIndex(), b.GetCharIndex());
    const int to = std::max(a.GetCharIndex(), b.GetCharIndex());
    return to > from ? a.GetParagraph()->GetTextRange(from, to - from) : CString();
}

// Properties (Shift+F4, 33128): the property sheet of the kind, opened or closed; the
// command carries a check mark while that sheet is open.
void AnswerProperties(CMyFormView* form, CTaviDoc* doc, int kind)
{
    // The callbacks keep the plain document pointer, so the document has to outlive the form.
    form->OnCommand(ID_RESOURCE_PROPERTIES, [doc, kind] { doc->OpenPropertySheet(kind, true); });
    // Qualified with CCmdTarget because the view's own OnUpdate, the one that takes hints, hides
    // this overload.
    form->CCmdTarget::OnUpdate(ID_RESOURCE_PROPERTIES, [doc, kind](CCmdUI& ui) { ui.SetCheck(doc->IsPropertySheetChecked(kind) ? 1 : 0); });
    // The key goes through the main frame as a command, so it takes the same way as a menu choice.
    // The modifiers must be exactly Shift; any other key is skipped, or the focused control would
    // never receive it.
    form->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& e) {
        CMainFrame* frame = CMainFrame::GetMainFrame();
        if (e.GetKeyCode() == WXK_F4 && e.GetModifiers() == wxMOD_SHIFT && frame)
            frame->ExecuteCommand(ID_RESOURCE_PROPERTIES);
        else
            e.Skip();
    });
}

FORM_ROW StaticRow(int id, unsigned flags = 0)
{
    // The single space only holds the place until RefreshTexts sets the real text. FF_WIDE is
    // added to whatever flags the caller passes.
    return {.id = id, .kind = FK_STATIC, .label = " ", .flags = flags | FF_WIDE};
}

} // namespace

// The first icon button opens a new row and the others join it with FF_SAME_ROW. The forms append
// their own buttons with the same flag, so they continue this row only while it stays last in the
// list. The help topic is read at the click, not here, so it may be set at any time before that.
std::vector<FORM_ROW> BreakdownHeadButtons(CMyFormView* form, CTaviDoc* doc)
{
    return {
        ElementLabelRow(1451, EF_NAME, HINT_CURRENT_SCENE, doc),
        IconButtonRow(1037, 326, "Prior Scene", [doc] { doc->GotoPrevHeading(PT_SCENE); }),
        IconButtonRow(1036, 327, "Next Scene", [doc] { doc->GotoNextHeading(PT_SCENE); }, FF_SAME_ROW),
        IconButtonRow(1478, 403, "Print / Preview Breakdown Pages", [doc] { doc->ShowReport(1, 0); }, FF_SAME_ROW),
        IconButtonRow(1815, 480, CString(), [form] { ShowFormHelp(form->GetHelpTopic()); }, FF_SAME_ROW),
    };
}

// ---- scene header form

CBreakdownHeaders::CBreakdownHeaders(wxWindow* parent, CTaviDoc* doc) : CMyFormView(parent, doc, 1074)
{
    SetHelpTopic(17);
}

void CBreakdownHeaders::OnCreateForm()
{
    CTaviDoc* doc = GetTaviDoc();
    std::vector<FORM_ROW> head = BreakdownHeadButtons(this, doc);
    head.push_back(IconButtonRow(IDC_PRIOR_NOTE, 334, "Prior With Note", [doc] { doc->GotoPrevSceneWithNote(); }, FF_SAME_ROW));
    head.push_back(IconButtonRow(IDC_NEXT_NOTE, 333, "Next With Note", [doc] { doc->GotoNextSceneWithNote(); }, FF_SAME_ROW));
    head.push_back(IconButtonRow(IDC_RENAME_SET, 477, "Rename Set",
                                 [this, doc] { AskRenameSceneSet(*doc, static_cast<CView*>(this)); }, FF_SAME_ROW));
    // The factory replaces the stock combo box with the unit control. It is created with a
    // wxWidgets parent, which destroys its children, so nothing here deletes it.
    head.push_back({.id = IDC_UNIT, .kind = FK_COMBO, .label = "Unit:", .flags = FF_FIXED, .width = 180,
                    .make = [doc](wxWindow* p, const FORM_ROW& r) { return new CUnitComboCtrl(p, r.id, *doc); }});
    head.push_back(StaticRow(IDC_PAGE));
    head.push_back(StaticRow(IDC_LOCATION));
    const unsigned above = FF_LABEL_ABOVE | FF_GROW | FF_MULTILINE;
    const int page = HINT_CURRENT_BREAKDOWN_PAGE;
    // The head rows are moved away here, so any further row has to be added above this call.
    BuildFormColumns(std::move(head),
                     {{ElementEditRow(IDC_SYNOPSIS, "Scene Synopsis:", PF_SYNOPSIS, page, above, doc)},
                      {ElementEditRow(IDC_NOTES, "Production Notes:", PF_NOTES, page, above, doc)}},
                     {50, 50});
    // The two static lines exist only once the columns are built, so their first texts are set
    // last.
    RefreshTexts();
}

// Without a current page the text is empty. With ordinal 12 and sections "Day 2" it is " Bkdn Pg
// 12", five spaces and "Day 2"; with no sections it ends after the number.
CString CBreakdownHeaders::PageText() const
{
    const CBreakdownPage* page = CurrentPage(GetTaviDoc());
    if (!page)
        return CString();
    CString text = CString::Formatted(" Bkdn Pg %d", GetTaviDoc()->GetDetailOrdinal(page));
    // The chronological sections the scene's steps stand in.
    const CString sections = GetTaviDoc()->GetSceneSections(page);
    if (!sections.IsEmpty())
        text += "     " + sections;
    return text;
}

// A scene without a set and a set without a location path look the same: just the bare " Loc: "
// prefix.
CString CBreakdownHeaders::LocationText() const
{
    CTaviDoc* doc = GetTaviDoc();
    const CElement* set = doc->GetSceneSet(doc->GetCurrentScene());
    const CString path = set ? set->GetName(LF_SET_LOCATION_PATH) : CString();
    return path.IsEmpty() ? CString(" Loc: ") : " Loc:  " + path;
}

// Does nothing for a control that is not there, so a hint may call it before the form is built.
// The strings are handed to wxWidgets as UTF-8.
void CBreakdownHeaders::RefreshTexts()
{
    if (auto* text = GetForm().Find<wxStaticText>(IDC_PAGE))
        text->SetLabel(wxString::FromUTF8(PageText().Str()));
    if (auto* text = GetForm().Find<wxStaticText>(IDC_LOCATION))
        text->SetLabel(wxString::FromUTF8(LocationText().Str()));
}

void CBreakdownHeaders::RefreshControls()
{
    CMyFormView::RefreshControls();
    RefreshTexts();
}

void CBreakdownHeaders::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    CMyFormView::OnUpdate(sender, hint, object);
    // These are the hints on which the page number, the sections or the location are read again.
    // When PageText or LocationText begins to use other data, the hint for that data has to be
    // added here, or the line keeps its old text.
    switch (hint) {
    case HINT_STRING_CHANGED:
    case HINT_PARENT_LOCATION:
    case HINT_DEFERRED_OMITTED:
    case HINT_CURRENT_SCENE:
    case HINT_CURRENT_BREAKDOWN_PAGE:
    case HINT_CHRONO_INSERTED:
    case HINT_CHRONO_REMOVED: RefreshTexts(); break;
    default: break;
    }
}

// ---- cast form

CBreakdownCharacters::CBreakdownCharacters(wxWindow* parent, CTaviDoc* doc) : CMyFormView(parent, doc, 1075)
{
    SetHelpTopic(18);
    AnswerProperties(this, doc, ET_CHARACTER);
}

// The const_cast is needed because the form is reached through a non-const accessor; the lookup
// itself changes nothing. OnUpdate relies on a null answer while the control does not exist.
CResCheckListBox* CBreakdownCharacters::GetChecks() const { return const_cast<CBreakdownCharacters*>(this)->GetForm().Find<CResCheckListBox>(IDC_CHECKS); }
CResourceListBox* CBreakdownCharacters::GetCast() const { return const_cast<CBreakdownCharacters*>(this)->GetForm().Find<CResourceListBox>(IDC_CAST); }

void CBreakdownCharacters::OnCreateForm()
{
    CTaviDoc* doc = GetTaviDoc();
    std::vector<FORM_ROW> head = BreakdownHeadButtons(this, doc);
    head.push_back(IconButtonRow(IDC_SYNC, 391, "Sync Explorer", [] { SyncExplorer("CCharacterExplorerView"); }, FF_SAME_ROW));
    head.push_back(IconButtonRow(IDC_ALIASES, 362, "Character Aliases",
                                 [] {
                                     if (CMainFrame* frame = CMainFrame::GetMainFrame())
                                         frame->ExecuteCommand(ID_ALIASES);
                                 },
                                 FF_SAME_ROW));
    // Captured by value because the list sources keep it long after this function has returned. It
    // asks for the page at each call, so a change of scene needs no new source.
    auto hasPage = [doc] { return CurrentPage(doc) != nullptr; };
    const unsigned above = FF_LABEL_ABOVE | FF_GROW;
    BuildFormColumns(std::move(head),
                     {{{.id = IDC_CHECKS, .kind = FK_LIST, .label = "Check to add:", .flags = above,
                        .make = [doc, hasPage](wxWindow* p, const FORM_ROW& r) {
                            auto* list = new CResCheckListBox(p, r.id, doc);
                            list->SetSource([doc] { return breakdown::CastCheckLines(*doc, CurrentPage(doc)); }, hasPage);
                            return list;
                        }}},
                      {{.id = IDC_CAST, .kind = FK_LIST, .label = "Characters in this scene:", .flags = above,
                        .make = [doc, hasPage](wxWindow* p, const FORM_ROW& r) {
                            auto* list = new CResourceListBox(p, r.id, doc);
                            list->SetSource([doc] { return breakdown::PageCastLines(*doc, CurrentPage(doc)); }, hasPage);
                            return list;
                        }}}},
                     {50, 50});
    CResCheckListBox* checks = GetChecks();
    CResourceListBox* cast = GetCast();
    // Bound on the form window, which the list's command event reaches by travelling up through
    // the parents. Its integer is the index of the row that was clicked.
    GetFormWindow()->Bind(EVT_CHECKLIST_CHANGE, [this](wxCommandEvent& e) { ToggleCharacter(e.GetInt()); });
    // A selection in either list makes the character current in the document and selects the same
    // character in the other list. Losing the selection leaves both alone.
    checks->Bind(wxEVT_LISTBOX, [this, doc, checks, cast](wxCommandEvent&) {
        if (CElement* c = checks->GetSelectedElement()) {
            doc->SetCurrentCharacter(this, c);
            cast->SelectElement(c);
        }
    });
    cast->Bind(wxEVT_LISTBOX, [this, doc, checks, cast](wxCommandEvent&) {
        if (CElement* c = cast->GetSelectedElement()) {
            doc->SetCurrentCharacter(this, c);
            checks->SelectElement(c);
        }
    });
    // The casts give both lists one pointer type, which the braced list needs. A double click
    // relies on the selection handlers above to have made the character current.
    for (wxWindow* list : {static_cast<wxWindow*>(checks), static_cast<wxWindow*>(cast)})
        list->Bind(wxEVT_LISTBOX_DCLICK, [doc](wxCommandEvent&) { doc->OpenPropertySheet(ET_CHARACTER, true); });
    // Filled last, when the sources are set and both lists exist.
    checks->Fill();
    cast->Fill();
}

// Adds or removes by what the page holds, not by how the box is drawn. An index out of range or a
// missing page changes nothing.
void CBreakdownCharacters::ToggleCharacter(int index)
{
    CTaviDoc* doc = GetTaviDoc();
    CResCheckListBox* checks = GetChecks();
    CBreakdownPage* page = CurrentPage(doc);
    if (!checks || index < 0 || index >= checks->GetCount() || !page)
        return;
    // The cast is unchecked, so every line that CastCheckLines supplies must carry a CResource.
    auto* character = static_cast<CResource*>(checks->GetItemData(index));
    const CString name = character->GetName();
    // Only state 0 adds. Every other state removes, so a speaking character and one without lines
    // are treated alike.
    if (breakdown::CastCheckState(page, *character) == 0)
        doc->DoCmdAddSceneResource(CAT_CAST, name, 0);
    else
        doc->DoCmdRemoveSceneResource(CAT_CAST, name);
    // The list shows what the document holds now (a refused change puts the box back).
    checks->Fill();
    GetCast()->Fill();
}

void CBreakdownCharacters::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    CMyFormView::OnUpdate(sender, hint, object);
    // Keeps both lists on the document's current character when it is changed from elsewhere.
    if (hint == HINT_CURRENT_CHARACTER) {
        const CElement* c = GetTaviDoc()->GetCurrentCharacter();
        if (CResCheckListBox* checks = GetChecks())
            checks->SelectElement(c);
        if (CResourceListBox* cast = GetCast())
            cast->SelectElement(c);
    }
}

// ---- form of other resources

CBreakdownOther::CBreakdownOther(wxWindow* parent, CTaviDoc* doc) : CMyFormView(parent, doc, 1076)
{
    SetHelpTopic(19);
    AnswerProperties(this, doc, ET_RESOURCE);
    // F2 renames the current resource while the form has the focus.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // This handler is bound after the one for Shift+F4, and wxWidgets tries the latest first.
        // The Skip below is what lets Shift+F4 reach the earlier handler.
        if (e.GetKeyCode() == WXK_F2 && e.GetModifiers() == wxMOD_NONE)
            Rename();
        else
            e.Skip();
    });
}

void CBreakdownOther::Rename()
{
    CTaviDoc* doc = GetTaviDoc();
    CElement* resource = doc->GetCurrentResource();
    IStoryDialogs* dialogs = CTaviDoc::GetStoryDialogs();
    // Both are needed: a resource to rename and the dialog service to ask with.
    if (!resource || !dialogs) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    CString name = resource->GetName();
    if (!dialogs->AskText("Rename", "Enter new resource name:", name))
        return;
    // Trimmed before the test, so that a name of blanks alone counts as empty and renames nothing.
    name.Trim();
    if (!name.IsEmpty())
        doc->DoCmdSetString(this, resource, EF_NAME, name);
}

CResCheckListBox* CBreakdownOther::GetChecks() const { return const_cast<CBreakdownOther*>(this)->GetForm().Find<CResCheckListBox>(IDC_CHECKS); }
CResourceListBox* CBreakdownOther::GetList() const { return const_cast<CBreakdownOther*>(this)->GetForm().Find<CResourceListBox>(IDC_LIST); }
wxChoice* CBreakdownOther::GetCategoryChoice() const { return const_cast<CBreakdownOther*>(this)->GetForm().Find<wxChoice>(IDC_CATEGORY); }
wxSpinCtrl* CBreakdownOther::GetQuantity() const { return const_cast<CBreakdownOther*>(this)->GetForm().Find<wxSpinCtrl>(IDC_QTY); }

void CBreakdownOther::OnCreateForm()
{
    CTaviDoc* doc = GetTaviDoc();
    std::vector<FORM_ROW> head = BreakdownHeadButtons(this, doc);
    head.push_back(IconButtonRow(IDC_NEW, 256, "New Resource", [this] { NewResource(); }, FF_SAME_ROW));
    head.push_back(IconButtonRow(IDC_COPY, 262, "Copy Resources From Scene", [this] { CopyResources(); }, FF_SAME_ROW));
    head.push_back(IconButtonRow(IDC_SYNC, 391, "Sync Explorer",
                                 [this, doc] {
                                     // A selection in the check list wins over one in the page's
                                     // list. The resource is made current before the sync, because
                                     // the explorer goes to the document's current element.
                                     CElement* r = GetChecks()->GetSelectedElement();
                                     if (!r)
                                         r = GetList()->GetSelectedElement();
                                     doc->SetCurrentResource(this, r);
                                     SyncExplorer("CResourceExplorerView");
                                 },
                                 FF_SAME_ROW));
    auto hasPage = [doc] { return CurrentPage(doc) != nullptr; };
    const unsigned above = FF_LABEL_ABOVE | FF_GROW;
    BuildFormColumns(
        std::move(head),
        {{{.id = IDC_CATEGORY, .kind = FK_CHOICE, .label = "Category:", .flags = FF_LABEL_ABOVE},
          {.id = IDC_CHECKS, .kind = FK_LIST, .label = "Check to add:", .flags = above,
           .make = [this, doc, hasPage](wxWindow* p, const FORM_ROW& r) {
               auto* list = new CResCheckListBox(p, r.id, doc);
               // Captures the form and not the category, so each fill reads the m_category of that
               // moment. The second callback also demands a chosen category, -1 standing for none.
               list->SetSource([this, doc] { return breakdown::CategoryCheckLines(*doc, CurrentPage(doc), m_category); },
                               [this, hasPage] { return hasPage() && m_category >= 0; });
               return list;
           }}},
         {{.id = IDC_LIST, .kind = FK_LIST, .label = "Resources in this scene:", .flags = above,
           .make = [doc, hasPage](wxWindow* p, const FORM_ROW& r) {
               auto* list = new CResourceListBox(p, r.id, doc);
               list->SetSource([doc] { return breakdown::PageResourceLines(*doc, CurrentPage(doc)); }, hasPage);
               list->SetMenuEnabled(true);
               return list;
           }},
          {.id = IDC_QTY, .kind = FK_SPIN, .label = "Qty:", .range = {breakdown::MinQuantity, breakdown::MaxQuantity}}}},
        {50, 50});
    CResCheckListBox* checks = GetChecks();
    CResourceListBox* list = GetList();
    wxSpinCtrl* quantity = GetQuantity();
    quantity->SetRange(breakdown::MinQuantity, breakdown::MaxQuantity);
    GetFormWindow()->Bind(EVT_CHECKLIST_CHANGE, [this](wxCommandEvent& e) { ToggleResource(e.GetInt()); });
    GetCategoryChoice()->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        // The bounds test matters because the choice can show a notice that has no entry in
        // m_categories.
        const int i = e.GetSelection();
        if (i >= 0 && i < int(m_categories.size()))
            SetCategory(m_categories[size_t(i)]);
    });
    checks->Bind(wxEVT_LISTBOX, [this, doc, checks, list](wxCommandEvent&) {
        CElement* r = checks->GetSelectedElement();
        // Only elements of type ET_RESOURCE become the current resource; other rows and an empty
        // selection are ignored.
        if (r && r->GetType() == ET_RESOURCE) {
            doc->SetCurrentResource(this, r);
            list->SelectElement(r);
            UpdateQuantity();
        }
    });
    list->Bind(wxEVT_LISTBOX, [this, doc, checks, list](wxCommandEvent&) {
        auto* r = dynamic_cast<CResource*>(list->GetSelectedElement());
        if (r) {
            // Made current before SetCategory, which refills the check list and then selects the
            // document's current resource in it.
            doc->SetCurrentResource(this, r);
            if (r->GetCategory() != m_category)
                SetCategory(r->GetCategory());
            checks->SelectElement(r);
        }
        // Outside the test on purpose: with nothing selected the quantity box has to be reset and
        // disabled.
        UpdateQuantity();
    });
    for (wxWindow* w : {static_cast<wxWindow*>(checks), static_cast<wxWindow*>(list)})
        w->Bind(wxEVT_LISTBOX_DCLICK, [doc](wxCommandEvent&) { doc->OpenPropertySheet(ET_RESOURCE, true); });
    quantity->Bind(wxEVT_SPINCTRL, [this, quantity](wxSpinEvent&) { SetQuantity(quantity->GetValue()); });
    // Leaving the box stores its value too. The event is skipped first because the native control
    // needs it. A disabled box shows only the minimum as a filler, which must not be written to a
    // resource.
    quantity->Bind(wxEVT_KILL_FOCUS, [this, quantity](wxFocusEvent& e) {
        e.Skip();
        if (quantity->IsEnabled())
            SetQuantity(quantity->GetValue());
    });
    RefreshControls();
}

// Rebuilds the category choice and settles m_category. The current resource's category comes
// first, then the category already chosen, then the first in use. With categories 3 and 7 in use
// and 9 chosen, 3 is taken; with none in use the result is -1.
void CBreakdownOther::FillCategories()
{
    CTaviDoc* doc = GetTaviDoc();
    wxChoice* choice = GetCategoryChoice();
    if (!choice)
        return;
    m_categories = breakdown::UsedOtherCategories(*doc);
    // The current resource's category is chosen; else the one chosen stays when it can.
    if (const auto* r = dynamic_cast<const CResource*>(doc->GetCurrentResource()))
        if (r->GetType() == ET_RESOURCE)
            m_category = r->GetCategory();
    if (std::find(m_categories.begin(), m_categories.end(), m_category) == m_categories.end())
        m_category = m_categories.empty() ? -1 : m_categories.front();
    // The entries are added in the order of m_categories, so an index in the choice is also an
    // index in the vector. SetCategory and the choice handler depend on that.
    choice->Clear();
    for (int c : m_categories)
        choice->Append(wxString::FromUTF8(doc->GetCategoryName(c).Str()));
    if (m_categories.empty())
        choice->Append("Script contains no resources");
    const auto at = std::find(m_categories.begin(), m_categories.end(), m_category);
    // With no categories the search finds nothing, and index 0 then shows the notice added above.
    choice->SetSelection(at == m_categories.end() ? 0 : int(at - m_categories.begin()));
    choice->Enable(CurrentPage(doc) && !m_categories.empty());
}

void CBreakdownOther::SetCategory(int category)
{
    // Has to be set before the Fill below, because the list's source reads it. A category missing
    // from m_categories is still stored, but the choice keeps its selection.
    m_category = category;
    const auto at = std::find(m_categories.begin(), m_categories.end(), category);
    if (wxChoice* choice = GetCategoryChoice(); choice && at != m_categories.end())
        choice->SetSelection(int(at - m_categories.begin()));
    GetChecks()->Fill();
    GetChecks()->SelectElement(GetTaviDoc()->GetCurrentResource());
}

// The box is live only while the resource selected in the page's list is on the current page.
// Otherwise it shows the minimum and is disabled. Setting the value from code sends no spin event,
// so this does not lead back into SetQuantity.
void CBreakdownOther::UpdateQuantity()
{
    wxSpinCtrl* quantity = GetQuantity();
    CResourceListBox* list = GetList();
    if (!quantity || !list)
        return;
    const auto* r = dynamic_cast<const CResource*>(list->GetSelectedElement());
    const CBreakdownPage* page = CurrentPage(GetTaviDoc());
    const bool on = r && page && page->HasResource(r);
    quantity->SetValue(on ? breakdown::ClampQuantity(page->GetResourceCount(r)) : breakdown::MinQuantity);
    quantity->Enable(on);
}

void CBreakdownOther::RefreshControls()
{
    CMyFormView::RefreshControls();
    // Comes before the check list is filled, since it may change the category whose resources are
    // listed.
    FillCategories();
    if (CResCheckListBox* checks = GetChecks()) {
        checks->Fill();
        checks->SelectElement(GetTaviDoc()->GetCurrentResource());
    }
    UpdateQuantity();
}

// The same pattern as ToggleCharacter: the page decides between adding and removing, and the lists
// are then read again from the document. The quantity comes last because it depends on the
// selection in the refilled list.
void CBreakdownOther::ToggleResource(int index)
{
    CTaviDoc* doc = GetTaviDoc();
    CResCheckListBox* checks = GetChecks();
    CBreakdownPage* page = CurrentPage(doc);
    if (!checks || index < 0 || index >= checks->GetCount() || !page)
        return;
    auto* resource = static_cast<CResource*>(checks->GetItemData(index));
    const CString name = resource->GetName();
    if (!page->HasResource(resource))
        doc->DoCmdAddSceneResource(resource->GetCategory(), name, doc->GetResourceQuantityNearCaret(name));
    else
        doc->DoCmdRemoveSceneResource(resource->GetCategory(), name);
    checks->Fill();
    GetList()->Fill();
    UpdateQuantity();
}

// Reached from both the spin event and the loss of focus, often with the same value twice.
void CBreakdownOther::SetQuantity(int quantity)
{
    CTaviDoc* doc = GetTaviDoc();
    auto* r = dynamic_cast<CResource*>(GetList()->GetSelectedElement());
    const CBreakdownPage* page = CurrentPage(doc);
    if (!r || !page || !page->HasResource(r))
        return;
    const int clamped = breakdown::ClampQuantity(quantity);
    // Compared after clamping, so an unchanged quantity issues no command and leaves no undo step.
    if (page->GetResourceCount(r) != clamped)
        doc->DoCmdSetResourceQuantity(this, r, clamped);
    // Refilled even when nothing was sent, so that a value out of range is replaced by the stored
    // one in the box.
    GetList()->Fill();
    UpdateQuantity();
}

void CBreakdownOther::NewResource()
{
    CTaviDoc* doc = GetTaviDoc();
    // Text selected in the script is offered as the name. When ValidateResourceName answers true
    // for it, the dialog opens with an empty name instead.
    CString name = SelectionInParagraph(doc);
    name.Trim();
    if (!name.IsEmpty() && doc->ValidateResourceName(name, nullptr, -1, false))
        name.Empty();
    // Having no category, -1, is passed to the dialog as 0.
    CNewResourceDlg dlg(this, *doc, m_category > 0 ? m_category : 0, name);
    dlg.ShowModal();
}

void CBreakdownOther::CopyResources()
{
    CTaviDoc* doc = GetTaviDoc();
    CBreakdownPage* page = CurrentPage(doc);
    if (!page) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    CCopyResDlg dlg(this, *doc, page);
    // Copies from the chosen scene to the page that was current when the dialog opened, and only
    // after OK with a source chosen.
    if (dlg.ShowModal() == wxID_OK && dlg.GetSource())
        doc->DoCmdCopySceneResources(dlg.GetSource(), page);
}

void CBreakdownOther::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    CMyFormView::OnUpdate(sender, hint, object);
    switch (hint) {
    case HINT_RESOURCE_ADDED:
    case HINT_RESOURCE_REMOVED:
    case HINT_RESOURCE_CATEGORY:
    case HINT_CATEGORY_NAME:
    case HINT_CURRENT_SCENE:
    case HINT_CURRENT_BREAKDOWN_PAGE:
    case HINT_DEFERRED_OMITTED:
    case HINT_CURRENT_RESOURCE:
        // A refill is put off with CallAfter until the current event is done, so the lists are not
        // rebuilt while the hint is still being handled. A form that is not built or not on screen
        // skips it.
        if (GetCategoryChoice() && IsShownOnScreen())
            CallAfter([this] { RefreshControls(); });
        break;
    default:
        // Any other hint may still concern the quantity, so the box alone is brought up to date.
        if (GetQuantity())
            CallAfter([this] { UpdateQuantity(); });
        break;
    }
}
