/*
 * Checks the in-memory trace and command rings, the reports built from them, the messages for
 * corrupt data, and the sounds. TraceStep and TraceCommand fill the rings, and a saved report
 * lists their newest entries as numbered values, steps first. Saving also sets a marker, and while
 * it is set later reports write nothing, so the tests that look at a report begin with a fresh
 * home.
 */
#include "common/Diagnostics.h"

#include "common/CAppSettings.h"
#include "platform/base/CSettingsStore.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::ScopedValue;
using testsupport::UiRecorder;

namespace {

// An absent value and one stored empty both come back as an empty text. The names are padded, so 7
// reads log07.
CString ReportValue(int n)
{
    CString text;
    CSettingsStore::ForKey("Software\\Korvane\\Tavistrel2").QueryString("report", CString::Formatted("log%02d", n), text);
    return text;
}

void FillRings(const char* traceFormat, int traces, const char* commandFormat, int commands)
{
    // Counting from 1 makes the highest number the newest entry.
    for (int i = 1; i <= traces; ++i)
        TraceStep(CString::Formatted(traceFormat, i));
    for (int i = 1; i <= commands; ++i)
        TraceCommand(CString::Formatted(commandFormat, i));
}

} // namespace

TEST(Diagnostics, TraceRing_After51StepsHoldsTheNewest49InOrder)
{
    testenv::FreshHome();
    FillRings("step %d", 51, "cmd %d", 3);
    // The ring has 50 places: step 51 takes that of step 1, so entries 0 to 49 run from step 51
    // down to step 2.
    EXPECT_STREQ(GetTraceEntry(0), "step 51");
    EXPECT_STREQ(GetTraceEntry(49), "step 2"); // step 1 was overwritten

    ASSERT_FALSE(IsReportPending());
    SaveCrashLog(1);
    // The report takes 49 of the 50 steps, log00 to log48, so step 2 is left out; log49 is the
    // newest command.
    for (int n = 0; n <= 48; ++n)
        EXPECT_EQ(ReportValue(n), CString::Formatted("step %d", 51 - n)) << n;
    EXPECT_EQ(ReportValue(49), "cmd 3");
    EXPECT_EQ(ReportValue(51), "cmd 1");
    EXPECT_EQ(ReportValue(52), ""); // never filled: written empty
    DWORD type = 0;
    std::string data;
    // The 49 commands fill log49 to log97. QueryValue is asked here because it tells an empty
    // value from an absent one.
    EXPECT_TRUE(CSettingsStore::ForKey("Software\\Korvane\\Tavistrel2").QueryValue("report", "log97", type, data));
    EXPECT_FALSE(CSettingsStore::ForKey("Software\\Korvane\\Tavistrel2").QueryValue("report", "log98", type, data));
    EXPECT_TRUE(IsReportPending());
}

TEST(Diagnostics, TraceStep_CutsLongTextsAndCopiesTheText)
{
    const std::string longText(300, 'x');
    TraceStep(longText.c_str());
    // TRACE_TEXT_SIZE includes the closing zero, so one character less is kept.
    EXPECT_EQ(std::string(GetTraceEntry(0)), std::string(TRACE_TEXT_SIZE - 1, 'x'));
    char buffer[8] = "mine";
    TraceStep(buffer);
    buffer[0] = 'X';
    EXPECT_STREQ(GetTraceEntry(0), "mine");
    TraceStep(nullptr);
    EXPECT_STREQ(GetTraceEntry(0), "");
}

TEST(Diagnostics, SecondReport_WhileOneIsPending_WritesNothing)
{
    testenv::FreshHome();
    FillRings("first %d", 50, "c %d", 50);
    SaveCrashLog(1);
    ASSERT_EQ(ReportValue(0), "first 50");
    FillRings("second %d", 50, "d %d", 50);
    SaveCrashLog(1);
    // The marker holds back this kind of report as well.
    ReportWithCommandLog("LOG TEST");
    EXPECT_EQ(ReportValue(0), "first 50");
    EXPECT_EQ(ReportValue(49), "c 50");

    // Once the sender has removed the marker, the next report is written.
    SetGlobalAtom(ReportPendingAtom, FALSE);
    ReportWithCommandLog("LOG TEST");
    EXPECT_EQ(ReportValue(0), "LOG TEST");
    EXPECT_TRUE(ReportValue(1).Find("Build ") == 0);
    // The report adds a command entry of its own, which stands above "d 50".
    EXPECT_EQ(ReportValue(49), "COMMAND LOG");
}

TEST(Diagnostics, SaveCrashLogWithoutWrite_OnlySetsTheMarker)
{
    testenv::FreshHome();
    TraceStep("anything");
    SaveCrashLog(0);
    EXPECT_TRUE(IsReportPending());
    EXPECT_EQ(ReportValue(0), "");
}

TEST(Diagnostics, CorruptionReport_ShowsMessageThenClearsModifiedThenCloses)
{
    // The shown message takes the class from the newest trace step, the part before "::", and
    // drops "in" when there is none. The logged text has no class, which leaves two spaces before
    // the bracket.
    struct Case {
        const char* trace;
        std::function<void()> report;
        const char* message;
        const char* logged;
    };
    int object = 0;
    // Pointers are expected as bare lower-case hex without 0x; a null pointer prints as 0.
    const std::string ptr = CString::Formatted("%llx", (unsigned long long)(uintptr_t)&object).Str();
    const Case cases[] = {
        {"CParagraph::IsCorrupt", [] { ReportCorruptCode(300); }, "Data Corruption Error 300 in CParagraph",
         "Data Corruption Error 300 "},
        {"CElement::IsCorrupt()", [] { ReportCorruptValue(200, "TYP", 17); },
         "Data Corruption Error 200 in CElement (TYP = 17)", "Data Corruption Error 200  (TYP = 17)"},
        {"no class here", [] { ReportCorruptValues(150, "LNS", 3, -4); }, "Data Corruption Error 150  (LNS = 3 / -4)",
         "Data Corruption Error 150  (LNS = 3 / -4)"},
        {"A::B", [] { ReportCorruptPair(1250, "x", "y"); }, "Data Corruption Error 1250 in A (x / y)",
         "Data Corruption Error 1250  (x / y)"},
        {"A::B", [] { ReportCorruptText(7, ""); }, "Data Corruption Error 7 in A", "Data Corruption Error 7 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A marker left by the case before would keep this one's report from being written.
        testenv::FreshHome();
        UiRecorder ui(IDOK);
        TraceStep(c.trace);
        c.report();
        const std::vector<std::string> expected = {std::string("message:") + c.message, "clear modified", "close"};
        EXPECT_EQ(ui.events, expected);
        EXPECT_EQ(ReportValue(0), c.logged);
        EXPECT_TRUE(IsReportPending());
    }

    // Addresses print whole on 64-bit.
    testenv::FreshHome();
    UiRecorder ui(IDOK);
    TraceStep("CPool::IsCorrupt");
    ReportCorruptPtrs(400, &object, nullptr);
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events[0], "message:Data Corruption Error 400 in CPool (PTRS: " + ptr + " / 0)");
}

TEST(Diagnostics, CorruptionReportWhilePending_StillShowsAndCloses)
{
    testenv::FreshHome();
    FillRings("old %d", 50, "c %d", 1);
    SaveCrashLog(1);
    UiRecorder ui(IDOK);
    TraceStep("CTaviDoc::IsCorrupt");
    ReportCorruptCode(100);
    // Message, clearing and closing all happen although the log keeps the older report.
    EXPECT_EQ(ui.events.size(), 3u);
    EXPECT_EQ(ReportValue(0), "old 50");
}

TEST(Diagnostics, PlayWaveSound_IsSilentWhileStartingOrMuted)
{
    UiRecorder ui(IDOK);
    ScopedValue mute(g_Settings.Mute, 0);
    // 0 suspends and 1 releases, and the calls nest: after two suspends the first release still
    // leaves sounds off, and the second lets SOUND_ERROR play.
    SuspendSounds(0);
    EXPECT_EQ(PlayWaveSound(SOUND_ERROR), 0);
    SuspendSounds(0);
    SuspendSounds(1);
    EXPECT_EQ(PlayWaveSound(SOUND_ERROR), 0);
    SuspendSounds(1);
    EXPECT_EQ(PlayWaveSound(SOUND_ERROR), 1);
    mute.Set(1);
    EXPECT_EQ(PlayWaveSound(SOUND_ABOUT), 0);
    EXPECT_EQ(ui.events, std::vector<std::string>{"sound:" + std::to_string(SOUND_ERROR)});
}

TEST(Diagnostics, MainProgramAtom_ShowsARunningProgram)
{
    testenv::FreshHome();
    EXPECT_FALSE(IsMainProgramRunning());
    EXPECT_NE(SetGlobalAtom(MainProgramAtom, TRUE), 0);
    EXPECT_TRUE(IsMainProgramRunning());
    EXPECT_NE(SetGlobalAtom(MainProgramAtom, FALSE), 0);
    EXPECT_FALSE(IsMainProgramRunning());
    // Removing a marker that is not set gives 0.
    EXPECT_EQ(SetGlobalAtom(MainProgramAtom, FALSE), 0);
    EXPECT_EQ(SetGlobalAtom(ReportPendingAtom, FALSE), 0);
}
