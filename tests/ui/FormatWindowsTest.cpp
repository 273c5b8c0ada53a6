// The script format and the title page in real windows: the format sheet from its menu
// entry and from the preview's Format button, its pages changed by keys and the mouse and
// the script laid out again as the model lays it out; refused values; a format saved and
// loaded through the sheet; the header dialog; the title page editor.
#include "app/ExportCommands.h"
#include "app/FileDialogs.h"
#include "app/ui/CDlgToolBar.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/FormatFile.h"
#include "format/TPrint.h"
#include "format/ui/CHeaderDlg.h"
#include "format/ui/CPageBreaks.h"
#include "format/ui/CPageFormats.h"
#include "format/ui/CPageGeneral.h"
#include "format/ui/CPageMargins.h"
#include "format/ui/CPageProduction.h"
#include "format/ui/CRevPageDlg.h"
#include "format/ui/CScriptPreviewView.h"
#include "format/ui/CSetupSheet.h"
#include "format/ui/CTitlePageDlg.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/gdi/CRecordingDC.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/FormWalk.h"
#include "tests/ui/ShellFixture.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

#include <cstdio>

namespace {

// The fixture and the headless document in the first test both generate from this one spec; their
// page counts and texts can be compared because the two scripts start out the same.
PRODUCTION_SPEC Spec()
{
    PRODUCTION_SPEC spec;
    spec.scenes = 12;
    return spec;
}

// The format's bytes as a ".stp" file holds them.
std::vector<BYTE> FormatBytes(CPrintSetup& setup)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    StoreFormatFile(ar, setup);
    ar.Close();
    return file.Detach();
}

// The script's pages as Go To and the reports count them, and the first printed text of
// page 2.
struct PAGES {
    int count = 0;
    std::string page2;
    bool operator==(const PAGES&) const = default;
};
// GoogleTest finds this by argument lookup and uses it to word a failed comparison, instead of
// dumping the struct's bytes.
void PrintTo(const PAGES& p, std::ostream* out) { *out << p.count << " pages, page 2 \"" << p.page2 << "\""; }
PAGES Paginate(CTaviDoc& doc)
{
    TPrint& print = doc.GetPrint();
    PAGES out;
    // Pages are counted after EnsurePaginated, and released once the text has been copied into
    // out. A script without a second page leaves page2 empty. The text stops at 30 characters or
    // the paragraph's end: a 50-character paragraph entered at offset 30 gives 20, and an offset
    // past the end gives 0 rather than a huge size_t.
    print.EnsurePaginated();
    out.count = print.GetPages().GetCount();
    if (const CPage* p = print.GetPages().PageAt(2, false)) {
        const int length = std::min(30, p->m_firstPara->GetLength() - p->m_firstOffset);
        out.page2 = std::string(p->m_firstPara->GetText() + p->m_firstOffset, size_t(std::max(length, 0)));
    }
    print.ReleaseScratchPages();
    return out;
}

class FormatWindowTest : public ShellTest {
protected:
    // ShellTest::SetUp goes first, since the document used here comes from the shell. The modified
    // flag is cleared after the script is generated, so that a later IsModified reflects what the
    // test did.
    void SetUp() override
    {
        ShellTest::SetUp();
        GenerateProduction(shell->GetDocument(), Spec());
        shell->GetDocument().SetModifiedFlag(FALSE);
    }
    CTaviDoc& Doc() { return shell->GetDocument(); }
    // The Format menu's item, as the menu sends it.
    void PickMenuItem(UINT id)
    {
        // A failed ASSERT in a helper returns from the helper alone and the calling test goes on,
        // which is one reason why the tests check afterwards that the window was shown. The
        // command event goes straight to the frame's handler, without the menu being opened.
        ASSERT_NE(frame->GetMenuBar()->FindItem(WxId(id)), nullptr);
        wxCommandEvent pick(wxEVT_MENU, WxId(id));
        frame->GetEventHandler()->ProcessEvent(pick);
    }
    static wxWindow* Control(CPropertyPage& page, int id) { return page.GetForm().FindControl(id); }
    // A click on a check box or radio button's box.
    static void Tick(CPropertyPage& page, int id)
    {
        wxWindow* w = Control(page, id);
        ASSERT_NE(w, nullptr) << id;
        uitest::ClickAt(w, 8, w->GetSize().y / 2);
    }
    // Replaces an edit's text as typing would.
    static void Type(CPropertyPage& page, int id, const std::string& text)
    {
        auto* edit = page.GetForm().Find<wxTextCtrl>(id);
        ASSERT_NE(edit, nullptr) << id;
        uitest::PointAt(edit);
        edit->SetFocus();
        edit->SelectAll();
        uitest::PressKey(WXK_DELETE);
        edit->WriteText(wxString::FromUTF8(text));
        uitest::RunLoopFor(50);
    }
    // Arrow keys in an edit with arrows.
    static void Arrows(CPropertyPage& page, int id, int key, int times)
    {
        auto* edit = page.GetForm().Find<wxTextCtrl>(id);
        ASSERT_NE(edit, nullptr) << id;
        uitest::PointAt(edit);
        edit->SetFocus();
        uitest::RunLoopFor(50);
        for (int i = 0; i < times; i++)
            uitest::PressKey(key);
    }
    static std::string Text(CPropertyPage& page, int id)
    {
        auto* edit = page.GetForm().Find<wxTextCtrl>(id);
        return edit ? edit->GetValue().ToStdString() : std::string("(none)");
    }
};

// What the walk below does to a format, made directly.
void ApplyTheWalksChanges(CPrintSetup& s)
{
    // These lines must stay in step with the first test's walk: a change made there and left out
    // here can make the two layouts disagree. The 4 is the list index the walk selects on the
    // Breaks page, and blankBefore is the count the Formats page shows after one arrow up.
    s.m_description = "Tight feature";
    s.m_rightMargins[FMT_ACTION] = 6.5f;
    s.m_leftMargins[FMT_DIALOGUE] = 3.0f;
    s.m_types[FMT_ACTION].flags |= TF_CAPS;
    s.m_types[FMT_SCENE].blankBefore = 2;
    s.m_types[FMT_SCENE].flags |= TF_NEW_PAGE;
    s.m_breakPageType = 4;
    s.m_boldSceneNumbers = 1;
}

} // namespace

// Drives the sheet through its five pages in one opening, presses OK, and compares the resulting
// layout with that of a second document whose format was changed field by field. What is observed
// while the sheet is open goes into seen and is compared in one piece after it has closed.
TEST_F(FormatWindowTest, FormatSheet_FromTheMenuEveryPageChangedRelaysTheScriptAsTheModelDoes)
{
    const PAGES before = Paginate(Doc());
    std::vector<std::string> seen;
    const int shown = uitest::DriveModal<CSetupSheet>(
        [&](CSetupSheet& sheet) {
            seen.push_back(sheet.GetTitle().ToStdString() + " on page " + std::to_string(sheet.GetActiveIndex()));
            CPropertyPage& general = *sheet.GetPage(0);
            Type(general, CPageGeneral::IDC_DESCRIPTION, "Tight feature");
            uitest::SaveScreenshot("format-sheet-general");

            ASSERT_TRUE(sheet.SetActivePage(1));
            CPropertyPage& margins = *sheet.GetPage(1);
            // The Action's right margin down by ten arrows, the Dialogue's left up by two.
            Arrows(margins, 12, WXK_DOWN, 10);
            Arrows(margins, 5, WXK_UP, 2);
            seen.push_back(Text(margins, 12) + " " + Text(margins, 5));
            uitest::SaveScreenshot("format-sheet-margins");

            ASSERT_TRUE(sheet.SetActivePage(2));
            CPropertyPage& formats = *sheet.GetPage(2);
            Tick(formats, 1116); // Action in capitals
            Arrows(formats, 9, WXK_UP, 1); // a blank line more before scene headers
            seen.push_back(Text(formats, 9));
            uitest::SaveScreenshot("format-sheet-formats");

            ASSERT_TRUE(sheet.SetActivePage(3));
            auto& breaks = static_cast<CPageBreaks&>(*sheet.GetPage(3));
            auto* list = breaks.GetForm().Find<wxChoice>(CPageBreaks::IDC_TYPE);
            // The page opens on Action, for which the box is disabled. Choosing another type in
            // the list below must enable it, or the later Tick would change nothing.
            EXPECT_FALSE(Control(breaks, CPageBreaks::IDC_NEW_PAGE)->IsEnabled()) << "never for Action";
            // SetSelection sends no event in wxWidgets, so the page would not learn of the new
            // type. The event is therefore built by hand, with the same index and with the list as
            // its source, and given to the list's handler.
            list->SetSelection(4); // Scene Header
            wxCommandEvent choice(wxEVT_CHOICE, list->GetId());
            choice.SetInt(4);
            choice.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(choice);
            uitest::RunLoopFor(50);
            Tick(breaks, CPageBreaks::IDC_NEW_PAGE);
            seen.push_back(Control(breaks, CPageBreaks::IDC_BLANK_AFTER)->IsEnabled() ? "after enabled" : "after off");
            uitest::SaveScreenshot("format-sheet-breaks");

            ASSERT_TRUE(sheet.SetActivePage(4));
            uitest::RunLoopFor(100);
            Tick(*sheet.GetPage(4), CPageProduction::IDC_BOLD_NUMBERS);
            uitest::SaveScreenshot("format-sheet-production");
            // Its button opens Revision Page Generation over the sheet.
            const int revisionPages = uitest::DriveModal<CRevPageDlg>(
                [&](CRevPageDlg& dlg) { uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL)); },
                [&] { uitest::ClickAt(sheet.GetPage(4)->GetForm().FindControl(CPageProduction::IDC_REVISION_PAGES), 10, 10); });
            EXPECT_EQ(revisionPages, 1);
            uitest::EndWithClick(sheet.FindWindow(wxID_OK));
        },
        [&] { PickMenuItem(ID_EDIT_SCRIPT_FORMATS); });
    // If no sheet came up, the callback never ran and nothing in it was checked, so the count is
    // asserted before its results are used.
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Script Formats on page 0", "6.5 3.0", "2", "after enabled"}));
    EXPECT_EQ(boxes->texts, std::vector<std::string>{"Notice: Production formats apply only when revision tracking is active."});
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetPrint().m_setupPage, 4) << "the sheet opens next on the page shown last";

    // The script is laid out again exactly as the same format lays it out headless.
    CTaviDoc expected;
    // This document has no window. It gets the same generated script, then the changes straight
    // into its CPrintSetup, and is paginated by the same function, so a difference from the live
    // document points to the sheet or to the relayout after OK.
    expected.OnNewDocument();
    GenerateProduction(expected, Spec());
    ApplyTheWalksChanges(expected.GetPrintSetup());
    const PAGES after = Paginate(Doc());
    EXPECT_EQ(after, Paginate(expected));
    EXPECT_GT(after.count, before.count) << "every scene begins a page";
    EXPECT_NE(after.page2, before.page2);
    // A description or bold scene numbers would not show in a page count or in the start of page
    // 2, so some fields are checked on the live format itself.
    CPrintSetup& live = Doc().GetPrintSetup();
    EXPECT_EQ(live.m_description, CString("Tight feature"));
    EXPECT_FLOAT_EQ(live.m_rightMargins[FMT_ACTION], 6.5f);
    EXPECT_NE(live.m_types[FMT_ACTION].flags & TF_CAPS, 0);
    EXPECT_EQ(live.m_boldSceneNumbers, 1);
}

// Opens the sheet three times from the same preview: to change the controls and cancel, to try
// values the pages refuse, and to accept a new line spacing. The first two must leave the
// document's format alone, so both are compared with the one set of bytes taken before the first
// opening.
TEST_F(FormatWindowTest, FormatSheet_FromThePreviewCancelKeepsEveryByteAndRefusedValuesKeepThePage)
{
    FocusScriptView();
    uitest::PressKey(WXK_F5);
    ASSERT_TRUE(uitest::RunUntil([&] { return frame->GetPreview() != nullptr; }));
    auto* preview = dynamic_cast<CScriptPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    wxControl* formats = preview->GetBarControl(ID_PREVIEW_FORMATS);
    ASSERT_NE(formats, nullptr);
    uitest::RunLoopFor(200);
    ASSERT_TRUE(formats->IsEnabled());
    const std::vector<BYTE> format = FormatBytes(Doc().GetPrintSetup());
    const auto settings = uitest::SettingsFiles();

    // Every control of every page changed, then Cancel.
    std::vector<size_t> changed;
    int shown = uitest::DriveModal<CSetupSheet>(
        [&](CSetupSheet& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); i++) {
                // Leaving a page runs its checks, and a refused value keeps the page in front. A
                // value set by the walk that its page refuses would therefore fail this assertion
                // on the next round.
                ASSERT_TRUE(sheet.SetActivePage(i));
                CFormBuilder& form = sheet.GetPage(i)->GetForm();
                changed.push_back(uitest::ChangeEveryControl(form).size());
                // The walk's size is no number; the page would keep it.
                if (i == 0)
                    form.SetControlValue(CPageGeneral::IDC_SIZE, CString("13"));
            }
            uitest::EndWithClick(sheet.FindWindow(wxID_CANCEL));
        },
        [&] { uitest::ClickAt(formats, 10, 10); });
    ASSERT_EQ(shown, 1);
    ASSERT_EQ(changed.size(), 5u);
    // Guards the Cancel checks below: had the walk changed few or no controls, unchanged bytes
    // would prove nothing.
    for (size_t n : changed)
        EXPECT_GT(n, 5u) << "every page's controls were changed";
    EXPECT_EQ(FormatBytes(Doc().GetPrintSetup()), format);
    EXPECT_EQ(uitest::SettingsFiles(), settings);
    EXPECT_FALSE(Doc().IsModified());

    // Refused values: each message, and the page stays.
    boxes->texts.clear();
    std::vector<std::string> kept;
    shown = uitest::DriveModal<CSetupSheet>(
        [&](CSetupSheet& sheet) {
            CPropertyPage& general = *sheet.GetPage(0);
            // Two pound signs are refused and the edit goes back to its default, read next as
            // "#.". Text without a pound sign is refused as well. The third text has exactly one,
            // so the move to page 2 further down succeeds.
            Type(general, CPageGeneral::IDC_NUMBER_FORMAT, "Page ##");
            kept.push_back(sheet.SetActivePage(1) ? "left" : "stayed");
            kept.push_back(Text(general, CPageGeneral::IDC_NUMBER_FORMAT));
            Type(general, CPageGeneral::IDC_NUMBER_FORMAT, "Page");
            kept.push_back(sheet.SetActivePage(1) ? "left" : "stayed");
            Type(general, CPageGeneral::IDC_NUMBER_FORMAT, "Page #");
            // A size of 100 is taken as 72, a spacing of 50 twips as ten a point.
            general.GetForm().Find<wxComboBox>(CPageGeneral::IDC_SIZE)->SetValue("100");
            Type(general, CPageGeneral::IDC_SPACING, "50");
            kept.push_back(sheet.SetActivePage(2) ? "left" : "stayed");
            // These come from the sheet's model, not from the controls. The spacing follows the
            // size already cut to 72, so it becomes 72 x 10 = 720 and not 1000. Neither adjustment
            // brings up a message, and so none for them stands in the expected texts.
            kept.push_back(sheet.GetModel().m_values.m_pageNumberFormat.Str() + " " +
                           std::to_string(sheet.GetModel().m_values.m_pointSize) + " " +
                           std::to_string(sheet.GetModel().m_values.m_lineSpacing));
            CPropertyPage& formatsPage = *sheet.GetPage(2);
            Type(formatsPage, 1, "12");
            kept.push_back(sheet.SetActivePage(3) ? "left" : "stayed");
            // The first field is put back to a valid 1 before the second gets its 4; otherwise the
            // next refusal could come from the first field again.
            Type(formatsPage, 1, "1");
            Type(formatsPage, 2, "4"); // the arrows reach 4, the page takes 0 to 3
            kept.push_back(sheet.SetActivePage(3) ? "left" : "stayed");
            Type(formatsPage, 2, "0");
            ASSERT_TRUE(sheet.SetActivePage(3));
            CPropertyPage& breaks = *sheet.GetPage(3);
            Type(breaks, CPageBreaks::IDC_AVOID_LINES, "31");
            kept.push_back(sheet.SetActivePage(4) ? "left" : "stayed");
            uitest::SaveScreenshot("format-sheet-refused");
            uitest::EndWithClick(sheet.FindWindow(wxID_CANCEL));
        },
        [&] { uitest::ClickAt(formats, 10, 10); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(kept, (std::vector<std::string>{"stayed", "#.", "stayed", "left", "Page # 72 720", "stayed", "stayed",
                                              "stayed"}));
    EXPECT_EQ(boxes->texts,
              (std::vector<std::string>{
                  "The page number format string may contain only single pound character (#).\n\r\rRestoring default...",
                  "The page number format string needs a pound character (#) to indicate where the page number "
                  "goes.\n\r\rRestoring default...",
                  "Please enter an integer between 0 and 9.", "Please enter an integer between 0 and 3.",
                  "Please enter an integer between 0 and 30."}));
    // The 72 and 720 had reached the sheet's model by then, so this shows that the model stays
    // apart from the document until OK.
    EXPECT_EQ(FormatBytes(Doc().GetPrintSetup()), format);

    // OK: the preview shows the pages of the new format.
    const UINT pages = preview->GetPages().GetMaxPage();
    shown = uitest::DriveModal<CSetupSheet>(
        [&](CSetupSheet& sheet) {
            // A line and a half: fewer lines to a page.
            ASSERT_TRUE(sheet.SetActivePage(0));
            // At twenty twips a point, 360 is 18 points, one and a half times a 12-point line of
            // 240.
            Type(*sheet.GetPage(0), CPageGeneral::IDC_SPACING, "360");
            uitest::EndWithClick(sheet.FindWindow(wxID_OK));
        },
        [&] { uitest::ClickAt(formats, 10, 10); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(Doc().GetPrintSetup().m_lineSpacing, 360);
    EXPECT_TRUE(uitest::RunUntil([&] { return preview->GetPages().GetMaxPage() > pages; }))
        << pages << " pages before, " << preview->GetPages().GetMaxPage() << " after";
    uitest::SaveScreenshot("format-sheet-preview-after");
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
}

namespace {

// Answers every file dialog with the path; puts back the one it replaced.
struct FileDialogAnswers {
    // Read when a dialog is asked for, not when the runner is installed, so a test can set it
    // after constructing the object and change it between dialogs.
    CString path;
    FileDialogRunner previous;
    FileDialogAnswers()
    {
        // The runner captures this. The object must therefore stay where it is and live as long as
        // the runner is installed, which ends when the destructor runs.
        previous = SetFileDialogRunner([this](const FILE_DIALOG_REQUEST&) {
            FILE_DIALOG_ANSWER a;
            a.ok = true;
            a.path = path;
            return a;
        });
    }
    ~FileDialogAnswers() { SetFileDialogRunner(std::move(previous)); }
};

std::string Folder(const char* name)
{
    const std::string dir = testenv::Root() + "/" + name;
    // The result is ignored, since the folder may be there from an earlier run. Files in it then
    // survive too, which is why the tests remove the ones they are about to write. One level is
    // made, so testenv::Root() has to exist.
    mkdir(dir.c_str(), 0755);
    return dir;
}

} // namespace

// Takes one format through a whole round: changed in the sheet, saved to a file from there, loaded
// into a new script's sheet, and accepted. The bytes in the file are the reference at both ends.
TEST_F(FormatWindowTest, FormatSheet_SavedAsFeatureLoadsIntoANewScriptByteForByte)
{
    const std::string dir = Folder("format-files");
    std::remove((dir + "/Feature.stp").c_str());
    FileDialogAnswers files;
    files.path = (dir + "/Feature.stp").c_str();
    int shown = uitest::DriveModal<CSetupSheet>(
        [&](CSetupSheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(1));
            Arrows(*sheet.GetPage(1), 11, WXK_UP, 3); // the Action's left margin to 1.8
            // Saving comes before OK, while the new margin is in the sheet and not yet accepted
            // into the document. The file must therefore be written from the sheet's state to
            // match the document's bytes after OK.
            uitest::ClickAt(sheet.FindWindow(CSetupSheet::IDC_SAVE_FORMAT), 10, 10);
            uitest::EndWithClick(sheet.FindWindow(wxID_OK));
        },
        [&] { PickMenuItem(ID_EDIT_SCRIPT_FORMATS); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(Doc().GetFormatName(), CString("Feature"));
    const std::vector<BYTE> saved = testenv::ReadFile(dir + "/Feature.stp");
    EXPECT_FLOAT_EQ(Doc().GetPrintSetup().m_leftMargins[FMT_ACTION], 1.8f);
    EXPECT_EQ(saved, FormatBytes(Doc().GetPrintSetup())) << "the file holds the format the sheet showed";

    // A new script takes the file through its own sheet.
    Doc().SetModifiedFlag(FALSE);
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_NEW));
    // Shows that the new script starts at 1.5, so the 1.8 found later comes from the file. Three
    // arrows made that difference, which is 0.1 an arrow.
    EXPECT_FLOAT_EQ(Doc().GetPrintSetup().m_leftMargins[FMT_ACTION], 1.5f);
    std::string shownMargin;
    shown = uitest::DriveModal<CSetupSheet>(
        [&](CSetupSheet& sheet) {
            uitest::ClickAt(sheet.FindWindow(CSetupSheet::IDC_LOAD_FORMAT), 10, 10);
            ASSERT_TRUE(sheet.SetActivePage(1));
            shownMargin = Text(*sheet.GetPage(1), 11);
            uitest::EndWithClick(sheet.FindWindow(wxID_OK));
        },
        [&] { PickMenuItem(ID_EDIT_SCRIPT_FORMATS); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(shownMargin, "1.8");
    EXPECT_EQ(FormatBytes(Doc().GetPrintSetup()), saved);
    EXPECT_EQ(Doc().GetFormatName(), CString("Feature"));
}

// Edits the header and the footer through dialogs opened over the sheet, checks the fields they
// end up in, and then prints pages to a recording device to find where the two texts land.
TEST_F(FormatWindowTest, HeaderDialog_TextAlignmentPositionAndFlagsPrintOnThePages)
{
    std::vector<std::string> seen;
    // Opens one dialog from its button on the General page, fills it and presses OK. Header and
    // footer share CHeaderDlg, so button decides which is edited. The callers give alignRadio as
    // an offset from IDC_LEFT: 1 for the centre, 2 for the right. With ownFont the custom font and
    // grey are picked too.
    auto editHeader = [&](CSetupSheet& sheet, int button, const char* text, int alignRadio, const char* position,
                          bool ownFont) {
        uitest::DriveModal<CHeaderDlg>(
            [&](CHeaderDlg& dlg) {
                CFormBuilder& form = dlg.GetForm();
                seen.push_back(dlg.GetTitle().ToStdString());
                auto* edit = form.Find<wxTextCtrl>(CHeaderDlg::IDC_TEXT);
                uitest::PointAt(edit);
                edit->SetFocus();
                uitest::TypeText(text);
                wxWindow* align = form.FindControl(alignRadio);
                uitest::ClickAt(align, 8, align->GetSize().y / 2);
                auto* pos = form.Find<wxTextCtrl>(CHeaderDlg::IDC_POSITION);
                pos->SetFocus();
                pos->SelectAll();
                pos->WriteText(position);
                // The font button is off while the script's font is in use. Choosing the radio
                // button after IDC_SCRIPT_FONT turns it on, which the second reading in the branch
                // below records.
                seen.push_back(form.FindControl(CHeaderDlg::IDC_FONT)->IsEnabled() ? "font on" : "font off");
                if (ownFont) {
                    wxWindow* custom = form.FindControl(CHeaderDlg::IDC_SCRIPT_FONT + 1);
                    uitest::ClickAt(custom, 8, custom->GetSize().y / 2);
                    wxWindow* grey = form.FindControl(CHeaderDlg::IDC_GREY);
                    uitest::ClickAt(grey, 8, grey->GetSize().y / 2);
                    seen.push_back(form.FindControl(CHeaderDlg::IDC_FONT)->IsEnabled() ? "font on" : "font off");
                    uitest::SaveScreenshot("header-dialog");
                }
                uitest::EndWithClick(dlg.FindWindow(wxID_OK));
            },
            [&] { uitest::ClickAt(sheet.GetPage(0)->GetForm().FindControl(button), 10, 10); });
    };
    const int shown = uitest::DriveModal<CSetupSheet>(
        [&](CSetupSheet& sheet) {
            editHeader(sheet, CPageGeneral::IDC_HEADER, "  CONFIDENTIAL ", CHeaderDlg::IDC_LEFT + 1, "0.5", true);
            editHeader(sheet, CPageGeneral::IDC_FOOTER, "Draft two", CHeaderDlg::IDC_LEFT + 2, "0.4", false);
            uitest::EndWithClick(sheet.FindWindow(wxID_OK));
        },
        [&] { PickMenuItem(ID_EDIT_SCRIPT_FORMATS); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Header", "font off", "font on", "Footer", "font off"}));
    CPrintSetup& s = Doc().GetPrintSetup();
    EXPECT_EQ(s.m_headerText, CString("CONFIDENTIAL")) << "trimmed";
    EXPECT_EQ(s.m_headerAlign, HF_ALIGN_CENTRE);
    EXPECT_EQ(s.m_footerAlign, HF_ALIGN_RIGHT);
    EXPECT_FLOAT_EQ(s.m_headerFont.position, 0.5f);
    EXPECT_EQ(s.m_headerFont.printFlags, HF_OWN_FONT | HF_FIRST_PAGE | HF_GREY);
    EXPECT_EQ(s.m_footerFont.printFlags, HF_FIRST_PAGE);

    // The printed pages: the header centred between the Action margins half an inch down,
    // in grey and its own face; the footer ending at the Action's right margin.
    TPrint& print = Doc().GetPrint();
    CRecordingDC printer;
    // Mode and device are set before the pages are built. ClearCalls then drops what was recorded
    // up to there, so that the search sees the drawing of page 2 alone.
    print.SetPrintMode(PRINT_SPEC);
    print.PrepareDevice(&printer);
    print.BuildAllPages();
    printer.ClearCalls();
    print.PrintPage(&printer, 2, false);
    // Matches the text together with its quotes, so a longer text that contains it is not taken
    // for it. The first match wins, and an empty string means that nothing was drawn.
    auto find = [&](const char* text) -> std::string {
        for (const std::string& call : printer.GetCalls({"ExtTextOut"}))
            if (call.find(std::string("'") + text + "'") != std::string::npos)
                return call;
        return std::string();
    };
    // "ExtTextOut x,y ... dx=a,b,..." : where it starts, and how wide it is.
    auto place = [](const std::string& call, int& x, int& y, int& width) {
        // For "ExtTextOut 100,-720 ... dx=10,20,30" this gives x 100, y -720 and a width of 10 +
        // 20 + 30 = 60. atoi stops at the comma, and the last number leaves at on npos, which ends
        // the loop. A call without dx= gives width 0, as the loop's test on dx fails at once.
        std::sscanf(call.c_str(), "ExtTextOut %d,%d", &x, &y);
        width = 0;
        const size_t dx = call.find("dx=");
        for (size_t at = dx + 3; dx != std::string::npos && at < call.size();) {
            width += std::atoi(call.c_str() + at);
            at = call.find(',', at);
            at = at == std::string::npos ? at : at + 1;
        }
    };
    const std::string header = find("CONFIDENTIAL");
    ASSERT_FALSE(header.empty());
    int x = 0, y = 0, width = 0;
    place(header, x, y, width);
    EXPECT_NEAR(x + width / 2, (s.m_left[FMT_ACTION] + s.m_right[FMT_ACTION]) / 2, 2);
    EXPECT_EQ(y, s.m_headerY);
    // Heights run downwards as negative numbers, and 720 twips are half an inch, so an integer
    // below -719 is at least that far down.
    EXPECT_LT(s.m_headerY, -720 + 1) << "half an inch down";
    const std::string footer = find("Draft two");
    ASSERT_FALSE(footer.empty());
    place(footer, x, y, width);
    EXPECT_NEAR(x + width, s.m_right[FMT_ACTION], 2);
    EXPECT_EQ(y, s.m_footerY);
    // Not on the title page: its switch is off.
    printer.ClearCalls();
    // The calls were cleared just before; the header recorded for page 2 would otherwise be found
    // here. The job's pages are released after this last print.
    print.PrintPage(&printer, 0, false);
    EXPECT_TRUE(find("CONFIDENTIAL").empty());
    print.ReleaseJobPages();
}

namespace {

// Clicks into a rich text box and replaces its text by typing (Enter between lines).
void TypeIntoBox(wxRichTextCtrl* box, const std::vector<std::string>& lines)
{
    // The click gives the box the focus, which the keys that follow depend on. Enter goes before
    // each line but the first, so no empty paragraph is left at the end. The focus stays in the
    // box for the caller's next keys.
    uitest::ClickAt(box, 20, 10);
    uitest::PressKey('A', wxMOD_CONTROL);
    uitest::PressKey(WXK_DELETE);
    for (size_t i = 0; i < lines.size(); i++) {
        if (i)
            uitest::PressKey(WXK_RETURN);
        uitest::TypeText(lines[i]);
    }
}

bool ToolChecked(CTitlePageDlg& dlg, UINT command)
{
    dlg.GetToolBar()->UpdateButtons();
    return dlg.GetToolBar()->GetToolState(dlg.GetToolBar()->ToolOfCommand(command));
}

} // namespace

// Types a title page in its editor, checks what the document stores, saves and reopens the script,
// and reads the text and fonts of the exported PDF's first page.
TEST_F(FormatWindowTest, TitlePageEditor_BoldTitleAndFourCornersPrintAfterSaveAndReopen)
{
    FocusScriptView();
    std::vector<std::string> seen;
    const int shown = uitest::DriveModal<CTitlePageDlg>(
        [&](CTitlePageDlg& dlg) {
            seen.push_back(dlg.GetTitle().ToStdString());
            // With no text box focused the text buttons are off (the focus given to OK and
            // the buttons brought up to date, whatever the toolkit focused first).
            dlg.FindWindow(wxID_OK)->SetFocus();
            uitest::RunLoopFor(50);
            dlg.GetToolBar()->UpdateButtons();
            seen.push_back(dlg.GetToolBar()->GetToolEnabled(dlg.GetToolBar()->ToolOfCommand(ID_TEXT_BOLD)) ? "bold on"
                                                                                                          : "bold off");
            seen.push_back(dlg.GetToolBar()->GetToolEnabled(dlg.GetToolBar()->ToolOfCommand(ID_REVBLOCK_LEFT_HEADER))
                               ? "corners on"
                               : "corners off");
            wxRichTextCtrl* title = dlg.GetEdit(TITLE_PAGE::TITLE);
            TypeIntoBox(title, {"THE END"});
            // "THE" selected by the keys and made bold by Ctrl+B.
            uitest::PressKey(WXK_HOME);
            // From the start of the line, three steps to the right with Shift select THE, so
            // Ctrl+B leaves END as it was. The stored title below shows it: the bold word stands
            // between \2 and \5.
            for (int i = 0; i < 3; i++)
                uitest::PressKey(WXK_RIGHT, wxMOD_SHIFT);
            uitest::PressKey('B', wxMOD_CONTROL);
            seen.push_back(ToolChecked(dlg, ID_TEXT_BOLD) ? "bold checked" : "bold clear");
            TypeIntoBox(dlg.GetEdit(TITLE_PAGE::LEFT_HEADER), {"Agent Sam Reed", "Reed Talent"});
            TypeIntoBox(dlg.GetEdit(TITLE_PAGE::RIGHT_HEADER), {"Second Draft"});
            TypeIntoBox(dlg.GetEdit(TITLE_PAGE::LEFT_FOOTER), {"WGA 12345"});
            // This box is filled last because the next Ctrl+A and the flush-right command are
            // meant for the box that has the focus.
            TypeIntoBox(dlg.GetEdit(TITLE_PAGE::RIGHT_FOOTER), {"12 Harbor Road", "Portland"});
            // The right footer, all of it selected, flush right.
            uitest::PressKey('A', wxMOD_CONTROL);
            CCommandRouter router;
            router.route = [&] { return std::vector<CCmdTarget*>{&dlg}; };
            EXPECT_TRUE(router.Execute(ID_PARA_RIGHT));
            auto* left = dlg.GetForm().Find<wxTextCtrl>(CTitlePageDlg::IDC_LEFT_MARGIN);
            left->SetFocus();
            left->SelectAll();
            left->WriteText("1.25");
            uitest::RunLoopFor(200);
            uitest::SaveScreenshot("title-page-editor");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { uitest::PressKey(WXK_F3, wxMOD_CONTROL); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Title Page Editor", "bold off", "corners off", "bold checked"}));
    // A copy, kept so that it can be compared after the document has been replaced and reopened.
    // Lines in a box are joined by CR LF, and the typed margin 1.25 is held as 125, in hundredths.
    TITLE_PAGE page = Doc().GetTitlePage();
    EXPECT_EQ(page.text[TITLE_PAGE::TITLE], CString("\2THE\5 END"));
    EXPECT_EQ(page.text[TITLE_PAGE::LEFT_HEADER], CString("Agent Sam Reed\r\nReed Talent"));
    EXPECT_EQ(page.text[TITLE_PAGE::RIGHT_FOOTER], CString("12 Harbor Road\r\nPortland"));
    EXPECT_EQ(page.justify[TITLE_PAGE::RIGHT_FOOTER], 2);
    EXPECT_EQ(page.justify[TITLE_PAGE::TITLE], 3);
    EXPECT_EQ(page.margin[0], 125);
    EXPECT_TRUE(Doc().IsModified());

    // Saved and opened again, the document holds the same title page.
    const std::string dir = Folder("title-page");
    const std::string script = dir + "/Night Harbor.scp";
    std::remove(script.c_str());
    FileDialogAnswers files;
    files.path = script.c_str();
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_SAVE_AS));
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_NEW));
    // The new document must not hold the typed title; otherwise the comparison after OpenDocument
    // would not show that the file brought it back.
    ASSERT_NE(Doc().GetTitlePage().text[TITLE_PAGE::TITLE], page.text[TITLE_PAGE::TITLE]);
    ASSERT_TRUE(shell->OpenDocument(script.c_str()));
    for (int i = 0; i < TITLE_PAGE::COUNT; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Doc().GetTitlePage().text[i], page.text[i]);
        EXPECT_EQ(Doc().GetTitlePage().justify[i], page.justify[i]);
    }
    EXPECT_EQ(Doc().GetTitlePage().margin[0], 125);

    // Its PDF's first page: every block's text, the title's first word in the bold face.
    Doc().GetPrint().SetTitleFields(Doc().GetTitleFields());
    const std::string pdf = dir + "/Night Harbor.pdf";
    CRecordingDC printer;
    SCRIPT_EXPORT_CHOICE choice;
    ASSERT_TRUE(WriteScriptExport(Doc(), &printer, pdf.c_str(), FK_PDF, choice));
    int status = 0;
    const std::string text = testsupport::RunCommand("pdftotext -f 1 -l 1 -layout '" + pdf + "' -", status);
    ASSERT_EQ(status, 0);
    for (const char* expected : {"THE END", "Agent Sam Reed", "Reed Talent", "Second Draft", "WGA 12345",
                                 "12 Harbor Road", "Portland"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // The page as a picture beside the screenshots, to be looked at.
    if (const char* shots = std::getenv("TAVI_SCREENSHOTS"))
        testsupport::RunCommand("pdftoppm -f 1 -l 1 -r 60 -png -singlefile '" + pdf + "' '" + shots + "/title-page-pdf'",
                                status);
    // The status of the picture run is not tested, so a failure there does not fail the test; this
    // run's is. THE is the one text this test made bold, and a font with Bold in its name must be
    // on the page for it.
    const std::string fonts = testsupport::RunCommand("pdffonts -f 1 -l 1 '" + pdf + "'", status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
}

// Puts the revision history into a corner of the title page, takes it out again, and ends with it
// in another corner. The corners' own texts must come through all of it.
TEST_F(FormatWindowTest, TitlePageEditor_RevisionBlockCornersInARevisedDraft)
{
    CTaviDoc& doc = Doc();
    // A titled script (tracking needs one) whose saves around the lock are not the point here.
    doc.SetPathName((Folder("revised") + "/revised.scp").c_str());
    doc.SetRevisionSave([] { return true; });
    // The steps build on one another: tracking is turned on, a first production print is built,
    // and that printed draft is locked. The assertion on IsRevisedDraft stops the test here if the
    // script did not reach that state.
    doc.OnRevisionTrackingMode();
    TPrint& print = doc.GetPrint();
    CRecordingDC printer;
    print.SetPrintMode(PRINT_FIRST_PRODUCTION);
    print.PrepareDevice(&printer);
    print.BuildAllPages();
    print.m_printOrigin = 1;
    ASSERT_TRUE(doc.LockPrintedDraft(true));
    ASSERT_TRUE(doc.IsRevisedDraft());
    TITLE_PAGE page = doc.GetTitlePage();
    page.text[TITLE_PAGE::LEFT_HEADER] = "Agent Sam";
    doc.SetTitlePage(page);

    std::vector<std::string> seen;
    const int shown = uitest::DriveModal<CTitlePageDlg>(
        [&](CTitlePageDlg& dlg) {
            CCommandRouter router;
            router.route = [&] { return std::vector<CCmdTarget*>{&dlg}; };
            wxRichTextCtrl* corner = dlg.GetEdit(TITLE_PAGE::LEFT_HEADER);
            uitest::ClickAt(corner, 20, 10);
            seen.push_back(dlg.GetCurrentEdit() == corner ? "current" : "not current");
            // The command puts the history into the corner and disables the box. The dialog then
            // has no current box, although this one was clicked just before.
            ASSERT_TRUE(router.Execute(ID_REVBLOCK_LEFT_HEADER));
            seen.push_back(corner->IsEnabled() ? "enabled" : "disabled");
            seen.push_back(corner->GetValue().Find("REVISED") != wxNOT_FOUND ? "history" : corner->GetValue().ToStdString());
            seen.push_back(dlg.GetCurrentEdit() ? "still current" : "no current box");
            seen.push_back(ToolChecked(dlg, ID_REVBLOCK_LEFT_HEADER) ? "left header checked" : "unchecked");
            uitest::RunLoopFor(200);
            uitest::SaveScreenshot("title-page-revision-block");
            // Nowhere: the corner gets its own text back.
            ASSERT_TRUE(router.Execute(ID_REVBLOCK_NONE));
            seen.push_back(corner->IsEnabled() ? "enabled" : "disabled");
            seen.push_back(corner->GetValue().ToStdString());
            ASSERT_TRUE(router.Execute(ID_REVBLOCK_RIGHT_FOOTER));
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { PickMenuItem(ID_TITLE_PAGE); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"current", "disabled", "history", "no current box", "left header checked",
                                              "enabled", "Agent Sam"}));
    // The right footer, chosen last, is stored as 4. The document keeps the history's place as
    // this number, apart from the corners' texts, which are checked next.
    EXPECT_EQ(doc.GetRevisionBlock(), 4);
    EXPECT_EQ(doc.GetTitlePage().text[TITLE_PAGE::LEFT_HEADER], CString("Agent Sam"));
    EXPECT_EQ(doc.GetTitlePage().text[TITLE_PAGE::RIGHT_FOOTER], page.text[TITLE_PAGE::RIGHT_FOOTER])
        << "the history is not stored over the corner's text";
}
