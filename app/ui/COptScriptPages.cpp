// The options pages of the script, the paragraphs, the auto-convert words, files, timing,
// the explorer views and general behaviour.
#include "app/ui/COptPages.h"

#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "app/OptionPageRules.h"
#include "app/OptionsDialog.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMyEdit.h"
#include "app/ui/COptDialog.h"
#include "app/ui/COptPageRows.h"
#include "app/ui/CStringListDlg.h"
#include "common/CAppSettings.h"
#include "common/Folders.h"
#include "common/TextHelpers.h"
#include "common/WordLists.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdint>

using namespace optrows;

namespace {
// The notes' own ids, to find them once laid out.
constexpr int kNoteId = 2001;
} // namespace

// ---- the base

COptPage::COptPage(int number)
    : CPropertyPage(FindOptionsPage(number) ? FindOptionsPage(number)->label : "",
                    FindOptionsPage(number) ? FindOptionsPage(number)->helpTopic : 0),
      m_number(number)
{
}

// Gives null when the page does not sit in a COptDialog. GetDoc allows for that, but other methods
// use the result directly and so need the options dialog around them.
COptDialog* COptPage::GetOptions() const { return dynamic_cast<COptDialog*>(GetSheet()); }

// Inside the options dialog the dialog's document counts, even if it is null; the global document
// is used only when there is no such dialog.
CTaviDoc* COptPage::GetDoc() const
{
    COptDialog* options = GetOptions();
    return options ? options->GetDoc() : CTaviDoc::GetTheDocument();
}

// Supplies its own make function in order to get a button that is as narrow as its text, as for
// the "..." beside a folder box. The action is moved into that function, so the row can be copied
// and stored freely.
FORM_ROW optrows::SmallButton(int id, const char* text, std::function<void()> action, const char* group,
                              unsigned flags)
{
    return {.id = id,
            .kind = FK_BUTTON,
            .label = text,
            .group = group,
            .flags = flags,
            .make = [action = std::move(action)](wxWindow* parent, const FORM_ROW& row) -> wxWindow* {
                auto* button = new wxButton(parent, row.id, ToWx(row.label), wxDefaultPosition, wxDefaultSize,
                                            wxBU_EXACTFIT);
                // The handler takes its own copy of the action, because the button outlives this
                // call and may outlive the row it was made from.
                button->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); });
                return button;
            }};
}

// Call this after BuildForm, since it looks for a control that has already been made; an unknown
// id is ignored. The width is in device-independent pixels, so 360 becomes 540 where the display
// scale is 150%.
void optrows::WrapNote(CFormBuilder& form, int id, int width)
{
    auto* note = form.Find<wxStaticText>(id);
    if (!note)
        return;
    note->Wrap(note->FromDIP(width));
    // The minimum size is cleared first, as one taken from the unwrapped text would keep the note
    // as wide as its single long line. The size is then set anew from the wrapped text.
    note->SetMinSize(wxDefaultSize);
    note->SetInitialSize(note->GetBestSize());
}

void COptTopicPage::OnCreatePage() { BuildForm({Static(m_text)}); }

// Binds a text box to a single char. A zero char shows as an empty box. In the other direction
// only the first character counts, so "AB" stores 'A', and an empty box leaves the field
// unchanged.
FORM_BIND optrows::BindLetter(char& field)
{
    return FormBind([&field] { return FORM_VALUE(field ? CString(field, 1) : CString()); },
                    [&field](const FORM_VALUE& v) {
                        const CString* text = std::get_if<CString>(&v);
                        if (text && !text->IsEmpty())
                            field = text->GetAt(0);
                    });
}

// ---- Script

COptEditViewDlg::COptEditViewDlg() : COptPage(OPT_SCRIPT) {}

// Two boxes need more than their binding: ticking 1594 brings up a notice, and 1401 decides
// whether the separator box 1402 can be edited.
void COptEditViewDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    const char* view = " Script View Options ";
    const char* print = "Print, Preview, and Export";
    const char* revisions = "Revision Tracking";
    BuildForm({
        Check(1321, "Show time markers", s.ShowMarks, view),
        Check(1349, "Auto-cap sentences", s.AutoCapSentence, view),
        Check(1351, "Auto-continuing parenthetical:", s.AutoContinuing, view),
        {.id = 1386, .kind = FK_EDIT, .label = "(", .bind = FormBind(s.ConString), .group = view,
         .flags = FF_SAME_ROW, .width = 110},
        Static(")", view, FF_SAME_ROW),
        Check(1401, "Auto-detect header segment separator", s.AutoSep, view),
        {.id = 1402, .kind = FK_EDIT, .label = "Default separator:", .bind = FormBind(s.DefSepString), .group = view,
         .width = 60},
        Check(1404, "Indicate empty paragraphs with \xBB", s.MarkEmpty, view),
        Check(1593, "Underline spelling errors", s.ShowSpellErr, view),
        Check(1827, "Disable overtype", s.DisType, view),
        Check(1594, "Indicate bookmarked paragraphs on print-out", s.PrintBookmarks, print),
        Check(1598, "Include outline when exporting to PDF", s.pdfoutline, print),
        Check(1830, "Show margins when previewing script", s.PrvMrgns, print),
        Check(1828, "Show dialogue margins when previewing script", s.PrvDlgMrgns, print),
        Check(1829, "Fudge bottom margin", s.FudgeB, print),
        Check(1831, "Fudge right margins", s.FudgeR, print),
        Check(1595, "Show revision marks on white draft", s.MarkWD, revisions),
        Check(1596, "Skip 'I' and 'O' in scene numbers", s.SkipIO, revisions),
        Check(1597, "Show prior revision pages in color", s.ScrVwRevClr, revisions),
        Button(1657, "Paragraph Colors...",
               [] {
                   // The colors are edited by a command of the main frame; without a frame the
                   // button does nothing.
                   if (CMainFrame* frame = CMainFrame::GetMainFrame())
                       frame->DoCmdColors();
               }),
    });
    // A click by the user raises this event but filling the form does not, so opening the page
    // with the option already on shows no notice.
    GetForm().Find<wxCheckBox>(1594)->Bind(wxEVT_CHECKBOX, [](wxCommandEvent& e) {
        if (e.IsChecked())
            AfxMessageBox("Notice: When this box is checked, bookmarked paragraphs will appear with a yellow "
                          "background when you print.",
                          MB_ICONINFORMATION);
        e.Skip();
    });
    GetForm().Find<wxCheckBox>(1401)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        // Follows the box and not the setting, which still holds the old value until the page is
        // transferred.
        GetForm().FindControl(1402)->Enable(!e.IsChecked());
        e.Skip();
    });
}

// Setting the check box from code raises no event, so the separator box is enabled or disabled
// here from the stored value, by the same rule as in the click handler.
bool COptEditViewDlg::TransferDataToWindow()
{
    const bool done = COptPage::TransferDataToWindow();
    if (wxWindow* separator = GetForm().FindControl(1402))
        separator->Enable(!g_Settings.AutoSep);
    return done;
}

// ---- Paragraphs

COptParagraphsDlg::COptParagraphsDlg() : COptPage(OPT_PARAGRAPHS) {}

namespace {
// Turns a row of the drop-down into a paragraph type, without a range check. OnCreatePage and
// SelectChoice both keep the stored choice within the table.
int TypeOfChoice(int choice) { return OptionParagraphTypes()[size_t(choice)].type; }
} // namespace

int COptParagraphsDlg::GetType() const { return TypeOfChoice(*m_choice); }

// One set of controls serves every paragraph type. The bindings look up the chosen type each time
// they run, so changing the number behind m_choice and transferring again shows another type
// without rebuilding the form.
void COptParagraphsDlg::OnCreatePage()
{
    CTaviApp& app = GetOptions()->GetApp();
    int& chosen = *m_choice;
    chosen = app.GetSettingInt("OptionsDropDown", 0);
    // The stored choice is a position in the table and may be out of range, in which case the
    // first type is taken; TypeOfChoice would otherwise index past the table.
    if (chosen < 0 || chosen >= int(OptionParagraphTypes().size()))
        chosen = 0;
    std::vector<CString> names;
    for (const PARA_TYPE_CHOICE& t : OptionParagraphTypes())
        names.push_back(t.name);
    // The bindings hold the shared pointer rather than a copy of the number. They thus see later
    // changes of the choice, and the number lives as long as they do.
    const std::shared_ptr<int> choice = m_choice;
    // Takes a pointer to member, so one helper covers the four margins. With &PARA_DISPLAY::left
    // and choice 2 it reads and writes the left margin of the type in the table's third row.
    auto field = [choice](int PARA_DISPLAY::*member) {
        return FormBind(
            [choice, member] { return FORM_VALUE((long long)(g_Settings.ParaDisplay[TypeOfChoice(*choice)].*member)); },
            [choice, member](const FORM_VALUE& v) {
                if (auto* i = std::get_if<long long>(&v))
                    g_Settings.ParaDisplay[TypeOfChoice(*choice)].*member = int(*i);
            });
    };
    // Types that are always in capitals show a ticked box whatever is stored.
    auto caps = FormBind(
        [choice] {
            const int type = TypeOfChoice(*choice);
            return FORM_VALUE((long long)(IsAlwaysCaps(type) ? 1 : g_Settings.ParaDisplay[type].caps));
        },
        [choice](const FORM_VALUE& v) {
            const int type = TypeOfChoice(*choice);
            // For those types nothing is written, so the forced tick does not overwrite the stored
            // value.
            if (!IsAlwaysCaps(type))
                g_Settings.ParaDisplay[type].caps = std::get_if<long long>(&v) && std::get<long long>(v) ? 1 : 0;
        });
    const FORM_RANGE percent{0, 70, "Margin percents must be between 0 and 70"};
    const FORM_RANGE chars{0, 100, "Max margin must be between 0 and 100 characters"};
    const char* left = " Left ";
    const char* right = " Right ";
    // The drop-down 1325 has no binding, because it selects what is edited and is no setting of
    // the page's form. Its selection is set and its changes are handled by hand below.
    BuildForm({
        {.id = 1325, .kind = FK_CHOICE, .label = "Select the paragraph type you wish to modify:", .choices = names,
         .flags = FF_LABEL_ABOVE},
        {.id = 1326, .kind = FK_CHECK, .label = "Paragraph type is all-caps", .bind = caps},
        Number(1327, "Margin:", field(&PARA_DISPLAY::left), percent, left, 0, 50),
        Static("%", left, FF_SAME_ROW),
        Number(1329, "Max Margin:", field(&PARA_DISPLAY::maxLeft), chars, left, 0, 50),
        Static("Chars", left, FF_SAME_ROW),
        Number(1328, "Margin:", field(&PARA_DISPLAY::right), percent, right, 0, 50),
        Static("%", right, FF_SAME_ROW),
        Number(1330, "Max Margin:", field(&PARA_DISPLAY::maxRight), chars, right, 0, 50),
        Static("Chars", right, FF_SAME_ROW),
        Button(1320, "Restore &Default Margins", [this] { RestoreDefaults(); }),
        {.id = kNoteId,
         .kind = FK_STATIC,
         .label = "Note: The above margin values affect how paragraphs appear in the Script window only.  To change "
                  "the margins as they appear on the printed page, click the Edit Format button from inside "
                  "print-preview."},
    });
    // The note can be wrapped only once the form has created it.
    WrapNote(GetForm(), kNoteId, 360);
    auto* list = GetForm().Find<wxChoice>(1325);
    list->SetSelection(chosen);
    list->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        // SelectChoice may refuse the change and put the list back to the former type.
        SelectChoice(e.GetSelection());
        e.Skip();
    });
    // The total of the two margins is checked on leaving either box. Each handler passes its own
    // id, so the box just left is the one that gets corrected.
    for (int id : {1327, 1328})
        GetForm().FindControl(id)->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& e) {
            CheckMarginTotal(id);
            // Focus events have to be passed on, or the native control misses the loss of focus.
            e.Skip();
        });
}

// Runs on opening and also after a change of type or a reset, so the caps box is enabled afresh
// for the type now chosen.
bool COptParagraphsDlg::TransferDataToWindow()
{
    const bool done = COptPage::TransferDataToWindow();
    if (wxWindow* caps = GetForm().FindControl(1326))
        caps->Enable(!IsAlwaysCaps(GetType()));
    return done;
}

bool COptParagraphsDlg::OnKillActive()
{
    // The rule of the margin boxes holds however the values got there.
    const FORM_VALUE left = GetForm().GetControlValue(1327), right = GetForm().GetControlValue(1328);
    int fixed = 0;
    // The test has the right margin as the one to correct and the left as the other, matching the
    // call of CheckMarginTotal with 1328. With 45 left and 40 right, the total of 85 is over the
    // 70 named in the message, so the page stays active. If either box holds no whole number, the
    // test is passed over and the base class decides.
    if (std::holds_alternative<long long>(left) && std::holds_alternative<long long>(right) &&
        MarginsTooWide(int(std::get<long long>(right)), int(std::get<long long>(left)), fixed)) {
        CheckMarginTotal(1328);
        return false;
    }
    return COptPage::OnKillActive();
}

// Returns whether the wanted type is now the chosen one. Whatever the outcome for a valid choice,
// the list ends up showing the type that the boxes belong to.
bool COptParagraphsDlg::SelectChoice(int choice)
{
    auto* list = GetForm().Find<wxChoice>(1325);
    if (choice < 0 || choice >= int(OptionParagraphTypes().size()))
        return false;
    // Picking the current type again must not reload the boxes, as that would discard values typed
    // but not yet stored.
    if (choice == *m_choice) {
        list->SetSelection(*m_choice);
        return true;
    }
    // This has to come before the choice changes. The bindings write to the type that m_choice
    // names, so with the new choice already set, the old type's margins would land in the new
    // type.
    if (!OnKillActive()) {
        list->SetSelection(*m_choice);
        return false;
    }
    *m_choice = choice;
    list->SetSelection(*m_choice);
    // Saved at once, so the next page created starts with the same type.
    GetOptions()->GetApp().WriteSettingInt("OptionsDropDown", *m_choice);
    // Loads the values of the new type into the same boxes.
    TransferDataToWindow();
    return true;
}

// The id names the box to correct; the other box is only read. Both the focus handlers and
// OnKillActive come through here, so the message and the correction are the same for either route.
void COptParagraphsDlg::CheckMarginTotal(int id)
{
    const int other = id == 1327 ? 1328 : 1327;
    const FORM_VALUE mine = GetForm().GetControlValue(id), theirs = GetForm().GetControlValue(other);
    // Text that is no whole number is left for the form's own range check.
    if (!std::holds_alternative<long long>(mine))
        return;
    // If the other box cannot be read as a number it counts as 0, and the box at hand is then
    // judged alone.
    const int otherValue = std::holds_alternative<long long>(theirs) ? int(std::get<long long>(theirs)) : 0;
    int fixed = 0;
    if (!MarginsTooWide(int(std::get<long long>(mine)), otherValue, fixed))
        return;
    AfxMessageBox("Margins must total no more than 70%", MB_ICONEXCLAMATION);
    // The corrected value comes from MarginsTooWide, which hands it back in its last argument.
    GetForm().SetControlValue(id, (long long)fixed);
    wxWindow* box = GetForm().FindControl(id);
    // The focus is still moving while the kill-focus handler runs, so setting it directly could be
    // undone. CallAfter waits until the event has been dealt with.
    CallAfter([box] { box->SetFocus(); });
}

// Resets the settings themselves and then reloads the boxes from them. The chosen paragraph type
// stays as it is.
void COptParagraphsDlg::RestoreDefaults()
{
    g_Settings.DefaultParaDisplay();
    TransferDataToWindow();
}

// ---- Auto-Convert

COptAutoConvertDlg::COptAutoConvertDlg() : COptPage(OPT_AUTO_CONVERT) {}

// The number is kept in the application object, so it outlasts the page. A value outside the table
// counts as 0, which makes the result usable as an index into ConvWords.
int COptAutoConvertDlg::GetList() const
{
    const int list = GetOptions()->GetApp().m_convListShown;
    return list >= 0 && list < CONV_LIST_COUNT ? list : 0;
}

// The words have no form bindings. ShowList fills the box from the settings, and TakeList writes
// it back after each change, so the two stay in step while the page is open.
void COptAutoConvertDlg::OnCreatePage()
{
    const char* convert = " Convert the paragraph to... ";
    const char* strings = " ...when one of these strings is typed: ";
    BuildForm({
        {.id = 1173, .kind = FK_CHOICE, .group = convert,
         .choices = {"Scene Header", "Transition In", "Transition Out", "Custom"}},
        // Enter in the box neither adds nor ends the dialog.
        {.id = 1035, .kind = FK_EDIT, .group = strings, .width = 180,
         .make = [](wxWindow* parent, const FORM_ROW& row) -> wxWindow* {
             return new CMyEdit(parent, row.id, wxEmptyString, wxTE_PROCESS_ENTER, wxDefaultSize);
         }},
        Button(3, "&Add", [this] { OnAdd(); }, strings, FF_SAME_ROW),
        {.id = 1212, .kind = FK_LIST, .group = strings, .flags = FF_GROW, .height = 150},
        Button(4, "&Remove", [this] { OnRemove(); }, strings),
        Button(1367, "&Defaults", [this] { OnDefaults(); }, strings, FF_SAME_ROW),
        Static("Strings are not case sensitive.", strings),
    });
    auto* edit = GetForm().Find<wxTextCtrl>(1035);
    // The limit stops overlong words while typing; the other checks wait until OnAdd calls
    // CheckConvString.
    edit->SetMaxLength(ConvStringMax);
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        UpdateButtons();
        e.Skip();
    });
    // Without a call to Skip the event ends in this empty handler.
    edit->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
    GetForm().Find<wxListBox>(1212)->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        UpdateButtons();
        e.Skip();
    });
    GetForm().Find<wxChoice>(1173)->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        ShowList(e.GetSelection());
        e.Skip();
    });
    // Needs the finished form, since it fills the word box and sets the buttons.
    ShowList(GetList());
}

// A number outside the table, such as the -1 of a drop-down without a selection, changes nothing.
void COptAutoConvertDlg::ShowList(int list)
{
    if (list < 0 || list >= CONV_LIST_COUNT)
        return;
    // Set before anything else is done, because TakeList, OnAdd and OnDefaults find their list
    // through GetList. If it lagged behind, the words shown would be stored under another list.
    GetOptions()->GetApp().m_convListShown = list;
    GetForm().Find<wxChoice>(1173)->SetSelection(list);
    auto* box = GetForm().Find<wxListBox>(1212);
    box->Clear();
    for (const CString& word : g_Settings.ConvWords[list])
        box->Append(ToWx(word));
    UpdateButtons();
}

// Add needs something other than blanks in the edit box, and Remove needs a selected word.
// Changing the word box from code raises no selection event, so the methods that do so call this
// themselves.
void COptAutoConvertDlg::UpdateButtons()
{
    CString typed = FromWx(GetForm().Find<wxTextCtrl>(1035)->GetValue());
    typed.Trim();
    GetForm().FindControl(3)->Enable(!typed.IsEmpty());
    GetForm().FindControl(4)->Enable(GetForm().Find<wxListBox>(1212)->GetSelection() != wxNOT_FOUND);
}

// Rebuilds the stored list from the box, in the order shown and without empty entries. It replaces
// the whole list, so the box must already show the list that GetList names.
void COptAutoConvertDlg::TakeList()
{
    CStringList& words = g_Settings.ConvWords[GetList()];
    words.RemoveAll();
    auto* box = GetForm().Find<wxListBox>(1212);
    for (unsigned i = 0; i < box->GetCount(); i++)
        if (!box->GetString(i).empty())
            words.AddTail(FromWx(box->GetString(i)));
    SetModified(true);
}

void COptAutoConvertDlg::OnAdd()
{
    auto* edit = GetForm().Find<wxTextCtrl>(1035);
    CString added;
    // There are three outcomes: a refusal text is shown to the user, an empty result ends quietly,
    // and otherwise added holds the word to append. The check runs against the stored list, which
    // matches the box because TakeList follows each change.
    const CString refusal = CheckConvString(g_Settings.ConvWords[GetList()], FromWx(edit->GetValue()), added);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_ICONEXCLAMATION);
        return;
    }
    if (added.IsEmpty())
        return;
    GetForm().Find<wxListBox>(1212)->Append(ToWx(added));
    TakeList();
    // ChangeValue raises no text event, unlike SetValue, so the buttons are updated by the call
    // after it.
    edit->ChangeValue(wxEmptyString);
    UpdateButtons();
}

// The selected row is deleted from the box first and the settings are then rebuilt from what
// remains.
void COptAutoConvertDlg::OnRemove()
{
    auto* box = GetForm().Find<wxListBox>(1212);
    const int selected = box->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    box->Delete(unsigned(selected));
    TakeList();
    UpdateButtons();
}

// Affects only the list now shown; the others keep their words. The stored words are replaced at
// once, through TakeList.
void COptAutoConvertDlg::OnDefaults()
{
    CStringList defaults;
    DefaultConvWords(GetList(), defaults);
    auto* box = GetForm().Find<wxListBox>(1212);
    box->Clear();
    for (const CString& word : defaults)
        box->Append(ToWx(word));
    TakeList();
    UpdateButtons();
}

// ---- Files

COptFilesDlg::COptFilesDlg() : COptPage(OPT_FILES) {}

void COptFilesDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    const char* folders = " Default Folders ";
    const char* saving = " Auto-Backup and Auto-Save ";
    // Ties a "..." button to its text box: the first id is the button's own, the second that of
    // the box to fill. For instance, 1361 browses for the scripts folder in 1356.
    auto browse = [this, folders](int id, int edit, const char* title) {
        return SmallButton(id, "...", [this, edit, title] { BrowseFolder(edit, title); }, folders);
    };
    BuildForm({
        Text(1356, "Scripts:", FormBind(s.ScriptsInitialDir), folders, 0, 300),
        browse(1361, 1356, "Select a default scripts folder"),
        Text(1358, "Import:", FormBind(s.ImportInitialDir), folders, 0, 300),
        browse(1362, 1358, "Select a default import folder"),
        Text(1359, "Export:", FormBind(s.ExportInitialDir), folders, 0, 300),
        browse(1363, 1359, "Select a default export folder"),
        Text(1360, "Budget:", FormBind(s.BudgetInitialDir), folders, 0, 300),
        browse(1364, 1360, "Select a default budget folder"),
        Check(1312, "Automatically update folders when accessed", s.UpdateDir, folders),
        Check(1323, "Auto-backup", s.AutoBackup, saving),
        Check(1326, "Auto-save", s.AutoSave, saving),
        Number(1324, "Every", FormBind(s.AutoKeys), {100, 5000, "Keystroke value must be between 100 and 5000."},
               saving),
        Static("keystrokes", saving, FF_SAME_ROW),
        Number(1325, "Every", FormBind(s.AutoInterval),
               {120, 5000, "Auto-backup interval must be between 120 and 5000 seconds."}, saving),
        Static("seconds", saving, FF_SAME_ROW),
        Check(1322, "Auto-load most recent script at start up", s.AutoLoad),
    });
}

// Only the text box changes here; the setting follows when the page transfers its data.
void COptFilesDlg::BrowseFolder(int edit, const char* title)
{
    auto* box = GetForm().Find<wxTextCtrl>(edit);
    // Browsing starts from the folder now in the box, even if it has not been stored yet. An empty
    // result means that none was picked, and the box keeps its text.
    CString folder = BrowseForFolder(title, FromWx(box->GetValue()));
    if (folder.IsEmpty())
        return;
    RemoveTrailingSlashes(folder);
    // A folder that fails this check is dropped and the former path stays. The slashes are removed
    // beforehand, so the checked path is the same as the one shown.
    if (!ValidateFolder(folder, TRUE))
        return;
    box->SetValue(ToWx(folder));
}

// ---- Timing

COptTimingDlg::COptTimingDlg() : COptPage(OPT_TIMING) {}

void COptTimingDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    // Milliseconds shown as seconds; a typed value is taken to the nearest millisecond.
    auto seconds = [](int& ms) {
        // Dividing by 1000.0 keeps the fraction: 1500 shows as 1.5, where whole-number division
        // would give 1.
        return FormBind([&ms] { return FORM_VALUE(ms / 1000.0); },
                        [&ms](const FORM_VALUE& v) {
                            // A value that is not a number leaves the stored time alone. Rounding,
                            // where a plain cast would cut off, avoids losing a millisecond when
                            // the product falls just below a whole number.
                            if (auto* d = std::get_if<double>(&v))
                                ms = int(std::llround(*d * 1000.0));
                        });
    };
    // The range applies to the seconds in the box, so the stored values run from 0 to 10000.
    const FORM_RANGE range{0, 10, "All timing values must be between 0 and 10 seconds."};
    const char* perParagraph = " Seconds per paragraph ";
    const char* perChars = " Seconds per 50 characters ";
    // Each of the four kinds of paragraph has two times, a base in the first group and a rate in
    // the second. They share labels, so only the group and the id tell them apart.
    BuildForm({
        Number(1314, "Action:", seconds(s.ActionBase), range, perParagraph),
        Number(1316, "Dialogue:", seconds(s.DialogBase), range, perParagraph),
        Number(1318, "Scene Header:", seconds(s.SceneBase), range, perParagraph),
        Number(1322, "Custom:", seconds(s.CustomBase), range, perParagraph),
        Number(1315, "Action:", seconds(s.ActionPer), range, perChars),
        Number(1317, "Dialogue:", seconds(s.DialogPer), range, perChars),
        Number(1319, "Scene Header:", seconds(s.ScenePer), range, perChars),
        Number(1323, "Custom:", seconds(s.CustomPer), range, perChars),
        Check(1660, "On production reports, show scene lengths in minutes.", s.ScnMins),
        Button(1320, "Restore &Defaults",
               [this] { ShowDefaults(TimingDefaults()); }),
    });
}

// ---- Explorer Views

COptExplorerViewsDlg::COptExplorerViewsDlg() : COptPage(OPT_EXPLORER_VIEWS) {}

void COptExplorerViewsDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    // One bit of the explorers' style, the others left as they are.
    auto styleBit = [](int bit) {
        // Gives 1 or 0 and not the masked bit itself, since a check box expects a plain flag.
        return FormBind([bit] { return FORM_VALUE((long long)((g_Settings.ExpStyles & bit) ? 1 : 0)); },
                        [bit](const FORM_VALUE& v) {
                            // Anything but a nonzero whole number counts as off.
                            const bool on = std::get_if<long long>(&v) && std::get<long long>(v);
                            // Starts from the current value on each write, because two boxes store
                            // into the same field. With 0x0208 stored, unticking the box for
                            // 0x0008 leaves 0x0200.
                            g_Settings.ExpStyles = on ? (g_Settings.ExpStyles | bit) : (g_Settings.ExpStyles & ~bit);
                        });
    };
    BuildForm({
        {.id = 1665, .kind = FK_CHECK, .label = "Track mouse position by highlighting items", .bind = styleBit(0x0200)},
        {.id = 1675, .kind = FK_CHECK, .label = "Allow label edits", .bind = styleBit(0x0008)},
        Check(1666, "Show colored steps in thread explorer", s.ExplorerStepColor),
        Check(1668, "Show time markers", s.ExplorerTimeMarkers),
        Check(1667, "Use paragraph colors", s.ExplrParClr),
        Check(1669, "Include custom paragraphs", s.HedExpCustom),
        Check(1670, "Include first paragraph in each scene", s.HedExpFirst),
        Check(1671, "Include action paragraphs", s.HedExpAction),
        Check(1672, "Include dialogue paragraphs", s.HedExpDialog),
        Check(1674, "Conceal previously omitted scenes", s.HedExpNoOmit),
        Check(1676, "Show scene numbers on left", s.ExpLeftNums),
    });
}

// ---- General

COptGeneralDlg::COptGeneralDlg() : COptPage(OPT_GENERAL) {}

// The buttons for the word lists come from a table, so the rows are gathered in a vector before
// the form is built.
void COptGeneralDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    // "Themed tabs" only counts while the tabs are on top; otherwise it shows unchecked
    // and the stored value stays.
    auto fancy = FormBind([] { return FORM_VALUE((long long)(g_Settings.TopTabs ? g_Settings.FancyTabs : 0)); },
                          [this](const FORM_VALUE& v) {
                              wxWindow* box = GetForm().FindControl(1810);
                              // A disabled box is shown unticked, so reading it would store 0 and
                              // lose the user's choice. Its enabled state tells whether the tick
                              // counts.
                              if (box && box->IsEnabled() && std::get_if<long long>(&v))
                                  g_Settings.FancyTabs = std::get<long long>(v) ? 1 : 0;
                          });
    const char* lists = " Scene Header Strings ";
    std::vector<FORM_ROW> rows = {
        Check(1809, "Tabs on top", s.TopTabs),
        {.id = 1810, .kind = FK_CHECK, .label = "Themed tabs", .bind = fancy},
        Check(1811, "Mute feedback sounds", s.Mute),
        Check(1812, "Show out-of-sequence gaps between items", s.ShowOutOfSequence),
        Check(1813, "Show step colors in margins only", s.StepColorMargins),
        Check(1833, "Show non-printable border in print-preview", s.ShwNoPrnt),
    };
    // Counts the buttons to lay them out four to a line. Those with n of 0, 4, 8 and so on start a
    // new line, and the others join the one before.
    int n = 0;
    for (const HEADER_LIST_BUTTON& b : HeaderListButtons()) {
        // The id is copied into the action, which runs long after this loop; EditHeaderList uses
        // it to find the table entry again.
        const int id = b.id;
        rows.push_back({.id = id, .kind = FK_BUTTON, .label = b.text, .group = lists,
                        .flags = n % 4 ? FF_SAME_ROW : 0u, .width = 110, .action = [this, id] { EditHeaderList(id); }});
        n++;
    }
    BuildForm(std::move(rows));
    GetForm().Find<wxCheckBox>(1809)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        OnTopTabsClicked();
        e.Skip();
    });
}

// Sets what the bindings do not cover: whether "Themed tabs" can be used, and the remembered tick.
bool COptGeneralDlg::TransferDataToWindow()
{
    const bool done = COptPage::TransferDataToWindow();
    if (wxWindow* fancy = GetForm().FindControl(1810))
        fancy->Enable(g_Settings.TopTabs != 0);
    // Taken from the setting and not from the box, which shows no tick while the tabs are not on
    // top.
    m_fancyShown = g_Settings.FancyTabs;
    return done;
}

// Goes by the boxes alone and leaves the settings to the transfer. With "Themed tabs" ticked,
// unticking "Tabs on top" saves 1 in m_fancyShown and clears and disables the box; ticking it
// again enables the box and restores the tick.
void COptGeneralDlg::OnTopTabsClicked()
{
    auto* top = GetForm().Find<wxCheckBox>(1809);
    auto* fancy = GetForm().Find<wxCheckBox>(1810);
    if (top->GetValue()) {
        fancy->Enable();
        fancy->SetValue(m_fancyShown != 0);
    } else {
        // The tick has to be saved before the next line clears it.
        m_fancyShown = fancy->GetValue() ? 1 : 0;
        fancy->SetValue(false);
        fancy->Disable();
    }
}

// An id that is not in the table does nothing. Otherwise the words are edited as a copy, so the
// settings change only when the dialog is confirmed with a real change.
void COptGeneralDlg::EditHeaderList(int buttonId)
{
    const HEADER_LIST_BUTTON* button = nullptr;
    for (const HEADER_LIST_BUTTON& b : HeaderListButtons())
        if (b.id == buttonId)
            button = &b;
    if (!button)
        return;
    // ResetHeaderWords fills a whole set of lists, so room for all of them is needed even though
    // one is used. Working on a local set keeps the user's words untouched.
    CStringList defaultLists[HDR_LIST_COUNT];
    ResetHeaderWords(defaultLists);
    CStringArray words, defaults;
    for (const CString& w : g_Settings.HeaderWords[button->list])
        words.Add(w);
    for (const CString& w : defaultLists[button->list])
        defaults.Add(w);
    CStringListDlg dlg(this, GetOptions()->GetApp());
    dlg.m_title = button->title;
    // The dialog gets pointers to these local arrays, which therefore have to live until ShowModal
    // has returned and the words have been read back.
    dlg.m_strings = &words;
    dlg.m_defaults = &defaults;
    dlg.m_uppercase = 1;
    dlg.m_requireItem = 1;
    dlg.m_maxStrings = HeaderListMaxStrings;
    dlg.m_noSpaces = button->noSpaces ? 1 : 0;
    dlg.m_noPunctuation = button->noPunctuation ? 1 : 0;
    if (dlg.ShowModal() != wxID_OK || !dlg.m_modified)
        return;
    CStringList& list = g_Settings.HeaderWords[button->list];
    list.RemoveAll();
    for (int i = 0; i < words.GetSize(); i++)
        list.AddTail(words.GetAt(i));
    // Comes after the new words are stored, since the duplicate check and the abbreviations are
    // worked out from the settings.
    OnHeaderListChanged(button->list);
}

// Passes on a change that is already stored. The order matters: the session is told first, then
// the user is warned, then the abbreviations are derived, and the views are notified last.
void COptGeneralDlg::OnHeaderListChanged(int list)
{
    SetModified(true);
    GetOptions()->GetSession().NoteHeaderListChanged(list == HDR_VO);
    // A change to this list needs none of the steps below, neither the duplicate check nor the new
    // abbreviations nor the notice to the views.
    if (list == HDR_VO)
        return;
    // Duplicates are reported but not removed; the list stays as the user confirmed it.
    for (const CString& message : HeaderListDuplicates(g_Settings.HeaderWords))
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    // Shown once per page object, at the first change of either list. The flag is set before the
    // message appears.
    if ((list == HDR_INT || list == HDR_EXT) && !m_intExtNoted) {
        m_intExtNoted = true;
        AfxMessageBox(IntExtListNote(), MB_ICONINFORMATION);
    }
    // Done before the views are notified, so that they find the new abbreviations when they react.
    DeriveHeaderAbbreviations();
    // Without a document there are no views to tell, and the stored settings are enough.
    if (CTaviDoc* doc = GetDoc())
        doc->NotifyViews(nullptr, HINT_OPTIONS_PAGE, reinterpret_cast<void*>(intptr_t(OPT_GENERAL)));
}
