/*
 * Converts by day, month and year only, so the time of day is dropped in both directions.
 */
#include "platform/ui/WxDates.h"

wxDateTime ToWxDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return wxDateTime::Today();
    // wx counts months from 0, so March goes from 3 to 2.
    return wxDateTime(wxDateTime::wxDateTime_t(date.GetDay()), wxDateTime::Month(date.GetMonth() - 1), date.GetYear());
}

COleDateTime FromWxDate(const wxDateTime& date)
{
    return date.IsValid() ? COleDateTime(date.GetYear(), int(date.GetMonth()) + 1, date.GetDay()) : COleDateTime();
}
