// The budget window on the default chart of a new production's two units: F12 opens it on
// the page used last, the accounts page edits the chart, the entry page takes formulas, the
// fringes page switches fringes, and the window's Undo and Redo walk every change back.
#include "app/CTaviApp.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/FRINGE.h"
#include "budget/ui/CAcctFringesDlg.h"
#include "budget/ui/CAcctStatic.h"
#include "budget/ui/CBudgetAccountsPage.h"
#include "budget/ui/CBudgetEntryPage.h"
#include "budget/ui/CBudgetListPages.h"
#include "budget/ui/CBudgetPropSheet.h"
#include "budget/ui/CBudgetTreeCtrl.h"
#include "app/ui/CMyIconButton.h"
#include "document/CTaviDoc.h"
#include "production/CUnit.h"
#include "tests/budget/ChartFigures.h"
#include "tests/support/MemoryArchive.h"
#include "tests/ui/BudgetWindowFixture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using chartfigures::Child;
using chartfigures::TopLevel;

namespace {

class BudgetWindowTest : public BudgetWindowShellTest {
protected:
    // Types into a field and moves the focus on, so that it commits.
    // Types into a field and leaves it, so that it commits. Without a window manager the
    // toolkit does not always report the first focus change inside a new window, so the
    // leaving is also told to the field itself (a second commit of the same text is none).
    void TypeInto(wxTextCtrl* field, const std::string& text, wxWindow* next)
    {
        field->SetFocus();
        uitest::RunLoopFor(30);
        // Formulas hold characters the key simulation does not type.
        field->SetValue(wxString::FromUTF8(text));
        wxFocusEvent leave(wxEVT_KILL_FOCUS, field->GetId());
        leave.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(leave);
        next->SetFocus();
        uitest::RunLoopFor(50);
    }
    void Click(wxWindow* button)
    {
        uitest::ClickAt(button, button->GetSize().x / 2, button->GetSize().y / 2);
        uitest::RunLoopFor(100);
    }
    wxWindow* Ctl(wxWindow* page, int id) { return page->FindWindow(id); }
    wxString ToWxUnit(int unit) { return wxString::FromUTF8(Doc().GetUnit(unit)->GetUnitName().GetString()); }
    static bool Starts(const CString& text, const char* start) { return std::string(text.GetString()).rfind(start, 0) == 0; }
    CMyIconButton* UndoButton(wxWindow* page) { return dynamic_cast<CMyIconButton*>(page->FindWindow(wxID_UNDO)); }
    CMyIconButton* RedoButton(wxWindow* page) { return dynamic_cast<CMyIconButton*>(page->FindWindow(wxID_REDO)); }
};

TEST_F(BudgetWindowTest, AccountsPage_EditsTheChartAndUndoWalksItBack)
{
    // A stored page beyond the last counts as the first; the accounts page is asked here.
    CBudgetPropSheet* window = Open(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetActiveIndex(), CBudgetPropSheet::PAGE_ACCOUNTS);
    EXPECT_EQ(window->GetTitle(), "Budget: " + ToWxUnit(0));
    EXPECT_TRUE(Budget(0).IsActive());
    auto* page = static_cast<CBudgetAccountsPage*>(window->GetBudgetPage(CBudgetPropSheet::PAGE_ACCOUNTS));
    CBudgetTreeCtrl* tree = page->GetTree();

    // The tree: numbered accounts, bold sums, no resource lines.
    CBudgetAcct* story = TopLevel(Budget(0), "Screenplay, Story & Rights");
    ASSERT_NE(story, nullptr);
    const wxTreeItemId storyItem = tree->FindItem(story);
    ASSERT_TRUE(storyItem.IsOk());
    EXPECT_EQ(tree->GetItemText(storyItem), "1000 Screenplay, Story & Rights");
    CBudgetAcct* sum = TopLevel(Budget(0), "TOTAL ABOVE THE LINE");
    ASSERT_TRUE(tree->FindItem(sum).IsOk());
    EXPECT_TRUE(tree->IsBold(tree->FindItem(sum)));
    EXPECT_FALSE(tree->IsBold(storyItem));
    uitest::SaveScreenshot("budget-accounts");

    const std::vector<BYTE> before = Bytes(0);
    auto* number2 = static_cast<wxTextCtrl*>(Ctl(page, CBudgetAccountsPage::IDC_NUMBER2));
    auto* description = static_cast<wxTextCtrl*>(Ctl(page, CBudgetAccountsPage::IDC_DESCRIPTION));
    auto* exclude = static_cast<wxCheckBox*>(Ctl(page, CBudgetAccountsPage::IDC_EXCLUDE));

    // Selecting a line fills the fields, the type line and the captions.
    CBudgetAcct* line = Child(story, "15");
    ASSERT_NE(line, nullptr);
    tree->SelectItem(tree->FindItem(line));
    uitest::RunLoopFor(50);
    EXPECT_EQ(Doc().GetCurrentBudgetAcct(), line);
    EXPECT_EQ(static_cast<wxTextCtrl*>(Ctl(page, CBudgetAccountsPage::IDC_NUMBER1))->GetValue(), "10");
    EXPECT_EQ(number2->GetValue(), "15");
    EXPECT_EQ(static_cast<wxStaticText*>(Ctl(page, CBudgetAccountsPage::IDC_TYPE))->GetLabel(),
              "Account Type:  Standard");
    EXPECT_EQ(Ctl(page, CBudgetAccountsPage::IDC_DELETE)->GetLabel(), "Delete 1015");

    // Renumber: a used number is refused with the command's message and the field comes back.
    const size_t boxesBefore = boxes->texts.size();
    TypeInto(number2, "05", tree);
    EXPECT_EQ(line->GetNumber(), "15");
    EXPECT_GT(boxes->texts.size(), boxesBefore);
    EXPECT_EQ(number2->GetValue(), "15");
    // A free one renumbers, and the tip of Undo names the group.
    TypeInto(number2, "17", tree);
    EXPECT_EQ(line->GetNumber(), "17");
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()).Left(5), "1017 ");
    EXPECT_TRUE(UndoButton(page)->IsEnabled());
    EXPECT_TRUE(Starts(UndoButton(page)->GetTipText(), "Undo ")) << UndoButton(page)->GetTipText().GetString();

    // Its fringes in "Account Fringes": one untick is one command; OK without a change none.
    const int fringeCount = line->GetFringeNames().GetCount();
    ASSERT_GT(fringeCount, 0);
    ASSERT_TRUE(Ctl(page, CBudgetAccountsPage::IDC_FRINGES)->IsEnabled());
    int groups = Doc().GetUndoGroupCount();
    uitest::DriveModal<CAcctFringesDlg>(
        [&](CAcctFringesDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Apply fringes to 1017");
            dlg.GetList()->Check(0, !dlg.GetList()->IsChecked(0));
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Click(Ctl(page, CBudgetAccountsPage::IDC_FRINGES)); });
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups + 1);
    EXPECT_NE(line->GetFringeNames().GetCount(), fringeCount);
    groups = Doc().GetUndoGroupCount();
    uitest::DriveModal<CAcctFringesDlg>([&](CAcctFringesDlg& dlg) { uitest::EndWithClick(dlg.FindWindow(wxID_OK)); },
                                        [&] { Click(Ctl(page, CBudgetAccountsPage::IDC_FRINGES)); });
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups);

    TypeInto(description, "Story Rights Two", tree);
    EXPECT_EQ(line->GetDescription(), "Story Rights Two");
    Click(exclude);
    EXPECT_TRUE(line->IsExcluded());
    CBudgetAcct* above = line->GetPrevAcct();
    Click(Ctl(page, CBudgetAccountsPage::IDC_MOVE_UP));
    EXPECT_EQ(line->GetNextAcct(), above);
    // A new detail item, then the delete asks and goes.
    CBudgetAcct* detail = nullptr;
    for (CBudgetAcct* a = story->GetChildList()->GetFirst(); a; a = story->GetChildList()->GetNext(a))
        if (a->GetType() == CBudgetAcct::TYPE_PARENT)
            detail = a;
    if (detail) {
        tree->SelectItem(tree->FindItem(detail));
        uitest::RunLoopFor(50);
        const int children = detail->GetChildList()->GetCount(true);
        Click(Ctl(page, CBudgetAccountsPage::IDC_ADD_CHILD));
        EXPECT_EQ(detail->GetChildList()->GetCount(true), children + 1);
    }
    tree->SelectItem(tree->FindItem(line));
    uitest::RunLoopFor(50);
    Click(Ctl(page, CBudgetAccountsPage::IDC_DELETE));
    EXPECT_FALSE(tree->FindItem(line).IsOk());
    uitest::SaveScreenshot("budget-accounts-edited");

    // Undo on the window's button walks every change back; Redo forth again.
    int undone = 0;
    while (UndoButton(page)->IsEnabled() && Bytes(0) != before && undone < 20) {
        Click(UndoButton(page));
        undone++;
    }
    EXPECT_EQ(Bytes(0), before);
    EXPECT_GE(undone, 5);
    EXPECT_TRUE(Starts(RedoButton(page)->GetTipText(), "Redo "));
    for (int i = 0; i < undone; i++)
        Click(RedoButton(page));
    EXPECT_FALSE(tree->FindItem(line).IsOk());
    for (int i = 0; i < undone; i++)
        Click(UndoButton(page));
    EXPECT_EQ(Bytes(0), before);

    // Another unit from the picker: its budget shows and is the active one.
    auto* units = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("units", page));
    ASSERT_NE(units, nullptr);
    units->SetSelection(1);
    wxCommandEvent pick(wxEVT_CHOICE, units->GetId());
    pick.SetInt(1);
    pick.SetEventObject(units);
    units->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(window->GetBudget(), &Budget(1));
    EXPECT_TRUE(Budget(1).IsActive());
    EXPECT_EQ(window->GetTitle(), "Budget: " + ToWxUnit(1));

    // F12 again closes it and stores the page; reopening shows it again.
    window->SetActivePage(CBudgetPropSheet::PAGE_TOKENS);
    uitest::RunLoopFor(50);
    uitest::SaveScreenshot("budget-tokens");
    uitest::PointAt(frame);
    frame->SetFocus();
    uitest::PressKey(WXK_F12);
    uitest::RunUntil([&] { return Window() == nullptr; });
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(CBudget::GetActive(), nullptr);
    EXPECT_EQ(shell->GetApp().GetProfileInt("dialogpos", "bpg", -1), 3);
}

TEST_F(BudgetWindowTest, EntryAndFringePages_FormulasTotalsAndChecks)
{
    CBudgetPropSheet* window = Open(7);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetActiveIndex(), CBudgetPropSheet::PAGE_ENTRIES);
    auto* page = static_cast<CBudgetEntryPage*>(window->GetBudgetPage(CBudgetPropSheet::PAGE_ENTRIES));
    CBudgetAcct* story = TopLevel(Budget(0), "Screenplay, Story & Rights");
    auto* line = static_cast<CBudgetLeafAcct*>(Child(story, "15"));
    ASSERT_NE(line, nullptr);
    page->GetTree()->SelectItem(page->GetTree()->FindItem(line));
    uitest::RunLoopFor(50);
    ASSERT_GE(page->GetList()->GetCount(), 1u);
    EXPECT_EQ(page->GetList()->GetString(0), "Flat Rate Component");
    EXPECT_EQ(static_cast<wxStaticText*>(Ctl(page, CBudgetEntryPage::IDC_LABEL1))->GetLabel(), "AMT:");

    // A formula commits on leaving the field: the row and the totals follow.
    const std::vector<BYTE> before = Bytes(0);
    TypeInto(page->GetField(0), "1000*3", page->GetList());
    EXPECT_EQ(line->GetTotal(), 3000) << static_cast<CBudgetFlatComponent*>(line->Components().GetFirst())->m_amount.GetString() << "|" << page->GetField(0)->GetValue() << "|" << boxes->Last();
    EXPECT_EQ(story->GetTotal(), 3000);
    EXPECT_TRUE(page->GetRowDisplay()->GetRowText().Contains("3,000")) << page->GetRowDisplay()->GetRowText();
    // A bad formula stays stored, shows its error and counts 0 as "ERR".
    const size_t boxesBefore = boxes->texts.size();
    TypeInto(page->GetField(0), "5/0", page->GetList());
    ASSERT_GT(boxes->texts.size(), boxesBefore);
    EXPECT_NE(boxes->texts.back().find("DIVIDE BY ZERO"), std::string::npos) << boxes->texts.back();
    EXPECT_EQ(line->GetTotal(), 0);
    EXPECT_TRUE(page->GetRowDisplay()->GetRowText().Contains("ERR"));
    uitest::SaveScreenshot("budget-entries");

    // Copy and Paste: the same kind on another line takes the amount.
    TypeInto(page->GetField(0), "250", page->GetList());
    Click(Ctl(page, CBudgetEntryPage::IDC_COPY));
    auto* other = static_cast<CBudgetLeafAcct*>(Child(story, "20"));
    if (other && other->Components().GetFirst() &&
        other->Components().GetFirst()->GetType() == line->Components().GetFirst()->GetType()) {
        page->GetTree()->SelectItem(page->GetTree()->FindItem(other));
        uitest::RunLoopFor(50);
        EXPECT_TRUE(Ctl(page, CBudgetEntryPage::IDC_PASTE)->IsEnabled());
        Click(Ctl(page, CBudgetEntryPage::IDC_PASTE));
        EXPECT_EQ(other->GetTotal(), 250);
    }

    // Fringes: each tick is one undo step.
    window->SetActivePage(CBudgetPropSheet::PAGE_FRINGES);
    uitest::RunLoopFor(100);
    auto* fringes = static_cast<CBudgetFringePage*>(window->GetBudgetPage(CBudgetPropSheet::PAGE_FRINGES));
    ASSERT_GT(fringes->GetList()->GetItemCount(), 0);
    FRINGE* first = Budget(0).GetFringes().front();
    ASSERT_TRUE(first->enabled);
    const int groups = Doc().GetUndoGroupCount();
    fringes->GetList()->CheckItem(0, false);
    uitest::RunLoopFor(50);
    EXPECT_FALSE(first->enabled);
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups + 1);
    fringes->GetList()->CheckItem(0, true);
    uitest::RunLoopFor(50);
    EXPECT_TRUE(first->enabled);
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups + 2);
    uitest::SaveScreenshot("budget-fringes");
    while (Doc().GetUndoGroupCount() > 0 && Bytes(0) != before)
        Click(UndoButton(window->GetBudgetPage(window->GetActiveIndex())));
    EXPECT_EQ(Bytes(0), before);
    window->SetActivePage(CBudgetPropSheet::PAGE_RESOURCES);
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("budget-resources");
}

} // namespace
