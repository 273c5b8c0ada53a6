// The script view's keystroke decisions and typed sessions, without a window.
#include "editor/CScriptEditor.h"

#include "bench/ScriptGenerator.h"
#include "document/CParaNote.h"
#include "document/IClipboard.h"
#include "document/UndoGroupCodes.h"
#include "editor/CClipboardDlg.h"
#include "resources/CommandIds.h"

#include "common/WordLists.h"
#include "tests/document/EditFixture.h"
#include "tests/document/SpellCheckerFake.h"

using namespace edittest;

namespace {

class ScriptEditorTest : public testing::Test {
public:
    void SetUp() override
    {
        DefaultConvWords(g_Settings.ConvWords);
        ResetHeaderWords(g_Settings.HeaderWords);
        forwarder.editor = &editor;
        doc.AddView(&forwarder);
        doc.AddScriptView(&forwarder);
        BuildScript(doc, {{PT_ACTION, ""}});
        editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    }
    void TearDown() override
    {
        doc.RemoveScriptView(&forwarder);
        doc.RemoveView(&forwarder);
    }
    // Keys: text characters, '\n' Enter, '\t' Tab, '\b' Backspace, '\x7f' Delete.
    void Keys(const std::string& keys)
    {
        for (char c : keys) {
            if (c == '\n')
                editor.DoEnterKey();
            else if (c == '\t')
                editor.DoTabKey(false);
            else if (c == '\b')
                editor.DoBackspaceKey();
            else if (c == '\x7f')
                editor.DoDeleteKey();
            else if (c == '\x1b')
                editor.DoEscapeKey();
            else
                editor.TypeCharacter(c, false);
        }
    }
    std::vector<PARA_SPEC> Script()
    {
        texts.clear();
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            texts.emplace_back(p->GetText(), size_t(p->GetLength() - 1));
        std::vector<PARA_SPEC> out;
        int i = 0;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            out.push_back({p->GetType(), texts[size_t(i++)].c_str()});
        return out;
    }
    // The caret at from in the paragraph, and a selection to `to` when they differ.
    CParagraph* Place(int index, int from, int to)
    {
        CParagraph* para = doc.GetParagraphByIndex(index);
        editor.CaretSetPos(para, from);
        if (from != to)
            editor.SelectRange(DocPos(para, from), DocPos(para, to));
        return para;
    }
    std::string Describe()
    {
        std::string out;
        for (const PARA_SPEC& s : Script())
            out += std::to_string(s.type) + ":" + s.text + "|";
        return out;
    }

    // The view's part: the document's hints reach the editor.
    struct HintForwarder : CView, IScriptView {
        CScriptEditor* editor = nullptr;
        void OnUpdate(const void*, LPARAM hint, void* object) override { editor->OnDocumentHint(int(hint), object); }
        void OnScriptHint(const void*, int code, void*) override { editor->OnScriptHint(code); }
        void ActivateScriptView() override {}
        CParagraph* GetCaretParagraph(int& offset) const override
        {
            offset = editor->GetCaret().GetCharIndex();
            return editor->GetCaretPara();
        }
        CParagraph* GetSelectionInParagraph(int&, int&) const override { return nullptr; }
        void HilightSet(CParagraph*, int, int) override {}
        void ReplaceSelection(int, const CString&) override {}
    };

    CTaviDoc doc;
    CScriptEditor editor{doc};
    HintForwarder forwarder;
    std::vector<std::string> texts;
};

} // namespace

// A writer's session: heading, action, Tab to a cue, Enter to its dialogue, Enter again
// back to action; the paragraphs and their types come out as the writer expects.
TEST_F(ScriptEditorTest, TypedSession_BuildsTheParagraphsAWriterExpects)
{
    Keys("int. kitchen - night\nJoe opens the fridge.\n\tjoe\nWhere is it?\nMary enters.");
    EXPECT_EQ(Describe(), "4:INT. KITCHEN - NIGHT|0:Joe opens the fridge.|10:JOE|1:Where is it?|0:Mary enters.|");
    CheckDocument(doc);
    // Enter at the end of a heading followed by action steps into the action.
    editor.CaretSetPos(doc.GetFirstParagraph(), 20);
    Keys("\n");
    EXPECT_EQ(editor.GetCaretPara(), doc.GetFirstParagraph()->GetNext());
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 0);
}

TEST_F(ScriptEditorTest, TypedSession_SplitJoinAndRemoveBlanks)
{
    Keys("Joe waits here.");
    editor.CaretSetPos(doc.GetFirstParagraph(), 9);
    Keys("\n");
    EXPECT_EQ(Describe(), "0:Joe waits|0: here.|") << "Enter in the middle splits";
    Keys("\b");
    EXPECT_EQ(Describe(), "0:Joe waits here.|") << "Backspace at the start joins up";
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 9);
    editor.CaretSetPos(doc.GetFirstParagraph(), 15);
    Keys("\n\n");
    EXPECT_EQ(Describe(), "0:Joe waits here.|0:|0:|");
    Keys("\b\b");
    EXPECT_EQ(Describe(), "0:Joe waits here.|") << "Backspace in a blank removes it";
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 15);
    Keys("\b");
    EXPECT_EQ(Describe(), "0:Joe waits here|");
    CheckDocument(doc);
    // The first paragraph's start has nothing to join with.
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    EXPECT_FALSE(editor.DoBackspaceKey());
}

// Tab in each place of an action paragraph and a dialogue, and the cue's Tab choices.
TEST_F(ScriptEditorTest, Tab_ChoosesByTypeAndCaretClass)
{
    Keys("Joe runs.");
    struct CASE {
        int offset;
        const char* expected;
    };
    const CASE cases[] = {
        {9, "0:Joe runs.|10:|"},     // at the end: a cue after
        {0, "10:|0:Joe runs.|"},     // at the start: a cue before
        {3, "0:Joe|10:|0: runs.|"},  // in the middle: split with a cue between
    };
    for (const CASE& c : cases) {
        BuildScript(doc, {{PT_ACTION, "Joe runs."}});
        editor.CaretSetPos(doc.GetFirstParagraph(), c.offset);
        Keys("\t");
        EXPECT_EQ(Describe(), c.expected) << "offset " << c.offset;
        EXPECT_EQ(editor.GetCaretPara()->GetType(), PT_CUE);
    }
    // An empty cue with no dialogue after it becomes a transition; Shift+Tab takes a cue
    // back to action.
    BuildScript(doc, {{PT_CUE, ""}});
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    Keys("\t");
    EXPECT_EQ(doc.GetFirstParagraph()->GetType(), PT_TRANS_OUT);
    BuildScript(doc, {{PT_CUE, ""}});
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    EXPECT_TRUE(editor.DoTabKey(true));
    EXPECT_EQ(doc.GetFirstParagraph()->GetType(), PT_ACTION);
    // A centred empty action refuses Tab.
    BuildScript(doc, {{PT_ACTION, ""}});
    doc.GetFirstParagraph()->SetFlags(PARA_CENTRED);
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    EXPECT_FALSE(editor.DoTabKey(false));
}

TEST_F(ScriptEditorTest, Decisions_TableOfCases)
{
    struct CASE {
        std::vector<PARA_SPEC> script;
        int para, offset;
        int enter, tab, backspace;
    };
    const std::vector<CASE> cases = {
        {{{PT_ACTION, ""}}, 0, 0, ACT_ACTION, ACT_BACK_TO_CUE, ACT_REFUSE},
        {{{PT_ACTION, "Joe"}}, 0, 3, ACT_ACTION, ACT_CUE, ACT_BACKSPACE},
        {{{PT_ACTION, "Joe"}}, 0, 0, ACT_ACTION_ABOVE, ACT_CUE_ABOVE, ACT_REFUSE},
        {{{PT_ACTION, "Joe runs"}}, 0, 3, ACT_SPLIT, ACT_SPLIT_CUE, ACT_BACKSPACE},
        {{{PT_CUE, "JOE"}}, 0, 3, ACT_DIALOGUE, ACT_END_SPACE, ACT_BACKSPACE},
        {{{PT_CUE, "JOE"}, {PT_DIALOGUE, "Hi."}}, 0, 3, ACT_DOWN, ACT_END_SPACE, ACT_BACKSPACE},
        {{{PT_CUE, "JOE"}, {PT_DIALOGUE, "Hi."}}, 0, 0, ACT_ACTION_ABOVE, ACT_END_SPACE, ACT_REFUSE},
        {{{PT_CUE, "JOE (V.O.)"}}, 0, 1, ACT_DIALOGUE, ACT_SEGMENT_RIGHT, ACT_BACKSPACE},
        {{{PT_CUE, "JOE"}, {PT_DIALOGUE, "Hi."}}, 1, 3, ACT_ACTION, ACT_CUE, ACT_BACKSPACE},
        {{{PT_TRANS_OUT, "CUT TO:"}, {PT_SCENE, "EXT. YARD"}}, 0, 3, ACT_DOWN, ACT_END, ACT_BACKSPACE},
        {{{PT_ACTION, "Joe"}, {PT_TRANS_OUT, ""}}, 1, 0, ACT_ACTION, ACT_REFUSE, ACT_BACK_TO_CUE},
        {{{PT_ACTION, "Joe"}, {PT_CUE, "MARY"}}, 1, 0, ACT_DIALOGUE, ACT_END_SPACE, ACT_BACK_TO_ACTION},
    };
    for (size_t i = 0; i < cases.size(); i++) {
        const CASE& c = cases[i];
        BuildScript(doc, c.script);
        editor.CaretSetPos(doc.GetParagraphByIndex(c.para), c.offset);
        int offset = 0;
        CParagraph* target = nullptr;
        EXPECT_EQ(editor.GetEnterAction(), c.enter) << "case " << i;
        EXPECT_EQ(editor.GetTabAction(offset), c.tab) << "case " << i;
        EXPECT_EQ(editor.GetBackspaceAction(target), c.backspace) << "case " << i;
    }
}

TEST_F(ScriptEditorTest, Typing_CapitalsAndParenthesisRules)
{
    BuildScript(doc, {{PT_CUE, ""}, {PT_DIALOGUE, ""}});
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    Keys("mary (o.s.)");
    EXPECT_EQ(Describe(), "10:MARY (O.S.)|1:|") << "capitals in a cue";
    EXPECT_EQ(editor.GetCaretPara(), doc.GetParagraphByIndex(1)) << "the closed extension goes on to the speech";
    editor.CaretSetPos(doc.GetFirstParagraph(), 11);
    Keys("x");
    EXPECT_EQ(Describe(), "10:MARY (O.S.)|1:|") << "nothing after a cue's ')'";
    editor.CaretSetPos(doc.GetParagraphByIndex(1), 0);
    Keys("(quietly)");
    const std::string closed = Script()[1].text;
    Keys(")");
    EXPECT_EQ(Script()[1].text, closed) << "a ')' without an open '(' is refused";
    Keys("(no(");
    const std::string open = Script()[1].text;
    EXPECT_EQ(open.substr(open.size() - 3), "(no") << "no '(' inside an open parenthetical: " << open;
}

TEST_F(ScriptEditorTest, KeyHints_NameWhatTheKeysWouldDo)
{
    EXPECT_EQ(std::string(editor.GetKeyHints()), "  ENTER=Action  TAB=Cue");
    Keys("Joe");
    EXPECT_EQ(std::string(editor.GetKeyHints()), "  ENTER=Action  TAB=Cue");
}

// Undo and redo take paragraphs out from under the caret; the caret follows the document
// and typing goes on where the writer sees it.
TEST_F(ScriptEditorTest, UndoRedo_KeepTheCaretInTheScript)
{
    Keys("Joe waits.\n\tjoe\nHi.");
    const std::string typed = Describe();
    for (int i = 0; doc.GetUndoGroupCount() > 0; i++) {
        doc.OnEditUndo();
        ASSERT_TRUE(doc.IsParagraphInScript(editor.GetCaretPara())) << "after undo " << i;
    }
    EXPECT_EQ(Describe(), "0:|");
    while (doc.GetRedoGroupCount() > 0) {
        doc.OnEditRedo();
        ASSERT_TRUE(doc.IsParagraphInScript(editor.GetCaretPara()));
    }
    EXPECT_EQ(Describe(), typed);
    EXPECT_EQ(editor.GetCaretPara(), doc.GetCurrentPos().GetParagraph()) << "the caret shows the document position";
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), doc.GetCurrentPos().GetCharIndex());
}

// ---- selection

namespace {

using Key = CScriptEditor::CaretKey;

// A caret key as the view hands it over: Shift held extends.
void Press(CScriptEditor& editor, Key key, bool shift, bool ctrl = false)
{
    if (shift)
        editor.StartShiftSelection();
    else
        editor.StopShiftSelection();
    editor.MoveCaretKey(key, ctrl);
}

int XOf(CParagraph* para, int offset) { return DocPos(para, offset).GetLineX(CScriptEditor::GetMetrics()); }

int LineOf(CParagraph* para, int offset) { return DocPos(para, offset).GetScriptLine(); }

} // namespace

// Shift with each caret key selects from the anchor; without Shift the keys end it.
TEST_F(ScriptEditorTest, ShiftCaretKeys_SelectFromTheAnchor)
{
    struct STEP {
        Key key;
        bool shift, ctrl;
    };
    struct CASE {
        int offset;
        std::vector<STEP> steps;
        const char* selected; // null: no selection
        int caret;
    };
    const Key L = CScriptEditor::KEY_LEFT, R = CScriptEditor::KEY_RIGHT, E = CScriptEditor::KEY_END,
              H = CScriptEditor::KEY_HOME;
    const std::vector<CASE> cases = {
        {0, {{R, true, false}, {R, true, false}, {R, true, false}}, "Joe", 3},
        {3, {{L, true, false}, {L, true, false}, {L, true, false}}, "Joe", 0},
        {0, {{R, true, true}}, "Joe ", 4},
        {4, {{E, true, false}}, "opens the fridge.", 21},
        {9, {{H, true, false}}, "Joe opens", 0},
        {0, {{R, true, false}, {L, true, false}}, nullptr, 0},
        // Right without Shift ends the selection at its end and steps on; Left at its start.
        {0, {{R, true, false}, {R, true, false}, {R, false, false}}, nullptr, 3},
        {3, {{L, true, false}, {L, true, false}, {L, false, false}}, nullptr, 0},
        // End and Home without Shift end a selection too; they once extended it.
        {0, {{R, true, true}, {E, false, false}}, nullptr, 21},
        {9, {{L, true, true}, {H, false, false}}, nullptr, 0},
    };
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE("case " + std::to_string(i));
        const CASE& c = cases[i];
        BuildScript(doc, {{PT_ACTION, "Joe opens the fridge."}});
        editor.CaretSetPos(doc.GetFirstParagraph(), c.offset);
        for (const STEP& s : c.steps)
            Press(editor, s.key, s.shift, s.ctrl);
        editor.StopShiftSelection();
        EXPECT_EQ(editor.HasSelection(), c.selected != nullptr);
        if (c.selected)
            EXPECT_EQ(std::string(editor.GetSelectedText()), c.selected);
        EXPECT_EQ(editor.GetCaret().GetCharIndex(), c.caret);
    }
}

// A typed word is checked as soon as the caret leaves it, as the view draws its mark; it
// once stayed unchecked until a spell-check run or a context menu asked.
TEST_F(ScriptEditorTest, Typing_MarksAMisspeltWordOnceTheCaretLeavesIt)
{
    SpellCheckerFake engine{"the", "he", "dog", "barks"};
    BuildScript(doc, {{PT_ACTION, ""}});
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    // Each key as the view hands it on: the character, then the caret's move.
    auto type = [&](const std::string& keys) {
        for (char c : keys) {
            Keys(std::string(1, c));
            editor.CaretMoved(true);
        }
    };
    type("The dgo");
    CParagraph* para = doc.GetFirstParagraph();
    EXPECT_EQ(para->NextMisspellingAt(0), -1) << "the word being typed is left alone";
    type(" barks");
    EXPECT_EQ(para->NextMisspellingAt(0), 4);
    // Enter leaves the word for a new paragraph, a caret key for another line.
    type("\nHe wiats\n");
    EXPECT_EQ(para->GetNext()->NextMisspellingAt(0), 3);
    type("Dgo");
    Press(editor, CScriptEditor::KEY_UP, false);
    EXPECT_EQ(para->GetNext()->GetNext()->NextMisspellingAt(0), 0);
}

// A selection across paragraphs never splits a heading or a cue, and stops short of
// locked paragraphs.
TEST_F(ScriptEditorTest, SelectionAcrossParagraphs_KeepsHeadingsWholeAndLockedOut)
{
    BuildScript(doc, {{PT_ACTION, "Joe waits."}, {PT_SCENE, "INT. HALL - DAY"}, {PT_ACTION, "Mary runs."}});
    CParagraph* heading = doc.GetParagraphByIndex(1);
    CParagraph* below = doc.GetParagraphByIndex(2);
    editor.CaretSetPos(doc.GetFirstParagraph(), 2);
    Press(editor, CScriptEditor::KEY_DOWN, true);
    ASSERT_EQ(editor.GetCaretPara(), heading) << "Shift+Down reaches into the heading";
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), heading->GetLength() - 1) << "and takes it whole";
    editor.StopShiftSelection();
    // Dragged into the middle of the heading, the selection takes it to its end...
    editor.BeginMouseSelection(LineOf(doc.GetFirstParagraph(), 2), XOf(doc.GetFirstParagraph(), 2), false);
    editor.ExtendSelectionTo(LineOf(heading, 6), XOf(heading, 6));
    editor.EndMouseSelection();
    ASSERT_EQ(editor.GetCaretPara(), heading);
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), heading->GetLength() - 1) << "to the heading's end";
    // ...and dragged up into it from below, back to its start.
    editor.BeginMouseSelection(LineOf(below, 4), XOf(below, 4), false);
    editor.ExtendSelectionTo(LineOf(heading, 6), XOf(heading, 6));
    editor.EndMouseSelection();
    ASSERT_EQ(editor.GetCaretPara(), heading);
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 0) << "back to the heading's start";
    EXPECT_TRUE(editor.IsMultiParagraphSelection());

    BuildScript(doc, {{PT_ACTION, "One."}, {PT_ACTION, "Two."}, {PT_ACTION, "Three."}});
    doc.GetParagraphByIndex(1)->SetFlags(PARA_SCENE_LOCKED);
    editor.StopShiftSelection();
    editor.CaretSetPos(doc.GetFirstParagraph(), 1);
    Press(editor, CScriptEditor::KEY_END, true, true);
    EXPECT_EQ(editor.GetCaretPara(), doc.GetFirstParagraph()) << "a locked paragraph stops the selection";
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 4);
}

// What replaces or removes a selection: typing, Backspace, Delete and Escape.
TEST_F(ScriptEditorTest, KeysOverASelection_ReplaceOrRemoveIt)
{
    BuildScript(doc, {{PT_ACTION, "Joe opens the fridge."}});
    editor.HilightSet(doc.GetFirstParagraph(), 0, 3);
    EXPECT_EQ(std::string(editor.GetKeyHints()), " ESC=Cancel selection    DEL=Delete selection");
    Keys("Bob");
    EXPECT_EQ(Describe(), "0:Bob opens the fridge.|");
    editor.HilightSet(doc.GetFirstParagraph(), 3, 9);
    Keys("\b");
    EXPECT_EQ(Describe(), "0:Bob the fridge.|");
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 3);
    editor.HilightSet(doc.GetFirstParagraph(), 4, 8);
    EXPECT_TRUE(editor.DoEscapeKey());
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 4) << "Escape leaves the caret at the anchor";

    // Delete across two action paragraphs joins what is left of them.
    BuildScript(doc, {{PT_ACTION, "Joe waits."}, {PT_ACTION, "Mary runs."}});
    editor.CaretSetPos(doc.GetFirstParagraph(), 3);
    editor.StartShiftSelection();
    editor.GetCaret().Set(doc.GetParagraphByIndex(1), 4);
    editor.CaretMoved(false);
    editor.StopShiftSelection();
    ASSERT_TRUE(editor.IsMultiParagraphSelection());
    Keys("\x7f");
    EXPECT_EQ(Describe(), "0:Joe runs.|");
    CheckDocument(doc);
    doc.OnEditUndo();
    EXPECT_EQ(Describe(), "0:Joe waits.|0:Mary runs.|") << "one undo brings it back";
}

// Click, drag, Shift+click, double and triple click, in layout lines and pixels.
TEST_F(ScriptEditorTest, Mouse_ClickDragAndMultipleClicks)
{
    BuildScript(doc, {{PT_ACTION, "Joe opens the fridge."}, {PT_CUE, "JOE"}, {PT_DIALOGUE, "Where is it?"}});
    // Without a frame the document sends no "emptied" hint: the caret is placed anew.
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    CParagraph* action = doc.GetFirstParagraph();
    CParagraph* cue = doc.GetParagraphByIndex(1);
    CParagraph* speech = doc.GetParagraphByIndex(2);
    editor.BeginMouseSelection(LineOf(action, 4), XOf(action, 4), false);
    EXPECT_FALSE(editor.HasSelection()) << "a click only places the caret";
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 4);
    editor.ExtendSelectionTo(LineOf(action, 9), XOf(action, 9));
    editor.EndMouseSelection();
    EXPECT_EQ(std::string(editor.GetSelectedText()), "opens");
    // Shift+click extends from the same anchor.
    editor.BeginMouseSelection(LineOf(action, 13), XOf(action, 13), true);
    editor.EndMouseSelection();
    EXPECT_EQ(std::string(editor.GetSelectedText()), "opens the");
    DocPos onSelection;
    EXPECT_TRUE(editor.GetPointPos(LineOf(action, 6), XOf(action, 6), onSelection));
    EXPECT_FALSE(editor.GetPointPos(LineOf(action, 17), XOf(action, 17), onSelection));
    // A drag up from a dialogue into the cue takes the whole cue.
    editor.BeginMouseSelection(LineOf(speech, 5), XOf(speech, 5), false);
    editor.ExtendSelectionTo(LineOf(cue, 1), XOf(cue, 1));
    editor.EndMouseSelection();
    EXPECT_EQ(editor.GetCaretPara(), cue);
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 0);

    struct CASE {
        CParagraph* para;
        int offset;
        bool triple;
        CParagraph *from, *to;
        int fromOffset, toOffset;
    };
    const CASE cases[] = {
        {action, 5, false, action, action, 4, 10}, // the word with the blank after it
        {action, 20, false, action, action, 14, 20},
        {cue, 1, false, cue, cue, 0, 3},           // a cue whole
        {speech, 2, true, cue, speech, 0, 12},     // a speech with its cue
        {cue, 2, true, cue, speech, 0, 12},        // a cue with its speech
        {action, 2, true, action, action, 0, 21},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + (c.triple ? " triple" : " double"));
        editor.CaretSetPos(c.para, c.offset);
        if (c.triple)
            editor.SelectCaretParagraphGroup();
        else
            editor.SelectWordAt(editor.GetCaret(), true);
        DocPos start, end;
        editor.GetSelectionRange(start, end);
        EXPECT_EQ(start.GetParagraph(), c.from);
        EXPECT_EQ(end.GetParagraph(), c.to);
        EXPECT_EQ(start.GetCharIndex(), c.fromOffset);
        EXPECT_EQ(end.GetCharIndex(), c.toOffset);
    }
}

// ---- auto-type, accents and special keys

// A typed session with the completions a writer is offered: the text after the caret is
// the offer, Enter or Tab takes it, Escape refuses it, typing on narrows it.
TEST_F(ScriptEditorTest, AutoType_OffersHeadingsCuesAndTransitions)
{
    doc.RebuildTransitionCandidates();
    doc.RegisterCharacterCue("JOE", {});
    Keys("int. kitchen - night\nJoe waits.\n\tjoe\nHi.\n");
    auto caretAt = [&](int offset) { EXPECT_EQ(editor.GetCaret().GetCharIndex(), offset); };
    Keys("\tj");
    EXPECT_EQ(Script().back().text, std::string("JOE")) << "a known name after its first letter";
    caretAt(1);
    Keys("\nBye.\n\t\t");
    ASSERT_EQ(editor.GetCaretPara()->GetType(), PT_TRANS_OUT);
    Keys("c");
    const std::string offered = Script().back().text;
    EXPECT_EQ(offered.substr(0, 1), "C");
    EXPECT_GT(offered.size(), 1u) << "a transition is offered";
    Keys("\x1b");
    EXPECT_EQ(Script().back().text, std::string("C")) << "Escape clears the offer";
    Keys("u");
    EXPECT_EQ(Script().back().text, std::string("CU")) << "and nothing more is offered in this paragraph";
    Keys("t to:");
    EXPECT_EQ(Describe().substr(Describe().size() - 13), "3:CUT TO:|0:|") << "the colon goes on to a new paragraph";
    // A heading: its place completed from the first, Tab adds the separator, the later
    // segment is offered after its first letter, Enter goes on to action.
    Keys("int. k");
    EXPECT_EQ(Script().back().text, std::string("INT. KITCHEN"));
    caretAt(6);
    Keys("\t");
    EXPECT_EQ(Script().back().text, std::string("INT. KITCHEN - "));
    Keys("n");
    EXPECT_EQ(Script().back().text, std::string("INT. KITCHEN - NIGHT"));
    Keys("\nMary enters.");
    EXPECT_EQ(Describe(), "4:INT. KITCHEN - NIGHT|0:Joe waits.|10:JOE|1:Hi.|10:JOE|1:Bye.|3:CUT TO:|"
                          "4:INT. KITCHEN - NIGHT|0:Mary enters.|");
    CheckDocument(doc);
    // Typing inside a finished heading offers nothing: the text after the caret stays.
    editor.CaretSetPos(doc.GetFirstParagraph(), 5);
    Keys("x");
    EXPECT_EQ(Script()[0].text, std::string("INT. XKITCHEN - NIGHT"));
}

TEST_F(ScriptEditorTest, AccentsSoftHyphenAndLineBreak)
{
    struct CASE {
        int key;
        bool shift;
        char typed;
        unsigned char result;
    };
    const CASE cases[] = {
        {'\'', false, 'e', 233}, {'\'', false, 'E', 201}, {';', true, 'y', 255}, {';', true, 'Y', 159},
        {',', false, 'd', 'd'},  {',', false, 'c', 231},  {'`', true, 'n', 241}, {'6', true, 'o', 244},
        {'2', true, 'A', 197},   {'`', false, 'u', 249},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(1, char(c.key)) + c.typed);
        BuildScript(doc, {{PT_ACTION, ""}});
        editor.CaretSetPos(doc.GetFirstParagraph(), 0);
        editor.ArmAccent(c.key, c.shift);
        editor.TypeCharacter(c.typed, false);
        EXPECT_EQ(static_cast<unsigned char>(doc.GetFirstParagraph()->GetCharAt(0)), c.result);
        EXPECT_EQ(editor.GetPendingAccent(), 0) << "one letter takes the accent";
    }
    BuildScript(doc, {{PT_ACTION, "Joe"}, {PT_CUE, "JOE"}});
    editor.CaretSetPos(doc.GetFirstParagraph(), 3);
    EXPECT_TRUE(editor.InsertSoftHyphen());
    EXPECT_TRUE(editor.TypeLineBreak());
    EXPECT_EQ(std::string(doc.GetFirstParagraph()->GetText(), 5), "Joe\xAD\x1E");
    editor.CaretSetPos(doc.GetParagraphByIndex(1), 3);
    EXPECT_FALSE(editor.TypeLineBreak()) << "no line break in a cue";
}

// ---- clipboard and drag-and-drop

namespace {
struct FakeClipboard : IClipboard {
    std::vector<unsigned char> bytes;
    CString text;
    bool hasPrivate = false, hasText = false;
    int stores = 0;
    bool Store(const std::vector<unsigned char>& b, const CString& t) override
    {
        bytes = b;
        text = t;
        hasPrivate = !b.empty();
        hasText = true;
        stores++;
        return true;
    }
    bool GetPrivate(std::vector<unsigned char>& b) override
    {
        b = bytes;
        return hasPrivate;
    }
    bool GetText(CString& t) override
    {
        t = text;
        return hasText;
    }
    bool HasPrivate() override { return hasPrivate; }
    bool HasText() override { return hasText; }
};
} // namespace

TEST_F(ScriptEditorTest, CopyPaste_CarriesParagraphsAndTextWithoutCodes)
{
    FakeClipboard clip;
    doc.SetClipboard(&clip);
    BuildScript(doc, StandardScript());
    // From inside the bold "fridge" into the cue: the cue's speech comes along.
    CParagraph* action = doc.GetParagraphByIndex(1);
    editor.SelectRange(DocPos(action, 17), DocPos(doc.GetParagraphByIndex(2), 2));
    ASSERT_TRUE(editor.Copy());
    EXPECT_EQ(std::string(clip.text), "idge. It is empty.\r\nJOE\r\nWhere is it? (beat) Who took it?");
    const std::vector<unsigned char>& b = clip.bytes;
    ASSERT_GT(b.size(), 6u);
    EXPECT_EQ(b[0], PT_ACTION);
    EXPECT_EQ(b[3], 2) << "the first text opens the bold that is open at the start";
    EXPECT_EQ(b[b.size() - 2], 255);
    EXPECT_EQ(b.back(), 2) << "boundary: starts inside, ends at a paragraph's end";
    // Pasted at the end of the script: the paragraphs with their types and codes.
    CParagraph* last = doc.GetParagraphByIndex(7);
    editor.CaretSetPos(last, last->GetLength() - 1);
    Keys("\n");
    ASSERT_TRUE(editor.Paste());
    const std::vector<PARA_SPEC> script = Script();
    ASSERT_GE(script.size(), 11u);
    EXPECT_EQ(std::string(script[8].text), "\2idge\5. It is empty.");
    EXPECT_EQ(script[9].type, PT_CUE);
    EXPECT_EQ(script[10].type, PT_DIALOGUE);
    CheckDocument(doc);
    doc.OnEditUndo();
    EXPECT_EQ(Script().size(), 9u) << "one undo takes the paste back";

    // Text from another program: its codes and soft hyphens are blanks, its lines typed.
    clip.hasPrivate = false;
    clip.text = "INT. HOUSE - DAY\r\n\r\nJoe\x02 runs\xAD in.\r\n\r\n                    JOE\r\n          Hi there.";
    BuildScript(doc, {{PT_ACTION, ""}});
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    ASSERT_TRUE(editor.Paste());
    EXPECT_EQ(Describe(), "4:INT. HOUSE - DAY|0:Joe  runs  in.|10:JOE|1:Hi there.|0:|");
    doc.SetClipboard(nullptr);
}

TEST_F(ScriptEditorTest, PasteText_TheDialogCorrectsLineTypesOrCancelsThePaste)
{
    FakeClipboard clip;
    clip.hasText = true;
    clip.text = "Joe waits.\r\n\r\nMARY\r\nHi there.\r\nHow are you?";
    doc.SetClipboard(&clip);
    BuildScript(doc, {{PT_ACTION, ""}});
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    const int groups = doc.GetUndoGroupCount();
    int shown = 0;
    editor.pasteTextDialog = [&](CClipboardDlg&, bool&) { return ++shown, false; };
    EXPECT_FALSE(editor.Paste());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Describe(), "0:|") << "Cancel pastes nothing";
    EXPECT_EQ(doc.GetUndoGroupCount(), groups) << "and leaves no empty undo group";

    // The combo follows the selected lines: their common type, none for mixed or blank.
    std::vector<int> shownTypes;
    bool enabledOnBlank = true;
    editor.pasteTextDialog = [&](CClipboardDlg& dialog, bool& preserveBreaks) {
        bool enabled = false;
        shownTypes.push_back(dialog.GetTypeOfLines({0, 2}, enabled)); // all Action
        dialog.GetTypeOfLines({1}, enabledOnBlank);
        dialog.SetTypeOfLines({1, 2}, PT_CUE); // the blank line keeps its type
        shownTypes.push_back(dialog.GetTypeOfLines({0, 2}, enabled));
        dialog.SetTypeOfLines({3, 4}, PT_DIALOGUE);
        preserveBreaks = true;
        return true;
    };
    ASSERT_TRUE(editor.Paste());
    EXPECT_EQ(shownTypes, (std::vector<int>{PT_ACTION, -1}));
    EXPECT_FALSE(enabledOnBlank);
    EXPECT_EQ(Describe(), "0:Joe waits.|10:MARY|1:Hi there.\36How are you?|0:|") << "kept breaks in the speech";
    editor.pasteTextDialog = nullptr;
    doc.SetClipboard(nullptr);
}

// A private block from another program is outside input: damage refuses it whole.
TEST_F(ScriptEditorTest, ClipboardStream_RefusesDamagedBlocks)
{
    using Bytes = std::vector<unsigned char>;
    const Bytes good = {PT_ACTION, 0, 0, 'H', 'i', 0, PT_CUE, 0, 0, 'J', 'O', 0, 255, 3};
    for (size_t n = 0; n < good.size(); n++)
        EXPECT_EQ(CTaviDoc::ReadClipboardStream(Bytes(good.begin(), good.begin() + long(n))), nullptr)
            << "cut at " << n;
    struct CASE {
        const char* what;
        Bytes bytes;
    };
    const CASE bad[] = {
        {"unknown type", {11, 0, 0, 'x', 0, 255, 0}},
        {"unused type", {5, 0, 0, 'x', 0, 255, 0}},
        {"no paragraph", {255, 0}},
        {"no terminator", {PT_ACTION, 0, 0, 'x', 'y', 255, 0}},
    };
    for (const CASE& c : bad)
        EXPECT_EQ(CTaviDoc::ReadClipboardStream(c.bytes), nullptr) << c.what;
    // Flags are masked, a speech gets a cue in front, the text is capped.
    Bytes speech = {PT_DIALOGUE, 0xFF, 0xFF};
    speech.insert(speech.end(), 20000, 'a');
    speech.insert(speech.end(), {0, 0, 255, 1});
    CParagraph* chain = CTaviDoc::ReadClipboardStream(speech);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetType(), PT_CUE);
    CParagraph* para = chain->GetNext();
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->GetType(), PT_DIALOGUE);
    EXPECT_EQ(para->GetFlags() & 0x84, 0);
    EXPECT_EQ(para->GetFlags2() & (PARA2_REPAINT | PARA2_TWIN_EQUAL | PARA2_HAS_NOTE), 0);
    EXPECT_LE(para->GetLength(), MaxSetTextLength + 1);
    CTaviDoc::FreeParagraphChain(chain);
    const Bytes header = {PT_SCENE, PARA_SCENE_RECORD, 0, 'I', 'N', 'T', '.', ' ', 2, 'X', 5, 0, 255, 3};
    chain = CTaviDoc::ReadClipboardStream(header);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(std::string(chain->GetText(), size_t(chain->GetLength() - 1)), "INT. X") << "headings lose codes";
    EXPECT_EQ(std::string(chain->GetSceneNumber()), "?");
    CTaviDoc::FreeParagraphChain(chain);
}

// Blocks another program wrote, each of which once pasted into a damaged script (the next
// check closed the window): a locked number without its scene record, both dual columns on
// one paragraph, a speech after action. Each is made sound as it is read, and the paste,
// its undo and its redo leave a script the integrity check passes, at every kind of caret.
TEST_F(ScriptEditorTest, PastedBlock_IsMadeSoundBeforeItEntersTheScript)
{
    using Bytes = std::vector<unsigned char>;
    const BYTE both = PARA_DUAL_LEFT | PARA_DUAL_RIGHT;
    struct CASE {
        const char* what;
        Bytes bytes;
        const char* read; // the chain as read: type and flags of each paragraph
    };
    const CASE cases[] = {
        {"a locked number without its record", {PT_SCENE, PARA_SCENE_LOCKED, 0, 'I', 'N', 'T', '.', ' ', 'X', 0, 255, 3},
         "4/0 "},
        {"both dual columns", {PT_CUE, both, 0, 'J', 'O', 0, PT_DIALOGUE, both, 0, 'H', 'i', 0, 255, 3},
         "10/8 1/8 "},
        {"a speech after action", {PT_ACTION, 0, 0, 'J', 'o', 0, PT_DIALOGUE, 0, 0, 'H', 'i', 0, 255, 3}, "0/0 0/0 "},
    };
    FakeClipboard clip;
    doc.SetClipboard(&clip);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        CParagraph* chain = CTaviDoc::ReadClipboardStream(c.bytes);
        std::string read;
        for (CParagraph* p = chain; p; p = p->GetNext())
            read += std::to_string(p->GetType()) + "/" + std::to_string(p->GetFlags()) + " ";
        CTaviDoc::FreeParagraphChain(chain);
        EXPECT_EQ(read, c.read);
        clip.bytes = c.bytes;
        clip.hasPrivate = true;
        for (int caret = 0; caret < 4; caret++) {
            SCOPED_TRACE(caret);
            BuildScript(doc, StandardScript());
            AddHeadingDetails(doc);
            doc.UndoFlushCue();
            ASSERT_FALSE(doc.CheckIntegrity(true));
            CParagraph* at = doc.GetParagraphByIndex(caret < 2 ? 1 : 3); // action, then speech
            editor.CaretSetPos(at, caret % 2 ? at->GetLength() / 2 : 0);
            ASSERT_TRUE(editor.Paste());
            EXPECT_FALSE(doc.CheckIntegrity(true));
            doc.OnEditUndo();
            EXPECT_FALSE(doc.CheckIntegrity(true));
            doc.OnEditRedo();
            EXPECT_FALSE(doc.CheckIntegrity(true));
            CheckDocument(doc);
        }
    }
    doc.SetClipboard(nullptr);
}

// A dragged selection moves inside the program; the clipboard keeps what it had.
TEST_F(ScriptEditorTest, DragMove_MovesTheSelectionAndLeavesTheClipboard)
{
    FakeClipboard clip;
    doc.SetClipboard(&clip);
    BuildScript(doc, {{PT_ACTION, "Joe runs."}, {PT_ACTION, "Mary waits."}});
    CParagraph* mary = doc.GetParagraphByIndex(1);
    editor.SelectRange(DocPos(doc.GetFirstParagraph(), 0), DocPos(doc.GetFirstParagraph(), 4));
    ASSERT_TRUE(editor.MoveDraggedText(DocPos(mary, 5)));
    EXPECT_EQ(Describe(), "0:runs.|0:Mary Joe waits.|");
    EXPECT_EQ(clip.stores, 0);
    // Behind the selection in its own paragraph.
    editor.SelectRange(DocPos(mary, 0), DocPos(mary, 5));
    ASSERT_TRUE(editor.MoveDraggedText(DocPos(mary, 15)));
    EXPECT_EQ(Describe(), "0:runs.|0:Joe waits.Mary |");
    // Onto itself: nothing moves, the selection ends at the anchor.
    editor.SelectRange(DocPos(mary, 0), DocPos(mary, 3));
    EXPECT_FALSE(editor.MoveDraggedText(DocPos(mary, 1)));
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_EQ(Describe(), "0:runs.|0:Joe waits.Mary |");
    CheckDocument(doc);
    doc.SetClipboard(nullptr);
}

// A copied paragraph keeps its note through the clipboard and a drag; undo and redo take
// the pasted note away and bring it back with its paragraph.
TEST_F(ScriptEditorTest, PasteAndDrag_KeepParagraphNotes)
{
    FakeClipboard clip;
    doc.SetClipboard(&clip);
    BuildScript(doc, {{PT_ACTION, "Joe runs."}, {PT_ACTION, "Mary waits."}, {PT_ACTION, ""}});
    auto* note = new CParaNote(doc.GetFirstParagraph());
    note->SetName(EF_NOTE_TEXT, "He is late");
    doc.AttachParaNote(note);
    doc.UndoFlushCue();
    auto noteOf = [&](int index) {
        CElement* n = doc.GetParaNote(doc.GetParagraphByIndex(index));
        return n ? std::string(n->GetName(EF_NOTE_TEXT)) : std::string("-");
    };
    editor.SelectParagraph(doc.GetFirstParagraph());
    ASSERT_TRUE(editor.Copy());
    editor.CaretSetPos(doc.GetParagraphByIndex(2), 0);
    ASSERT_TRUE(editor.Paste());
    EXPECT_EQ(Describe(), "0:Joe runs.|0:Mary waits.|0:Joe runs.|");
    EXPECT_EQ(noteOf(2), "He is late");
    EXPECT_NE(doc.GetParaNote(doc.GetParagraphByIndex(2)), note) << "a note of its own";
    CheckDocument(doc);
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetNoteList().GetCount(), 1);
    doc.OnEditRedo();
    EXPECT_EQ(noteOf(2), "He is late");
    CheckDocument(doc);

    // A partial first paragraph leaves its note behind.
    editor.SelectRange(DocPos(doc.GetFirstParagraph(), 4), DocPos(doc.GetParagraphByIndex(1), 3));
    ASSERT_TRUE(editor.Copy());
    editor.CaretSetPos(doc.GetParagraphByIndex(2), 10);
    ASSERT_TRUE(editor.Paste());
    int notes = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        notes += doc.GetParaNote(p) != nullptr;
    EXPECT_EQ(notes, 2);

    // A dragged paragraph takes its note along.
    BuildScript(doc, {{PT_ACTION, "Mary waits."}, {PT_ACTION, ""}, {PT_ACTION, "Joe runs."}});
    note = new CParaNote(doc.GetParagraphByIndex(2));
    note->SetName(EF_NOTE_TEXT, "Fast");
    doc.AttachParaNote(note);
    editor.SelectParagraph(doc.GetParagraphByIndex(2));
    ASSERT_TRUE(editor.MoveDraggedText(DocPos(doc.GetParagraphByIndex(1), 0)));
    EXPECT_EQ(Describe(), "0:Mary waits.|0:Joe runs.|");
    EXPECT_EQ(noteOf(1), "Fast");
    CheckDocument(doc);
    doc.SetClipboard(nullptr);
}

// The update handlers of the view's commands: which commands a paragraph and a selection
// allow, and what they show checked.
TEST_F(ScriptEditorTest, CommandGates_FollowParagraphTypeLockAndSelection)
{
    BuildScript(doc, {{PT_SCENE, "INT. KITCHEN - NIGHT"},
                      {PT_ACTION, "Joe opens the \2fridge\5 now."},
                      {PT_CUE, "JOE"},
                      {PT_DIALOGUE, "Where is it?"},
                      {PT_CUSTOM, "A note."}});
    struct CASE {
        const char* what;
        int para, from, to; // from == to: no selection
        UINT id;
        bool enabled;
        int check;
    };
    const CASE cases[] = {
        {"case in action", 1, 0, 3, ID_TEXT_UPPERCASE, true, 0},
        {"case without selection", 1, 2, 2, ID_TEXT_UPPERCASE, false, 0},
        {"case in a heading", 0, 0, 3, ID_TEXT_LOWERCASE, false, 0},
        {"case in a cue", 2, 0, 2, ID_TEXT_UPPERCASE, false, 0},
        {"bold over bold text", 1, 15, 21, ID_TEXT_BOLD, true, 1},
        {"bold over plain text", 1, 0, 3, ID_TEXT_BOLD, true, 0},
        {"bold partly over bold", 1, 10, 21, ID_TEXT_BOLD, true, 0},
        {"underline in dialogue", 3, 0, 5, ID_TEXT_UNDERLINE, true, 0},
        {"centre action", 1, 0, 0, ID_PARA_CENTER, true, 0},
        {"centre dialogue", 3, 0, 0, ID_PARA_CENTER, false, 0},
        {"centre heading", 0, 0, 0, ID_PARA_CENTER, false, 0},
        {"isolate custom", 4, 0, 0, ID_PARA_ISOLATE, true, 0},
        {"isolate cue", 2, 0, 0, ID_PARA_ISOLATE, false, 0},
        {"convert action to action", 1, 0, 0, ID_CONVERT_ACTION, false, 0},
        {"convert action to custom", 1, 0, 0, ID_CONVERT_CUSTOM, true, 0},
        {"single column checked", 3, 0, 0, ID_DUAL_SINGLE, true, 1},
        {"left column not checked", 3, 0, 0, ID_DUAL_LEFT, true, 0},
        {"number without tracking", 0, 0, 0, ID_NUMBER_PARAGRAPH, false, 0},
        {"force break", 1, 0, 0, ID_FORCE_PAGE_BREAK, true, 0},
        {"revision mark without a locked draft", 1, 0, 0, ID_TOGGLE_REVISION_MARK, false, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.para, c.from, c.to);
        COMMAND_STATE state;
        ASSERT_TRUE(editor.GetCommandState(c.id, state));
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.check, c.check);
    }
    // A selection over two paragraphs disables underline; a locked paragraph centring.
    editor.SelectRange(DocPos(doc.GetParagraphByIndex(1), 2), DocPos(doc.GetParagraphByIndex(3), 2));
    COMMAND_STATE state;
    editor.GetCommandState(ID_TEXT_UNDERLINE, state);
    EXPECT_FALSE(state.enabled);
    doc.GetParagraphByIndex(4)->SetFlags(PARA_SCENE_LOCKED);
    editor.CaretSetPos(doc.GetParagraphByIndex(4), 0);
    editor.GetCommandState(ID_PARA_ISOLATE, state);
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(editor.GetCommandState(ID_EDIT_UNDO, state)) << "not the editor's command";
}

// The commands carried out: the paragraph list, flags and text afterwards, and one undo
// taking each back.
TEST_F(ScriptEditorTest, Commands_ChangeTheScriptAndUndoWhole)
{
    const std::vector<PARA_SPEC> start = {{PT_SCENE, "INT.  KITCHEN - NIGHT"},
                                          {PT_ACTION, "Joe opens the fridge."},
                                          {PT_CUE, "JOE"},
                                          {PT_DIALOGUE, "Where is it?"}};
    struct CASE {
        const char* what;
        int para, from, to;
        UINT id;
        const char* script; // the paragraph list after the command
        int flagsPara;      // -1: no flags to check
        BYTE flags, flags2;
    };
    const CASE cases[] = {
        {"convert to custom", 1, 0, 0, ID_CONVERT_CUSTOM,
         "4:INT.  KITCHEN - NIGHT|9:Joe opens the fridge.|10:JOE|1:Where is it?|", -1, 0, 0},
        {"uppercase a word", 1, 4, 9, ID_TEXT_UPPERCASE,
         "4:INT.  KITCHEN - NIGHT|0:Joe OPENS the fridge.|10:JOE|1:Where is it?|", -1, 0, 0},
        {"bold a word", 1, 4, 9, ID_TEXT_BOLD,
         "4:INT.  KITCHEN - NIGHT|0:Joe \2opens\5 the fridge.|10:JOE|1:Where is it?|", -1, 0, 0},
        {"centre", 1, 3, 3, ID_PARA_CENTER, nullptr, 1, PARA_CENTRED, 0},
        {"isolate", 1, 3, 3, ID_PARA_ISOLATE, nullptr, 1, 0, PARA2_ISOLATE_WORD},
        {"left column on the dialogue and its cue", 3, 0, 0, ID_DUAL_LEFT, nullptr, 2, PARA_DUAL_LEFT, 0},
        {"cut to after the speech", 3, 12, 12, ID_INSERT_CUT_TO,
         "4:INT.  KITCHEN - NIGHT|0:Joe opens the fridge.|10:JOE|1:Where is it?|3:CUT TO:|", -1, 0, 0},
        {"EXT takes the script's heading spacing", 3, 12, 12, ID_INSERT_EXT,
         "4:INT.  KITCHEN - NIGHT|0:Joe opens the fridge.|10:JOE|1:Where is it?|4:EXT.  |", -1, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BuildScript(doc, start);
        const std::string before = Describe();
        Place(c.para, c.from, c.to);
        COMMAND_STATE state;
        ASSERT_TRUE(editor.GetCommandState(c.id, state));
        ASSERT_TRUE(state.enabled);
        ASSERT_TRUE(editor.RunCommand(c.id));
        if (c.script)
            EXPECT_EQ(Describe(), c.script);
        if (c.flagsPara >= 0) {
            CParagraph* p = doc.GetParagraphByIndex(c.flagsPara);
            EXPECT_EQ(p->GetFlags() & (PARA_CENTRED | PARA_DUAL_LEFT | PARA_DUAL_RIGHT), c.flags);
            EXPECT_EQ(p->GetFlags2() & PARA2_ISOLATE_WORD, c.flags2);
        }
        CheckDocument(doc);
        doc.OnEditUndo();
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(doc.GetParagraphByIndex(c.flagsPara < 0 ? 0 : c.flagsPara)->GetFlags() & PARA_CENTRED, 0);
    }
    // Centre takes isolation away, and the other way round.
    BuildScript(doc, start);
    editor.CaretSetPos(doc.GetParagraphByIndex(1), 0);
    editor.RunCommand(ID_PARA_ISOLATE);
    editor.RunCommand(ID_PARA_CENTER);
    EXPECT_EQ(doc.GetParagraphByIndex(1)->GetFlags2() & PARA2_ISOLATE_WORD, 0);
    EXPECT_NE(doc.GetParagraphByIndex(1)->GetFlags() & PARA_CENTRED, 0);
    // Next Header from the dialogue finds none after it; Prior goes to the heading.
    editor.CaretSetPos(doc.GetParagraphByIndex(3), 2);
    EXPECT_FALSE(editor.RunCommand(ID_NEXT_HEADER));
    EXPECT_TRUE(editor.RunCommand(ID_PRIOR_HEADER));
    EXPECT_EQ(editor.GetCaretPara(), doc.GetFirstParagraph());
}

// The context menu offers what fits the caret: the text commands with a selection, paste,
// insert and convert without one, columns for speech, the locked menu on a locked paragraph.
TEST_F(ScriptEditorTest, ContextMenu_OffersWhatFitsTheCaret)
{
    BuildScript(doc, {{PT_ACTION, "Joe opens the fridge."}, {PT_CUE, "JOE"}, {PT_DIALOGUE, "Where?"}});
    auto ids = [&](const std::vector<MENU_ITEM>& menu) {
        std::string out;
        for (const MENU_ITEM& item : menu)
            if (item.level == 0)
                out += item.submenu ? std::string("[") + std::string(item.text) + "] " : item.id ? std::to_string(item.id) + " " : "- ";
        return out;
    };
    auto text = [&](const std::vector<MENU_ITEM>& menu, UINT id) {
        for (const MENU_ITEM& item : menu)
            if (item.id == id)
                return std::string(item.text);
        return std::string("(none)");
    };
    CONTEXT_MENU_INPUT input;
    editor.SelectRange(DocPos(doc.GetFirstParagraph(), 4), DocPos(doc.GetFirstParagraph(), 9));
    std::vector<MENU_ITEM> menu = editor.BuildContextMenu(input);
    EXPECT_EQ(ids(menu), "57635 57634 - 32865 32866 32795 32845 33009 - 33230 32775 33231 - 32876 33014 33015 - 32780 33185 ");
    EXPECT_EQ(text(menu, ID_TEXT_UPPERCASE), "Make Uppercase    \tAlt+U");
    EXPECT_EQ(text(menu, ID_EDIT_PASTE), "(none)");

    editor.CaretSetPos(doc.GetFirstParagraph(), 2);
    menu = editor.BuildContextMenu(input);
    EXPECT_EQ(ids(menu), "57637 [&Insert] [Con&vert to] - 32796 32895 32777 - 33230 32775 33231 - 32876 33014 33015 - 32780 33185 ");
    EXPECT_EQ(text(menu, ID_CONVERT_CUE), "&Cue\tCtrl+3");
    EXPECT_EQ(text(menu, ID_INSERT_INT), "&INT\tCtrl+I");

    doc.GetParagraphByIndex(2)->SetFlags(PARA_DUAL_RIGHT);
    editor.CaretSetPos(doc.GetParagraphByIndex(2), 1);
    menu = editor.BuildContextMenu(input);
    EXPECT_EQ(ids(menu), "57637 [&Insert] [Con&vert to] - 32777 - 113 106 107 - 33230 32775 33231 - 32876 33014 33015 - 32780 33185 ");
    for (const MENU_ITEM& item : menu)
        if (item.id == ID_DUAL_LEFT || item.id == ID_DUAL_RIGHT || item.id == ID_DUAL_SINGLE)
            EXPECT_EQ(item.checked, item.id == ID_DUAL_RIGHT) << item.id;

    doc.GetFirstParagraph()->SetFlags(PARA_SCENE_LOCKED);
    editor.CaretSetPos(doc.GetFirstParagraph(), 0);
    menu = editor.BuildContextMenu(input);
    EXPECT_EQ(ids(menu), "32888 33246 - 33230 32775 33231 - 32876 33014 33015 - 32780 33185 ");
}

// The thesaurus replaces a word in action, never in a cue or a heading, and one undo takes
// the replacement back.
TEST_F(ScriptEditorTest, ThesaurusReplace_RefusedInCuesAndHeadings)
{
    BuildScript(doc, {{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe runs home."}, {PT_CUE, "JOE"}});
    editor.CaretSetPos(doc.GetParagraphByIndex(1), 5);
    EXPECT_EQ(std::string(editor.SelectWordAtCaret()), "runs");
    ASSERT_TRUE(editor.ReplaceSelection(UG_THESAURUS_REPLACE, "sprints"));
    EXPECT_EQ(Describe(), "4:INT. KITCHEN - NIGHT|0:Joe sprints home.|10:JOE|");
    EXPECT_EQ(std::string(editor.GetSelectedText()), "sprints");
    for (int para : {0, 2}) {
        editor.CaretSetPos(doc.GetParagraphByIndex(para), 1);
        EXPECT_FALSE(editor.SelectWordAtCaret().IsEmpty());
        EXPECT_FALSE(editor.ReplaceSelection(UG_THESAURUS_REPLACE, "ROOM")) << para;
    }
    EXPECT_EQ(Describe(), "4:INT. KITCHEN - NIGHT|0:Joe sprints home.|10:JOE|");
    doc.OnEditUndo();
    EXPECT_EQ(Describe(), "4:INT. KITCHEN - NIGHT|0:Joe runs home.|10:JOE|");
}

// Up and Down move one script line at the remembered x; blank lines between paragraphs
// are no place to stand, so Up from a heading reaches the line above its blank lines,
// and a caret at the end of a wrapped line stays on that line.
TEST_F(ScriptEditorTest, UpDown_StepOverBlankLinesAndKeepTheLine)
{
    BuildScript(doc, {{PT_ACTION, "Joe opens the fridge."},
                      {PT_SCENE, "INT. KITCHEN - NIGHT"},
                      {PT_ACTION, std::string(60, 'a').append(" ").append(std::string(60, 'b')).c_str()},
                      {PT_ACTION, "Mary enters."}});
    CParagraph* heading = doc.GetParagraphByIndex(1);
    CParagraph* wrapped = doc.GetParagraphByIndex(2);
    ASSERT_GT(heading->GetLeadingBlankLines(), 0);
    ASSERT_GT(wrapped->GetLineCount() - wrapped->GetLeadingBlankLines(), 1) << "the long action wraps";

    editor.CaretSetPos(heading, 5);
    editor.MoveCaretKey(CScriptEditor::KEY_UP, false);
    EXPECT_EQ(editor.GetCaretPara(), doc.GetFirstParagraph()) << "Up from a heading";
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 5);
    editor.MoveCaretKey(CScriptEditor::KEY_DOWN, false);
    EXPECT_EQ(editor.GetCaretPara(), heading) << "and Down back";
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 5);

    // End on the wrapped paragraph's first text line, then Down and Up keep the line end.
    editor.CaretSetPos(wrapped, 3);
    const int first = editor.GetCaret().GetScriptLine();
    editor.MoveCaretKey(CScriptEditor::KEY_END, false);
    EXPECT_EQ(editor.GetCaret().GetScriptLine(), first) << "End stays on its line";
    editor.MoveCaretKey(CScriptEditor::KEY_DOWN, false);
    EXPECT_EQ(editor.GetCaret().GetScriptLine(), first + 1);
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), wrapped->GetLength() - 1) << "the second line's end";
    editor.MoveCaretKey(CScriptEditor::KEY_UP, false);
    EXPECT_EQ(editor.GetCaret().GetScriptLine(), first);
    editor.MoveCaretKey(CScriptEditor::KEY_UP, false);
    EXPECT_EQ(editor.GetCaretPara(), heading) << "Up from the wrapped action reaches the heading";
    // The first line of the script: Up does nothing; the last: Down does nothing.
    editor.CaretSetPos(doc.GetFirstParagraph(), 2);
    editor.MoveCaretKey(CScriptEditor::KEY_UP, false);
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 2);
    CParagraph* last = doc.GetParagraphByIndex(3);
    editor.CaretSetPos(last, 2);
    editor.MoveCaretKey(CScriptEditor::KEY_DOWN, false);
    EXPECT_EQ(editor.GetCaretPara(), last);
    EXPECT_EQ(editor.GetCaret().GetCharIndex(), 2);
}
