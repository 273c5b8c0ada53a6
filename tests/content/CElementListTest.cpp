/*
 * Checks CElementList in memory (reference counts, node order, outline queries) and in its stored
 * form. The golden tests store and load against byte fixtures, which pins the file layout in both
 * directions. Later tests feed cut, altered or overfull input and expect a CArchiveException or a
 * repaired list, with the pool counters showing whether anything read stayed allocated. Stored
 * lists name elements of other lists instead of containing them, so a test has the list referred
 * to in place before it reads the one that refers to it. Lists, children and steps share their
 * elements through a count, and that count decides when an element is freed.
 */
#include "content/CElementList.h"

#include "content/CMemAllocator.h"
#include "document/CParaNote.h"
#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CDood.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using testsupport::LoadWith;
using testsupport::MessageRecorder;
using testsupport::StoreWith;

namespace {

std::vector<BYTE> Fixture(const char* name)
{
    const auto bytes = testenv::ReadFile(testenv::DataPath(std::string("elementlists/") + name));
    // gtest's fatal ASSERT needs a void function, so an empty fixture is only reported here, by
    // name, and the caller goes on with an empty vector.
    EXPECT_FALSE(bytes.empty()) << name;
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Every form read here is read to its end.
template <typename F>
void Load(const std::vector<BYTE>& bytes, F&& read)
{
    // A wrong answer fails the test without stopping it, so the caller's own checks on the list
    // still run and report.
    EXPECT_EQ(LoadWith(bytes, read), 0u);
}

// Gives each test a fresh document to serialize against, because the stored forms resolve threads,
// paragraphs, pages and resources through it.
class ElementListForms : public testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        // These three lists are emptied so that positions and counts in a test start at 0. The
        // unit list is left as it is: FillProduction takes its unit from index 0 there.
        doc.GetOutlineElementList().Clear();
        doc.GetScriptOrderList().Clear();
        doc.GetChronoList().Clear();
    }
    CTaviDoc doc;
};

} // namespace

TEST(CElementList, Counts_ElementSurvivesUntilItsLastListLetsGo)
{
    // Both pools are sampled before anything is allocated. The inner block then destroys the two
    // lists before the final comparison, so a node or attribute block left behind shows as a
    // difference.
    const long nodes = g_NodePool.GetBlocksInUse(), attrs = g_AttrPool.GetBlocksInUse();
    {
        CElementList a, b;
        auto* d = new CDivider(ET_CHRONO_DIVIDER);
        a.AddElement(d);
        b.AddElement(d);
        EXPECT_EQ(d->GetListRefs(), 2);
        a.Clear();
        EXPECT_EQ(d->GetListRefs(), 1); // still alive: b holds it
        EXPECT_EQ(b.GetElementAt(0), d);
        // The undo reference is counted apart from the list references. With it set, b.Clear()
        // drops the last list reference but must leave the element alive.
        d->AddUndoRef();
        b.Clear();
        EXPECT_EQ(g_AttrPool.GetBlocksInUse(), attrs + 1); // an undo entry keeps it
        d->RemoveUndoRef();
        // No list is left to free the divider, and dropping the undo reference does not free it
        // either, so this call has to. It answers true when it deleted the element, and d must not
        // be used afterwards.
        EXPECT_TRUE(CElement::DeleteIfUnreferenced(d));
    }
    EXPECT_EQ(g_NodePool.GetBlocksInUse(), nodes);
    EXPECT_EQ(g_AttrPool.GetBlocksInUse(), attrs);
}

TEST(CElementList, Nodes_WalkIndexSwapAndRemove)
{
    CElementList list;
    CDivider* d[4];
    for (int i = 0; i < 4; i++) {
        d[i] = new CDivider(ET_CHRONO_DIVIDER);
        d[i]->SetName(EF_NAME, CString::Formatted("Part %d", i));
    }
    list.AddElement(d[0]);
    list.AddElement(d[2]);
    ELEMENT_NODE* n3 = list.AddElement(d[3]);
    // The second argument is the node to insert before. The list held 0, 2, 3, so putting d[1] in
    // front of d[2] gives 0, 1, 2, 3, which the IndexOf loop confirms.
    ELEMENT_NODE* n1 = list.AddElement(d[1], list.FindNode(d[2]));
    EXPECT_EQ(list.GetCount(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(list.IndexOf(d[i]), i);
    // Indexes run from 0 to count - 1. Both neighbours of that range, 4 and -1, answer null.
    EXPECT_EQ(list.GetNodeAt(4), nullptr);
    EXPECT_EQ(list.GetNodeAt(-1), nullptr);
    EXPECT_TRUE(list.IsLastNode(n3));
    EXPECT_TRUE(list.IsBefore(d[1], d[3]));
    EXPECT_FALSE(list.IsBefore(d[3], d[1]));
    // The stored name is "Part 2", so the match has to ignore case.
    EXPECT_EQ(list.FindByName(EF_NAME, "part 2")->element, d[2]);
    n1->value = 9;
    // The swap exchanges what the nodes carry, not their places. n3 stays the last node but now
    // holds d[1] and the value 9, so a node pointer kept across a swap leads to a different
    // element.
    list.SwapNodes(n1, n3);
    EXPECT_EQ(list.IndexOf(d[1]), 3);
    EXPECT_EQ(n3->value, 9u);
    EXPECT_EQ(list.GetNextOrPrevNode(n3), list.GetPrevNode(n3)); // the last node falls back
    // n3 carries d[1] since the swap, so this takes d[1] out of the list, not d[3].
    list.RemoveNode(n3);
    EXPECT_EQ(d[1]->GetListRefs(), 0); // removed, not freed
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(list.IsCorrupt());
    // RemoveNode hands the element back at count 0 without freeing it, and the list no longer
    // knows it, so the test deletes it itself.
    delete d[1];
}

TEST(CElementList, Outline_ParentsChildrenAndSections)
{
    CElementList list;
    auto* div = new CDivider(ET_CHRONO_DIVIDER); // level 3
    auto* s1 = new CStep;                         // level 1
    auto* s2 = new CStep;
    auto* div2 = new CDivider(ET_CHRONO_DIVIDER);
    // The casts give the braced list one element type, since CDivider* and CStep* alone would not
    // deduce a common one. The resulting order is div, s1, s2, div2 at indexes 0 to 3.
    for (CElement* e : {static_cast<CElement*>(div), static_cast<CElement*>(s1), static_cast<CElement*>(s2),
                        static_cast<CElement*>(div2)})
        list.AddElement(e);
    ELEMENT_NODE* n0 = list.GetNodeAt(0);
    // An element has children when the one after it stands at a lower level. The divider at 0 is
    // followed by a step, the step at 1 by its equal, and the divider at 3 by nothing.
    EXPECT_TRUE(list.HasChildren(n0));
    EXPECT_FALSE(list.HasChildren(list.GetNodeAt(1)));
    EXPECT_FALSE(list.HasChildren(list.GetNodeAt(3)));
    EXPECT_EQ(list.GetParentNode(list.GetNodeAt(2)), n0);
    // The section end is the last node inside the section, here s2 at index 2, not the divider
    // that starts the next one.
    EXPECT_EQ(list.GetSectionEnd(n0), list.GetNodeAt(2));
    // Looking back from div2, the run of lower elements is s2 and s1, and the answer is its
    // earliest node, index 1.
    EXPECT_EQ(list.GetFirstOfLowerRun(list.GetNodeAt(3)), list.GetNodeAt(1));
    EXPECT_TRUE(list.HasFlag2Element());
    EXPECT_EQ(list.CountOfType(ET_STEP), 2);
}

TEST_F(ElementListForms, ThreadList_GoldenBothWays)
{
    const auto golden = Fixture("threads.bin");
    CElementList& threads = doc.GetThreadList();
    auto* main = new CThread;
    main->SetName(EF_NAME, "Main");
    main->SetName(EF_THREAD_TYPE, "Plot");
    main->SetBackground(0x02FFFF00);
    main->SetForeground(0x02000080);
    main->SetId(1000);
    auto* sub = new CThread;
    sub->SetName(EF_NAME, "Sub");
    sub->SetId(1001);
    // Besides the pointer, this adds to the parent's reference count, which is why main is
    // expected at 2 after loading.
    sub->SetParent(main);
    threads.AddElement(main);
    ELEMENT_NODE* n = threads.AddElement(sub);
    n->value = 5;
    n->wordValue = 2;
    EXPECT_EQ(StoreWith([&](CArchive& ar) { threads.Serialize(ar, &doc); }), golden);

    // The list still holds the two threads added above, so the count of 2 also shows that reading
    // replaces the contents instead of appending. Elements must be fetched again after this, as
    // done below, not reached through main and sub.
    Load(golden, [&](CArchive& ar) { threads.Serialize(ar, &doc); });
    ASSERT_EQ(threads.GetCount(), 2);
    auto* t1 = static_cast<CThread*>(threads.GetElementAt(1));
    EXPECT_EQ(t1->GetParent(), threads.GetElementAt(0));
    EXPECT_EQ(threads.GetElementAt(0)->GetListRefs(), 2); // the list and its child
    EXPECT_EQ(t1->GetId(), 1001);
    // Storing what was just loaded must give the same bytes, which catches a field that is read
    // but dropped or changed on the way.
    EXPECT_EQ(StoreWith([&](CArchive& ar) { threads.Serialize(ar, &doc); }), golden);
}

TEST_F(ElementListForms, OutlineList_GoldenBothWays)
{
    // The step in the outline fixture belongs to a thread, so the threads have to be in the
    // document first for that link to resolve to element 1 of the thread list.
    Load(Fixture("threads.bin"), [&](CArchive& ar) { doc.GetThreadList().Serialize(ar, &doc); });
    const auto golden = Fixture("outline.bin");
    CElementList& outline = doc.GetOutlineElementList();
    Load(golden, [&](CArchive& ar) { outline.Serialize(ar, &doc); });
    ASSERT_EQ(outline.GetCount(), 2);
    EXPECT_EQ(outline.GetListValue(), 3);
    auto* step = static_cast<CStep*>(outline.GetElementAt(0));
    EXPECT_EQ(step->GetThread(), doc.GetThreadList().GetElementAt(1));
    EXPECT_EQ(step->GetImplemented(), 1);
    EXPECT_EQ(outline.GetElementAt(1)->GetType(), ET_CHRONO_DIVIDER);
    EXPECT_EQ(CString(outline.GetElementAt(1)->GetName()), "Act One");
    EXPECT_EQ(outline.GetNodeAt(1)->wordValue, 2);
    EXPECT_EQ(StoreWith([&](CArchive& ar) { outline.Serialize(ar, &doc); }), golden);
}

TEST_F(ElementListForms, NoteListAndOwnerForm_GoldenBothWays)
{
    const auto notes = Fixture("notes.bin");
    CElementList& list = doc.GetNoteList();
    // The note is tied to its paragraph by position in the script, so it binds to whatever
    // paragraph this document has at index 1.
    Load(notes, [&](CArchive& ar) { list.Serialize(ar, &doc); });
    ASSERT_EQ(list.GetCount(), 1);
    auto* note = static_cast<CParaNote*>(list.GetElementAt(0));
    EXPECT_EQ(note->GetParagraph(), doc.GetParagraphByIndex(1));
    EXPECT_EQ(CString(note->GetName(EF_NOTE_TEXT)), "check");
    EXPECT_EQ(StoreWith([&](CArchive& ar) { list.Serialize(ar, &doc); }), notes);

    CElementList owner;
    // The owner form stores no elements, only which of the owner's elements each entry names. Two
    // dividers are enough for the fixture, whose first entry names the owner's second.
    owner.AddElement(new CDivider(ET_CHRONO_DIVIDER));
    owner.AddElement(new CDivider(ET_CHRONO_DIVIDER));
    const auto golden = Fixture("script_order.bin");
    CElementList order;
    Load(golden, [&](CArchive& ar) { order.SerializeWithOwner(ar, owner); });
    ASSERT_EQ(order.GetCount(), 2);
    // Compares pointers: the loaded order must share the owner's element, not hold a copy of it.
    EXPECT_EQ(order.GetElementAt(0), owner.GetElementAt(1));
    EXPECT_EQ(order.GetNodeAt(0)->value, 7u);
    EXPECT_EQ(StoreWith([&](CArchive& ar) { order.SerializeWithOwner(ar, owner); }), golden);
}

TEST_F(ElementListForms, EmptyList_IsNameTwoZeroDwordsAndTheBlock)
{
    CElementList empty("X");
    // The 18 bytes are a length byte and 'X' for the name, 8 zero bytes for the two DWORDs and 8
    // more for the block. The second DWORD is the number of entries.
    EXPECT_EQ(StoreWith([&](CArchive& ar) { empty.Serialize(ar, &doc); }),
              (std::vector<BYTE>{1, 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ElementListForms, Reading_SkipsUnknownCodesAndUnboundElements)
{
    // Guards against keeping a note whose paragraph index lies past the end of the script.
    const long attrs = g_AttrPool.GetBlocksInUse();
    // The note list also takes other element types, and a travel day is what survives here.
    // Unknown or unbound entries are dropped one by one and reading goes on, unlike cut input,
    // which is refused as a whole.
    CElementList& list = doc.GetNoteList();
    Load(Fixture("damaged_notes.bin"), [&](CArchive& ar) { list.Serialize(ar, &doc); });
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetElementAt(0)->GetType(), ET_TRAVEL_DAY);
    EXPECT_EQ(list.GetNodeAt(0)->value, 3u);
    EXPECT_EQ(g_AttrPool.GetBlocksInUse(), attrs + 1); // the dropped notes were freed
}

TEST_F(ElementListForms, Reading_BreaksParentCycles)
{
    CElementList& threads = doc.GetThreadList();
    Load(Fixture("thread_cycle.bin"), [&](CArchive& ar) { threads.Serialize(ar, &doc); });
    ASSERT_EQ(threads.GetCount(), 3);
    for (CElement* e : threads) {
        auto* t = static_cast<CThread*>(e);
        // A top thread has depth 0, so three threads without a loop reach depth 2 at most.
        EXPECT_LT(t->GetDepth(), 3) << CString(t->GetName());
        EXPECT_NE(t->GetParent(), t);
    }
    auto* a = static_cast<CThread*>(threads.GetElementAt(0));
    auto* b = static_cast<CThread*>(threads.GetElementAt(1));
    // The first thread keeps its link to the second. The second ends up without a parent, since a
    // link leading back would close the loop.
    EXPECT_EQ(a->GetParent(), b);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_FALSE(threads.IsCorrupt());
}

TEST_F(ElementListForms, Reading_HugeCountIsRefused)
{
    // An empty value DWORD is followed by the count FF FF FF 0F, little-endian for 0x0FFFFFFF or
    // 268,435,455 entries, with a single byte of data behind it. Such a count has to end in an
    // exception.
    std::vector<BYTE> bytes{1, 'X', 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 4};
    EXPECT_THROW(LoadWith(bytes, [&](CArchive& ar) { doc.GetNoteList().Serialize(ar, &doc); }), CArchiveException);
}

// ---- reading damaged and hostile lists

namespace {

// A snapshot of both pools, taken by the member initialisers at the moment an object is
// constructed. Comparing a stored snapshot with a new PoolCounts() tells whether blocks were
// gained or lost in between.
struct PoolCounts {
    long attrs = g_AttrPool.GetBlocksInUse();
    long nodes = g_NodePool.GetBlocksInUse();
    bool operator==(const PoolCounts&) const = default;
};

// Every proper prefix of a stored list must be refused, and the elements read before the
// cut must all be freed again: none may stay behind unlinked (LeakSanitizer sees the
// objects, the pool counts their attribute blocks and nodes in every build).
template <typename F>
void ExpectEveryCutRefusedAndFreed(const std::vector<BYTE>& bytes, CElementList& target, F&& read)
{
    ASSERT_FALSE(bytes.empty());
    // The target is emptied before the first snapshot, otherwise freeing its old elements during a
    // read would show up as a difference.
    target.Clear();
    // Starts at 0, the empty input, and stops one short of the full size, since the whole form is
    // valid and is read after the loop.
    for (size_t cut = 0; cut < bytes.size(); cut++) {
        const PoolCounts before;
        const std::vector<BYTE> prefix(bytes.begin(), bytes.begin() + long(cut));
        EXPECT_THROW(LoadWith(prefix, read), CArchiveException) << "cut at " << cut << " of " << bytes.size();
        // A refused read may leave elements linked in the target. Clearing it frees those, so
        // whatever still differs from the snapshot was read but never linked.
        target.Clear();
        EXPECT_TRUE(PoolCounts() == before) << "cut at " << cut << " of " << bytes.size();
    }
    // The whole form still reads.
    Load(bytes, read);
    // The last read leaves the target filled, and callers go on to inspect its elements.
    EXPECT_FALSE(target.IsCorrupt());
}

// Little-endian pieces of a stored list, written from the stored form.
struct Bytes {
    std::vector<BYTE> b;
    Bytes& Byte(BYTE v)
    {
        b.push_back(v);
        return *this;
    }
    // Lowest byte first: 0x10000 becomes 0, 0, 1, 0.
    Bytes& Dword(DWORD v)
    {
        for (int i = 0; i < 4; i++)
            b.push_back(BYTE(v >> (8 * i)));
        return *this;
    }
    Bytes& Word(WORD v) { return Byte(BYTE(v)).Byte(BYTE(v >> 8)); }
    // The single length byte limits this to short names. "Script Order" gives 12 and then its 12
    // characters, with no terminating zero.
    Bytes& Text(const char* s)
    {
        Byte(BYTE(std::strlen(s)));
        b.insert(b.end(), s, s + std::strlen(s));
        return *this;
    }
};

// The resource list of a small breakdown: a prop, a location with a set on it, a cast
// member; two breakdown pages that list them; a unit scheduling both pages around an
// end-of-day divider, with one stored schedule.
void FillProduction(CTaviDoc& doc)
{
    CElementList& resources = doc.GetResourceList();
    auto* prop = new CResource(0);
    prop->SetName(EF_NAME, "Lamp");
    prop->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 3, 9, 0, 0, 0)}, -1);
    CDood worked(3);
    worked.MarkWork(1, 1);
    worked.Recount();
    prop->RememberDood(worked);
    auto* place = new CLocationResource;
    place->SetName(EF_NAME, "House");
    auto* set = new CSetResource;
    set->SetName(EF_NAME, "Kitchen");
    set->SetParent(place);
    auto* cast = new CCharacterResource;
    cast->SetName(EF_NAME, "ANNA");
    // The tests rely on this order: prop at 0, place at 1, set at 2, cast at 3.
    for (CElement* e : std::initializer_list<CElement*>{prop, place, set, cast})
        resources.AddElement(e);
    CElementList& pages = doc.GetBreakdownPageList();
    for (int i = 0; i < 2; i++) {
        auto* page = new CBreakdownPage(doc.GetParagraphByIndex(i), &resources);
        // Page 0 lists the set and page 1 the prop, and both list the cast member. The cast on one
        // branch gives the conditional a common type.
        page->GetResources().AddElement(i ? static_cast<CElement*>(prop) : set);
        page->GetResources().AddElement(cast)->value = 1;
        pages.AddElement(page);
    }
    // The unit is not created here; the document must already have one at index 0.
    auto* unit = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(0));
    CElementList& schedule = unit->GetSchedule();
    schedule.AddElement(pages.GetElementAt(0));
    schedule.AddElement(new CDivider(ET_END_OF_DAY));
    schedule.AddElement(pages.GetElementAt(1));
    unit->StoreSchedule("First");
}

} // namespace

TEST_F(ElementListForms, Reading_EveryCutIsRefusedAndFreesWhatWasRead)
{
    Load(Fixture("threads.bin"), [&](CArchive& ar) { doc.GetThreadList().Serialize(ar, &doc); });
    for (const char* name : {"outline.bin", "notes.bin", "damaged_notes.bin"}) {
        SCOPED_TRACE(name);
        // Only the outline fixture goes to the outline list; both note fixtures are read into the
        // note list. The damaged one loads when whole but must still be refused at each cut.
        CElementList& list = CString(name) == "outline.bin" ? doc.GetOutlineElementList() : doc.GetNoteList();
        ExpectEveryCutRefusedAndFreed(Fixture(name), list, [&](CArchive& ar) { list.Serialize(ar, &doc); });
    }
    // Threads last: the outline's steps hold the threads loaded above until here.
    doc.GetOutlineElementList().Clear();
    for (const char* name : {"threads.bin", "thread_cycle.bin"}) {
        SCOPED_TRACE(name);
        CElementList& threads = doc.GetThreadList();
        ExpectEveryCutRefusedAndFreed(Fixture(name), threads, [&](CArchive& ar) { threads.Serialize(ar, &doc); });
    }
    CElementList& order = doc.GetScriptOrderList();
    // The outline was cleared above, so these two dividers sit at indexes 0 and 1, where the order
    // fixture looks for them.
    doc.GetOutlineElementList().AddElement(new CDivider(ET_CHRONO_DIVIDER));
    doc.GetOutlineElementList().AddElement(new CDivider(ET_CHRONO_DIVIDER));
    ExpectEveryCutRefusedAndFreed(Fixture("script_order.bin"), order, [&](CArchive& ar) {
        order.SerializeWithOwner(ar, doc.GetOutlineElementList());
    });
}

TEST_F(ElementListForms, Reading_EveryCutOfTheProductionListsIsRefusedAndFreed)
{
    // Units refer to pages and pages to resources. The lists are therefore cut in that order, each
    // while the list it refers to is still complete, and then cleared so that it lets go of those
    // elements before their own turn.
    FillProduction(doc);
    CElementList& resources = doc.GetResourceList();
    CElementList& pages = doc.GetBreakdownPageList();
    CElementList& units = doc.GetUnitList();
    const auto unitBytes = StoreWith([&](CArchive& ar) { units.Serialize(ar, &doc); });
    const auto pageBytes = StoreWith([&](CArchive& ar) { pages.Serialize(ar, &doc); });
    const auto resourceBytes = StoreWith([&](CArchive& ar) { resources.Serialize(ar, &doc); });
    {
        SCOPED_TRACE("units");
        ExpectEveryCutRefusedAndFreed(unitBytes, units, [&](CArchive& ar) { units.Serialize(ar, &doc); });
        auto* unit = static_cast<CUnit*>(units.GetElementAt(0));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetSchedule().GetCount(), 3);
        EXPECT_EQ(unit->GetSchedule().GetElementAt(1)->GetType(), ET_END_OF_DAY);
        units.Clear();
    }
    {
        SCOPED_TRACE("breakdown pages");
        ExpectEveryCutRefusedAndFreed(pageBytes, pages, [&](CArchive& ar) { pages.Serialize(ar, &doc); });
        auto* page = static_cast<CBreakdownPage*>(pages.GetElementAt(0));
        ASSERT_NE(page, nullptr);
        // Page 0 was filled with the set first, and the set is resource 2.
        EXPECT_EQ(page->GetResources().GetElementAt(0), resources.GetElementAt(2));
        pages.Clear();
    }
    {
        SCOPED_TRACE("resources");
        ExpectEveryCutRefusedAndFreed(resourceBytes, resources, [&](CArchive& ar) { resources.Serialize(ar, &doc); });
        ASSERT_EQ(resources.GetCount(), 4);
        auto* set = static_cast<CSetResource*>(resources.GetElementAt(2));
        EXPECT_EQ(set->GetParent(), resources.GetElementAt(1));
        EXPECT_EQ(resources.GetElementAt(1)->GetListRefs(), 2u); // the list and its set
    }
}

// Guards against a 16-bit count that wrapped: 65,536 entries naming one divider left it
// counted once, and freeing the document used freed memory.
TEST_F(ElementListForms, Reading_AListNamingAnElementTooOftenIsRefused)
{
    CElementList& outline = doc.GetOutlineElementList();
    auto* divider = new CDivider(ET_CHRONO_DIVIDER);
    outline.AddElement(divider);
    // Writes an order list by hand: name, a zero DWORD, the count, then ten zero bytes per entry.
    // All entries name the owner's element 0, which is the divider.
    auto order = [](DWORD entries) {
        Bytes bytes;
        bytes.Text("Script Order").Dword(0).Dword(entries);
        for (DWORD i = 0; i < entries; i++)
            bytes.Dword(0).Dword(0).Word(0);
        return bytes.b;
    };
    CElementList& script = doc.GetScriptOrderList();
    // The outline holds the divider once; the list may name it up to the limit.
    Load(order(CElement::MaxListRefs - 1), [&](CArchive& ar) { script.SerializeWithOwner(ar, outline); });
    // One reference from the outline and MaxListRefs - 1 from the script order add up to exactly
    // the limit, which is still accepted.
    EXPECT_EQ(divider->GetListRefs(), DWORD(CElement::MaxListRefs));
    EXPECT_FALSE(script.IsCorrupt());

    EXPECT_THROW(LoadWith(order(0x10000), [&](CArchive& ar) { script.SerializeWithOwner(ar, outline); }),
                 CArchiveException);
    // After the refusal the count may be anything up to the limit, depending on how many entries
    // stay linked. Clearing the list must then bring it back to the outline's single reference.
    EXPECT_LE(divider->GetListRefs(), DWORD(CElement::MaxListRefs));
    script.Clear();
    EXPECT_EQ(divider->GetListRefs(), 1u);
    EXPECT_EQ(outline.GetElementAt(0), divider);
}

// The same limit for every other way a file raises a count: unit schedules, breakdown
// pages' resource lists, steps on a thread, threads and sets under one parent. Each file
// is written by the model itself from lists that hold the element too often.
TEST_F(ElementListForms, Reading_EveryLinkKindIsBoundedByTheLimit)
{
    // One more than the limit, and the list that owns the element adds its own reference on top.
    // AddElement and SetParent do not enforce the limit in memory; reading does.
    constexpr int kTooMany = CElement::MaxListRefs + 1;
    struct Case {
        const char* name;
        // Runs inside the loop, just before its list is stored, so the cases build on one
        // document. Their order matters: units are read before pages, the outline before threads,
        // and pages before resources, so no case loses elements it still needs.
        std::function<CElementList&()> fill; // answers the list to store and read again
    };
    FillProduction(doc);
    CElementList& resources = doc.GetResourceList();
    CElementList& pages = doc.GetBreakdownPageList();
    CElementList& threads = doc.GetThreadList();
    const Case cases[] = {
        {"unit schedule",
         [&]() -> CElementList& {
             auto* unit = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(0));
             for (int i = 0; i < kTooMany; i++)
                 unit->GetSchedule().AddElement(pages.GetElementAt(0));
             return doc.GetUnitList();
         }},
        {"page resources",
         [&]() -> CElementList& {
             auto* page = static_cast<CBreakdownPage*>(pages.GetElementAt(0));
             for (int i = 0; i < kTooMany; i++)
                 page->GetResources().AddElement(resources.GetElementAt(0));
             return pages;
         }},
        {"steps on a thread",
         [&]() -> CElementList& {
             auto* thread = new CThread;
             threads.AddElement(thread);
             for (int i = 0; i < kTooMany; i++) {
                 auto* step = new CStep;
                 step->SetThread(thread);
                 doc.GetOutlineElementList().AddElement(step);
             }
             return doc.GetOutlineElementList();
         }},
        {"threads under a parent",
         [&]() -> CElementList& {
             auto* parent = new CThread;
             threads.AddElement(parent);
             for (int i = 0; i < kTooMany; i++) {
                 auto* child = new CThread;
                 child->SetParent(parent);
                 threads.AddElement(child);
             }
             return threads;
         }},
        {"sets at a location",
         [&]() -> CElementList& {
             auto* place = static_cast<CLocationResource*>(resources.GetElementAt(1));
             for (int i = 0; i < kTooMany; i++) {
                 auto* set = new CSetResource;
                 set->SetParent(place);
                 resources.AddElement(set);
             }
             return resources;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CElementList& list = c.fill();
        const auto bytes = StoreWith([&](CArchive& ar) { list.Serialize(ar, &doc); });
        EXPECT_THROW(LoadWith(bytes, [&](CArchive& ar) { list.Serialize(ar, &doc); }), CArchiveException);
        // Before the read, the element in question was held more often than the limit. Finding no
        // count above it now shows that the refused read released the old links and kept no excess
        // of new ones.
        for (CElement* e : resources)
            EXPECT_LE(e->GetListRefs(), DWORD(CElement::MaxListRefs));
        for (CElement* e : pages)
            EXPECT_LE(e->GetListRefs(), DWORD(CElement::MaxListRefs));
        for (CElement* e : threads)
            EXPECT_LE(e->GetListRefs(), DWORD(CElement::MaxListRefs));
    }
}

TEST(CElementList, IsCorrupt_SeesACountBeyondTheLimit)
{
    MessageRecorder messages;
    {
        CElementList list;
        auto* divider = new CDivider(ET_CHRONO_DIVIDER);
        // All 65,536 nodes name the same divider, one more than a 16-bit count could hold.
        for (DWORD i = 0; i < 0x10000; i++)
            list.AddElement(divider);
        EXPECT_EQ(divider->GetListRefs(), 0x10000u); // never wraps to 0
        EXPECT_TRUE(list.IsCorrupt());
    }
    // The inner block has ended, so the list's destruction is covered too: its whole life must
    // produce exactly one message.
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Data Corruption Error 300 in CElement (REF = 65536)");
}

// Links resolved in one pass give what a walk up the chain gives: a chain of threads and
// one of locations keep every link, a link back to the top is dropped.
TEST_F(ElementListForms, Reading_LongParentChainsResolveAndLoopsAreCut)
{
    constexpr int kLength = 2000;
    CElementList& threads = doc.GetThreadList();
    CElementList& resources = doc.GetResourceList();
    CThread* previousThread = nullptr;
    CLocationResource* previousPlace = nullptr;
    // Each element takes the one before it as parent, and the first gets null. Element i therefore
    // starts at depth i, and 1999 is the deepest.
    for (int i = 0; i < kLength; i++) {
        auto* thread = new CThread;
        thread->SetParent(previousThread);
        threads.AddElement(thread);
        previousThread = thread;
        auto* place = new CLocationResource;
        place->SetParent(previousPlace);
        resources.AddElement(place);
        previousPlace = place;
    }
    // The first thread names the last as its parent, which closes the chain into a loop.
    auto threadBytes = StoreWith([&](CArchive& ar) { threads.Serialize(ar, &doc); });
    const auto placeBytes = StoreWith([&](CArchive& ar) { resources.Serialize(ar, &doc); });
    // After the list's name and two DWORDs: the type byte, an empty name, the extension
    // block, the id, an empty type text and the two colours.
    const size_t parentAt = 1 + size_t(threads.GetName().GetLength()) + 8 + 1 + 1 + 8 + 4 + 1 + 4 + 4;
    int stored = 0;
    std::memcpy(&stored, &threadBytes[parentAt], 4);
    // The first thread has no parent, which is stored as -1. Finding it here confirms the offset
    // before the bytes are overwritten.
    ASSERT_EQ(stored, -1);
    // A parent is stored as its index in the list. Index 1999 is a thread that comes later in the
    // file, so this link can only be resolved after the elements have been read.
    const int lastIndex = kLength - 1;
    std::memcpy(&threadBytes[parentAt], &lastIndex, 4);
    Load(threadBytes, [&](CArchive& ar) { threads.Serialize(ar, &doc); });
    ASSERT_EQ(threads.GetCount(), kLength);
    auto* first = static_cast<CThread*>(threads.GetElementAt(0));
    auto* last = static_cast<CThread*>(threads.GetElementAt(kLength - 1));
    EXPECT_EQ(first->GetParent(), last); // read first, so its link stands
    EXPECT_EQ(last->GetParent(), nullptr); // its link would close the loop
    // With the last thread as the top at depth 0, the first is at 1 and thread i at i + 1, so
    // thread 1998 is at 1999 = kLength - 1.
    EXPECT_EQ(static_cast<CThread*>(threads.GetElementAt(kLength - 2))->GetDepth(), kLength - 1);
    EXPECT_FALSE(threads.IsCorrupt());

    Load(placeBytes, [&](CArchive& ar) { resources.Serialize(ar, &doc); });
    ASSERT_EQ(resources.GetCount(), kLength);
    auto* top = static_cast<CLocationResource*>(resources.GetElementAt(0));
    auto* bottom = static_cast<CLocationResource*>(resources.GetElementAt(kLength - 1));
    EXPECT_EQ(top->GetParent(), nullptr);
    // This chain was stored unaltered, so the first place is the top at depth 0 and the place at
    // 1999 has depth 1999.
    EXPECT_EQ(bottom->GetDepth(), kLength - 1);
    EXPECT_TRUE(top->Contains(bottom));
}
