// The program's base controls in real windows: the check list's clicks by style, the
// combo box's commits, the icon button's tips, the logo, the edit boxes' menu and the
// frame carrying out clipboard commands and Ctrl+A on a focused edit box, and a dialog's
// toolbar answering to its dialog.
#include "app/ui/CDlgToolBar.h"
#include "app/ui/CLogoStatic.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/CMyComboBox.h"
#include "app/ui/CMyEdit.h"
#include "app/ui/CMyIconButton.h"
#include "app/ui/CommandMenus.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"
#include "tests/ui/ShellFixture.h"

#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

// Follows GetNext from the first paragraph until it answers null, so a document without paragraphs
// counts 0. The edit box test compares the count before and after its commands to show that
// nothing was inserted.
int CountParagraphs(const CTaviDoc& doc)
{
    int n = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        n++;
    return n;
}

// Both overrides do nothing, so the lines in the list are the ones a test adds with AddString, and
// a document update cannot refill them in the middle of a check.
class TestCheckList : public CMyCheckListBox {
public:
    using CMyCheckListBox::CMyCheckListBox;
    void Fill() override {}
    void OnDocUpdate(LPARAM, void*) override {}
};

// Records each committed text in order instead of carrying it into a document. The text is stored
// just as it arrives, so any trimming a test sees was done by the base class before CommitText was
// called.
class TestCombo : public CMyComboBox {
public:
    using CMyComboBox::CMyComboBox;
    void Fill() override {}
    void OnDocUpdate(LPARAM, void*) override {}
    void CommitText(const CString& text) override { commits.push_back(text.GetString()); }
    std::vector<std::string> commits;
};

// A dialog holding the controls under test.
struct Stage {
    wxDialog* dlg;
    wxBoxSizer* sizer;
    // The dialog takes ownership of the sizer through SetSizer. Controls are created as children
    // of dlg and added to the sizer before Show, because Show does the layout.
    explicit Stage(wxWindow* parent)
        : dlg(new wxDialog(parent, wxID_ANY, "controls", wxPoint(100, 100), wxSize(420, 420))),
          sizer(new wxBoxSizer(wxVERTICAL))
    {
        dlg->SetSizer(sizer);
    }
    // Lays out first, so that the controls have their final rectangles when a test reads them. The
    // loop then runs so that the window is up before real clicks are aimed at it.
    void Show()
    {
        dlg->Layout();
        dlg->Show();
        dlg->Move(100, 100);
        uitest::RunLoopFor(200);
    }
    // Destroy rather than delete: wxWidgets puts off deleting a top-level window until its pending
    // events are done. The child controls go with the dialog, which is why the tests never delete
    // what they create with new.
    ~Stage() { dlg->Destroy(); }
};

} // namespace

TEST_F(ShellTest, CheckList_ClicksInTheBoxStepTheCheckByStyleAndTextClicksDoNot)
{
    Stage stage(frame);
    auto* tri = new TestCheckList(stage.dlg, 1001, CMyCheckListBox::AUTO_3STATE);
    auto* manual = new TestCheckList(stage.dlg, 1002, CMyCheckListBox::CHECKBOX);
    tri->AddString("Props");
    tri->AddString("A rather long item that wraps onto a second line in this narrow list");
    tri->AddString("Wardrobe");
    tri->Enable(2, false);
    manual->AddString("Cast");
    stage.sizer->Add(tri, 1, wxEXPAND | wxALL, 6);
    stage.sizer->Add(manual, 1, wxEXPAND | wxALL, 6);
    int notices = 0;
    // Command events travel up to the parent window, so the dialog hears both lists through one
    // counter. The count is compared before the second list is clicked, so the 3 belongs to the
    // first list alone.
    stage.dlg->Bind(EVT_CHECKLIST_CHANGE, [&](wxCommandEvent&) { notices++; });
    stage.Show();
    EXPECT_GT(tri->GetItemRect(1).height, tri->GetItemRect(0).height) << "a wrapped item is taller";
    const wxRect first = tri->GetItemRect(0);
    // Half the check box width from the line's left edge is inside the box. boxX serves again for
    // the disabled line, where only the height differs.
    const int boxX = first.x + tri->GetCheckBoxWidth() / 2, boxY = first.y + first.height / 2;
    // The states that follow a start at 0. The third click brings the check back to 0, and the
    // text click below relies on that start.
    const int expected[] = {1, 2, 0};
    for (int step : expected) {
        uitest::ClickAt(tri, boxX, boxY);
        uitest::RunLoopFor(80);
        EXPECT_EQ(tri->GetCheck(0), step);
    }
    EXPECT_EQ(notices, 3);
    uitest::ClickAt(tri, first.x + first.width - 20, boxY);
    uitest::RunLoopFor(80);
    EXPECT_EQ(tri->GetCheck(0), 0) << "a click on the text leaves the check";
    const wxRect disabled = tri->GetItemRect(2);
    uitest::ClickAt(tri, boxX, disabled.y + disabled.height / 2);
    uitest::RunLoopFor(80);
    EXPECT_EQ(tri->GetCheck(2), 0) << "a disabled item keeps its check";
    wxColour text, back;
    tri->GetItemColors(2, text, back);
    EXPECT_EQ(back, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    const wxRect cast = manual->GetItemRect(0);
    uitest::ClickAt(manual, cast.x + manual->GetCheckBoxWidth() / 2, cast.y + cast.height / 2);
    uitest::RunLoopFor(80);
    EXPECT_EQ(manual->GetCheck(0), 0) << "a non-automatic list leaves the check to its owner";
    // Nothing is asserted after this. The two calls only give the picture a line in state 2 and a
    // line in state 1 beside the disabled one.
    tri->SetCheck(0, 2);
    tri->SetCheck(1, 1);
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("check_list");
}

TEST_F(ShellTest, ComboBox_CommitsAPickedItemAtOnceAndTypingOnlyWhenTheFocusLeaves)
{
    Stage stage(frame);
    auto* combo = new TestCombo(stage.dlg, 1003);
    combo->Append("  JOE  ");
    combo->Append("MARY");
    auto* other = new CMyEdit(stage.dlg, 1004);
    stage.sizer->Add(combo, 0, wxEXPAND | wxALL, 6);
    stage.sizer->Add(other, 0, wxEXPAND | wxALL, 6);
    stage.Show();
    combo->SetSelection(0);
    // SetSelection sends no event in wxWidgets, so the pick is announced by hand.
    // ProcessWindowEvent runs the handlers before it returns, so the commit can be checked at
    // once; "  JOE  " has to arrive trimmed.
    wxCommandEvent pick(wxEVT_COMBOBOX, combo->GetId());
    pick.SetEventObject(combo);
    combo->ProcessWindowEvent(pick);
    EXPECT_EQ(combo->commits, std::vector<std::string>{"JOE"});
    // Focus passing through without typing commits nothing.
    combo->SetFocus();
    uitest::RunLoopFor(80);
    other->SetFocus();
    uitest::RunLoopFor(80);
    EXPECT_EQ(combo->commits.size(), 1u);
    combo->SetFocus();
    uitest::RunLoopFor(80);
    uitest::PointAt(combo);
    // Empties the box, which still shows the picked item, so that the typed letters are the whole
    // text. The trailing space typed after "Ann" shows that typed text is trimmed like a picked
    // one.
    combo->SetValue("");
    uitest::TypeText("Ann ");
    EXPECT_TRUE(combo->IsEdited());
    other->SetFocus();
    uitest::RunLoopFor(100);
    // An ASSERT, because the next line indexes the second commit. The first is still the "JOE"
    // from the pick.
    ASSERT_EQ(combo->commits.size(), 2u);
    EXPECT_EQ(combo->commits[1], "Ann");
    EXPECT_FALSE(combo->IsEdited());
}

TEST_F(ShellTest, IconButton_TakesTheIconsTipUnlessGivenOne)
{
    Stage stage(frame);
    auto* zoom = new CMyIconButton(stage.dlg, 1005);
    auto* close = new CMyIconButton(stage.dlg, 1006);
    auto* logo = new CLogoStatic(stage.dlg, 1460);
    stage.sizer->Add(zoom, 0, wxALL, 6);
    stage.sizer->Add(close, 0, wxALL, 6);
    stage.sizer->Add(logo, 0, wxALL, 6);
    // An empty tip asks for the icon's own, "Zoom Out" for icon 257, while a text given here wins
    // over it. SetTipText replaces the tip later in the same way.
    zoom->SetupButton(257, "");
    close->SetupButton(236, "Close the notes");
    stage.Show();
    EXPECT_EQ(zoom->GetTipText(), "Zoom Out");
    EXPECT_EQ(close->GetTipText(), "Close the notes");
    close->SetTipText("Close Window");
    EXPECT_EQ(close->GetTipText(), "Close Window");
    EXPECT_EQ(zoom->GetIconId(), 257);
    // An icon id without a tip of its own answers an empty text.
    EXPECT_TRUE(CMyIconButton::DefaultTipText(999).IsEmpty());
    // The logo lies centred on white.
    uitest::SyncDisplay();
    wxImage pixels = uitest::GrabWindow(logo);
    ASSERT_TRUE(pixels.IsOk());
    // Pixel 1,1 lies in the corner, outside the centred logo, so it shows the background.
    EXPECT_EQ(pixels.GetRed(1, 1), 255);
    EXPECT_EQ(pixels.GetBlue(1, 1), 255);
    const wxRect r = CLogoStatic::LogoRect(logo->GetClientSize());
    // Counts pixels with a red value under 100 inside the logo's rectangle. GetBottom and GetRight
    // name the last row and column in wxWidgets, so the strict comparisons leave those two out.
    long dark = 0;
    for (int y = r.y; y < r.GetBottom(); y++)
        for (int x = r.x; x < r.GetRight(); x++)
            if (pixels.GetRed(x, y) < 100)
                dark++;
    EXPECT_GT(dark, 200) << "the logo is drawn";
    uitest::SaveScreenshot("icon_buttons_and_logo");
}

namespace {
// A dialog that handles Cut, handles Copy but disables it, and knows nothing of Paste.
class ToolDialog : public wxDialog, public CCmdTarget {
public:
    // Cut gets a command handler only, Copy gets one and an update handler that disables it, Paste
    // gets neither. The two counters tell which handlers really ran.
    explicit ToolDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "dialog toolbar", wxPoint(100, 100))
    {
        OnCommand(ID_EDIT_CUT, [this] { cuts++; });
        OnCommand(ID_EDIT_COPY, [this] { copies++; });
        OnUpdate(ID_EDIT_COPY, [](CCmdUI& ui) { ui.Enable(FALSE); });
    }
    int cuts = 0, copies = 0;
};
} // namespace

TEST_F(ShellTest, DialogToolBar_ButtonsFollowTheDialogsHandlersAndOnlyEnabledOnesRun)
{
    auto* dlg = new ToolDialog(frame);
    auto* bar = new CDlgToolBar(dlg);
    bar->AddCommand(ID_EDIT_CUT, "Cut");
    bar->AddCommand(ID_EDIT_COPY, "Copy");
    bar->AddCommand(ID_EDIT_PASTE, "Paste");
    bar->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    sizer->AddSpacer(60);
    dlg->SetSizerAndFit(sizer);
    dlg->Show();
    dlg->Move(100, 100);
    uitest::RunLoopFor(300); // idle passes update the buttons
    // The bar gives tools ids of their own, so a command must be translated before its button can
    // be asked or clicked. A command that was never added, such as Undo, answers wxID_NONE.
    const int cut = bar->ToolOfCommand(ID_EDIT_CUT), copy = bar->ToolOfCommand(ID_EDIT_COPY),
              paste = bar->ToolOfCommand(ID_EDIT_PASTE);
    EXPECT_EQ(bar->ToolOfCommand(ID_EDIT_UNDO), wxID_NONE);
    EXPECT_TRUE(bar->GetToolEnabled(cut));
    EXPECT_FALSE(bar->GetToolEnabled(copy)) << "its update handler disables it";
    EXPECT_FALSE(bar->GetToolEnabled(paste)) << "the dialog does not handle it";
    uitest::SaveScreenshot("dialog_toolbar");
    // A click that reaches a disabled command (a stale button, a key) must not run it.
    for (int tool : {cut, copy, paste}) {
        // The event is sent straight to the bar, since a real click on a disabled button would
        // produce none. Three events go out and only Cut's may reach its handler: cuts becomes 1
        // and copies stays 0.
        wxCommandEvent click(wxEVT_TOOL, tool);
        click.SetEventObject(bar);
        bar->ProcessWindowEvent(click);
    }
    EXPECT_EQ(dlg->cuts, 1);
    EXPECT_EQ(dlg->copies, 0);
    // There is no Stage here to do this. It comes last because the counters live in the dialog.
    dlg->Destroy();
}

TEST_F(ShellTest, FocusedEditBox_TakesCopyPasteAndCtrlAWithoutTouchingTheScript)
{
    CTaviDoc& doc = shell->GetDocument();
    // Text and count are both kept, since a changed first paragraph would not show in the count.
    const CString before = doc.GetFirstParagraph()->GetText();
    const int paragraphs = CountParagraphs(doc);
    Stage stage(frame);
    auto* edit = new CMyEdit(stage.dlg, 1007, "Opening scene");
    stage.sizer->Add(edit, 0, wxEXPAND | wxALL, 6);
    stage.Show();
    edit->SetFocus();
    // The dialog's window may be mapped late on a busy machine; the commands go to the focus.
    ASSERT_TRUE(uitest::RunUntil([&] { return wxWindow::FindFocus() == edit; }));
    // This is the command behind Ctrl+A. With an edit box focused the frame must select its text
    // instead: "Opening scene" has 7 + 1 + 5 = 13 characters.
    ASSERT_TRUE(frame->ExecuteCommand(ID_INSERT_ACT_HEADER));
    long from = 0, to = 0;
    edit->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 13) << "Ctrl+A selects the edit's text";
    ASSERT_TRUE(frame->ExecuteCommand(ID_EDIT_COPY));
    // Drops the selection, so the paste appends. Pasting over the selected text would leave the
    // same 13 characters and prove nothing.
    edit->SetInsertionPointEnd();
    ASSERT_TRUE(frame->ExecuteCommand(ID_EDIT_PASTE));
    EXPECT_EQ(edit->GetValue(), "Opening sceneOpening scene");
    EXPECT_EQ(CountParagraphs(doc), paragraphs) << "no act header was inserted";
    EXPECT_EQ(doc.GetFirstParagraph()->GetText(), before);
    // The edit boxes' context menu: the clipboard, the view switches and the font.
    const std::vector<MENU_ENTRY>& menu = EditContextMenu();
    // Gathered into one list, so that a single comparison fixes the order, the shortcut after each
    // tab and the number of entries, nine in all.
    std::vector<std::string> texts;
    for (const MENU_ENTRY& e : menu)
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Cut    \tCtrl+X", "Copy    \tCtrl+C", "Paste    \tCtrl+V", "",
                                               "Split View    \tF10", "Breakdown View    \tShift+F10",
                                               "Detail View    \tCtrl+F10", "", "Font..."}));
}
