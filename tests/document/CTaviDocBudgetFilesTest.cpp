// The budget files: each kind saves and loads back to the same budget; damaged and
// crafted files are refused whole, with a message, before anything changes.
#include "document/CTaviDoc.h"

#include "common/ArchiveHelpers.h"
#include "budget/BudgetFiles.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"
#include "tests/budget/ChartFigures.h"
#include "tests/production/ProductionTestSupport.h"
#include "tests/reports/WriterTestSupport.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using testsupport::StoreObject;
using chartfigures::Child;
using chartfigures::TopLevel;

namespace {

// Fixture on a new document with one cast member and a filled chart, as the load tests need real
// content to compare. No frame is set here. The "Per Diem" rate is there for the resource-cost
// file, which stores associated rates too.
struct BudgetFiles : ::testing::Test {
    BudgetFiles()
    {
        doc.OnNewDocument();
        cast = new CCharacterResource;
        cast->SetName(EF_NAME, "ANNA");
        cast->SetDailyRate(900);
        cast->SetAssocDailyRate("Per Diem", 60);
        doc.GetResourceList().AddElement(cast);
        Budget().Activate();
        chartfigures::PutLines(Budget(), *doc.GetUnit(1)->GetBudget());
        // Empties the history after the setup, so a test can check for a group count of 0 when no
        // load was accepted.
        doc.UndoFlushCue();
    }
    ~BudgetFiles() override
    {
        // A successful load puts another budget object in place of the first one, so the active
        // budget is asked for and not assumed to be the one activated in the constructor.
        if (CBudget* active = CBudget::GetActive())
            active->Deactivate();
    }

    CBudget& Budget() { return *doc.GetUnit(0)->GetBudget(); }
    // Only the budget is stored here; changes to the cast member's rates have to be checked
    // through its getters.
    std::vector<BYTE> Bytes() { return StoreObject(Budget()); }
    // Some tests write several files under one name before loading the first, so this relies on
    // each call giving a path of its own.
    std::string Path(const char* name) { return writertest::FreshPath(name); }
    // Writes a file through a store function.
    std::string File(const char* name, const std::function<void(CArchive&)>& store)
    {
        const std::string path = Path(name);
        StoreFileAtomically(path.c_str(), store);
        return path;
    }
    // A budget file built from a budget that the test shapes as no command would.
    std::string CraftedBudget(const std::function<void(CBudget&)>& shape)
    {
        // A separate budget that is never placed in the unit, so shaping it leaves the document's
        // own budget alone. The regular writer stores it, which means the tag and layout are
        // genuine and only the content breaks a rule.
        CBudget crafted(doc.GetUnit(0), &doc);
        shape(crafted);
        return File("crafted.bgt", [&](CArchive& ar) { StoreBudgetFile(ar, crafted); });
    }
    // Leaves a redo tail behind, so that a refused load can be seen keeping it.
    void MakeRedo()
    {
        // The rename is taken back at once, so the budget reads as before and just the one redo
        // group remains.
        ASSERT_TRUE(doc.DoCmdSetAcctDescription(TopLevel(Budget(), "Overhead"), "Overheads"));
        doc.OnEditUndo();
        ASSERT_EQ(doc.GetRedoGroupCount(), 1);
    }

    CTaviDoc doc;
    CCharacterResource* cast = nullptr;
};

// Builds a detail account with one flat component. The fields are set directly, past the checks of
// the commands, so the amount can be any text. The caller has to insert the returned account into
// a list.
CBudgetLeafAcct* FlatLine(CBudget& budget, const char* number, const char* amount)
{
    auto* line = new CBudgetLeafAcct(&budget);
    line->SetNumber(number);
    line->SetDescription("Line");
    auto* flat = new CBudgetFlatComponent(&budget);
    flat->m_amount = amount;
    line->Components().Insert(flat);
    return line;
}

} // namespace

TEST_F(BudgetFiles, EachKind_SavesAndLoadsBackToTheSameBudget)
{
    // Answers OK to the question that loading a table asks; any other answer could stop the load
    // before it replaced the account.
    MessageRecorder messages(IDOK);
    // A whole budget.
    const std::vector<BYTE> original = Bytes();
    // Kept to compare identity and not just content: undo must put this very object back, so the
    // load may not destroy it.
    CBudget* old = &Budget();
    const std::string bgt = Path("whole.bgt");
    doc.SaveBudgetFile(bgt.c_str(), Budget());
    CBudget* loaded = doc.LoadBudget(&Budget(), bgt.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(&Budget(), loaded);
    // The replaced budget was the active one, and that role has to pass to the loaded budget.
    EXPECT_TRUE(loaded->IsActive());
    EXPECT_TRUE(Bytes() == original);
    chartfigures::ExpectTotals(*loaded);
    // Undo brings the earlier budget object back; redo the loaded one.
    doc.OnEditUndo();
    EXPECT_EQ(&Budget(), old);
    doc.OnEditRedo();
    EXPECT_EQ(&Budget(), loaded);

    // A table: a top-level account with its subtree, over an account with children.
    CBudgetAcct* camera = TopLevel(Budget(), "Camera Department");
    const std::vector<BYTE> table = StoreObject(*camera);
    const std::string btb = Path("camera.btb");
    doc.SaveTableFile(btb.c_str(), *static_cast<CBudgetParentAcct*>(camera));
    // The load replaces the account object, so the old pointer is no use for finding its place
    // afterwards. The next account stays, and must still follow the new one.
    CBudgetAcct* follower = Budget().GetTopLevel()->GetNext(camera);
    CBudgetParentAcct* replaced = doc.LoadTable(camera, btb.c_str());
    ASSERT_NE(replaced, nullptr);
    // The message gives the full number: the top-level account's own two digits followed by 00, so
    // 29 reads as 2900.
    EXPECT_EQ(messages.Last(), "This operation will overwrite account 2900 and all its children.");
    EXPECT_EQ(Budget().GetTopLevel()->GetNext(replaced), follower);
    EXPECT_EQ(StoreObject(*replaced), table);
    EXPECT_FALSE(Budget().IsCorrupt());

    // Tokens, merged back over a budget that lost them.
    doc.DoCmdAddToken(&Budget(), "Crew", "@Crew", "12", nullptr);
    doc.DoCmdAddToken(&Budget(), "Weeks", "@Weeks", "(@ShootDays+4)/5", nullptr);
    const std::vector<BYTE> withTokens = Bytes();
    const std::string btk = Path("tokens.btk");
    doc.SaveTokenFile(btk.c_str(), Budget());
    // Gives "@Crew" another value than the file has, 14 against 12. Merging must bring back 12 and
    // leave "@Weeks" as a single token, since the bytes have to match again.
    doc.DoCmdEditToken(&Budget(), Budget().GetTokenList()->Find("@Crew"), "Crew", "@Crew", "14");
    // The callback supplies the choice between merging and overwriting that a user would otherwise
    // make.
    ASSERT_TRUE(doc.LoadTokens(&Budget(), btk.c_str(), [] { return int(CTaviDoc::BUDGET_LOAD_MERGE); }));
    EXPECT_TRUE(Bytes() == withTokens);
    EXPECT_EQ(Budget().GetTokenList()->Find("@Crew")->GetValue(), 12);

    // Fringes; overwriting drops the ones the file lacks.
    const std::string bfr = Path("fringes.bfr");
    doc.SaveFringeFile(bfr.c_str(), Budget());
    // One changed fringe and one that the file doesn't know: overwriting must restore the first
    // and remove the second. Merging would leave "Local 600" behind and the bytes would differ.
    doc.DoCmdEditFringe(Budget().FindFringe("SAG"), "SAG", "", 0.2, 0);
    doc.DoCmdAddFringe(&Budget(), "Local 600", "", 0.05, 0, nullptr);
    ASSERT_TRUE(doc.LoadFringes(&Budget(), bfr.c_str(), [] { return int(CTaviDoc::BUDGET_LOAD_OVERWRITE); }));
    EXPECT_TRUE(Bytes() == withTokens);

    // Resource costs: the primary rates and the associated ones.
    const std::string rsc = Path("costs.rsc");
    doc.SaveResourceCostFile(rsc.c_str());
    // Set directly and so not recorded, which leaves the load as the newest group. Undoing it
    // therefore gives 1 and 2, the values just before the load, and not the original 900 and 60.
    cast->SetDailyRate(1);
    cast->SetAssocDailyRate("Per Diem", 2);
    EXPECT_TRUE(doc.LoadResourceCosts(rsc.c_str()));
    EXPECT_EQ(cast->Info().dailyRate, 900);
    EXPECT_EQ(cast->GetAssocDailyRate("Per Diem"), 60);
    doc.OnEditUndo();
    EXPECT_EQ(cast->Info().dailyRate, 1);
    EXPECT_EQ(cast->GetAssocDailyRate("Per Diem"), 2);
}

// A fringe file whose name differs only in letter case updates the fringe; its accounts
// keep it.
TEST_F(BudgetFiles, FringeFile_CaseOnlyDifferenceKeepsTheFringeOnItsAccounts)
{
    // Serves only to write the file and is never placed in the unit, so its lower-case fringe
    // reaches the document's budget through the load alone.
    CBudget other(doc.GetUnit(0), &doc);
    FRINGE* fica = other.CreateFringe("fica", "", 0.08, 70000);
    other.InsertFringe(fica);
    const std::string path = File("case.bfr", [&](CArchive& ar) { StoreFringeFile(ar, other); });
    CBudgetAcct* writer = Child(TopLevel(Budget(), "Screenplay, Story & Rights"), "15");
    const LONGLONG before = TopLevel(Budget(), "Above-the-Line Fringes")->GetTotal();
    ASSERT_TRUE(doc.LoadFringes(&Budget(), path.c_str(), [] { return int(CTaviDoc::BUDGET_LOAD_MERGE); }));
    // Looked up in capitals although the name now has the file's spelling, because the lookup
    // ignores case.
    FRINGE* loaded = Budget().FindFringe("FICA");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, "fica");
    EXPECT_TRUE(writer->AppliesFringe(loaded->name));
    // The new share is 8 percent of the 70000 ceiling, 5600, in place of the 4934 that FICA came
    // to before. Had the account lost the fringe, the total would have dropped by 4934 with
    // nothing added.
    EXPECT_EQ(TopLevel(Budget(), "Above-the-Line Fringes")->GetTotal(), before - 4934 + 5600);
    // The count shows that the existing fringe was updated and no second one added beside it.
    EXPECT_EQ(Budget().GetFringes().size(), 12u);
}

// Old tags mean schema 2: no extension blocks, no account ids. The file, field by field:
// no fringes, no tokens, the root (no fringe names, number, description, flags) with one
// detail account "10" holding one flat component of 700.
TEST_F(BudgetFiles, OldTag_ReadsAsSchema2)
{
    // The bytes are laid out by hand and not by the regular writer, so a change to the writer
    // can't quietly change what this test reads.
    Golden file;
    file.Str("BgtAccts").Int(0).Int(0);
    file.Word(0).Str("").Str("").Int(0);
    file.Int(1).Byte(CBudgetAcct::TYPE_LEAF).Word(0).Str("10").Str("Line").Int(0);
    // The amount is stored as text, like any formula, and must evaluate to the total of 700
    // checked below.
    file.Int(1).Byte(CBudgetComponent::TYPE_FLAT).Str("").Str("AMT").Str("700");
    const std::string path = Path("old.bgt");
    testenv::WriteFile(path, file.bytes);
    CBudget* loaded = doc.LoadBudget(&Budget(), path.c_str());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetTopLevel()->GetCount(true), 1);
    // The account's own number is 10; at top level the full number adds 00.
    EXPECT_EQ(loaded->GetTopLevel()->GetFirst()->GetFullNumber(), "1000");
    EXPECT_EQ(loaded->GetTopLevel()->GetFirst()->GetTotal(), 700);
}

// The files are all written first, then loaded one after another into the same document. Every
// refusal must leave the same budget object, bytes, undo cursor and redo group, so a load has to
// check the whole file before it touches anything.
TEST_F(BudgetFiles, DamagedOrCrafted_RefusedWholeBeforeAnythingChanges)
{
    // A good budget file to cut short at every length.
    const std::string good = Path("good.bgt");
    doc.SaveBudgetFile(good.c_str(), Budget());
    const std::vector<BYTE> goodBytes = testenv::ReadFile(good);

    struct CASE {
        const char* name;
        std::string path;
        const char* message; // null: the archive's message about the file
    };
    std::vector<CASE> cases;
    // A token file under the extension of a budget file: the kind is judged by the tag inside, not
    // by the name.
    cases.push_back({"another kind", File("tokens.bgt", [&](CArchive& ar) { StoreTokenFile(ar, *Budget().GetTokenList()); }),
                     BudgetFileKinds[BFK_ACCOUNTS].notThisKind});
    // Three cuts: after 12 bytes, after a third, and one byte short of the end. The last shows
    // that a file is refused even when nearly everything in it could be read.
    for (size_t cut : {size_t(12), goodBytes.size() / 3, goodBytes.size() - 1}) {
        const std::string path = Path("cut.bgt");
        testenv::WriteFile(path, std::vector<BYTE>(goodBytes.begin(), goodBytes.begin() + long(cut)));
        cases.push_back({"truncated", path, nullptr});
    }
    cases.push_back({"out of order", CraftedBudget([](CBudget& b) {
                         b.GetTopLevel()->Insert(FlatLine(b, "20", "1"));
                         b.GetTopLevel()->Insert(FlatLine(b, "10", "2"));
                     }), nullptr});
    cases.push_back({"duplicate numbers", CraftedBudget([](CBudget& b) {
                         b.GetTopLevel()->Insert(FlatLine(b, "10", "1"));
                         // Inserted with the letter o so that the two numbers differ at first,
                         // then renamed to 10 once it is in the list. The duplicate thus comes
                         // about without the insert having to place two equal numbers.
                         b.GetTopLevel()->Insert(FlatLine(b, "1o", "2"));
                         b.GetTopLevel()->GetFirst()->GetNextAcct()->SetNumber("10");
                     }), nullptr});
    cases.push_back({"resource account at top level", CraftedBudget([](CBudget& b) {
                         auto* r = new CBudgetResourceAcct(&b);
                         r->SetNumber("13");
                         r->m_category = "Cast";
                         b.GetTopLevel()->Insert(r);
                     }), nullptr});
    // Each account becomes the parent of the next, giving a chain 40 deep. The numbers don't
    // clash, because each 10 stands alone in its own list.
    cases.push_back({"nested too deep", CraftedBudget([](CBudget& b) {
                         CBudgetAcct* parent = b.GetRoot();
                         for (int i = 0; i < 40; ++i) {
                             auto* child = new CBudgetParentAcct(&b);
                             child->SetNumber("10");
                             parent->GetChildList()->Insert(child);
                             parent = child;
                         }
                     }), nullptr});
    // A parser that calls itself for each bracket would go 100,000 levels deep and could exhaust
    // the stack, so the reader has to refuse the text before that.
    cases.push_back({"formula of 100,000 (", CraftedBudget([](CBudget& b) {
                         b.GetTopLevel()->Insert(FlatLine(b, "10", std::string(100000, '(').c_str()));
                     }), nullptr});
    // Comparisons with NaN are false, so a test for "below the minimum or above the maximum" would
    // let it through; it has to be ruled out on its own.
    cases.push_back({"percent not a number", CraftedBudget([](CBudget& b) {
                         b.InsertFringe(b.CreateFringe("X", "", std::nan(""), 0));
                     }), nullptr});
    // Names F0 to F99 make 100 distinct fringes, one more than the limit, so the count is the
    // reason for refusal and not a repeated name.
    cases.push_back({"more than 99 fringes", CraftedBudget([](CBudget& b) {
                         for (int i = 0; i < 100; ++i)
                             b.InsertFringe(b.CreateFringe(CString::Formatted("F%d", i), "", 0.01, 0));
                     }), nullptr});
    // Giving the built-in token a formula gets it stored, as only formula tokens are written. A
    // file must not be able to redefine it.
    cases.push_back({"hardwired token", CraftedBudget([](CBudget& b) {
                         b.GetTokenList()->Find("@ShootDays")->SetFormula("5");
                     }), nullptr});

    // Called after the files are written and before the state is noted, so the comparison below
    // includes the redo group.
    MakeRedo();
    const std::vector<BYTE> before = Bytes();
    CBudget* budget = &Budget();
    const int cursor = doc.GetUndoCursor();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        EXPECT_EQ(doc.LoadBudget(&Budget(), c.path.c_str()), nullptr);
        // Exactly one message for each file: neither a silent refusal nor a second report of the
        // same failure.
        ASSERT_EQ(messages.texts.size(), 1u);
        // Without a fixed text, the message must be one of two, about an unexpected end of file or
        // an unexpected format, followed by the path. Which one is taken from the message itself,
        // so either passes.
        if (c.message)
            EXPECT_EQ(messages.Last(), c.message);
        else
            EXPECT_EQ(messages.Last(), "Unexpected " + CString(messages.Last().find("end of file") != std::string::npos ? "end of file while reading " : "file format in ") + c.path.c_str() + ".");
        EXPECT_EQ(&Budget(), budget);
        EXPECT_TRUE(Bytes() == before);
        EXPECT_EQ(doc.GetUndoCursor(), cursor);
        EXPECT_EQ(doc.GetRedoGroupCount(), 1) << "the redo history stays";
    }
}

TEST_F(BudgetFiles, OtherKinds_RefuseDamageAndLimits)
{
    // Answers OK throughout, so a refusal below can't be put down to a declined question.
    MessageRecorder messages(IDOK);
    const std::vector<BYTE> before = Bytes();
    // A token file that names a hardwired token.
    CExpTokenList crafted;
    crafted.Insert(crafted.Create("@ShootDays", "", "5"));
    const std::string btk = File("hard.btk", [&](CArchive& ar) { StoreTokenFile(ar, crafted); });
    EXPECT_FALSE(doc.LoadTokens(&Budget(), btk.c_str()));
    // A table holding a fringe account, which only stands at top level.
    CBudgetParentAcct table(&Budget());
    // Made through the document's own helper and not the command, so it can be placed under an
    // ordinary parent.
    auto* fringes = doc.CreateFringeAcct(&Budget(), "19", "Fringes");
    table.GetChildList()->Insert(fringes);
    const std::string btb = File("fringe.btb", [&](CArchive& ar) { StoreTableFile(ar, table); });
    EXPECT_FALSE(doc.LoadTable(TopLevel(Budget(), "Overhead"), btb.c_str()));
    // Fringes that would take the budget past 99.
    CBudget many(doc.GetUnit(0), &doc);
    // The file alone stays under the limit with 90 fringes. Only together with the 12 already in
    // the budget, 102 in all, does it go past 99, so the check has to count both.
    for (int i = 0; i < 90; ++i)
        many.InsertFringe(many.CreateFringe(CString::Formatted("F%d", i), "", 0.01, 0));
    const std::string bfr = File("many.bfr", [&](CArchive& ar) { StoreFringeFile(ar, many); });
    EXPECT_FALSE(doc.LoadFringes(&Budget(), bfr.c_str()));
    EXPECT_EQ(messages.Last(), FringeLimitMessage);
    // A resource-cost file claiming more categories than a document has.
    const std::string rsc = File("bad.rsc", [&](CArchive& ar) {
        // A valid tag followed by a count and nothing more. The count has to be checked against
        // the document before it is used to read or reserve entries.
        WriteFileTag(ar, "ResCosts2", 5);
        ar << int(100000);
    });
    EXPECT_FALSE(doc.LoadResourceCosts(rsc.c_str()));
    // Files of other kinds.
    EXPECT_FALSE(doc.LoadTokens(&Budget(), bfr.c_str()));
    // The fringe file was refused above for its contents, yet here the message is about its kind:
    // the tag is checked before anything else in the file. The same holds for the token file
    // loaded as fringes.
    EXPECT_EQ(messages.Last(), BudgetFileKinds[BFK_TOKENS].notThisKind);
    EXPECT_FALSE(doc.LoadFringes(&Budget(), btk.c_str()));
    EXPECT_EQ(messages.Last(), BudgetFileKinds[BFK_FRINGES].notThisKind);
    EXPECT_TRUE(Bytes() == before);
    // The setup left the history empty, so 0 shows that none of the refused loads recorded a
    // group, not even an empty one.
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
}
