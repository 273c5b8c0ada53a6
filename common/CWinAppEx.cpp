/*
 * Gives the application its start-up and exit steps and its typed access to stored settings.
 * Integers and strings go through the profile methods to the store chosen by the registry names;
 * doubles travel as text. The Setting methods use one fixed section, while the Display methods use
 * a section named after the current monitor layout. InitInstance also sets aside a memory reserve
 * that CheckLowMemory gives back when memory runs short.
 */
#include "common/CWinAppEx.h"

#include "common/Diagnostics.h"
#include "common/FileVersion.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CSettingsStore.h"
#include "platform/base/Encoding.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <mutex>
#include <new>

namespace {

constexpr size_t kFailsafeSize = 65536;
const char* const kSettings = "Settings";

// Guards the display source, both when it is replaced and while it is being called.
std::mutex g_displayMutex;
std::function<DISPLAY_INFO()>& DisplaySource()
{
    static std::function<DISPLAY_INFO()> source;
    return source;
}

void SetVersionWords(WORD words[4], const FILE_VERSION& v)
{
    // The high half comes first: an MS value of 0x00020005 gives the words 2 and 5.
    words[0] = HIWORD(v.dwFileVersionMS);
    words[1] = LOWORD(v.dwFileVersionMS);
    words[2] = HIWORD(v.dwFileVersionLS);
    words[3] = LOWORD(v.dwFileVersionLS);
}

// atof without the locale: leading blanks and a sign, then the longest number; a text
// that is no number, and one that is no finite number, gives 0.
double ParseDouble(const CString& text)
{
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    // std::from_chars accepts a minus but no plus, so a plus is skipped by hand.
    if (p < end && *p == '+')
        ++p;
    double value = 0;
    const auto result = std::from_chars(p, end, value);
    // "1e999" fails as out of range, while "inf" parses and is caught by the finiteness test; both
    // give 0.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

CWinAppEx* g_app = nullptr;

} // namespace

CWinAppEx::CWinAppEx()
{
    // The first object constructed becomes the one GetWinAppEx answers; a later one does not
    // replace it.
    if (!g_app)
        g_app = this;
    // This built-in version stands until InitInstance manages to read one from the executable.
    SetVersionWords(m_version, GetBuiltVersion());
}

CWinAppEx::~CWinAppEx()
{
    if (g_app == this)
        g_app = nullptr;
}

CWinAppEx* GetWinAppEx() { return g_app; }

BOOL CWinAppEx::InitInstance()
{
    // The nothrow form returns null on failure, which lets the message below be shown instead of
    // an exception being raised.
    m_failsafe.reset(new (std::nothrow) char[kFailsafeSize]);
    if (!m_failsafe) {
        AfxMessageBox("System low on resources -- unable to initialize Tavistrel.  You may need to reboot your computer.");
        return FALSE;
    }
    char path[4096];
    // readlink writes no terminating zero, so the path is taken by its returned length. If the
    // call fails, start-up still succeeds, without a program folder from here.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) {
        const CString program = FromOsPath(std::string_view(path, size_t(n)));
        FILE_VERSION version;
        if (GetFileVersion(program, version))
            SetVersionWords(m_version, version);
        const int slash = program.ReverseFind('/');
        // "/opt/app/prog" gives "/opt/app"; a program directly under the root has its slash at 0
        // and gives "/".
        m_programFolder = slash > 0 ? program.Left(slash) : CString("/");
    }
    return TRUE;
}

int CWinAppEx::ExitInstance()
{
    m_failsafe.reset();
    WriteSettingString("DispMetrics", GetDisplayMetrics());
    return 0;
}

void CWinAppEx::CheckLowMemory()
{
    if (!m_failsafe)
        return;
    const long pages = ::sysconf(_SC_AVPHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    // The limit is 524288 bytes, so with 4096-byte pages it trips at 127 free pages or fewer.
    // Multiplying as doubles avoids integer overflow.
    if (pages > 0 && pageSize > 0 && double(pages) * double(pageSize) < 0x80000) {
        TraceStep("Freeing failsafe memory");
        // The reserve is not refilled here, so later calls return at the first test.
        m_failsafe.reset();
    }
}

void CWinAppEx::SetRegistryNames(const char* company, const char* profile)
{
    m_company = company;
    m_profile = profile;
}

CSettingsStore& CWinAppEx::GetSettingsStore() const
{
    // The path is put together on each call, so SetRegistryNames must run before any setting is
    // read or written.
    return CSettingsStore::ForKey("Software\\" + m_company + "\\" + m_profile);
}

int CWinAppEx::GetProfileInt(const char* section, const char* name, int defaultValue) const
{
    DWORD value = 0;
    // The casts carry negative numbers through the unsigned store: -1 is kept as 0xFFFFFFFF and
    // comes back as -1.
    return GetSettingsStore().QueryDword(section, name, value) ? int(value) : defaultValue;
}

BOOL CWinAppEx::WriteProfileInt(const char* section, const char* name, int value)
{
    return GetSettingsStore().SetDword(section, name, DWORD(value));
}

CString CWinAppEx::GetProfileString(const char* section, const char* name, const char* defaultValue) const
{
    CString text;
    return GetSettingsStore().QueryString(section, name, text) ? text : CString(defaultValue);
}

BOOL CWinAppEx::WriteProfileString(const char* section, const char* name, const char* value)
{
    CSettingsStore& store = GetSettingsStore();
    // A null name removes the whole section, a null value just that one entry.
    if (!name)
        return store.DeleteSection(section);
    if (!value)
        return store.DeleteValue(section, name);
    return store.SetString(section, name, value);
}

int CWinAppEx::GetSettingInt(const char* name, int defaultValue) const { return GetProfileInt(kSettings, name, defaultValue); }
void CWinAppEx::WriteSettingInt(const char* name, int value) { WriteProfileInt(kSettings, name, value); }

CString CWinAppEx::GetSettingString(const char* name, const char* defaultValue) const
{
    return GetProfileString(kSettings, name, defaultValue);
}

void CWinAppEx::WriteSettingString(const char* name, const CString& text)
{
    // Empty text deletes the entry, so the next read answers the caller's default rather than an
    // empty string.
    WriteProfileString(kSettings, name, text.IsEmpty() ? nullptr : text.GetString());
}

double CWinAppEx::GetSettingDouble(const char* name, double defaultValue) const
{
    const CString text = GetSettingString(name);
    // The default stands in for empty text only; text that is present but not a number gives 0.
    return text.IsEmpty() ? defaultValue : ParseDouble(text);
}

void CWinAppEx::WriteSettingDouble(const char* name, double value)
{
    // %g: six significant digits, without the locale's decimal comma.
    char buf[64];
    // 0.375 is stored as "0.375" and 1234567 as "1.23457e+06", so digits past the sixth are lost.
    // No terminating zero is written, hence the explicit length below.
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    WriteSettingString(name, CString(buf, int(result.ptr - buf)));
}

int CWinAppEx::GetDisplayInt(const char* name, int defaultValue) const
{
    // The section follows the display layout, so each arrangement of monitors keeps its own values
    // and finds them again when it returns.
    return GetProfileInt(GetDisplayMetrics(), name, defaultValue);
}

void CWinAppEx::WriteDisplayInt(const char* name, int value) { WriteProfileInt(GetDisplayMetrics(), name, value); }

CString CWinAppEx::GetDisplayString(const char* name, const char* defaultValue) const
{
    return GetProfileString(GetDisplayMetrics(), name, defaultValue);
}

void CWinAppEx::WriteDisplayString(const char* name, const CString& text)
{
    WriteProfileString(GetDisplayMetrics(), name, text.IsEmpty() ? nullptr : text.GetString());
}

DISPLAY_INFO CWinAppEx::GetDisplayInfo()
{
    DISPLAY_INFO info;
    std::lock_guard<std::mutex> lock(g_displayMutex);
    // The source runs with the lock held, so it must not call GetDisplayInfo or
    // SetDisplayInfoSource itself. With no source installed, the default-constructed info is
    // returned.
    if (DisplaySource())
        info = DisplaySource()();
    return info;
}

CString CWinAppEx::GetDisplayMetrics() const
{
    const DISPLAY_INFO info = GetDisplayInfo();
    // With no monitor count the name has only the screen size, such as "r1920X1080". Two monitors
    // starting at -1920,0 and spanning 3840 by 1080 give "m2_p-1920,0_r3840X1080". Saved display
    // values are found by this exact text.
    if (info.monitors == 0)
        return CString::Formatted("r%dX%d", info.screenWidth, info.screenHeight);
    return CString::Formatted("m%d_p%d,%d_r%dX%d", info.monitors, info.left, info.top, info.width, info.height);
}

void CWinAppEx::SetDisplayInfoSource(std::function<DISPLAY_INFO()> source)
{
    std::lock_guard<std::mutex> lock(g_displayMutex);
    DisplaySource() = std::move(source);
}
