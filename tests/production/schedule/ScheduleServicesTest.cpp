// The auto-schedule settings record, the call times and the manual days.
#include "common/CAppSettings.h"
#include "app/CTaviApp.h"
#include "production/ResourceCategories.h"
#include "production/schedule/AUTO_SCHEDULE_SETTINGS.h"
#include "production/schedule/CCallTimes.h"
#include "production/schedule/CManualDays.h"
#include "tests/document/ScriptViewFake.h"
#include "tests/production/ProductionTestSupport.h"
#include "tests/production/schedule/ScheduleWorld.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

// ---- the options dialog's record

TEST(AutoScheduleSettings, DepthPresetsAndTheShootRateRange)
{
    // One record is reused through the whole test, so every check depends on the field assigned
    // just before it. The calculated values are asked for again after each change and must follow
    // it.
    AUTO_SCHEDULE_SETTINGS s;
    const struct {
        int depth;
        const char* name;
        int population, stagnation;
    } presets[] = {{0, "Superficial", 10, 10}, {1, "Shallow", 100, 50}, {2, "Standard", 300, 75},
                   {3, "Deep", 1000, 100},     {4, "Very Deep", 2000, 200}};
    for (const auto& p : presets) {
        SCOPED_TRACE(p.name);
        s.depth = p.depth;
        // The depth is also the index into Depths, so the order of that table is part of the
        // stored format: moving a row would change what a saved depth means.
        EXPECT_STREQ(AUTO_SCHEDULE_SETTINGS::Depths[p.depth].name, p.name);
        EXPECT_EQ(s.GetPopulation(), p.population);
        EXPECT_EQ(s.GetStagnationLimit(), p.stagnation);
        // Depth 0 still has a population and a limit of 10, yet it alone counts as not searched.
        EXPECT_EQ(s.IsSearched(), p.depth > 0);
    }
    CString message;
    // Both ends of the range are allowed: 0.99 and 31 are refused, while 1.0 and 30.0 below pass.
    for (double rate : {0.5, 31.0, 0.99}) {
        s.shootRate = rate;
        EXPECT_FALSE(s.Validate(message)) << rate;
        EXPECT_EQ(message, "Please enter a number between 1 and 30.");
    }
    for (double rate : {1.0, 7.5, 30.0}) {
        s.shootRate = rate;
        EXPECT_TRUE(s.Validate(message)) << rate;
    }
    s.shootRate = 7.5;
    // A rate of 1 is worth 60,000 ms, so 7.5 gives 7.5 x 60,000 = 450,000.
    EXPECT_EQ(s.GetMsPerDay(), 450000);
}

TEST(AutoScheduleSettings, Stored_OfferedAgainAfterARestart)
{
    testenv::FreshHome();
    {
        // The inner block destroys this application object before the second one is built, so the
        // values read later must have come from the store and not from memory.
        CTaviApp app;
        AUTO_SCHEDULE_SETTINGS defaults;
        defaults.Load(app);
        EXPECT_EQ(defaults.depth, 1);
        EXPECT_EQ(defaults.bias, 1);
        EXPECT_EQ(defaults.balance, 8);
        EXPECT_EQ(defaults.shootRate, 7.0);
        AUTO_SCHEDULE_SETTINGS chosen;
        chosen.depth = 3;
        chosen.bias = 12;
        chosen.balance = 0;
        chosen.shootRate = 7.5;
        chosen.Save(app);
        // The rate is kept as a whole number of tenths, 7.5 as 75, because the settings store
        // takes integers here.
        EXPECT_EQ(app.GetSettingInt("ShootRate", 0), 75);
    }
    CTaviApp app;
    AUTO_SCHEDULE_SETTINGS again;
    again.Load(app);
    EXPECT_EQ(again.depth, 3);
    EXPECT_EQ(again.bias, 12);
    EXPECT_EQ(again.balance, 0);
    EXPECT_EQ(again.shootRate, 7.5);
    // Values no dialog writes read as the nearest valid ones.
    app.WriteSettingInt("AutoSchedDepth", 9);
    // In tenths this is 0.5, below the lowest allowed rate, so it loads as 1.0 and not as 5.
    app.WriteSettingInt("ShootRate", 5);
    again.Load(app);
    // 9 lies past the last preset and is brought down to index 4, which keeps the lookup in Depths
    // within its table.
    EXPECT_EQ(again.depth, 4);
    EXPECT_EQ(again.shootRate, 1.0);
}

// ---- call times

namespace {

// Sets up four resources, of which three carry the work value 0 and so appear in the list of unit
// 0. The settings are global and outlive a test, hence the copy taken in SetUp and put back in
// TearDown.
class CallTimes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the application object is created, so that no call times of an earlier
        // test are found.
        testenv::FreshHome();
        app = std::make_unique<CTaviApp>();
        saved = g_Settings;
        ann = Listed(world.Cast("ANN"));
        // Ann has an actor's name and Bob has none, which covers both label forms: "Ann Actor
        // (ANN)" and plain "BOB".
        ann->SetName(CF_ACTOR, "Ann Actor");
        bob = Listed(world.Cast("BOB"));
        auto* car = new CResource(CAT_VEHICLES);
        car->SetName(EF_NAME, "OLD CAR");
        world.doc.GetResourceList().AddElement(car);
        Listed(car);
        CResource* elsewhere = world.Cast("CY"); // on another unit's sheet
        // The value differs from the unit index 0 the tests open, so CY stays off the list and
        // three entries remain.
        elsewhere->Info().workValue = 1;
    }
    void TearDown() override { g_Settings = saved; }
    CResource* Listed(CResource* r)
    {
        r->Info().workValue = 0;
        return r;
    }
    // Reads unit 0's value straight from the store, past any open CCallTimes, so it shows what was
    // really written. Without a resource the key is the one for the whole unit. A key that does
    // not exist reads as an empty string, just like an empty value.
    CString Stored(int item, const CResource* r = nullptr)
    {
        return app->LoadCallSheetKey(CCallTimes::GetKey(item, 0, r));
    }

    CAppSettings saved;
    std::unique_ptr<CTaviApp> app;
    ScheduleWorld world;
    CResource* ann = nullptr;
    CResource* bob = nullptr;
};

} // namespace

TEST_F(CallTimes, List_HighestCategoryFirstAndCastByActor)
{
    CCallTimes times(*app, world.doc.GetResourceList(), 0, "First Unit");
    EXPECT_EQ(times.GetCaption(), "Call Times: First Unit");
    ASSERT_EQ(times.GetList().size(), 3u);
    EXPECT_EQ(times.GetList()[0].label, "Ann Actor (ANN)");
    EXPECT_EQ(times.GetList()[1].label, "BOB");
    EXPECT_EQ(times.GetList()[2].label, "OLD CAR");
    EXPECT_STREQ(CCallTimes::GetItemLabel(CALL_ON_SET), "On Set:");
}

TEST_F(CallTimes, Saving_TrimsCutsAndRemovesEmptyValues)
{
    {
        CCallTimes times(*app, world.doc.GetResourceList(), 0, "First Unit");
        // Pickup belongs to a listed item, so it stays disabled until one is selected, whereas the
        // unit's own texts below can be set at once.
        EXPECT_FALSE(times.IsEnabled(CALL_PICKUP)); // nothing selected
        // Trimming has to come before cutting: 60 sevens between blanks leave exactly 50 sevens.
        // Cutting first would keep two blanks and 48 sevens.
        times.SetText(CALL_CAST, "  " + CString('7', 60) + "  ");
        // The instructions are not held to the 50 characters that limit the cast call; all 80 are
        // expected back.
        times.SetText(CALL_INSTRUCTIONS, CString('x', 80));
        times.Select(0);
        EXPECT_TRUE(times.IsEnabled(CALL_PICKUP));
        EXPECT_FALSE(times.IsEnabled(CALL_HAIR)); // "CallHair" is off by default
        EXPECT_TRUE(times.IsEnabled(CALL_ON_SET));
        times.SetText(CALL_ON_SET, "7:30");
        // Setting a disabled field is allowed but has no effect on the store, as the empty result
        // for Ann's hair call shows.
        times.SetText(CALL_HAIR, "6:00");
        // Ann is still selected here, so closing is what writes her fields; no later selection
        // change does it.
        times.Close();
    }
    EXPECT_EQ(Stored(CALL_CAST), CString('7', 50));
    EXPECT_EQ(Stored(CALL_INSTRUCTIONS), CString('x', 80));
    EXPECT_EQ(Stored(CALL_ON_SET, ann), "7:30");
    EXPECT_EQ(Stored(CALL_HAIR, ann), "");

    // A stored value of a disabled field stays as it is; an emptied field goes.
    app->SaveCallSheetKey(CCallTimes::GetKey(CALL_HAIR, 0, ann), "5:45");
    CCallTimes times(*app, world.doc.GetResourceList(), 0, "First Unit");
    EXPECT_EQ(times.GetText(CALL_CAST), CString('7', 50));
    times.Select(0);
    EXPECT_EQ(times.GetText(CALL_ON_SET), "7:30");
    // A disabled field shows nothing even though the store holds 5:45 for it. That emptiness must
    // not be mistaken for a value the user erased.
    EXPECT_EQ(times.GetText(CALL_HAIR), "");
    // Blanks trim to an empty text, which counts as erasing the value.
    times.SetText(CALL_ON_SET, "   ");
    // Moving the selection writes the fields of the item being left, so Ann's changes are stored
    // without a Close.
    times.Select(1);
    EXPECT_EQ(Stored(CALL_HAIR, ann), "5:45");
    // Stored could not tell a removed key from an empty value; the fallback "missing" comes back
    // only if the key is gone.
    EXPECT_EQ(app->GetProfileString("Call", CCallTimes::GetKey(CALL_ON_SET, 0, ann), "missing"), "missing");
}

TEST_F(CallTimes, SameShortName_SharesValuesAndNamesAreEscaped)
{
    CResource* twin = Listed(world.Cast("ANN"));
    {
        CCallTimes times(*app, world.doc.GetResourceList(), 0, "First Unit");
        times.Select(0);
        times.SetText(CALL_REMARKS, "Bring the hat");
        times.Close();
    }
    // The key is made from the resource's short name and not from its identity, so the value
    // entered for one ANN is found through the other.
    EXPECT_EQ(Stored(CALL_REMARKS, twin), "Bring the hat");
    CResource* odd = Listed(world.Cast("A=B [C]"));
    // The key joins the item number, the unit index and the name. The characters =, [ and ], which
    // have a meaning of their own in an INI-style file, become %3D, %5B and %5D, while the blank
    // stays.
    EXPECT_EQ(CCallTimes::GetKey(CALL_REMARKS, 2, odd), "call8_u2_A%3DB %5BC%5D");
}

TEST_F(CallTimes, ClearAll_AsksThenRemovesTheUnitsValues)
{
    app->SaveCallSheetKey(CCallTimes::GetKey(CALL_CREW, 0, nullptr), "6:00");
    app->SaveCallSheetKey(CCallTimes::GetKey(CALL_ON_SET, 0, bob), "8:00");
    // Belongs to the second unit and must survive the clearing of the first.
    app->SaveCallSheetKey(CCallTimes::GetKey(CALL_CREW, 1, nullptr), "9:00");
    // Created after the values are stored, so that it starts with them loaded.
    CCallTimes times(*app, world.doc.GetResourceList(), 0, "First Unit");
    {
        // The block ends this recorder before the accepting one is created; a refusal must leave
        // the store untouched.
        MessageRecorder declined(IDCANCEL);
        EXPECT_FALSE(times.ClearAll());
        EXPECT_EQ(Stored(CALL_CREW), "6:00");
    }
    MessageRecorder messages;
    EXPECT_TRUE(times.ClearAll());
    EXPECT_EQ(messages.Last(), "This action will clear all entered values for this unit, including the unique "
                               "values for each item in the list.");
    EXPECT_EQ(times.GetText(CALL_CREW), "");
    EXPECT_EQ(Stored(CALL_CREW), "");
    // Bob was never selected, so clearing has to go through the listed resources and not just the
    // current one.
    EXPECT_EQ(Stored(CALL_ON_SET, bob), "");
    EXPECT_EQ(app->LoadCallSheetKey(CCallTimes::GetKey(CALL_CREW, 1, nullptr)), "9:00");
}

// ---- manual days

namespace {

// Nine shooting days from Monday 4 March; Bob, always held, works on the second and the
// ninth (Tuesday 5 and Thursday 14 March), held between them but for the weekend.
class ManualDays : public ::testing::Test {
protected:
    // Builds nine shooting days of one scene each, closes each with an end-of-day divider and
    // opens the dialog's object, so every test starts from the same calendar of eleven dates. The
    // divider after the last scene counts too: without dividers the scenes would not be split into
    // days.
    void SetUp() override
    {
        CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
        bob = world.Cast("BOB");
        // With this mode the idle days between Bob's two work days are holds, which the tests then
        // turn into drops.
        bob->Info().doodMode = DOOD_MODE_HOLD;
        const bool works[] = {false, true, false, false, false, false, false, false, true};
        for (bool b : works) {
            if (b)
                world.Scene(stage, HF_DAY, 7000, {bob});
            else
                world.Scene(stage, HF_DAY, 7000);
            world.Divider(ET_END_OF_DAY);
        }
        days = std::make_unique<CManualDays>(*world.unit, *bob);
        ASSERT_TRUE(days->Open());
    }
    // Gives one digit per calendar date, weekends included, so index 0 is Monday 4 March. In these
    // strings 0 is no entry, 1 a hold, 2 a drop, 3 the weekend, 5 work, 6 travel and 7 a
    // rehearsal.
    std::string Codes() const
    {
        std::string s;
        for (int d = 0; d < days->GetDood().GetLength(); ++d)
            s += char('0' + days->GetDood().GetCode(d));
        return s;
    }

    ScheduleWorld world;
    CResource* bob = nullptr;
    std::unique_ptr<CManualDays> days;
    UiRecorder ui; // answers Yes
};

} // namespace

TEST_F(ManualDays, Open_ListsTheIdlePeriodAndNoManualDay)
{
    EXPECT_EQ(days->GetCaption(), "Manual Days: BOB / First Unit");
    // Mon..Fri, weekend, Mon..Thu: 0 5 1 1 1 3 3 1 1 1 5 (day 10 is Thursday 14 March).
    EXPECT_EQ(Codes(), "05111331115");
    ASSERT_EQ(days->GetIdlePeriods().size(), 1u);
    // Shoot days 3 to 8 are six working dates, Wednesday 6 to Wednesday 13 March; the weekend
    // between them makes eight calendar days.
    EXPECT_EQ(days->GetIdlePeriods()[0].text, "Shoot days 3-8 (8 calendar days)");
    EXPECT_FALSE(days->GetIdlePeriods()[0].checked);
    EXPECT_TRUE(days->GetManualDays().empty());
    EXPECT_EQ(days->GetFirstDate(), COleDateTime(2024, 3, 4));
    EXPECT_EQ(days->GetLastDate(), COleDateTime(2024, 3, 14));
}

TEST_F(ManualDays, CheckingAPeriod_DropsItsHoldsAndUncheckingHoldsThemAgain)
{
    days->SetIdlePeriodChecked(0, true);
    EXPECT_EQ(Codes(), "05222332225");
    EXPECT_TRUE(days->GetIdlePeriods()[0].checked);
    // The two weekend dates keep their code 3 and are not counted, so eight calendar days give six
    // drops.
    EXPECT_EQ(days->GetDood().GetDrops(), 6);
    days->SetIdlePeriodChecked(0, false);
    EXPECT_EQ(Codes(), "05111331115");
}

TEST_F(ManualDays, AddingDays_RefusesWorkAndHoldsUpToTheEngagement)
{
    EXPECT_FALSE(days->AddDay(COleDateTime(2024, 3, 5), DOOD_TRAVEL));
    EXPECT_EQ(ui.boxes.Last(), "03/05/2024 is already scheduled as a shooting day for BOB.");
    // A rehearsal on Monday: nothing to hold before Tuesday.
    ASSERT_TRUE(days->AddDay(COleDateTime(2024, 3, 4), DOOD_REHEARSAL));
    EXPECT_EQ(Codes(), "75111331115");
    // A date takes one manual day at most. The refusal names the kind already there, the
    // rehearsal, and not the travel day asked for.
    EXPECT_FALSE(days->AddDay(COleDateTime(2024, 3, 4), DOOD_TRAVEL));
    EXPECT_EQ(ui.boxes.Last(), "03/04/2024 is already scheduled as a rehearsal day.");
    ASSERT_EQ(days->GetManualDays().size(), 1u);
    EXPECT_EQ(days->GetManualDays()[0].text, "03/04/2024 - Rehearsal Day");
    // Outside the calendar nothing happens.
    EXPECT_FALSE(days->AddDay(COleDateTime(2024, 3, 20), DOOD_TRAVEL));
}

TEST_F(ManualDays, UnavailableDay_AsksFirst)
{
    // The window starts on the 5th, which puts Monday the 4th outside it while the work days stay
    // inside.
    bob->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 3, 5), COleDateTime(2024, 3, 14)}, -1);
    ui.boxes.answer = IDNO;
    EXPECT_FALSE(days->AddDay(COleDateTime(2024, 3, 4), DOOD_TRAVEL));
    EXPECT_EQ(ui.boxes.Last(), "BOB is not a available on 03/04/2024.\r\n\r\nAdd this day anyway?");
    ui.boxes.answer = IDYES;
    // Succeeds on the same date as the refused attempt, so answering No cannot have left a day
    // behind; a leftover would be refused as already scheduled.
    EXPECT_TRUE(days->AddDay(COleDateTime(2024, 3, 4), DOOD_TRAVEL));
}

TEST_F(ManualDays, RemovingATravelDayBetweenDropsAndHolds_MakesTheGapDrops)
{
    // Travel on Wednesday 6 March inside the idle period, then drop what lies before it.
    ASSERT_TRUE(days->AddDay(COleDateTime(2024, 3, 6), DOOD_TRAVEL));
    EXPECT_EQ(Codes(), "05611331115");
    ASSERT_EQ(days->GetIdlePeriods().size(), 1u); // the idle days after the travel day
    // Drops the five working dates after the travel day: Thursday, Friday and the following Monday
    // to Wednesday.
    days->SetIdlePeriodChecked(0, true);
    EXPECT_EQ(Codes(), "05622332225");
    days->RemoveDay(0);
    // The freed Wednesday has work before it and a drop after it. It joins the drops instead of
    // returning to a hold, which makes six drops in one run.
    EXPECT_EQ(Codes(), "05222332225");
}

TEST_F(ManualDays, DefaultAndCommit)
{
    ASSERT_TRUE(days->AddDay(COleDateTime(2024, 3, 4), DOOD_REHEARSAL));
    // Takes the manual days away as well as resetting holds, so the rehearsal's 7 at the front
    // turns back into 0.
    days->Default();
    EXPECT_EQ(Codes(), "05111331115");
    days->SetIdlePeriodChecked(0, true);
    // The first commit has a change to store and answers true; the second finds nothing new and
    // answers false.
    EXPECT_TRUE(days->Commit());
    EXPECT_FALSE(days->Commit());
    // The remembered days come back when the same work is built again.
    CManualDays again(*world.unit, *bob);
    ASSERT_TRUE(again.Open());
    // A separate object over the same unit and resource sees all six drops, so Commit keeps them
    // outside the object that made them and Open reads them back.
    EXPECT_EQ(again.GetDood().GetDrops(), 6);
}

// Ann works only on the ninth shooting day (Thursday 14 March); a rehearsal on the first
// day holds every day up to her work, the weekend excepted, unless she is run of show.
TEST(ManualDaysRehearsal, HeldUpToTheFirstWorkUnlessRunOfShow)
{
    // Both rows differ only in the seven working dates between rehearsal and work: holds (1) in
    // one mode, nothing (0) in the other. The weekend's 3s are the same in both.
    struct CASE {
        int mode;
        const char* codes;
    } const cases[] = {{DOOD_MODE_HOLD, "71111331115"}, {DOOD_MODE_RUNOFSHOW, "70000330005"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case needs its own world, as the schedule and the mode of the previous one would
        // otherwise carry over.
        ScheduleWorld world;
        CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
        CCharacterResource* ann = world.Cast("ANN");
        ann->Info().doodMode = c.mode;
        for (int day = 0; day < 9; ++day) {
            if (day == 8)
                world.Scene(stage, HF_DAY, 7000, {ann});
            else
                world.Scene(stage, HF_DAY, 7000);
            world.Divider(ET_END_OF_DAY);
        }
        CManualDays days(*world.unit, *ann);
        ASSERT_TRUE(days.Open());
        ASSERT_TRUE(days.AddDay(COleDateTime(2024, 3, 4), DOOD_REHEARSAL));
        std::string codes;
        for (int d = 0; d < days.GetDood().GetLength(); ++d)
            codes += char('0' + days.GetDood().GetCode(d));
        EXPECT_EQ(codes, c.codes);
        // "Default" takes the rehearsal away again.
        days.Default();
        EXPECT_TRUE(days.GetManualDays().empty());
        // Days before the first work have no hold of their own, so without the rehearsal the first
        // date is empty again.
        EXPECT_EQ(days.GetDood().GetCode(0), DOOD_NONE);
    }
}

TEST(ManualDaysEmpty, UnitWithoutSchedule_SaysSo)
{
    // The world has a unit with a start date but no scene or divider, and that is enough to make
    // Open fail with a message instead of showing an empty calendar.
    ScheduleWorld world;
    CCharacterResource* ann = world.Cast("ANN");
    MessageRecorder messages;
    CManualDays days(*world.unit, *ann);
    EXPECT_FALSE(days.Open());
    EXPECT_EQ(messages.Last(), "No schedule has been implemented for the selected unit");
}
