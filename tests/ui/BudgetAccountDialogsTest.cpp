// The accounts page's dialogs and the forms below its fields, on the default chart of a new
// production's two units: "Add Account" at the top level and under a parent (with its
// refusals and "Associated Cost"), the component form with "Add Component", the percent,
// sum, resource and parent forms with a saved and loaded table; every change one undo
// step, and the window's Undo back to the same bytes.
#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/ui/CAddComponentDlg.h"
#include "budget/ui/CBudgetAccountsPage.h"
#include "budget/ui/CBudgetPropSheet.h"
#include "budget/ui/CBudgetTreeCtrl.h"
#include "budget/ui/CCostcatDlg.h"
#include "budget/ui/CInsertAcctDlg.h"
#include "budget/ui/CSubDlg.h"
#include "app/ui/CMyIconButton.h"
#include "document/CTaviDoc.h"
#include "production/CUnit.h"
#include "tests/budget/ChartFigures.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/BudgetWindowFixture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <iterator>

using chartfigures::Child;
using chartfigures::TopLevel;

namespace {

class BudgetAccountDialogsTest : public BudgetWindowShellTest {
protected:
    CBudgetAccountsPage* OpenAccounts()
    {
        if (!Open(CBudgetPropSheet::PAGE_ACCOUNTS))
            return nullptr;
        return static_cast<CBudgetAccountsPage*>(Window()->GetBudgetPage(CBudgetPropSheet::PAGE_ACCOUNTS));
    }
    void Select(CBudgetAccountsPage* page, CBudgetAcct* account)
    {
        page->GetTree()->SelectItem(page->GetTree()->FindItem(account));
        uitest::RunLoopFor(50);
    }
    void Click(wxWindow* button)
    {
        uitest::ClickAt(button, button->GetSize().x / 2, button->GetSize().y / 2);
        uitest::RunLoopFor(100);
    }
    // Clicks into the edit, types the text as keys and leaves the edit for `next`. Without
    // a window manager the first focus change inside a new window is not always reported,
    // so the leaving is told to the edit as well (a second commit of one text is none).
    void TypeInto(wxWindow* edit, const std::string& text, wxWindow* next)
    {
        Click(edit);
        // After a modal dialog the window has no keyboard focus until a window manager
        // gives it back; the click alone does not always place it.
        edit->SetFocus();
        uitest::RunLoopFor(30);
        if (auto* t = dynamic_cast<wxTextCtrl*>(edit))
            t->SelectAll();
        else if (auto* c = dynamic_cast<wxComboBox*>(edit))
            c->SelectAll();
        // The key simulation types letters, digits and blanks; other texts are set.
        if (text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ") == std::string::npos)
            uitest::TypeText(text);
        else if (auto* t = dynamic_cast<wxTextCtrl*>(edit))
            t->SetValue(wxString::FromUTF8(text));
        uitest::RunLoopFor(30);
        if (auto* t = dynamic_cast<wxTextCtrl*>(edit)) {
            EXPECT_EQ(t->GetValue(), wxString::FromUTF8(text));
        }
        wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
        leave.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(leave);
        next->SetFocus();
        uitest::RunLoopFor(50);
    }
    // A list or choice set as a click on an entry leaves it.
    static void Choose(wxControlWithItems* control, int index)
    {
        control->SetSelection(index);
        wxCommandEvent e(dynamic_cast<wxListBox*>(control) ? wxEVT_LISTBOX : wxEVT_CHOICE, control->GetId());
        e.SetInt(index);
        e.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(e);
    }
    static int IndexOf(wxControlWithItems* control, const char* text) { return control->FindString(text); }
    static CBudgetAcct* FirstOfType(CBudgetAcctList* list, BYTE type)
    {
        for (CBudgetAcct* a = list ? list->GetFirst() : nullptr; a; a = list->GetNext(a)) {
            if (a->GetType() == type)
                return a;
            if (a->GetType() == CBudgetAcct::TYPE_PARENT)
                if (CBudgetAcct* found = FirstOfType(a->GetChildList(), type))
                    return found;
        }
        return nullptr;
    }
    CMyIconButton* UndoButton(wxWindow* page) { return dynamic_cast<CMyIconButton*>(page->FindWindow(wxID_UNDO)); }
    void UndoAll(wxWindow* page, const std::vector<BYTE>& before)
    {
        for (int i = 0; i < 40 && UndoButton(page)->IsEnabled() && Bytes() != before; i++)
            Click(UndoButton(page));
        EXPECT_EQ(Bytes(), before);
    }
};

TEST_F(BudgetAccountDialogsTest, AddAccount_TopLevelChildAndResource)
{
    CBudgetAccountsPage* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    const std::vector<BYTE> before = Bytes();
    CBudgetAcct* story = TopLevel(Budget(), "Screenplay, Story & Rights");
    ASSERT_NE(story, nullptr);
    Select(page, story);
    wxWindow* addTop = page->FindWindow(CBudgetAccountsPage::IDC_ADD_TOP);
    ASSERT_TRUE(addTop->IsEnabled());

    // Top level: "00" fixed, the other unit offered for a unit account, a parent made.
    int groups = Doc().GetUndoGroupCount();
    const int shown = uitest::DriveModal<CInsertAcctDlg>(
        [&](CInsertAcctDlg& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Add Account");
            auto* kinds = dlg.GetForm().Find<wxListBox>(CInsertAcctDlg::IDC_KIND);
            auto* number2 = dlg.GetForm().Find<wxTextCtrl>(CInsertAcctDlg::IDC_NUMBER2);
            auto* description = dlg.GetForm().Find<wxTextCtrl>(CInsertAcctDlg::IDC_DESCRIPTION);
            auto* choice = dlg.GetForm().Find<wxChoice>(CInsertAcctDlg::IDC_CHOICE);
            EXPECT_EQ(kinds->GetString(0), "Parent Account");
            EXPECT_EQ(kinds->GetSelection(), 0);
            EXPECT_EQ(number2->GetValue(), "00");
            EXPECT_FALSE(number2->IsEditable());
            EXPECT_FALSE(choice->IsShown());
            Choose(kinds, IndexOf(kinds, "Unit Account"));
            EXPECT_TRUE(choice->IsShown());
            EXPECT_EQ(choice->GetCount(), 1u);
            EXPECT_EQ(description->GetValue(), wxString::FromUTF8(Doc().GetUnit(1)->GetUnitName().GetString()));
            EXPECT_FALSE(description->IsEditable());
            uitest::RunLoopFor(50);
            uitest::SaveScreenshot("budget-add-account-unit");
            // Back to a parent account: the unit's name goes from the description.
            Choose(kinds, 0);
            EXPECT_EQ(description->GetValue(), "");
            EXPECT_TRUE(description->IsEditable());
            wxWindow* number1 = dlg.GetForm().FindControl(CInsertAcctDlg::IDC_NUMBER1);
            Click(number1);
            uitest::TypeText("7");
            Click(description);
            uitest::TypeText("Extras");
            uitest::RunLoopFor(30);
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Click(addTop); });
    EXPECT_EQ(shown, 1);
    CBudgetAcct* extras = Budget().GetTopLevel()->FindByNumber("07");
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(extras->GetType(), CBudgetAcct::TYPE_PARENT);
    EXPECT_EQ(extras->GetDescription(), "Extras");
    EXPECT_EQ(Doc().GetCurrentBudgetAcct(), extras);
    EXPECT_EQ(page->GetTree()->GetItemText(page->GetTree()->GetSelection()), "0700 Extras");
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups + 1);

    // Under a parent: the parent's number fixed; a used number refused with the dialog
    // left open, then a quantity/rate standard account.
    Select(page, story);
    groups = Doc().GetUndoGroupCount();
    uitest::DriveModal<CInsertAcctDlg>(
        [&](CInsertAcctDlg& dlg) {
            auto* kinds = dlg.GetForm().Find<wxListBox>(CInsertAcctDlg::IDC_KIND);
            auto* number1 = dlg.GetForm().Find<wxTextCtrl>(CInsertAcctDlg::IDC_NUMBER1);
            auto* number2 = dlg.GetForm().Find<wxTextCtrl>(CInsertAcctDlg::IDC_NUMBER2);
            auto* choice = dlg.GetForm().Find<wxChoice>(CInsertAcctDlg::IDC_CHOICE);
            EXPECT_EQ(kinds->GetString(0), "Standard Account");
            EXPECT_EQ(number1->GetValue(), "10");
            EXPECT_FALSE(number1->IsEditable());
            ASSERT_TRUE(choice->IsShown());
            EXPECT_EQ(choice->GetString(0), "None (will add manually)");
            Choose(choice, 3);
            Click(number2);
            uitest::TypeText("5");
            Click(dlg.GetForm().FindControl(CInsertAcctDlg::IDC_DESCRIPTION));
            uitest::TypeText("Day Rates");
            Click(dlg.FindWindow(wxID_OK));
            EXPECT_EQ(boxes->Last(), "Account number already in use");
            EXPECT_TRUE(dlg.IsShown());
            Click(number2);
            number2->SelectAll();
            uitest::TypeText("7");
            uitest::RunLoopFor(30);
            uitest::SaveScreenshot("budget-add-account-child");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Click(page->FindWindow(CBudgetAccountsPage::IDC_ADD_CHILD)); });
    auto* rates = dynamic_cast<CBudgetLeafAcct*>(Child(story, "07"));
    ASSERT_NE(rates, nullptr);
    EXPECT_EQ(rates->GetDescription(), "Day Rates");
    ASSERT_EQ(rates->Components().GetCount(), 1);
    EXPECT_EQ(rates->Components().GetFirst()->GetType(), CBudgetComponent::TYPE_QTYRATE);
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups + 1);
    // The new account's form stands below the fields.
    EXPECT_EQ(page->GetShownSubDlg(), page->GetSubDlg(0));

    // A resource account: "Associated Cost" cancelled makes nothing and keeps the dialog;
    // an associated cost without a name is refused; with one it is made.
    Select(page, story);
    groups = Doc().GetUndoGroupCount();
    uitest::DriveModal<CInsertAcctDlg>(
        [&](CInsertAcctDlg& dlg) {
            auto* kinds = dlg.GetForm().Find<wxListBox>(CInsertAcctDlg::IDC_KIND);
            Choose(kinds, IndexOf(kinds, "Resource Account"));
            EXPECT_FALSE(dlg.GetForm().FindControl(CInsertAcctDlg::IDC_DESCRIPTION)->IsShown());
            auto* choice = dlg.GetForm().Find<wxChoice>(CInsertAcctDlg::IDC_CHOICE);
            ASSERT_GT(choice->GetCount(), 1u);
            Choose(choice, 1);
            wxWindow* number2 = dlg.GetForm().FindControl(CInsertAcctDlg::IDC_NUMBER2);
            Click(number2);
            uitest::TypeText("8");
            uitest::SaveScreenshot("budget-add-account-resource");
            uitest::DriveModal<CCostcatDlg>(
                [&](CCostcatDlg& cost) {
                    EXPECT_FALSE(cost.FindWindow(CCostcatDlg::IDC_NAME)->IsEnabled());
                    uitest::EndWithClick(cost.FindWindow(wxID_CANCEL));
                },
                [&] { Click(dlg.FindWindow(wxID_OK)); });
            EXPECT_TRUE(dlg.IsShown());
            EXPECT_EQ(Child(story, "08"), nullptr);
            // The OK below ends both dialogs: it is pressed as an event so that no loop of
            // the test runs when the add dialog ends.
            uitest::DriveModal<CCostcatDlg>(
                [&](CCostcatDlg& cost) {
                    Click(cost.FindWindow(CCostcatDlg::IDC_ASSOCIATED));
                    EXPECT_TRUE(cost.FindWindow(CCostcatDlg::IDC_NAME)->IsEnabled());
                    Click(cost.FindWindow(wxID_OK));
                    EXPECT_EQ(boxes->Last(), "Please enter a name for the associated cost");
                    Click(cost.FindWindow(CCostcatDlg::IDC_NAME));
                    uitest::TypeText("Overtime");
                    uitest::RunLoopFor(30);
                    uitest::SaveScreenshot("budget-associated-cost");
                    uitest::EndWithClick(cost.FindWindow(wxID_OK));
                },
                [&] {
                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                    ok.SetEventObject(dlg.FindWindow(wxID_OK));
                    dlg.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
                });
        },
        [&] { Click(page->FindWindow(CBudgetAccountsPage::IDC_ADD_CHILD)); });
    auto* overtime = dynamic_cast<CBudgetResourceAcct*>(Child(story, "08"));
    ASSERT_NE(overtime, nullptr);
    EXPECT_EQ(overtime->GetAssocCostName(), "Overtime");
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups + 1);
    EXPECT_EQ(page->GetShownSubDlg(), page->GetSubDlg(3));
    uitest::SaveScreenshot("budget-accounts-resource-form");

    UndoAll(page, before);
    EXPECT_EQ(Budget().GetTopLevel()->FindByNumber("07"), nullptr);
}

TEST_F(BudgetAccountDialogsTest, Forms_ComponentsPercentSumResourceAndTable)
{
    CBudgetAccountsPage* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    const std::vector<BYTE> before = Bytes();
    CBudgetAcct* story = TopLevel(Budget(), "Screenplay, Story & Rights");
    auto* line = static_cast<CBudgetLeafAcct*>(Child(story, "15"));
    ASSERT_NE(line, nullptr);

    // Components: insert a quantity/rate one before the flat one, name its units, move and
    // delete it.
    Select(page, line);
    auto* leaf = dynamic_cast<CLeafAcctSubDlg*>(page->GetShownSubDlg());
    ASSERT_NE(leaf, nullptr);
    auto* list = leaf->GetForm().Find<wxListBox>(CLeafAcctSubDlg::IDC_LIST);
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "Flat Rate Component");
    EXPECT_FALSE(leaf->GetForm().FindControl(CLeafAcctSubDlg::IDC_NAME)->IsEnabled());
    EXPECT_FALSE(leaf->GetForm().FindControl(CLeafAcctSubDlg::IDC_UP)->IsEnabled());
    uitest::SaveScreenshot("budget-form-components");
    int groups = Doc().GetUndoGroupCount();
    uitest::DriveModal<CAddComponentDlg>(
        [&](CAddComponentDlg& dlg) {
            auto* kind = dlg.GetForm().Find<wxChoice>(CAddComponentDlg::IDC_KIND);
            EXPECT_EQ(kind->GetStringSelection(), "Flat Rate");
            EXPECT_EQ(kind->GetCount(), 4u);
            Choose(kind, 2);
            uitest::SaveScreenshot("budget-add-component");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Click(leaf->GetForm().FindControl(CLeafAcctSubDlg::IDC_INSERT)); });
    ASSERT_EQ(line->Components().GetCount(), 2);
    auto* qty = dynamic_cast<CBudgetQtyRateComponent*>(line->Components().GetFirst());
    ASSERT_NE(qty, nullptr);
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups + 1);
    EXPECT_EQ(leaf->GetSelected(), qty);
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_TRUE(leaf->GetForm().FindControl(CLeafAcctSubDlg::IDC_NAME)->IsEnabled());
    wxWindow* field = leaf->GetForm().FindControl(CLeafAcctSubDlg::IDC_FIELD);
    ASSERT_TRUE(field->IsEnabled());
    TypeInto(field, "DAYS", list);
    EXPECT_EQ(qty->m_unitsLabel, "DAYS");
    // An empty field name is not applied: the field shows the stored one again.
    TypeInto(field, " ", list);
    EXPECT_EQ(qty->m_unitsLabel, "DAYS");
    EXPECT_EQ(static_cast<wxTextCtrl*>(field)->GetValue(), "DAYS");
    Click(leaf->GetForm().FindControl(CLeafAcctSubDlg::IDC_DOWN));
    EXPECT_EQ(line->Components().GetLast(), qty);
    EXPECT_EQ(leaf->GetSelected(), qty);
    Click(leaf->GetForm().FindControl(CLeafAcctSubDlg::IDC_DELETE));
    EXPECT_EQ(line->Components().GetCount(), 1);
    EXPECT_EQ(list->GetCount(), 1u);

    // Percent: 12.5 typed is 0.125 stored and shown as 12.5 again.
    auto* pcnt = static_cast<CBudgetPcntAcct*>(FirstOfType(Budget().GetTopLevel(), CBudgetAcct::TYPE_PCNT));
    ASSERT_NE(pcnt, nullptr);
    Select(page, pcnt);
    auto* pform = dynamic_cast<CPcntAcctSubDlg*>(page->GetShownSubDlg());
    ASSERT_NE(pform, nullptr);
    EXPECT_FALSE(leaf->IsShown());
    auto* percent = pform->GetForm().Find<wxTextCtrl>(CPcntAcctSubDlg::IDC_PERCENT);
    TypeInto(percent, "12.5", page->GetTree());
    EXPECT_DOUBLE_EQ(pcnt->m_percent, 0.125);
    EXPECT_EQ(percent->GetValue(), "12.5");
    auto* reference = pform->GetForm().Find<wxComboBox>(CPcntAcctSubDlg::IDC_REFERENCE);
    EXPECT_EQ(reference->GetValue(), wxString::FromUTF8(pcnt->m_baseName.GetString()));
    uitest::SaveScreenshot("budget-form-percent");

    // Sum: Running Total is one step; the range line names the accounts summed.
    auto* sum = static_cast<CBudgetSumAcct*>(TopLevel(Budget(), "TOTAL ABOVE THE LINE"));
    ASSERT_NE(sum, nullptr);
    Select(page, sum);
    auto* sform = dynamic_cast<CSumAcctSubDlg*>(page->GetShownSubDlg());
    ASSERT_NE(sform, nullptr);
    auto* range = static_cast<wxStaticText*>(sform->FindWindow(CSumAcctSubDlg::IDC_RANGE));
    EXPECT_TRUE(range->GetLabel().StartsWith("Sum Range:  10")) << range->GetLabel();
    groups = Doc().GetUndoGroupCount();
    Click(sform->FindWindow(CSumAcctSubDlg::IDC_RUNNING));
    EXPECT_EQ(sum->m_mode, CBudgetSumAcct::MODE_RUNNING);
    EXPECT_EQ(Doc().GetUndoGroupCount(), groups + 1);
    uitest::SaveScreenshot("budget-form-sum");

    // Resource: the cast subtypes, paid holidays as one step.
    auto* resource = static_cast<CBudgetResourceAcct*>(FirstOfType(Budget().GetTopLevel(), CBudgetAcct::TYPE_RESOURCE));
    ASSERT_NE(resource, nullptr);
    Select(page, resource);
    auto* rform = dynamic_cast<CResourceAcctSubDlg*>(page->GetShownSubDlg());
    ASSERT_NE(rform, nullptr);
    EXPECT_EQ(rform->GetForm().Find<wxComboBox>(CResourceAcctSubDlg::IDC_CATEGORY)->GetValue(),
              wxString::FromUTF8(resource->GetCategoryName().GetString()));
    const int holidays = resource->m_paidHolidays;
    Click(rform->GetForm().FindControl(CResourceAcctSubDlg::IDC_HOLIDAYS));
    EXPECT_NE(resource->m_paidHolidays != 0, holidays != 0);
    auto* subtype = rform->GetForm().Find<wxChoice>(CResourceAcctSubDlg::IDC_SUBTYPE);
    ASSERT_EQ(subtype->GetCount(), 4u);
    Choose(subtype, 2);
    uitest::RunLoopFor(50);
    EXPECT_EQ(resource->m_subtype, 2);
    EXPECT_EQ(subtype->GetSelection(), 2);
    // The tree names the account by its category and subtype.
    EXPECT_TRUE(page->GetTree()->GetItemText(page->GetTree()->FindItem(resource)).Contains("Supporting"))
        << page->GetTree()->GetItemText(page->GetTree()->FindItem(resource));
    uitest::SaveScreenshot("budget-form-resource");

    // Parent: the table saved, one child deleted, the table loaded back (asked first).
    // Under this process's own folder: the whole-process runs go side by side, and a
    // shared /tmp file was removed by one run while another loaded it.
    const std::string path = testenv::Root() + "/budget-story.btb";
    std::remove(path.c_str());
    FileDialogRunner previous = SetFileDialogRunner([&](const FILE_DIALOG_REQUEST& r) {
        FILE_DIALOG_ANSWER a;
        a.ok = true;
        a.path = path.c_str();
        if (!r.open) {
            EXPECT_EQ(r.defaultName, story->GetDescription());
        }
        return a;
    });
    Select(page, story);
    auto* parent = dynamic_cast<CParentAcctSubDlg*>(page->GetShownSubDlg());
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->GetForm().FindControl(CParentAcctSubDlg::IDC_SAVE)->IsEnabled());
    uitest::SaveScreenshot("budget-form-parent");
    Click(parent->GetForm().FindControl(CParentAcctSubDlg::IDC_SAVE));
    std::ifstream saved(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("BgtTable2"), std::string::npos);
    const int children = story->GetChildCount(true);
    Select(page, Child(story, "95"));
    Click(page->FindWindow(CBudgetAccountsPage::IDC_DELETE));
    ASSERT_EQ(story->GetChildCount(true), children - 1);
    Select(page, story);
    const size_t asked = boxes->texts.size();
    Click(parent->GetForm().FindControl(CParentAcctSubDlg::IDC_LOAD));
    SetFileDialogRunner(std::move(previous));
    EXPECT_GT(boxes->texts.size(), asked);
    CBudgetAcct* loaded = TopLevel(Budget(), "Screenplay, Story & Rights");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetChildCount(true), children);
    EXPECT_EQ(loaded->GetNumber(), "10");
    EXPECT_EQ(Doc().GetCurrentBudgetAcct(), loaded);

    UndoAll(page, before);
}

} // namespace
