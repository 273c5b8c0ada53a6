/*
 * Checks the text built for a fatal signal and what a crash leaves behind for the next run. The
 * second test lets a child process die, then reads the report back in the parent through the same
 * profile names.
 */
#include "app/CTaviApp.h"
#include "app/CrashFilter.h"
#include "common/Diagnostics.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(CrashFilter, Message_NamesTheExceptionTheBuildAndTheAddress)
{
    const void* at = reinterpret_cast<const void*>(0x40A1B0);
    // The last argument is printed as four decimal digits, the address as eight hexadecimal ones.
    EXPECT_EQ(FatalSignalMessage(SIGSEGV, SEGV_MAPERR, at, 12), CString("EXCEPTION_ACCESS_VIOLATION at 0012:0040A1B0"));
    EXPECT_EQ(FatalSignalMessage(SIGFPE, FPE_INTDIV, nullptr, 7), CString("EXCEPTION_INT_DIVIDE_BY_ZERO at 0007:00000000"));
    EXPECT_EQ(FatalSignalMessage(SIGBUS, BUS_ADRALN, nullptr, 1).Left(31), CString("EXCEPTION_DATATYPE_MISALIGNMENT"));
    // A signal without a name of its own shows its number; SIGABRT is 6.
    EXPECT_EQ(FatalSignalMessage(SIGABRT, 0, nullptr, 1).Left(17), CString("<UNKNOWN ERROR=6>"));
}

TEST(CrashFilterDeathTest, Fault_LeavesTheRingsAsThePendingReport)
{
    // The block runs in a child process. It must still die of SIGSEGV, so the filter may not
    // swallow the signal after writing its message.
    EXPECT_EXIT(
        {
            CTaviApp app;
            app.SetRegistryNames("Korvane", "Tavistrel2");
            InstallFatalSignalFilter();
            TraceStep("the last step before the fault");
            raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "EXCEPTION_ACCESS_VIOLATION at 0000:");
    CTaviApp app;
    app.SetRegistryNames("Korvane", "Tavistrel2");
    EXPECT_TRUE(IsReportPending());
    // The newest line comes first: the exception is log00 and the step traced before it log01.
    EXPECT_EQ(app.GetProfileString("report", "log00", "").Left(26), CString("EXCEPTION_ACCESS_VIOLATION"));
    EXPECT_EQ(app.GetProfileString("report", "log01", ""), CString("the last step before the fault"));
    // The pending mark outlives the app object, so it is cleared here for whatever runs next.
    SetGlobalAtom(ReportPendingAtom, FALSE);
}
