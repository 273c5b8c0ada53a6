/*
 * Checks resources, characters, locations and sets both as single objects and as members of a
 * stored list. The single-object tests call setters and read the effect back, or compare the
 * stored bytes with a hand-built vector. The list tests add several kinds to a CElementList, link
 * parents, store the list with a document, load the bytes into a second list and store that again,
 * so a field lost or moved in either direction shows up as a byte difference. Parents are kept
 * alive by reference, which decides what a test may delete.
 */
#include "production/CResource.h"

#include "content/CElementList.h"
#include "document/CTaviDoc.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"
#include "tests/production/ProductionTestSupport.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Date(int y, int m, int d) { return COleDateTime(y, m, d); }

void AddWindow(CResource& r, const COleDateTime& first, const COleDateTime& last)
{
    // The index -1 appends, so windows keep the order of the calls. The window is allocated here
    // and handed over to the resource; no test deletes it.
    r.InsertAvailabilityWindow(new DATEWIN{first, last}, -1);
}

CDood Work(const std::string& codes)
{
    CDood d(int(codes.size()));
    for (size_t i = 0; i < codes.size(); ++i)
        d.SetCode(int(i), BYTE(codes[i] - '0'));
    // Recount sets the first and last work day, which the remembered-row test reads back through
    // GetFirst.
    d.Recount();
    return d;
}

// The whole resource list's stored form through the document's list reader.
std::vector<BYTE> StoreList(CElementList& list, CTaviDoc* doc)
{
    return StoreWith([&](CArchive& ar) { list.Serialize(ar, doc); });
}

void LoadList(CElementList& list, CTaviDoc* doc, const std::vector<BYTE>& bytes)
{
    // Serialize handles both directions, and the archive made by LoadWith or StoreWith decides
    // which one runs.
    LoadWith(bytes, [&](CArchive& ar) { list.Serialize(ar, doc); });
}

} // namespace

TEST(CResource, Defaults_ByCategory)
{
    const struct {
        // Category 42 has no defaults of its own and gets the same fallback as props: 99 drops, a
        // minimum of one day, run of show.
        int category, maxDrops, minDays, mode;
    } cases[] = {
        {CAT_VEHICLES, 99, 2, DOOD_MODE_AUTODROP}, {CAT_EXTRAS_SILENT, 99, 1, DOOD_MODE_AUTODROP},
        {CAT_SET, 99, 5, DOOD_MODE_AUTODROP},      {CAT_CAST, 1, 10, DOOD_MODE_AUTODROP},
        {CAT_PROPS, 99, 1, DOOD_MODE_RUNOFSHOW},  {42, 99, 1, DOOD_MODE_RUNOFSHOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        CResource r(c.category);
        EXPECT_EQ(r.Info().maxDrops, c.maxDrops);
        EXPECT_EQ(r.Info().minDropDays, c.minDays);
        EXPECT_EQ(r.Info().doodMode, c.mode);
        EXPECT_EQ(r.Info().priority, 2);
        // The -1 stands until GetScheduleWeight works out a weight and leaves it in this field.
        EXPECT_EQ(r.Info().scheduleWeight, -1);
        EXPECT_TRUE(r.HasFlag(ELF_RESOURCE));
    }
}

TEST(CResource, CategoryGroupsAndWeights)
{
    CResource prop(CAT_PROPS), cast(CAT_CAST), location(CAT_LOCATION), hair(CAT_HAIR);
    EXPECT_FALSE(prop.IsInCategory(CAT_GROUP_NONE));
    EXPECT_TRUE(prop.IsInCategory(CAT_GROUP_ALL_BUT_LOCATIONS_SETS_CAST));
    EXPECT_FALSE(cast.IsInCategory(CAT_GROUP_ALL_BUT_LOCATIONS_SETS_CAST));
    EXPECT_FALSE(location.IsInCategory(CAT_GROUP_ALL_BUT_LOCATIONS_SETS_CAST));
    EXPECT_TRUE(location.IsInCategory(CAT_GROUP_LOCATIONS_SETS));
    EXPECT_TRUE(hair.IsInCategory(CAT_GROUP_WARDROBE_HAIR_MAKEUP));

    cast.Info().priority = 4;
    EXPECT_EQ(cast.GetScheduleWeight(8), 1024);
    // Priority 0 brings the weight down to 0, whatever the category would give otherwise.
    prop.Info().priority = 0;
    EXPECT_EQ(prop.GetScheduleWeight(8), 0);
    location.Info().priority = 1;
    EXPECT_EQ(location.GetScheduleWeight(8), 16);
    // The call above also stored its result, so the field no longer holds the initial -1.
    EXPECT_EQ(location.Info().scheduleWeight, 16);
}

TEST(CResource, Availability_WindowsByDayNumber)
{
    CResource r(CAT_PROPS);
    // A resource without windows is available on every date, at distance 0.
    EXPECT_TRUE(r.IsAvailable(Date(2024, 3, 1)));
    EXPECT_EQ(r.DaysToAvailability(Date(2024, 3, 1)), 0);
    AddWindow(r, COleDateTime(2024, 1, 1, 9, 30, 0), COleDateTime(2024, 1, 10, 17, 0, 0));
    AddWindow(r, Date(2024, 2, 1), Date(2024, 2, 10));
    EXPECT_EQ(r.GetWindow(0)->first, Date(2024, 1, 1)); // stored from midnight
    EXPECT_TRUE(r.HasAvailabilityWindow(Date(2024, 1, 1), Date(2024, 1, 10)));
    // 20 January lies 10 days after the first window and 12 before the second, so the nearer edge
    // gives 10. For 15 February the nearest edge is the end on the 10th, 5 days back: distance
    // counts towards past windows too.
    const struct {
        COleDateTime date;
        bool available;
        int distance;
    } cases[] = {
        {Date(2024, 1, 5), true, 0}, {Date(2024, 1, 20), false, 10}, {Date(2024, 2, 15), false, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.IsAvailable(c.date), c.available);
        EXPECT_EQ(r.DaysToAvailability(c.date), c.distance);
    }
    // Removal detaches the window without deleting it, so the pointer can go back in. It lands at
    // index 1, behind the February window, because the given index decides the order and not the
    // dates.
    DATEWIN* first = const_cast<DATEWIN*>(r.GetWindow(0));
    EXPECT_EQ(r.RemoveAvailabilityWindow(first), 0);
    r.InsertAvailabilityWindow(first, 1); // the undo puts it back where it was asked to
    EXPECT_EQ(r.GetWindow(1), first);
}

TEST(CResource, AssociatedRates_ZeroRemovesSameValueReportsNoChange)
{
    CResource r(CAT_PROPS);
    // The setters for associated rates return 1 when something changed and 0 when nothing did.
    // Setting 0 erases the entry instead of keeping a zero, and doing so for a name that was never
    // there counts as no change.
    EXPECT_EQ(r.SetAssocDailyRate("Rental", 50), 1);
    EXPECT_EQ(r.SetAssocDailyRate("Rental", 50), 0);
    EXPECT_EQ(r.GetAssocDailyRate("rental"), 0); // names keep their case
    EXPECT_EQ(r.SetAssocDailyRate("Rental", 0), 1);
    EXPECT_TRUE(r.GetAssocDailyRates().empty());
    EXPECT_EQ(r.SetAssocFlatRate("Gone", 0), 0);
    EXPECT_TRUE(r.SetDailyRate(300));
    EXPECT_FALSE(r.SetDailyRate(300));
}

TEST(CResource, RememberedDoods_ByWorkPatternAtMost31)
{
    CResource r(CAT_CAST);
    // Each row works on one different day, so none replaces another and the 32nd pushes out the
    // first. New rows go to the front, which leaves record k with its work on day 31 - k; record 5
    // therefore works on day 26.
    for (int i = 0; i < 32; ++i) {
        std::string codes(40, '0');
        codes[size_t(i)] = '5';
        EXPECT_TRUE(r.RememberDood(Work(codes)));
    }
    EXPECT_EQ(r.GetRememberedCount(), CResource::MaxRememberedDoods);
    EXPECT_EQ(r.GetRemembered(0).GetFirst(), 31);
    EXPECT_EQ(r.GetRemembered(30).GetFirst(), 1); // the oldest went

    // Same work days as record 5: the new one goes to the front, the former front takes
    // record 5's place.
    std::string codes(40, '0');
    codes[26] = '5';
    codes[27] = '1';
    // This has to be a copy, since the next call moves the records around.
    const CDood front = r.GetRemembered(0);
    EXPECT_TRUE(r.RememberDood(Work(codes)));
    EXPECT_EQ(r.GetRemembered(0).GetCode(27), DOOD_HOLD);
    EXPECT_TRUE(r.GetRemembered(5).IsEqual(front));
    // The front record already has exactly these codes, so there is nothing to remember.
    EXPECT_FALSE(r.RememberDood(Work(codes)));

    // The probe has the same 40 days and works on day 26 only. RestoreDood finds the record by its
    // work days and copies its codes, which brings in the hold on day 27.
    CDood probe = Work(std::string(26, '0') + "5" + std::string(13, '0'));
    EXPECT_TRUE(r.RestoreDood(probe));
    EXPECT_EQ(probe.GetCode(27), DOOD_HOLD);
}

TEST(CResource, StoredForm_ByteForByteAndOrderKept)
{
    CResource r(CAT_VEHICLES);
    r.SetName(EF_NAME, "Truck");
    r.SetName(RF_DESCRIPTION, "Red");
    r.Info().priority = 3;
    r.SetDailyRate(120);
    r.SetAssocFlatRate("Fuel", 40);
    AddWindow(r, Date(2024, 1, 1), Date(2024, 1, 2));
    r.RememberDood(Work("50"));
    r.RememberDood(Work("05"));

    // A short string is one length byte followed by its characters. The pairs of zero counts that
    // recur below are empty extension blocks, one closing each part of the form.
    std::vector<BYTE> expected{5, 'T', 'r', 'u', 'c', 'k'};
    expected += Int32(0);
    expected += Int32(0);
    expected += Int32(r.GetId());
    expected += Int32(1); // one window
    for (const COleDateTime& d : {Date(2024, 1, 1), Date(2024, 1, 2)}) {
        // An archived COleDateTime is a four-byte status, 0 for valid, followed by the eight-byte
        // day number.
        expected += Int32(0);
        const BYTE* p = reinterpret_cast<const BYTE*>(&d.m_dt);
        expected.insert(expected.end(), p, p + 8);
    }
    expected += Int32(0);
    expected += Int32(0);
    // "50" was remembered first and so sits at the back; it is written first, and "05", the front
    // record, last.
    expected += Int32(2); // remembered records, back to front
    for (const char* codes : {"50", "05"}) {
        expected += Int32(2);
        expected.insert(expected.end(), {BYTE(codes[0] - '0'), BYTE(codes[1] - '0')});
        expected += Int32(0);
        expected += Int32(0);
    }
    expected += Int32(0);
    expected += Int32(0);
    expected += Int32(0); // no daily associated rates
    expected += Int32(1);
    expected.insert(expected.end(), {4, 'F', 'u', 'e', 'l'});
    expected += Int32(40);
    // Description and notes come after the rates; the final 0 is the length byte of the empty
    // notes.
    expected.insert(expected.end(), {3, 'R', 'e', 'd', 0});
    // In order: mode, most drops, minimum drop days, priority, daily rate and flat rate. The
    // schedule weight is not among them, so a loaded resource starts again at -1.
    for (int v : {int(DOOD_MODE_AUTODROP), 99, 2, 3, 120, 0})
        expected += Int32(v);
    expected += Int32(0);
    expected += Int32(0);
    EXPECT_EQ(StoreObject(r), expected);

    // The object's own form does not contain its category, so the reader must be built with the
    // right one. Only the list writes it, ahead of a plain resource.
    CResource back(CAT_VEHICLES);
    LoadObject(back, expected);
    EXPECT_EQ(back.GetRemembered(0).GetCode(1), DOOD_WORK); // "05" stays the front record
    EXPECT_EQ(back.Info().scheduleWeight, -1);
    EXPECT_EQ(StoreObject(back), expected);
}

TEST(CResource, OldFile_Reads64RecordsWithoutCount)
{
    CResource r(CAT_PROPS);
    std::vector<BYTE> bytes;
    for (int i = 0; i < 64; ++i) {
        // In this form a row is just its length and codes, with no extension block after it. All
        // 64 must be read to keep the position right, but the empty ones are not remembered.
        const int length = i == 3 ? 2 : 0; // one real record among 63 empty ones
        bytes += Int32(length);
        if (length)
            bytes.insert(bytes.end(), {5, 0});
    }
    EXPECT_EQ(LoadWith(bytes, [&r](CArchive& ar) { r.SerializeDoods(ar); }, 3), 0u);
    EXPECT_EQ(r.GetRememberedCount(), 1);
}

TEST(CResource, IsCorrupt_Codes)
{
    const struct {
        int code;
        const char* cls;
        std::function<void(CResource&)> damage;
    } cases[] = {
        {100, "CResource", [](CResource& r) { r.SetFlags(0); }},
        {300, "CResource", [](CResource& r) { r.Info().doodMode = 4; }},
        {400, "CResource", [](CResource& r) { r.SetType(ET_UNIT); }},
        {1700, "CDood", [](CResource& r) { r.RememberDood(Work("9")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CResource r(CAT_PROPS);
        EXPECT_FALSE(r.IsCorrupt());
        c.damage(r);
        MessageRecorder messages;
        EXPECT_TRUE(r.IsCorrupt());
        EXPECT_EQ(messages.Last().find(CString::Formatted("Data Corruption Error %d in %s", c.code, c.cls).Str()), 0u)
            << messages.Last();
    }
}

TEST(CResource, EscapeSettingsName_KeepsPlainNamesAndEscapesTheRest)
{
    EXPECT_EQ(EscapeSettingsName("BOB (V.O.) - 2"), "BOB (V.O.) - 2");
    // Each escaped byte becomes a percent sign and two upper-case hex digits. The percent sign
    // itself turns into %25, so an escaped name cannot be mistaken for a plain one, and the byte
    // E9 must be taken as unsigned to come out as %E9.
    EXPECT_EQ(EscapeSettingsName("A=B[1];#%\\/\n\xE9"), "A%3DB%5B1%5D%3B%23%25%5C%2F%0A%E9");
}

TEST(CCharacterResource, NamesCuesAndAliases)
{
    CCharacterResource bob;
    bob.SetName(EF_NAME, "BOB");
    EXPECT_TRUE(bob.MatchesName("bob"));
    // A cue is split at slashes, commas and ampersands, bracketed remarks and outer spaces are
    // dropped, and each part is compared whole without regard to case. That is why "BOBBY" fails,
    // and "(V.O.)" leaves no name to compare.
    for (const char* cue : {"BOB/ALICE", "ALICE, BOB", "  BOB (CONT'D) ", "ALICE & bob"})
        EXPECT_TRUE(bob.MatchesCue(cue)) << cue;
    EXPECT_FALSE(bob.MatchesCue("(V.O.)"));
    EXPECT_FALSE(bob.MatchesCue("BOBBY"));

    CCharacterResource liz;
    liz.SetName(EF_NAME, "ELIZABETH");
    liz.InsertAlias("LIZ", -1);
    liz.InsertAlias("BETH", -1);
    EXPECT_EQ(liz.GetShortName(), "LIZ");
    EXPECT_EQ(liz.GetShortName(2), "LI");
    EXPECT_EQ(liz.GetName(CF_SHORT_NAME), "LIZ");
    EXPECT_EQ(liz.RemoveAlias("LIZ"), 0);
    EXPECT_EQ(liz.RemoveAlias("BETH"), 0);
    EXPECT_EQ(liz.GetAliasCount(), 0);

    CCharacterResource bet;
    bet.SetName(EF_NAME, "ELIZABETH");
    bet.InsertAlias("BET", -1);
    bet.InsertAlias("LIZ", -1);
    // BET and LIZ are equally long, and the one added first is chosen.
    EXPECT_EQ(bet.GetShortName(), "BET");
}

TEST(CCharacterResource, TopRelations_StopBelowTheFractionOfTheFirst)
{
    CCharacterResource a, others[4];
    // With a fraction of 0.5 the limit is half of 40, so 20: the weight 19 is left out and 25
    // still gets in. Results come back in falling order, not in the order added.
    const int weights[4] = {40, 30, 19, 25};
    for (int i = 0; i < 4; ++i)
        a.AddRelationWeight(&others[i], weights[i]);
    // Adding nothing creates no relation and returns null.
    EXPECT_EQ(a.AddRelationWeight(&others[0], 0), nullptr);
    DYAD items[4];
    ASSERT_EQ(a.GetTopRelations(items, 4, 0.5), 3);
    EXPECT_EQ(items[0].weight, 40);
    EXPECT_EQ(items[1].weight, 30);
    EXPECT_EQ(items[2].weight, 25);
    EXPECT_EQ(a.GetRelation(&others[2])->weight, 19); // weights restored
    a.CountSceneWith(&others[1]);
    EXPECT_EQ(a.GetRelation(&others[1])->sharedScenes, 1);
}

TEST(CCharacterResource, IsCorrupt_Codes)
{
    MessageRecorder messages;
    CCharacterResource c;
    c.SetName(EF_NAME, "BOB");
    // An alias equal to the character's own name counts as damage.
    c.InsertAlias("BOB", -1);
    EXPECT_TRUE(c.IsCorrupt());
    EXPECT_EQ(messages.Last(), "Data Corruption Error 100 in CCharacterResource (BOB)");
    CCharacterResource d;
    d.Info().category = CAT_PROPS;
    EXPECT_TRUE(d.IsCorrupt());
    EXPECT_EQ(messages.Last().find("Data Corruption Error 400 in CCharacterResource"), 0u);
}

TEST(CLocationResource, TreeLocalesAndInheritedAvailability)
{
    auto* house = new CLocationResource;
    house->SetName(EF_NAME, "HOUSE");
    auto* kitchen = new CLocationResource;
    kitchen->SetName(EF_NAME, "HOUSE - KITCHEN");
    kitchen->SetParent(house);
    auto* set = new CSetResource;
    set->SetParent(kitchen);
    // The kitchen's name already begins with the house's name, so the path does not put the parent
    // in front again. Unrelated names are joined with a colon, as in "FARM:BARN" in the list test.
    EXPECT_EQ(set->GetName(LF_SET_LOCATION_PATH), "HOUSE - KITCHEN");
    EXPECT_EQ(set->GetDepth(), 2);
    EXPECT_TRUE(house->Contains(set));
    EXPECT_EQ(set->GetLocale(), CLocationResource::LOCALE_LOCAL);
    // The value 7 is brought down to 3 on the way in. The set has no locale of its own, so it
    // takes the one from the house two levels up; before this call nobody in the chain had one and
    // the answer was Local.
    house->SetLocale(7);
    EXPECT_EQ(set->GetLocale(), 3);
    EXPECT_EQ(house->GetStoredLocale(), 3);

    // Loops of any length are refused, and a set is never a parent.
    house->SetParent(set);
    house->SetParent(kitchen);
    EXPECT_EQ(house->GetParent(), nullptr);
    auto* other = new CLocationResource;
    other->SetParent(set);
    EXPECT_EQ(other->GetParent(), nullptr);

    AddWindow(*house, Date(2024, 1, 1), Date(2024, 1, 10));
    // The set has no windows yet, so the house's January window applies to it. Once it has its
    // own, those replace the inherited ones, and 1 February becomes available.
    EXPECT_FALSE(set->IsAvailableInherited(Date(2024, 2, 1)));
    EXPECT_EQ(set->DaysToAvailabilityInherited(Date(2024, 1, 20)), 10);
    AddWindow(*set, Date(2024, 2, 1), Date(2024, 2, 2));
    EXPECT_TRUE(set->IsAvailableInherited(Date(2024, 2, 1)));

    // A parent nothing else holds goes with its last child.
    delete set; // lets go of kitchen, which lets go of house
    // Its SetParent was refused, so no link holds or releases it and it needs its own delete.
    delete other;
}

TEST(CLocationResource, ResourceList_RoundTripsAndBreaksParentCycles)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    CElementList& list = doc.GetResourceList();
    auto* farm = new CLocationResource;
    farm->SetName(EF_NAME, "FARM");
    auto* barn = new CLocationResource;
    barn->SetName(EF_NAME, "BARN");
    auto* stall = new CSetResource;
    stall->SetName(EF_NAME, "STALL");
    auto* bob = new CCharacterResource;
    bob->SetName(EF_NAME, "BOB");
    bob->InsertAlias("ROBERT", -1);
    auto* prop = new CResource(CAT_PROPS);
    prop->SetName(EF_NAME, "LAMP");
    for (CElement* e : std::initializer_list<CElement*>{farm, barn, stall, bob, prop})
        list.AddElement(e);
    barn->SetParent(farm);
    stall->SetParent(barn);
    const std::vector<BYTE> bytes = StoreList(list, &doc);

    // The list's name is part of the stored bytes, so the second list gets the same one for the
    // comparison below.
    CElementList back("Resources");
    LoadList(back, &doc, bytes);
    ASSERT_EQ(back.GetCount(), 5);
    auto* stallBack = static_cast<CSetResource*>(back.GetElementAt(2));
    EXPECT_EQ(stallBack->GetName(LF_SET_LOCATION_PATH), "FARM:BARN");
    EXPECT_EQ(static_cast<CResource*>(back.GetElementAt(4))->GetCategory(), CAT_PROPS);
    EXPECT_EQ(static_cast<CCharacterResource*>(back.GetElementAt(3))->GetAliasCount(), 1);
    EXPECT_EQ(StoreList(back, &doc), bytes);

    // A damaged file whose locations name each other in a ring of three.
    auto* a = new CLocationResource, *b = new CLocationResource, *c = new CLocationResource;
    CElementList ring("Resources");
    for (CLocationResource* l : {a, b, c})
        ring.AddElement(l);
    // Stored parents are list positions: -1 for a, 0 for b and 1 for c. Writing 2 over the -1
    // makes a the child of c and closes the ring, which SetParent itself would refuse.
    b->SetParent(a);
    c->SetParent(b);
    std::vector<BYTE> ringBytes = StoreList(ring, &doc);
    // Point a at c: the parent field of the first location is -1; find and patch it.
    const std::vector<BYTE> none = Int32(-1);
    auto at = std::search(ringBytes.begin(), ringBytes.end(), none.begin(), none.end());
    ASSERT_NE(at, ringBytes.end());
    const std::vector<BYTE> two = Int32(2);
    std::copy(two.begin(), two.end(), at);
    CElementList ringBack("Resources");
    LoadList(ringBack, &doc, ringBytes);
    // Two parents left and no depth above 2 mean that exactly one of the three links was cut,
    // leaving a chain.
    int withParent = 0;
    for (CElement* e : ringBack) {
        const CLocationResource* l = static_cast<CLocationResource*>(e);
        withParent += l->GetParent() != nullptr;
        EXPECT_LT(l->GetDepth(), 3);
    }
    EXPECT_EQ(withParent, 2);
}

namespace {

// The resource part of a kind with no windows, remembered records or associated rates.
void ResourcePart(Golden& g, const char* name, int id, const char* description, int mode, int maxDrops, int minDays)
{
    // The order here is the file's order, so a change to the stored form of a resource must be
    // made here as well. Priority 2 and both zero rates are defaults, which callers must leave
    // untouched.
    g.Element(name, id);
    g.Int(0).Trailer();                    // availability windows
    g.Int(0).Trailer();                    // remembered records
    g.Int(0).Int(0);                       // associated daily and flat rates
    g.Str(description).Str("");            // description, notes
    g.Int(mode).Int(maxDrops).Int(minDays); // day-out-of-days policy
    g.Int(2).Int(0).Int(0);                // priority, daily rate, flat rate
    g.Trailer();
}

// These field numbers stand in stored order. The test uses them both to set the texts and to list
// the expected strings, so reordering them changes the expected bytes.
const int kCharacterFields[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 34, 35, 36, 37, 42, 43, 44, 45, 46, 47, 48};
const int kLocationFields[] = {29, 30, 31, 32, 33, 49, 50, 51, 52};

} // namespace

TEST(CResource, ResourceList_EveryKindStoredByteForByteBothWays)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    // She is not in the list, so a relation that was stored by mistake would have no position to
    // refer to.
    CCharacterResource alice; // only a relation points at her
    CElementList list("Resources");
    auto* farm = new CLocationResource;
    farm->SetName(EF_NAME, "FARM");
    farm->SetLocale(1);
    for (int f : kLocationFields)
        farm->SetName(f, CString::Formatted("l%d", f));
    auto* stall = new CSetResource;
    stall->SetName(EF_NAME, "STALL");
    stall->SetName(RF_DESCRIPTION, "Hay");
    stall->SetName(6, "s6");
    auto* bob = new CCharacterResource;
    bob->SetName(EF_NAME, "BOB");
    for (int f : kCharacterFields)
        bob->SetName(f, CString::Formatted("c%d", f));
    bob->InsertAlias("BOBBY", -1);
    // Index 0 puts ROBERT ahead of BOBBY, and the stored alias list has to show that order.
    bob->InsertAlias("ROBERT", 0);
    bob->SetPlayerType(CCharacterResource::PLAYER_SUPPORTING);
    bob->CountSceneWith(&alice); // relations are rebuilt, never stored
    bob->AddRelationWeight(&alice, 40);
    auto* lamp = new CResource(CAT_VEHICLES);
    lamp->SetName(EF_NAME, "VAN");
    list.AddElement(farm);
    list.AddElement(stall);
    list.AddElement(bob);
    ELEMENT_NODE* node = list.AddElement(lamp);
    // These two values belong to the list's node, not to the resource, and are written after the
    // element they go with.
    node->value = 3;
    node->wordValue = 0x02;
    stall->SetParent(farm);

    Golden g;
    g.Str("Resources").Int(0).Int(4); // name, list value, count

    // A byte in front of each element names its class: 11 plain resource, 12 location, 13 set, 14
    // character. The loader needs it to know what to create.
    g.Byte(12); // location
    ResourcePart(g, "FARM", farm->GetId(), "", DOOD_MODE_AUTODROP, 99, 5);
    for (int f : kLocationFields)
        g.Str(CString::Formatted("l%d", f));
    g.Int(-1).Int(1).Trailer(); // no parent, locale Stage
    g.Int(0).Word(0);            // node values

    g.Byte(13); // set: the location's form, then its own field
    ResourcePart(g, "STALL", stall->GetId(), "Hay", DOOD_MODE_AUTODROP, 99, 5);
    // Unset fields are written as empty strings rather than skipped, so the fields after them keep
    // their place.
    for (size_t i = 0; i < std::size(kLocationFields); ++i)
        g.Str("");
    g.Int(0).Int(0).Trailer(); // parent at position 0, locale 0
    g.Str("s6").Trailer();
    g.Int(0).Word(0);

    g.Byte(14); // character
    ResourcePart(g, "BOB", bob->GetId(), "", DOOD_MODE_AUTODROP, 1, 10);
    g.Word(2).Str("ROBERT").Str("BOBBY"); // aliases as a string list
    for (int f : kCharacterFields)
        g.Str(CString::Formatted("c%d", f));
    g.Int(CCharacterResource::PLAYER_SUPPORTING).Trailer();
    g.Int(0).Word(0);

    // The other three classes imply their category, but a plain resource can have any, so it has
    // to be read before the object is made.
    g.Byte(11).Int(CAT_VEHICLES); // plain resource: its category first
    ResourcePart(g, "VAN", lamp->GetId(), "", DOOD_MODE_AUTODROP, 99, 2);
    g.Int(3).Word(0x02);

    g.Trailer(); // the list's extension block
    EXPECT_EQ(StoreList(list, &doc), g.bytes);

    CElementList back("Resources");
    LoadList(back, &doc, g.bytes);
    ASSERT_EQ(back.GetCount(), 4);
    auto* bobBack = static_cast<CCharacterResource*>(back.GetElementAt(2));
    EXPECT_EQ(bobBack->GetAliasCount(), 2);
    EXPECT_EQ(bobBack->GetRelation(&alice), nullptr);
    EXPECT_EQ(static_cast<CSetResource*>(back.GetElementAt(1))->GetParent(), back.GetElementAt(0));
    EXPECT_EQ(back.GetElementAt(0)->GetListRefs(), 2); // the list and its set
    EXPECT_EQ(StoreList(back, &doc), g.bytes);
}

TEST(CLocationResource, ListLocationTree_DepthsAmongListedLocations)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    CElementList& list = doc.GetResourceList();
    // Each location is added in the order made, and top-level entries in the results below follow
    // that order.
    auto make = [&](const char* name, int locale) {
        auto* l = new CLocationResource;
        l->SetName(EF_NAME, name);
        l->SetLocale(locale);
        list.AddElement(l);
        return l;
    };
    CLocationResource* studio = make("STUDIO", CLocationResource::LOCALE_STAGE);
    CLocationResource* beach = make("BEACH", CLocationResource::LOCALE_INHERIT); // Local
    CLocationResource* stage = make("STAGE A", CLocationResource::LOCALE_INHERIT);
    CLocationResource* lot = make("BACK LOT", CLocationResource::LOCALE_REMOTE);
    // The set sits under STAGE A but appears in none of the results, as only locations are listed.
    auto* set = new CSetResource;
    set->SetName(EF_NAME, "STAGE A SET");
    list.AddElement(set);
    stage->SetParent(studio);
    lot->SetParent(stage);
    set->SetParent(stage);

    using Listed = std::vector<std::pair<CLocationResource*, int>>;
    // With 0 nothing is filtered: each location is followed by its children, one level deeper,
    // before the next top-level one. Other values compare the locale in effect, so STAGE A is
    // listed as a stage through its parent, and BEACH, which has no parent, as local.
    EXPECT_EQ(ListLocationTree(list, 0), (Listed{{studio, 0}, {stage, 1}, {lot, 2}, {beach, 0}}));
    EXPECT_EQ(ListLocationTree(list, CLocationResource::LOCALE_STAGE), (Listed{{studio, 0}, {stage, 1}}));
    // Its stage parents are left out, so the remote lot stands at the top.
    EXPECT_EQ(ListLocationTree(list, CLocationResource::LOCALE_REMOTE), (Listed{{lot, 0}}));
    EXPECT_EQ(ListLocationTree(list, CLocationResource::LOCALE_LOCAL), (Listed{{beach, 0}}));
}
