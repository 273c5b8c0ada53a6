// Code page 1252 <-> UTF-8, for the boundaries where text leaves the model: the toolkit,
// file-system paths, and writers whose format needs UTF-8.
#pragma once

#include "platform/base/CString.h"

#include <string>
#include <string_view>

// The Unicode code point of a code page 1252 byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so
// every byte round-trips.
char32_t Cp1252ToCodePoint(BYTE ch);
// The value of a hexadecimal digit, or -1 for any other character.
int HexDigit(char c);
// The code page 1252 byte of a code point, or -1 when the code page has none.
int CodePointToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view text);
// Invalid UTF-8 and characters the code page lacks become the replacement byte; replaced,
// when given, counts them.
CString Utf8ToCp1252(std::string_view text, char replacement = '?', int* replaced = nullptr);

// File-system paths: the model holds them in code page 1252, the OS in UTF-8.
inline std::string OsPath(const CString& path) { return Cp1252ToUtf8(path.View()); }
inline CString FromOsPath(std::string_view path) { return Utf8ToCp1252(path); }
