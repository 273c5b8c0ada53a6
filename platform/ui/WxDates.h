// Dates at the toolkit boundary: the model's COleDateTime and wx's wxDateTime, by the day.
#pragma once

#include "platform/base/Time.h"

#include <wx/datetime.h>

// An unset or invalid date shows as today.
wxDateTime ToWxDate(const COleDateTime& date);
// An invalid wx date gives an invalid model date.
COleDateTime FromWxDate(const wxDateTime& date);
