// The keystream that scrambles paragraph text in ".scp" files. One running state serves
// every paragraph record of a file, in file order; only the scramble-seed part of the
// file sets it (Seed). For each text byte:
//   - while the state is ScramblePlainState the key byte is 0 (the text is stored plain)
//     and the state stays;
//   - otherwise state = (state * multiplier + addend) mod 65536, then,
//     when the script has a password, state ^= the next password byte (unsigned; the
//     position starts at the password's first byte for each record and wraps);
//     the key byte is bits 8 to 15 of the state.
// The stored byte is the text byte XOR the key byte; reading applies the same sequence.
// A step stays below 65536, so it never reaches the plain state. The multiplier and the
// addend are the keystream's key: the settings' TextKeyMultiplier and TextKeyAddend.
#pragma once

#include "platform/base/Types.h"

enum : DWORD {
    ScramblePlainState = 0xFFFFFFFF,
    // Initial values of the document's seed fields: the seed value at construction, the
    // seed byte after every reset.
    ScrambleInitialSeedValue = 0x2F1B,
    ScrambleInitialSeedByte = 0x5A,
};

class CTextScramble {
public:
    // The state a file's seed fields give: the plain state for a seed byte of 0, else
    // (seedValue XOR (editCounter << 3) XOR (seedByte * 0x0101)) mod 65536.
    static DWORD StateFromSeed(DWORD editCounter, DWORD seedValue, BYTE seedByte);
    static void Seed(DWORD editCounter, DWORD seedValue, BYTE seedByte)
    {
        s_state = StateFromSeed(editCounter, seedValue, seedByte);
    }
    // Combines count bytes in place with the keystream of one record whose password
    // position starts at `passwordPos` (0 for a record's start; the position after the
    // run is returned, so a record passed in several runs keeps its place).
    static int Apply(BYTE* bytes, int count, const char* password, int passwordPos = 0);
    static DWORD GetState() { return s_state; }

private:
    static inline DWORD s_state = ScramblePlainState;
};
