// Diagnostics: the trace ring and the command log (50 entries each), the reports that
// store them in the settings section "report" as "log00" to "log97", the corruption
// report, the program's global atoms and its sounds.
#pragma once

#include "common/GlobalAtom.h"
#include "common/SoundCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CString.h"

enum { TRACE_RING_SIZE = 50, TRACE_TEXT_SIZE = 128 };

// Copies the text into the next slot of its ring (longer texts are cut at 127 bytes);
// constant time, no allocation. Larger operations trace their name followed by
// " - Begin" and " - End".
void TraceStep(const char* text);
void TraceCommand(const char* text);
// The entry `age` steps back from the newest (0 the newest); empty past the ring.
const char* GetTraceEntry(int age);
const char* GetCommandEntry(int age);
// Empties both rings as a process starts with them. The program never clears them; test
// harnesses do, so that each test sees only its own entries.
void ClearTraceRings();

// Traces "Build %u" and the text, logs "COMMAND LOG", then SaveCrashLog (1).
void ReportWithCommandLog(const char* text);
// Unless a report is pending: with `write`, stores the rings as "log00" to "log97" of
// section "report" (trace newest first, then the command log newest first, the oldest
// slot of each left out); then adds the pending-report atom.
void SaveCrashLog(int write);

// Shows "Data Corruption Error <code> in <class> (<detail>)", writes the report, clears
// the document's modified flag and closes the main window (through CAppUiHooks).
void ReportDataCorruption(int code, const CString& detail);
// While one lives, corruption reports are kept instead of shown (nothing is written and
// no window closes), so that the integrity checks can judge data that is not yet the
// document's, such as a file being read. The first report is kept.
class CCorruptionCapture {
public:
    CCorruptionCapture();
    ~CCorruptionCapture();
    CCorruptionCapture(const CCorruptionCapture&) = delete;
    CCorruptionCapture& operator=(const CCorruptionCapture&) = delete;
    bool IsReported() const { return !m_message.IsEmpty(); }
    const CString& GetMessage() const { return m_message; }
    void Keep(const CString& message);

private:
    CCorruptionCapture* m_previous;
    CString m_message;
};
void ReportCorruptCode(int code);
void ReportCorruptText(int code, const CString& text);
void ReportCorruptPair(int code, const CString& a, const CString& b);
void ReportCorruptValue(int code, const char* name, int value);
void ReportCorruptValues(int code, const char* name, int value1, int value2);
void ReportCorruptPtr(int code, const void* pointer);
void ReportCorruptPtrs(int code, const void* pointer1, const void* pointer2);

BOOL IsReportPending();
BOOL IsMainProgramRunning();

// Plays one of the program's sounds (SoundCodes.h): silent (0) while the start-up
// counter is above 0 or "Mute" is on; else the sound hook.
int PlayWaveSound(int id);
// 0 raises the start-up counter (sounds silent), 1 lowers it.
void SuspendSounds(int flag);
// True while the start-up counter is above 0.
BOOL IsStartingUp();
