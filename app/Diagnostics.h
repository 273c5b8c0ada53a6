// Diagnostics: the trace ring and the command log (50 entries each), the reports that
// store them in the settings section "report" as "log00" to "log97", the corruption
// report, the program's global atoms and its sounds.
#pragma once

#include "platform/base/CString.h"

// The fixed names of the atoms every program of the system uses.
extern const char* const MainProgramAtom;   // "1A695D68-8449-4b0f-8CE7-42BB8F2EE346"
extern const char* const ReportPendingAtom; // "1E5046D2-49A8-48dd-B86D-A678873F8EB1"

// Copies the text into the next slot of its ring; constant time, no allocation.
void TraceStep(const char* text);
void TraceCommand(const char* text);

void ReportWithCommandLog(const char* text);
void SaveCrashLog(int write);

void ReportDataCorruption(int code, const CString& detail);
void ReportCorruptCode(int code);
void ReportCorruptText(int code, const CString& text);
void ReportCorruptPair(int code, const CString& a, const CString& b);
void ReportCorruptValue(int code, const char* name, int value);
void ReportCorruptValues(int code, const char* name, int value1, int value2);
void ReportCorruptPtr(int code, const void* pointer);
void ReportCorruptPtrs(int code, const void* pointer1, const void* pointer2);

BOOL IsReportPending();
BOOL IsMainProgramRunning();

// The error sound, played for refused keys and failed commands.
enum { ErrorSoundId = 252 };
int PlayWaveSound(int id);
// 0 raises the start-up counter (sounds silent), 1 lowers it.
void SuspendSounds(int flag);
