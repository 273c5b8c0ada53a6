// The SZDD compressed-file format: a 14-byte header ("SZDD" 88 F0 27 33, 'A', the missing
// last character of the name, the expanded length as 32 bits) and LZSS data over a
// 4096-byte window filled with spaces, written from position 4080: each control byte
// gives eight items, lowest bit first, 1 a literal byte, 0 a pair of bytes naming a window
// position (12 bits) and a length of 3 to 18.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using BYTES = std::vector<unsigned char>;

BYTES SzddCompress(const unsigned char* data, size_t size, char missingChar = 0);
// FALSE for anything that is not a whole SZDD file: a bad header, an expanded length over
// `limit`, data that ends early or whose pairs run past the length. `out` holds the expanded bytes.
bool SzddExpand(const unsigned char* data, size_t size, BYTES& out, size_t limit = size_t(1) << 30);
