// The last word of a program that faults: a fatal signal (a bad memory access, an illegal
// instruction, a division by zero, an abort) is named in the trace ring, the rings are
// saved as the pending report for the report sender, the main program's atom goes, and the
// signal then ends the process as it would have. The texts are the system's exception
// names, so that reports read alike whatever the platform.
#pragma once

#include "platform/base/CString.h"

// "EXCEPTION_ACCESS_VIOLATION at 0012:0040A1B0": the signal's exception name (by its code
// where that tells more), the build (the version's revision word) and the address.
CString FatalSignalMessage(int signal, int code, const void* address, unsigned build);
// Installs the filter for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT, on a stack of its
// own so that a stack overflow is reported too.
void InstallFatalSignalFilter();
