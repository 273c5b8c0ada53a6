/*
 * Checks element lists in memory and in their archived form. The memory tests follow node order,
 * reference counts and outline levels. The archive tests load fixture bytes into lists of a
 * CTaviDoc, look at the resulting objects and store the list again, so that a match with the same
 * bytes shows reading and writing agree. Loading depends on what the document already holds,
 * because a step is linked to a thread and a note to a paragraph that must exist first.
 */
#include "document/CElementList.h"

#include "document/CMemAllocator.h"
#include "document/CParaNote.h"
#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using testsupport::StoreWith;

namespace {

// An empty fixture is reported under its own name, but EXPECT does not leave the function, so the
// calling test goes on with an empty vector.
std::vector<BYTE> Fixture(const char* name)
{
    const auto bytes = testenv::ReadFile(testenv::DataPath(std::string("elementlists/") + name));
    EXPECT_FALSE(bytes.empty()) << name;
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Every form read here is read to its end.
template <typename F>
void Load(const std::vector<BYTE>& bytes, F&& read)
{
    EXPECT_EQ(testsupport::LoadWith(bytes, read), 0u);
}

class ElementListForms : public testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        // These lists are emptied after the document is set up, so that whatever OnNewDocument put
        // in them cannot disturb the counts the tests compare.
        doc.GetOutlineElementList().Clear();
        doc.GetScriptOrderList().Clear();
        doc.GetChronoList().Clear();
    }
    CTaviDoc doc;
};

} // namespace

TEST(CElementList, Counts_ElementSurvivesUntilItsLastListLetsGo)
{
    // The pools are global and may already hold blocks, so the test compares against a baseline
    // and not against zero.
    const long nodes = g_NodePool.GetBlocksInUse(), attrs = g_AttrPool.GetBlocksInUse();
    {
        // The inner scope destroys both lists before the pool counts are compared again below.
        CElementList a, b;
        auto* d = new CDivider(ET_CHRONO_DIVIDER);
        a.AddElement(d);
        b.AddElement(d);
        EXPECT_EQ(d->GetListRefs(), 2);
        a.Clear();
        EXPECT_EQ(d->GetListRefs(), 1); // still alive: b holds it
        EXPECT_EQ(b.GetElementAt(0), d);
        d->AddUndoRef();
        b.Clear();
        EXPECT_EQ(g_AttrPool.GetBlocksInUse(), attrs + 1); // an undo entry keeps it
        d->RemoveUndoRef();
        // Dropping the undo reference does not free the element by itself; this call finds no list
        // or undo reference left and deletes it. After it returns true, d is dangling.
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
    // The second argument is the node to insert in front of. The list held 0, 2, 3 and becomes 0,
    // 1, 2, 3, which the IndexOf loop confirms.
    ELEMENT_NODE* n1 = list.AddElement(d[1], list.FindNode(d[2]));
    EXPECT_EQ(list.GetCount(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(list.IndexOf(d[i]), i);
    // An index past either end gives null, so 4 is refused in a list of four just as -1 is.
    EXPECT_EQ(list.GetNodeAt(4), nullptr);
    EXPECT_EQ(list.GetNodeAt(-1), nullptr);
    EXPECT_TRUE(list.IsLastNode(n3));
    EXPECT_TRUE(list.IsBefore(d[1], d[3]));
    EXPECT_FALSE(list.IsBefore(d[3], d[1]));
    // The name was set as "Part 2", so the search ignores case.
    EXPECT_EQ(list.FindByName(EF_NAME, "part 2")->element, d[2]);
    n1->value = 9;
    // The nodes stay where they are and exchange their contents: n3 is still last, but now holds
    // d[1] and the value 9 that was set on n1. A node pointer kept across a swap therefore leads
    // to a different element.
    list.SwapNodes(n1, n3);
    EXPECT_EQ(list.IndexOf(d[1]), 3);
    EXPECT_EQ(n3->value, 9u);
    EXPECT_EQ(list.GetNextOrPrevNode(n3), list.GetPrevNode(n3)); // the last node falls back
    list.RemoveNode(n3);
    EXPECT_EQ(d[1]->GetListRefs(), 0); // removed, not freed
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(list.IsCorrupt());
    // RemoveNode gave up the list's reference without deleting, so d[1] belongs to the test from
    // then on and would leak without this.
    delete d[1];
}

// The outline has no stored tree: parents and children follow from the order of the nodes and the
// levels of their elements. The levels here run 3, 1, 1, 3, so both steps belong to the first
// divider and the second divider has nothing below it.
TEST(CElementList, Outline_ParentsChildrenAndSections)
{
    CElementList list;
    auto* div = new CDivider(ET_CHRONO_DIVIDER); // level 3
    auto* s1 = new CStep;                         // level 1
    auto* s2 = new CStep;
    auto* div2 = new CDivider(ET_CHRONO_DIVIDER);
    // The casts give the braced list a single element type; a mix of CDivider and CStep pointers
    // would not compile.
    for (CElement* e : {static_cast<CElement*>(div), static_cast<CElement*>(s1), static_cast<CElement*>(s2),
                        static_cast<CElement*>(div2)})
        list.AddElement(e);
    ELEMENT_NODE* n0 = list.GetNodeAt(0);
    EXPECT_TRUE(list.HasChildren(n0));
    // The node after the first step has the same level, not a lower one, so it is a sibling and no
    // child.
    EXPECT_FALSE(list.HasChildren(list.GetNodeAt(1)));
    EXPECT_FALSE(list.HasChildren(list.GetNodeAt(3)));
    // The search backwards passes the first step, which has the same level, and stops at the
    // divider.
    EXPECT_EQ(list.GetParentNode(list.GetNodeAt(2)), n0);
    // The section ends with its last member, the second step, not with the divider that follows
    // it.
    EXPECT_EQ(list.GetSectionEnd(n0), list.GetNodeAt(2));
    // Seen from the last divider, the run of lower elements before it is nodes 1 and 2, and the
    // first of them is returned.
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
    sub->SetParent(main);
    threads.AddElement(main);
    ELEMENT_NODE* n = threads.AddElement(sub);
    // These two numbers sit on the list node, not on the thread, so the comparison with the
    // fixture also covers the data stored per entry.
    n->value = 5;
    n->wordValue = 2;
    EXPECT_EQ(StoreWith([&](CArchive& ar) { threads.Serialize(ar, &doc); }), golden);

    // The list still holds the two threads built above. The count of 2 afterwards shows that
    // loading replaces the contents and does not append.
    Load(golden, [&](CArchive& ar) { threads.Serialize(ar, &doc); });
    ASSERT_EQ(threads.GetCount(), 2);
    auto* t1 = static_cast<CThread*>(threads.GetElementAt(1));
    EXPECT_EQ(t1->GetParent(), threads.GetElementAt(0));
    EXPECT_EQ(threads.GetElementAt(0)->GetListRefs(), 2); // the list and its child
    EXPECT_EQ(t1->GetId(), 1001);
    EXPECT_EQ(StoreWith([&](CArchive& ar) { threads.Serialize(ar, &doc); }), golden);
}

TEST_F(ElementListForms, OutlineList_GoldenBothWays)
{
    // Threads have to be loaded first: the step read below is linked to the second thread of this
    // document's list.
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
    Load(notes, [&](CArchive& ar) { list.Serialize(ar, &doc); });
    ASSERT_EQ(list.GetCount(), 1);
    auto* note = static_cast<CParaNote*>(list.GetElementAt(0));
    // Pointers are compared, so the note must be bound to the document's own paragraph object.
    EXPECT_EQ(note->GetParagraph(), doc.GetParagraphByIndex(1));
    EXPECT_EQ(CString(note->GetName(EF_NOTE_TEXT)), "check");
    EXPECT_EQ(StoreWith([&](CArchive& ar) { list.Serialize(ar, &doc); }), notes);

    // In this form the elements are not created by loading. The entries refer to elements of the
    // owner list, which must be filled beforehand; entry 0 leads to the owner's element 1, so the
    // order is independent of the owner's.
    CElementList owner;
    owner.AddElement(new CDivider(ET_CHRONO_DIVIDER));
    owner.AddElement(new CDivider(ET_CHRONO_DIVIDER));
    const auto golden = Fixture("script_order.bin");
    CElementList order;
    Load(golden, [&](CArchive& ar) { order.SerializeWithOwner(ar, owner); });
    ASSERT_EQ(order.GetCount(), 2);
    EXPECT_EQ(order.GetElementAt(0), owner.GetElementAt(1));
    EXPECT_EQ(order.GetNodeAt(0)->value, 7u);
    EXPECT_EQ(StoreWith([&](CArchive& ar) { order.SerializeWithOwner(ar, owner); }), golden);
}

TEST_F(ElementListForms, EmptyList_IsNameTwoZeroDwordsAndTheBlock)
{
    CElementList empty("X");
    EXPECT_EQ(StoreWith([&](CArchive& ar) { empty.Serialize(ar, &doc); }),
              (std::vector<BYTE>{1, 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ElementListForms, Reading_SkipsUnknownCodesAndUnboundElements)
{
    // Guards against keeping a note whose paragraph index lies past the end of the script.
    const long attrs = g_AttrPool.GetBlocksInUse();
    CElementList& list = doc.GetNoteList();
    Load(Fixture("damaged_notes.bin"), [&](CArchive& ar) { list.Serialize(ar, &doc); });
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetElementAt(0)->GetType(), ET_TRAVEL_DAY);
    // The node value still belongs to the surviving element, so skipping the other entries did not
    // put the reader out of step.
    EXPECT_EQ(list.GetNodeAt(0)->value, 3u);
    EXPECT_EQ(g_AttrPool.GetBlocksInUse(), attrs + 1); // the dropped notes were freed
}

// One link of the cycle is cut and the rest kept: the first thread still has the second as its
// parent, while the second becomes a root.
TEST_F(ElementListForms, Reading_BreaksParentCycles)
{
    CElementList& threads = doc.GetThreadList();
    Load(Fixture("thread_cycle.bin"), [&](CArchive& ar) { threads.Serialize(ar, &doc); });
    ASSERT_EQ(threads.GetCount(), 3);
    for (CElement* e : threads) {
        auto* t = static_cast<CThread*>(e);
        // Among three threads without a cycle, none has more than two others above it, which gives
        // the bound.
        EXPECT_LT(t->GetDepth(), 3) << CString(t->GetName());
        EXPECT_NE(t->GetParent(), t);
    }
    auto* a = static_cast<CThread*>(threads.GetElementAt(0));
    auto* b = static_cast<CThread*>(threads.GetElementAt(1));
    EXPECT_EQ(a->GetParent(), b);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_FALSE(threads.IsCorrupt());
}

TEST_F(ElementListForms, Reading_HugeCountIsRefused)
{
    // After the name and a zero dword comes the count, 0x0FFFFFFF in little-endian order, or about
    // 268 million elements, with a single byte behind it.
    std::vector<BYTE> bytes{1, 'X', 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 4};
    CMemFile file(bytes);
    // The archive is set up by hand because Load expects the read to finish, and this one has to
    // end in an exception.
    CArchive ar(&file, CArchive::load);
    ar.SetObjectSchema(5);
    EXPECT_THROW(doc.GetNoteList().Serialize(ar, &doc), CArchiveException);
}
