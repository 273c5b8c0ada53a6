// Times and dates: CTime (seconds since 1970, local calendar), COleDateTime (a floating
// day count from 30 December 1899 with a validity status), the 32-bit millisecond tick
// with an injectable clock, and the day numbers the production model compares.
#pragma once

#include "platform/base/CString.h"

#include <ctime>
#include <functional>

class CArchive;

class CTime {
public:
    CTime() = default;
    explicit CTime(time_t t) : m_time(t) {}
    // A local date and time; fields out of range are normalised as mktime does.
    CTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static CTime GetCurrentTime();
    time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 Sunday to 7 Saturday
    // strftime conventions.
    CString Format(const char* format) const;

    bool operator==(const CTime& o) const { return m_time == o.m_time; }
    bool operator<(const CTime& o) const { return m_time < o.m_time; }

private:
    std::tm Local() const;
    time_t m_time = 0;
};

// The system time (UTC) as a file time: 100-nanosecond intervals since 1 January 1601.
ULONGLONG GetSystemTimeAsFileTime();

class COleDateTimeSpan {
public:
    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds)
        : m_span(double(days) + (hours + (minutes + seconds / 60.0) / 60.0) / 24.0)
    {
    }
    double GetTotalDays() const { return m_span; }
    double m_span = 0;
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2, error = -1 };

    COleDateTime() = default;
    explicit COleDateTime(double dt) : m_dt(dt) {}
    COleDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
    {
        SetDateTime(year, month, day, hour, minute, second);
    }

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus s) { m_status = s; }
    // Years 100 to 9999; anything else (or a day the month lacks) makes the value invalid.
    // Answers 0 on success.
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);

    // Fields of a valid value; -1 (AFX_OLE_DATETIME_ERROR) for any other.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 Sunday to 7 Saturday
    int GetDayOfYear() const; // 1 to 366
    // strftime conventions, on the broken-down value; empty for a value that is not valid.
    CString Format(const char* format) const;

    COleDateTime operator+(const COleDateTimeSpan& s) const;
    COleDateTime operator-(const COleDateTimeSpan& s) const;
    COleDateTimeSpan operator-(const COleDateTime& o) const;
    bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
    bool operator!=(const COleDateTime& o) const { return !(*this == o); }
    bool operator<(const COleDateTime& o) const;
    bool operator>(const COleDateTime& o) const { return o < *this; }
    bool operator<=(const COleDateTime& o) const { return !(o < *this); }
    bool operator>=(const COleDateTime& o) const { return !(*this < o); }

    // The stored form: the status as a 4-byte int, then the day count as a double.
    friend CArchive& operator<<(CArchive& ar, const COleDateTime& d);
    friend CArchive& operator>>(CArchive& ar, COleDateTime& d);

    double m_dt = 0;
    DateTimeStatus m_status = valid;

private:
    struct Parts {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    bool Split(Parts& out) const;
};

// A calendar day as year x 368 + day of the year (1 to 366). Such numbers order days
// within and across years but do not count days across a year boundary.
inline int GetDayNumber(int year, int dayOfYear) { return year * 368 + dayOfYear; }
int GetDayNumber(const COleDateTime& date);

// Milliseconds since an arbitrary start, wrapping at 2^32 as the original tick did.
DWORD GetTickCount();
// Replaces the clock behind GetTickCount (tests); an empty function restores the real one.
void SetTickSource(std::function<DWORD()> source);
// Replaces the wall clock (seconds since 1970, UTC) behind CTime::GetCurrentTime,
// COleDateTime::GetCurrentTime and GetSystemTimeAsFileTime (tests); an empty function
// restores the real one.
void SetTimeSource(std::function<time_t()> source);
