/*
 * Builds short scripts in a CTaviDoc and checks which words get spelling marks, how edits and undo
 * carry those marks along, and which words a spell-check run stops at. The engine's short word
 * list is the dictionary, so a word such as "xq" is misspelt until it is added. A run goes from
 * the document through the frame to a dialog that logs what it is shown, which lets a test read
 * the run back as a list of strings. Repaint requests come back through the view as recorded
 * hints.
 */
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "tests/document/ScriptViewFake.h"
#include "tests/document/SpellCheckerFake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HintView : ScriptViewFake {
    // Keeps the code and the object pointer, so a test can tell which paragraph a hint was about
    // by identity.
    void OnScriptHint(const void*, int code, void* object) override { hints.push_back({code, object}); }
    std::vector<std::pair<int, void*>> hints;
};

// Writes into a log owned by the frame, so the words can still be read after the dialog has
// deleted itself.
struct SpellDialogFake : ISpellErrorDialog {
    explicit SpellDialogFake(std::vector<std::string>& log) : log(log) {}
    void ShowWord(const CString& word, IScriptView*) override { log.push_back(word.GetString()); }
    void DestroyDocWindow() override
    {
        log.push_back("closed");
        // The object comes from new in CreateSpellErrorDialog and frees itself here; nobody else
        // may delete it or use the pointer afterwards.
        delete this;
    }
    std::vector<std::string>& log;
};

struct SpellFrame : IDocFrame {
    bool IsClosing() const override { return false; }
    void DropDocumentState() override {}
    void EnableOverwritePane(bool) override {}
    IResourceSheet* CreateResourceSheet(CTaviDoc*, int) override { return nullptr; }
    IBudgetWindow* CreateBudgetWindow(CTaviDoc*) override { return nullptr; }
    ISpellErrorDialog* CreateSpellErrorDialog(CTaviDoc*) override
    {
        // Counts creations, so a test can tell one dialog moved from word to word from a new
        // dialog for each word.
        created++;
        return new SpellDialogFake(shown);
    }
    int created = 0;
    std::vector<std::string> shown;
};

class TaviDocSpelling : public testing::Test {
protected:
    void SetUp() override
    {
        CTaviDoc::SetFrame(&frame);
        doc.DeleteContents();
        doc.AddScriptView(&view);
    }
    void TearDown() override
    {
        // A test may end with its dialog still open, and that dialog logs into the frame, so this
        // comes while the frame is still set.
        doc.CloseAuxWindows();
        doc.RemoveScriptView(&view);
        // The frame pointer is shared by the class and would otherwise outlive the fixture's
        // frame.
        CTaviDoc::SetFrame(nullptr);
    }
    // Replaces the whole script. The misspellings are already marked on return, so tests count
    // marks without asking for a check first.
    void Script(std::vector<std::pair<BYTE, const char*>> paragraphs)
    {
        doc.DeleteContents();
        // The first paragraph goes after the sentinel and each later one after its predecessor,
        // which keeps the list in script order.
        CParagraph* last = doc.GetSentinel();
        for (const auto& [type, text] : paragraphs) {
            auto* p = new CParagraph(text, type);
            doc.LinkParagraphAfter(p, last);
            last = p;
        }
        doc.SetViewWidth(800);
        view.SetCaret(Para(0), 0);
    }
    CParagraph* Para(int index) { return doc.GetParagraphByIndex(index); }
    std::string Text(int index)
    {
        CParagraph* p = Para(index);
        // The paragraph's length counts one closing character beyond the text, which is cut off
        // here. Going by length keeps embedded codes such as \2 in the result.
        return std::string(p->GetText(), size_t(p->GetLength() - 1));
    }
    int MarkCount()
    {
        int n = 0;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            n += p->GetSpellMarks().GetSize();
        return n;
    }

    SpellCheckerFake engine{"the", "door", "opens", "and", "a", "dog", "runs", "big"};
    UiRecorder ui;
    SpellFrame frame;
    HintView view;
    // Declared last and so destroyed first, while the engine, the frame and the view still exist.
    CTaviDoc doc;
};

} // namespace

TEST_F(TaviDocSpelling, FullRebuild_HidesTheMarksOfAScriptOfMostlyUnknownWords)
{
    struct CASE {
        int paragraphs;
        int unknownWords;
        bool suppressed;
    };
    // The cases sit on both sides of two limits. 11 paragraphs hold 22 known words: 34 unknown of
    // 56 is just over 60% and hides the marks, 33 of 55 is exactly 60% and does not. With 10
    // paragraphs even 40 of 60 hides nothing.
    for (const CASE& c : {CASE{11, 34, true}, CASE{11, 33, false}, CASE{10, 40, false}, CASE{12, 37, true}}) {
        SCOPED_TRACE(std::to_string(c.paragraphs) + " paragraphs, " + std::to_string(c.unknownWords) + " words");
        std::vector<std::string> texts(size_t(c.paragraphs), "the door");
        // Deals the unknown words out in turn: 34 over 11 paragraphs gives the first one four and
        // the others three.
        for (int i = 0; i < c.unknownWords; i++)
            texts[size_t(i % c.paragraphs)] += " xq";
        std::vector<std::pair<BYTE, const char*>> script;
        for (const std::string& t : texts)
            script.push_back({PT_ACTION, t.c_str()});
        Script(script);
        // Starts from the opposite of the expected answer, so the rebuild has to set the flag in
        // both directions.
        engine.suppressed = !c.suppressed;
        view.hints.clear();
        doc.SpellRebuildAll(nullptr, -1);
        // Hiding does not remove marks: they are all still stored in the paragraphs.
        EXPECT_EQ(MarkCount(), c.unknownWords);
        EXPECT_EQ(engine.AreMarksSuppressed(), c.suppressed);
        ASSERT_EQ(view.hints.size(), 1u);
        EXPECT_EQ(view.hints[0].first, CTaviDoc::TAVI_HINT_REPAINT);
    }
}

// A document read or replaced as a whole is checked again in full.
TEST_F(TaviDocSpelling, DocumentChanged_ChecksTheWholeScriptAgain)
{
    Script({{PT_ACTION, "the zorp door"}, {PT_ACTION, "a zorp and a blat"}});
    ASSERT_EQ(MarkCount(), 3);
    // Adding a word leaves the existing marks alone; they go when the text is checked again.
    engine.Add("zorp");
    doc.DocumentChanged();
    EXPECT_EQ(MarkCount(), 1);
    EXPECT_EQ(Para(1)->NextMisspellingAt(0), 13); // "blat"
}

TEST_F(TaviDocSpelling, RebuildForAWord_RechecksOnlyParagraphsHoldingAWordBeginningWithIt)
{
    Script({{PT_ACTION, "The door opens and Kane runs."},
            {PT_ACTION, "Kanes runs."},
            {PT_ACTION, "A dog ran."},
            {PT_CUE, "KANE"}});
    EXPECT_EQ(MarkCount(), 4); // Kane, Kanes, ran, KANE
    engine.Add("kane");
    engine.Add("kanes");
    engine.Add("ran");
    // The match ignores case and takes longer words too: "KANE" reaches "Kane", "Kanes" and
    // "KANE", but not the paragraph with "ran".
    doc.SpellRebuildAll("KANE", -1);
    EXPECT_TRUE(Para(0)->GetSpellMarks().IsEmpty());
    EXPECT_TRUE(Para(1)->GetSpellMarks().IsEmpty());
    EXPECT_EQ(Para(2)->GetSpellMarks().GetSize(), 1); // "ran" is not checked again
    EXPECT_TRUE(Para(3)->GetSpellMarks().IsEmpty());
    doc.SpellRebuildAll("", -1); // nothing
    EXPECT_EQ(Para(2)->GetSpellMarks().GetSize(), 1);
    // The second argument limits how many letters of the word are compared; -1 takes the whole
    // word.
    doc.SpellRebuildAll("Kanes", 2); // "Ka": still not "ran"
    EXPECT_EQ(Para(2)->GetSpellMarks().GetSize(), 1);
    doc.SpellRebuildAll(nullptr, -1);
    EXPECT_EQ(MarkCount(), 0);
}

TEST_F(TaviDocSpelling, ReplaceWord_KeepsCodesInPlaceAndUndoes)
{
    Script({{PT_ACTION, "The do\2gg\5 runs"}});
    // The codes \2 and \5 are not letters: the word is read as "dogg", starting at 4.
    ASSERT_EQ(Para(0)->NextMisspellingAt(0), 4);
    // Any position inside the word will do. Letters are replaced one for one around the codes, and
    // the surplus "g" is dropped.
    doc.DoCmdReplaceWord(Para(0), 5, "dog");
    EXPECT_EQ(Text(0), "The do\2g\5 runs");
    EXPECT_TRUE(Para(0)->GetSpellMarks().IsEmpty());
    doc.DoCmdReplaceWord(Para(0), 4, "bigger");
    // "b" and "i" take the places before \2, and the letters beyond the old length go in ahead of
    // \5.
    EXPECT_EQ(Text(0), "The bi\2gger\5 runs");
    EXPECT_EQ(Para(0)->NextMisspellingAt(0), 4);
    doc.OnEditUndo();
    EXPECT_EQ(Text(0), "The do\2g\5 runs");
    doc.OnEditUndo();
    EXPECT_EQ(Text(0), "The do\2gg\5 runs");
    EXPECT_EQ(Para(0)->NextMisspellingAt(0), 4);
    ui.sounds.clear();
    // Unlike the caret word, a replacement does not fall back on the word before the blank, here
    // "The".
    doc.DoCmdReplaceWord(Para(0), 3, "x"); // a blank
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    EXPECT_EQ(Text(0), "The do\2gg\5 runs");
}

TEST_F(TaviDocSpelling, Typing_KeepsTheMarksOfTheOtherWords)
{
    Script({{PT_ACTION, "teh door xq"}});
    EXPECT_EQ(Para(0)->NextMisspellingAt(0), 0);
    DocPos pos(Para(0), 4);
    doc.TypeChar(pos, 'a');
    doc.TypeChar(pos, ' '); // "teh a door xq"
    // Searching from 1 passes the mark at 0. "xq" stood at 9 and has moved by the two typed
    // characters to 11.
    EXPECT_EQ(Para(0)->NextMisspellingAt(1), 11);
    doc.DeleteCharAtCaret(pos); // at 6: "teh a oor xq"
    EXPECT_EQ(Text(0), "teh a oor xq");
    EXPECT_EQ(Para(0)->NextMisspellingAt(1), 6);
    doc.TypeEnd(nullptr);
    // One undo takes back both typed characters and the deletion, and the marks return to their
    // old offsets.
    doc.OnEditUndo();
    EXPECT_EQ(Text(0), "teh door xq");
    EXPECT_EQ(Para(0)->NextMisspellingAt(0), 0);
    EXPECT_EQ(Para(0)->NextMisspellingAt(1), 9);
}

TEST_F(TaviDocSpelling, CaretWord_LeavingAWordChecksThePendingWords)
{
    Script({{PT_ACTION, "the door"}, {PT_ACTION, "a dog"}});
    // Position 3 is just behind "the", which still counts as being in the word.
    DocPos pos(Para(0), 3);
    doc.UpdateCaretWord(&pos);
    EXPECT_EQ(doc.GetCaretWord(), CString("the"));
    doc.TypeChar(pos, 'x'); // "thex door", pending
    doc.UpdateCaretWord(&pos);
    EXPECT_EQ(doc.GetCaretWord(), CString("thex"));
    // A word being typed is not marked while the caret is still in it.
    EXPECT_EQ(Para(0)->NextMisspellingAt(0), -1);
    view.hints.clear();
    DocPos other(Para(1), 0);
    doc.UpdateCaretWord(&other);
    EXPECT_EQ(doc.GetCaretWord(), CString("a"));
    EXPECT_EQ(Para(0)->NextMisspellingAt(0), 0);
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0].first, CTaviDoc::TAVI_HINT_REDRAW_PARAGRAPH);
    EXPECT_EQ(view.hints[0].second, Para(0));
    DocPos blank(Para(1), 1);
    doc.UpdateCaretWord(&blank); // the word before the caret
    EXPECT_EQ(doc.GetCaretWord(), CString("a"));
    // Position 4 is the second of two blanks, so there is no word at the caret or directly before
    // it.
    DocPos none(Para(0), 4);
    Para(0)->SetText("the  door");
    doc.UpdateCaretWord(&none);
    EXPECT_EQ(doc.GetCaretWord(), CString());
}

TEST_F(TaviDocSpelling, Run_VisitsEachMisspeltWordFromTheCaretAndWraps)
{
    Script({{PT_ACTION, "teh door opnes"}, {PT_ACTION, "a dgo runs"}, {PT_ACTION, "the bgi door"}});
    view.SetCaret(Para(1), 0);
    doc.OnSpellCheck();
    EXPECT_EQ(frame.created, 1);
    // OnSpellCheck has already shown "dgo". Three calls bring "bgi", then "teh" and "opnes" after
    // the wrap, and the fourth closes the dialog.
    for (int i = 0; i < 4; i++)
        doc.EndSpellCheck(); // the dialog's "Ignore this occurrence" each time
    EXPECT_EQ(frame.shown, (std::vector<std::string>{"dgo", "bgi", "teh", "opnes", "closed"}));
    EXPECT_EQ(ui.boxes.texts, std::vector<std::string>{"Spell-check complete"});
    EXPECT_EQ(doc.GetSpellingDialog(), nullptr);
    EXPECT_FALSE(doc.IsSpellRegion());
}

TEST_F(TaviDocSpelling, Run_OverASelectionStopsAtItsEnd)
{
    Script({{PT_ACTION, "teh door opnes"}, {PT_ACTION, "a dgo runs"}, {PT_ACTION, "the bgi door"}});
    // From inside "teh" (the caret goes back to its start) to inside "bgi" (the end
    // moves past it).
    view.anchorPara = Para(2);
    // The anchor lies after the caret, so the run has to put the two ends in document order. "bgi"
    // covers 4 to 6, which makes the end 7.
    view.anchor = 5;
    view.caretPara = Para(0);
    view.caret = 1;
    doc.OnSpellCheck();
    EXPECT_EQ(doc.GetSpellEndPos().GetParagraph(), Para(2));
    EXPECT_EQ(doc.GetSpellEndPos().GetCharIndex(), 7);
    // Stops once the dialog is gone; the limit of 10 keeps a run that never closes from looping
    // forever.
    while (!frame.shown.empty() && frame.shown.back() != "closed" && frame.shown.size() < 10)
        doc.EndSpellCheck();
    EXPECT_EQ(frame.shown, (std::vector<std::string>{"teh", "opnes", "dgo", "bgi", "closed"}));
    EXPECT_EQ(ui.boxes.texts, std::vector<std::string>{"Spell-check complete for selected region"});
}

// Words typed since their paragraph was checked are found too: the run once saw only the
// marks made already, and said "Spell-check complete" over unmarked typed misspellings.
TEST_F(TaviDocSpelling, Run_FindsWordsTypedSinceTheLastCheckInEveryParagraph)
{
    Script({{PT_ACTION, "the door"}, {PT_ACTION, "a dog"}});
    DocPos pos(Para(0), 8);
    for (char ch : std::string(" opnes"))
        doc.TypeChar(pos, ch);
    ASSERT_EQ(Para(0)->NextMisspellingAt(0), -1) << "still pending";
    // The run starts in the second paragraph, which has no errors, so it must wrap to reach the
    // pending word in the first.
    view.SetCaret(Para(1), 0);
    doc.OnSpellCheck();
    EXPECT_EQ(frame.shown, std::vector<std::string>{"opnes"});
    // The run is still waiting at "opnes", so no completion message is due yet.
    EXPECT_TRUE(ui.boxes.texts.empty());
}

TEST_F(TaviDocSpelling, Run_WithoutAScriptViewIsNeverReportedComplete)
{
    Script({{PT_ACTION, "teh door"}});
    doc.RemoveScriptView(&view);
    doc.OnSpellCheck();
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    // Puts the view back, because TearDown removes it again.
    doc.AddScriptView(&view);
}

TEST_F(TaviDocSpelling, Run_NothingToFind)
{
    Script({{PT_ACTION, "the door"}});
    doc.OnSpellCheck();
    // No dialog is created unless there is a word to show.
    EXPECT_EQ(frame.created, 0);
    EXPECT_EQ(ui.boxes.texts, std::vector<std::string>{"Spell-check complete"});
    SetSpellChecker(nullptr);
    EXPECT_FALSE(doc.OnUpdateSpellCheck());
    ui.boxes.texts.clear();
    doc.OnSpellCheck(); // disabled: does nothing
    EXPECT_TRUE(ui.boxes.texts.empty());
    // Restores the engine for the teardown that follows.
    SetSpellChecker(&engine);
}
