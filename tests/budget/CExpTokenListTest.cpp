/*
 * Covers the list that owns a budget's named tokens: lookup, ordering, evaluation, copying and
 * storage. A token is either a plain value or a formula that may name other tokens, and its state
 * tells whether it is a value, waiting for evaluation, valid or failed with a parser error code.
 * ReevaluateAll needs a parser bound to the same list, because formulas find their tokens through
 * it. Create only makes a token; Insert puts it in the list, which then counts a reference to it.
 */
#include "budget/CExpParser.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "platform/base/Exceptions.h"
#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::LoadObject;
using testsupport::StoreObject;

namespace {

// A null formula makes a plain value token. Create answers null for a name already taken and
// Insert ignores null, so a duplicate name would leave the list unchanged and return null.
CExpToken* Add(CExpTokenList& list, const char* name, const char* formula)
{
    CExpToken* token = list.Create(name, "", formula);
    list.Insert(token);
    return token;
}

std::vector<BYTE> Bytes(std::initializer_list<int> b) { return std::vector<BYTE>(b.begin(), b.end()); }

// Writes one length byte and then the characters without a terminator, which fits only short
// strings such as those used here.
void AppendString(std::vector<BYTE>& v, const std::string& s)
{
    v.push_back(BYTE(s.size()));
    v.insert(v.end(), s.begin(), s.end());
}

void AppendZeros(std::vector<BYTE>& v, int n) { v.insert(v.end(), size_t(n), 0); }

std::vector<std::string> Names(const CExpTokenList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i)->Name().GetString());
    return names;
}

} // namespace

// The tokens stand in the reverse of the order they need: @Total comes first but depends on @Crew,
// which depends on @Base at the end. The values follow as 8, 8+2 = 10 and 10*5 = 50.
TEST(CExpTokenList, ReevaluateAll_EvaluatesInDependencyOrder)
{
    CExpTokenList list;
    CExpParser parser;
    parser.SetTokenList(&list);
    CExpToken* total = Add(list, "@Total", "@Crew*@Days");
    CExpToken* crew = Add(list, "@Crew", "@Base+2");
    CExpToken* days = Add(list, "@Days", nullptr);
    CExpToken* base = Add(list, "@Base", "8");
    days->SetValue(5);

    list.ReevaluateAll(parser);
    EXPECT_EQ(base->GetValue(), 8);
    EXPECT_EQ(crew->GetValue(), 10);
    EXPECT_EQ(total->GetValue(), 50);
    for (const CExpToken* t : {total, crew, base})
        EXPECT_EQ(t->GetState(), CExpToken::STATE_VALID);
    // A plain value has no formula to evaluate, so its state stays STATE_VALUE instead of becoming
    // valid.
    EXPECT_EQ(days->GetState(), CExpToken::STATE_VALUE);

    // A new plain value reaches the tokens that depend on it.
    days->SetValue(6);
    // Tokens already valid are computed again, otherwise @Total would stay at 50 instead of 10*6 =
    // 60.
    list.ReevaluateAll(parser);
    EXPECT_EQ(total->GetValue(), 60);
}

// Three shapes are covered: two tokens naming each other, one naming itself, and @User, which is
// on no cycle but depends on one.
TEST(CExpTokenList, Cycles_AreReportedNotLooped)
{
    CExpTokenList list;
    CExpParser parser;
    parser.SetTokenList(&list);
    CExpToken* a = Add(list, "@A", "@B+1");
    CExpToken* b = Add(list, "@B", "@A*2");
    CExpToken* self = Add(list, "@Self", "@Self+1");
    CExpToken* user = Add(list, "@User", "@A+100");

    list.ReevaluateAll(parser);
    // Every token on or behind a cycle fails: none counts a silent 0.
    for (const CExpToken* t : {a, b, self, user}) {
        SCOPED_TRACE(t->Name().GetString());
        EXPECT_EQ(t->GetState(), CExpParser::ERR_CIRCULAR);
        EXPECT_EQ(t->GetValue(), 0);
    }
    // A formula naming a failed token fails too.
    int value = -1;
    // The formula itself is fine; its error is taken from the state of @A, and the result is reset
    // from -1 to 0.
    EXPECT_FALSE(parser.Evaluate("@A+1", value));
    EXPECT_EQ(parser.GetError(), CExpParser::ERR_CIRCULAR);
    EXPECT_EQ(value, 0);
}

TEST(CExpTokenList, ErrorStateToken_FailsTheFormulasThatNameIt)
{
    // Guards against a token that failed to evaluate counting as 0 in other formulas.
    CExpTokenList list;
    CExpParser parser;
    parser.SetTokenList(&list);
    CExpToken* user = Add(list, "@User", "@Bad+1");
    CExpToken* bad = Add(list, "@Bad", "10/0");
    // @User is listed before @Bad, so the failure must reach it whatever the list order. It takes
    // over the same error code, not a general one.
    list.ReevaluateAll(parser);
    EXPECT_EQ(bad->GetState(), CExpParser::ERR_DIVIDE_BY_ZERO);
    EXPECT_EQ(user->GetState(), CExpParser::ERR_DIVIDE_BY_ZERO);
    EXPECT_EQ(user->GetValue(), 0);

    // A failure isn't permanent: after the new formula the next pass gives 10/2 = 5 for @Bad and
    // 5+1 = 6 for @User, and clears the error state of both.
    bad->SetFormula("10/2");
    list.ReevaluateAll(parser);
    EXPECT_EQ(user->GetValue(), 6);
    EXPECT_EQ(user->GetState(), CExpToken::STATE_VALID);
}

TEST(CExpTokenList, LongChain_EndsWithoutExhaustingTheStack)
{
    // Guards against a stack overflow on a token file whose tokens name each other in
    // a long chain: every token ends evaluated, valid or refused.
    CExpTokenList list;
    CExpParser parser;
    parser.SetTokenList(&list);
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        const CString name = CString::Formatted("@T%d", i);
        // Each token names the next one and the last is the literal 1, so evaluating @T0 first
        // would have to descend through all 3000. The temporary string lives until the end of the
        // statement, which keeps its pointer valid during the call.
        Add(list, name, i + 1 < n ? CString::Formatted("@T%d+1", i + 1).GetString() : "1");
    }
    list.ReevaluateAll(parser);
    for (int i = 0; i < n; ++i) {
        const BYTE state = list.GetAt(i)->GetState();
        ASSERT_TRUE(state == CExpToken::STATE_VALID || state == CExpParser::ERR_TOO_LONG) << i;
    }
    // The end of the chain is short enough to need no deep descent, so these two must be valid: 1,
    // and 1+1 = 2.
    EXPECT_EQ(list.GetAt(n - 1)->GetValue(), 1);
    EXPECT_EQ(list.GetAt(n - 2)->GetValue(), 2);
}

// Both lookups must treat names alike, since formulas resolve a token with Find while its place in
// the list comes from IndexOf. Only whole names match: "@Shoo" finds nothing although two names
// begin with it.
TEST(CExpTokenList, Find_AndIndexOf_IgnoreCaseAndAgree)
{
    CExpTokenList list;
    Add(list, "@ShootDays", nullptr);
    Add(list, "@\xC9t\xE9", nullptr); // @Été
    Add(list, "@Shoot", nullptr);

    EXPECT_EQ(list.Find("@shootdays"), list.GetAt(0));
    // The length limits the text compared, so a name can be looked up inside a formula: 10
    // characters of "@SHOOTDAYS*2" stop before the operator, and 6 of "@ShootDays" leave "@Shoot",
    // the third token.
    EXPECT_EQ(list.Find("@SHOOTDAYS*2", 10), list.GetAt(0));
    EXPECT_EQ(list.Find("@ShootDays", 6), list.GetAt(2));
    EXPECT_EQ(list.Find("@ShootDaysX"), nullptr);
    EXPECT_EQ(list.Find("@Shoo"), nullptr);
    // Accented letters fold too, so a formula finds the token the workbook refers to.
    EXPECT_EQ(list.Find("@\xE9T\xC9"), list.GetAt(1));
    EXPECT_EQ(list.IndexOf("@\xE9T\xC9"), 1);
    EXPECT_EQ(list.IndexOf("@SHOOT"), 2);
    EXPECT_EQ(list.IndexOf("@None"), -1);
    // An index past the end gives null, as does asking for the token after the last one.
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetNextToken(list.GetAt(1)), list.GetAt(2));
    EXPECT_EQ(list.GetNextToken(list.GetAt(2)), nullptr);
}

// Names are compared without regard to case, so "@RATE" is refused beside "@Rate". A new formula
// token starts dirty until it is evaluated.
TEST(CExpTokenList, Create_RefusesTakenNames)
{
    CExpTokenList list;
    Add(list, "@Rate", nullptr);
    EXPECT_EQ(list.Create("@RATE", "again"), nullptr);
    CExpToken* plain = list.Create("@Crew", "crew size");
    EXPECT_EQ(plain->GetState(), CExpToken::STATE_VALUE);
    EXPECT_EQ(plain->GetDescription(), "crew size");
    CExpToken* formula = list.Create("@Fee", nullptr, "2*@Rate");
    EXPECT_EQ(formula->GetState(), CExpToken::STATE_DIRTY);
    EXPECT_EQ(formula->GetDescription(), "");
    EXPECT_EQ(list.GetCount(), 1);
    // Neither token was inserted, as the count of 1 shows, so the test still owns them.
    delete plain;
    delete formula;

    EXPECT_TRUE(list.SetValueOf("@rate", 7));
    EXPECT_FALSE(list.SetValueOf("@Missing", 7));
    EXPECT_EQ(list.GetAt(0)->GetValue(), 7);
}

TEST(CExpTokenList, InsertRemoveAndMove_KeepOrderAndReferences)
{
    CExpTokenList list;
    CExpToken* a = Add(list, "@A", "1");
    CExpToken* c = Add(list, "@C", "3");
    CExpToken* b = list.Create("@B", "", "2");
    // The second argument is the token to insert before, so @B lands between @A and @C.
    list.Insert(b, c);
    list.Insert(nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"@A", "@B", "@C"}));
    EXPECT_EQ(b->GetOwner(), &list);

    EXPECT_FALSE(list.MoveUp(a));
    EXPECT_FALSE(list.MoveDown(c));
    // Moving at the ends of the list is refused. From A, B, C the first move gives B, A, C and the
    // second B, C, A.
    EXPECT_TRUE(list.MoveDown(a));
    EXPECT_TRUE(list.MoveUp(c));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"@B", "@C", "@A"}));

    // A removed token lives on for whoever keeps it.
    EXPECT_TRUE(list.Remove(c));
    EXPECT_FALSE(list.Remove(c));
    EXPECT_FALSE(list.MoveUp(c));
    // Remove drops the list's reference and clears the owner but doesn't delete the token, even at
    // a count of 0; its formula can still be read.
    EXPECT_EQ(c->GetRefCount(), 0);
    EXPECT_EQ(c->GetOwner(), nullptr);
    EXPECT_EQ(c->GetFormula(), "3");
    delete c;

    // A token that another list holds survives this list's RemoveAll.
    CExpTokenList other;
    // @A now sits in two lists with a count of 2. RemoveAll takes one reference away, and the
    // remaining one keeps the token alive.
    other.Insert(a);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(other.GetAt(0), a);
}

// State and value are copied along with the texts, so the copy shows 42 without being evaluated
// again. The copied token belongs to the new list and has a single reference of its own.
TEST(CExpTokenList, CopyFrom_AppendsIndependentCopies)
{
    CExpTokenList source;
    CExpParser parser;
    parser.SetTokenList(&source);
    Add(source, "@A", "6*7")->SetDescription("answer");
    source.ReevaluateAll(parser);

    CExpTokenList copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetCount(), 1);
    CExpToken* t = copy.GetAt(0);
    EXPECT_NE(t, source.GetAt(0));
    EXPECT_EQ(t->GetName(), "@A");
    EXPECT_EQ(t->GetDescription(), "answer");
    EXPECT_EQ(t->GetState(), CExpToken::STATE_VALID);
    EXPECT_EQ(t->GetValue(), 42);
    EXPECT_EQ(t->GetRefCount(), 1);
    EXPECT_EQ(t->GetOwner(), &copy);
}

TEST(CExpTokenList, Serialize_StoresFormulaTokensOnly)
{
    CExpTokenList list;
    Add(list, "@ShootDays", nullptr)->SetValue(20);
    CExpToken* rate = Add(list, "@Rate", "150");
    rate->SetDescription("Day rate");
    Add(list, "@Crew", "@Rate/15");

    // The leading count is 2, not 3, because the plain value @ShootDays isn't stored. Each token
    // writes its name, description and formula, then an extension block of 8 zero bytes; the final
    // 16 are the last token's block followed by the list's own.
    std::vector<BYTE> golden = Bytes({2, 0, 0, 0});
    AppendString(golden, "@Rate");
    AppendString(golden, "Day rate");
    AppendString(golden, "150");
    AppendZeros(golden, 8);
    AppendString(golden, "@Crew");
    AppendString(golden, "");
    AppendString(golden, "@Rate/15");
    AppendZeros(golden, 16);
    EXPECT_EQ(StoreObject(list), golden);

    // Loading merges into a list that already holds its hardwired tokens.
    CExpTokenList loaded;
    // This value differs from the 20 in the stored list on purpose: it must still be 30 after
    // loading, since the file holds nothing for it.
    Add(loaded, "@ShootDays", nullptr)->SetValue(30);
    Add(loaded, "@RATE", "1");
    // A stored token replaces the one of the same name in place, ignoring case: @RATE at index 1
    // becomes @Rate with formula 150, while the unknown @Crew is appended and waits for
    // evaluation.
    LoadObject(loaded, golden);
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"@ShootDays", "@Rate", "@Crew"}));
    EXPECT_EQ(loaded.GetAt(0)->GetValue(), 30);
    EXPECT_EQ(loaded.GetAt(1)->GetFormula(), "150");
    EXPECT_EQ(loaded.GetAt(1)->GetDescription(), "Day rate");
    EXPECT_EQ(loaded.GetAt(2)->GetState(), CExpToken::STATE_DIRTY);
    EXPECT_EQ(StoreObject(loaded), golden);

    // Schema 3 files carry no extension blocks.
    std::vector<BYTE> old = Bytes({1, 0, 0, 0});
    AppendString(old, "@Fee");
    AppendString(old, "");
    AppendString(old, "9");
    CExpTokenList fromOld;
    // The last argument is the schema number. With 3 the loader must not look for extension
    // blocks, or it would read past the end of this stream.
    LoadObject(fromOld, old, 3);
    EXPECT_EQ(Names(fromOld), (std::vector<std::string>{"@Fee"}));
}

// Every kind of damage must end in an archive exception, whether the count, a string or a block is
// at fault. The third case announces a name of 5 characters and supplies 2; the last has a count
// of 0, so its remaining six bytes are the list's own block.
TEST(CExpTokenList, Serialize_RefusesDamage)
{
    const std::vector<std::vector<BYTE>> damaged = {
        Bytes({0xFF, 0xFF, 0xFF, 0x7F}),       // a count beyond the stream
        Bytes({0xFF, 0xFF, 0xFF, 0xFF}),       // a negative count
        Bytes({1, 0, 0, 0, 5, '@', 'R'}),      // a name cut short
        Bytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0}), // an extension block cut short
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        CExpTokenList list;
        EXPECT_THROW(LoadObject(list, damaged[i]), CArchiveException);
    }
}
