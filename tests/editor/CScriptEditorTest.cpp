// The script view's keystroke decisions and typed sessions, without a window.
#include "editor/CScriptEditor.h"

#include "common/WordLists.h"
#include "tests/document/EditFixture.h"

using namespace edittest;

namespace {

class ScriptEditorTest : public testing::Test {
public:
    void SetUp() override
    {
        DefaultConvWords(g_Settings.ConvWords);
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
    Keys("mary (o.s.)x");
    EXPECT_EQ(Describe().substr(0, 16), "10:MARY (O.S.)|1") << "capitals in a cue, nothing after its ')'";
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
