// A small script with its story side (threads, steps in the outline and the chronological
// list, a divider), recording fakes of the story dialogs, a dump of the story side for
// byte-identical comparisons and the checks run after every step.
#pragma once

#include "document/CParaNote.h"
#include "document/IStoryDialogs.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "tests/document/UpkeepFixture.h"
#include "tests/support/UiRecorder.h"

#include <deque>

namespace storytest {

using edittest::PARA_SPEC;

// Answers the dialogs from queues (an empty queue cancels) and records what each showed.
struct StoryDialogsFake : IStoryDialogs {
    bool EditThread(THREAD_PROPS& props) override
    {
        shownThreads.push_back(props);
        if (threadAnswers.empty())
            return false;
        const THREAD_PROPS answer = threadAnswers.front();
        threadAnswers.pop_front();
        props.name = answer.name.IsEmpty() ? props.name : answer.name;
        props.type = answer.type;
        if (answer.foreground || answer.background) {
            props.foreground = answer.foreground;
            props.background = answer.background;
        }
        return true;
    }
    bool AskText(const CString& title, const CString& prompt, CString& text) override
    {
        asked.push_back(title.Str() + "|" + prompt.Str() + "|" + text.Str());
        if (texts.empty())
            return false;
        text = texts.front();
        texts.pop_front();
        return true;
    }
    int AskDeleteHeader(const CString& kind, int paragraphs) override
    {
        asked.push_back("delete " + kind.Str() + " " + std::to_string(paragraphs));
        return headerAnswer;
    }

    std::deque<THREAD_PROPS> threadAnswers; // name empty: keep the offered one
    std::deque<CString> texts;
    int headerAnswer = 0;
    std::vector<THREAD_PROPS> shownThreads;
    std::vector<std::string> asked;
};

// Installs the fake for the scope.
struct ScopedStoryDialogs {
    ScopedStoryDialogs() { CTaviDoc::SetStoryDialogs(&fake); }
    ~ScopedStoryDialogs() { CTaviDoc::SetStoryDialogs(nullptr); }
    StoryDialogsFake fake;
};

inline std::string Name(const CElement* e) { return e ? e->GetName().Str() : "-"; }

// One entry of a story list: its kind and text, a step's thread and marks, a heading's
// paragraph index and checklist bits.
inline std::string Entry(CTaviDoc& doc, const CElement* e)
{
    std::string out = std::to_string(e->GetType());
    if (const auto* step = dynamic_cast<const CStep*>(e)) {
        out += "'" + Name(step) + "' t:" + Name(step->GetThread());
        if (step->GetImplemented())
            out += " impl";
        if (step->GetOffScreen())
            out += " os";
    } else if (const auto* detail = dynamic_cast<const CDetail*>(e)) {
        out += "@" + std::to_string(doc.GetParagraphIndex(detail->GetParagraph())) + " marks:";
        for (int i = 0; i < CTaviDoc::ChecklistItemCount; i++)
            out += detail->TestFlag(i) ? "1" : "0";
    } else {
        out += "'" + Name(e) + "'";
    }
    return out + " refs:" + std::to_string(e->GetListRefs());
}

inline std::string ListDump(CTaviDoc& doc, const char* tag, CElementList& list)
{
    std::string out = tag;
    for (const ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n))
        out += " [" + Entry(doc, n->element) + " f" + std::to_string(n->wordValue) + "]";
    return out + "\n";
}

// Threads with their fields and counts, the three story lists, the checklist and the notes.
inline std::string StoryDump(CTaviDoc& doc)
{
    std::string out;
    for (CElement* e : doc.GetThreadList()) {
        auto* t = static_cast<CThread*>(e);
        char colours[40];
        std::snprintf(colours, sizeof colours, "%08X/%08X", unsigned(t->GetForeground()), unsigned(t->GetBackground()));
        out += "T " + Name(t) + " (" + t->GetName(EF_THREAD_TYPE).Str() + ") " + colours + " in:" +
               Name(t->GetParent()) + " refs:" + std::to_string(t->GetListRefs()) + "\n";
    }
    out += ListDump(doc, "M", doc.GetOutlineElementList());
    out += ListDump(doc, "O", doc.GetScriptOrderList());
    out += ListDump(doc, "C", doc.GetChronoList());
    for (int i = 0; i < CTaviDoc::ChecklistItemCount; i++)
        out += "K" + std::to_string(i) + " " + doc.GetChecklistItem(i).Str() + "\n";
    for (CElement* e : doc.GetNoteList())
        out += "N@" + std::to_string(doc.GetParagraphIndex(static_cast<CParaNote*>(e)->GetParagraph())) + " " +
               e->GetName(EF_NOTE_TEXT).Str() + "\n";
    return out;
}

inline std::string AllDump(CTaviDoc& doc) { return upkeeptest::FullDump(doc) + StoryDump(doc); }

// The upkeep checks and the document's own integrity check (script, elements, units).
inline void CheckStory(CTaviDoc& doc)
{
    upkeeptest::CheckUpkeep(doc);
    testsupport::MessageRecorder reports;
    ASSERT_FALSE(doc.CheckIntegrity(true)) << reports.Last();
}

// Undoes the newest groups (all by default) back to the start, checking on the way, then
// redoes them all.
inline void UndoAllAndRedo(CTaviDoc& doc, const std::string& start, const std::string& end, int groups = -1)
{
    upkeeptest::UndoAndRedo(doc, start, end, AllDump, CheckStory, groups);
}

// Three scenes, the last in a sequence:
//   0 INT. KITCHEN  1 action  2 JOE  3 dialogue
//   4 EXT. GARDEN   5 action
//   6 THE CHASE (sequence)  7 EXT. STREET  8 action
inline const std::vector<PARA_SPEC>& StoryScript()
{
    static const std::vector<PARA_SPEC> script = {
        {PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe cooks."}, {PT_CUE, "JOE"},
        {PT_DIALOGUE, "Hungry?"},           {PT_SCENE, "EXT. GARDEN - DAY"}, {PT_ACTION, "Rain."},
        {PT_SEQUENCE, "THE CHASE"},         {PT_SCENE, "EXT. STREET - NIGHT"}, {PT_ACTION, "They run."},
    };
    return script;
}

// The script, the threads PLOT and its child SUB, and the steps
//   scene 0: "a" (PLOT), "b" (SUB); scene 4: "c"; scene 7: "d" (PLOT)
// in the outline, in that order in the chronological list, with a divider "Later" before
// "d". The ring is empty afterwards.
class StoryTest : public testing::Test {
public:
    void SetUp() override
    {
        upkeeptest::BuildProducedScript(doc, StoryScript());
        plot = AddThread("PLOT", nullptr);
        sub = AddThread("SUB", plot);
        a = AddStep(0, "a", plot);
        b = AddStep(0, "b", sub);
        c = AddStep(4, "c", nullptr);
        d = AddStep(7, "d", plot);
        later = new CDivider(ET_CHRONO_DIVIDER);
        later->SetName(EF_NAME, "Later");
        doc.InsertChronoElement(later, doc.GetChronoList().FindNode(d));
        doc.UndoFlushCue();
        start = AllDump(doc);
    }

    CThread* AddThread(const char* name, CThread* parent)
    {
        auto* t = new CThread;
        t->SetName(EF_NAME, name);
        doc.InsertThreadNode(t, nullptr);
        doc.SetThreadParent(t, parent);
        return t;
    }
    // A step at the end of the scene whose heading is paragraph i.
    CStep* AddStep(int heading, const char* text, CThread* thread)
    {
        auto* step = new CStep;
        step->SetName(EF_NAME, text);
        ELEMENT_NODE* node = Node(Detail(heading));
        for (node = doc.GetScriptOrderList().GetNextNode(node); node && node->element->GetType() == ET_STEP;)
            node = doc.GetScriptOrderList().GetNextNode(node);
        doc.InsertOutlineElement(step, node);
        doc.SetStepThread(step, thread);
        return step;
    }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    // "Undo " and the newest group's name.
    std::string UndoName()
    {
        CString text;
        doc.GetUndoText(text);
        return text.Str();
    }
    CElement* Detail(int i) { return doc.GetParaElement(Para(i)); }
    ELEMENT_NODE* Node(const CElement* e) { return doc.GetScriptOrderList().FindNode(e); }
    ELEMENT_NODE* ChronoNode(const CElement* e) { return doc.GetChronoList().FindNode(e); }
    std::string Outline() { return ListDump(doc, "O", doc.GetScriptOrderList()); }
    std::string Chrono() { return ListDump(doc, "C", doc.GetChronoList()); }
    // The elements' texts (headings as @index, an empty text as -) in list order.
    std::string Order(CElementList& list)
    {
        std::string out;
        for (CElement* e : list) {
            if (!out.empty())
                out += " ";
            if (auto* m = dynamic_cast<CMappedElement*>(e))
                out += "@" + std::to_string(doc.GetParagraphIndex(m->GetParagraph()));
            else
                out += e->GetName().IsEmpty() ? "-" : Name(e);
        }
        return out;
    }

    CTaviDoc doc;
    ScopedStoryDialogs dialogs;
    testsupport::UiRecorder ui{IDYES};
    CThread* plot = nullptr;
    CThread* sub = nullptr;
    CStep *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    CDivider* later = nullptr;
    std::string start;
};

} // namespace storytest
