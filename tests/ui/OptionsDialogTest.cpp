// The options dialog in real windows: every page visited and changed, OK storing each
// value under its key (the settings file, conv.dat and header.dat read back), Cancel
// leaving all three byte-identical; a value out of range keeping its page; the script
// view laid out again at once; and the ways other windows open it at their page.
#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "app/OptionsDialog.h"
#include "app/ui/COptDialog.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/COptPages.h"
#include "app/ui/CStringListDlg.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviView.h"
#include "common/CAppSettings.h"
#include "common/Folders.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "common/TextHelpers.h"
#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "tests/document/EditFixture.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiRecorder.h"
#include "tests/ui/FormWalk.h"
#include "tests/ui/ShellFixture.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

using uitest::FORM_CHANGE;

namespace {

// Both the map keys and the reads in StoredFiles go through this path, so the two word lists are
// looked for in the data folder the program itself resolves.
std::string WordListPath(const char* name)
{
    CString path = GetDataFolderOrFallback();
    AppendPath(path, name);
    return path.Str();
}

// Binary mode keeps line ends as they are on disk, which a byte-for-byte comparison needs. A file
// that cannot be opened reads as an empty string.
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
    // Starts from the settings files and adds the word lists under their full paths, so two
    // snapshots can be compared as whole maps.
    std::map<std::string, std::string> files = uitest::SettingsFiles();
    for (const char* name : {"conv.dat", "header.dat"})
        files[WordListPath(name)] = ReadBytes(WordListPath(name));
    return files;
}

// The one-letter boxes take a letter, not the walk's appended text.
const std::set<int> kLetterBoxes = {1644, 1645, 1646, 1647, 1648, 1649, 1650, 1651, 1692};

// Outlives the dialog it was filled in: the first test hands the changes to BindingsDiffer after
// the dialog has closed. The font changes serve to tell whether a page changed; the stored fonts
// are checked through LoadFontInfo instead.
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
        // Showing a page means leaving the current one, which can refuse. The label noted is that
        // of the page asked for, and the walk goes on with the next.
        if (!dlg.ShowOptionsPage(p.number)) {
            walk.refusals.push_back(p.label);
            continue;
        }
        CPropertyPage* page = dlg.GetOptionsPage(p.number);
        CFormBuilder& form = page->GetForm();
        // The page as the user finds it on arriving.
        if (!screenshots.empty()) {
            uitest::RunLoopFor(60);
            uitest::SaveScreenshot(screenshots + std::to_string(p.number));
        }
        // Both lists are counted, since a font page adds to fontChanges and the other pages to
        // changes.
        size_t before = walk.changes.size() + walk.fontChanges.size();
        for (const FORM_ROW& row : form.GetRows()) {
            wxWindow* control = form.FindControl(row.id);
            // Whether a control is enabled is asked when its row comes up, so a change made higher
            // on the same page can open or close a later row.
            if (!row.bind || !control || !control->IsEnabled())
                continue;
            FORM_VALUE other = uitest::OtherValue(form, row);
            // Stands before the test for "no other value", so a letter box gets its letter
            // whatever OtherValue proposed.
            if (kLetterBoxes.count(row.id))
                other = CString(letter);
            // An empty variant means there is no different value to offer for this control, so the
            // row is left as it was.
            if (std::holds_alternative<std::monostate>(other))
                continue;
            // The value recorded next is read back from the control instead of taken from other,
            // so the later comparison uses what the control made of it.
            form.SetControlValue(row.id, other);
            (p.fontArea >= 0 ? walk.fontChanges : walk.changes).push_back({row.id, form.GetControlValue(row.id), row.bind});
        }
        bool changed = walk.changes.size() + walk.fontChanges.size() > before;
        // The category checks are set outside the loop over the form's rows, so the page is marked
        // as changed by hand. Category 1 is flipped: the first walk leaves it at 1, which the test
        // looks for in ShowOnStrip[1].
        if (auto* strips = dynamic_cast<COptStripsDlg*>(page)) {
            strips->GetCategories()->SetCheck(1, strips->GetCategories()->GetCheck(1) ? 0 : 1);
            changed = true;
        }
        if (auto* convert = dynamic_cast<COptAutoConvertDlg*>(page)) {
            // The list has to be in sight before the word is typed, because OnAdd takes the box's
            // text for the list being shown.
            convert->ShowList(CONV_TRANS_OUT);
            form.Find<wxTextCtrl>(1035)->SetValue(convWord);
            convert->OnAdd();
            changed = true;
        }
        if (auto* general = dynamic_cast<COptGeneralDlg*>(page)) {
            // A modal dialog inside the modal options dialog: the second function opens the list,
            // the first works in it. It must end with the click on OK, or EditHeaderList would not
            // return and the word would not be kept.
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
    }
    return walk;
}

// Find gives a position, so a word in the first row, at 0, counts as present and a negative result
// as absent.
bool HasWord(const CStringList& list, const char* word) { return list.Find(word) >= 0; }

} // namespace

// Two walks through the dialog. The first ends with OK, and its values are checked in memory and
// again after a reload from disk. The second makes different changes and ends with Cancel, and is
// measured against a snapshot of the files taken between the two. The order matters: the second
// walk expects the first one's words and last page to be stored.
TEST_F(ShellTest, Options_EveryPageChangedOkStoresEachValueAndCancelLeavesTheFilesAlone)
{
    CTaviApp& app = shell->GetApp();
    WALK walk;
    std::map<int, SCREEN_FONT> fontsBefore;
    // The result is asserted to be 1 before the walk is looked at, because without a dialog walk
    // and fontsBefore would be empty.
    const int shown = uitest::DriveModal<COptDialog>(
        [&](COptDialog& dlg) {
            // Taken before the walk touches a page, so each area has its old face and size to
            // compare with once the dialog and its session are gone.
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
    // A fresh object drops what the dialog left in memory, so the second comparison rests on what
    // LoadSettings brings back. The assignment keeps g_Settings itself in place, and the recorded
    // bindings go on reading from it.
    g_Settings = CAppSettings();
    app.LoadSettings();
    EXPECT_EQ(uitest::BindingsDiffer(walk.changes), std::vector<std::string>{}) << "as the settings file holds them";
    EXPECT_EQ(g_Settings.ShowOnStrip[1], 1) << "the category checked on the Strips page";
    EXPECT_EQ(app.GetSettingString("rtopRC0RP2"), CString("0.875")) << "the strip board's margin follows the height";
    EXPECT_EQ(app.GetSettingInt("InitialOpt", -1), OPT_GENERAL) << "the page shown last";
    for (int area = 0; area < CScreenFontEdit::AreaCount; area++) {
        int size = 0;
        // The face is the return value and the size comes back through the second argument. The
        // two are compared as a pair, so a change to either makes the font differ.
        const CString face = app.LoadFontInfo(area, size);
        if (area == 4)
            EXPECT_EQ((SCREEN_FONT{face, size}), fontsBefore[area]) << "no page edits area 4";
        else
            EXPECT_NE((SCREEN_FONT{face, size}), fontsBefore[area]) << "font area " << area;
    }
    // Emptied first, so that a word found below must have come in through the two loads and cannot
    // be left over from the dialog.
    g_Settings.ConvWords[CONV_TRANS_OUT].RemoveAll();
    g_Settings.HeaderWords[HDR_DAY].RemoveAll();
    app.LoadConvWords();
    app.LoadHeaderWords();
    // The walk typed "Smash Cut To:" and the lookup is in lower case, so this entry is not tied to
    // the capitals as typed.
    EXPECT_TRUE(HasWord(g_Settings.ConvWords[CONV_TRANS_OUT], "smash cut to:")) << "conv.dat";
    EXPECT_TRUE(HasWord(g_Settings.HeaderWords[HDR_DAY], "NOON")) << "header.dat";

    // The letter boxes arrive in the settings as single characters, hence the comparison with 'Q'
    // and not with a string.
    EXPECT_EQ(g_Settings.DoodW, 'Q');
    EXPECT_EQ(g_Settings.CrncySymb, 'Q');

    // Everything changed again, then Cancel: not a byte of the three files moves, and the
    // settings object is back as they hold it.
    const std::map<std::string, std::string> files = StoredFiles();
    // Two more than the settings files: neither word list replaced an entry that was already in
    // the map.
    ASSERT_EQ(files.size(), uitest::SettingsFiles().size() + 2);
    WALK cancelled;
    uitest::DriveModal<COptDialog>(
        [&](COptDialog& dlg) {
            EXPECT_EQ(dlg.GetCurrentPageNumber(), OPT_GENERAL) << "opens on the page shown last";
            // Other words and another letter than in the first walk, so anything left behind can
            // be told from what OK stored. The empty prefix turns off the screenshots and the wait
            // before them.
            cancelled = ChangeEveryPage(dlg, "", "Whip Pan To:", "MIDDAY", "Z");
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_TOOLS_OPTIONS); });
    EXPECT_EQ(uitest::BindingsDiffer(cancelled.changes, true), std::vector<std::string>{});
    EXPECT_TRUE(HasWord(g_Settings.ConvWords[CONV_TRANS_OUT], "smash cut to:"));
    EXPECT_FALSE(HasWord(g_Settings.ConvWords[CONV_TRANS_OUT], "whip pan to:")) << "read back from conv.dat";
    EXPECT_TRUE(HasWord(g_Settings.HeaderWords[HDR_DAY], "NOON"));
    EXPECT_FALSE(HasWord(g_Settings.HeaderWords[HDR_DAY], "MIDDAY")) << "read back from header.dat";
    // The maps hold paths as well as contents, so a settings file that appeared or vanished would
    // fail here too.
    EXPECT_EQ(StoredFiles(), files);
}

namespace {

// A click on the tree item of a page, as the user picks a page.
void ClickTreeItem(COptDialog& dlg, const char* label)
{
    auto* book = dynamic_cast<wxTreebook*>(dlg.GetBook());
    wxTreeCtrl* tree = book->GetTreeCtrl();
    // A std::function because the search calls itself by name. It goes depth first and tests a
    // child's label before looking below it, so the first match in tree order wins.
    std::function<wxTreeItemId(wxTreeItemId)> find = [&](wxTreeItemId item) -> wxTreeItemId {
        // The cookie holds the place in one round of children. Each call has its own, so the
        // search below a child does not disturb the round above it.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie)) {
            if (tree->GetItemText(child) == label)
                return child;
            if (wxTreeItemId inner = find(child); inner.IsOk())
                return inner;
        }
        // An invalid id tells the caller that nothing matched at this level or below; at the top
        // it ends in the assertion with the label.
        return wxTreeItemId();
    };
    const wxTreeItemId item = find(tree->GetRootItem());
    ASSERT_TRUE(item.IsOk()) << label;
    wxRect rect;
    // With true the rectangle covers the label alone, not the whole row, so its middle lies on the
    // text: x 20 and width 60 give a click at 50. The call fails for an item that is not visible,
    // for instance one scrolled out of sight.
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    uitest::ClickAt(tree, rect.x + rect.width / 2, rect.y + rect.height / 2);
    // Gives the page change, or its refusal and message, time to happen before the caller reads
    // the result.
    uitest::RunLoopFor(80);
}

} // namespace

// Each case puts one bad value on its page, tries to leave by clicking General in the tree, and
// notes the message and whether the page stayed. The good value then goes back, so the cases can
// share one dialog.
TEST_F(ShellTest, Options_AValueOutOfRangeKeepsItsPageWithItsMessage)
{
    // One control with a value outside its range and the message expected for it. Several lie just
    // past the limit: 51 for a range of 0 to 50, 101 for 0 to 100, 0.6 for 0.1 to 0.5.
    struct BAD {
        int page;
        int id;
        FORM_VALUE value;
        const char* message;
    };
    const std::vector<BAD> cases = {
        {OPT_FILES, 1324, CString("50"), "Keystroke value must be between 100 and 5000."},
        {OPT_FILES, 1325, CString("60"), "Auto-backup interval must be between 120 and 5000 seconds."},
        {OPT_TIMING, 1314, CString("12"), "All timing values must be between 0 and 10 seconds."},
        {OPT_STRIPS, 1634, CString("2.5"), "The strip height must be between 0.1 and 2.0 inches"},
        {OPT_STRIPS, 1638, CString("0.5"), "The header height must be between 1.0 and 8.0 inches"},
        {OPT_CARDS, 1654, CString("0.6"), "The interior margin must be between 0.1 and 0.5 inches"},
        {OPT_BUDGET, 1679, CString("51"), "The \"excess rows\" value must be between 0 and 50"},
        {OPT_BUDGET, 1680, CString("101"), "The \"minimum rows\" value must be between 0 and 100"},
        {OPT_PARAGRAPHS, 1329, CString("101"), "Max margin must be between 0 and 100 characters"},
    };
    // Filled inside the dialog and compared once it has closed, so one wrong message does not hide
    // the cases after it.
    std::vector<std::string> seen;
    bool okRefused = false;
    std::string marginFix;
    uitest::DriveModal<COptDialog>(
        [&](COptDialog& dlg) {
            for (const BAD& c : cases) {
                ASSERT_TRUE(dlg.ShowOptionsPage(c.page));
                CFormBuilder& form = dlg.GetOptionsPage(c.page)->GetForm();
                // Kept for the end of the round. With the bad value still in place the page would
                // go on refusing, and the next case could not reach its own page.
                const FORM_VALUE good = form.GetControlValue(c.id);
                form.SetControlValue(c.id, c.value);
                boxes->texts.clear();
                ClickTreeItem(dlg, "General");
                // An entry reads "1324 Keystroke value must be between 100 and 5000. 1", the last
                // digit being 1 while the page is still the current one.
                seen.push_back(std::to_string(c.id) + " " + boxes->Last() + " " +
                               std::to_string(dlg.GetCurrentPageNumber() == c.page));
                // OK is tried on the first case alone. The messages are cleared before it, so the
                // text found is the one OK produced and not the one from the click in the tree.
                if (c.id == 1324) {
                    boxes->texts.clear();
                    dlg.PressOK();
                    okRefused = dlg.IsShown() && boxes->Last() == c.message;
                    uitest::SaveScreenshot("options_refused_keystrokes");
                }
                form.SetControlValue(c.id, good);
            }
            // Two margins of more than 70% together: the one left takes what remains.
            ASSERT_TRUE(dlg.ShowOptionsPage(OPT_PARAGRAPHS));
            CFormBuilder& form = dlg.GetOptionsPage(OPT_PARAGRAPHS)->GetForm();
            // 50 and 30 make 80, which is 10 over the limit of 70. The box being left, 1328, is
            // cut to 70 - 50 = 20, and the recorded text ends with that 20.
            form.SetControlValue(1327, 50LL);
            form.SetControlValue(1328, 30LL);
            boxes->texts.clear();
            // The check runs when the box loses the focus, so the box must have it first. The loop
            // runs after each step to let the focus events arrive.
            form.FindControl(1328)->SetFocus();
            uitest::RunLoopFor(50);
            form.FindControl(1329)->SetFocus();
            uitest::RunLoopFor(80);
            marginFix = boxes->Last() + " " + uitest::Describe(form.GetControlValue(1328));
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_TOOLS_OPTIONS); });
    std::vector<std::string> expected;
    for (const BAD& c : cases)
        expected.push_back(std::to_string(c.id) + " " + c.message + " 1");
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(okRefused) << "OK keeps the dialog open on the page's message";
    EXPECT_EQ(marginFix, "Margins must total no more than 70% 20");
    // -1 is the fallback for a key that is not there, so getting it back shows that AutoKeys was
    // not written.
    EXPECT_EQ(shell->GetApp().GetSettingInt("AutoKeys", -1), -1) << "Cancel stored nothing";
}

// Opens the dialog again and again through different commands and with different views active, and
// checks the page it starts on. What is active in the frame decides the page for the view
// commands, so each part sets the view or the layout mode before it asks.
TEST_F(ShellTest, Options_OpensAtThePageOfTheCallerWithItsHelp)
{
    CTaviApp& app = shell->GetApp();
    // Steers the first opening, whose command names no page and falls back on the one stored here.
    app.WriteSettingInt("InitialOpt", OPT_STRIPS);
    testsupport::UiRecorder ui(IDOK);
    // Opens the dialog by the command, notes its page and whether Help can be pressed, and leaves
    // with Cancel. The page stays at -2 when no dialog opens, so such a command shows up in the
    // comparison.
    auto pageOf = [&](UINT command, bool pressHelp = false) {
        int page = -2;
        bool helpEnabled = false;
        uitest::DriveModal<COptDialog>(
            [&](COptDialog& dlg) {
                page = dlg.GetCurrentPageNumber();
                wxWindow* help = dlg.FindWindow(wxID_HELP);
                helpEnabled = help && help->IsEnabled();
                if (pressHelp)
                    uitest::ClickAt(help, 5, 5);
                uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
            },
            [&] { frame->ExecuteCommand(command); });
        return std::make_pair(page, helpEnabled);
    };
    EXPECT_EQ(pageOf(ID_TOOLS_OPTIONS, true), std::make_pair(int(OPT_STRIPS), true)) << "the page shown last";
    // Exactly one event: Help was pressed in the first opening, and the recorder turned the
    // request into text.
    EXPECT_EQ(ui.events, std::vector<std::string>{"help:108"});
    EXPECT_EQ(pageOf(ID_REPORT_OPTIONS), std::make_pair(int(OPT_REPORTS), false)) << "Reports has no help";

    // The next two commands take their page from the active view, so the script view has to have
    // the focus first.
    ASSERT_NE(FocusScriptView(), nullptr);
    EXPECT_EQ(pageOf(ID_VIEW_OPTIONS).first, OPT_SCRIPT);
    EXPECT_EQ(pageOf(ID_VIEW_FONT).first, OPT_FONT_SCRIPT);
    CTaviDoc& doc = shell->GetDocument();
    // The same command and the same view, but layout mode 2 leads to the page layout's font. The
    // mode goes back to 0 afterwards so that the rest does not run in it.
    doc.SetLayoutMode(2, false, false);
    EXPECT_EQ(pageOf(ID_VIEW_FONT).first, OPT_FONT_PAGE_LAYOUT);
    doc.SetLayoutMode(0, false, false);

    CMyTabView* explorers = frame->GetExplorerSplitter()->GetRow(0);
    explorers->SetSelection(0);
    // Selecting the tab is followed by making its view the active one, since the commands go by
    // the frame's active view.
    frame->SetActiveView(explorers->GetView(0));
    EXPECT_EQ(pageOf(ID_VIEW_FONT).first, OPT_FONT_EXPLORER);
    EXPECT_EQ(pageOf(ID_VIEW_OPTIONS).first, OPT_EXPLORER_VIEWS);
    // The detail tabs must be brought up before row 1 of the primary splitter is asked for its
    // first view.
    ASSERT_TRUE(frame->ExecuteCommand(ID_DETAIL_VIEW));
    frame->SetActiveView(frame->GetPrimarySplitter()->GetRow(1)->GetView(0));
    EXPECT_EQ(pageOf(ID_VIEW_FONT).first, OPT_FONT_FORMS);

    // The report preview's Options: the page of its report, the report rebuilt after OK.
    GenerateProduction(doc, PRODUCTION_SPEC{.scenes = 8, .resources = 6});
    ASSERT_TRUE(frame->ExecuteCommand(33257)); // Schedule, One-Line
    auto* preview = dynamic_cast<CReportPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(pageOf(ID_PREVIEW_OPTIONS).first, OPT_ONELINE_SCHEDULE);
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
}

// Makes the margin change first and the font change second, so the line height measured in between
// can show that the margin left the font alone.
TEST_F(ScriptViewShellTest, Options_AMarginOrFontChangeShowsInTheScriptViewAtOnce)
{
    CTaviDoc& doc = shell->GetDocument();
    edittest::BuildScript(doc, {{PT_SCENE, "INT. KITCHEN - NIGHT"},
                                {PT_ACTION, "Joe opens the fridge, finds it empty, closes it again and stares at the "
                                            "wall for a long while before he turns to the window and the rain."}});
    // Tells the views about the new script. The wait after it lets the layout finish, because the
    // two "before" values are read from that layout.
    doc.NotifyViews(nullptr, 19);
    uitest::RunLoopFor(150);
    // The action is long enough to wrap, so a narrower column shows as more lines. The same
    // paragraph is read again after the change, which works because the view lays it out in place.
    CParagraph* action = doc.GetFirstParagraph()->GetNext();
    const int linesBefore = action->GetLineCount();
    const int lineHeightBefore = GetScreenFontWidths().lineHeight;
    // One full visit to the dialog: show the page, set the control, press OK. The loop then runs
    // so the script view can be laid out before the next check.
    auto change = [&](int page, int id, const FORM_VALUE& value) {
        uitest::DriveModal<COptDialog>(
            [&](COptDialog& dlg) {
                ASSERT_TRUE(dlg.ShowOptionsPage(page));
                dlg.GetOptionsPage(page)->GetForm().SetControlValue(id, value);
                uitest::EndWithClick(dlg.FindWindow(wxID_OK));
            },
            [&] { frame->ExecuteCommand(ID_TOOLS_OPTIONS); });
        uitest::RunLoopFor(200);
    };
    change(OPT_PARAGRAPHS, 1327, 45LL);
    EXPECT_GT(action->GetLineCount(), linesBefore) << "the wider left margin breaks the lines anew";
    EXPECT_EQ(GetScreenFontWidths().lineHeight, lineHeightBefore);
    // The size is handed over as text, unlike the margin, which goes in as a whole number.
    change(OPT_FONT_SCRIPT, 1362, CString("16"));
    EXPECT_GT(GetScreenFontWidths().lineHeight, lineHeightBefore) << "the larger font is measured";
    uitest::SaveScreenshot("options_script_relaid");
}

// Goes page by page through one dialog with real clicks and keys. Most steps add a line to seen,
// and the list is compared in one piece after OK, so a new step needs its expected text at the
// same place in that list. The checks on stored settings at the end depend on the dialog closing
// with OK.
TEST_F(ShellTest, Options_PagesFollowTheirRulesAsTheUserClicks)
{
    CTaviApp& app = shell->GetApp();
    const std::string folder = testenv::Root() + "/chosen";
    // The folder has to exist before the Files page is tried, because that page refuses one that
    // does not. The quotes keep a path with spaces in one piece.
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    std::vector<CString> browsed;
    CString answer;
    // Stands in for the system's file dialog. It holds answer by reference, so a step sets answer
    // and then clicks Browse, and it notes each title for the check at the end. The runner it
    // replaces is kept and put back after the dialog.
    FileDialogRunner previous = SetFileDialogRunner([&](const FILE_DIALOG_REQUEST& r) {
        browsed.push_back(r.title + (r.chooseFolder ? " (folder)" : ""));
        return FILE_DIALOG_ANSWER{true, answer, 1};
    });
    std::vector<std::string> seen;
    // Six pixels from the left edge and at half height, the click lands on the mark of a check box
    // or radio button and not on empty space beside a short label.
    auto click = [](wxWindow* w) {
        uitest::ClickAt(w, 6, w->GetSize().y / 2);
        uitest::RunLoopFor(60);
    };
    uitest::DriveModal<COptDialog>(
        [&](COptDialog& dlg) {
            // Script: the separator box follows auto-detection; the bookmark notice.
            ASSERT_TRUE(dlg.ShowOptionsPage(OPT_SCRIPT));
            CFormBuilder& script = dlg.GetOptionsPage(OPT_SCRIPT)->GetForm();
            seen.push_back(std::string("separator ") + (script.FindControl(1402)->IsEnabled() ? "on" : "off"));
            click(script.FindControl(1401));
            seen.push_back(std::string("separator ") + (script.FindControl(1402)->IsEnabled() ? "on" : "off"));
            boxes->texts.clear();
            click(script.FindControl(1594));
            // Cut to 46 characters, so the expected text ends in the middle of a word, at
            // "bookmarked p".
            seen.push_back(boxes->Last().substr(0, 46));
            // Files: a chosen folder loses its slash; a folder that is none is refused.
            ASSERT_TRUE(dlg.ShowOptionsPage(OPT_FILES));
            CFormBuilder& files = dlg.GetOptionsPage(OPT_FILES)->GetForm();
            // The answer ends in a slash and the box must show the folder without it.
            answer = CString((folder + "/").c_str());
            click(files.FindControl(1363));
            seen.push_back(uitest::Describe(files.GetControlValue(1359)));
            boxes->texts.clear();
            answer = CString((folder + "/missing").c_str());
            click(files.FindControl(1363));
            // The message itself is just "Invalid folder". The quoted path after it is what the
            // box still holds, the folder chosen before and not the missing one.
            seen.push_back(boxes->Last() + " " + uitest::Describe(files.GetControlValue(1359)));
            // Breakdown pages: list style disables the grid's button at once.
            ASSERT_TRUE(dlg.ShowOptionsPage(OPT_BREAKDOWN_PAGES));
            CFormBuilder& breakdown = dlg.GetOptionsPage(OPT_BREAKDOWN_PAGES)->GetForm();
            click(breakdown.FindControl(1616));
            // g_Settings is read while the dialog is still open: the style reaches the settings
            // with the click and does not wait for OK.
            seen.push_back("list style " + std::to_string(g_Settings.BkdnStyle) +
                           (breakdown.FindControl(1617)->IsEnabled() ? " grid on" : " grid off"));
            // Auto-Convert: a string that another begins with.
            ASSERT_TRUE(dlg.ShowOptionsPage(OPT_AUTO_CONVERT));
            auto* convert = dynamic_cast<COptAutoConvertDlg*>(dlg.GetOptionsPage(OPT_AUTO_CONVERT));
            // The list in sight decides what the new string is compared with. Here "fade" is
            // refused because an entry of this list begins with it.
            convert->ShowList(CONV_TRANS_IN);
            auto* edit = convert->GetForm().Find<wxTextCtrl>(1035);
            uitest::PointAt(edit);
            // TypeText works through the keyboard, so the box needs the focus before the first
            // letter.
            edit->SetFocus();
            uitest::TypeText("fade");
            seen.push_back(std::string("add ") + (convert->GetForm().FindControl(3)->IsEnabled() ? "on" : "off"));
            boxes->texts.clear();
            click(convert->GetForm().FindControl(3));
            seen.push_back(boxes->Last());
            // Enter can press a dialog's default button. Here the options dialog must still be on
            // screen after it.
            uitest::PressKey(WXK_RETURN);
            seen.push_back(std::string("Enter ") + (dlg.IsShown() ? "kept the dialog" : "ended it"));
            // Timing and Day-Out-of-Days: Default shows the defaults in the boxes; the
            // settings take them with the page.
            const int actionBase = g_Settings.ActionBase;
            const char work = g_Settings.DoodW;
            // Each tuple holds the page, a box on it and the page's Default button.
            for (const auto& [page, id, button] : {std::tuple{OPT_TIMING, 1314, 1320}, std::tuple{OPT_DOOD, 1644, 1367}}) {
                ASSERT_TRUE(dlg.ShowOptionsPage(page));
                CFormBuilder& form = dlg.GetOptionsPage(page)->GetForm();
                // 7.5 and "Z" differ from the defaults 1 and "W", so the boxes show that the
                // button really put something back.
                form.SetControlValue(id, page == OPT_TIMING ? FORM_VALUE(7.5) : FORM_VALUE(CString("Z")));
                click(form.FindControl(button));
                // Both settings must be as they were before the loop; otherwise the entry gains "
                // stored" and the comparison fails. ActionBase becomes 1000 later, when OK has
                // taken the page.
                const bool kept = g_Settings.ActionBase == actionBase && g_Settings.DoodW == work;
                seen.push_back("default " + uitest::Describe(form.GetControlValue(id)) + (kept ? "" : " stored"));
            }
            // Screen fonts: the lists and the sample serve the font page in sight, with its
            // own choices and values, whichever font page was shown between.
            CScreenFontEdit& fonts = dlg.GetSession().GetFonts();
            // Returns null when the page is not a font page. It uses EXPECT because an ASSERT
            // cannot stand in a function that returns a value.
            auto fontPage = [&](int number) {
                EXPECT_TRUE(dlg.ShowOptionsPage(number));
                return dynamic_cast<COptFontSelectorDlg*>(dlg.GetOptionsPage(number));
            };
            COptFontSelectorDlg* explorer = fontPage(OPT_FONT_EXPLORER);
            ASSERT_NE(explorer, nullptr);
            uitest::RunLoopFor(60);
            // The End key picks the last size as a user would, so the page hears of the change
            // through its own events.
            explorer->GetForm().FindControl(1362)->SetFocus();
            uitest::PressKey(WXK_END); // the last size, 15
            uitest::RunLoopFor(60);
            COptFontSelectorDlg* layout = fontPage(OPT_FONT_PAGE_LAYOUT);
            ASSERT_NE(layout, nullptr);
            // Noted after the explorer's size was set to 15 and compared again at the end, to show
            // that the explorer's choice does not reach the page layout's font.
            const int layoutSize = fonts.Edited(layout->GetArea()).size;
            seen.push_back("layout faces " +
                           std::to_string(layout->GetForm().Find<wxListBox>(1161)->GetCount()));
            // Another font page comes into sight before the return to the explorer, so its lists
            // and sample have to be set up for it again and cannot just be left over.
            fontPage(OPT_FONT_SCRIPT);
            fontPage(OPT_FONT_EXPLORER);
            // Three places must agree on 15: the size list, the font being edited and the sample
            // drawn with it.
            seen.push_back("explorer size " + uitest::Describe(explorer->GetForm().GetControlValue(1362)) + " font " +
                           std::to_string(fonts.Edited(explorer->GetArea()).size) + " sample " +
                           std::to_string(explorer->GetForm().FindControl(1275)->GetFont().GetPointSize()));
            EXPECT_GT(explorer->GetForm().Find<wxListBox>(1161)->GetCount(), 1u) << "every face again";
            EXPECT_EQ(fonts.Edited(layout->GetArea()).size, layoutSize) << "the page layout's font kept";
            uitest::SaveScreenshot("options_font_page_again");
            // General: tabs not on top clear and disable themed tabs; a duplicate day word.
            ASSERT_TRUE(dlg.ShowOptionsPage(OPT_GENERAL));
            auto* general = dynamic_cast<COptGeneralDlg*>(dlg.GetOptionsPage(OPT_GENERAL));
            // Moves the tabs away from the top. The themed box then loses its check and goes grey,
            // yet FancyTabs is expected to be stored as 1 at the end.
            click(general->GetForm().FindControl(1809));
            auto* themed = general->GetForm().Find<wxCheckBox>(1810);
            seen.push_back(std::string("themed ") + (themed->IsEnabled() ? "on " : "off ") +
                           (themed->GetValue() ? "checked" : "unchecked"));
            boxes->texts.clear();
            for (int pass = 0; pass < 2; pass++)
                uitest::DriveModal<CStringListDlg>(
                    [](CStringListDlg& list) {
                        // The title tells which list has opened: the INT. list gets IN, the other
                        // one EVENING, a word that another list holds already.
                        list.GetEdit()->SetValue(list.m_title == "INT. Strings" ? "IN" : "EVENING");
                        list.OnAdd();
                        uitest::EndWithClick(list.FindWindow(wxID_OK));
                    },
                    [&] { general->EditHeaderList(pass == 0 ? 1826 : 1827); });
            // Two edits leave three messages, the duplicate being reported twice. Each is cut to
            // 60 characters to keep the expected list short.
            for (const std::string& t : boxes->texts)
                seen.push_back(t.substr(0, 60));
            uitest::SaveScreenshot("options_general_tabs");
            // OK and not Cancel, since the checks on TopTabs, ptfInitialDir and ActionBase read
            // what it stores.
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_TOOLS_OPTIONS); });
    // Put back before the comparisons, so the replacement, which refers to this test's local
    // variables, does not outlive them.
    SetFileDialogRunner(std::move(previous));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "separator off",
                        "separator on",
                        "Notice: When this box is checked, bookmarked p",
                        "\"" + folder + "\"",
                        "Invalid folder \"" + folder + "\"",
                        "list style 0 grid off",
                        "add on",
                        "A string beginning with \"fade\" is already present in the list.",
                        "Enter kept the dialog",
                        "default 1",
                        "default \"W\"",
                        "layout faces 1",
                        "explorer size \"15\" font 15 sample 15",
                        "themed off unchecked",
                        "Duplicate string detected:  \"EVENING\" appears in both the DA",
                        "Duplicate string detected:  \"EVENING\" appears in both the DA",
                        "Note: If you change the INT. or EXT. strings, you should als",
                    }));
    EXPECT_EQ(browsed, (std::vector<CString>{"Select a default export folder (folder)",
                                             "Select a default export folder (folder)"}));
    // The fallback is -1, so a 0 here was really stored and does not stand for a missing key.
    EXPECT_EQ(app.GetSettingInt("TopTabs", -1), 0);
    EXPECT_EQ(app.GetSettingInt("FancyTabs", -1), 1) << "themed tabs keep their value while the tabs are not on top";
    EXPECT_EQ(app.GetSettingString("ptfInitialDir"), CString(folder.c_str()));
    EXPECT_EQ(g_Settings.ShortIntWord, CString("IN")) << "the short words follow the lists";
    EXPECT_EQ(app.GetSettingInt("ActionBase", -1), 1000) << "the defaults are stored at OK";
}
