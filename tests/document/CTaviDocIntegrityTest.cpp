// The integrity check: one damaged model per class of damage that the code tables name,
// its idle gates, and that a damaged document never reaches the disk.
#include "platform/base/Time.h"
#include "tests/document/ScriptFileFixture.h"

#include <functional>

using namespace filetest;

namespace {

// The last corruption report shown: "Data Corruption Error <code> in <class> (...)".
const std::string* LastReport(const MessageRecorder& messages)
{
    // Searches from the newest message back and skips those without the prefix. The result points
    // into the recorder's list, so it must be used before that list is changed or cleared.
    for (auto it = messages.texts.rbegin(); it != messages.texts.rend(); ++it)
        if (it->rfind("Data Corruption Error ", 0) == 0)
            return &*it;
    return nullptr;
}

// Its code, -1 for none.
int ReportedCode(const MessageRecorder& messages)
{
    const std::string* report = LastReport(messages);
    // The prefix is 22 characters long, and stoi stops at the first character after the digits:
    // "Data Corruption Error 7000 in CParagraph" gives 7000.
    return report ? std::stoi(report->substr(22)) : -1;
}

// The class it names, empty for none.
std::string ReportedClass(const MessageRecorder& messages)
{
    const std::string* report = LastReport(messages);
    if (!report)
        return std::string();
    const size_t in = report->find(" in ");
    if (in == std::string::npos)
        return std::string();
    // The name starts four characters after the match, past " in ", and runs to the next blank or
    // to the end of the text.
    const size_t end = report->find(' ', in + 4);
    return report->substr(in + 4, end == std::string::npos ? std::string::npos : end - in - 4);
}

CParagraph* Para(CTaviDoc& doc, int index) { return doc.GetParagraphByIndex(index); }
CElement* Resource(CTaviDoc& doc, int index) { return doc.GetResourceList().GetElementAt(index); }
// The cast is unchecked, so the index must be that of an existing breakdown page.
CBreakdownPage* Page(CTaviDoc& doc, int index)
{
    return static_cast<CBreakdownPage*>(doc.GetBreakdownPageList().GetElementAt(index));
}

// One row of the damage table. The row's damage is applied to a document of its own, so rows don't
// affect each other and their order carries no meaning.
struct DAMAGE {
    const char* name;
    // The class the report names: the newest trace entry, so the script's paragraph checks
    // name CParagraph and a list's element checks the element's class.
    const char* where;
    // A code is unique only within a class, and not always there: 100 is reported by CTaviDoc,
    // CParagraph and CMappedElement for different damage, and CTaviDoc uses 2100 for two rows.
    // Hence the class is compared too, and the row's name is traced.
    int code;
    std::function<void(CTaviDoc&)> apply;
    // Puts counts back, so that the document frees what it holds exactly once.
    std::function<void(CTaviDoc&)> repair = {};
};

} // namespace

TEST_F(ScriptFileTest, Integrity_FindsEveryClassOfDamage)
{
    const DAMAGE cases[] = {
        {"text without its closing blank", "CParagraph", 1100, [](CTaviDoc& d) {
             CParagraph* p = Para(d, 4);
             // The stored text ends with a blank that GetLength counts, so the last index is that
             // blank and not the last visible character. GetText gives read-only text, hence the
             // cast to overwrite it in place.
             const_cast<char*>(p->GetText())[p->GetLength() - 1] = 'x';
         }},
        {"type above 10", "CParagraph", 500, [](CTaviDoc& d) { Para(d, 10)->SetType(20); }},
        {"both dual flags", "CParagraph", 1000, [](CTaviDoc& d) { Para(d, 5)->SetFlags(PARA_DUAL_LEFT | PARA_DUAL_RIGHT); }},
        {"locked number without a record", "CParagraph", 900, [](CTaviDoc& d) { Para(d, 10)->SetFlags(PARA_SCENE_LOCKED); }},
        {"dialogue after action", "CParagraph", 7000, [](CTaviDoc& d) { Para(d, 10)->SetType(PT_DIALOGUE); }},
        {"heading without its detail", "CParagraph", 5000, [](CTaviDoc& d) { Para(d, 10)->SetType(PT_ACT); }},
        {"note flag without a note", "CParagraph", 3000, [](CTaviDoc& d) { Para(d, 10)->SetFlags2(PARA2_HAS_NOTE); }},
        {"note without its flag", "CParagraph", 4000, [](CTaviDoc& d) { Para(d, 4)->SetFlags2(0); }},
        {"omitted header without its entry", "CParagraph", 8000,
         [](CTaviDoc& d) { Para(d, 11)->GetSceneRecord()->omitId = 99; }},
        {"scheduled page of an omitted scene", "CTaviDoc", 1800, [](CTaviDoc& d) { Para(d, 9)->GetSceneRecord()->omitId = 99; }},
        {"no paragraphs", "CTaviDoc", 100, [](CTaviDoc& d) { d.DeleteContents(); }},
        {"outline out of script order", "CTaviDoc", 600,
         [](CTaviDoc& d) {
             // Exchanging the first and third nodes leaves the same elements in the list, so only
             // their order can be at fault.
             CElementList& order = d.GetScriptOrderList();
             order.SwapNodes(order.GetNodeAt(0), order.GetNodeAt(2));
         }},
        {"thread references", "CTaviDoc", 1100, [](CTaviDoc& d) { d.GetThreadList().GetElementAt(0)->AddListRef(); },
         [](CTaviDoc& d) { d.GetThreadList().GetElementAt(0)->RemoveListRef(); }},
        {"outline element in no order", "CTaviDoc", 1200,
         [](CTaviDoc& d) { d.GetOutlineElementList().AddElement(new CStep); }},
        {"outline element references", "CTaviDoc", 1300,
         [](CTaviDoc& d) { d.GetOutlineElementList().GetElementAt(0)->AddListRef(); },
         [](CTaviDoc& d) { d.GetOutlineElementList().GetElementAt(0)->RemoveListRef(); }},
        {"two resources of one name", "CTaviDoc", 1400,
         [](CTaviDoc& d) {
             // The model already has a resource of this name. The new one is a separate object, so
             // the clash is in the name and not in a doubled list entry.
             auto* r = new CResource(0);
             r->SetName(0, "FRIDGE");
             d.GetResourceList().AddElement(r);
         }},
        {"resource references", "CTaviDoc", 1600, [](CTaviDoc& d) { Resource(d, 4)->AddListRef(); },
         [](CTaviDoc& d) { Resource(d, 4)->RemoveListRef(); }},
        {"element references out of range", "CElement", 300,
         [](CTaviDoc& d) {
             // The row above adds one reference to the same resource and gets 1600 from the
             // document's recount. With 61441 more, the element's own range check answers first,
             // with 300. The repair must remove exactly as many.
             for (int i = 0; i < 0xF001; i++)
                 Resource(d, 4)->AddListRef();
         },
         [](CTaviDoc& d) {
             for (int i = 0; i < 0xF001; i++)
                 Resource(d, 4)->RemoveListRef();
         }},
        {"scene-to-unit map", "CTaviDoc", 1900, [](CTaviDoc& d) { d.GetParaToUnitMap().RemoveAll(); }},
        {"scene-to-page map", "CTaviDoc", 2100, [](CTaviDoc& d) { d.GetParaToPageMap().RemoveAll(); }},
        // The page's own check meets these two before the document's does.
        {"a location on a page", "CBreakdownPage", 200,
         [](CTaviDoc& d) { Page(d, 1)->GetResources().AddElement(Resource(d, 2))->value = 1; }},
        {"a set twice over", "CTaviDoc", 2400,
         [](CTaviDoc& d) { Page(d, 0)->GetResources().FindNode(Resource(d, 3))->value = 2; }},
        {"two sets on a page", "CBreakdownPage", 300,
         [](CTaviDoc& d) {
             // Page 0 already holds resource 3 as its set, so PANTRY becomes the second. It also
             // goes into the resource list, so that it is a proper resource of the document and
             // only the page's rule is broken.
             auto* set = new CSetResource;
             set->SetName(0, "PANTRY");
             d.GetResourceList().AddElement(set);
             Page(d, 0)->GetResources().AddElement(set)->value = 1;
         }},
        {"a stored schedule listing a page twice", "CTaviDoc", 2100,
         [](CTaviDoc& d) {
             // The stored copy already lists page 0, which belongs to this unit's current
             // schedule; adding it again makes the duplicate.
             d.DoCmdStoreCurrentSchedule(d.GetUnit(0), "Twice");
             d.GetUnit(0)->GetStoredSchedule(0)->AddElement(Page(d, 0));
         }},
        {"a stored schedule listing another unit's page", "CTaviDoc", 2200,
         [](CTaviDoc& d) {
             // Page 1 belongs to a different unit, so here the entry is foreign instead of
             // repeated, and the code is 2200 instead of 2100.
             d.DoCmdStoreCurrentSchedule(d.GetUnit(0), "Borrowed");
             d.GetUnit(0)->GetStoredSchedule(0)->AddElement(Page(d, 1));
         }},
        {"page references", "CTaviDoc", 300, [](CTaviDoc& d) { Page(d, 0)->AddListRef(); },
         [](CTaviDoc& d) { Page(d, 0)->RemoveListRef(); }},
        {"scene flag without a record", "CParagraph", 600,
         [](CTaviDoc& d) { Para(d, 10)->SetFlags(Para(d, 10)->GetFlags() | PARA_SCENE_RECORD); },
         [](CTaviDoc& d) { Para(d, 10)->SetFlags(Para(d, 10)->GetFlags() & BYTE(~PARA_SCENE_RECORD)); }},
        {"scene record with an empty number", "CParagraph", 700,
         [](CTaviDoc& d) { Para(d, 9)->GetSceneRecord()->number = ""; }},
        {"scene record without its flag", "CParagraph", 800,
         [](CTaviDoc& d) { Para(d, 9)->SetFlags(Para(d, 9)->GetFlags() & BYTE(~PARA_SCENE_RECORD)); }},
        {"broken back link", "CParagraph", 100, [](CTaviDoc& d) { Para(d, 6)->SetPrev(Para(d, 4)); },
         [](CTaviDoc& d) { Para(d, 6)->SetPrev(Para(d, 5)); }},
        {"step missing from the chronological list", "CTaviDoc", 700,
         [](CTaviDoc& d) {
             // The step is registered and placed in the script order but not in the chronological
             // list. A new step needs all three calls: leaving out InsertChronoNode gives 700,
             // leaving out InsertOutlineNode gives 800, and leaving out both gives 1200.
             auto* step = new CStep;
             d.AddStoryElement(step);
             d.InsertOutlineNode(step, nullptr);
         }},
        {"step missing from the script order", "CTaviDoc", 800,
         [](CTaviDoc& d) {
             auto* step = new CStep;
             d.AddStoryElement(step);
             d.InsertChronoNode(step, nullptr);
         }},
        {"off-screen step in the script order", "CTaviDoc", 900,
         [](CTaviDoc& d) {
             // Off-screen steps may not stand in the script order. Marking every step guarantees
             // that at least one listed there breaks the rule, wherever the model put it.
             for (CElement* e : d.GetOutlineElementList())
                 if (e->GetType() == ET_STEP)
                     static_cast<CStep*>(e)->SetOffScreen(1);
         }},
        {"thread its own parent", "CTaviDoc", 1000,
         [](CTaviDoc& d) {
             // A parent link back to the thread itself is the shortest possible loop. The repair
             // clears it before the document is destroyed.
             auto* t = static_cast<CThread*>(d.GetThreadList().GetElementAt(0));
             t->SetParent(t);
         },
         [](CTaviDoc& d) { static_cast<CThread*>(d.GetThreadList().GetElementAt(0))->SetParent(nullptr); }},
        {"resource category beyond the names", "CTaviDoc", 1510,
         [](CTaviDoc& d) { static_cast<CResource*>(Resource(d, 4))->Info().category = 60; }},
        {"resource category without a name", "CTaviDoc", 1520,
         [](CTaviDoc& d) { d.GetCategoryNames()[static_cast<CResource*>(Resource(d, 4))->GetCategory()] = ""; }},
        {"scene-to-unit map names another unit", "CTaviDoc", 2000,
         [](CTaviDoc& d) { d.GetParaToUnitMap().SetAt(Para(d, 3), d.GetUnit(1)); }},
        {"scene-to-page map names another page", "CTaviDoc", 2200,
         [](CTaviDoc& d) { d.GetParaToPageMap().SetAt(Para(d, 3), Page(d, 1)); }},
        {"heading mapped to another heading's detail", "CParagraph", 6000,
         [](CTaviDoc& d) { d.GetParaToElementMap().SetAt(Para(d, 9), d.GetParaElement(Para(d, 3))); }},
        {"note without a paragraph", "CMappedElement", 100,
         [](CTaviDoc& d) { static_cast<CMappedElement*>(d.GetNoteList().GetElementAt(0))->SetParagraph(nullptr); },
         [](CTaviDoc& d) { static_cast<CMappedElement*>(d.GetNoteList().GetElementAt(0))->SetParagraph(Para(d, 4)); }},
        {"undo references out of range", "CElement", 400,
         [](CTaviDoc& d) {
             // Undo references are counted apart from list references: the same excess of 61441
             // gives 400 here and 300 there.
             for (int i = 0; i < 0xF001; i++)
                 Resource(d, 4)->AddUndoRef();
         },
         [](CTaviDoc& d) {
             for (int i = 0; i < 0xF001; i++)
                 Resource(d, 4)->RemoveUndoRef();
         }},
        {"element that no list holds", "CResource", 2000,
         [](CTaviDoc& d) {
             // Takes away the references while the lists still hold the resource, so the count
             // says that nobody owns it.
             while (Resource(d, 4)->GetListRefs())
                 Resource(d, 4)->RemoveListRef();
         },
         [](CTaviDoc& d) {
             // Two calls, because the model refers to this resource twice. If BuildEveryKind
             // changes that number, this repair has to follow.
             Resource(d, 4)->AddListRef();
             Resource(d, 4)->AddListRef();
         }},
    };
    for (const DAMAGE& c : cases) {
        SCOPED_TRACE(c.name);
        CTaviDoc fresh;
        BuildEveryKind(fresh);
        // Drops messages left by the previous row or by the build, so that the report read below
        // can only come from this document.
        messages.texts.clear();
        // CheckIntegrity returns true when it finds damage. The intact model has to pass first, or
        // the report could not be put down to the row's change; a failure here ends the whole
        // test, not just the row.
        ASSERT_FALSE(fresh.CheckIntegrity(true)) << messages.texts.back();
        c.apply(fresh);
        // Set so that the check below means something: finding damage clears the modified flag.
        fresh.SetModifiedFlag(TRUE);
        EXPECT_TRUE(fresh.CheckIntegrity(true));
        EXPECT_EQ(ReportedCode(messages), c.code) << (messages.texts.empty() ? "" : messages.texts.back());
        EXPECT_EQ(ReportedClass(messages), c.where) << (messages.texts.empty() ? "" : messages.texts.back());
        EXPECT_FALSE(fresh.IsModified());
        // Has to run before the end of the iteration, where the document is destroyed. Rows
        // without a repair hold an empty function, which must not be called.
        if (c.repair)
            c.repair(fresh);
    }
}

TEST_F(ScriptFileTest, Integrity_RepairsCastReferencesWithoutClosing)
{
    BuildEveryKind(doc);
    CElement* joe = Resource(doc, 0);
    const int right = joe->GetListRefs();
    // The same extra reference on resource 4 is reported as 1600. For a cast member the check puts
    // the count right, returns false and reports no corruption, which is the -1 below.
    joe->AddListRef();
    messages.texts.clear();
    testenv::FreshHome(); // the repair writes its report
    EXPECT_FALSE(doc.CheckIntegrity(true)) << (messages.texts.empty() ? "" : messages.texts.back());
    EXPECT_EQ(joe->GetListRefs(), right);
    EXPECT_EQ(ReportedCode(messages), -1);
}

TEST_F(ScriptFileTest, Integrity_DamagedDocumentIsNeverSavedOverAGoodFile)
{
    BuildEveryKind(doc);
    const std::string path = Path("good.scp");
    ASSERT_TRUE(doc.SaveWithChecks(path.c_str(), true, false, false));
    const Bytes good = testenv::ReadFile(path);
    // Dialogue straight after action, the damage that the table lists under 7000. The good file is
    // written and read before this, so its bytes can be compared after each attempt to save.
    Para(doc, 10)->SetType(PT_DIALOGUE);
    doc.SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(ReportedCode(messages), 7000);
    EXPECT_TRUE(testenv::ReadFile(path) == good);
    // Corrupt for the rest of the run: nothing asks to save, nothing saves, not even a
    // new document.
    doc.SetModifiedFlag(TRUE);
    // Cleared so that the empty list below proves that SaveModified asked nothing. It still
    // returns true, so its caller may go on, although the modified flag is set.
    messages.texts.clear();
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(messages.texts.empty());
    doc.OnNewDocument();
    EXPECT_FALSE(doc.SaveWithChecks(path.c_str(), true, false, false));
    doc.DoBackup();
    EXPECT_TRUE(testenv::ReadFile(path) == good);
}

TEST_F(ScriptFileTest, Integrity_IdleChecksWaitFiveMinutesWhileModifiedAndFiftyWhileNot)
{
    DWORD tick = 50000;
    // The source reads tick by reference, so moving the variable moves the clock. It must be taken
    // out again before the variable goes out of scope.
    SetTickSource([&] { return tick; });
    {
        CTaviDoc d;
        BuildEveryKind(d);
        Para(d, 10)->SetType(PT_DIALOGUE); // damage the idle check finds once it runs
        d.SetModifiedFlag(TRUE);
        tick += 10000;
        // The damage is already there, so false means that the check did not run, not that the
        // document is in order.
        EXPECT_FALSE(d.CheckIntegrity(false)); // ten seconds: not yet
        // Together with the first ten seconds this makes 300001 ms, one past five minutes.
        tick += 290001;
        EXPECT_TRUE(d.CheckIntegrity(false)); // five minutes
    }
    {
        CTaviDoc d;
        BuildEveryKind(d);
        Para(d, 10)->SetType(PT_DIALOGUE);
        d.SetModifiedFlag(FALSE);
        tick += 300001;
        EXPECT_FALSE(d.CheckIntegrity(false));
        // 300001 + 2700000 = 3000001 ms since this document was built, one past fifty minutes. The
        // first step alone would have been enough for a modified document.
        tick += 2700000;
        EXPECT_TRUE(d.CheckIntegrity(false));
    }
    SetTickSource({});
}
