/*
 * Answers two per-user numbers from the settings, making and storing each when it is not there
 * yet. GetSafeBk0 builds on GetDataDriveSerial, both as an ingredient and as its answer without a
 * settings key.
 */
#include "common/SafeBk0.h"

#include "common/CRegistryKey.h"

#include <sys/random.h>

#include <ctime>

namespace {

DWORD RandomDword()
{
    DWORD value = 0;
    if (::getrandom(&value, sizeof value, 0) != ssize_t(sizeof value)) {
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        value = DWORD(ts.tv_nsec) * 2654435761u ^ DWORD(ts.tv_sec);
    }
    // Zero is replaced by 1, since GetDataDriveSerial answers 0 for a missing settings key.
    return value ? value : 1;
}

} // namespace

DWORD GetDataDriveSerial()
{
    CRegistryKey key;
    if (!OpenSettingsKey(key))
        return 0;
    DWORD serial = 0;
    if (key.QueryDword("DataDriveSerial", serial))
        return serial;
    serial = RandomDword();
    key.SetDword("DataDriveSerial", serial);
    return serial;
}

DWORD GetSafeBk0()
{
    CRegistryKey key;
    if (!OpenSettingsKey(key))
        return GetDataDriveSerial();
    DWORD value = 0;
    if (key.QueryDword("SafeBk0", value))
        return value;
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // This call may itself create and store "DataDriveSerial". The unsigned products wrap by
    // design of the type.
    value = GetDataDriveSerial() ^ (DWORD(ts.tv_sec) * 2654435761u) ^ (DWORD(ts.tv_nsec) >> 8);
    key.SetDword("SafeBk0", value);
    return value;
}
