// Weak stand-ins for the diagnostics of app/Diagnostics.h and the settings of app/CWinAppEx.h, so that the model links in
// tests before the diagnostics land; the real definitions override them. Remove this
// file once app/Diagnostics.cpp is in the tree.
#include "app/Diagnostics.h"

#define TAVI_WEAK __attribute__((weak))

TAVI_WEAK void TraceStep(const char*) {}
TAVI_WEAK void TraceCommand(const char*) {}
TAVI_WEAK void ReportDataCorruption(int, const CString&) {}
TAVI_WEAK void ReportCorruptCode(int) {}
TAVI_WEAK void ReportCorruptText(int, const CString&) {}
TAVI_WEAK void ReportCorruptPair(int, const CString&, const CString&) {}
TAVI_WEAK void ReportCorruptValue(int, const char*, int) {}
TAVI_WEAK void ReportCorruptValues(int, const char*, int, int) {}
TAVI_WEAK void ReportCorruptPtr(int, const void*) {}
TAVI_WEAK void ReportCorruptPtrs(int, const void*, const void*) {}
TAVI_WEAK int PlayWaveSound(int) { return 0; }
TAVI_WEAK void SuspendSounds(int) {}

// The application object and its settings store, likewise, until they land.
#include "app/CTaviApp.h"

TAVI_WEAK CTaviApp* GetTaviApp() { return nullptr; }
TAVI_WEAK CString CWinAppEx::GetSettingString(const char*, const char* defaultValue) const { return defaultValue; }
TAVI_WEAK int CWinAppEx::GetSettingInt(const char*, int defaultValue) const { return defaultValue; }
TAVI_WEAK void CWinAppEx::WriteSettingString(const char*, const CString&) {}
