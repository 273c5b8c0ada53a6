/*
 * Turns a file's seed fields into a 16-bit running state and XORs text with the keystream that
 * state yields, carrying the state on from one call to the next.
 */
#include "content/TextScramble.h"

#include "common/CAppSettings.h"

#include <cstring>

DWORD CTextScramble::StateFromSeed(DWORD editCounter, DWORD seedValue, BYTE seedByte)
{
    if (seedByte == 0)
        return ScramblePlainState;
    // Edit counter 1, seed value 0x2F1B and seed byte 0x5A give 0x2F1B ^ 0x0008 ^ 0x5A5A = 0x7549.
    return (seedValue ^ (editCounter << 3) ^ (DWORD(seedByte) * 0x0101u)) & 0xFFFFu;
}

int CTextScramble::Apply(BYTE* bytes, int count, const char* password, int passwordPos)
{
    DWORD state = s_state;
    if (state == ScramblePlainState)
        return passwordPos;
    const int pwLength = password ? int(std::strlen(password)) : 0;
    const DWORD multiplier = g_Settings.TextKeyMultiplier, addend = g_Settings.TextKeyAddend;
    for (int i = 0; i < count; i++) {
        state = (state * multiplier + addend) & 0xFFFFu;
        if (pwLength > 0) {
            if (passwordPos >= pwLength)
                passwordPos = 0;
            state ^= BYTE(password[passwordPos++]);
        }
        bytes[i] ^= BYTE(state >> 8);
    }
    s_state = state;
    return passwordPos;
}
