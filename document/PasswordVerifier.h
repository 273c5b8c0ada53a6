// The salted password verifier of a protected script: PBKDF2-HMAC-SHA256 (OpenSSL) of
// the password with a random 16-byte salt. The file's 32-bit password hash only tells a
// wrong password from a right one most of the time; the verifier tells them apart for
// certain, and a file that carries one is opened only with a password it accepts.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct PASSWORD_VERIFIER {
    enum { Kind = 1, SaltBytes = 16, KeyBytes = 32, DefaultIterations = 100000, MaxIterations = 2000000 };
    int iterations = 0; // 0: no verifier
    BYTE salt[SaltBytes] = {};
    BYTE key[KeyBytes] = {};

    bool IsSet() const { return iterations > 0; }
    // A fresh salt and the key of the password; false when no randomness could be had.
    bool Make(const char* password, int iterationCount = DefaultIterations);
    bool Accepts(const char* password) const;
};

// Hex forms for the extension block's strings.
CString HexBytes(const BYTE* bytes, int count);
bool ParseHexBytes(const CString& text, BYTE* bytes, int count);
