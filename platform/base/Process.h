// Starting other programs: always with an argument vector, never through a shell, so no
// path or argument is ever parsed as a command.
#pragma once

#include "platform/base/Collections.h"

// Starts the program (a path; a bare name is looked up on PATH) with the arguments after
// argv[0]. Answers the process id, or -1 when it could not be started. Nothing waits for
// it unless the caller calls WaitForProcess.
int StartProcess(const CString& program, const CStringArray& args);
// Waits for a started process; its exit status, or -1 when it did not exit normally.
int WaitForProcess(int pid);
