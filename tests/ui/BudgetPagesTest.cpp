// The budget window's fringes, tokens and resource-accounts pages on the default chart of a
// new production: their buttons, dialogs and files, each change one undo step that the
// window's Undo walks back; the resource costs loaded with the rows chosen; the entry page's
// location tree; and the workbook read by python3-xlrd after the window's edits.
#include "app/FileDialogs.h"
#include "app/ui/CMyIconButton.h"
#include "budget/BudgetPageForms.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "budget/FRINGE.h"
#include "budget/ui/CBudgetAcctListDlg.h"
#include "budget/ui/CBudgetEntryPage.h"
#include "budget/ui/CBudgetListPages.h"
#include "budget/ui/CBudgetPropSheet.h"
#include "budget/ui/CFringeDlg.h"
#include "budget/ui/CLoadTokensDlg.h"
#include "budget/ui/CResCostsDlg.h"
#include "budget/ui/CTokenDlg.h"
#include "document/CTaviDoc.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "platform/ui/WxStrings.h"
#include "production/ResourceCategories.h"
#include "writers/CBiff5Writer.h"
#include "tests/budget/ChartFigures.h"
#include "tests/reports/WriterTestSupport.h"
#include "tests/reports/export/WorkbookTestSupport.h"
#include "tests/support/MemoryArchive.h"
#include "tests/ui/BudgetWindowFixture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using chartfigures::Child;
using chartfigures::TopLevel;

namespace {

// The file dialog answers with this path and keeps what it was asked.
struct PresetFile {
    // Copy of the last request. Tests read its title after the click, so the read has to happen
    // while this object is still alive.
    FILE_DIALOG_REQUEST asked;
    // The runner that was installed before this one, kept so that the destructor can put it back.
    FileDialogRunner previous;
    // Replaces the program-wide runner for the lifetime of the object. Keep one in a scope that
    // encloses the click, because a file dialog asked for after the scope ends goes to the
    // previous runner again.
    explicit PresetFile(const std::string& path)
    {
        // The lambda holds `this`, so the object must stay where it is while installed. The path
        // is captured by value and outlives the constructor's argument.
        previous = SetFileDialogRunner([this, path](const FILE_DIALOG_REQUEST& r) {
            asked = r;
            return FILE_DIALOG_ANSWER{true, CString(path.c_str()), 1};
        });
    }
    // Restoring the saved runner also lets nested objects unwind correctly, as they are destroyed
    // in reverse order of construction.
    ~PresetFile() { SetFileDialogRunner(std::move(previous)); }
};

// Helpers that drive the pages through real clicks and keys where possible. Each one runs the
// event loop before it returns, so a test can check the model or the list on its very next line.
class BudgetPagesTest : public BudgetWindowShellTest {
protected:
    // The cast is unchecked: the index and P must name the same page, and the window must already
    // be open.
    template <class P> P* Page(int index) { return static_cast<P*>(Window()->GetBudgetPage(index)); }
    // Buttons are looked up by window name, which the tests give as the tip text. A text that
    // matches nothing yields null, which Click reports.
    static wxWindow* Button(wxWindow* page, const char* tip) { return wxWindow::FindWindowByName(tip, page); }
    // A null button fails the test but only leaves this helper; the caller goes on with its next
    // line.
    void Click(wxWindow* button)
    {
        ASSERT_NE(button, nullptr);
        uitest::ClickAt(button, button->GetSize().x / 2, button->GetSize().y / 2);
        uitest::RunLoopFor(100);
    }
    // Rows are matched by the object's address, which the pages keep as item data, so the row's
    // position and texts do not matter. When no row holds the item, the selection stays as it was
    // and no failure is raised here.
    void SelectRow(wxListView* list, const void* item)
    {
        for (long i = 0; i < list->GetItemCount(); i++)
            if (list->GetItemData(i) == wxUIntPtr(item))
                list->Select(i);
        uitest::RunLoopFor(50);
    }
    // Key presses go to the focused window, so the list takes the focus, and the loop runs once,
    // before the key is sent.
    void PressInList(wxListView* list, int key)
    {
        list->SetFocus();
        uitest::RunLoopFor(50);
        uitest::PressKey(key);
        uitest::RunLoopFor(100);
    }
    // Stops as soon as the stored budget equals the snapshot, so steps older than the snapshot are
    // left on the undo stack. Thirty clicks is the bound that keeps a mismatch from looping on.
    // Whether the loop ends by the bound, by a disabled button or by a match, the last comparison
    // decides the result.
    void UndoUntil(wxWindow* page, const std::vector<BYTE>& bytes)
    {
        auto* undo = dynamic_cast<CMyIconButton*>(page->FindWindow(wxID_UNDO));
        ASSERT_NE(undo, nullptr);
        for (int i = 0; i < 30 && undo->IsEnabled() && Bytes() != bytes; i++)
            Click(undo);
        EXPECT_TRUE(Bytes() == bytes);
    }
    // Setting a choice's selection from code sends no event, so the event a user's pick would
    // cause is built by hand, with the index and the source object filled in for the page's
    // handler.
    void Pick(wxChoice* box, const char* text)
    {
        const int at = box->FindString(text);
        ASSERT_NE(at, wxNOT_FOUND) << text;
        box->SetSelection(at);
        wxCommandEvent pick(wxEVT_CHOICE, box->GetId());
        pick.SetInt(at);
        pick.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(pick);
        uitest::RunLoopFor(50);
    }
    // Works on a copy, so the unit keeps its own spelling. The "not used" messages are built from
    // this form.
    CString UnitLower()
    {
        CString name = Doc().GetUnit(0)->GetUnitName();
        name.MakeLower();
        return name;
    }
};

// The steps build on one another: the order of the fringes, the selected row and the 100000 line
// are carried from each block to the next. The limit comes last because it fills the budget
// without commands, after the undo comparison is done.
TEST_F(BudgetPagesTest, FringesPage_DialogsButtonsFilesLimitAndWorkbook)
{
    CBudgetPropSheet* window = Open(CBudgetPropSheet::PAGE_FRINGES);
    ASSERT_NE(window, nullptr);
    auto* tabs = dynamic_cast<wxNotebook*>(window->GetBook());
    ASSERT_NE(tabs, nullptr);
    // Each tab's image index is the same as its page index.
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(tabs->GetPageImage(size_t(i)), i);
    auto* page = Page<CBudgetFringePage>(CBudgetPropSheet::PAGE_FRINGES);
    wxListView* list = page->GetList();
    CBudget& budget = Budget();
    // The row numbers used below depend on this list of twelve. Row 3 is a fringe without a
    // ceiling, which shows as "-".
    ASSERT_EQ(list->GetItemCount(), 12);
    EXPECT_EQ(list->GetItemText(0, 0), "01");
    EXPECT_EQ(list->GetItemText(0, 1), "FICA");
    EXPECT_EQ(list->GetItemText(0, 2), "7.65%");
    EXPECT_EQ(list->GetItemText(0, 3), "64500");
    EXPECT_EQ(list->GetItemText(3, 3), "-");
    // Nothing is selected yet, so there is nothing to edit; the same button is checked again once
    // a row is selected.
    EXPECT_FALSE(Button(page, "Edit Fringe")->IsEnabled());
    uitest::SaveScreenshot("budget-fringes-page");

    // A line of 100000 under WGA and the general fringes, for the workbook at the end.
    auto* line = static_cast<CBudgetLeafAcct*>(Child(TopLevel(budget, "Screenplay, Story & Rights"), "15"));
    ASSERT_NE(line, nullptr);
    Doc().DoCmdSetFlatComponentAmount(line, line->Components().GetFirst(), "100000");
    // Taken after the line got its amount, so undoing back to this snapshot keeps the 100000.
    const std::vector<BYTE> before = Bytes();
    // The edit further down changes this same object in place, so the pointer still serves after
    // the fringe is renamed.
    FRINGE* fica = budget.FindFringe("FICA");
    // The selection also fixes where the new fringe goes: FICA is the first row, so a fringe added
    // now becomes the front one.
    SelectRow(list, fica);
    EXPECT_TRUE(Button(page, "Edit Fringe")->IsEnabled());

    // Add: the checks refuse in their order; the new fringe goes before the one selected.
    uitest::DriveModal<CFringeDlg>(
        [&](CFringeDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Add Fringe");
            auto* name = dlg.GetForm().Find<wxTextCtrl>(CFringeDlg::IDC_NAME);
            auto* percent = dlg.GetForm().Find<wxTextCtrl>(CFringeDlg::IDC_PERCENT);
            auto* ceiling = dlg.GetForm().Find<wxTextCtrl>(CFringeDlg::IDC_CEILING);
            EXPECT_EQ(percent->GetValue(), "0%");
            // The first row shows that a name of blanks counts as none. The third has both a
            // negative percent and a negative ceiling and expects the ceiling's message, which
            // proves that the ceiling is checked before the percent's sign. The last row repeats
            // it with the ceiling emptied, so the percent's own message appears.
            const struct {
                const char *name, *percent, *ceiling, *message;
            } refusals[] = {
                {" ", "5", "", "Please provide a name for the fringe"},
                {"fui", "5", "", "Fringe name already in use"},
                {"Bonus", "-1", "-100", "Ceiling can't be negative"},
                {"Bonus", "100.5", "", "Percent can't exceed 100"},
                {"Bonus", "-1", "", "Percent can't be negative"},
            };
            for (const auto& r : refusals) {
                name->SetValue(r.name);
                percent->SetValue(r.percent);
                ceiling->SetValue(r.ceiling);
                // Calling the transfer directly runs the checks without closing the dialog, so all
                // the refusals fit in one opening.
                EXPECT_FALSE(dlg.TransferDataFromWindow()) << r.message;
                EXPECT_EQ(boxes->Last(), r.message);
            }
            // All three fields are set again because the last refusal left -1 in the percent. The
            // percent sign is accepted in the input, and 2.5% is stored as the fraction 0.025.
            name->SetValue("Bonus");
            percent->SetValue("2.5%");
            ceiling->SetValue("");
            uitest::SaveScreenshot("budget-fringe-dialog");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Click(Button(page, "Add Fringe")); });
    FRINGE* bonus = budget.FindFringe("Bonus");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(budget.GetFringes().front(), bonus);
    EXPECT_DOUBLE_EQ(bonus->percent, 0.025);
    EXPECT_EQ(list->GetItemText(0, 2), "2.5%");
    // The selection has moved from FICA to the new fringe, which is what View Accounts acts on
    // next.
    EXPECT_EQ(page->GetSelectedFringe(), bonus);

    // Used by no account: the message names the unit in lower case.
    Click(Button(page, "View Accounts"));
    EXPECT_EQ(boxes->Last(), std::string("Bonus is not used by any " + UnitLower() + " budget accounts."));

    // Edit: a rename asks and No puts the name back; a change of case alone asks too (Yes
    // here), and every account keeps its share.
    const int users = budget.CountFringeUsers("FICA");
    // The question expected below has the plural wording, so at least two accounts must use the
    // fringe.
    ASSERT_GT(users, 1);
    SelectRow(list, fica);
    // Number of message boxes shown up to the refused rename; the check after the dialog uses it
    // to count the questions that follow.
    size_t asked = 0;
    uitest::DriveModal<CFringeDlg>(
        [&](CFringeDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Edit Fringe");
            auto* name = dlg.GetForm().Find<wxTextCtrl>(CFringeDlg::IDC_NAME);
            EXPECT_EQ(name->GetValue(), "FICA");
            EXPECT_EQ(dlg.GetForm().Find<wxTextCtrl>(CFringeDlg::IDC_PERCENT)->GetValue(), "7.65%");
            EXPECT_EQ(dlg.GetForm().Find<wxTextCtrl>(CFringeDlg::IDC_CEILING)->GetValue(), "64500");
            // The box is not answered with IDYES yet, so the rename is declined: the transfer
            // fails and the field shows the stored name again.
            name->SetValue("Social");
            EXPECT_FALSE(dlg.TransferDataFromWindow());
            EXPECT_EQ(boxes->Last(), std::string(CString::Formatted("This fringe is used by %d accounts.  Are you sure "
                                                                     "you wish to change its name?",
                                                                     users)));
            EXPECT_EQ(name->GetValue(), "FICA");
            asked = boxes->texts.size();
            // Must be set before OK is clicked, since the question comes up during that click.
            boxes->answer = IDYES;
            name->SetValue("fica");
            // A plain 8 means 8 percent and is stored as 0.08.
            dlg.GetForm().Find<wxTextCtrl>(CFringeDlg::IDC_PERCENT)->SetValue("8");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Click(Button(page, "Edit Fringe")); });
    // Later boxes in this test must not be answered with Yes.
    boxes->answer = IDOK;
    EXPECT_EQ(fica->name, "fica");
    EXPECT_DOUBLE_EQ(fica->percent, 0.08);
    // One box more than before: the change of case asked exactly once, and the new percent asked
    // nothing.
    EXPECT_EQ(boxes->texts.size(), asked + 1);
    // Counting under the new name gives the old number, so the accounts that applied FICA followed
    // the rename.
    EXPECT_EQ(budget.CountFringeUsers("fica"), users);

    // "fica Accounts": a row per account applying it, then the total.
    uitest::DriveModal<CFringeAcctsDlg>(
        [&](CFringeAcctsDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "fica Accounts");
            wxListView* rows = dlg.GetList();
            // Rows 0 to users - 1 are the accounts, which puts the total at index `users`.
            ASSERT_EQ(rows->GetItemCount(), users + 1);
            EXPECT_EQ(rows->GetItemText(users, 1), "Total fica");
            bool found = false;
            for (int r = 0; r < users; r++)
                if (rows->GetItemText(r, 0) == ToWx(line->GetFullNumber())) {
                    found = true;
                    // The line's 100000 is over the ceiling, so the rate applies to 64500 only;
                    // without the ceiling the share would be 8000.
                    EXPECT_EQ(rows->GetItemText(r, 4), ToWx(CBudget::FormatAmount(5160, true))); // 8 % of 64500
                }
            EXPECT_TRUE(found);
            uitest::SaveScreenshot("budget-fringe-accounts");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Click(Button(page, "View Accounts")); });

    // The workbook after the window's edits: the readers' top sheet is the model's.
    {
        const std::string path = writertest::FreshPath("after-window.xls");
        CBiff5Writer writer;
        ASSERT_NE(writer.SetPath(path.c_str()), 0);
        ASSERT_TRUE(budget.ExportToSpreadsheet(writer));
        // Skips the first two rows, then takes the amount from column 2 or, when that is empty,
        // from column 3. Rows with neither print nothing. Numbers arrive from xlrd as floats, so
        // int() brings them to the form that "%lld" gives below. An exception in the script shows
        // as a nonzero status.
        const char* script = R"(
import sys, xlrd
top = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(2, top.nrows):
    row = [top.cell_value(r, c) for c in range(top.ncols)]
    total = row[2] if row[2] != '' else row[3]
    if total != '':
        print(int(total))
)";
        int status = 0;
        const std::string out = workbooktest::RunPython(script, path, status);
        ASSERT_EQ(status, 0) << out;
        budget.Activate();
        CString expected;
        const CBudgetAcctList* top = budget.GetTopLevel();
        // Builds one line per top-level account in chart order, leaving out parent kinds that have
        // no page. Comparing the whole text checks the amounts, their order and their number at
        // once.
        for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
            if (!(a->IsParentKind() && budget.GetPageIndex(true, a) < 0))
                expected.AppendFormat("%lld\n", a->GetTotal());
        EXPECT_EQ(out, std::string(expected));
        // The sum is 24974. Its 5160 is the edited fringe's share of the 100000 line; Bonus adds
        // nothing because no account applies it.
        const LONGLONG fringes = 12500 + 5160 + 56 + 378 + 3980 + 1450 + 1450;
        EXPECT_EQ(TopLevel(budget, "Above-the-Line Fringes")->GetTotal(), fringes);
    }

    // Move down and the Delete key.
    Click(Button(page, "Move Fringe Down"));
    // Bonus is at 0 and fica was at 1, so one step down puts it at 2, still selected.
    EXPECT_EQ(budget.GetFringes()[2], fica);
    EXPECT_EQ(page->GetSelectedFringe(), fica);
    SelectRow(list, bonus);
    PressInList(list, WXK_DELETE);
    EXPECT_EQ(budget.FindFringe("Bonus"), nullptr);

    // Saved, changed, loaded over the list: the saved fringes come back.
    const std::string bfr = writertest::FreshPath("fringes.bfr");
    {
        // The inner scope ends the preset answer right after the save; the title is read before
        // that.
        PresetFile file(bfr);
        Click(Button(page, "Save Fringe List"));
        EXPECT_EQ(file.asked.title, "Save Fringes");
    }
    // This state matches the file just written. The fringe added next makes the budget differ from
    // it, so the load has something to take away.
    const std::vector<BYTE> saved = Bytes();
    Doc().DoCmdAddFringe(&budget, "Local 600", "", 0.05, 0, nullptr);
    uitest::DriveModal<CLoadTokensDlg>(
        [&](CLoadTokensDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Load Fringes");
            auto* merge = dlg.GetForm().Find<wxRadioButton>(CLoadTokensDlg::IDC_MERGE);
            // The two radio buttons have consecutive ids, merge first.
            auto* overwrite = dlg.GetForm().Find<wxRadioButton>(CLoadTokensDlg::IDC_MERGE + 1);
            ASSERT_TRUE(merge && overwrite);
            EXPECT_TRUE(merge->GetValue());
            EXPECT_EQ(merge->GetLabel(), "Merge with Existing Fringes");
            EXPECT_EQ(overwrite->GetLabel(), "Overwrite Existing Fringes");
            EXPECT_EQ(dlg.FindWindow(wxID_OK)->GetLabel(), "Load");
            // Merge is the default, so overwriting has to be chosen for the added fringe to go.
            overwrite->SetValue(true);
            uitest::SaveScreenshot("budget-load-fringes");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] {
            // Lives until Click returns, which is after the modal dialog has closed, so the
            // request for a file is answered on the way to it.
            PresetFile file(bfr);
            Click(Button(page, "Load Fringe List"));
        });
    // Equal bytes mean that the extra fringe is gone and that the names, rates, ceilings and order
    // came back from the file.
    EXPECT_TRUE(Bytes() == saved);
    EXPECT_EQ(list->GetItemCount(), int(budget.GetFringes().size()));

    // Walks back the add, the edit, the move, the deletion, the fringe added by command and the
    // load.
    UndoUntil(page, before);
    // The snapshot covers only the model; this row shows that the page's list followed the undo as
    // well.
    EXPECT_EQ(list->GetItemText(0, 1), "FICA");

    // At 99 fringes neither the button nor the Insert key opens the dialog.
    for (int n = 1; budget.GetFringes().size() < size_t(CBudget::MAX_FRINGES); n++)
        budget.InsertFringe(budget.CreateFringe(CString::Formatted("Extra %d", n), nullptr, 0.01, 0));
    // The fringes were inserted straight into the budget, 87 on top of the first 12, with no
    // command to tell the page, so it is refreshed by hand.
    page->RefreshPage();
    boxes->texts.clear();
    Click(Button(page, "Add Fringe"));
    EXPECT_EQ(boxes->Last(), "There is a limit of 99 fringes.");
    // Both attempts expect the same text. Emptying the list keeps the button's message from
    // passing for the key's.
    boxes->texts.clear();
    PressInList(list, WXK_INSERT);
    EXPECT_EQ(boxes->Last(), "There is a limit of 99 fringes.");
}

// Two tokens carry the test: @Rate, a plain number that a line later uses, and @Loop, a formula in
// error that is moved, deleted and brought back from the file. Both are made after the snapshot,
// so the undo at the end has to remove them.
TEST_F(BudgetPagesTest, TokensPage_NameRulesErrorsAccountsAndFiles)
{
    CBudgetPropSheet* window = Open(CBudgetPropSheet::PAGE_TOKENS);
    ASSERT_NE(window, nullptr);
    auto* page = Page<CBudgetTokensPage>(CBudgetPropSheet::PAGE_TOKENS);
    wxListView* list = page->GetList();
    CBudget& budget = Budget();
    // Good only until the token file is loaded. After that the list is fetched from the budget
    // again.
    CExpTokenList* tokens = budget.GetTokenList();
    ASSERT_GT(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetItemText(0, 0), "@ShootDays");
    // The star in the second column marks a hardwired token, and editing such a token ends in a
    // message.
    EXPECT_EQ(list->GetItemText(0, 1), "*");
    SelectRow(list, tokens->GetAt(0));
    Click(Button(page, "Edit Token"));
    EXPECT_EQ(boxes->Last(), "Hardwired tokens can't be edited");
    const std::vector<BYTE> before = Bytes();

    // Add: the bad names refused, then the token at the end of the list.
    auto add = [&](const char* name, const char* formula, bool refusals) {
        // Used for both tokens. The bad names are tried only when `refusals` is set, as one pass
        // over the rules is enough.
        uitest::DriveModal<CTokenDlg>(
            [&](CTokenDlg& dlg) {
                EXPECT_EQ(dlg.GetTitle(), "Add Token");
                auto* field = dlg.GetForm().Find<wxTextCtrl>(CTokenDlg::IDC_NAME);
                auto* formulaField = dlg.GetForm().Find<wxTextCtrl>(CTokenDlg::IDC_FORMULA);
                EXPECT_EQ(formulaField->GetValue(), "0");
                // Each name breaks a different rule: no leading @, nothing after it, a second @, a
                // space, an underscore. The last differs from the existing @ShootDays only in
                // case, so names are compared without regard to case.
                const struct {
                    const char *name, *message;
                } bad[] = {
                    {"Rate", "Tokens must begin with @"},
                    {"@", "Token name too short"},
                    {"@a@b", "Invalid token name"},
                    {"@Day Rate", "Tokens can't contain spaces"},
                    {"@Day_Rate", "Tokens can only contain letters and digits"},
                    {"@shootdays", "Token name already in use"},
                };
                for (const auto& b : bad) {
                    if (!refusals)
                        break;
                    field->SetValue(b.name);
                    // As the dialog stays open after a refusal, the next name goes into the same
                    // field.
                    EXPECT_FALSE(dlg.TransferDataFromWindow()) << b.name;
                    EXPECT_EQ(boxes->Last(), b.message);
                }
                field->SetValue(name);
                formulaField->SetValue(formula);
                if (refusals)
                    uitest::SaveScreenshot("budget-token-dialog");
                uitest::EndWithClick(dlg.FindWindow(wxID_OK));
            },
            [&] { Click(Button(page, "Add Token")); });
    };
    add("@Rate", "100", true);
    CExpToken* rate = tokens->Find("@Rate");
    ASSERT_NE(rate, nullptr);
    // A new token goes to the end even though the first row is selected, unlike a new fringe,
    // which goes before the selected one.
    EXPECT_EQ(tokens->GetAt(tokens->GetCount() - 1), rate);
    EXPECT_EQ(list->GetItemText(list->GetItemCount() - 1, 2), "100");
    // A formula that names itself: "ERR" and the error's text.
    add("@Loop", "@Loop+1", false);
    // The dialog accepts a circular formula; the error appears only when the list shows the
    // token's value.
    CExpToken* loop = tokens->Find("@Loop");
    ASSERT_NE(loop, nullptr);
    // @Loop is the last row and @Rate the one before it. The move below swaps them, so both are
    // checked against this index.
    const long loopRow = list->GetItemCount() - 1;
    EXPECT_EQ(list->GetItemText(loopRow, 2), "ERR");
    EXPECT_EQ(list->GetItemText(loopRow, 3), "CIRCULAR REFERENCE");
    uitest::SaveScreenshot("budget-tokens-page");

    // Moving refills the list in the new order.
    SelectRow(list, loop);
    Click(Button(page, "Move Token Up"));
    EXPECT_EQ(list->GetItemText(loopRow - 1, 0), "@Loop");
    EXPECT_EQ(list->GetItemText(loopRow, 0), "@Rate");

    // Used nowhere: the message; used by a line: its accounts, and a double click shows the
    // line on the entry page.
    SelectRow(list, rate);
    Click(Button(page, "View Accounts"));
    EXPECT_EQ(boxes->Last(), std::string("@Rate does not appear in any " + UnitLower() + " budget entries."));
    auto* line = static_cast<CBudgetLeafAcct*>(Child(TopLevel(budget, "Screenplay, Story & Rights"), "15"));
    ASSERT_NE(line, nullptr);
    // @Rate is 100, so the line comes to 200, the amount expected in the dialog's row.
    Doc().DoCmdSetFlatComponentAmount(line, line->Components().GetFirst(), "@Rate*2");
    uitest::DriveModal<CTokenAcctsDlg>(
        [&](CTokenAcctsDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "@Rate Accounts");
            wxListView* rows = dlg.GetList();
            ASSERT_EQ(rows->GetItemCount(), 1);
            EXPECT_EQ(rows->GetItemText(0, 0), ToWx(line->GetFullNumber()));
            EXPECT_EQ(rows->GetItemText(0, 2), ToWx(CBudget::FormatAmount(200, true)));
            uitest::SaveScreenshot("budget-token-accounts");
            // Stands in for the double click. No button is clicked in this dialog, so the
            // activation itself has to end it and lead to the entry page.
            wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, rows->GetId());
            activate.m_itemIndex = 0;
            activate.SetEventObject(rows);
            rows->GetEventHandler()->ProcessEvent(activate);
        },
        [&] { Click(Button(page, "View Accounts")); });
    EXPECT_EQ(window->GetActiveIndex(), CBudgetPropSheet::PAGE_ENTRIES);
    EXPECT_EQ(Doc().GetCurrentBudgetAcct(), line);
    // The activation left the entry page in front; the buttons clicked from here on belong to the
    // tokens page and must be on screen.
    window->SetActivePage(CBudgetPropSheet::PAGE_TOKENS);
    uitest::RunLoopFor(100);

    // Saved, one deleted by the Delete key, merged back from the file.
    const std::string btk = writertest::FreshPath("tokens.btk");
    {
        PresetFile file(btk);
        Click(Button(page, "Save Token List"));
        EXPECT_EQ(file.asked.title, "Save Tokens");
    }
    // The file now holds both tokens, so deleting one leaves the merge a token to bring back and
    // one that is already there.
    SelectRow(list, loop);
    PressInList(list, WXK_DELETE);
    EXPECT_EQ(tokens->Find("@Loop"), nullptr);
    uitest::DriveModal<CLoadTokensDlg>(
        [&](CLoadTokensDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Load Tokens");
            // The default choice is left alone, so the load merges.
            EXPECT_TRUE(dlg.GetForm().Find<wxRadioButton>(CLoadTokensDlg::IDC_MERGE)->GetValue());
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] {
            PresetFile file(btk);
            Click(Button(page, "Load Token List"));
        });
    // The loaded list replaces the budget's.
    EXPECT_NE(budget.GetTokenList()->Find("@Loop"), nullptr);
    // This token was in the list as well as in the file and must survive the merge.
    EXPECT_NE(budget.GetTokenList()->Find("@Rate"), nullptr);
    EXPECT_EQ(list->GetItemCount(), budget.GetTokenList()->GetCount());

    UndoUntil(page, before);
}

// The resources are put in before the window opens and without commands, so they add no undo
// steps. Their rates are then saved to a file, changed and partly loaded back, which shows which
// rows of the load dialog take effect.
TEST_F(BudgetPagesTest, ResourcePages_CategoriesLocationTreeAndLoadedCosts)
{
    CTaviDoc& doc = Doc();
    // Has two costs, a daily rate of its own and an associated one, which become two separate rows
    // in the load dialog.
    auto* anna = new CCharacterResource;
    anna->SetName(EF_NAME, "ANNA");
    anna->SetDailyRate(900);
    anna->SetAssocDailyRate("Per Diem", 60);
    doc.GetResourceList().AddElement(anna);
    auto* lamp = new CResource(CAT_PROPS);
    lamp->SetName(EF_NAME, "LAMP");
    lamp->SetFlatRate(50);
    doc.GetResourceList().AddElement(lamp);
    // A null parent makes a location at the top of the tree. The child below is given the
    // inheriting locale.
    auto location = [&](const char* name, int locale, CLocationResource* parent) {
        auto* l = new CLocationResource;
        l->SetName(EF_NAME, name);
        l->SetLocale(locale);
        doc.GetResourceList().AddElement(l);
        l->SetParent(parent);
        return l;
    };
    CLocationResource* studio = location("STUDIO", CLocationResource::LOCALE_STAGE, nullptr);
    location("STAGE A", CLocationResource::LOCALE_INHERIT, studio);
    location("BEACH", CLocationResource::LOCALE_REMOTE, nullptr);

    CBudgetPropSheet* window = Open(CBudgetPropSheet::PAGE_RESOURCES);
    ASSERT_NE(window, nullptr);
    auto* page = Page<CBudgetResourcePage>(CBudgetPropSheet::PAGE_RESOURCES);
    wxListView* list = page->GetList();

    // Props has no subtypes; its accounts are listed and a row picked is the current account.
    Pick(page->GetCategoryBox(), "Props");
    EXPECT_FALSE(page->GetSubtypeBox()->IsEnabled());
    // The expected rows are computed from the budget, so the test does not depend on how many
    // accounts the chart has for props.
    const auto props = budgetpages::ResourceAcctRows(Budget(), "Props", 0);
    ASSERT_EQ(list->GetItemCount(), int(props.size()));
    // Guards the reads of row 0 that follow.
    ASSERT_FALSE(props.empty());
    EXPECT_EQ(list->GetItemText(0, 0), ToWx(props[0].texts[0]));
    EXPECT_EQ(list->GetItemText(0, 2), ToWx(props[0].account->GetTotalText()));
    list->Select(0);
    uitest::RunLoopFor(50);
    EXPECT_EQ(doc.GetCurrentBudgetAcct(), props[0].account);
    // Cast has player types; Location's accounts are associated costs (" *").
    Pick(page->GetCategoryBox(), "Cast");
    EXPECT_TRUE(page->GetSubtypeBox()->IsEnabled());
    EXPECT_EQ(page->GetSubtypeBox()->GetString(1), "Principal Players");
    Pick(page->GetCategoryBox(), "Location");
    ASSERT_GT(list->GetItemCount(), 0);
    EXPECT_TRUE(list->GetItemText(0, 0).EndsWith(" *"));
    // Makes a location account the current one, which is why the entry page opened next lists
    // locations.
    list->Select(0);
    uitest::RunLoopFor(50);
    uitest::SaveScreenshot("budget-resource-accounts");

    // The entry page lists the locations as their tree, a tab per level.
    window->SetActivePage(CBudgetPropSheet::PAGE_ENTRIES);
    uitest::RunLoopFor(100);
    auto* entries = Page<CBudgetEntryPage>(CBudgetPropSheet::PAGE_ENTRIES);
    wxListBox* resources = entries->GetList();
    ASSERT_EQ(resources->GetCount(), 3u);
    EXPECT_EQ(resources->GetString(0), "STUDIO");
    // One tab for one level below STUDIO; BEACH follows at the top level again.
    EXPECT_EQ(resources->GetString(1), "\tSTAGE A");
    EXPECT_EQ(resources->GetString(2), "BEACH");
    uitest::SaveScreenshot("budget-entries-locations");

    // Costs saved, then changed; the prop renamed so that the file's row has no match.
    const std::string rsc = writertest::FreshPath("costs.rsc");
    {
        PresetFile file(rsc);
        Click(Button(entries, "Save Resource Costs"));
        EXPECT_EQ(file.asked.title, "Save Resource Costs");
    }
    const std::vector<BYTE> before = Bytes();
    // The current rates become 1 and 2 while the file keeps 900 and 60, so each later value tells
    // where it came from.
    doc.DoCmdSetResourceDailyRate(anna, 1);
    doc.DoCmdSetResourceAssocDailyRate(anna, "Per Diem", 2);
    // Renamed directly on the resource, after the save, so the file still says LAMP.
    lamp->SetName(EF_NAME, "OLD LAMP");
    uitest::DriveModal<CResCostsDlg>(
        [&](CResCostsDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Load Resource Costs");
            wxListView* rows = dlg.GetList();
            // Rows are found by their texts, so their order in the dialog does not matter; -1
            // means not found. A resource's own cost has "-" in the third column, an associated
            // cost has its name there.
            long primary = -1, perDiem = -1, unmatched = -1;
            for (long r = 0; r < rows->GetItemCount(); r++) {
                if (rows->GetItemText(r, 0) == "ANNA" && rows->GetItemText(r, 2) == "-")
                    primary = r;
                if (rows->GetItemText(r, 0) == "ANNA" && rows->GetItemText(r, 2) == "Per Diem")
                    perDiem = r;
                if (rows->GetItemText(r, 0) == "LAMP *")
                    unmatched = r;
            }
            ASSERT_TRUE(primary >= 0 && perDiem >= 0 && unmatched >= 0);
            EXPECT_EQ(rows->GetItemText(primary, 3), "900");
            // The daily rate is in column 3 and the flat rate in column 4; a rate that is not set
            // shows "-".
            EXPECT_EQ(rows->GetItemText(perDiem, 4), "-");
            EXPECT_EQ(rows->GetItemText(unmatched, 4), "50");
            // Rows with a match start ticked and those without start clear, so OK alone would load
            // every match.
            EXPECT_TRUE(rows->IsItemChecked(primary));
            EXPECT_TRUE(rows->IsItemChecked(perDiem));
            EXPECT_FALSE(rows->IsItemChecked(unmatched));
            // A row without a match cannot be ticked.
            rows->CheckItem(unmatched, true);
            uitest::RunLoopFor(50);
            EXPECT_EQ(boxes->Last(), CResCostsDlg::NoMatchMessage);
            EXPECT_FALSE(rows->IsItemChecked(unmatched));
            // Unticked so that a row with a match but no tick is also covered.
            rows->CheckItem(perDiem, false);
            uitest::SaveScreenshot("budget-resource-costs");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] {
            PresetFile file(rsc);
            Click(Button(entries, "Load Resource Costs"));
        });
    // Only the ticked row was applied: the daily rate is back from 1 to 900, while the per diem
    // keeps 2 and not the file's 60.
    EXPECT_EQ(anna->Info().dailyRate, 900);
    EXPECT_EQ(anna->GetAssocDailyRate("Per Diem"), 2);
    EXPECT_EQ(lamp->Info().flatRate, 50);

    // Cancel applies nothing and leaves no undo step.
    const int groups = doc.GetUndoGroupCount();
    uitest::DriveModal<CResCostsDlg>([&](CResCostsDlg& dlg) { uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL)); },
                                     [&] {
                                         PresetFile file(rsc);
                                         Click(Button(entries, "Load Resource Costs"));
                                     });
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    // Rows with a match start ticked, so OK would have brought this back to 60.
    EXPECT_EQ(anna->GetAssocDailyRate("Per Diem"), 2);
    (void)before;
}

} // namespace
