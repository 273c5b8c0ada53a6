// The editor's dialogs as a writer reaches them: from the menu and the keys of the running
// program, driven with simulated keys and mouse while they run, and checked in the script.
#include "app/CTaviApp.h"
#include "app/ui/CTaviView.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/CSpellChecker.h"
#include "editor/ui/CEditorWindows.h"
#include "editor/ui/CFindWindow.h"
#include "editor/ui/CReplaceWindow.h"
#include "editor/ui/CScenePopupWindow.h"
#include "editor/ui/CSpecialCharWindow.h"
#include "editor/ui/CSpellErrorWindow.h"
#include "editor/ui/CThesWindow.h"
#include "platform/ui/UiClipboard.h"
#include "resources/CommandIds.h"
#include "tests/document/EditFixture.h"
#include "tests/support/UiRecorder.h"
#include "tests/ui/ShellFixture.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>

namespace {

// Runs the action once a shown top-level window of type T exists, polling from the
// event loop, so that it also acts inside the window's own modal loop.
class WhenShown {
public:
    // The returned watch has to be created before the command that opens the dialog and kept until
    // its action has run: it owns the timer, and a modal dialog does not give control back to the
    // test until it ends. T is matched by dynamic_cast, so a window of a derived class counts too.
    template <class T>
    static std::unique_ptr<WhenShown> For(std::function<void(T&)> action)
    {
        auto watch = std::make_unique<WhenShown>();
        WhenShown* self = watch.get();
        // The watch lives on the heap, so the captured pointer stays good when the unique_ptr
        // moves to the caller. Destroying the watch destroys the timer as well, so no tick can
        // arrive for a dead object.
        self->m_timer.Bind(wxEVT_TIMER, [self, action](wxTimerEvent&) {
            for (wxWindow* top : wxTopLevelWindows)
                if (auto* window = dynamic_cast<T*>(top); window && window->IsShown() && !self->ran) {
                    // Set before the action, so a true value tells that the action has begun, not
                    // that it has finished or that the dialog has closed.
                    self->ran = true;
                    action(*window);
                    return;
                }
            // The timer is one-shot and armed again by hand only while nothing was found. The
            // action runs event loops of its own, and a repeating timer would tick inside them.
            if (!self->ran)
                self->m_timer.StartOnce(100);
        });
        self->m_timer.StartOnce(200);
        return watch;
    }
    bool ran = false;

private:
    wxTimer m_timer;
};

// Clicks the middle of the button, then lets the loop run so that its handler has acted before the
// caller looks at the result. For a button that leaves its dialog open; one that closes a modal
// dialog needs PressToClose. A null button fails the test but returns only from this helper, so
// the caller goes on.
void Press(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    uitest::ClickAt(button, button->GetSize().GetWidth() / 2, button->GetSize().GetHeight() / 2);
    uitest::RunLoopFor(100);
}

// The click that ends a modal dialog is the last act of the code run inside it: a loop
// run after it would take the dialog's exit for itself.
void PressToClose(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    wxUIActionSimulator sim;
    // The simulator works in screen coordinates, while the middle of the button is known in its
    // own client coordinates.
    sim.MouseMove(button->ClientToScreen(wxPoint(button->GetSize().GetWidth() / 2, button->GetSize().GetHeight() / 2)));
    // Running the loop is still allowed here, because the click that ends the dialog has not been
    // sent. It lets the pointer's arrival reach the button first.
    uitest::RunLoopFor(60);
    sim.MouseClick();
}

// A selection change of a list or a choice as the control reports a pick.
void Pick(wxControlWithItems* control, wxEventType type, int index)
{
    // SetSelection changes the control without sending an event, so the dialog's handlers would
    // not hear of the pick; the event is built by hand below with the index and text a real one
    // carries.
    control->SetSelection(index);
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(index);
    event.SetString(control->GetString(index));
    // Handled synchronously: when Pick returns, the dialog has already reacted and its other
    // controls can be read.
    control->ProcessWindowEvent(event);
}

// Fixture for the tests below: script paragraphs are addressed by their index from 0, and the
// indexes are looked up afresh at each call, so they stay usable after a dialog has changed the
// script.
class EditorHookupTest : public ScriptViewShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    CParagraph* Para(int i) { return Doc().GetParagraphByIndex(i); }
    // GetLength counts one closing character beyond the text, so an empty paragraph has length 1
    // and gives "". The bytes come out raw, in the script's own 8-bit encoding.
    std::string Text(int i) { return std::string(Para(i)->GetText(), size_t(Para(i)->GetLength() - 1)); }
    void Script(const std::vector<edittest::PARA_SPEC>& specs)
    {
        // Replaces the whole script, then leaves the caret at the start of paragraph 0 with the
        // focus in the view, which is the starting point the tests rely on. There must be at least
        // one paragraph.
        edittest::BuildScript(Doc(), specs);
        view->CaretSetPos(Para(0), 0);
        view->SetFocus();
        uitest::RunLoopFor(150);
    }
};

} // namespace

// Replace works on a hit found beforehand and uses it up: pressed without one it only sounds an
// error. Of the three hits, one goes by Find and Replace, the other two by Replace All.
TEST_F(EditorHookupTest, ReplaceWindow_FromCtrlH_ReplacesOneHitPerFindThenAll)
{
    Script({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe opens the fridge. The fridge hums."},
            {PT_ACTION, "A fridge magnet falls."}});
    testsupport::UiRecorder ui(IDOK);
    std::vector<int> soundsBeforeFind, soundsAfterSecondReplace;
    // Only error sounds are kept, so other sounds the dialog may make do not disturb the counts.
    auto errors = [&] {
        std::vector<int> found;
        for (int id : ui.sounds)
            if (id == SOUND_ERROR)
                found.push_back(id);
        return found;
    };
    std::string afterOne;
    auto watch = WhenShown::For<CReplaceWindow>([&](CReplaceWindow& w) {
        w.GetFindCtrl()->SetValue("fridge");
        w.GetReplaceCtrl()->SetValue("oven");
        Press(w.FindWindow(3)); // Replace before any Find: refused
        soundsBeforeFind = errors();
        // This button finds the first "fridge"; the press after it turns that one hit into "oven"
        // and leaves the second in the same paragraph alone.
        Press(w.FindWindow(1036));
        Press(w.FindWindow(3));
        afterOne = Text(1);
        Press(w.FindWindow(3)); // again without a Find
        // The list is cumulative: one error from the press before any Find and one from the press
        // just made, so two in all. The successful Replace added none.
        soundsAfterSecondReplace = errors();
        uitest::SaveScreenshot("replace_dialog");
        PressToClose(w.FindWindow(wxID_OK)); // Replace All closes the dialog
    });
    uitest::PressKey('H', wxMOD_CONTROL);
    ASSERT_TRUE(uitest::RunUntil([&] { return watch->ran; }));
    EXPECT_EQ(soundsBeforeFind, std::vector<int>{SOUND_ERROR});
    EXPECT_EQ(afterOne, "Joe opens the oven. The fridge hums.");
    EXPECT_EQ(soundsAfterSecondReplace, (std::vector<int>{SOUND_ERROR, SOUND_ERROR}));
    EXPECT_EQ(Text(1), "Joe opens the oven. The oven hums.");
    EXPECT_EQ(Text(2), "A oven magnet falls.");
    // A new dialog object that is never shown starts with the words of the last run, so they must
    // outlive the window that took them.
    CReplaceDlg again(&Doc());
    again.OnInitDialog();
    EXPECT_EQ(again.m_find, "fridge");
    EXPECT_EQ(again.m_replacement, "oven");
}

// The spelling dialog is modeless: the script stays usable beside it, so the test drives it
// directly from its own loop, without a WhenShown watch.
TEST_F(EditorHookupTest, SpellingWindow_F7_ReplacesGoesOnAndWaitsAfterAClickInTheScript)
{
    CSpellChecker& spelling = shell->GetApp().GetSpelling();
    ASSERT_TRUE(spelling.IsReady());
    Script({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe opens the fridje and the dorr."},
            {PT_ACTION, "He waits."}});
    Doc().SpellRebuildAll(nullptr, -1);
    view->CaretSetPos(Para(0), 0);
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("spelling_underlines");

    uitest::PressKey(WXK_F7);
    CSpellErrorWindow* window = nullptr;
    // The document holds the dialog while it is open, and its pointer is both the way to reach the
    // window and, further down, the sign that it has gone.
    ASSERT_TRUE(uitest::RunUntil([&] {
        window = dynamic_cast<CSpellErrorWindow*>(Doc().GetSpellingDialog());
        return window && window->IsShown();
    }));
    // The label shows the word in question with a blank before it, and is empty while the dialog
    // waits for a restart.
    auto label = [&] { return static_cast<wxStaticText*>(window->FindWindow(1600))->GetLabel().ToStdString(); };
    EXPECT_EQ(label(), " fridje");
    EXPECT_NE(window->GetSuggestionList()->FindString("fridge"), wxNOT_FOUND);
    EXPECT_FALSE(window->FindWindow(3)->IsEnabled()) << "nothing to replace with yet";

    uitest::PointAt(window->GetReplaceCtrl());
    window->GetReplaceCtrl()->SetFocus();
    uitest::TypeText("fridge");
    ASSERT_TRUE(window->FindWindow(3)->IsEnabled());
    Press(window->FindWindow(3));
    EXPECT_EQ(Text(1), "Joe opens the fridge and the dorr.");
    EXPECT_EQ(label(), " dorr") << "the run goes on to the next word";

    // Back in the script: the dialog waits for a restart from the caret.
    uitest::ClickAt(view, 5, 5);
    // The disabled replacement field is the sign that the dialog has noticed the click and gone
    // into its waiting state.
    ASSERT_TRUE(uitest::RunUntil([&] { return !window->GetReplaceCtrl()->IsEnabled(); }));
    EXPECT_EQ(window->FindWindow(1036)->GetLabel(), "Restart from cursor");
    EXPECT_EQ(label(), "");
    // Without a window manager nothing keeps the dialog above the frame that was clicked.
    window->Raise();
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("spelling_restart_mode");
    // The same button ignores a word during a run and restarts the run while waiting; its label
    // tells which. The click near the view's top left corner put the caret ahead of "dorr", and
    // "fridje" is already corrected, so "dorr" comes up again.
    Press(window->FindWindow(1036));
    EXPECT_EQ(label(), " dorr");
    EXPECT_EQ(window->FindWindow(1036)->GetLabel(), "&Ignore this occurrence");
    uitest::SaveScreenshot("spelling_dialog");

    Press(window->FindWindow(1596)); // ignore all: nothing is left
    // With no word left the dialog closes by itself, so the window pointer must not be used from
    // here on.
    ASSERT_TRUE(uitest::RunUntil([&] { return Doc().GetSpellingDialog() == nullptr; }));
    EXPECT_EQ(boxes->Last(), "Spell-check complete");
    EXPECT_TRUE(spelling.IsKnownWord("dorr", 4, 0)) << "ignored for the session";
}

// Words are stored in lower case, and a word with a space or a hyphen is refused with a message
// while the dialog stays open. OK writes the list to disk.
TEST_F(EditorHookupTest, CustomDictionaryWindow_AddsCheckedWordsAndWritesTheFileOnOK)
{
    CSpellChecker& spelling = shell->GetApp().GetSpelling();
    ASSERT_TRUE(spelling.IsReady());
    ASSERT_TRUE(MenuEnabled(ID_EDIT_CUSTOM_DICTIONARY));
    std::vector<std::string> listed, messages;
    auto watch = WhenShown::For<CCustomDictionaryWindow>([&](CCustomDictionaryWindow& w) {
        EXPECT_FALSE(w.FindWindow(3)->IsEnabled()) << "Add needs a word";
        w.GetEditCtrl()->SetValue("Zorblat's");
        Press(w.FindWindow(3));
        w.GetEditCtrl()->SetValue("two words");
        Press(w.FindWindow(3));
        w.GetEditCtrl()->SetValue("well-known");
        Press(w.FindWindow(3));
        // Copied while the dialog is still open, so the list holds just what the three presses of
        // Add brought up.
        messages = boxes->texts;
        for (unsigned i = 0; i < w.GetWordList()->GetCount(); i++)
            listed.push_back(w.GetWordList()->GetString(i).ToStdString());
        uitest::SaveScreenshot("custom_dictionary");
        PressToClose(w.FindWindow(wxID_OK));
    });
    uitest::PressKey(WXK_F7, wxMOD_CONTROL);
    ASSERT_TRUE(uitest::RunUntil([&] { return watch->ran; }));
    EXPECT_EQ(listed, std::vector<std::string>{"zorblat's"});
    EXPECT_EQ(messages, (std::vector<std::string>{"Spaces not allowed", "Words can contain letters and apostrophes only"}));
    EXPECT_TRUE(spelling.GetCustom().CheckWord("zorblat's"));
    // A second dictionary object reads the folder again, so the word can only come from the file
    // and not from the list the program holds in memory.
    CSpellDictionary reread;
    reread.SetFolder(spelling.GetCustom().GetFolder());
    ASSERT_EQ(reread.ReadFile("Custom.dct", 100), SPELL_OK) << "Custom.dct was written";
    EXPECT_TRUE(reread.CheckWord("zorblat's"));
}

// Changing the type in this dialog also changes the text, since a heading is in capitals. Both
// must come back with a single Undo.
TEST_F(EditorHookupTest, LockedParagraphWindow_TurnsALockedActionIntoAHeadingUnderOneUndo)
{
    Script({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "a hallway"}, {PT_ACTION, "Joe waits."}});
    // The lock is added to the flags the paragraph already has, so the others are kept.
    Para(1)->SetFlags(Para(1)->GetFlags() | PARA_SCENE_LOCKED);
    view->CaretSetPos(Para(1), 2);
    uitest::RunLoopFor(50);
    auto watch = WhenShown::For<CEditLockedParaWindow>([&](CEditLockedParaWindow& w) {
        EXPECT_EQ(w.GetTextCtrl()->GetValue(), "a hallway");
        // The list offers two types; the second, index 1, is the heading, as the type checked
        // after OK shows.
        ASSERT_EQ(w.GetTypeList()->GetCount(), 2u);
        w.GetTypeList()->SetSelection(1);
        uitest::SaveScreenshot("locked_paragraph");
        PressToClose(w.FindWindow(wxID_OK));
    });
    // The command runs the modal dialog and returns once it has closed, so the watch is checked at
    // once, without waiting.
    EXPECT_TRUE(frame->ExecuteCommand(ID_EDIT_LOCKED_PARAGRAPH));
    ASSERT_TRUE(watch->ran);
    EXPECT_EQ(Para(1)->GetType(), PT_SCENE);
    EXPECT_EQ(Text(1), "A HALLWAY");
    EXPECT_TRUE(frame->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(Para(1)->GetType(), PT_ACTION);
    EXPECT_EQ(Text(1), "a hallway");
    // An unlocked paragraph offers no editor.
    view->CaretSetPos(Para(2), 0);
    EXPECT_FALSE(frame->ExecuteCommand(ID_EDIT_LOCKED_PARAGRAPH));
}

// Pasted lines get guessed types that the writer can correct in the dialog before OK. MARY has no
// indent here and is guessed as action, so the test sets cue and dialogue by hand.
TEST_F(EditorHookupTest, PasteTextWindow_CtrlV_PastesTheLinesAsTheWriterTypedThem)
{
    Script({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, ""}});
    view->CaretSetPos(Para(1), 0);
    ASSERT_TRUE(uiclip::PutText("EXT. YARD - DAY\nJoe waits.\n\nMARY\nHi there.\n"));
    std::vector<int> typeShown;
    auto watch = WhenShown::For<CClipboardWindow>([&](CClipboardWindow& w) {
        wxListBox* lines = w.GetLineList();
        // The blank line counts as a line, but the newline at the end adds none: heading, action,
        // blank, MARY, speech. That puts MARY at index 3 and her speech at index 4.
        ASSERT_EQ(lines->GetCount(), 5u);
        // Two lines of different types: the combo shows none.
        lines->SetSelection(0);
        Pick(lines, wxEVT_LISTBOX, 1);
        typeShown.push_back(w.GetTypeCombo()->GetSelection());
        // The list allows several lines to be selected and Pick only adds one, so the old
        // selection must go first; otherwise the type chosen next would apply to those lines too.
        lines->DeselectAll();
        Pick(lines, wxEVT_LISTBOX, 3);
        typeShown.push_back(w.GetTypeCombo()->GetSelection());
        Pick(w.GetTypeCombo(), wxEVT_CHOICE, CTypeComboBox::TypeToIndex(PT_CUE));
        lines->DeselectAll();
        Pick(lines, wxEVT_LISTBOX, 4);
        Pick(w.GetTypeCombo(), wxEVT_CHOICE, CTypeComboBox::TypeToIndex(PT_DIALOGUE));
        uitest::SaveScreenshot("paste_text");
        PressToClose(w.FindWindow(wxID_OK));
    });
    uitest::PointAt(view);
    uitest::PressKey('V', wxMOD_CONTROL);
    ASSERT_TRUE(uitest::RunUntil([&] { return watch->ran; }));
    uitest::RunLoopFor(100);
    EXPECT_EQ(typeShown, (std::vector<int>{wxNOT_FOUND, CTypeComboBox::TypeToIndex(PT_ACTION)}));
    std::string got;
    for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
        got += std::to_string(p->GetType()) + ":" + std::string(p->GetText(), size_t(p->GetLength() - 1)) + "|";
    // The numbers are paragraph types: 4 heading, 0 action, 10 cue, 1 dialogue. The blank line has
    // made no paragraph of its own between "Joe waits." and MARY, and an empty action paragraph
    // ends the script.
    EXPECT_EQ(got, "4:INT. KITCHEN - NIGHT|4:EXT. YARD - DAY|0:Joe waits.|10:MARY|1:Hi there.|0:|");
}

// The box works both ways: moving the caret changes what it shows, and a pick in it changes the
// paragraph. The caret is placed by code and then moved one step with a real key inside the same
// paragraph, so the box has a keyboard move to follow.
TEST_F(EditorHookupTest, TypeBox_FollowsTheCaretAndConvertsTheCurrentParagraph)
{
    Script({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe waits."}, {PT_CUE, "JOE"}, {PT_DIALOGUE, "Hello."}});
    CTypeComboWindow* box = frame->GetTypeBox();
    ASSERT_NE(box, nullptr);
    uitest::PointAt(view);
    view->SetFocus();
    view->CaretSetPos(Para(3), 1);
    uitest::PressKey(WXK_LEFT);
    ASSERT_TRUE(uitest::RunUntil([&] { return box->GetStringSelection() == "Dialogue"; }));
    EXPECT_TRUE(box->IsEnabled());
    uitest::SaveScreenshot("type_box");
    view->CaretSetPos(Para(1), 3);
    uitest::PressKey(WXK_RIGHT);
    ASSERT_TRUE(uitest::RunUntil([&] { return box->GetStringSelection() == "Action"; }));
    Pick(box, wxEVT_CHOICE, CTypeComboBox::TypeToIndex(PT_TRANS_OUT));
    uitest::RunLoopFor(100);
    EXPECT_EQ(Para(1)->GetType(), PT_TRANS_OUT);
    EXPECT_EQ(box->GetStringSelection(), "Trans Out");
    EXPECT_TRUE(uitest::RunUntil([&] { return view->HasFocus(); })) << "the focus goes back to the script";
    // A selection over two paragraphs: the box shows nothing and is disabled.
    uitest::PressKey(WXK_DOWN, wxMOD_SHIFT);
    // Shift+Down carries the selection from paragraph 1 into the next one, so there is no single
    // type to show.
    ASSERT_TRUE(uitest::RunUntil([&] { return !box->IsEnabled(); }));
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
}

// The percentage is a share of the script's total time, not of its pages or paragraphs.
TEST_F(EditorHookupTest, GotoWindow_CtrlG_MovesToTheProportionTyped)
{
    Script({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe waits a long while by the door."},
            {PT_ACTION, "Nothing happens."}, {PT_SCENE, "EXT. YARD - DAY"}, {PT_ACTION, "Mary digs."},
            {PT_ACTION, "The dog barks at her."}});
    std::string currentPage;
    auto watch = WhenShown::For<CGotoWindow>([&](CGotoWindow& w) {
        currentPage = static_cast<wxTextCtrl*>(w.FindWindow(1044))->GetValue().ToStdString();
        wxTextCtrl* percent = w.GetEntry(CGotoDlg::EDIT_PERCENT);
        // The pointer is put over the field first, so that the simulated keys arrive in this
        // window.
        uitest::PointAt(percent);
        percent->SetFocus();
        percent->SetValue("");
        uitest::TypeText("60");
        uitest::SaveScreenshot("goto_by_percent");
        // Return ends the dialog, so it is sent last and no loop is run after it, for the same
        // reason as in PressToClose.
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    uitest::PressKey('G', wxMOD_CONTROL);
    ASSERT_TRUE(uitest::RunUntil([&] { return watch->ran; }));
    uitest::RunLoopFor(150);
    EXPECT_EQ(currentPage, "1");
    // Multiplied before dividing, because these are whole numbers: a total of 95 gives 95 * 60 /
    // 100 = 57, while 95 / 100 * 60 would give 0.
    const CParagraph* expected = Doc().FindParagraphAtTime(Doc().GetTotalTime() * 60 / 100);
    ASSERT_NE(expected, nullptr);
    // Script left the caret in the first paragraph, so if that were the target the checks below
    // would pass without any move.
    EXPECT_NE(expected, Para(0));
    EXPECT_EQ(Doc().GetCurrentPara(), expected);
    int offset = 0;
    EXPECT_EQ(view->GetCaretParagraph(offset), expected);
}

TEST_F(EditorHookupTest, Menus_OfferTheEditorDialogsAndTheSpecialCharacterIsTyped)
{
    struct CASE {
        UINT id;
        const char* label;
    };
    const CASE cases[] = {{ID_EDIT_FIND, "Find..."},
                          {ID_EDIT_REPLACE, "Replace..."},
                          {ID_EDIT_GOTO, "Go To..."},
                          {ID_SPECIAL_CHARACTER, "Special Character..."},
                          {ID_TOOLS_SPELLING, "Spell-Check Script..."},
                          {ID_EDIT_CUSTOM_DICTIONARY, "Edit Custom Dictionary..."}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(WxId(c.id));
        ASSERT_NE(item, nullptr);
        // GetItemLabelText leaves out the mnemonic marks and the shortcut, so only the words
        // themselves are compared.
        EXPECT_EQ(item->GetItemLabelText().Trim(), wxString::FromUTF8(c.label));
    }

    Script({{PT_SCENE, "INT. CAFE - DAY"}, {PT_ACTION, "Joe orders a cafe."}});
    view->CaretSetPos(Para(1), 16); // before the "e" of "cafe"
    uitest::PointAt(view);
    view->SetFocus();
    uitest::RunLoopFor(100);
    ASSERT_TRUE(MenuEnabled(ID_SPECIAL_CHARACTER));
    auto watch = WhenShown::For<CSpecialCharWindow>([&](CSpecialCharWindow& w) {
        wxWindow* grid = w.GetGrid();
        // The grid has 16 columns and 8 rows, and codes run down the columns: 128 + 8 * column +
        // row. Half a cell is added below to hit the middle of the cell.
        const int cw = grid->GetClientSize().GetWidth() / 16, rh = grid->GetClientSize().GetHeight() / 8;
        // Column 13, row 1: 128 + 104 + 1 = 233, e acute.
        uitest::ClickAt(grid, 13 * cw + cw / 2, rh + rh / 2);
        uitest::RunLoopFor(100);
        PressToClose(w.FindWindow(wxID_OK));
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_SPECIAL_CHARACTER));
    ASSERT_TRUE(watch->ran);
    // The literal is in two parts because a hex escape takes every hex digit that follows, and the
    // "e" would be read as part of the code. The character is inserted, so the old "e" stays
    // behind it.
    EXPECT_EQ(Text(1), "Joe orders a caf\xE9" "e.");
}

// The dialog opens in a cue as well, but its Replace is refused there with an error sound and the
// cue keeps its text.
TEST_F(EditorHookupTest, ThesaurusWindow_F8_ReplacesTheWordAtTheCaretButNeverInACue)
{
    Script({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe is happy."}, {PT_CUE, "HAPPY"}, {PT_DIALOGUE, "Hi."}});
    view->CaretSetPos(Para(1), 9); // inside "happy"
    std::string looked, replacement;
    auto watch = WhenShown::For<CThesWindow>([&](CThesWindow& w) {
        // The dialog takes the focus (and the view's selection goes) as it does for a user.
        uitest::PointAt(w.GetCombo());
        looked = w.GetCombo()->GetValue().ToStdString();
        ASSERT_GT(w.GetClusterList()->GetCount(), 0u);
        Pick(w.GetClusterList(), wxEVT_LISTBOX, 0);
        // Which word is offered depends on the thesaurus data, so it is read from the dialog and
        // the expected sentence is built from it.
        replacement = static_cast<wxStaticText*>(w.FindWindow(1287))->GetLabel().ToStdString();
        uitest::RunLoopFor(200);
        uitest::SaveScreenshot("thesaurus");
        PressToClose(w.FindWindow(3));
    });
    uitest::PointAt(view);
    uitest::PressKey(WXK_F8);
    ASSERT_TRUE(uitest::RunUntil([&] { return watch->ran; }));
    uitest::RunLoopFor(100);
    EXPECT_EQ(looked, "happy");
    ASSERT_FALSE(replacement.empty());
    EXPECT_EQ(Text(1), "Joe is " + replacement + ".");

    // Created only now, so the recorder holds nothing from the first replacement and the list at
    // the end can be compared whole.
    testsupport::UiRecorder ui(IDOK);
    view->CaretSetPos(Para(2), 1);
    auto again = WhenShown::For<CThesWindow>([&](CThesWindow& w) {
        Pick(w.GetClusterList(), wxEVT_LISTBOX, 0);
        PressToClose(w.FindWindow(3));
    });
    uitest::PressKey(WXK_F8);
    ASSERT_TRUE(uitest::RunUntil([&] { return again->ran; }));
    uitest::RunLoopFor(100);
    EXPECT_EQ(Text(2), "HAPPY");
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
}

// The text goes in as the present number and comes out changed only on Enter. Both cases type
// "12A" over "7": Enter returns true with "12A", Escape returns false and leaves "7".
TEST_F(EditorHookupTest, ScenePopup_OpensAtItsPointAndEnterOrEscapeEndsIt)
{
    struct CASE {
        int key;
        bool ok;
        const char* text;
    } cases[] = {{WXK_RETURN, true, "12A"}, {WXK_ESCAPE, false, "7"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        CString text = "7";
        wxPoint placed;
        auto watch = WhenShown::For<CScenePopupWindow>([&](CScenePopupWindow& w) {
            placed = w.GetScreenPosition();
            uitest::PointAt(w.GetEdit());
            w.GetEdit()->SetFocus();
            // With the old number selected, typing replaces it; otherwise the result could be a
            // mix such as "712A".
            w.GetEdit()->SelectAll();
            uitest::TypeText("12A");
            if (c.ok)
                uitest::SaveScreenshot("scene_number_popup");
            wxUIActionSimulator().Char(c.key);
        });
        // The popup takes its place in screen coordinates: the left edge of the view, three text
        // lines down. Its top left corner must land exactly there.
        const wxPoint at = view->ClientToScreen(wxPoint(0, 3 * view->GetLineHeight()));
        ASSERT_TRUE(view->askText) << "the view asks for scene numbers in the popup";
        // The call returns only when the popup has ended, so the watch that types into it had to
        // be armed before.
        EXPECT_EQ(view->askText("Scene Number", text, at), c.ok);
        EXPECT_TRUE(watch->ran);
        EXPECT_EQ(placed, at);
        EXPECT_EQ(text, c.text);
    }
}
