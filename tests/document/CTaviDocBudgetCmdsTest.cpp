// The budget commands on the default chart: each, undone and redone, gives back the same
// budget byte for byte; their checks, questions and messages.
#include "document/CTaviDoc.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"
#include "tests/budget/ChartFigures.h"
#include "tests/document/DocTestFakes.h"
#include "tests/production/ProductionTestSupport.h"
#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using testsupport::StoreObject;
using chartfigures::Child;
using chartfigures::TopLevel;

namespace {

// Fixture on a new document with one principal cast member at 900 a day and a chart filled with
// lines. Tests build on the state left by their earlier steps, and pass their commands as lambdas
// to ExpectUndoable or ExpectRefused, which compare the stored bytes around the call.
struct BudgetCommands : ::testing::Test {
    BudgetCommands()
    {
        // The frame pointer is static and shared by all documents, so it is set before the new
        // document is made and cleared again in the destructor.
        CTaviDoc::SetFrame(&frame);
        doc.OnNewDocument();
        // The fixture keeps this pointer for the whole test but never deletes it; after AddElement
        // the document's resource list holds the resource.
        cast = new CCharacterResource;
        cast->SetName(EF_NAME, "ANNA");
        cast->SetPlayerType(CCharacterResource::PLAYER_PRINCIPAL);
        cast->SetDailyRate(900);
        doc.GetResourceList().AddElement(cast);
        Budget().Activate();
        chartfigures::PutLines(Budget(), *doc.GetUnit(1)->GetBudget());
        // Drops whatever the setup recorded, so that an undo in a test can't reach back into the
        // setup.
        doc.UndoFlushCue();
    }
    ~BudgetCommands() override
    {
        // The active budget is global state that outlives the fixture, so it is asked for through
        // GetActive and released here before the document goes.
        if (CBudget* active = CBudget::GetActive())
            active->Deactivate();
        // Undoing a budget command opens the window even when the test never asked for it.
        // Toggling would open a closed window, hence the check first.
        if (doc.GetBudgetWindow())
            doc.ToggleBudgetWindow();
        // This body runs before the members are destroyed, so the document is torn down with no
        // frame set and the static pointer never outlives the fake frame.
        CTaviDoc::SetFrame(nullptr);
    }

    CBudget& Budget() { return *doc.GetUnit(0)->GetBudget(); }
    // The budget and the resources as they are stored.
    std::vector<BYTE> Bytes()
    {
        // The cast member is stored along with the budget because the rate commands change the
        // resource; with the budget's bytes alone, such a change could go unseen.
        std::vector<BYTE> bytes = StoreObject(Budget());
        bytes += StoreObject(*cast);
        return bytes;
    }
    CBudgetAcct* Top(const char* description) { return TopLevel(Budget(), description); }
    CBudgetLeafAcct* Line(const char* parent, const char* number)
    {
        // The cast is unchecked: the number must belong to a detail account under that top-level
        // account. The lookup runs anew on each call, so it follows renames and renumbering made
        // by earlier steps.
        return static_cast<CBudgetLeafAcct*>(Child(Top(parent), number));
    }
    // Runs a command that changes the budget; undo and redo must give back the bytes of
    // before and after, and repeat.
    void ExpectUndoable(const char* name, const std::function<bool()>& command)
    {
        // The command itself runs once; the later rounds replay what the document recorded. The
        // last step is a redo, so the change stays applied when the helper returns and the next
        // command in the test starts from it.
        SCOPED_TRACE(name);
        const std::vector<BYTE> before = Bytes();
        const int groups = doc.GetUndoGroupCount();
        // A failed ASSERT leaves only this helper, not the test that called it, so later commands
        // still run, on a budget that lacks this change.
        ASSERT_TRUE(command());
        const std::vector<BYTE> after = Bytes();
        EXPECT_NE(before, after);
        // However many entries a command records, they must form exactly one group, or a single
        // undo would take back only part of it.
        EXPECT_EQ(doc.GetUndoGroupCount(), groups + 1);
        // The second round shows that replaying doesn't use up or alter the recorded entries: undo
        // must still work after a redo, and redo after that undo.
        for (int round = 0; round < 2; ++round) {
            doc.OnEditUndo();
            EXPECT_TRUE(Bytes() == before) << "undo " << round;
            doc.OnEditRedo();
            EXPECT_TRUE(Bytes() == after) << "redo " << round;
        }
        EXPECT_FALSE(Budget().IsCorrupt());
    }
    // A command that must change nothing and leave no group behind.
    void ExpectRefused(const char* name, const std::function<bool()>& command)
    {
        // The command must return false, but a message is not required here; tests that expect one
        // check their recorder after the call.
        SCOPED_TRACE(name);
        const std::vector<BYTE> before = Bytes();
        const int groups = doc.GetUndoGroupCount();
        // The cursor is compared as well as the count, since a command could shift the position in
        // the history without adding or removing a group.
        const int cursor = doc.GetUndoCursor();
        EXPECT_FALSE(command());
        EXPECT_TRUE(Bytes() == before);
        EXPECT_EQ(doc.GetUndoGroupCount(), groups);
        EXPECT_EQ(doc.GetUndoCursor(), cursor);
    }

    // Members are built in this order and destroyed in reverse: the frame takes a reference to the
    // log, so the log must come first, and the document goes before both.
    Log log;
    FakeFrame frame{log};
    CTaviDoc doc;
    CCharacterResource* cast = nullptr;
};

} // namespace

// The steps form one long chain on the same budget. Accounts that a step may rename or remove are
// looked up inside the lambda, while the department's pointer is kept because no step deletes it.
TEST_F(BudgetCommands, Accounts_UndoAndRedoGiveBackTheSameBudget)
{
    MessageRecorder yes(IDYES);
    CBudgetAcct* production = Top("Production Department");
    ExpectUndoable("number", [&] { return doc.DoCmdSetAcctNumber(Top("Overhead"), "75"); });
    // The lookup still finds "Overhead" because the step before changed only the number. From here
    // on the account is called "Studio Overhead", so a later step can't find it under the old
    // name.
    ExpectUndoable("description", [&] { return doc.DoCmdSetAcctDescription(Top("Overhead"), "Studio Overhead"); });
    ExpectUndoable("exclude", [&] { return doc.DoCmdSetAcctExcluded(Line("Production Department", "80"), true); });
    ExpectUndoable("detail item",
                   [&] { return doc.DoCmdAddDetailItem(production, Line("Production Department", "80")) != nullptr; });
    ExpectUndoable("child",
                   [&] { return doc.DoCmdCreateLeafAcct(production, "82", "Runners", CBudgetChart::LINE_QTYRATE, "3") != nullptr; });
    ExpectUndoable("resource", [&] { return doc.DoCmdCreateResourceAcct(production, "83", 0, 0, "Rentals") != nullptr; });
    ExpectUndoable("sum", [&] { return doc.DoCmdCreateSumAcct(production, "SUBTOTAL", 0, nullptr) != nullptr; });
    ExpectUndoable("percent",
                   [&] { return doc.DoCmdCreatePcntAcct(production, "84", "Overtime", "Office Expenses", 0.15) != nullptr; });
    ExpectUndoable("parent", [&] { return doc.DoCmdCreateParentAcct(Budget().GetRoot(), "45", "Extras") != nullptr; });
    ExpectUndoable("fringe acct", [&] { return doc.DoCmdCreateFringeAcct(Budget().GetRoot(), "46", "Fringes") != nullptr; });
    ExpectUndoable("unit acct", [&] { return doc.DoCmdCreateUnitAcct(Budget().GetRoot(), "81", "Third Unit") != nullptr; });
    ExpectUndoable("delete", [&] { return doc.DoCmdDeleteAcct(Line("Production Department", "80")); });
    ExpectUndoable("move", [&] { return doc.DoCmdMoveAcct(Line("Production Department", "10"), true); });

    // One pointer serves the four commands that follow, which only change settings of the account
    // and don't replace it. The cast requires child 05 of "Cast" to be a resource account.
    auto* castAcct = static_cast<CBudgetResourceAcct*>(Child(Top("Cast"), "05"));
    ExpectUndoable("category", [&] { return doc.DoCmdSetResourceAcctCategory(castAcct, "Stunts", 0); });
    ExpectUndoable("assoc cost", [&] { return doc.DoCmdSetResourceAcctAssocCost(castAcct, "Per Diem"); });
    ExpectUndoable("paid holidays", [&] { return doc.DoCmdSetResourceAcctPaidHolidays(castAcct, true); });
    ExpectUndoable("no-cost", [&] { return doc.DoCmdSetResourceAcctExcludeNoCost(castAcct, false); });

    auto* contingency = static_cast<CBudgetPcntAcct*>(Top("Contingency"));
    // Nine decimals show up any rounding in the recorded value: a redo that gave back 0.1235 would
    // not match the bytes stored after the command.
    ExpectUndoable("percent value", [&] { return doc.DoCmdSetPcntAcctPercent(contingency, 0.123456789); });
    ExpectUndoable("percent base", [&] { return doc.DoCmdSetPcntAcctBase(contingency, "TOTAL DIRECT COSTS"); });
    ExpectUndoable("sum mode", [&] { return doc.DoCmdSetSumAcctMode(static_cast<CBudgetSumAcct*>(Top("TOTAL OTHER COSTS")), 1); });
}

TEST_F(BudgetCommands, FringesTokensAndCosts_UndoAndRedoGiveBackTheSameBudget)
{
    MessageRecorder yes(IDYES);
    // This pointer is used by several steps below, so none of them may delete FICA. The other
    // fringes are looked up by name when needed.
    FRINGE* fica = Budget().FindFringe("FICA");
    ASSERT_NE(fica, nullptr);
    ExpectUndoable("move fringe", [&] { return doc.DoCmdMoveFringe(&Budget(), fica, false); });
    ExpectUndoable("delete fringe", [&] { return doc.DoCmdDeleteFringe(&Budget(), Budget().FindFringe("SUI")); });
    // One command both puts a fringe on and takes one off. At least one of the two marks must
    // differ from what the account has now, or the bytes would stay the same and the check would
    // fail.
    ExpectUndoable("acct fringes", [&] {
        return doc.DoCmdSetAcctFringes(Line("Production Department", "80"), {{fica, true}, {Budget().FindFringe("FUI"), false}});
    });
    // Undo puts a fringe taken off an account back in its place among the others.
    ExpectUndoable("first of several acct fringes", [&] {
        CBudgetAcct* line = Line("Screenplay, Story & Rights", "15");
        return line->GetFringeNames().GetCount() > 1 &&
               doc.DoCmdSetAcctFringes(line, {{Budget().FindFringe(line->GetFringeNames().GetAt(0)), false}});
    });
    ExpectUndoable("add fringe", [&] { return doc.DoCmdAddFringe(&Budget(), "Local 600", "", 0.05, 0, fica) != nullptr; });
    // A percent that no ten-thousandths hold comes back exactly.
    ExpectUndoable("edit fringe", [&] { return doc.DoCmdEditFringe(fica, "FICA", "Social", 0.07655, 70000); });
    ExpectUndoable("disable fringe", [&] { return doc.DoCmdSetFringeEnabled(Budget().FindFringe("DGA"), false); });
    // The accounts name their fringes ignoring case, so a rename in case only keeps WGA
    // on the writer's line.
    const LONGLONG fringes = Top("Above-the-Line Fringes")->GetTotal();
    // The percent and ceiling passed have to be the ones WGA already carries, or the total
    // compared below could move for a reason other than the name.
    ExpectUndoable("rename fringe in case", [&] { return doc.DoCmdEditFringe(Budget().FindFringe("WGA"), "wga", "", 0.125, 202000); });
    EXPECT_EQ(Top("Above-the-Line Fringes")->GetTotal(), fringes);

    // Filled in by the lambda and used by the later steps, after the add has been undone and
    // redone twice. This relies on redo putting back the same token object and not a fresh copy.
    CExpToken* crew = nullptr;
    ExpectUndoable("add token", [&] {
        crew = doc.DoCmdAddToken(&Budget(), "Crew size", "@Crew", "12", nullptr);
        return crew != nullptr;
    });
    ExpectUndoable("edit token", [&] { return doc.DoCmdEditToken(&Budget(), crew, "Crew", "@Crews", "@ShootDays*2"); });
    // Only formula tokens are stored, so the move is seen among them.
    ASSERT_NE(doc.DoCmdAddToken(&Budget(), "", "@Rate", "450", nullptr), nullptr);
    // The move must carry the token past "@Rate"; with a single formula token the stored order
    // couldn't change and the step would fail as having no effect.
    ExpectUndoable("move token", [&] { return doc.DoCmdMoveToken(&Budget(), crew, false); });
    ExpectUndoable("delete token", [&] { return doc.DoCmdDeleteToken(&Budget(), crew); });

    ExpectUndoable("daily rate", [&] { return doc.DoCmdSetResourceDailyRate(cast, 1200); });
    ExpectUndoable("flat rate", [&] { return doc.DoCmdSetResourceFlatRate(cast, 5000); });
    ExpectUndoable("assoc daily", [&] { return doc.DoCmdSetResourceAssocDailyRate(cast, " Per Diem ", 60); });
    ExpectUndoable("assoc flat", [&] { return doc.DoCmdSetResourceAssocFlatRate(cast, "Travel", 400); });
}

TEST_F(BudgetCommands, Components_UndoAndRedoGiveBackTheSameBudget)
{
    MessageRecorder yes(IDYES);
    // Each line's first component must be of the kind its commands edit: prep, shoot and wrap,
    // quantity and rate, or a flat amount. A command given another kind returns false.
    CBudgetLeafAcct* psw = Line("Producers & Staff", "20");
    CBudgetLeafAcct* qty = Line("Film Editing", "30");
    CBudgetLeafAcct* flat = Line("Screenplay, Story & Rights", "05");
    // As with tokens, this pointer is used after the add was undone and redone, so redo has to
    // bring back the same component object.
    CBudgetComponent* text = nullptr;
    ExpectUndoable("add", [&] {
        text = doc.DoCmdAddComponent(flat, flat->Components().GetFirst(), CBudgetComponent::TYPE_TEXT);
        return text != nullptr;
    });
    ExpectUndoable("text", [&] { return doc.DoCmdSetTextComponentText(flat, text, "rights to the novel"); });
    ExpectUndoable("field", [&] { return doc.DoCmdSetTextComponentField(flat, text, "NOTE"); });
    ExpectUndoable("move", [&] { return doc.DoCmdMoveComponent(flat, text, false); });
    ExpectUndoable("delete", [&] { return doc.DoCmdDeleteComponent(flat, text); });
    // Read only after the text component is gone, so the first component is again the flat one
    // that the line began with.
    CBudgetComponent* amount = flat->Components().GetFirst();
    ExpectUndoable("amount", [&] { return doc.DoCmdSetFlatComponentAmount(flat, amount, "2500"); });
    ExpectUndoable("amount field", [&] { return doc.DoCmdSetFlatComponentField(flat, amount, "FEE"); });
    CBudgetComponent* days = psw->Components().GetFirst();
    ExpectUndoable("name", [&] { return doc.DoCmdSetComponentName(psw, days, "STAGE DAYS"); });
    ExpectUndoable("prep", [&] { return doc.DoCmdSetPSWComponentPrep(psw, days, "5"); });
    // Values are passed as text because a field can hold a formula; this one refers to a token,
    // and undo must give back the earlier text and not just its result.
    ExpectUndoable("shoot", [&] { return doc.DoCmdSetPSWComponentShoot(psw, days, "@ShootDays+1"); });
    ExpectUndoable("wrap", [&] { return doc.DoCmdSetPSWComponentWrap(psw, days, "2"); });
    ExpectUndoable("rate", [&] { return doc.DoCmdSetPSWComponentRate(psw, days, "750"); });
    ExpectUndoable("psw flat", [&] { return doc.DoCmdSetComponentFlat(psw, days, true); });
    CBudgetComponent* qr = qty->Components().GetFirst();
    ExpectUndoable("qty", [&] { return doc.DoCmdSetQtyRateComponentQty(qty, qr, "40"); });
    ExpectUndoable("qty rate", [&] { return doc.DoCmdSetQtyRateComponentRate(qty, qr, "90"); });
    ExpectUndoable("units", [&] { return doc.DoCmdSetQtyRateComponentUnits(qty, qr, "REELS"); });
    ExpectUndoable("qty flat", [&] { return doc.DoCmdSetComponentFlat(qty, qr, true); });
}

// A group of many entries undoes and redoes as one.
TEST_F(BudgetCommands, LargeGroup_UndoesAsOne)
{
    // One mark for each fringe of the budget, so that an account can be given every fringe it
    // lacks.
    std::vector<std::pair<const FRINGE*, bool>> marks;
    for (const FRINGE* f : Budget().GetFringes())
        marks.push_back({f, true});
    CBudgetAcct* parent = Top("Camera Department");
    const std::vector<BYTE> before = Bytes();
    // Opens the group by hand, since the loop below calls the primitive directly and not through a
    // command. It must come before the first change, so that all the entries fall under this head
    // and one undo takes them back.
    doc.UndoAddHeadBudget(UG_CHANGE_ACCT_FRINGES, parent);
    // Fringes that an account already applies are skipped, which keeps names from appearing twice.
    // With 12 fringes, an account that has none gets 12 entries, and the group grows with each
    // child account.
    CBudgetAcctList* list = parent->GetChildList();
    for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
        for (const auto& [fringe, on] : marks)
            if (!a->AppliesFringe(fringe->name))
                doc.AddAcctFringe(a, fringe->name);
    const std::vector<BYTE> after = Bytes();
    EXPECT_NE(before, after);
    doc.OnEditUndo();
    EXPECT_TRUE(Bytes() == before);
    doc.OnEditRedo();
    EXPECT_TRUE(Bytes() == after);
}

TEST_F(BudgetCommands, Numbers_TwoDigitsUniqueAndOnTheirSideOfSums)
{
    CBudgetAcct* production = Top("Production Department");
    CBudgetAcct* manager = Child(production, "05");
    {
        // The recorder lives only in this block, so the count at its end covers just these four
        // refusals.
        MessageRecorder messages;
        ExpectRefused("three digits", [&] { return doc.DoCmdSetAcctNumber(manager, "123"); });
        EXPECT_EQ(messages.Last(), BudgetNumberDigitsMessage);
        ExpectRefused("in use", [&] { return doc.DoCmdSetAcctNumber(manager, "10"); });
        EXPECT_EQ(messages.Last(), BudgetNumberInUseMessage);
        // Surrounding blanks don't count: " 05 " is the number the account already has, and two
        // blanks are no number at all. Both are refused without a message, so four refusals leave
        // two messages.
        ExpectRefused("unchanged", [&] { return doc.DoCmdSetAcctNumber(manager, " 05 "); });
        ExpectRefused("empty", [&] { return doc.DoCmdSetAcctNumber(manager, "  "); });
        EXPECT_EQ(messages.texts.size(), 2u);
    }
    // One digit gets its leading 0; the account moves to where its number belongs.
    ASSERT_TRUE(doc.DoCmdSetAcctNumber(manager, "7"));
    EXPECT_EQ(manager->GetNumber(), "07");
    EXPECT_EQ(production->GetChildList()->GetNext(manager)->GetNumber(), "10");
    // From 07 to 12 the account passes its neighbour 10 and must land between 10 and 15, so the
    // list stays in number order.
    ASSERT_TRUE(doc.DoCmdSetAcctNumber(manager, "12"));
    EXPECT_EQ(production->GetChildList()->GetPrev(manager)->GetNumber(), "10");
    EXPECT_EQ(production->GetChildList()->GetNext(manager)->GetNumber(), "15");
    // A number in another letter case counts as taken.
    CBudgetAcct* first = Child(production, "10");
    // Set directly on the account, past the command's checks and outside the undo history. The
    // plain number is put back afterwards, so the later checks see the ordinary chart.
    first->SetNumber("1A");
    {
        MessageRecorder messages;
        ExpectRefused("case", [&] { return doc.DoCmdSetAcctNumber(manager, "1a"); });
        EXPECT_EQ(messages.Last(), BudgetNumberInUseMessage);
    }
    first->SetNumber("10");

    // Top level: "Post Production Fringes" (59) stands above the subtotal "TOTAL POST
    // PRODUCTION"; numbered 65 it would land past that sum, among the other costs.
    MessageRecorder messages;
    ExpectRefused("across a sum", [&] { return doc.DoCmdSetAcctNumber(Top("Post Production Fringes"), "65"); });
    EXPECT_EQ(messages.Last(), BudgetNumberAcrossSumMessage);
    EXPECT_FALSE(Budget().IsCorrupt());
}

// The first block covers refusals made without asking, the second those that follow from answering
// No. Each must leave the bytes and the undo history as they were.
TEST_F(BudgetCommands, Refusals_MessagesAndQuestions)
{
    {
        MessageRecorder messages;
        ExpectRefused("parent with children", [&] { return doc.DoCmdDeleteAcct(Top("Producers & Staff")); });
        EXPECT_EQ(messages.Last(), BudgetChildrenFirstMessage);
        ExpectRefused("hardwired token", [&] {
            return doc.DoCmdDeleteToken(&Budget(), Budget().GetTokenList()->Find("@ShootDays"));
        });
        EXPECT_EQ(messages.Last(), BudgetHardwiredTokenMessage);
        ExpectRefused("first can't move up", [&] { return doc.DoCmdMoveAcct(Budget().GetTopLevel()->GetFirst(), true); });
        // Fringe names are matched ignoring case, so "fica" collides with the existing FICA.
        ExpectRefused("existing fringe", [&] { return doc.DoCmdAddFringe(&Budget(), "fica", "", 0.1, 0, nullptr) != nullptr; });
        // Passing back the fringe's own values must not record an empty group, which would give
        // the user an undo that does nothing.
        ExpectRefused("unchanged fringe", [&] {
            FRINGE* f = Budget().FindFringe("FUI");
            return doc.DoCmdEditFringe(f, f->name, f->description, f->percent, f->ceiling);
        });
        // The flat switch works on the two rate-based kinds edited in the Components test; a
        // component that is a flat amount already has nothing to switch.
        ExpectRefused("not a flat component", [&] {
            CBudgetLeafAcct* flat = Line("Screenplay, Story & Rights", "05");
            return doc.DoCmdSetComponentFlat(flat, flat->Components().GetFirst(), true);
        });
    }
    // Questions: No keeps everything; the fringe question counts its users.
    MessageRecorder no(IDNO);
    ExpectRefused("entries", [&] { return doc.DoCmdDeleteAcct(Line("Production Department", "80")); });
    EXPECT_EQ(no.Last(), BudgetDeleteEntriesQuestion);
    // WGA and DGA are chosen for their number of users, one and five, to cover both the singular
    // and the plural wording.
    FRINGE* wga = Budget().FindFringe("WGA");
    ExpectRefused("one user", [&] { return doc.DoCmdDeleteFringe(&Budget(), wga); });
    EXPECT_EQ(no.Last(), "That fringe is used by 1 account.  Are you sure you wish to delete it?");
    ExpectRefused("many users", [&] { return doc.DoCmdDeleteFringe(&Budget(), Budget().FindFringe("DGA")); });
    EXPECT_EQ(no.Last(), "That fringe is used by 5 accounts.  Are you sure you wish to delete it?");
    // The 900 in the question is the daily rate that the fixture gave the cast member; the last
    // argument, true, selects the daily rate.
    ExpectRefused("rates for all", [&] {
        return doc.DoCmdSetRateForAllResources(cast, static_cast<CBudgetResourceAcct*>(Child(Top("Cast"), "05")), true);
    });
    EXPECT_EQ(no.Last(), "Set the daily-rate to 900 for all listed resources?");
}

// Undo of a budget group opens the budget window, and every replayed primitive reaches
// it with its hint again; the window is skipped for hints of other kinds.
TEST_F(BudgetCommands, Replay_OpensTheWindowAndSendsTheHintsAgain)
{
    CBudgetAcct* overhead = Top("Overhead");
    ASSERT_TRUE(doc.DoCmdSetAcctDescription(overhead, "Overheads"));
    ASSERT_EQ(doc.GetBudgetWindow(), nullptr);
    // Clears what the command itself logged, so that a hint found below can only come from the
    // undo.
    log.clear();
    doc.OnEditUndo();
    ASSERT_NE(doc.GetBudgetWindow(), nullptr);
    // Undo also makes the changed account the current one, so the window shows where the change
    // was taken back.
    EXPECT_EQ(doc.GetCurrentBudgetAcct(), overhead);
    EXPECT_EQ(overhead->GetDescription(), "Overhead");
    EXPECT_NE(std::find(log.begin(), log.end(), "budget:" + std::to_string(HINT_ACCOUNT_DESCRIPTION)), log.end());
    CString text;
    // One group is left to redo, and its text is built from the name of the command.
    EXPECT_EQ(doc.GetRedoText(text), 1);
    EXPECT_EQ(text, "Redo Set Acct Description");
}
