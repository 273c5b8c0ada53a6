/*
 * Provides three modal dialogs for breakdown resources: creating one, choosing a scene to copy
 * from, and choosing a category. The constructors build the controls and fill them from the
 * document. Both category choices keep a vector of codes parallel to their entries, through which
 * a selected index becomes a code again. Creating happens inside its dialog, which closes only on
 * success, while the copy dialog records the source page and the category dialog keeps its answer
 * in the control, both for the caller to read after the modal run.
 */
#include "app/production/ui/CResourceDialogs.h"

#include "app/CTaviApp.h"
#include "app/production/BreakdownLists.h"
#include "app/production/ui/CResourceLists.h"
#include "app/story/ui/CSceneListBox.h"
#include "app/ui/DialogLayout.h"
#include "document/CTaviDoc.h"
#include "document/ICategoryCombo.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/ResourceCategories.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The dialogs here need a running application object: the pointer is dereferenced as it comes.
CWinAppEx& App() { return *GetTaviApp(); }

// Takes the text as UTF-8; Create converts the typed name back the same way.
wxString Wx(const CString& s) { return wxString::FromUTF8(s.Str()); }

} // namespace

// ---- New Resource

CNewResourceDlg::CNewResourceDlg(wxWindow* parent, CTaviDoc& doc, int category, const CString& name)
    : CMyDialog(parent, 346, "New Resource", App()), m_doc(doc)
{
    SetHelpTopic(70);
    m_name = new wxTextCtrl(this, 1003, Wx(name));
    m_category = new wxChoice(this, 1729);
    // Sorted by name; each entry keeps its category.
    std::vector<std::pair<CString, int>> entries;
    // Leaves out the codes from CAT_LOCATION to CAT_CAST, both ends included, and those without a
    // name in this document.
    for (int c = 0; c < CAT_MAX; c++)
        if ((c < CAT_LOCATION || c > CAT_CAST) && !doc.GetCategoryName(c).IsEmpty())
            entries.push_back({doc.GetCategoryName(c), c});
    // The comparison ignores case, so names that differ only in case have no fixed order between
    // them. The codes stay right all the same, because they are sorted together with the names.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
    for (const auto& [text, code] : entries) {
        m_category->Append(Wx(text));
        // Has to keep step with Append: the selected index is used directly as an index into
        // m_codes.
        m_codes.push_back(code);
    }
    // A category that is not offered, such as one from the excluded range, leaves the choice
    // empty, and Create then refuses until the user picks one.
    const auto at = std::find(m_codes.begin(), m_codes.end(), category);
    m_category->SetSelection(at == m_codes.end() ? wxNOT_FOUND : int(at - m_codes.begin()));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(MakeLabelledRow(this, "Resource name:", m_name), 0, wxEXPAND | wxBOTTOM, FromDIP(6));
    content->Add(MakeLabelledRow(this, "Resource category:", m_category), 0, wxEXPAND);
    SetContent(content, {{wxID_OK, "Create"}, {wxID_CANCEL, "Cancel"}, {wxID_HELP, "&Help"}});
    SetMinSize(FromDIP(wxSize(380, -1)));
    Fit();
    // The event is not skipped, so the standard OK handling does not close the dialog by itself;
    // it ends only when Create succeeds.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Create())
            EndModal(wxID_OK);
    }, wxID_OK);
    OnInitDialog();
}

int CNewResourceDlg::GetChosenCategory() const
{
    // The range check also covers wxNOT_FOUND, which is negative.
    const int i = m_category->GetSelection();
    return i >= 0 && i < int(m_codes.size()) ? m_codes[size_t(i)] : -1;
}

bool CNewResourceDlg::Create()
{
    const int category = GetChosenCategory();
    if (category < 0)
        return false;
    CString name(m_name->GetValue().utf8_str().data());
    // Trimmed before the test, so a name of nothing but blanks counts as missing.
    name.Trim();
    if (name.IsEmpty()) {
        AfxMessageBox("Please enter a name for the new resource");
        m_name->SetFocus();
        return false;
    }
    return m_doc.DoCmdInsertResource(category, &name, nullptr) != nullptr;
}

// ---- Copy Resources from Scene

CCopyResDlg::CCopyResDlg(wxWindow* parent, CTaviDoc& doc, CBreakdownPage* destination)
    : CMyDialog(parent, 386, "Copy Resources from Scene", App()), m_doc(doc), m_destination(destination)
{
    SetHelpTopic(71);
    m_scenes = new CSceneListBox(this, 1591, &doc);
    m_scenes->SetMinSize(FromDIP(wxSize(260, 220)));
    m_scenes->Fill();
    // The dialog starts on the destination itself, so at first Copy is disabled and the list shows
    // the message for it until another scene is selected.
    m_scenes->SelectScene(destination);
    m_resources = new CResourceListBox(this, 1776, &doc);
    m_resources->SetMinSize(FromDIP(wxSize(240, 220)));
    // The list calls the first function on each Fill, so it reads the scene selected at that
    // moment. The second one is needed too: without it the list would disable itself.
    m_resources->SetSource(
        [this] {
            CBreakdownPage* page = m_scenes->GetSelectedScene();
            // The test for a page matters when there is no destination: two null pointers would
            // compare equal and show this message without any scene selected.
            if (page && page == m_destination)
                return std::vector<BREAKDOWN_LINE>{{"This is the destination scene"}, {""}};
            std::vector<BREAKDOWN_LINE> lines = breakdown::PageResourceLines(m_doc, page);
            if (lines.empty())
                lines.push_back({"The selected scene contains no resources"});
            return lines;
        },
        [] { return true; });
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Copy from:"), 0, wxBOTTOM, FromDIP(3));
    left->Add(m_scenes, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Resources to copy:"), 0, wxBOTTOM, FromDIP(3));
    right->Add(m_resources, 1, wxEXPAND);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, FromDIP(8));
    columns->Add(right, 1, wxEXPAND);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(columns, 1, wxEXPAND);
    // The destination may be null; the heading label is then requested for a null paragraph.
    content->Add(new wxStaticText(this, 1888, Wx("Copy to " + doc.GetHeadingLabel(destination ? destination->GetParagraph() : nullptr, 2))),
                 0, wxTOP, FromDIP(6));
    SetContent(content, {{wxID_OK, "Copy"}, {wxID_CANCEL, "Cancel"}, {wxID_HELP, "&Help"}});
    m_scenes->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelected(); });
    // The page is stored before the dialog ends, so GetSource stays null after Cancel.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_source = m_scenes->GetSelectedScene();
        EndModal(wxID_OK);
    }, wxID_OK);
    // Brings the resource list and the Copy button in line with the scene selected at the start.
    // SetContent has to come first, because the button is looked up by its id.
    ShowSelected();
    OnInitDialog();
}

void CCopyResDlg::ShowSelected()
{
    m_resources->Fill();
    CBreakdownPage* page = m_scenes->GetSelectedScene();
    // Asks for the page's lines again instead of counting those in the list, which holds a message
    // line even when there is nothing to copy.
    const bool copyable = page && page != m_destination && !breakdown::PageResourceLines(m_doc, page).empty();
    if (wxWindow* copy = FindWindow(wxID_OK))
        copy->Enable(copyable);
}

// ---- Resource Category

namespace {
// Lets the document fill a wxChoice through its own combo interface. Each item's code goes into
// the vector at the position its text gets in the choice, so the returned index fits both.
struct CHOICE_FILLER : ICategoryCombo {
    wxChoice* choice;
    std::vector<int>* codes;
    int AddItem(const char* text, int code) override
    {
        codes->push_back(code);
        return choice->Append(wxString::FromUTF8(text));
    }
};
} // namespace

CRescatSelDlg::CRescatSelDlg(wxWindow* parent, CTaviDoc& doc, int kind, int category)
    : CMyDialog(parent, 387, "Resource Category", App())
{
    SetHelpTopic(72);
    m_choice = new wxChoice(this, 1729);
    CHOICE_FILLER filler;
    filler.choice = m_choice;
    filler.codes = &m_codes;
    // The fill returns the index to select, so SetSelection runs when the items are already in
    // place. The filler only borrows the choice and the vector.
    m_choice->SetSelection(doc.FillCategoryCombo(filler, kind, category));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, "Select a resource category:"), 0, wxBOTTOM, FromDIP(4));
    content->Add(m_choice, 0, wxEXPAND);
    SetContent(content, {{wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}});
    SetMinSize(FromDIP(wxSize(300, -1)));
    Fit();
    OnInitDialog();
}

int CRescatSelDlg::GetCategory() const
{
    // Gives -1 when nothing is selected, as after a fill that found no entry to select.
    const int i = m_choice->GetSelection();
    return i >= 0 && i < int(m_codes.size()) ? m_codes[size_t(i)] : -1;
}
