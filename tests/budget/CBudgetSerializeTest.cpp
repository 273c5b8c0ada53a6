/*
 * Checks that a budget stores to an exact byte sequence, loads back from it, and refuses damaged
 * input. The expected bytes are composed by hand through a small builder, independent of the
 * storing code, so a change of layout shows up even when storing and loading still agree with each
 * other. One function builds a small budget in memory and another writes the same budget as bytes,
 * and the two must be kept in step. Serial ids come from the document's counter, so the order in
 * which objects are constructed is part of the expected result.
 */
#include "BudgetFakes.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "platform/base/Exceptions.h"
#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using testsupport::LoadObject;
using testsupport::StoreObject;

namespace {

// Little-endian stored forms, written out by hand.
struct Bytes {
    std::vector<BYTE> v;
    Bytes& B(BYTE b)
    {
        v.push_back(b);
        return *this;
    }
    Bytes& W(WORD w) { return B(BYTE(w)).B(BYTE(w >> 8)); }
    // The low word goes first and each word puts its low byte first, so 64500 (0xFBF4) becomes F4
    // FB 00 00. The DWORD cast makes the shift an unsigned one; -1 gives four FF bytes.
    Bytes& I(int n) { return W(WORD(n)).W(WORD(DWORD(n) >> 16)); }
    Bytes& D(double d)
    {
        BYTE raw[8];
        std::memcpy(raw, &d, 8);
        v.insert(v.end(), raw, raw + 8);
        return *this;
    }
    // One length byte precedes the characters and no terminator follows, so text passed here must
    // not exceed 255 characters.
    Bytes& S(const std::string& s)
    {
        B(BYTE(s.size()));
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Ext() { return I(0).I(0); } // empty int and string arrays
    // The common part of an account.
    Bytes& Acct(std::initializer_list<const char*> fringes, const char* number, const char* description, DWORD flags,
                int id, bool withId = true)
    {
        // The number of fringe names takes two bytes, unlike the four-byte counts of the lists.
        W(WORD(fringes.size()));
        for (const char* f : fringes)
            S(f);
        S(number).S(description).I(int(flags)).Ext();
        return withId ? I(id) : *this;
    }
};

// The small budget of the golden bytes: one fringe, one formula token, a parent with a
// detail line, a sum account.
void BuildSmall(CBudget& budget)
{
    budget.InsertFringe(budget.CreateFringe("FICA", nullptr, 0.0765, 64500));
    budget.GetTokenList()->Insert(budget.GetTokenList()->Create("@Crew", "crew", "3"));
    // Constructing an account draws ids from the document's counter, so reordering these
    // allocations changes the ids that SmallBytes expects.
    auto* parent = new CBudgetParentAcct(&budget); // id 1003, sentinels 1004 and 1005
    parent->SetNumber("10");
    parent->SetDescription("Gear");
    budget.GetTopLevel()->Insert(parent);
    auto* leaf = new CBudgetLeafAcct(&budget); // 1006
    leaf->SetNumber("05");
    leaf->SetDescription("Truck");
    leaf->AddFringeName("FICA");
    auto* flat = new CBudgetFlatComponent(&budget);
    flat->m_amount = "@Crew*500";
    leaf->Components().Insert(flat);
    parent->GetChildList()->Insert(leaf);
    auto* sum = new CBudgetSumAcct(&budget); // 1007
    sum->SetDescription("TOTAL");
    sum->m_mode = CBudgetSumAcct::MODE_RUNNING;
    budget.GetTopLevel()->Insert(sum);
}

// The bytes follow the nesting of the budget: a list gives its count, then a type byte and a
// record for each account, and the array blocks of a list and its owner come after the children.
// Flag 0x04 stands on the two top-level accounts and not on the detail line inside the parent.
Bytes SmallBytes(bool withIds)
{
    Bytes b;
    b.I(1).S("FICA").S("").D(0.0765).I(64500).B(1).Ext();          // fringes
    // The count is 1 although the budget also has nine hardwired tokens: those are not stored.
    b.I(1).S("@Crew").S("crew").S("3").Ext().Ext();                 // formula tokens
    b.Acct({}, "", "", 0x02, 1000, withIds).I(2);                   // root and its two children
    b.B(3).Acct({}, "10", "Gear", 0x06, 1003, withIds).I(1);        // the parent
    b.B(7).Acct({"FICA"}, "05", "Truck", 0x00, 1006, withIds);      // its detail line
    b.I(1).B(4).S("").Ext().S("AMT").S("@Crew*500").Ext().Ext();     // one flat component
    b.Ext();                                                        // end of the detail line
    b.Ext().Ext();                                                  // the parent's list and block
    b.B(8).Acct({}, "", "TOTAL", 0x04, 1007, withIds).I(1).Ext();   // the running total
    b.Ext().Ext();                                                  // root list, root
    b.Ext();                                                        // the budget
    return b;
}

} // namespace

TEST(CBudgetSerialize, SmallBudget_WritesTheGoldenBytesAndReadsThemBack)
{
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget(); // root 1000, sentinels 1001 and 1002
    BuildSmall(budget);
    const std::vector<BYTE> expected = SmallBytes(true).v;
    EXPECT_EQ(StoreObject(budget), expected);

    FakeDocument other;
    // A different starting id makes sure that the ids compared below were read from the bytes and
    // not handed out again by chance.
    other.nextId = 5000;
    CBudget& loaded = other.AddUnit("First Unit").Budget();
    LoadObject(loaded, expected);
    EXPECT_EQ(StoreObject(loaded), expected);
    EXPECT_EQ(loaded.GetTopLevel()->GetFirst()->GetSerialId(), 1003);
    // Nine hardwired tokens, which the new budget already had, plus the one loaded.
    EXPECT_EQ(loaded.GetTokenList()->GetCount(), 10);
    loaded.ReevaluateTokens();
    // @Crew is 3, so the flat component gives 3 x 500; the running total shows the same sum but
    // adds nothing to the root.
    EXPECT_EQ(loaded.GetRoot()->GetTotal(), 1500);
    EXPECT_FALSE(loaded.IsCorrupt());
}

TEST(CBudgetSerialize, SchemaFour_ReadsNoIdsAndKeepsTheConstructedOnes)
{
    FakeDocument doc;
    doc.nextId = 7000;
    CBudget& budget = doc.AddUnit("First Unit").Budget(); // 7000-7002
    // The last argument is the schema. These bytes leave out every account id, so a reader that
    // still expected them would get out of step at the root record.
    LoadObject(budget, SmallBytes(false).v, 4);
    const CBudgetAcct* parent = budget.GetTopLevel()->GetFirst();
    EXPECT_EQ(parent->GetSerialId(), 7003);
    EXPECT_EQ(parent->GetDescription(), "Gear");
    EXPECT_EQ(budget.GetFringes().size(), 1u);
}

TEST(CBudgetSerialize, DefaultChart_RoundTripsByteForByte)
{
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget();
    doc.AddUnit("Second Unit");
    // Activating an empty budget builds the default chart, which gives the test a large budget to
    // store.
    budget.Activate();
    budget.Deactivate();
    const std::vector<BYTE> bytes = StoreObject(budget);

    FakeDocument other;
    CBudget& loaded = other.AddUnit("First Unit").Budget();
    // This budget is never activated, so its accounts and fringes can come only from the bytes.
    LoadObject(loaded, bytes);
    EXPECT_EQ(StoreObject(loaded), bytes);
    EXPECT_EQ(loaded.GetTopLevel()->GetCount(true), 51);
    EXPECT_EQ(loaded.GetFringes().size(), 12u);
    EXPECT_FALSE(loaded.IsCorrupt());
}

TEST(CBudgetSerialize, Loading_TakesStoredFlagsButNotTheComputedBits)
{
    Bytes b = SmallBytes(true);
    // The detail line's flags: excluded, top level (wrongly) and a bit of another version.
    const std::string truck = "\x05Truck"; // the flags follow the description
    // The length byte is part of the pattern, and the hex escape ends at the T because that is no
    // hex digit.
    const auto found = std::search(b.v.begin(), b.v.end(), truck.begin(), truck.end());
    ASSERT_NE(found, b.v.end());
    const size_t at = size_t(found - b.v.begin()) + truck.size();
    ASSERT_EQ(b.v[at], 0x00);
    b.v[at] = 0x05;
    // Second byte of the little-endian flags: together with the 0x05 before it they read 0x0105.
    // After loading 0x101 is left, as 0x04 is dropped and the unknown 0x100 is kept.
    b.v[at + 1] = 0x01;
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget();
    LoadObject(budget, b.v);
    CBudgetAcct* leaf = budget.GetTopLevel()->GetFirst()->GetChild(0, true);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->GetFlags(), 0x101u); // bit 2 as the list computes it
    EXPECT_EQ(leaf->GetTotal(), 0);
}

TEST(CBudgetSerialize, DamagedRecords_AreRefused)
{
    const std::vector<BYTE> good = SmallBytes(true).v;
    struct CASE {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<CASE> cases;
    {
        std::vector<BYTE> v = good;
        // The bytes end in two zero counts of four bytes each; cutting five leaves three bytes of
        // the first, so the read runs out within a number.
        v.resize(v.size() - 5);
        cases.push_back({"truncated", v});
    }
    {
        Bytes b;
        // An empty fringe list and an empty token list, each with its arrays, lead up to the root,
        // whose single child has the type in question.
        b.I(0).Ext().I(0).Ext().Acct({}, "", "", 2, 1000).I(1).B(10);
        cases.push_back({"unknown account type", b.v});
    }
    {
        Bytes b;
        b.I(0).Ext().I(0).Ext().Acct({}, "", "", 2, 1000).I(1).B(7).Acct({}, "", "", 0, 1).I(1).B(9);
        cases.push_back({"unknown component type", b.v});
    }
    {
        Bytes b;
        // Nothing follows the count, so it has to be refused as an archive error; any other
        // exception, such as a failed allocation, would not satisfy the check below.
        b.I(0x7fffffff);
        cases.push_back({"fringe count beyond the file", b.v});
    }
    {
        Bytes b;
        b.I(0).Ext().I(0).Ext().Acct({}, "", "", 2, 1000).I(-1);
        cases.push_back({"negative account count", b.v});
    }
    {
        // Parents nested far deeper than any chart: refused before the stack runs out.
        Bytes b;
        b.I(0).Ext().I(0).Ext().Acct({}, "", "", 2, 1000);
        for (int i = 0; i < 5000; ++i)
            b.I(1).B(3).Acct({}, "", "", 0, 1);
        cases.push_back({"nesting", b.v});
    }
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps a partly loaded budget from reaching the next one.
        FakeDocument doc;
        CBudget& budget = doc.AddUnit("First Unit").Budget();
        EXPECT_THROW(LoadObject(budget, c.bytes), CArchiveException);
    }
}
