/*
 * Keeps the latest trace and command texts in two fixed rings and writes them to the settings
 * store when something goes wrong. The corruption reporters build a detail text and pass it to
 * ReportDataCorruption, which either hands the message to the innermost live capture or logs it,
 * shows it and closes the main window. The pending-report atom guards the stored log: while it
 * exists, SaveCrashLog changes nothing. Calls into the user interface go through one replaceable
 * hook object, with a default one in place until another is installed. The rings, the hook
 * pointer, the capture pointer and the sound counter are plain globals without locking.
 */
#include "common/Diagnostics.h"

#include "common/CAppSettings.h"
#include "common/CAppUiHooks.h"
#include "common/CWinAppEx.h"
#include "common/FileVersion.h"
#include "platform/base/CSettingsStore.h"

#include <cinttypes>
#include <cstring>

namespace {

// A ring of fixed buffers: tracing must cost nothing and allocate nothing, since it runs
// in every function of note and while the program is failing.
struct TRACE_RING {
    char text[TRACE_RING_SIZE][TRACE_TEXT_SIZE];
    int writeIndex; // the next slot to overwrite, so also the oldest entry

    // A null text is stored as an empty entry. strnlen stops at 127, which leaves room for the
    // closing zero.
    void Store(const char* s)
    {
        char* slot = text[writeIndex];
        const size_t n = s ? ::strnlen(s, TRACE_TEXT_SIZE - 1) : 0;
        std::memcpy(slot, s ? s : "", n);
        slot[n] = '\0';
        writeIndex = writeIndex + 1 == TRACE_RING_SIZE ? 0 : writeIndex + 1;
    }
    const char* Entry(int age) const
    {
        if (age < 0 || age >= TRACE_RING_SIZE)
            return "";
        // Adding twice the ring size keeps the left side of % from going negative. With writeIndex
        // 0 and age 0 this is 99 % 50 = 49, the slot written last. The pointer leads into the
        // ring, so its text changes once that slot is reused.
        return text[(writeIndex - 1 - age + 2 * TRACE_RING_SIZE) % TRACE_RING_SIZE];
    }
};

TRACE_RING g_trace;
TRACE_RING g_commands;

int g_startupCounter = 0;

CAppUiHooks g_noHooks;
CAppUiHooks* g_hooks = &g_noHooks;

CSettingsStore& ReportStore()
{
    if (CWinAppEx* app = GetWinAppEx())
        return app->GetSettingsStore();
    // The same key that an application object has with its default names, so reports made without
    // one land in the same place.
    return CSettingsStore::ForKey("Software\\Korvane\\Tavistrel2");
}

WORD RevisionWord()
{
    if (CWinAppEx* app = GetWinAppEx())
        return app->GetVersionWord(3);
    return LOWORD(GetBuiltVersion().dwFileVersionLS);
}

// Newest first, from the slot before the write index back to the one after it.
void WriteRing(CSettingsStore& store, const TRACE_RING& ring, int& n)
{
    // n runs on between calls: the trace ring fills log00 to log48 and the command ring log49 to
    // log97.
    for (int age = 0; age < TRACE_RING_SIZE - 1; ++age, ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "log%02d", n);
        store.SetString("report", name, ring.Entry(age));
    }
}

} // namespace

// Returns null when the default hooks were in place, so the result can be handed back later to
// restore the earlier state.
CAppUiHooks* SetAppUiHooks(CAppUiHooks* hooks)
{
    CAppUiHooks* previous = g_hooks == &g_noHooks ? nullptr : g_hooks;
    g_hooks = hooks ? hooks : &g_noHooks;
    return previous;
}

CAppUiHooks& GetAppUiHooks() { return *g_hooks; }

void TraceStep(const char* text) { g_trace.Store(text); }
void TraceCommand(const char* text) { g_commands.Store(text); }
const char* GetTraceEntry(int age) { return g_trace.Entry(age); }
const char* GetCommandEntry(int age) { return g_commands.Entry(age); }

void ClearTraceRings()
{
    g_trace = TRACE_RING{};
    g_commands = TRACE_RING{};
}

// The order decides where texts land: the report text is traced last and becomes log00, with the
// build line as log01. "COMMAND LOG" is the newest command, so it becomes log49 and heads the
// second half.
void ReportWithCommandLog(const char* text)
{
    char build[32];
    std::snprintf(build, sizeof build, "Build %u", unsigned(RevisionWord()));
    TraceStep(build);
    TraceStep(text);
    TraceCommand("COMMAND LOG");
    SaveCrashLog(1);
}

void SaveCrashLog(int write)
{
    // An earlier report has not been sent yet; it stays as it is.
    if (IsReportPending())
        return;
    if (write) {
        CSettingsStore& store = ReportStore();
        CSettingsBatch batch(store);
        int n = 0;
        WriteRing(store, g_trace, n);
        WriteRing(store, g_commands, n);
    }
    // Set after the block above has closed the batch, and also when write is 0.
    SetGlobalAtom(ReportPendingAtom, TRUE);
}

namespace {
CCorruptionCapture* g_capture = nullptr;
}

// Captures form a chain through m_previous, and the newest one receives the reports. They must end
// in reverse order of creation, as local objects do, or g_capture would point to a dead one.
CCorruptionCapture::CCorruptionCapture() : m_previous(g_capture) { g_capture = this; }

CCorruptionCapture::~CCorruptionCapture() { g_capture = m_previous; }

void CCorruptionCapture::Keep(const CString& message)
{
    if (m_message.IsEmpty())
        m_message = message;
}

// With code 12, newest entry "CSample::Check" and detail "n = 3", the message reads "Data
// Corruption Error 12 in CSample (n = 3)". The stored log text leaves the class out.
void ReportDataCorruption(int code, const CString& detail)
{
    CString message = CString::Formatted("Data Corruption Error %d ", code);
    CString log = message;
    // The check traced its own name first, so the newest entry names the damaged class.
    const CString newest = GetTraceEntry(0);
    const int colons = newest.Find("::");
    if (colons >= 0)
        message += "in " + newest.Left(colons);
    if (!detail.IsEmpty()) {
        message += " (" + detail + ")";
        log += " (" + detail + ")";
    }
    if (g_capture) {
        g_capture->Keep(message);
        return;
    }
    ReportWithCommandLog(log);
    AfxMessageBox(message, MB_OK);
    // The flag is cleared first, so that the document already counts as unmodified when the window
    // closes.
    GetAppUiHooks().ClearDocumentModified();
    GetAppUiHooks().CloseMainWindow();
}

void ReportCorruptCode(int code) { ReportDataCorruption(code, CString()); }
void ReportCorruptText(int code, const CString& text) { ReportDataCorruption(code, text); }
void ReportCorruptPair(int code, const CString& a, const CString& b) { ReportDataCorruption(code, a + " / " + b); }

void ReportCorruptValue(int code, const char* name, int value)
{
    // A null name becomes an empty text, because "%s" must not be given a null pointer.
    ReportDataCorruption(code, CString::Formatted("%s = %d", name ? name : "", value));
}

void ReportCorruptValues(int code, const char* name, int value1, int value2)
{
    ReportDataCorruption(code, CString::Formatted("%s = %d / %d", name ? name : "", value1, value2));
}

// Addresses print whole: a 64-bit pointer cut to 32 bits would point nowhere.
void ReportCorruptPtr(int code, const void* pointer)
{
    ReportDataCorruption(code, CString::Formatted("PTR: %" PRIxPTR, uintptr_t(pointer)));
}

void ReportCorruptPtrs(int code, const void* pointer1, const void* pointer2)
{
    ReportDataCorruption(code, CString::Formatted("PTRS: %" PRIxPTR " / %" PRIxPTR, uintptr_t(pointer1), uintptr_t(pointer2)));
}

BOOL IsReportPending() { return FindGlobalAtom(ReportPendingAtom); }
BOOL IsMainProgramRunning() { return FindGlobalAtom(MainProgramAtom); }

int PlayWaveSound(int id)
{
    if (g_startupCounter > 0 || g_Settings.Mute)
        return 0;
    return GetAppUiHooks().PlaySoundResource(id);
}

BOOL IsStartingUp() { return g_startupCounter > 0; }

// Suspensions nest: sounds return once as many nonzero calls as zero calls were made, so the calls
// must be paired.
void SuspendSounds(int flag)
{
    if (flag == 0)
        ++g_startupCounter;
    else
        --g_startupCounter;
}
