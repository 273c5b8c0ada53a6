// The generic input dialogs in real windows: the string list's rules and buttons, the
// question list keeping typed answers, the sort order.
#include "app/ui/CStringDlg.h"
#include "app/ui/CStringListDlg.h"
#include "app/ui/CSortQueryDlg.h"
#include "tests/ui/ShellFixture.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {
// Copies the rows from top to bottom, so one comparison checks texts, count and order together.
std::vector<std::string> Items(wxListBox* list)
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < list->GetCount(); i++)
        items.push_back(list->GetString(i).ToStdString());
    return items;
}
} // namespace

// Runs in two parts over the same strings array: a fresh dialog for each rule, then one dialog
// taken through moving, removing, storing, Defaults and Cancel. The array has to stay DAY, NIGHT
// through the first part, because the second starts from it.
TEST_F(ShellTest, StringListDlg_RefusesByItsRulesAndOnlyOkWritesTheList)
{
    CStringArray strings, defaults;
    strings.Add("DAY");
    strings.Add("NIGHT");
    defaults.Add("MORNING");
    struct CASE {
        const char* text;
        int noPunctuation, noSpaces, maxStrings;
        const char* message; // empty: added
    } cases[] = {
        {"dusk.", 1, 0, 1024, "Punctuation not allowed"},
        {"day", 0, 0, 1024, "Duplicate strings not allowed"},
        {"LATE NIGHT", 0, 1, 1024, "Spaces not allowed"},
        {"DUSK", 0, 0, 2, "Limit is 2 strings"},
        {"  DUSK  ", 1, 1, 1024, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // Without the clearing, Last() and empty() would speak of an earlier case's message.
        boxes->texts.clear();
        CStringListDlg dlg(frame, shell->GetApp());
        dlg.m_strings = &strings;
        dlg.m_noPunctuation = c.noPunctuation;
        dlg.m_noSpaces = c.noSpaces;
        dlg.m_maxStrings = c.maxStrings;
        dlg.InitDialog();
        dlg.GetEdit()->SetValue(c.text);
        dlg.OnAdd();
        // The empty message marks the accepted case. "  DUSK  " passes with both rules on and is
        // listed as "DUSK", so the outer blanks go before spaces are checked. "day" is refused
        // beside "DAY": case does not make a string new.
        if (*c.message) {
            EXPECT_EQ(boxes->Last(), c.message);
            EXPECT_EQ(Items(dlg.GetList()), (std::vector<std::string>{"DAY", "NIGHT"}));
        } else {
            EXPECT_TRUE(boxes->texts.empty());
            EXPECT_EQ(Items(dlg.GetList()), (std::vector<std::string>{"DAY", "NIGHT", "DUSK"}));
            EXPECT_EQ(dlg.GetList()->GetSelection(), 2) << "the new string is selected";
        }
    }
    EXPECT_EQ(strings.GetSize(), 2) << "nothing is written before OK";

    CStringListDlg dlg(frame, shell->GetApp());
    dlg.m_strings = &strings;
    dlg.m_defaults = &defaults;
    dlg.m_title = "Time Strings";
    dlg.Show();
    dlg.InitDialog();
    uitest::RunLoopFor(150);
    wxListBox* list = dlg.GetList();
    list->SetSelection(0);
    // SetSelection from code sends no selection event, so the buttons are brought in line by hand.
    dlg.UpdateButtons();
    EXPECT_FALSE(dlg.GetButton(1721)->IsEnabled()) << "Move Up on the first item";
    EXPECT_TRUE(dlg.GetButton(1712)->IsEnabled());
    // The selection travels with the string: DAY goes from row 0 to row 1, the last, which is why
    // Move Dn goes off without another UpdateButtons.
    dlg.OnMoveDown();
    EXPECT_EQ(Items(list), (std::vector<std::string>{"NIGHT", "DAY"}));
    EXPECT_FALSE(dlg.GetButton(1712)->IsEnabled()) << "Move Dn on the last item";
    dlg.GetEdit()->SetValue("DUSK");
    dlg.OnAdd();
    list->SetSelection(2);
    dlg.OnRemove();
    EXPECT_EQ(list->GetSelection(), 1) << "removing the last item selects the new last";
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("string_list_dialog");
    // This is the step that writes the caller's array, in the order shown. The size is asserted
    // because the two lines after it index the array.
    ASSERT_TRUE(dlg.TransferDataFromWindow());
    ASSERT_EQ(strings.GetSize(), 2);
    EXPECT_EQ(strings[0], "NIGHT");
    EXPECT_EQ(strings[1], "DAY");
    // Defaults comes after the write, so the array's two strings against the one row shown tell
    // whether the reset reached the caller.
    dlg.OnDefaults();
    EXPECT_EQ(Items(list), (std::vector<std::string>{"MORNING"}));
    dlg.OnCancel();
    EXPECT_EQ(dlg.m_modified, 0);
    EXPECT_EQ(strings.GetSize(), 2) << "Cancel leaves the caller's list";
    dlg.Hide();
}

TEST_F(ShellTest, StringListDlg_WithoutDefaultsHidesTheButtonAndARequiredItemGatesOk)
{
    CStringArray strings;
    CStringListDlg dlg(frame, shell->GetApp());
    dlg.m_strings = &strings;
    // With an empty list this keeps OK off until a string has been added.
    dlg.m_requireItem = 1;
    dlg.InitDialog();
    EXPECT_FALSE(dlg.GetButton(1320)->IsShown());
    EXPECT_FALSE(dlg.GetButton(wxID_OK)->IsEnabled());
    EXPECT_FALSE(dlg.GetButton(3)->IsEnabled()) << "nothing typed";
    dlg.GetEdit()->SetValue("   ");
    EXPECT_FALSE(dlg.GetButton(3)->IsEnabled()) << "blanks only";
    // SetValue sends a text event, so the Add button follows without a call from the test.
    dlg.GetEdit()->SetValue("EXT");
    EXPECT_TRUE(dlg.GetButton(3)->IsEnabled());
    dlg.OnAdd();
    EXPECT_TRUE(dlg.GetButton(wxID_OK)->IsEnabled());
}

TEST_F(ShellTest, StringDlg_KeepsTheTypedAnswerWhenAnotherQuestionIsPicked)
{
    CStringDlg dlg(frame, shell->GetApp());
    dlg.m_title = "Character Questions";
    dlg.m_label = "Answer:";
    // The first argument is no position: question 7 has its answer in m_answers[0].
    dlg.AddField(7, "What does she want?", "");
    dlg.AddField(9, "What stops her?", "Her brother.");
    dlg.Show();
    dlg.InitDialog();
    uitest::RunLoopFor(150);
    EXPECT_EQ(dlg.GetList()->GetSelection(), 0);
    dlg.GetEdit()->SetValue("  The farm back.  ");
    dlg.GetList()->SetSelection(1);
    // Called by hand because SetSelection sends no event. It stores the box, trimmed, for the
    // question being left before showing the next answer.
    dlg.OnSelChange();
    EXPECT_EQ(dlg.m_answers[0], "The farm back.");
    EXPECT_EQ(dlg.GetEdit()->GetValue(), "Her brother.");
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("string_dialog");
    // Two fields exist already, so counting from 2 fills the dialog exactly and the next AddField
    // must return false.
    for (int i = 2; i < CStringDlg::MaxFields; i++)
        EXPECT_TRUE(dlg.AddField(i, "q", ""));
    EXPECT_FALSE(dlg.AddField(99, "one too many", ""));
    dlg.Hide();
}

TEST_F(ShellTest, SortQueryDlg_StartsOnNumberOfScenesAndTakesTheClickedOrder)
{
    CSortQueryDlg dlg(frame, shell->GetApp());
    dlg.Show();
    dlg.InitDialog();
    uitest::RunLoopFor(150);
    EXPECT_TRUE(dlg.GetRadio(1484)->GetValue());
    EXPECT_EQ(dlg.m_choice, 0);
    // The choice does not follow the id order: 1484 gives 0, 1486 gives 1 and 1485 gives 2.
    wxRadioButton* alpha = dlg.GetRadio(1486);
    uitest::ClickAt(alpha, 8, alpha->GetSize().GetHeight() / 2);
    uitest::RunLoopFor(100);
    EXPECT_EQ(dlg.m_choice, 1);
    wxRadioButton* order = dlg.GetRadio(1485);
    uitest::ClickAt(order, 8, order->GetSize().GetHeight() / 2);
    uitest::RunLoopFor(100);
    EXPECT_EQ(dlg.m_choice, 2);
    uitest::SaveScreenshot("sort_query_dialog");
    dlg.Hide();
}
