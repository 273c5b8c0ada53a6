/*
 * Converts between seconds since 1970, calendar fields and a floating count of days from 30
 * December 1899, and supplies the current time and the millisecond tick. CTime leaves calendar
 * work to the C library in local time, while COleDateTime uses the civil-date helpers and splits
 * its value anew for each field asked for. Below zero the stored day count is not linear, so sums,
 * differences and ordering go through ToLinear, and sums return through FromLinear. The two clock
 * sources are plain globals, so a replacement affects every later reading in the process.
 */
#include "platform/base/Time.h"

#include "platform/base/CArchive.h"

#include <chrono>
#include <cmath>

namespace {

// Days from the civil date to 1970-01-01 (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year.
    y -= m <= 2;
    // Rounds down for negative years too: year -1 gives era -1, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of a year that starts on 1 March: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5
    // = 306. The -3 wraps in unsigned arithmetic and still yields the right month index.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// The inverse of DaysFromCivil. For z = 0, era is 4, yoe 369 and doy 306; mp is then 10, which
// gives 1 January, and the year 1969 is raised to 1970.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, because it indexes the table directly.
int DaysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// 1899-12-30, day 0 of the OLE day count, relative to 1970-01-01.
constexpr long long kOleEpoch = -25569;

// OLE day counts below zero keep a positive time of day: -1.25 is 29 Dec 1899, 06:00.
double ToLinear(double dt)
{
    if (dt >= 0)
        return dt;
    const double whole = std::ceil(dt);
    return whole - (dt - whole);
}

// Undoes ToLinear: -0.75 has the floor -1 and a time of day of 0.25, so it becomes -1.25. No
// result lies strictly between -1 and 0.
double FromLinear(double v)
{
    if (v >= 0)
        return v;
    const double whole = std::floor(v);
    return whole - (v - whole);
}

// An empty function in either source means that the real clock is read.
std::function<DWORD()> g_tickSource;
std::function<time_t()> g_timeSource;

time_t Now() { return g_timeSource ? g_timeSource() : time(nullptr); }

} // namespace

// ---- CTime

CTime::CTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value makes mktime work out for itself whether daylight saving applies.
    t.tm_isdst = -1;
    m_time = mktime(&t);
}

CTime CTime::GetCurrentTime() { return CTime(Now()); }

ULONGLONG GetSystemTimeAsFileTime()
{
    // Seconds from 1601 to 1970.
    constexpr ULONGLONG kEpochOffset = 11644473600ULL;
    // A replaced clock counts whole seconds, so the result has no fraction; the real clock below
    // keeps its 100-nanosecond part.
    if (g_timeSource)
        return (ULONGLONG(g_timeSource()) + kEpochOffset) * 10000000ULL;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (ULONGLONG(now.tv_sec) + kEpochOffset) * 10000000ULL + ULONGLONG(now.tv_nsec / 100);
}

std::tm CTime::Local() const
{
    std::tm t{};
    localtime_r(&m_time, &t);
    return t;
}

int CTime::GetYear() const { return Local().tm_year + 1900; }
int CTime::GetMonth() const { return Local().tm_mon + 1; }
int CTime::GetDay() const { return Local().tm_mday; }
int CTime::GetHour() const { return Local().tm_hour; }
int CTime::GetMinute() const { return Local().tm_min; }
int CTime::GetSecond() const { return Local().tm_sec; }
int CTime::GetDayOfWeek() const { return Local().tm_wday + 1; }

CString CTime::Format(const char* format) const
{
    const std::tm t = Local();
    char buf[256];
    // When the text does not fit the buffer, strftime returns 0 and a length of 0 is passed on.
    const size_t n = strftime(buf, sizeof buf, format, &t);
    return CString(buf, int(n));
}

// ---- COleDateTime

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before the day, since DaysInMonth may only be called with a month in
    // range.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    const double days = double(DaysFromCivil(year, unsigned(month), unsigned(day)) - kOleEpoch);
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // For 29 December 1899, 06:00, days is -1 and time 0.25, so the stored value is -1.25; adding
    // the time would give -0.75.
    m_dt = days >= 0 ? days + time : days - time;
    m_status = valid;
    return 0;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    const time_t now = Now();
    std::tm t{};
    localtime_r(&now, &t);
    return COleDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

bool COleDateTime::Split(Parts& p) const
{
    if (m_status != valid)
        return false;
    // Round to the second, as the original does, so 0.99999999 of a day is the next day.
    const double linear = ToLinear(m_dt);
    const double total = std::floor(linear * 86400.0 + 0.5);
    // Tested before the cast below, because converting a NaN or a far too large double to an
    // integer is undefined.
    if (!std::isfinite(total) || total < -657434.0 * 86400 || total > 2958466.0 * 86400)
        return false;
    const long long secs = (long long)total;
    // Rounds towards the earlier day so that rem stays within 0 to 86399. For -21600 seconds, days
    // is -1 and rem 64800, which is 18:00 on 29 December 1899.
    long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    long long rem = secs - days * 86400;
    CivilFromDays(days + kOleEpoch, p.year, p.month, p.day);
    p.hour = int(rem / 3600);
    p.minute = int(rem / 60 % 60);
    p.second = int(rem % 60);
    const long long unixDays = days + kOleEpoch;
    p.dayOfWeek = int(((unixDays % 7) + 7 + 4) % 7) + 1; // 1970-01-01 was a Thursday
    p.dayOfYear = int(DaysFromCivil(p.year, unsigned(p.month), unsigned(p.day)) - DaysFromCivil(p.year, 1, 1)) + 1;
    return true;
}

int COleDateTime::GetYear() const
{
    Parts p;
    return Split(p) ? p.year : -1;
}
int COleDateTime::GetMonth() const
{
    Parts p;
    return Split(p) ? p.month : -1;
}
int COleDateTime::GetDay() const
{
    Parts p;
    return Split(p) ? p.day : -1;
}
int COleDateTime::GetHour() const
{
    Parts p;
    return Split(p) ? p.hour : -1;
}
int COleDateTime::GetMinute() const
{
    Parts p;
    return Split(p) ? p.minute : -1;
}
int COleDateTime::GetSecond() const
{
    Parts p;
    return Split(p) ? p.second : -1;
}
int COleDateTime::GetDayOfWeek() const
{
    Parts p;
    return Split(p) ? p.dayOfWeek : -1;
}
int COleDateTime::GetDayOfYear() const
{
    Parts p;
    return Split(p) ? p.dayOfYear : -1;
}

CString COleDateTime::Format(const char* format) const
{
    Parts p;
    if (!Split(p))
        return CString();
    // strftime prints the weekday and day of the year as it finds them, so they are filled in
    // along with the date.
    std::tm t{};
    t.tm_year = p.year - 1900;
    t.tm_mon = p.month - 1;
    t.tm_mday = p.day;
    t.tm_hour = p.hour;
    t.tm_min = p.minute;
    t.tm_sec = p.second;
    t.tm_wday = p.dayOfWeek - 1;
    t.tm_yday = p.dayOfYear - 1;
    char buf[256];
    const size_t n = strftime(buf, sizeof buf, format, &t);
    return CString(buf, int(n));
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& s) const
{
    COleDateTime r;
    r.m_status = m_status;
    // One day added to -1.25 gives -0.75 + 1 = 0.25, 06:00 on 30 December. A status other than
    // valid carries over with a zero day count.
    r.m_dt = m_status == valid ? FromLinear(ToLinear(m_dt) + s.m_span) : 0;
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& s) const { return *this + COleDateTimeSpan(-s.m_span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& o) const
{
    // From -1.25 to 0.25 is exactly one day; subtracting the stored values would give 1.5.
    return COleDateTimeSpan(ToLinear(m_dt) - ToLinear(o.m_dt));
}

// The stored -1.25 is earlier than -1.75, as both lie on 29 December and the fraction is the time
// of day.
bool COleDateTime::operator<(const COleDateTime& o) const { return ToLinear(m_dt) < ToLinear(o.m_dt); }

CArchive& operator<<(CArchive& ar, const COleDateTime& d)
{
    ar << int(d.m_status);
    ar << d.m_dt;
    return ar;
}

CArchive& operator>>(CArchive& ar, COleDateTime& d)
{
    int status;
    // Read as a plain int so that the range can be checked before it becomes a status; a stored
    // error, -1, comes back as invalid.
    ar >> status;
    ar >> d.m_dt;
    // A status this program does not know counts as invalid rather than trusted.
    d.m_status = status >= COleDateTime::valid && status <= COleDateTime::null ? COleDateTime::DateTimeStatus(status)
                                                                               : COleDateTime::invalid;
    return ar;
}

int GetDayNumber(const COleDateTime& date)
{
    const int year = date.GetYear();
    return year < 0 ? -1 : GetDayNumber(year, date.GetDayOfYear());
}

// ---- tick

DWORD GetTickCount()
{
    if (g_tickSource)
        return g_tickSource();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so an unsigned difference of two ticks stays right across
    // one wrap.
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SetTickSource(std::function<DWORD()> source) { g_tickSource = std::move(source); }

void SetTimeSource(std::function<time_t()> source) { g_timeSource = std::move(source); }
