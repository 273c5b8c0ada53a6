// The Schedule tab in the running program on a generated production of 300 scenes: its
// strips and days, strips and days dragged with the mouse and undone, dividers by the
// keys, a scene sent to another unit, the unit picker and the Day 1 date, and the
// schedule's dialogs in their windows: Production Units, stored schedules, No-Shoot Days,
// the auto-scheduler with its progress and Cancel, Availability Violation, the report
// preview's Units Shooting, Manual Days and Call Times, and Select Unit; and the board
// beside the script in Split View, following what is typed there.
#include "app/CTaviApp.h"
#include "app/outline/ui/COutlineWindows.h"
#include "app/schedule/CScheduleView.h"
#include "app/schedule/CUnitDlg.h"
#include "app/schedule/CUnitSelectorDlg.h"
#include "app/schedule/ui/CAutoScheduleWnd.h"
#include "app/schedule/ui/CCallWnd.h"
#include "app/schedule/ui/CDoodWnd.h"
#include "app/schedule/ui/CLoadScheduleWnd.h"
#include "app/schedule/ui/CScheduleWnd.h"
#include "app/schedule/ui/CUnitComboCtrl.h"
#include "app/schedule/ui/CUnitWnd.h"
#include "app/ui/CInputDlg.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviView.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/ui/WxDates.h"
#include "platform/ui/WxStrings.h"
#include "production/CBreakdownPage.h"
#include "production/CResource.h"
#include "production/CUnit.h"
#include "production/schedule/CCallTimes.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/ui/ShellFixture.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>

namespace {

using uitest::ModalWatch;

// Fixture for the tests below: SetUp fills the document with a known schedule, ShowBoard brings
// the board up with the keyboard focus, and Entries takes a snapshot of the schedule. The tests
// compare snapshots before and after an action and again after Undo, so the order made in SetUp is
// what their fixed indexes rest on.
class StripBoardTest : public ShellTest {
protected:
    // Lays out 300 pages and 75 day dividers. Counting from 0, day d takes the entries 5d to 5d +
    // 3 for its strips and 5d + 4 for its divider: day 1 is 0 to 3 with its divider at 4, day 2 is
    // 5 to 8 with its divider at 9. Changing the scene count or the four scenes a day breaks the
    // indexes in the tests.
    void SetUp() override
    {
        ShellTest::SetUp();
        CTaviDoc& doc = Doc();
        production = GenerateProduction(doc, {.scenes = 300, .resources = 20});
        unit = production.unit;
        // Four scenes a day.
        const std::vector<CElement*> pages = Entries();
        // The loop runs over the snapshot taken before any divider went in, so the growing
        // schedule does not shift its indexes. A divider goes in ahead of the selected page: at i
        // = 4, 8 and so on to 296 that makes 74 of them, the first between pages[3] and pages[4].
        for (size_t i = 4; i < pages.size(); i += 4) {
            doc.SelectBreakdownPage(nullptr, pages[i]);
            doc.DoCmdInsertScheduleDivider(unit, ET_END_OF_DAY);
        }
        doc.SelectBreakdownPage(nullptr, nullptr);
        // With no page selected this adds the 75th divider, so that 300 scenes make 75 days of
        // four.
        doc.DoCmdInsertScheduleDivider(unit, ET_END_OF_DAY);
        doc.UndoFlushCue();
        // The schedule was built through the document, so the views are told once at the end, and
        // the event loop then runs for a moment to let them catch up before a test starts.
        doc.NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
        uitest::RunLoopFor(100);
    }
    CTaviDoc& Doc() { return shell->GetDocument(); }
    // Returns null when there is no window of that name or it is of another type, so callers
    // assert the result before they use it. The wait for the focus matters to tests that press
    // keys next: simulated keys go to whichever window holds the focus.
    CScheduleWnd* ShowBoard()
    {
        frame->ActivateViewTab("CScheduleView");
        uitest::RunLoopFor(200);
        auto* wnd = dynamic_cast<CScheduleWnd*>(wxWindow::FindWindowByName("CScheduleView", frame));
        if (wnd) {
            wnd->SetFocus();
            uitest::RunUntil([&] { return wnd->HasFocus(); });
        }
        return wnd;
    }
    // The middle of an element's row, x pixels in (negative: from the right edge).
    wxPoint RowPoint(CScheduleWnd* wnd, const CElement* e, int x)
    {
        CRect row;
        // The result is not looked at here, so the element must be one the board has a rectangle
        // for, which in practice means a row near the top in these tests.
        wnd->GetBoard().GetElementRect(e, row, false);
        // In a client area 800 pixels wide, x = -6 gives 794, six pixels in from the right edge; a
        // row from 40 to 60 gives y = 50.
        return wxPoint(x >= 0 ? x : wnd->GetClientSize().x + x, (row.top + row.bottom) / 2);
    }
    // A press at one client point, the pointer moved in steps, and a release at another.
    void Drag(wxWindow* wnd, const wxPoint& from, const wxPoint& to)
    {
        // The simulator moves the real pointer, so it wants screen coordinates, and the loop has
        // to run between the steps for the window to receive the press, the moves and the release
        // one after another.
        wxUIActionSimulator sim;
        sim.MouseMove(wnd->ClientToScreen(from));
        uitest::RunLoopFor(60);
        sim.MouseDown();
        uitest::RunLoopFor(60);
        for (int i = 1; i <= 6; i++) {
            // Multiplying before dividing makes the last step land exactly on the target: a move
            // of 100 pixels is at 50 when i = 3 and at 100 when i = 6. The steps between give the
            // window a series of moves, as a hand would, and not one jump.
            sim.MouseMove(wnd->ClientToScreen(from + (to - from) * i / 6));
            uitest::RunLoopFor(40);
        }
        sim.MouseUp();
        uitest::RunLoopFor(150);
    }
    // The schedule as scene numbers by their page order in the script, E for a day's end.
    std::vector<CElement*> Entries()
    {
        // The snapshot holds the schedule's own pointers, not copies of the elements. Comparing
        // two snapshots therefore checks identity and order: after Undo the same objects must be
        // back in the same places.
        std::vector<CElement*> out;
        for (CElement* e : unit->GetSchedule())
            out.push_back(e);
        return out;
    }
    CString DayText(CScheduleWnd* wnd, const CElement* divider)
    {
        // The board hands back the minutes and a warning flag along with the label; the tests need
        // the label alone.
        CString text, minutes;
        bool warn = false;
        wnd->GetBoard().GetDividerText(divider, text, minutes, warn);
        return text;
    }

    GENERATED_PRODUCTION production;
    // Points at the unit the generated schedule belongs to; SetUp sets it, and Entries reads this
    // unit whichever unit the board is showing.
    CUnit* unit = nullptr;
};

} // namespace

TEST_F(StripBoardTest, StripsAndDays_DraggedWithTheMouseAndUndone)
{
    CScheduleWnd* wnd = ShowBoard();
    ASSERT_NE(wnd, nullptr);
    CScheduleView& board = wnd->GetBoard();
    ASSERT_EQ(board.GetUnit(), unit);
    EXPECT_EQ(wnd->GetUnitPicker()->GetStringSelection(), wxString(ToWx(unit->GetName(EF_NAME))));
    std::vector<CElement*> before = Entries();
    // 300 pages and one divider for each of the 75 days.
    ASSERT_EQ(before.size(), 300u + 75u);
    ASSERT_EQ(before[4]->GetType(), ET_END_OF_DAY);
    // The fourteen characters take in the two spaces after the number, so a label for day 10 or
    // day 12 would not match.
    EXPECT_EQ(DayText(wnd, before[4]).Left(14).Str(), "END OF DAY 1  ");
    uitest::SyncDisplay();
    uitest::SaveScreenshot("strip_board");

    // The third strip of day 1, by its right grip, onto the first strip of day 2.
    CElement* strip = before[2];
    // Taking the strip out of index 2 moves the entries after it up by one: day 1's divider goes
    // from 4 to 3, and before[5] from 5 to 4. The strip then lands at 5, directly ahead of
    // before[6], the row it was dropped on.
    Drag(wnd, RowPoint(wnd, strip, -6), RowPoint(wnd, before[6], 120));
    std::vector<CElement*> after = Entries();
    EXPECT_EQ(after[5], strip) << "before the first strip of day 2";
    EXPECT_EQ(after[3]->GetType(), ET_END_OF_DAY);
    uitest::SaveScreenshot("strip_board_strip_dragged");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    // One Undo has to reverse the whole drag, both the removal and the insertion.
    EXPECT_EQ(Entries(), before);

    // Day 2 (its divider by the left grip) to the start of the schedule: the pointer in
    // the first row's middle, below the band at the top that scrolls.
    CElement* day2 = before[9];
    ASSERT_EQ(day2->GetType(), ET_END_OF_DAY);
    // The left grip starts at the divider's indent, which the board works out from its node in the
    // schedule list, so the press goes six pixels to the right of that.
    const wxPoint grip = RowPoint(wnd, day2, board.GetItemIndent(unit->GetSchedule().FindNode(day2)) + 6);
    Drag(wnd, grip, RowPoint(wnd, before[0], 120));
    after = Entries();
    // A move adds and drops nothing, so the length must be the same before the ranges below are
    // compared.
    ASSERT_EQ(after.size(), before.size());
    uitest::SaveScreenshot("strip_board_day_dragged");
    // The old entries 5 to 9, four strips and their divider, must now be entries 0 to 4 in the
    // same order, which shows that dragging a divider takes its strips along.
    EXPECT_EQ(std::vector<CElement*>(after.begin(), after.begin() + 5),
              std::vector<CElement*>(before.begin() + 5, before.begin() + 10))
        << "day 2's four strips and its divider came first";
    // The same divider read as day 2 before the drag. Its number comes from where it stands in the
    // schedule, so it reads as day 1 now.
    EXPECT_EQ(DayText(wnd, after[4]).Left(14).Str(), "END OF DAY 1  ");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Entries(), before);
}

TEST_F(StripBoardTest, KeysUnitsAndTheStartDate)
{
    CScheduleWnd* wnd = ShowBoard();
    ASSERT_NE(wnd, nullptr);
    CScheduleView& board = wnd->GetBoard();
    CTaviDoc& doc = Doc();
    std::vector<CElement*> before = Entries();
    // Ins before the second strip of day 1, Del removes the divider again.
    board.SelectElement(false, before[1]);
    // The key goes to the board because ShowBoard left the focus there. The new divider takes
    // index 1 and pushes before[1] to 2.
    uitest::PressKey(WXK_INSERT);
    ASSERT_EQ(Entries()[1]->GetType(), ET_END_OF_DAY);
    // The divider is fetched and selected anew, since the selection was last set to the strip and
    // Del must hit the divider.
    board.SelectElement(false, Entries()[1]);
    uitest::PressKey(WXK_DELETE);
    EXPECT_EQ(Entries(), before);

    // A second unit; the first strip sent there from the context menu's Assign to Unit.
    CUnit* second = doc.DoCmdAddUnit();
    ASSERT_NE(second, nullptr);
    uitest::RunLoopFor(100);
    // The picker lists the units in the order of the document's unit list, and the new unit comes
    // last, so its index is also the item to pick and one less than the item count.
    const int index = doc.GetUnitList().IndexOf(second);
    EXPECT_EQ(int(wnd->GetUnitPicker()->GetCount()), index + 1);
    board.SelectElement(false, before[0]);
    // The command ids for the units are consecutive, so the unit's index in the list is added to
    // the first id.
    ASSERT_TRUE(frame->ExecuteCommand(ID_ASSIGN_UNIT_FIRST + index));
    EXPECT_EQ(second->GetSchedule().GetCount(), 1);
    // The strip was moved, not copied: the first unit now starts with the old second strip. Day 1
    // has three strips from here on, which puts its divider at index 3.
    EXPECT_EQ(Entries()[0], before[1]);
    // The picker shows the second unit's board.
    wnd->GetUnitPicker()->SetSelection(index);
    // Selecting an item from code sends no event in wxWidgets, so the choice event a user's pick
    // would cause is built and sent by hand.
    wxCommandEvent pick(wxEVT_CHOICE, wnd->GetUnitPicker()->GetId());
    pick.SetInt(index);
    pick.SetEventObject(wnd->GetUnitPicker());
    wnd->GetUnitPicker()->GetEventHandler()->ProcessEvent(pick);
    uitest::RunLoopFor(100);
    EXPECT_EQ(board.GetUnit(), second);
    EXPECT_EQ(board.GetElementList()->GetCount(), 1);
    uitest::SaveScreenshot("strip_board_second_unit");
    wnd->GetUnitPicker()->SetSelection(0);
    // The same event object is used again with the first unit's index; its id and source have not
    // changed.
    pick.SetInt(0);
    wnd->GetUnitPicker()->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(board.GetUnit(), unit);

    // Day 1 a week later: every day's label follows, and Undo brings the date back.
    const COleDateTime start = unit->GetStartDate();
    // Index 3 and not 4, because the first strip of the day went to the second unit above.
    CElement* day1 = Entries()[3];
    ASSERT_EQ(day1->GetType(), ET_END_OF_DAY);
    const CString label = DayText(wnd, day1);
    wxDatePickerCtrl* date = wnd->GetDatePicker();
    // Setting the date from code does not send a change event, so the next lines send one carrying
    // the new value. The handler is what moves the unit's start date.
    date->SetValue(date->GetValue() + wxDateSpan::Week());
    wxDateEvent changed(date, date->GetValue(), wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(changed);
    uitest::RunLoopFor(100);
    // The start date is compared as a difference in days, so a start on the 3rd must become the
    // 10th, or the matching day in the next month.
    EXPECT_EQ(int((unit->GetStartDate() - start).GetTotalDays()), 7);
    EXPECT_NE(DayText(wnd, day1), label);
    frame->ExecuteCommand(ID_EDIT_UNDO);
    uitest::RunLoopFor(100);
    EXPECT_EQ(unit->GetStartDate(), start);
    // The labels are worked out from the start date, so bringing the date back must give the very
    // same text again.
    EXPECT_EQ(DayText(wnd, day1), label);
    EXPECT_EQ(date->GetValue().GetDay(), start.GetDay()) << "the picker follows the undo";
}

TEST_F(StripBoardTest, NoShootDays_BoldInTheCalendarAndTheDaysMove)
{
    CScheduleWnd* wnd = ShowBoard();
    ASSERT_NE(wnd, nullptr);
    // The divider is kept by pointer, so the same day can be read again after its date has moved.
    CElement* day1 = Entries()[4];
    const CString label = DayText(wnd, day1);
    // DriveModal runs its second function to open the window and its first one while the window is
    // up, and gives back how many such windows were handled. A result of 1 shows that the command
    // did open the dialog.
    const int shown = uitest::DriveModal<CDaysOffWnd>(
        [&](CDaysOffWnd& dlg) {
            // Weekdays are numbered here with 2 for Monday, the same number IsWeekdayOff takes
            // below. It is not wxDateTime's numbering, where Mon is 1.
            wxCheckBox* monday = dlg.GetWeekday(2);
            EXPECT_FALSE(monday->GetValue());
            monday->SetValue(true);
            // Ticking the box from code changes its look but sends no event; the dialog marks the
            // calendar when the click event reaches it.
            wxCommandEvent click(wxEVT_CHECKBOX, monday->GetId());
            click.SetInt(1);
            click.SetEventObject(monday);
            monday->GetEventHandler()->ProcessEvent(click);
            // The Mondays of the month shown are bold now.
            const wxDateTime month = dlg.GetCalendar()->GetDate();
            // Starts at the 1st and steps on to the first Monday, at most six days later. In a
            // month that begins on a Wednesday the loop stops at the 6th.
            wxDateTime first(1, month.GetMonth(), month.GetYear());
            while (first.GetWeekDay() != wxDateTime::Mon)
                first += wxDateSpan::Day();
            // The calendar keeps attributes by day of the month and gives null for a day without
            // any, so the pointer is tested before the font is read.
            const wxCalendarDateAttr* attr = dlg.GetCalendar()->GetAttr(first.GetDay());
            EXPECT_TRUE(attr && attr->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("no_shoot_days");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_NO_SHOOT_DAYS); });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Doc().GetDaysOff().IsWeekdayOff(2));
    uitest::RunLoopFor(100);
    // This rests on the generated shoot starting on a Monday; with another first weekday the label
    // of day 1 would not have to change.
    EXPECT_NE(DayText(wnd, day1), label) << "day 1 is no Monday any more";
}

TEST_F(StripBoardTest, AutoSchedule_ProgressOneUndoStepAndCancelled)
{
    // Runs the scheduler twice from the same order: once to the end with one Undo, and once
    // cancelled, with both the schedule and the undo text compared afterwards.
    CScheduleWnd* wnd = ShowBoard();
    ASSERT_NE(wnd, nullptr);
    const std::vector<CElement*> before = Entries();
    // The progress window closes by itself when the search ends.
    ModalWatch<CAutoScheduleWnd> progress([](CAutoScheduleWnd& p) {
        // The watch has to exist before the command runs, since the progress window opens while
        // the options window's command is still being carried out. It looks at the window and
        // leaves it open, so the search ends in its own time.
        EXPECT_GT(p.GetLongest()->GetRange(), 0);
        uitest::SaveScreenshot("auto_schedule_progress");
    });
    const int shown = uitest::DriveModal<CAutoSchedulePreWnd>(
        [&](CAutoSchedulePreWnd& dlg) {
            EXPECT_TRUE(dlg.GetBias()->IsShown()) << "a search shows its sliders";
            dlg.GetDepth()->SetSelection(1); // Shallow
            uitest::SaveScreenshot("auto_schedule_options");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_AUTO_SCHEDULE); });
    EXPECT_EQ(shown, 1);
    // The check on the options window says nothing about the progress window, so the watch is
    // asked separately whether it met one.
    EXPECT_TRUE(progress.Driven());
    const std::vector<CElement*> after = Entries();
    // Pages are counted and not the whole list, because the number of dividers may differ in the
    // new order.
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](CElement* e) { return e->GetType() == ET_BREAKDOWN_PAGE; }),
              300) << "the days are laid anew, the pages stay";
    EXPECT_NE(after, before) << "the search found another order";
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("auto_scheduled");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Entries(), before) << "the whole result is one undo step";

    // A very deep search cancelled from its progress window changes nothing.
    CString undoBefore;
    // The undo text names the step that Undo would take next. It is read before and after the
    // cancelled run, as a schedule that looks the same could still have left a step behind.
    Doc().GetUndoText(undoBefore);
    // This watch presses Cancel as soon as the progress window is up. The very deep search is
    // chosen so that it is still running at that moment.
    ModalWatch<CAutoScheduleWnd> cancel([](CAutoScheduleWnd& p) { uitest::EndWithClick(p.FindWindow(wxID_CANCEL)); });
    uitest::DriveModal<CAutoSchedulePreWnd>(
        [&](CAutoSchedulePreWnd& dlg) {
            dlg.GetDepth()->SetSelection(4); // Very Deep
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_AUTO_SCHEDULE); });
    EXPECT_TRUE(cancel.Driven());
    EXPECT_EQ(Entries(), before) << "a cancelled search applies nothing";
    CString undoAfter;
    Doc().GetUndoText(undoAfter);
    EXPECT_EQ(undoAfter.Str(), undoBefore.Str()) << "and leaves no undo step";
}

// The preview's first custom command on this report leads through two windows: the choice of
// resource and unit, then the manual days for that pair. The outer DriveModal confirms the first,
// and the watch set up before it handles the second.
TEST_F(StripBoardTest, ReportPreview_ManualDaysAndCallTimes)
{
    CTaviDoc& doc = Doc();
    boxes->answer = IDYES;
    // A reference and not a copy, so the list grows as message boxes are answered, and the code
    // inside the dialog sees the text of a box that has just come up.
    const std::vector<std::string>& messages = boxes->texts;
    // The report takes its remembered category, without the category dialog.
    frame->chooseReportCategory = [](int category) { return category; };
    ASSERT_TRUE(frame->ExecuteCommand(33262)); // Day-Out-of-Days
    auto* preview = dynamic_cast<CReportPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->GetModel().GetKind(), RK_DOOD);
    CResource* first = nullptr;
    for (CElement* e : doc.GetResourceList())
        if (e->GetName().Str() == "CHARACTER 1")
            first = static_cast<CResource*>(e);
    ASSERT_NE(first, nullptr);
    // The count before the edit is kept because only the growth by one matters at the end.
    const int remembered = first->GetRememberedCount();
    // The first cast member in the first unit; a travel day on its first day of work is
    // refused, a rehearsal day on the first Saturday is added.
    ModalWatch<CDoodWnd> manualDays([&](CDoodWnd& days) {
        // The title shows which pair the first window handed on when it was confirmed without a
        // change: this cast member in the first unit.
        EXPECT_EQ(days.GetTitle(), "Manual Days: CHARACTER 1 / First Unit");
        EXPECT_EQ(days.GetManualList()->GetCount(), 0u);
        wxWindow* remove = days.FindWindow(CDoodWnd::IDC_REMOVE);
        EXPECT_FALSE(remove->IsEnabled());
        // Sends the button's click event straight to the button, which runs its handler before the
        // next line and needs no mouse.
        auto press = [&](int id) {
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(days.FindWindow(id));
            days.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        };
        // The date picker opens on the member's first day of work, so a travel day there clashes
        // with a shooting day. One message must come up and the list must stay empty.
        press(CDoodWnd::IDC_ADD_TRAVEL);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(" is already scheduled as a shooting day for CHARACTER 1."), std::string::npos);
        EXPECT_EQ(days.GetManualList()->GetCount(), 0u);
        // Five days on from a Monday is the Saturday, where the member does not work, so this day
        // is accepted.
        days.GetDatePicker()->SetValue(days.GetDatePicker()->GetValue() + wxDateSpan::Days(5));
        press(CDoodWnd::IDC_ADD_REHEARSAL);
        ASSERT_EQ(days.GetManualList()->GetCount(), 1u);
        EXPECT_NE(days.GetManualList()->GetString(0).Find("Rehearsal Day"), wxNOT_FOUND);
        days.GetManualList()->SetSelection(0);
        // Selecting a line from code sends no event, and the Remove button is enabled in answer to
        // the selection event, so that event is sent by hand.
        wxCommandEvent select(wxEVT_LISTBOX, CDoodWnd::IDC_MANUAL_DAYS);
        select.SetInt(0);
        select.SetEventObject(days.GetManualList());
        days.GetManualList()->GetEventHandler()->ProcessEvent(select);
        EXPECT_TRUE(remove->IsEnabled());
        EXPECT_GT(days.GetIdleList()->GetCount(), 0u);
        uitest::RunLoopFor(100);
        uitest::SaveScreenshot("manual_days");
        uitest::EndWithClick(days.FindWindow(wxID_OK));
    });
    const int shown = uitest::DriveModal<CResUnitWnd>(
        [&](CResUnitWnd& dlg) {
            uitest::SaveScreenshot("select_resource_unit");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_CUSTOM1); });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(manualDays.Driven());
    // One more than before: leaving the manual days window with OK is what adds to the member's
    // remembered days.
    EXPECT_EQ(first->GetRememberedCount(), remembered + 1) << "the edited days are remembered";
    EXPECT_TRUE(doc.IsModified());
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
}

TEST_F(StripBoardTest, ReportPreview_CallDateAndCallTimes)
{
    CTaviDoc& doc = Doc();
    ASSERT_TRUE(frame->ExecuteCommand(33261)); // the call sheet
    auto* preview = dynamic_cast<CReportPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    // The call date: the second shooting day.
    const COleDateTime second = unit->GetDateOfDay(1);
    // The same command opened the choice of resource and unit in the test before; here it opens
    // the call date, because what the preview's custom commands do depends on the report shown.
    int shown = uitest::DriveModal<CCallDateWnd>(
        [&](CCallDateWnd& dlg) {
            dlg.GetCalendar()->SetDate(ToWxDate(second));
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("call_date");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_CUSTOM1); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.GetCallSheetDate(), second);
    // One unit shoots that day: its call times at once. A cast call and the first listed
    // member's pick-up time.
    shown = uitest::DriveModal<CCallTimeWnd>(
        [&](CCallTimeWnd& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Call Times: First Unit");
            // The field ids run on from IDC_ITEM, so the item's code is the offset. The cast gives
            // null if the control is not a text field.
            auto edit = [&](int item) { return dynamic_cast<wxTextCtrl*>(dlg.FindWindow(CCallTimeWnd::IDC_ITEM + item)); };
            EXPECT_FALSE(edit(CALL_PICKUP)->IsEnabled()) << "no member chosen";
            edit(CALL_CAST)->SetValue("7:00A");
            ASSERT_GT(dlg.GetList()->GetCount(), 0u);
            dlg.GetList()->SetSelection(0);
            // The list sends no event for a selection made in code; this one makes the dialog load
            // the member's times and enable the fields.
            wxCommandEvent select(wxEVT_LISTBOX, CCallTimeWnd::IDC_LIST);
            select.SetInt(0);
            select.SetEventObject(dlg.GetList());
            dlg.GetList()->GetEventHandler()->ProcessEvent(select);
            EXPECT_TRUE(edit(CALL_PICKUP)->IsEnabled());
            EXPECT_FALSE(edit(CALL_HAIR)->IsEnabled()) << "hair is not kept by default";
            // Choosing a member reloads the member's fields, and a time typed for the unit but not
            // yet saved must survive that.
            EXPECT_EQ(edit(CALL_CAST)->GetValue(), "7:00A") << "the unit's fields stay";
            edit(CALL_PICKUP)->SetValue("6:15A");
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("call_times");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_CUSTOM2); });
    EXPECT_EQ(shown, 1);
    CTaviApp& app = shell->GetApp();
    // The times are kept in the application's profile and not in the document. The empty default
    // makes a missing entry fail the comparison.
    EXPECT_EQ(app.GetProfileString("Call", "call0_u0", "").Str(), "7:00A");
    int picked = 0;
    // Adds one for each resource whose stored pick-up time is the one typed. Which member stood
    // first in the list need not be known: a sum of exactly 1 shows that the time was saved for
    // one member and no other.
    for (CElement* e : doc.GetResourceList())
        picked += app.GetProfileString("Call", CCallTimes::GetKey(CALL_PICKUP, 0, static_cast<CResource*>(e)), "") == "6:15A";
    EXPECT_EQ(picked, 1);
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
}

TEST_F(StripBoardTest, UnitCombo_OnABreakdownFormMovesTheSceneToThePickedUnit)
{
    CTaviDoc& doc = Doc();
    CUnit* second = doc.DoCmdAddUnit();
    ASSERT_NE(second, nullptr);
    const int index = doc.GetUnitList().IndexOf(second);
    // A plain dialog stands in for the breakdown form. It is shown without a modal loop, so the
    // test goes on, and it owns the combo, which is destroyed along with it.
    wxDialog host(frame, wxID_ANY, "Breakdown", wxDefaultPosition, wxSize(320, 120));
    auto* combo = new CUnitComboCtrl(&host, 1460, doc);
    combo->SetSize(wxSize(220, -1));
    host.Show();
    // The first entry of the schedule is a page and not a divider, which is what makes this cast
    // valid.
    CParagraph* scene = static_cast<CBreakdownPage*>(Entries()[0])->GetParagraph();
    doc.UpdateCurrentPara(nullptr, scene);
    // Filled after the current paragraph is set, because the item it selects is the unit of the
    // scene the caret is in: item 0, the first unit.
    combo->Fill();
    uitest::RunLoopFor(100);
    EXPECT_EQ(int(combo->GetCount()), index + 1);
    EXPECT_EQ(combo->GetSelection(), 0);
    EXPECT_TRUE(combo->IsEnabled());
    // Picked: the scene's page goes to the second unit, and the box follows the hint.
    combo->SetSelection(index);
    // As with the other controls, the selection made in code is silent, and it is this event that
    // moves the scene.
    wxCommandEvent pick(wxEVT_COMBOBOX, combo->GetId());
    pick.SetInt(index);
    pick.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(doc.GetSceneUnit(scene), second);
    EXPECT_EQ(combo->GetSelection(), index);
    uitest::SaveScreenshot("unit_combo");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    // The update is handed to the combo directly after the undo. It must read the scene's unit
    // from the document again and go back to item 0.
    combo->OnDocUpdate(165, nullptr);
    EXPECT_EQ(doc.GetSceneUnit(scene), unit);
    EXPECT_EQ(combo->GetSelection(), 0);
    host.Hide();
}

TEST_F(StripBoardTest, UnitsAndStoredSchedules_InTheirWindows)
{
    CScheduleWnd* wnd = ShowBoard();
    ASSERT_NE(wnd, nullptr);
    CScheduleView& board = wnd->GetBoard();
    CTaviDoc& doc = Doc();
    // The ASSERT returns from this lambda alone, so a missing button is reported while the caller
    // carries on.
    auto press = [](wxWindow* dlg, int id) {
        wxWindow* button = dlg->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    };
    // Joins the lines with a bar, as in "First cut|Second", so one comparison checks the names,
    // their number and their order.
    auto items = [](wxListBox* list) {
        std::string out;
        for (unsigned i = 0; i < list->GetCount(); i++)
            out += (i ? "|" : "") + list->GetString(i).ToStdString();
        return out;
    };

    // Production Units: Add Unit lists one more unit, which the board's picker offers.
    const unsigned units = unsigned(doc.GetUnitList().GetCount());
    int shown = uitest::DriveModal<CUnitWnd>(
        [&](CUnitWnd& dlg) {
            EXPECT_EQ(dlg.GetList()->GetCount(), units);
            press(&dlg, CUnitDlg::IDC_ADD);
            EXPECT_EQ(dlg.GetList()->GetCount(), units + 1);
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("production_units");
            // The window is left through Cancel and the unit is still there afterwards: Add Unit
            // changes the document at once and does not wait for OK.
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_PRODUCTION_UNITS); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(unsigned(doc.GetUnitList().GetCount()), units + 1);
    uitest::RunLoopFor(100);
    EXPECT_EQ(wnd->GetUnitPicker()->GetCount(), units + 1);
    // The picker gains an item, but the board must stay on the unit it was showing.
    EXPECT_EQ(board.GetUnit(), unit);

    // Two schedules stored by name, the first day's divider deleted in between.
    auto store = [&](const char* name) {
        return uitest::DriveModal<CInputDlg>(
            [&](CInputDlg& dlg) {
                dlg.GetEdit()->SetValue(name);
                uitest::EndWithClick(dlg.FindWindow(wxID_OK));
            },
            [&] { frame->ExecuteCommand(ID_STORE_SCHEDULE); });
    };
    const std::vector<CElement*> first = Entries();
    ASSERT_EQ(first[4]->GetType(), ET_END_OF_DAY);
    EXPECT_EQ(store("First cut"), 1);
    board.SelectElement(false, first[4]);
    // Without its divider day 1 runs into day 2, so the second stored schedule has 374 entries
    // against 375 and the two can be told apart by length alone.
    uitest::PressKey(WXK_DELETE);
    const std::vector<CElement*> second = Entries();
    ASSERT_EQ(second.size() + 1, first.size());
    EXPECT_EQ(store("Second"), 1);
    EXPECT_EQ(unit->GetStoredScheduleCount(), 2);

    // Load Schedule: the second moved up and renamed, then the first loaded.
    shown = uitest::DriveModal<CLoadScheduleWnd>(
        [&](CLoadScheduleWnd& dlg) {
            wxListBox* list = dlg.GetList();
            EXPECT_EQ(items(list), "First cut|Second");
            list->SetSelection(1);
            wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
            select.SetInt(1);
            select.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(select);
            // Up acts on the chosen line, and the line stays chosen after it has moved: the rename
            // that follows must offer "Second", which now stands first.
            press(&dlg, CLoadScheduleWnd::IDC_UP);
            EXPECT_EQ(items(list), "Second|First cut");
            // A modal window inside a modal window: the inner drive handles the name prompt while
            // the outer function is still working in the load window.
            const int asked = uitest::DriveModal<CInputDlg>(
                [&](CInputDlg& input) {
                    EXPECT_EQ(input.GetEdit()->GetValue(), "Second");
                    input.GetEdit()->SetValue("Second cut");
                    uitest::EndWithClick(input.FindWindow(wxID_OK));
                },
                [&] { press(&dlg, CLoadScheduleWnd::IDC_RENAME); });
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(items(list), "Second cut|First cut");
            // The first cut is on the second line since the move, so that line is chosen and the
            // earlier event is sent again to tell the dialog.
            list->SetSelection(1);
            select.SetInt(1);
            list->GetEventHandler()->ProcessEvent(select);
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("load_schedule");
            uitest::EndWithClick(dlg.FindWindow(CLoadScheduleWnd::IDC_LOAD));
        },
        [&] { frame->ExecuteCommand(ID_LOAD_SCHEDULE); });
    EXPECT_EQ(shown, 1);
    // The divider deleted above must come back as the same object, because the snapshots compare
    // pointers.
    EXPECT_EQ(Entries(), first) << "the first cut with its divider";
    frame->ExecuteCommand(ID_EDIT_UNDO);
    // The undo takes back the loading alone. The new name and order of the stored schedules
    // remain, as the next window shows.
    EXPECT_EQ(Entries(), second) << "loading is one undo step";

    // Delete asks first, in the toolkit's own box: No keeps the schedule, Yes deletes it.
    shown = uitest::DriveModal<CLoadScheduleWnd>(
        [&](CLoadScheduleWnd& dlg) {
            // While this object lives, message boxes are real windows instead of being answered by
            // the fixture, and their texts are recorded in it. The return type is spelled out
            // because the dialog's pointer has to be handed over as a plain window.
            RealMessageBoxes real([&]() -> wxWindow* { return &dlg; });
            wxListBox* list = dlg.GetList();
            // A real click on the first line, so the list sends its own event. With a character
            // height of 16 the click is at y = 10, inside the first row.
            uitest::ClickAt(list, 30, list->GetCharHeight() / 2 + 2);
            ASSERT_EQ(list->GetSelection(), 0);
            wxWindow* remove = dlg.FindWindow(CLoadScheduleWnd::IDC_DELETE);
            ASSERT_TRUE(remove->IsEnabled());
            auto clickDelete = [&] { uitest::ClickAt(remove, remove->GetSize().x / 2, remove->GetSize().y / 2); };
            // Escape answers No here. The count of 1 shows that the box did appear, and the list
            // must be unchanged afterwards.
            EXPECT_EQ(uitest::AnswerNativeBoxes("load_schedule_delete", WXK_ESCAPE, clickDelete), 1);
            EXPECT_EQ(real.texts, std::vector<std::string>{"Are you sure you wish to delete Second cut?"});
            EXPECT_EQ(items(list), "Second cut|First cut");
            // Return takes the box's default button, which is Yes.
            EXPECT_EQ(uitest::AnswerNativeBoxes("load_schedule_deleted", WXK_RETURN, clickDelete), 1);
            EXPECT_EQ(items(list), "First cut");
            EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
            EXPECT_FALSE(remove->IsEnabled()) << "nothing chosen to delete";
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_LOAD_SCHEDULE); });
    EXPECT_EQ(shown, 1);
    // The window was closed through Cancel and the schedule is still gone, so a confirmed deletion
    // takes effect at once.
    ASSERT_EQ(unit->GetStoredScheduleCount(), 1);
    EXPECT_EQ(unit->GetStoredSchedule(0)->GetName().Str(), "First cut");
}

// Follows three chains: a strip clicked on the board to its violation window, the call sheet
// through the choice of unit to that unit's call times, and the unit selector from its window back
// to the chosen unit.
TEST_F(StripBoardTest, AvailabilityViolationUnitsShootingAndSelectUnit_InTheirWindows)
{
    CScheduleWnd* wnd = ShowBoard();
    ASSERT_NE(wnd, nullptr);
    CScheduleView& board = wnd->GetBoard();
    CTaviDoc& doc = Doc();
    const std::vector<CElement*> before = Entries();
    auto* page = static_cast<CBreakdownPage*>(before[1]);
    // A cast member of the second strip is free only a year after the shoot starts.
    CResource* cast = nullptr;
    // The test for a null cast makes the first character on the page win; later ones are passed
    // over.
    for (CElement* e : page->GetResources())
        if (e->GetType() == ET_CHARACTER && !cast)
            cast = static_cast<CResource*>(e);
    ASSERT_NE(cast, nullptr);
    const COleDateTime start = unit->GetStartDate();
    // The member is free from 365 to 400 days after the start, while the strip is shot on day 1,
    // so its date is well outside the window.
    ASSERT_TRUE(doc.DoCmdAddAvailabilityWin(cast, start + COleDateTimeSpan(365, 0, 0, 0),
                                            start + COleDateTimeSpan(400, 0, 0, 0)));
    uitest::RunLoopFor(100);

    // The strip clicked, then Show Availability Violations: the page, its date and the
    // member's window.
    uitest::ClickAt(wnd, 120, RowPoint(wnd, page, 120).y);
    ASSERT_EQ(board.GetCurrentElement(), page);
    int shown = uitest::DriveModal<CAvailabilityViolationWnd>(
        [&](CAvailabilityViolationWnd& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Availability Violation");
            const wxString heading = dlg.FindWindow(CAvailabilityViolationWnd::IDC_HEADING)->GetLabel();
            EXPECT_TRUE(heading.StartsWith(wxString::Format("Breakdown page #%d, scheduled for ",
                                                            doc.GetDetailOrdinal(page))))
                << heading;
            auto* text = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(CAvailabilityViolationWnd::IDC_TEXT));
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->GetValue().StartsWith(ToWx(cast->GetName(EF_NAME)) + "  (available "))
                << text->GetValue();
            uitest::SaveScreenshot("availability_violation");
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_SHOW_AVAILABILITY); });
    EXPECT_EQ(shown, 1);
    // A strip without a violation shows no window.
    uitest::ClickAt(wnd, 120, RowPoint(wnd, before[0], 120).y);
    ASSERT_EQ(board.GetCurrentElement(), before[0]);
    // No window is expected, yet a function to close one is given: should the dialog open after
    // all, it is shut and counted, and the check for 0 fails without the test hanging in a modal
    // loop.
    shown = uitest::DriveModal<CAvailabilityViolationWnd>(
        [&](CAvailabilityViolationWnd& dlg) { uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL)); },
        [&] {
            frame->ExecuteCommand(ID_SHOW_AVAILABILITY);
            // The extra wait keeps the watch going after the command, so a window that opened late
            // would be counted too.
            uitest::RunLoopFor(400);
        });
    EXPECT_EQ(shown, 0);

    // A second unit shooting from the same day: the call sheet's Call Times asks which
    // unit, and the one chosen names the call times.
    CUnit* second = doc.DoCmdAddUnit();
    ASSERT_NE(second, nullptr);
    // Both units have to shoot on the same date, or the call sheet would have a single active unit
    // and go to its call times without asking.
    ASSERT_TRUE(doc.DoCmdSetStartDate(second, start));
    uitest::RunLoopFor(100);
    board.SelectElement(false, before[0]);
    ASSERT_TRUE(frame->ExecuteCommand(ID_ASSIGN_UNIT_FIRST + doc.GetUnitList().IndexOf(second)));
    // An empty unit shoots nothing, so the strip sent over is what gives the second unit a first
    // day.
    ASSERT_EQ(second->GetSchedule().GetCount(), 1);
    ASSERT_TRUE(frame->ExecuteCommand(33261)); // the call sheet
    ASSERT_NE(dynamic_cast<CReportPreviewView*>(frame->GetPreview()), nullptr);
    // The date is set on the document directly; the window for it has its own test.
    doc.SetCallDate(start);
    const wxString secondName = ToWx(second->GetName(EF_NAME));
    wxString timesTitle;
    // The call times window follows once the choice of unit is confirmed, so its watch must be in
    // place before the command. The title is copied out because the window is gone by the time it
    // is compared.
    ModalWatch<CCallTimeWnd> times([&](CCallTimeWnd& dlg) {
        timesTitle = dlg.GetTitle();
        uitest::EndWithClick(dlg.FindWindow(wxID_OK)); // "Close"
    });
    shown = uitest::DriveModal<CActiveUnitsWnd>(
        [&](CActiveUnitsWnd& dlg) {
            EXPECT_TRUE(dlg.GetTitle().StartsWith("Units Shooting ")) << dlg.GetTitle();
            auto* list = dynamic_cast<wxListBox*>(dlg.FindWindow(CActiveUnitsDlg::IDC_UNITS));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetCount(), 2u);
            EXPECT_EQ(list->GetString(1), secondName);
            EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled()) << "no unit chosen yet";
            // The second line chosen from the keyboard.
            list->SetFocus();
            uitest::RunUntil([&] { return list->HasFocus(); });
            // How many presses are needed depends on where the first Down lands in a list without
            // a selection, so the loop stops as soon as the second line is chosen and gives up
            // after three.
            for (int i = 0; i < 3 && list->GetSelection() != 1; i++)
                uitest::PressKey(WXK_DOWN);
            EXPECT_EQ(list->GetSelection(), 1);
            EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
            uitest::SaveScreenshot("units_shooting");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_CUSTOM2); });
    EXPECT_EQ(shown, 1);
    // The second window may still be on its way when the first drive returns, so the loop runs
    // until the watch has seen it.
    uitest::RunUntil([&] { return times.Driven(); });
    EXPECT_EQ(timesTitle, "Call Times: " + secondName);
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);

    // Select Unit (the budget's choice of unit): the current unit first, another picked
    // by the keyboard.
    CUnitSelectorDlg choice(doc, false);
    const int unitCount = doc.GetUnitList().GetCount(), index = doc.GetUnitList().IndexOf(second);
    EXPECT_EQ(int(choice.GetItems().size()), unitCount);
    shown = uitest::DriveModal<CUnitSelectorWnd>(
        [&](CUnitSelectorWnd& dlg) {
            auto* units = dynamic_cast<wxChoice*>(dlg.FindWindow(CUnitSelectorDlg::IDC_UNITS));
            ASSERT_NE(units, nullptr);
            EXPECT_EQ(int(units->GetCount()), unitCount);
            EXPECT_EQ(units->GetSelection(), choice.GetSelection());
            units->SetSelection(index);
            wxCommandEvent pick(wxEVT_CHOICE, units->GetId());
            pick.SetInt(index);
            pick.SetEventObject(units);
            units->GetEventHandler()->ProcessEvent(pick);
            uitest::SaveScreenshot("select_unit");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] {
            // The window is built here by the test and not by a command, and it must return from
            // ShowModal before the drive can return.
            CUnitSelectorWnd dlg(frame, shell->GetApp(), choice);
            EXPECT_EQ(dlg.ShowModal(), wxID_OK);
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(choice.GetUnit(), second);
}

// The script in the lower row of Split View, the strip board above it: what is typed in
// the script shows on the board at once, without the board being shown again.
TEST_F(StripBoardTest, ScriptBesideTheBoard_AHeadingAndASceneLengthShowAtOnce)
{
    CTaviDoc& doc = Doc();
    // Wide enough for every column of a strip, the minutes too.
    frame->SetSize(0, 0, 1280, 900);
    uitest::RunLoopFor(150);
    // The splitter's row 0 is the upper one and row 1 the lower. Each row has tabs of its own, so
    // the board and the script can be in sight together.
    CNestedSplitter* primary = frame->GetPrimarySplitter();
    ASSERT_TRUE(frame->ExecuteCommand(ID_SPLIT_PRIMARY));
    uitest::RunLoopFor(200);
    ASSERT_TRUE(primary->HasLowerRow());
    primary->GetRow(1)->SetSelection(0);
    uitest::RunLoopFor(100);
    auto* script = dynamic_cast<CTaviView*>(primary->GetRow(1)->GetActiveView());
    ASSERT_NE(script, nullptr) << "the lower row starts at the Script tab";
    const int tab = primary->GetRow(0)->FindTab("CScheduleView");
    // Checked before the conversion to size_t below, where a negative index would turn into a huge
    // one.
    ASSERT_GE(tab, 0);
    primary->GetRow(0)->SetSelection(size_t(tab));
    uitest::RunLoopFor(200);
    auto* wnd = dynamic_cast<CScheduleWnd*>(primary->GetRow(0)->GetActiveView());
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(wnd->IsShownOnScreen() && script->IsShownOnScreen());
    CScheduleView& board = wnd->GetBoard();

    // The first scene's strip, as its texts and its pixels on the screen.
    CParagraph* heading = doc.GetFirstParagraph();
    while (heading && heading->GetType() != PT_SCENE)
        heading = heading->GetNext();
    ASSERT_NE(heading, nullptr);
    CBreakdownPage* page = nullptr;
    // The strip is looked up by its paragraph, because the schedule's order need not be the
    // script's order.
    for (CElement* e : Entries())
        if (e->GetType() == ET_BREAKDOWN_PAGE && static_cast<CBreakdownPage*>(e)->GetParagraph() == heading)
            page = static_cast<CBreakdownPage*>(e);
    ASSERT_NE(page, nullptr);
    board.SelectElement(false, Entries()[2]);
    // Asks the board for the strip's column texts anew on each call. It captures the page variable
    // by reference, so once that is pointed at another page further down, this lambda and the next
    // follow it.
    auto strip = [&] {
        CString texts[CScheduleView::ColumnCount];
        board.FillStrip(page, texts);
        std::vector<std::string> out;
        for (const CString& text : texts)
            out.push_back(text.Str());
        return out;
    };
    auto stripPixels = [&] {
        uitest::SyncDisplay();
        CRect row;
        board.GetElementRect(page, row, false);
        // Grabs what the window shows and cuts out the strip's row at full width. The row must lie
        // inside the window, as the sub-image has to fit in the picture taken.
        const wxImage shot = uitest::GrabWindow(wnd);
        return shot.GetSubImage(wxRect(0, row.top, shot.GetWidth(), row.Height()));
    };
    // "NEW " typed into the heading's place, in the script below, and the caret moved on
    // to the next paragraph, which ends the typing.
    uitest::ClickAt(script, 60, 30);
    ASSERT_TRUE(uitest::RunUntil([&] { return script->HasFocus(); }));
    uitest::PressKey(WXK_HOME, wxMOD_CONTROL);
    // Goes down from the top of the script until the caret is in the heading. The limit of ten
    // keeps a miss from looping for ever, and the assertion after it reports one.
    for (int i = 0; i < 10 && doc.GetCurrentPara() != heading; i++)
        uitest::PressKey(WXK_DOWN);
    ASSERT_EQ(doc.GetCurrentPara(), heading);
    uitest::PressKey(WXK_HOME);
    // Five steps from the start of the line pass a prefix such as "INT. ": four characters and a
    // space.
    for (int i = 0; i < 5; i++)
        uitest::PressKey(WXK_RIGHT);
    uitest::RunLoopFor(100);
    const std::vector<std::string> before = strip();
    const wxImage pixelsBefore = stripPixels();
    uitest::TypeText("NEW ");
    uitest::PressKey(WXK_DOWN);
    uitest::RunLoopFor(150);
    // The space before "NEW" is the fifth character, at position 4: "INT. HOUSE" has become "INT.
    // NEW HOUSE". Anything else means that the caret was not where the place begins.
    ASSERT_TRUE(heading->GetPlainText().Find(" NEW ") == 4) << heading->GetPlainText().Str();
    ASSERT_NE(doc.GetCurrentPara(), heading);
    const std::vector<std::string> renamed = strip();
    // Column 3 is the place, so the typed word must come directly before the old text.
    EXPECT_EQ(renamed[3], "NEW " + before[3]) << "the place column reads the new heading";
    EXPECT_GT(uitest::CountDifferingPixels(pixelsBefore, stripPixels()), 0) << "the strip was painted again";
    uitest::SaveScreenshot("strip_board_beside_script");

    // A scene made longer: a line typed into the first action of a scene whose strip is
    // in sight, and the caret moved up into the paragraph before, in the same scene,
    // which ends the typing; the strip's length follows while the board stays in sight.
    CParagraph* body = nullptr;
    CBreakdownPage* longer = nullptr;
    CRect shown;
    // Remembers the page of the last heading passed, and stops at the first action paragraph whose
    // scene has a strip in sight. The loop ends before another heading can replace the page, so
    // the action and the page belong together.
    for (CParagraph* p = heading; p && !body; p = p->GetNext()) {
        if (p->GetType() == PT_SCENE)
            longer = doc.GetBreakdownPage(p);
        else if (p->GetType() == PT_ACTION && longer && board.GetElementRect(longer, shown, false))
            body = p;
    }
    ASSERT_NE(body, nullptr) << "no action in a scene on the screen";
    // From here on the two lambdas read the longer scene's strip.
    page = longer;
    const std::vector<std::string> shorter = strip();
    for (int i = 0; i < 80 && doc.GetCurrentPara() != body; i++)
        uitest::PressKey(WXK_DOWN);
    ASSERT_EQ(doc.GetCurrentPara(), body);
    uitest::RunLoopFor(100);
    const wxImage pixelsShorter = stripPixels();
    uitest::PressKey(WXK_END);
    // Four times 59 characters make 236, enough to wrap on to further lines, and it is the lines a
    // scene takes that its length is measured by.
    for (int i = 0; i < 4; i++)
        uitest::TypeText(" and then the whole company waits in the rain for the light");
    // The paragraph now spans several lines, so one Up may not leave it; the caret goes up until
    // it does.
    for (int i = 0; i < 10 && doc.GetCurrentPara() == body; i++)
        uitest::PressKey(WXK_UP);
    ASSERT_NE(doc.GetCurrentPara(), body);
    // The new length need not be there when the key returns, so column 6 is read again and again
    // until it differs. The typing alone has to bring this about, as nothing here shows or
    // refreshes the board.
    ASSERT_TRUE(uitest::RunUntil([&] { return strip()[6] != shorter[6]; }))
        << "the scene's length column stayed " << shorter[6];
    uitest::RunLoopFor(200);
    // The column text comes from the board's data; the pixels show that the window was painted
    // again as well.
    EXPECT_GT(uitest::CountDifferingPixels(pixelsShorter, stripPixels()), 0) << "the strip shows the new length";
    uitest::SaveScreenshot("strip_board_beside_script_longer");
}
