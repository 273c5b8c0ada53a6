// The story forms in the main frame's detail tabs, on a generated production: each card and
// form follows the document, edits through one undo step, and its buttons and dialogs act.
#include "app/story/ui/CAliasDlg.h"
#include "app/story/ui/CAliasTree.h"
#include "app/story/ui/CBookmarkFormView.h"
#include "app/story/ui/CCharacterFormView.h"
#include "app/story/ui/CCollectionsDlg.h"
#include "app/story/ui/CDialogueFormView.h"
#include "app/story/ui/CNotesFormView.h"
#include "app/story/ui/CParagraphListBox.h"
#include "app/story/ui/CSceneFormView.h"
#include "app/CTaviApp.h"
#include "app/ui/CCustomChkListDlg.h"
#include "app/ui/CDetailCheckList.h"
#include "app/ui/CElementEdit.h"
#include "app/ui/CElementStatic.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CStepCheckListBox.h"
#include "app/ui/CStringDlg.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "resources/CommandIds.h"
#include "story/CStep.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/ui/ShellFixture.h"
#include "common/TextHelpers.h"
#include "platform/ui/WxStrings.h"
#include "app/ui/CInputDlg.h"
#include "app/ui/CTaviView.h"
#include "document/HintCodes.h"
#include "document/CParaNote.h"
#include "production/CLocationResource.h"

#include <wx/uiaction.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace {

// Adds a generated production and the open detail row to the running shell, with helpers that find
// paragraphs, bring tabs forward and press buttons. The tests move the script's caret, let the
// forms follow, and compare them with the document. Helpers return null for what they don't find,
// so callers assert on the result before using it.
class StoryFormsTest : public ShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    void SetUp() override
    {
        ShellTest::SetUp();
        // The tests count on what this gives them: at least three scenes, a cue with speeches, an
        // action paragraph and two characters without aliases.
        GenerateProduction(Doc(), PRODUCTION_SPEC{12, 8, 11});
        // The script was put into the document directly, so the views are told of it here, before
        // the detail row is opened on it.
        Doc().NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
        frame->ExecuteCommand(ID_DETAIL_VIEW);
        uitest::RunLoopFor(200);
        // The script view has settled on the new script: its caret goes where the test says.
        Go(Scene(0));
    }
    // Counts from zero, so Scene(0) is the first heading. The count goes down at scene headings
    // alone, because the type is tested first; with fewer than n + 1 scenes the result is null.
    // The script is walked on each call, so the answer holds after edits too.
    CParagraph* Scene(int n)
    {
        for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == PT_SCENE && n-- == 0)
                return p;
        return nullptr;
    }
    // The detail row is the second row of the primary splitter, and it is there once
    // ID_DETAIL_VIEW has opened it.
    CMyTabView* DetailTabs() { return frame->GetPrimarySplitter()->GetRow(1); }
    // The detail tab of the view class, brought forward; its form once it is made.
    template <class V> V* ShowTab(const char* viewClass)
    {
        // Null means that the row is closed, that no tab has this class name, or that the view is
        // not a V. The tab is selected before its view is fetched, and the view is made the active
        // one, so that commands go to it.
        CMyTabView* tabs = DetailTabs();
        if (!tabs)
            return nullptr;
        const int index = tabs->FindTab(viewClass);
        if (index < 0)
            return nullptr;
        tabs->SetSelection(size_t(index));
        auto* view = dynamic_cast<V*>(tabs->GetView(index));
        if (view)
            frame->SetActiveView(view);
        // A form counts as made when it has rows; the pause after that lets it lay out and paint
        // before a click or a screenshot.
        uitest::RunUntil([&] { return view && view->GetForm().GetRows().size() > 0; });
        uitest::RunLoopFor(150);
        return view;
    }
    void Focus(wxWindow* w)
    {
        // Moving the focus also takes it from the control that had it, and the pause lets that
        // control handle the loss. The tests use this to make an edit box hand its text to the
        // document.
        uitest::PointAt(w);
        w->SetFocus();
        uitest::RunLoopFor(80);
    }
    // A click on the form's button as a person makes it (the modal ones are driven apart).
    void Click(CMyFormView* form, int id)
    {
        wxWindow* button = form->GetForm().FindControl(id);
        // A failed assertion here leaves this helper alone; the calling test records the failure
        // and carries on.
        ASSERT_NE(button, nullptr) << id;
        uitest::ClickAt(button, 8, 8);
    }
    // The button's command, sent at once (for buttons that open a modal dialog).
    static void Press(CMyFormView* form, int id)
    {
        wxWindow* button = form->GetForm().FindControl(id);
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(button);
        // The handler runs inside this call, so for a button that opens a modal dialog it returns
        // after the dialog has closed. That makes it fit as the opening function of DriveModal,
        // while Click sends real mouse input.
        button->ProcessWindowEvent(e);
    }
    // Looked up by window name on every call, so no pointer to the view is kept between steps.
    CTaviView* Script() { return dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame)); }
    // The script view's caret to the paragraph, as a click puts it there.
    void Go(CParagraph* para) { Script()->CaretSetPos(para, 0); }
    // The search includes the starting paragraph itself and runs on past the end of its scene, to
    // the end of the script.
    CParagraph* NextOfType(CParagraph* from, BYTE type)
    {
        for (CParagraph* p = from; p; p = p->GetNext())
            if (p->GetType() == type)
                return p;
        return nullptr;
    }
};

} // namespace

// Brings each of the eight detail tabs forward once and takes a picture of it. The document is
// prepared first so that forms which depend on a current character or on bookmarks have something
// to show.
TEST_F(StoryFormsTest, DetailTabs_ShowEveryForm)
{
    ASSERT_NE(DetailTabs(), nullptr) << "Ctrl+F10 opens the detail row";
    const char* forms[] = {"CSceneFormView",    "CSequenceFormView", "CActFormView",      "CLocationFormView",
                           "CCharacterFormView", "CDialogueFormView", "CBookmarkFormView", "CNotesFormView"};
    // A cue makes a character current, so that the character's forms show something.
    CParagraph* cue = Scene(0);
    while (cue && cue->GetType() != PT_CUE)
        cue = cue->GetNext();
    ASSERT_NE(cue, nullptr);
    // The caret goes to the paragraph after the cue, the speech itself, which is enough to make
    // its speaker current.
    Go(cue->GetNext());
    Doc().ToggleBookmark(Scene(1));
    Doc().ToggleBookmark(cue);
    for (const char* name : forms) {
        SCOPED_TRACE(name);
        // The common base class is asked for, since one loop serves eight different forms; the
        // name alone picks the tab.
        CMyFormView* form = ShowTab<CMyFormView>(name);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->IsShownOnScreen());
        uitest::SaveScreenshot(std::string("story-form-") + name);
    }
}

// Takes the scene card through its parts in turn: following the caret, walking the scenes, editing
// notes, brainstorming, ticking a step and a checklist item, renaming the set and printing. The
// parts share one document, so later ones build on where the caret and the undo list were left.
TEST_F(StoryFormsTest, SceneCard_FollowsTheCaretEditsInOneStepBrainstormsAndTicksSteps)
{
    auto* card = ShowTab<CSceneFormView>("CSceneFormView");
    ASSERT_NE(card, nullptr);
    auto* label = card->GetForm().Find<CElementStatic>(CStoryCardView::IDC_LABEL);
    auto* notes = card->GetForm().Find<CElementEdit>(CStoryCardView::IDC_NOTES);
    ASSERT_TRUE(label && notes);

    // The caret moves into the next scene (as a click puts it there): the card follows.
    CTaviView* script = Script();
    ASSERT_NE(script, nullptr);
    Focus(script);
    script->CaretSetPos(Scene(1)->GetNext(), 0);
    EXPECT_EQ(Doc().GetCurrentScene(), Scene(1));
    // The label shows the heading with one blank in front, hence the blank in the expected text.
    EXPECT_EQ(label->GetText(), " " + Scene(1)->GetPlainText());

    // Next and prior walk the scenes.
    Click(card, CStoryCardView::IDC_NEXT);
    // From Scene(1), Next reaches Scene(2); the two Prior clicks below then lead by way of
    // Scene(1) to Scene(0), where the rest of the test works.
    EXPECT_EQ(Doc().GetCurrentPara(), Scene(2));
    EXPECT_EQ(label->GetText(), " " + Scene(2)->GetPlainText());
    Click(card, CStoryCardView::IDC_PRIOR);
    Click(card, CStoryCardView::IDC_PRIOR);
    EXPECT_EQ(Doc().GetCurrentPara(), Scene(0));
    boxes->texts.clear();

    // Typing in the notes changes the detail when the box lets go; Ctrl+Z takes the whole
    // edit back in one step, and no edit begins while undo replays.
    CElement* detail = Doc().GetParaElement(Scene(0));
    // Empties the undo list, so the counts below tell of this edit alone: 0 to undo and 1 to redo
    // after Ctrl+Z.
    Doc().UndoFlushCue();
    Focus(notes);
    uitest::TypeText("Rain at dawn");
    // While the text is being typed the document knows the box as its active edit box. Ctrl+Z has
    // to close that edit before taking it back, which is why the active box must be null
    // afterwards.
    EXPECT_EQ(Doc().GetActiveEditBox(), static_cast<IStringEditBox*>(notes));
    uitest::PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(detail->GetName(DF_NOTES), CString());
    EXPECT_EQ(notes->GetValue(), "");
    EXPECT_EQ(Doc().GetActiveEditBox(), nullptr);
    EXPECT_EQ(Doc().GetUndoGroupCount(), 0);
    EXPECT_EQ(Doc().GetRedoGroupCount(), 1);
    uitest::PressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(detail->GetName(DF_NOTES), CString("Rain at dawn"));
    EXPECT_EQ(notes->GetValue(), "Rain at dawn");

    // The brainstorm dialog: two answers, one undo step.
    Doc().UndoFlushCue();
    // Also used for the title of the Rename Set dialog further down.
    std::string title;
    uitest::DriveModal<CStringDlg>(
        [&](CStringDlg& dlg) {
            title = dlg.GetTitle().ToStdString();
            // Answers the first and the third question. Their rows 0 and 2 belong to the detail's
            // strings 38 and 40, that is 38 plus the row.
            for (int q : {0, 2}) {
                dlg.GetList()->SetSelection(q);
                // SetSelection and ChangeValue send no events in wxWidgets, so the two handlers
                // are called by hand: the first after the row is chosen, the second after the text
                // is in, so that the answer goes to that row's question.
                dlg.OnSelChange();
                dlg.GetEdit()->ChangeValue(q ? "The storm" : "Joe");
                dlg.OnEditKillFocus();
            }
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("story-brainstorm-scene");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Press(card, CStoryCardView::IDC_BRAINSTORM); });
    EXPECT_EQ(title, "Brainstorm Scene");
    EXPECT_EQ(detail->GetName(38), CString("Joe"));
    EXPECT_EQ(detail->GetName(40), CString("The storm"));
    // Both answers share one undo group, and so the single undo below must empty both strings.
    EXPECT_EQ(Doc().GetUndoGroupCount(), 1);
    frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(detail->GetName(38), CString());
    EXPECT_EQ(detail->GetName(40), CString());

    // The step check list: the scene's steps with their marks; a tick implements the step.
    CStep* step = Doc().DoCmdInsertOutlineStep(detail);
    ASSERT_NE(step, nullptr);
    Doc().SetItemString(step, EF_NAME, "Joe finds the key");
    auto* steps = card->GetForm().Find<CStepCheckListBox>(CStoryCardView::IDC_STEPS);
    ASSERT_NE(steps, nullptr);
    // Leaving the scene and coming back makes the card read the scene's steps anew.
    Go(Scene(1));
    Go(Scene(0));
    ASSERT_EQ(steps->GetCount(), 1);
    EXPECT_EQ(steps->GetText(0), CString("Joe finds the key"));
    // Half the box width plus one pixel across and 6 pixels down falls on the tick box of the
    // first line, not on its text. The one click both ticks the step and picks its line.
    uitest::ClickAt(steps, steps->GetCheckBoxWidth() / 2 + 1, 6);
    EXPECT_TRUE(step->GetImplemented());
    EXPECT_EQ(steps->GetCheck(0), 1);
    EXPECT_EQ(Doc().GetCurrentOutlineElement(), step) << "picking a line makes its step current";
    // The Step tab shows the step implemented (its box ticked) under the scene.
    frame->ActivateViewTab("CStepView");
    uitest::RunLoopFor(150);
    ASSERT_NE(wxWindow::FindWindowByName("CStepView", frame), nullptr);
    uitest::SaveScreenshot("story-step-implemented");
    // Back to the script's tab, as the remaining parts work on the card and the script again.
    frame->ActivateViewTab("CTaviView");
    uitest::RunLoopFor(50);
    // The structural checklist ticks the detail.
    auto* checks = card->GetForm().Find<CDetailCheckList>(CStoryCardView::IDC_CHECKLIST);
    ASSERT_NE(checks, nullptr);
    uitest::ClickAt(checks, checks->GetCheckBoxWidth() / 2 + 1, 6);
    // The list is asked which slot its first line stands for; a line's number and its slot need
    // not be the same.
    EXPECT_TRUE(static_cast<CDetail*>(detail)->TestFlag(checks->GetSlotAt(0)));
    uitest::SaveScreenshot("story-scene-card");

    // Rename Set asks for the name and rewrites the heading.
    CSetResource* set = Doc().GetSceneSet(Scene(0));
    ASSERT_NE(set, nullptr);
    boxes->answer = IDYES; // the set's other scenes change too
    uitest::DriveModal<CInputDlg>(
        [&](CInputDlg& dlg) {
            title = dlg.GetTitle().ToStdString();
            // Typed in small letters on purpose, since the heading is expected back in capitals.
            dlg.GetEdit()->ChangeValue("int. boathouse - day");
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("story-rename-set");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Press(card, CStoryCardView::IDC_RENAME_SET); });
    EXPECT_EQ(title, "Rename Set");
    EXPECT_EQ(Scene(0)->GetPlainText(), CString("INT. BOATHOUSE - DAY")) << "a set is named by its heading, in capitals";

    // The cards print through the report preview.
    Click(card, 1479);
    // The preview opens inside the frame and not as a modal dialog, so an ordinary click starts it
    // and the test waits for it to appear. It is closed again at the end so that the frame is back
    // to its normal state for TearDown.
    ASSERT_TRUE(uitest::RunUntil([&] { return frame->GetPreview() != nullptr; }));
    uitest::RunLoopFor(200);
    uitest::SaveScreenshot("story-scene-cards-preview");
    frame->EndPreview();
}

// Starts from one cue and checks that the character form, its brainstorm and the dialogue list all
// speak of the same character. The list is compared with one built here by walking the script.
TEST_F(StoryFormsTest, CharacterAndDialogue_FollowTheCueListTheSpeechesAndJump)
{
    // The caret on a cue: the character form names its character.
    CParagraph* cue = NextOfType(Scene(0), PT_CUE);
    ASSERT_NE(cue, nullptr);
    CTaviView* script = Script();
    script->CaretSetPos(cue, 0);
    // The caret on the cue has made the character current; the cast is checked because the
    // document hands out a more general type.
    auto* character = dynamic_cast<CCharacterResource*>(Doc().GetCurrentCharacter());
    ASSERT_NE(character, nullptr);
    auto* form = ShowTab<CCharacterFormView>("CCharacterFormView");
    ASSERT_NE(form, nullptr);
    auto* label = form->GetForm().Find<CElementStatic>(CCharacterFormView::IDC_LABEL);
    // Found at position 0, so the label begins with a blank and the character's name; the word "
    // scene" may stand anywhere after that.
    EXPECT_EQ(label->GetText().Find(" " + character->GetName()), 0);
    EXPECT_NE(label->GetText().Find(" scene"), -1) << label->GetText().Str();
    auto* role = form->GetForm().Find<wxComboBox>(CCharacterFormView::IDC_PRIMARY);
    EXPECT_TRUE(role->IsEnabled());
    EXPECT_EQ(role->GetString(0), "Adonis") << "the roles in alphabetical order";

    // Next Cue lands on the character's next speech; on the last cue it only sounds.
    Click(form, CCharacterFormView::IDC_NEXT_CUE);
    CParagraph* speech = Doc().GetCurrentPara();
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(speech->GetType(), PT_DIALOGUE);
    // The speech under the starting cue does not count as the next one. The caret stands on that
    // cue, so the button must pass over its own speech and land on a later one.
    EXPECT_NE(speech, cue->GetNext());
    EXPECT_TRUE(character->MatchesCue(speech->GetPrev()->GetCueName()));

    // The character's brainstorm names it.
    std::string question;
    uitest::DriveModal<CStringDlg>(
        [&](CStringDlg& dlg) {
            question = dlg.GetList()->GetString(0).ToStdString();
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("story-brainstorm-character");
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { Press(form, CCharacterFormView::IDC_BRAINSTORM); });
    // The question uses the short name in title case, so the expected text is built the same way
    // from the character.
    CString name = character->GetShortName();
    TitleCase(name);
    EXPECT_EQ(question, ("What does " + name + " fear will happen?").Str());

    // The dialogue list: exactly the character's speeches, under their scenes' headings.
    auto* dialogue = ShowTab<CDialogueFormView>("CDialogueFormView");
    ASSERT_NE(dialogue, nullptr);
    CParagraphListBox* list = dialogue->GetList();
    ASSERT_NE(list, nullptr);
    // The expected list holds the heading of a scene and then the character's speeches in it. Two
    // speeches in scene A, none in B and one in C give A, speech, speech, C, speech.
    std::vector<CParagraph*> expected;
    CParagraph* scene = nullptr;
    CParagraph* listed = nullptr;
    for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() == PT_SCENE)
            scene = p;
        // A speech is listed when its cue matches the character and dialogue follows directly.
        // Matching goes through the character, so it is not a bare comparison of names.
        if (p->GetType() == PT_CUE && p->GetNext() && p->GetNext()->GetType() == PT_DIALOGUE &&
            character->MatchesCue(p->GetCueName())) {
            // Remembers the heading last put in, so a scene with several speeches is headed once
            // and a scene without any is left out.
            if (scene != listed)
                expected.push_back(listed = scene);
            expected.push_back(p->GetNext());
        }
    }
    std::vector<CParagraph*> shown;
    for (const CParagraphLines::LINE& line : list->GetLines().GetLines())
        shown.push_back(line.para);
    // Paragraph pointers are compared, not texts, so two speeches with the same words cannot be
    // mistaken for each other.
    EXPECT_EQ(shown, expected);
    ASSERT_GE(list->GetItemCount(), 2u);
    const CString second = list->GetLineText(1);
    EXPECT_EQ(second, "[" + expected[1]->GetPrev()->FormatTiming(false, true) + "]\t   " + expected[1]->GetPlainText());
    EXPECT_EQ(list->GetSelection(), list->FindParagraph(speech)) << "the current speech is selected";
    uitest::SaveScreenshot("story-dialogue-list");

    // A double click on a line puts the script's caret there.
    list->SetSelection(1);
    // The pick is announced by a list box event made by hand that carries the line number; the
    // document's current paragraph must then follow.
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetEventObject(list);
    select.SetInt(1);
    list->ProcessWindowEvent(select);
    EXPECT_EQ(Doc().GetCurrentPara(), expected[1]);
    const wxRect row = list->GetItemRect(1);
    uitest::PointAt(list);
    wxUIActionSimulator sim;
    // The row's rectangle is in the list's own coordinates, so it is turned into screen
    // coordinates for the simulated mouse. The point lies 40 pixels into the row and halfway down
    // it.
    sim.MouseMove(list->ClientToScreen(wxPoint(row.x + 40, row.y + row.height / 2)));
    uitest::RunLoopFor(60);
    sim.MouseDblClick();
    // The double click does more than the pick before it: the focus itself has to move to the
    // script view, and the caret with it.
    ASSERT_TRUE(uitest::RunUntil([&] { return script->HasFocus(); }));
    EXPECT_EQ(script->GetEditor().GetCaretPara(), expected[1]);
}

// Three features that hang together through the current paragraph and the bookmarks. The note part
// runs first and leaves no note behind; the bookmarks set after it are what the collections then
// store, load and erase.
TEST_F(StoryFormsTest, NotesBookmarksAndCollections)
{
    // The note of the current paragraph is made as the writer types and goes when emptied.
    CParagraph* action = NextOfType(Scene(1), PT_ACTION);
    ASSERT_NE(action, nullptr);
    Go(action);
    auto* notes = ShowTab<CNotesFormView>("CNotesFormView");
    ASSERT_NE(notes, nullptr);
    auto* edit = notes->GetForm().Find<CElementEdit>(CNotesFormView::IDC_NOTE);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsEnabled());
    Focus(edit);
    uitest::TypeText("Check the lamp");
    ASSERT_NE(Doc().GetParaNote(action), nullptr) << "the first key made the note";
    // The note exists from the first key, but its text is checked only after the box has lost the
    // focus, which is when the edit is complete.
    Focus(Script());
    EXPECT_EQ(Doc().GetParaNote(action)->GetName(EF_NOTE_TEXT), CString("Check the lamp"));
    // Next and prior note walk to it.
    Go(Scene(0));
    Click(notes, CNotesFormView::IDC_NEXT);
    EXPECT_EQ(Doc().GetCurrentPara(), action);
    EXPECT_EQ(edit->GetValue(), "Check the lamp");
    uitest::SaveScreenshot("story-notes-form");
    Focus(edit);
    // Selects the whole text and deletes it; the note must be gone once the box lets go of the
    // focus.
    uitest::PressKey('A', wxMOD_CONTROL);
    uitest::PressKey(WXK_DELETE);
    Focus(Script());
    EXPECT_EQ(Doc().GetParaNote(action), nullptr) << "an emptied note goes";

    // The bookmark buttons set and clear bookmarks; the list follows.
    auto* marks = ShowTab<CBookmarkFormView>("CBookmarkFormView");
    ASSERT_NE(marks, nullptr);
    CParagraphListBox* list = marks->GetList();
    // Without bookmarks the list shows one line of text instead of being empty. The later wait for
    // the cleared list therefore looks at this text and not at a count of zero.
    EXPECT_EQ(list->GetLineText(0), CString("No outstanding bookmarks"));
    for (CParagraph* p : {Scene(0), Scene(2)}) {
        Go(p);
        Click(marks, CBookmarkFormView::IDC_TOGGLE);
    }
    ASSERT_TRUE(uitest::RunUntil([&] { return list->GetItemCount() == 2; }));
    EXPECT_EQ(list->GetLines().GetLines()[1].para, Scene(2));
    uitest::SaveScreenshot("story-bookmark-form");

    // Collections: store the bookmarks in slot 2 and name it, clear them, load them back.
    boxes->answer = IDYES;
    uitest::DriveModal<CCollectionsDlg>(
        [&](CCollectionsDlg& dlg) {
            wxListCtrl* slots = dlg.GetList();
            // Selected and focused together, as a click would leave the row; rows count from zero,
            // so this is the third.
            slots->SetItemState(2, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            uitest::RunLoopFor(50);
            dlg.Store();
            uitest::RunLoopFor(100);
            // After storing, the list may have its name editor open. If so the name is typed there
            // and Enter accepts it; the check of the collection's name below fails if no editor
            // came up.
            if (wxTextCtrl* name = slots->GetEditControl()) {
                name->SetValue("Openings");
                uitest::PointAt(name);
                name->SetFocus();
                uitest::PressKey(WXK_RETURN);
            }
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("story-collections-dialog");
            // Cancel just closes the dialog: the stored bookmarks and the name are already in the
            // document, as the next two checks show.
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { Press(marks, CBookmarkFormView::IDC_COLLECTIONS); });
    EXPECT_EQ(Doc().CountCollectionMembers(2), 2);
    EXPECT_EQ(Doc().GetBookmarkCollectionName(2), CString("Openings"));
    Click(marks, CBookmarkFormView::IDC_CLEAR_ALL);
    EXPECT_EQ(Doc().GetBookmarkCount(), 0);
    // The list catches up through the event loop, so it is waited for, while the document's own
    // count can be checked at once.
    ASSERT_TRUE(uitest::RunUntil([&] { return list->GetLineText(0) == CString("No outstanding bookmarks"); }));
    bool closed = false;
    uitest::DriveModal<CCollectionsDlg>(
        [&](CCollectionsDlg& dlg) {
            dlg.GetList()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            uitest::RunLoopFor(50);
            // The second column holds the number of bookmarks in the slot, here the two stored
            // above.
            EXPECT_EQ(dlg.GetList()->GetItemText(2, 1), "2");
            dlg.Load(); // it closes the dialog
            closed = true;
        },
        [&] { frame->ExecuteCommand(ID_BOOKMARK_COLLECTIONS); });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Doc().GetBookmarkCount(), 2);
    // The count alone would not show that the right paragraphs came back, so both scenes are
    // checked.
    EXPECT_TRUE(Scene(0)->IsBookmarked() && Scene(2)->IsBookmarked());
    ASSERT_TRUE(uitest::RunUntil([&] { return list->GetItemCount() == 2; }));
    // Deleting the slot asks by its name and gives it back its default name.
    uitest::DriveModal<CCollectionsDlg>(
        [&](CCollectionsDlg& dlg) {
            dlg.GetList()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            uitest::RunLoopFor(50);
            dlg.Delete();
            // The name column is back to the default while the dialog is still open, so the list
            // follows the deletion without being opened again.
            EXPECT_EQ(dlg.GetList()->GetItemText(2), ToWx(CTaviDoc::GetDefaultCollectionName(2)));
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_BOOKMARK_COLLECTIONS); });
    EXPECT_TRUE(boxes->Saw("Erase \"Openings\"?"));
    EXPECT_EQ(Doc().CountCollectionMembers(2), 0);
}

// Makes one character an alias of another by a real mouse drag, then undoes it with the dialog's
// own button. The states seen on the way are collected in order and compared once the dialog has
// closed.
TEST_F(StoryFormsTest, Aliases_DragACharacterOntoAnotherAndUndoInTheDialog)
{
    CCharacterResource* first = nullptr;
    CCharacterResource* second = nullptr;
    // Takes the first two characters that have no aliases yet, so the alias line found later can
    // only come from this drag.
    for (CElement* e : Doc().GetResourceList())
        if (e->GetType() == ET_CHARACTER && static_cast<CCharacterResource*>(e)->GetAliasCount() == 0) {
            if (!first)
                first = static_cast<CCharacterResource*>(e);
            else if (!second)
                second = static_cast<CCharacterResource*>(e);
        }
    ASSERT_TRUE(first && second);
    // The name is copied before the drag, because afterwards the character may no longer be there
    // to ask.
    const CString dragged = second->GetName();
    Doc().DoCmdToggleBm(Scene(0)); // older than the dialog: its Undo must leave it
    std::vector<std::string> seen;
    uitest::DriveModal<CAliasDlg>(
        [&](CAliasDlg& dlg) {
            CAliasTree* tree = dlg.GetTree();
            seen.push_back(dlg.FindWindow(CAliasDlg::IDC_UNDO)->IsEnabled() ? "undo on" : "undo off");
            const wxTreeItemId from = tree->FindItem(dragged), onto = tree->FindItem(first->GetName());
            ASSERT_TRUE(from.IsOk() && onto.IsOk());
            wxRect a, b;
            // The rectangles cover the item's text alone and not the whole row, so the press lands
            // on the name and the drop on the target's name.
            tree->GetBoundingRect(from, a, true);
            tree->GetBoundingRect(onto, b, true);
            // The drag as a hand makes it: press, move a little, move onto the target, let go.
            wxUIActionSimulator sim;
            sim.MouseMove(tree->ClientToScreen(a.GetPosition() + wxPoint(5, a.height / 2)));
            uitest::RunLoopFor(60);
            sim.MouseDown();
            uitest::RunLoopFor(60);
            const wxPoint start = a.GetPosition() + wxPoint(5, a.height / 2), end = b.GetPosition() + wxPoint(8, b.height / 2);
            for (int step = 1; step <= 6; step++) {
                // The way is multiplied before it is divided, so the last step ends exactly on the
                // target: for 50 pixels, step 1 moves 50 / 6 = 8 and step 6 moves 300 / 6 = 50.
                sim.MouseMove(tree->ClientToScreen(start + (end - start) * step / 6));
                uitest::RunLoopFor(40);
            }
            uitest::RunLoopFor(60);
            // Read while the button is still down; after the release there is no drag left to see.
            seen.push_back(tree->IsDragging() ? "dragging" : "not dragging");
            uitest::SaveScreenshot("story-aliases-dragging");
            sim.MouseUp();
            uitest::RunLoopFor(150);
            seen.push_back(tree->FindItem("aka " + dragged).IsOk() ? "alias shown" : "no alias");
            seen.push_back(dlg.FindWindow(CAliasDlg::IDC_UNDO)->IsEnabled() ? "undo on" : "undo off");
            uitest::SaveScreenshot("story-aliases-dialog");
            uitest::ClickAt(dlg.FindWindow(CAliasDlg::IDC_UNDO), 10, 10);
            seen.push_back(tree->FindItem(dragged).IsOk() ? "character back" : "character gone");
            // Undo must be off again although the bookmark set before the dialog is still there to
            // undo: the button goes back no further than the dialog's opening.
            seen.push_back(dlg.FindWindow(CAliasDlg::IDC_UNDO)->IsEnabled() ? "undo on" : "undo off");
            seen.push_back(dlg.FindWindow(CAliasDlg::IDC_REDO)->IsEnabled() ? "redo on" : "redo off");
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_ALIASES); });
    EXPECT_EQ(seen, (std::vector<std::string>{"undo off", "dragging", "alias shown", "undo on", "character back",
                                              "undo off", "redo on"}));
    EXPECT_TRUE(Scene(0)->IsBookmarked());
    // The alias has to be gone from the character as well, not just from the tree.
    EXPECT_FALSE(first->MatchesName(dragged));
}

// The structural checklist's own menu opens "Customize Checklist": its buttons rearrange
// the items at once, the cards' lists follow, and the items become the settings a new
// script starts from.
TEST_F(StoryFormsTest, SceneCard_ChecklistMenuCustomizesTheItems)
{
    auto* card = ShowTab<CSceneFormView>("CSceneFormView");
    ASSERT_NE(card, nullptr);
    auto* checks = card->GetForm().Find<CDetailCheckList>(CStoryCardView::IDC_CHECKLIST);
    ASSERT_NE(checks, nullptr);
    std::string ids;
    // The ids are joined in menu order with a blank after each, so one comparison covers both the
    // entries and their order.
    for (const MENU_ENTRY& e : checks->GetContextMenu())
        ids += std::to_string(e.id) + " ";
    EXPECT_EQ(ids, "109 0 32876 33014 33015 ");

    std::string shownTexts;
    bool closed = false;
    // The driver works the dialog, and the second function opens it the long way, through the
    // list's context menu. A second input dialog is driven from inside the first driver.
    const int shown = uitest::DriveModal<CCustomChkListDlg>(
        [&](CCustomChkListDlg& dlg) {
            wxListBox* list = dlg.GetList();
            EXPECT_EQ(dlg.GetTitle().ToStdString(), "Customize Checklist");
            // Seven items fill slots 0 to 6, so the one added below takes slot 7 and slot 8 stays
            // empty.
            EXPECT_EQ(list->GetCount(), 7u);
            for (int id : {CCustomChkListDlg::IDC_DELETE, CCustomChkListDlg::IDC_EDIT, CCustomChkListDlg::IDC_UP,
                           CCustomChkListDlg::IDC_DOWN})
                EXPECT_FALSE(dlg.GetButton(id)->IsEnabled()) << id << " before a selection";
            // The second item clicked and moved up.
            uitest::ClickAt(list, 20, list->GetCharHeight() * 3 / 2 + 2);
            EXPECT_EQ(list->GetSelection(), 1);
            EXPECT_TRUE(dlg.GetButton(CCustomChkListDlg::IDC_UP)->IsEnabled());
            uitest::ClickAt(dlg.GetButton(CCustomChkListDlg::IDC_UP), 10, 8);
            EXPECT_EQ(list->GetString(0).ToStdString(), "Clarifies the context");
            EXPECT_EQ(list->GetSelection(), 0) << "the selection follows the item";
            EXPECT_FALSE(dlg.GetButton(CCustomChkListDlg::IDC_UP)->IsEnabled()) << "the first entry";
            // Add... asks for the text and selects the new item.
            const int asked = uitest::DriveModal<CInputDlg>(
                [](CInputDlg& input) {
                    input.GetEdit()->ChangeValue("Pays off a setup");
                    uitest::EndWithClick(input.FindWindow(wxID_OK));
                },
                [&] {
                    wxCommandEvent e(wxEVT_BUTTON, CCustomChkListDlg::IDC_ADD);
                    e.SetEventObject(dlg.GetButton(CCustomChkListDlg::IDC_ADD));
                    dlg.GetButton(CCustomChkListDlg::IDC_ADD)->ProcessWindowEvent(e);
                });
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(list->GetCount(), 8u);
            EXPECT_EQ(list->GetStringSelection().ToStdString(), "Pays off a setup");
            EXPECT_FALSE(dlg.GetButton(CCustomChkListDlg::IDC_DOWN)->IsEnabled()) << "the last entry";
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("story-customize-checklist");
            for (unsigned i = 0; i < list->GetCount(); i++)
                shownTexts += list->GetString(i).ToStdString() + "|";
            // Cancel does not take the changes back. The move and the new item reached the
            // document as they were made, which the checks after the dialog rely on.
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
            closed = true;
        },
        [&] {
            // A right click on the list, then the menu's first entry by keys.
            wxTimer keys;
            keys.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
                wxUIActionSimulator sim;
                sim.Char(WXK_DOWN);
                uitest::RunLoopFor(80);
                sim.Char(WXK_RETURN);
            });
            keys.StartOnce(500);
            uitest::PointAt(checks);
            wxUIActionSimulator sim;
            sim.MouseClick(wxMOUSE_BTN_RIGHT);
            // Keeps this function, and with it the local timer, alive until the driver has closed
            // the dialog, or for at most 8 seconds if the menu never opened it.
            uitest::RunUntil([&] { return closed; }, 8000);
        });
    ASSERT_EQ(shown, 1) << "the menu's entry opened the dialog";
    uitest::RunLoopFor(150);
    EXPECT_EQ(checks->GetText(0), CString("Clarifies the context")) << "the card's list follows";
    EXPECT_EQ(checks->GetCount(), 8);
    // The first 22 characters are the 21 of the item's text and the bar after it, so the item
    // stands first and in full.
    EXPECT_EQ(shownTexts.substr(0, 22), "Clarifies the context|");
    CTaviApp* app = GetTaviApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->GetSettingString("StructChkList0", "").Str(), "Clarifies the context");
    EXPECT_EQ(app->GetSettingString("StructChkList7", "").Str(), "Pays off a setup");
    // An empty slot is stored as the word "null" and not as an empty string; slot 8 is the first
    // one after the eight items.
    EXPECT_EQ(app->GetSettingString("StructChkList8", "").Str(), "null");
    // One undo step a change.
    frame->ExecuteCommand(ID_EDIT_UNDO);
    // The last change was the added item, so one undo empties slot 7 and leaves the earlier move
    // alone.
    EXPECT_TRUE(Doc().GetChecklistItem(7).IsEmpty());
    // The settings as a new script's defaults leave them, for the tests after this one.
    Doc().DoCmdDetailFlagDefault();
    // Every slot is written, not just the seven default ones, so that the setting for slot 7 does
    // not keep the item added here.
    for (int i = 0; i < CTaviDoc::ChecklistItemCount; i++)
        Doc().SaveStructureChecklistItem(i);
}
