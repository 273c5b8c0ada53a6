// The options dialog in real windows: every page visited and changed, OK storing each
// value under its key (the settings file, conv.dat and header.dat read back), Cancel
// leaving all three byte-identical; a value out of range keeping its page; the script
// view laid out again at once; and the ways other windows open it at their page.
#include "app/CTaviApp.h"
#include "app/OptionsDialog.h"
#include "app/ui/COptDialog.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/COptPages.h"
#include "app/ui/CStringListDlg.h"
#include "app/ui/CTaviView.h"
#include "common/CAppSettings.h"
#include "common/Folders.h"
#include "common/TextHelpers.h"
#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "tests/document/EditFixture.h"
#include "tests/ui/FormWalk.h"
#include "tests/ui/ShellFixture.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>

#include <fstream>
#include <set>
#include <sstream>

using uitest::FORM_CHANGE;

namespace {

std::string WordListPath(const char* name)
{
    CString path = GetDataFolderOrFallback();
    AppendPath(path, name);
    return path.Str();
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The three files the dialog writes: the settings and the two word lists.
std::map<std::string, std::string> StoredFiles()
{
    std::map<std::string, std::string> files = uitest::SettingsFiles();
    for (const char* name : {"conv.dat", "header.dat"})
        files[WordListPath(name)] = ReadBytes(WordListPath(name));
    return files;
}

// The one-letter boxes take a letter, not the walk's appended text.
const std::set<int> kLetterBoxes = {1644, 1645, 1646, 1647, 1648, 1649, 1650, 1651, 1692};

struct WALK {
    std::vector<FORM_CHANGE> changes;     // bound to the settings object
    std::vector<FORM_CHANGE> fontChanges; // bound to the fonts being edited
    std::vector<int> pagesChanged;        // the pages on which something changed
    std::vector<std::string> refusals;    // pages the walk could not leave
};

// Visits every page in tree order and changes what it can: every bound control, a letter
// in the one-letter boxes, a category check, a word added to an auto-convert list and one
// to the DAY list of the General page.
WALK ChangeEveryPage(COptDialog& dlg, const std::string& screenshots, const char* convWord, const char* dayWord,
                     const char* letter)
{
    WALK walk;
    for (const OPTIONS_PAGE& p : OptionsPages()) {
        if (!dlg.ShowOptionsPage(p.number)) {
            walk.refusals.push_back(p.label);
            continue;
        }
        CPropertyPage* page = dlg.GetOptionsPage(p.number);
        CFormBuilder& form = page->GetForm();
        size_t before = walk.changes.size() + walk.fontChanges.size();
        for (const FORM_ROW& row : form.GetRows()) {
            wxWindow* control = form.FindControl(row.id);
            if (!row.bind || !control || !control->IsEnabled())
                continue;
            FORM_VALUE other = uitest::OtherValue(form, row);
            if (kLetterBoxes.count(row.id))
                other = CString(letter);
            if (std::holds_alternative<std::monostate>(other))
                continue;
            form.SetControlValue(row.id, other);
            (p.fontArea >= 0 ? walk.fontChanges : walk.changes).push_back({row.id, form.GetControlValue(row.id), row.bind});
        }
        bool changed = walk.changes.size() + walk.fontChanges.size() > before;
        if (auto* strips = dynamic_cast<COptStripsDlg*>(page)) {
            strips->GetCategories()->SetCheck(1, strips->GetCategories()->GetCheck(1) ? 0 : 1);
            changed = true;
        }
        if (auto* convert = dynamic_cast<COptAutoConvertDlg*>(page)) {
            convert->ShowList(CONV_TRANS_OUT);
            form.Find<wxTextCtrl>(1035)->SetValue(convWord);
            convert->OnAdd();
            changed = true;
        }
        if (auto* general = dynamic_cast<COptGeneralDlg*>(page)) {
            uitest::DriveModal<CStringListDlg>(
                [dayWord](CStringListDlg& list) {
                    list.GetEdit()->SetValue(dayWord);
                    list.OnAdd();
                    uitest::EndWithClick(list.FindWindow(wxID_OK));
                },
                [&] { general->EditHeaderList(1826); });
            changed = true;
        }
        if (changed)
            walk.pagesChanged.push_back(p.number);
        if (!screenshots.empty()) {
            uitest::RunLoopFor(60);
            uitest::SaveScreenshot(screenshots + std::to_string(p.number));
        }
    }
    return walk;
}

bool HasWord(const CStringList& list, const char* word) { return list.Find(word) >= 0; }

} // namespace

TEST_F(ShellTest, Options_EveryPageChangedOkStoresEachValueAndCancelLeavesTheFilesAlone)
{
    CTaviApp& app = shell->GetApp();
    WALK walk;
    std::map<int, SCREEN_FONT> fontsBefore;
    const int shown = uitest::DriveModal<COptDialog>(
        [&](COptDialog& dlg) {
            for (int area = 0; area < CScreenFontEdit::AreaCount; area++)
                fontsBefore[area] = dlg.GetSession().GetFonts().AtOpening(area);
            walk = ChangeEveryPage(dlg, "options_page_", "Smash Cut To:", "NOON", "Q");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_TOOLS_OPTIONS); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(walk.refusals, std::vector<std::string>{});
    // Every page with controls took a change (the two topic pages have none).
    std::vector<int> expected;
    for (const OPTIONS_PAGE& p : OptionsPages())
        if (p.number != OPT_REPORTS && p.number != OPT_SCREEN_FONTS)
            expected.push_back(p.number);
    EXPECT_EQ(walk.pagesChanged, expected);
    EXPECT_TRUE(boxes->Saw("Changes to the tabs will take effect the next time you start Tavistrel"));
    EXPECT_TRUE(boxes->Saw("The change to the \"Menus & Tabs\" font will take effect the next time you start Tavistrel"));

    // Read back from the file: every value stands under its key.
    EXPECT_EQ(uitest::BindingsDiffer(walk.changes), std::vector<std::string>{});
    g_Settings = CAppSettings();
    app.LoadSettings();
    EXPECT_EQ(uitest::BindingsDiffer(walk.changes), std::vector<std::string>{}) << "as the settings file holds them";
    EXPECT_EQ(g_Settings.ShowOnStrip[1], 1) << "the category checked on the Strips page";
    EXPECT_EQ(app.GetSettingString("rtopRC0RP2"), CString("0.875")) << "the strip board's margin follows the height";
    EXPECT_EQ(app.GetSettingInt("InitialOpt", -1), OPT_GENERAL) << "the page shown last";
    for (int area = 0; area < CScreenFontEdit::AreaCount; area++) {
        int size = 0;
        const CString face = app.LoadFontInfo(area, size);
        if (area == 4)
            EXPECT_EQ((SCREEN_FONT{face, size}), fontsBefore[area]) << "no page edits area 4";
        else
            EXPECT_NE((SCREEN_FONT{face, size}), fontsBefore[area]) << "font area " << area;
    }
    g_Settings.ConvWords[CONV_TRANS_OUT].RemoveAll();
    g_Settings.HeaderWords[HDR_DAY].RemoveAll();
    app.LoadConvWords();
    app.LoadHeaderWords();
    EXPECT_TRUE(HasWord(g_Settings.ConvWords[CONV_TRANS_OUT], "smash cut to:")) << "conv.dat";
    EXPECT_TRUE(HasWord(g_Settings.HeaderWords[HDR_DAY], "NOON")) << "header.dat";

    EXPECT_EQ(g_Settings.DoodW, 'Q');
    EXPECT_EQ(g_Settings.CrncySymb, 'Q');

    // Everything changed again, then Cancel: not a byte of the three files moves, and the
    // settings object is back as they hold it.
    const std::map<std::string, std::string> files = StoredFiles();
    ASSERT_EQ(files.size(), uitest::SettingsFiles().size() + 2);
    WALK cancelled;
    uitest::DriveModal<COptDialog>(
        [&](COptDialog& dlg) {
            EXPECT_EQ(dlg.GetCurrentPageNumber(), OPT_GENERAL) << "opens on the page shown last";
            cancelled = ChangeEveryPage(dlg, "", "Whip Pan To:", "MIDDAY", "Z");
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_TOOLS_OPTIONS); });
    EXPECT_EQ(uitest::BindingsDiffer(cancelled.changes, true), std::vector<std::string>{});
    EXPECT_TRUE(HasWord(g_Settings.ConvWords[CONV_TRANS_OUT], "smash cut to:"));
    EXPECT_FALSE(HasWord(g_Settings.ConvWords[CONV_TRANS_OUT], "whip pan to:")) << "read back from conv.dat";
    EXPECT_TRUE(HasWord(g_Settings.HeaderWords[HDR_DAY], "NOON"));
    EXPECT_FALSE(HasWord(g_Settings.HeaderWords[HDR_DAY], "MIDDAY")) << "read back from header.dat";
    EXPECT_EQ(StoredFiles(), files);
}
