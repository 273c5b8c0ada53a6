#include "production/CUnit.h"

#include "budget/CBudget.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"
#include "story/CDivider.h"
#include "tests/production/ProductionTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

struct CUnitTestAccess {
    static CUnitCalendar& Calendar(CUnit& u) { return u.m_calendar; }
    static std::vector<COleDateTime>& StoredDates(CUnit& u) { return u.m_storedDates; }
};

namespace {

std::string Codes(const CDood& d)
{
    std::string s;
    for (int i = 0; i < d.GetLength(); ++i)
        s += char('0' + d.GetCode(i));
    return s;
}

// A small production: a stage, a local and a remote location each with one set, cast,
// and the first unit's schedule "P1 P3 E P2 E E P3 E T P1 E P1 E P2 P3" (P<locale> a page
// at a set of that locale, E end of day, T company travel day), from Monday 4 March
// 2024, with Wednesday 6 March a no-shoot day and Saturday 9 March a working day.
class FixtureProduction : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        unit = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(0));
        for (int locale = 1; locale <= 3; ++locale) {
            auto* location = new CLocationResource;
            location->SetName(EF_NAME, CString::Formatted("PLACE %d", locale));
            location->SetLocale(locale);
            auto* set = new CSetResource;
            set->SetName(EF_NAME, CString::Formatted("SET %d", locale));
            set->SetParent(location);
            doc.GetResourceList().AddElement(location);
            doc.GetResourceList().AddElement(set);
            sets[locale] = set;
        }
        bob = new CCharacterResource;
        bob->SetName(EF_NAME, "BOB");
        doc.GetResourceList().AddElement(bob);

        doc.GetDaysOff().ToggleDate(COleDateTime(2024, 3, 6));
        doc.GetDaysOff().ToggleDate(COleDateTime(2024, 3, 9));
        unit->SetStartDate(COleDateTime(2024, 3, 4, 10, 0, 0));
        std::istringstream in("P1 P3 E P2 E E P3 E T P1 E P1 E P2 P3");
        std::string token;
        while (in >> token) {
            if (token[0] != 'P') {
                unit->GetSchedule().AddElement(new CDivider(token[0] == 'E' ? ET_END_OF_DAY : ET_TRAVEL_DAY));
                continue;
            }
            auto* page = new CBreakdownPage(nullptr, &doc.GetResourceList());
            page->GetResources().AddElement(sets[token[1] - '0']);
            doc.GetBreakdownPageList().AddElement(page);
            unit->GetSchedule().AddElement(page);
            pages.push_back(page);
        }
        // Bob works on the first page and the page two days after the travel day.
        pages[0]->GetResources().AddElement(bob)->value = 4;
        pages[5]->GetResources().AddElement(bob)->value = 1;
    }

    CTaviDoc doc;
    CUnit* unit = nullptr;
    CSetResource* sets[4] = {};
    CCharacterResource* bob = nullptr;
    std::vector<CBreakdownPage*> pages;
};

} // namespace

TEST(CUnitDocument, NewDocument_HasTwoUnitsAndTheCategories)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    ASSERT_EQ(doc.GetUnitList().GetCount(), 2);
    EXPECT_EQ(doc.GetUnitList().GetElementAt(0)->GetName(), "First Unit");
    EXPECT_EQ(doc.GetUnitList().GetElementAt(1)->GetName(), "Second Unit");
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(doc.GetCategoryNames().GetSize(), 20);
    EXPECT_EQ(doc.GetCategoryNames()[0], "Props");
    EXPECT_EQ(doc.GetCategoryNames()[19], "Cast");
    EXPECT_EQ(doc.GetBreakdownGrid().GetCellTitle(0, 0), "CAST");
    EXPECT_EQ(doc.GetDaysOff().GetMask(), 130);

    for (int n = 2; n < CTaviDoc::MaxUnits; ++n)
        ASSERT_NE(doc.DoCmdAddUnit(), nullptr);
    EXPECT_EQ(doc.GetUnitList().GetElementAt(8)->GetName(), "Ninth Unit");
    EXPECT_EQ(doc.GetUnitList().GetElementAt(9)->GetName(), "Unit 10");
    MessageRecorder messages;
    EXPECT_EQ(doc.DoCmdAddUnit(), nullptr);
    EXPECT_EQ(messages.Last(), "Limit is 16 units");
}

TEST_F(FixtureProduction, Calendar_CountsLabelsAndDayValues)
{
    ASSERT_TRUE(unit->ComputeDays());
    const CDood& cal = unit->GetCalendarDood();
    EXPECT_EQ(Codes(cal), "0040063000");
    EXPECT_EQ(unit->GetCalendarLength(), 10);
    EXPECT_EQ(cal.GetStudioDays(), 4);
    EXPECT_EQ(cal.GetLocationDays(), 3);
    EXPECT_EQ(cal.GetHolidays(), 1);
    EXPECT_EQ(cal.GetTravelDays(), 1);
    EXPECT_EQ(pages[2]->m_calendarDay, 1);
    EXPECT_EQ(pages[2]->m_daysSpanned, 2);
    EXPECT_EQ(pages[4]->m_shootDay, 5);
    EXPECT_EQ(pages[4]->m_calendarDay, 7);

    CString label, date;
    unit->GetDayLabel(1, true, label, date);
    EXPECT_EQ(label, "Days 2-3");
    EXPECT_EQ(date, "Tue, 03/05/24 - Thu, 03/07/24");
    unit->GetDayLabel(5, true, label, date);
    EXPECT_EQ(label, "Day 5   (Company Travel Day)");
    EXPECT_EQ(date, "Sat, 03/09/24");
    EXPECT_EQ(unit->GetShootDayOfDate(COleDateTime(2024, 3, 9)), 5);

    ELEMENT_NODE *first, *last;
    ASSERT_TRUE(unit->GetDayRange(3, first, last));
    EXPECT_EQ(first->element, pages[2]);
    EXPECT_FALSE(unit->GetDayRange(5, first, last)); // the travel day
    EXPECT_TRUE(unit->IsDateScheduledFor(COleDateTime(2024, 3, 4), bob));
    EXPECT_FALSE(unit->IsDateScheduledFor(COleDateTime(2024, 3, 5), bob));
    EXPECT_TRUE(unit->IsShootDate(COleDateTime(2024, 3, 5)));
    EXPECT_EQ(unit->CountPagesUsing(bob), 2);
    EXPECT_TRUE(unit->HasCategoryScheduled(CAT_CAST));
    EXPECT_TRUE(unit->IsLocationMoveAfter(pages[1]));
    EXPECT_EQ(unit->GetDayOfDivider(unit->GetSchedule().GetElementAt(7)).day, 4);
}

TEST_F(FixtureProduction, DayOutOfDays_RowOfTheCastMember)
{
    CDood row;
    bob->BuildDood(*unit, row);
    // work on days 0 and 8; the company travel day 5 stays near the work; holds between;
    // the holiday on day 2 lies inside the engagement; the Sunday stays off.
    EXPECT_EQ(Codes(row), "5141163150");
    EXPECT_EQ(row.GetWorkDays(), 2);
    EXPECT_EQ(row.GetHolds(), 4);
    EXPECT_EQ(row.GetTravelDays(), 1);
    EXPECT_EQ(row.GetHolidays(), 1);
    EXPECT_EQ(row.GetStudioDays(), 0);
    EXPECT_FALSE(row.IsCorrupt());

    CDood place;
    static_cast<CResource*>(sets[3]->GetParent())->BuildDood(*unit, place);
    EXPECT_EQ(Codes(place).find('6'), std::string::npos); // locations lose the travel days
}

TEST_F(FixtureProduction, StoredForm_RoundTripsWithStoredSchedules)
{
    unit->StoreSchedule("Draft");
    unit->SetName(UF_DIRECTOR, "A. Director");
    unit->m_topRow[1] = 7;
    EXPECT_TRUE(unit->IsStoredScheduleName("draft"));
    const std::vector<BYTE> bytes = StoreObject(*unit);

    CUnit back(&doc);
    LoadObject(back, bytes);
    EXPECT_EQ(back.GetSchedule().GetCount(), unit->GetSchedule().GetCount());
    EXPECT_EQ(back.GetSchedule().GetElementAt(0), pages[0]);
    ASSERT_EQ(back.GetStoredScheduleCount(), 1);
    EXPECT_EQ(back.GetStoredSchedule(0)->GetName(), "Draft");
    EXPECT_EQ(back.GetStoredScheduleStartDate(0), COleDateTime(2024, 3, 4));
    EXPECT_EQ(back.GetStartDate(), COleDateTime(2024, 3, 4));
    EXPECT_EQ(back.GetName(UF_DIRECTOR), "A. Director");
    EXPECT_EQ(StoreObject(back), bytes);

    unit->StoreSchedule("Second");
    EXPECT_TRUE(unit->MoveStoredScheduleUp(unit->GetStoredSchedule(1)));
    EXPECT_EQ(unit->GetStoredSchedule(0)->GetName(), "Second");
    EXPECT_FALSE(unit->MoveStoredScheduleUp(unit->GetStoredSchedule(0)));
    unit->DeleteStoredSchedule(unit->GetStoredSchedule(0));
    EXPECT_EQ(unit->GetStoredScheduleCount(), 1);
    EXPECT_EQ(CUnitTestAccess::StoredDates(*unit).size(), 1u);
}

TEST_F(FixtureProduction, StoredForm_GoldenBytesBothWays)
{
    ASSERT_EQ(doc.GetBreakdownPageList().GetCount(), 8); // the pages in schedule order
    unit->StoreSchedule("Draft");
    unit->SetStartDate(COleDateTime(2024, 3, 11));
    ELEMENT_NODE* first = unit->GetSchedule().GetNextNode();
    first->value = 5;
    first->wordValue = 1;
    unit->SetName(UF_DIRECTOR, "A. Director");
    unit->m_topRow[0] = 3;
    unit->m_topRow[1] = 7;

    // Owner positions of "P1 P3 E P2 E E P3 E T P1 E P1 E P2 P3": pages by their place in
    // the page list, dividers as the negative of their type.
    const int slots[] = {0, 1, -7, 2, -7, -7, 3, -7, -8, 4, -7, 5, -7, 6, 7};
    auto schedule = [&](Golden& g, const char* name, bool current) {
        g.Str(name).Int(0).Int(int(std::size(slots)));
        for (size_t i = 0; i < std::size(slots); ++i)
            g.Int(slots[i]).Int(current && i == 0 ? 5 : 0).Word(current && i == 0 ? 1 : 0);
    };
    Golden g;
    g.Element("First Unit", unit->GetId());
    schedule(g, "Schedule", true);
    g.Int(1);                    // stored schedules
    schedule(g, "Draft", false);
    g.Date(45355.0);             // its start date, 4 March 2024
    g.Trailer();                 // end of the schedule block
    g.Append(StoreObject(*unit->GetBudget()));
    g.Str("A. Director").Str("").Str("").Str(""); // fields 17-20
    g.Date(45362.0);             // start date, 11 March 2024
    g.Int(3).Int(7);             // top rows of the two panes
    g.Trailer();
    EXPECT_EQ(StoreObject(*unit), g.bytes);

    CUnit back(&doc);
    LoadObject(back, g.bytes);
    ASSERT_EQ(back.GetSchedule().GetCount(), int(std::size(slots)));
    EXPECT_EQ(back.GetSchedule().GetElementAt(8)->GetType(), ET_TRAVEL_DAY);
    EXPECT_EQ(back.GetStoredScheduleStartDate(0), COleDateTime(2024, 3, 4));
    EXPECT_EQ(StoreObject(back), g.bytes);
}

TEST_F(FixtureProduction, IsCorrupt_StaleCalendarIsNoDamage)
{
    ASSERT_TRUE(unit->ComputeDays());
    EXPECT_FALSE(unit->IsCorrupt());
    // A divider added without telling the calendar leaves it stale, not damaged.
    unit->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY), unit->GetSchedule().GetNodeAt(1));
    doc.GetDaysOff().ToggleWeekday(2);
    EXPECT_FALSE(unit->IsCorrupt());

    MessageRecorder messages;
    ASSERT_TRUE(unit->ComputeDays());
    // A calendar that disagrees with the very schedule it was built from is damage.
    std::vector<SCHEDULE_SLOT> other(3);
    other[1].kind = SLOT_END_OF_DAY;
    CUnitTestAccess::Calendar(*unit).Compute(unit->GetStartDate(), doc.GetDaysOff(), other);
    EXPECT_TRUE(unit->IsCorrupt());
    EXPECT_EQ(messages.Last().find("Data Corruption Error 400 in CUnit"), 0u) << messages.Last();

    ASSERT_TRUE(unit->ComputeDays());
    CUnitTestAccess::StoredDates(*unit).push_back(COleDateTime(2024, 1, 1));
    EXPECT_TRUE(unit->IsCorrupt());
    EXPECT_EQ(messages.Last(), "Data Corruption Error 300 in CUnit (DTS/SCDLS = 1 / 0)");
}

TEST(CUnitSchedule, EmptyScheduleHasNoDays)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    auto* unit = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(1));
    EXPECT_FALSE(unit->ComputeDays());
    EXPECT_EQ(unit->GetCalendarLength(), 0);
    EXPECT_EQ(unit->GetCalendarDood().GetStudioDays(), 0);
    CUnit orphan(nullptr);
    EXPECT_FALSE(orphan.ComputeDays());
}

TEST_F(FixtureProduction, IsDateScheduledFor_AnswersFromTheScheduleAsItStandsNow)
{
    // Nothing has computed the calendar yet: the question computes it.
    EXPECT_TRUE(unit->IsDateScheduledFor(COleDateTime(2024, 3, 4), bob));
    EXPECT_TRUE(unit->IsShootDate(COleDateTime(2024, 3, 5)));
    // A day appended after the calendar was computed: Bob on a page of a new last day.
    auto* page = new CBreakdownPage(nullptr, &doc.GetResourceList());
    page->GetResources().AddElement(bob)->value = 1;
    doc.GetBreakdownPageList().AddElement(page);
    unit->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY));
    unit->GetSchedule().AddElement(page);
    const COleDateTime lastDay = unit->GetDayOfElement(page).date;
    EXPECT_TRUE(unit->IsDateScheduledFor(lastDay, bob));
    // A shot page no longer counts.
    page->SetShot(true);
    EXPECT_FALSE(unit->IsDateScheduledFor(lastDay, bob));
}
