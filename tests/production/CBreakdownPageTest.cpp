/*
 * Tests breakdown pages and detail records, which attach production data to a script paragraph. A
 * page derives flags from its scene heading, answers questions from its own list of resources, and
 * stores those resources as positions in a shared resource list. Storing and loading therefore
 * need the same owner list, or for paragraph links the same document. The golden tests spell out
 * the expected bytes field by field, so a change of order or width shows at once.
 */
#include "production/CBreakdownPage.h"

#include "common/CAppSettings.h"
#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"
#include "tests/production/ProductionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BreakdownPage : public ::testing::Test {
protected:
    // Heading parsing depends on the global word lists, so they are reset to keep one test from
    // influencing the next.
    void SetUp() override { ResetHeaderWords(g_Settings.HeaderWords); }
};

} // namespace

TEST_F(BreakdownPage, ParseSceneHeading_FlagsCarriedFromThePreviousScene)
{
    // Bit 0x01 is INT, 0x02 EXT, 0x04 DAY, 0x08 NIGHT, 0x10 DAWN and 0x20 DUSK. 0x40 marks
    // interior or exterior taken from the previous scene and 0x80 a time taken from it. "EXT. ROAD
    // - MOMENTS LATER" after 0x05 has its own EXT and inherits DAY: 0x02 + 0x04 + 0x80 = 0x86.
    // "Night" in mixed case is not recognised as a time.
    const struct {
        const char* heading;
        WORD previous;
        WORD flags;
    } cases[] = {
        {"INT. KITCHEN - NIGHT", 0, 0x09},
        {"KITCHEN - CONTINUOUS", 0x09, 0xC9},
        {"EXT. ROAD - MOMENTS LATER", 0x05, 0x86},
        {"INT. HALL - DAY - FLASHBACK", 0, 0x05},
        {"INT. HALL - Night", 0, 0x01},
        {"EXT. DAY", 0, 0x02}, // the place is never read as a time
        {"INTERIOR CAVE - DAWN", 0, 0x11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(CBreakdownPage::ParseHeadingText(c.heading, c.previous), c.flags);
    }
    auto heading = std::make_unique<CParagraph>("EXT. ROAD - DUSK", PT_SCENE);
    CBreakdownPage page(heading.get(), nullptr);
    // Besides returning the flags, parsing keeps them in the page, as the getter on the next line
    // shows.
    EXPECT_EQ(page.ParseSceneHeading(0), 0x22);
    EXPECT_EQ(page.GetHeadingFlags(), 0x22);
}

TEST_F(BreakdownPage, StripColoursAndLetters)
{
    // A strip colour needs both a place and a time: 0x01 or 0x04 alone yields none, and the index
    // is then not checked.
    const struct {
        WORD flags;
        bool has;
        int index;
    } cases[] = {
        {0x09, true, 16}, {0x05, true, 27}, {0x0A, true, 19}, {0x06, true, 18},
        {0x11, true, 22}, {0x21, true, 20}, {0x01, false, 0}, {0x04, false, 0},
    };
    CBreakdownPage page(nullptr, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        page.SetHeadingFlags(c.flags);
        int index = 0;
        EXPECT_EQ(page.GetStripColor(index), c.has);
        if (c.has) {
            EXPECT_EQ(index, c.index);
        }
    }
    // The two carried bits must not disturb the letters; 0xC9 reads like 0x09, interior and night.
    page.SetHeadingFlags(0xC9);
    EXPECT_EQ(page.GetIntExtLetter(), 'i');
    EXPECT_EQ(page.GetDayNightLetter(), 'n');
}

TEST_F(BreakdownPage, Queries_ShotPagesAnswerNothingSetsImplyLocations)
{
    CElementList owner("Resources");
    auto* house = new CLocationResource;
    auto* kitchen = new CSetResource;
    kitchen->SetParent(house);
    auto* lamp = new CResource(CAT_PROPS);
    owner.AddElement(house);
    owner.AddElement(kitchen);
    owner.AddElement(lamp);
    CBreakdownPage page(nullptr, &owner);
    page.GetResources().AddElement(kitchen);
    ELEMENT_NODE* n = page.GetResources().AddElement(lamp);
    // The node holds what belongs to this use of the resource: value is the quantity and wordValue
    // the flags. The resource itself is shared through the owner list.
    n->value = 3;
    n->wordValue = 0x01;

    EXPECT_EQ(page.GetSet(), kitchen);
    EXPECT_TRUE(page.HasResource(house)); // through the set's parent chain
    EXPECT_TRUE(page.HasCategory(CAT_LOCATION));
    // -1 asks whether the page has a resource of any category at all.
    EXPECT_TRUE(page.HasCategory(-1));
    EXPECT_EQ(page.GetResourceCount(lamp), 3);
    EXPECT_EQ(page.GetResourceFlags(lamp, 0x01), 1);
    EXPECT_EQ(page.GetResourceCount(nullptr), 0);

    // The window runs from 1 to 2 January and includes its last day, so 2 January is no violation
    // and 1 March is one.
    lamp->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 1, 1), COleDateTime(2024, 1, 2)}, -1);
    EXPECT_TRUE(page.HasAvailabilityViolation(COleDateTime(2024, 3, 1)));
    EXPECT_FALSE(page.HasAvailabilityViolation(COleDateTime(2024, 1, 2)));

    // Marked as a shot, the page answers no to the same queries, although its list still holds
    // both resources.
    page.SetShot(1);
    EXPECT_FALSE(page.HasResource(lamp));
    EXPECT_FALSE(page.HasCategory(-1));

    page.SetName(PF_SYNOPSIS, "  Bob hides the letter  ");
    EXPECT_EQ(page.GetName(PF_SYNOPSIS), "Bob hides the letter");
    // The entries belong to the owner list as well, so the page's list is emptied before both
    // lists are destroyed.
    page.GetResources().Clear();
}

TEST_F(BreakdownPage, StoredForm_AgainstTheResourceListWithoutAnyWindow)
{
    // Guards against a page that stores nothing when no main window exists.
    CElementList owner("Resources");
    auto* lamp = new CResource(CAT_PROPS);
    auto* chair = new CResource(CAT_PROPS);
    owner.AddElement(lamp);
    owner.AddElement(chair);
    CBreakdownPage page(nullptr, &owner);
    // The chair is second in the owner list but first in the page's, so a loader that mixed up the
    // two positions would return the lamp.
    page.GetResources().AddElement(chair)->value = 2;
    page.SetName(PF_NOTES, "Rain");
    page.SetShot(1);
    const std::vector<BYTE> bytes = StoreObject(page);

    CBreakdownPage back(nullptr, &owner);
    LoadObject(back, bytes);
    ASSERT_EQ(back.GetResources().GetCount(), 1);
    // The very same object must come back, not a copy, since the page stores a position and looks
    // it up in the owner list.
    EXPECT_EQ(back.GetResources().GetElementAt(0), chair);
    EXPECT_EQ(back.GetResourceCount(chair), 2);
    EXPECT_EQ(back.GetName(PF_NOTES), "Rain");
    EXPECT_TRUE(back.IsShot());
    EXPECT_EQ(StoreObject(back), bytes);
    page.GetResources().Clear();
    back.GetResources().Clear();
}

TEST_F(BreakdownPage, IsCorrupt_Codes)
{
    auto heading = std::make_unique<CParagraph>("INT. HALL - DAY", PT_SCENE);
    CElementList owner("Resources");
    auto* a = new CSetResource, *b = new CSetResource;
    auto* location = new CLocationResource;
    for (CElement* e : std::initializer_list<CElement*>{a, b, location})
        owner.AddElement(e);
    // Code 200 stands for a location placed directly on a page, where it should only follow from
    // the set, and code 300 for a second set on the same page.
    const struct {
        int code;
        std::function<void(CBreakdownPage&)> fill;
    } cases[] = {
        {200, [&](CBreakdownPage& p) { p.GetResources().AddElement(location); }},
        {300, [&](CBreakdownPage& p) { p.GetResources().AddElement(a), p.GetResources().AddElement(b); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CBreakdownPage page(heading.get(), &owner);
        page.SetFlags(page.GetFlags() | ELF_MAPPED);
        // The page must pass before it is filled, so that the error can only come from the entry
        // added next.
        EXPECT_FALSE(page.IsCorrupt());
        c.fill(page);
        MessageRecorder messages;
        EXPECT_TRUE(page.IsCorrupt());
        const std::string expected = "Data Corruption Error " + std::to_string(c.code) + " in CBreakdownPage";
        EXPECT_EQ(messages.Last().find(expected), 0u) << messages.Last();
        page.GetResources().Clear();
    }

    CDetail detail(heading.get());
    EXPECT_EQ(detail.GetType(), ET_SCENE_DETAIL);
    // This replaces the whole flag word, while the page above only had one bit added; a detail
    // left with ELF_MAPPED alone reports code 100.
    detail.SetFlags(ELF_MAPPED);
    MessageRecorder messages;
    EXPECT_TRUE(detail.IsCorrupt());
    EXPECT_EQ(messages.Last().find("Data Corruption Error 100 in CDetail"), 0u);
}

TEST(CDetail, FieldsChecklistAndStoredForm)
{
    auto act = std::make_unique<CParagraph>("ACT ONE", PT_ACT);
    CDetail detail(act.get());
    // The type follows the paragraph: an act heading gives an act detail, a scene heading a scene
    // detail.
    EXPECT_EQ(detail.GetType(), ET_ACT_DETAIL);
    detail.SetName(1, "Notes");
    detail.SetName(40, "The storm");
    detail.SetFlag(33, true); // bit numbers are taken modulo 32
    EXPECT_TRUE(detail.TestFlag(1));
    const std::vector<BYTE> bytes = StoreObject(detail);
    CDetail back(act.get());
    LoadObject(back, bytes);
    EXPECT_EQ(back.GetName(40), "The storm");
    EXPECT_TRUE(back.TestFlag(1));
    EXPECT_EQ(StoreObject(back), bytes);
}

TEST_F(BreakdownPage, StoredForm_GoldenBytesBothWays)
{
    CElementList owner("Resources");
    auto* lamp = new CResource(CAT_PROPS);
    auto* chair = new CResource(CAT_PROPS);
    auto* stall = new CSetResource;
    for (CElement* e : std::initializer_list<CElement*>{lamp, chair, stall})
        owner.AddElement(e);
    CBreakdownPage page(nullptr, &owner);
    page.GetResources().AddElement(stall)->value = 1;
    ELEMENT_NODE* node = page.GetResources().AddElement(chair);
    node->value = 2;
    // The flag word is stored with the entry and must come back unchanged; reading it with the
    // mask 0xFFFF shows all its bits.
    node->wordValue = 0x02;
    page.SetName(PF_NOTES, "Rain");
    page.SetName(PF_SYNOPSIS, "  Bob hides  ");
    page.SetShot(1);
    page.SetHeadingFlags(0x09); // derived from the heading, never stored

    Golden g;
    g.Element("", page.GetId());
    g.Str("Resources").Int(0).Int(2); // the list against the resource list
    // The stall was added third to the owner list, hence position 2; the chair follows with
    // position 1. Entries keep the page's order, not the owner's.
    g.Int(2).Int(1).Word(0);          // position, count, flags
    g.Int(1).Int(2).Word(0x02);
    g.Str("Rain").Str("Bob hides"); // notes, synopsis stored trimmed
    g.Int(1).Trailer();             // shot
    EXPECT_EQ(StoreObject(page), g.bytes);

    CBreakdownPage back(nullptr, &owner);
    LoadObject(back, g.bytes);
    EXPECT_EQ(back.GetResourceCount(chair), 2);
    EXPECT_EQ(back.GetResourceFlags(chair, 0xFFFF), 0x02);
    EXPECT_EQ(back.GetSet(), stall);
    EXPECT_EQ(StoreObject(back), g.bytes);
    page.GetResources().Clear();
    back.GetResources().Clear();
}

TEST(CDetail, StoredForm_GoldenBytesBothWays)
{
    auto scene = std::make_unique<CParagraph>("INT. HALL - DAY", PT_SCENE);
    CDetail detail(scene.get());
    detail.SetName(1, "Notes");
    for (int f = 38; f <= 41; ++f)
        detail.SetName(f, CString::Formatted("a%d", f));
    detail.SetFlag(1, true);
    detail.SetFlag(5, true);

    Golden g;
    g.Element("", detail.GetId());
    // Flags 1 and 5 are bits of one integer: 2 + 32 = 34, or 0x22.
    g.Int(0x22);     // checklist
    g.Str("Notes");  // notes, then the four answers in field order
    g.Str("a38").Str("a39").Str("a40").Str("a41");
    g.Trailer();
    EXPECT_EQ(StoreObject(detail), g.bytes);

    CDetail back(scene.get());
    LoadObject(back, g.bytes);
    EXPECT_EQ(back.GetName(41), "a41");
    EXPECT_EQ(StoreObject(back), g.bytes);
}

TEST(CDetail, InAList_TheParagraphIndexPrecedesTheRecord)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    CParagraph* heading = doc.GetParagraphByIndex(1);
    ASSERT_NE(heading, nullptr);
    CElementList list("Bound");
    auto* detail = new CDetail(heading);
    auto* page = new CBreakdownPage(heading, &doc.GetResourceList());
    list.AddElement(detail)->value = 4;
    list.AddElement(page);

    Golden g;
    g.Str("Bound").Int(0).Int(2);
    // The type code tells the loader which kind of element to create, and the paragraph index
    // which paragraph to bind it to, so both have to come before the record.
    g.Byte(BYTE(detail->GetType())).Int(1); // type code, paragraph index
    g.Element("", detail->GetId()).Int(0).Str("").Str("").Str("").Str("").Str("").Trailer();
    // The entry's own quantity and flags follow the whole element record, here the 4 set on the
    // detail's node.
    g.Int(4).Word(0);
    g.Byte(9).Int(1);
    // An empty page still writes all its fields: the name of its list, a count of 0, two empty
    // texts and the shot value.
    g.Element("", page->GetId()).Str("Resources").Int(0).Int(0).Str("").Str("").Int(0).Trailer();
    g.Int(0).Word(0);
    g.Trailer();

    // The document is passed along because paragraph pointers are written as indexes and can only
    // be turned back into pointers through it.
    auto store = [&](CElementList& l) { return StoreWith([&](CArchive& ar) { l.Serialize(ar, &doc); }); };
    EXPECT_EQ(store(list), g.bytes);
    CElementList back;
    LoadWith(g.bytes, [&](CArchive& ar) { back.Serialize(ar, &doc); });
    ASSERT_EQ(back.GetCount(), 2);
    // The index must lead back to the paragraph object in the document, not to a new one with
    // equal text.
    EXPECT_EQ(static_cast<CMappedElement*>(back.GetElementAt(1))->GetParagraph(), heading);
    EXPECT_EQ(store(back), g.bytes);
}
