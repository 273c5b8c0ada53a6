/*
 * Makes and checks a salted password key, and converts byte arrays to and from hex text. Make
 * fills the salt, key and iteration count; Accepts derives a key again from the stored salt and
 * count and compares it with the stored key. Both go through Derive, so they use the same hash and
 * lengths.
 */
#include "document/PasswordVerifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

namespace {

bool Derive(const char* password, const BYTE* salt, int iterations, BYTE* key)
{
    return PKCS5_PBKDF2_HMAC(password, int(std::strlen(password)), salt, PASSWORD_VERIFIER::SaltBytes, iterations,
                             EVP_sha256(), PASSWORD_VERIFIER::KeyBytes, key) == 1;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool PASSWORD_VERIFIER::Make(const char* password, int iterationCount)
{
    // Zeroed first and set again only once the key is derived, so after a failed Make IsSet is
    // false even if the salt was overwritten.
    iterations = 0;
    if (!password || !*password || RAND_bytes(salt, SaltBytes) != 1 || !Derive(password, salt, iterationCount, key))
        return false;
    iterations = iterationCount;
    return true;
}

bool PASSWORD_VERIFIER::Accepts(const char* password) const
{
    if (!IsSet() || !password || iterations > MaxIterations)
        return false;
    BYTE derived[KeyBytes];
    return Derive(password, salt, iterations, derived) && CRYPTO_memcmp(derived, key, KeyBytes) == 0;
}

CString HexBytes(const BYTE* bytes, int count)
{
    static const char digits[] = "0123456789abcdef";
    CString text;
    for (int i = 0; i < count; i++) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

bool ParseHexBytes(const CString& text, BYTE* bytes, int count)
{
    if (text.GetLength() != count * 2)
        return false;
    for (int i = 0; i < count; i++) {
        const int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // Pairs are stored as they are read, so a bad digit later on returns false with the
        // earlier bytes already written.
        bytes[i] = BYTE(hi * 16 + lo);
    }
    return true;
}
