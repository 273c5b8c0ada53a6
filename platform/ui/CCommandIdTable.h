// The two-way table between the system's command ids and the ids wx menus and tools get:
// wx refuses menu ids of 0x7FFF and above and treats 5000-6000 as stock items, so every
// system id gets an id from a private range the first time it is asked for.
#pragma once

#include "platform/base/Types.h"

#include <unordered_map>

class CCommandIdTable {
public:
    static constexpr int kFirstWxId = 20000;
    static constexpr int kLastWxId = 0x7FFE;

    // The wx id of a system id (assigned on first use); -1 once the range is used up.
    int ToWx(UINT systemId);
    // The system id of a wx id; 0 when the table does not know it.
    UINT FromWx(int wxId) const;

private:
    std::unordered_map<UINT, int> m_toWx;
    std::unordered_map<int, UINT> m_fromWx;
    int m_next = kFirstWxId;
};
