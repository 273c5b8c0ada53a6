/*
 * Converts text between code page 1252 and UTF-8 one character at a time, with Unicode code points
 * as the middle step. Bytes 0x80 to 0x9F go through the kHigh table in both directions; the other
 * bytes equal their code points. Encoding to UTF-8 cannot fail, while decoding checks each
 * sequence and puts a replacement byte where it finds bad input or a character the code page
 * lacks.
 */
#include "platform/base/Encoding.h"

namespace {

// Indexed by byte minus 0x80. Undefined bytes hold their own value, which lets the reverse search
// find them too.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The lead byte carries the top bits and each following byte six more: 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

char32_t Cp1252ToCodePoint(BYTE ch)
{
    if (ch >= 0x80 && ch < 0xA0)
        return kHigh[ch - 0x80];
    return ch;
}

int CodePointToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    // Code points 0x80 to 0x9F are searched as well: 0x81 is found at index 1, but 0x80 is not in
    // the table and gives -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text)
        AppendUtf8(out, Cp1252ToCodePoint(BYTE(c)));
    return out;
}

CString Utf8ToCp1252(std::string_view text, char replacement, int* replaced)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const BYTE b = BYTE(text[i]);
        char32_t cp = 0;
        size_t len = 0;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        }
        // A stray continuation byte leaves len at 0, and a sequence cut off by the end of the text
        // fails here before any byte past it is read.
        bool valid = len != 0 && i + len <= text.size();
        for (size_t k = 1; valid && k < len; ++k) {
            const BYTE cont = BYTE(text[i + k]);
            if ((cont & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (cont & 0x3F);
        }
        // Overlong forms and surrogates are invalid.
        if (valid && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                      (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            valid = false;
        if (!valid) {
            out += replacement;
            if (replaced)
                ++*replaced;
            // Only one byte is skipped, so decoding resumes at the next possible lead byte. A text
            // ending in E2 82 therefore yields two replacements, whereas a valid character without
            // a mapping yields one.
            ++i;
            continue;
        }
        const int mapped = CodePointToCp1252(cp);
        out += mapped < 0 ? replacement : char(mapped);
        if (mapped < 0 && replaced)
            ++*replaced;
        i += len;
    }
    return CString(std::move(out));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
