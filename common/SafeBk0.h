// The installation number: a per-user 32-bit value made once and kept in the settings
// ("SafeBk0"), copied into every new document.
#pragma once

#include "platform/base/Types.h"

// The kept "SafeBk0" (a REG_DWORD of 4 bytes); otherwise a new value from the data drive's
// serial mixed with the time, stored and answered; without a settings key, the serial.
DWORD GetSafeBk0();
// Linux has no volume serial: a random value made on the first call and kept in the
// settings as "DataDriveSerial"; 0 when there is no settings key.
DWORD GetDataDriveSerial();
