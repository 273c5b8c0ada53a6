/*
 * Packs bytes into an SZDD file in memory and unpacks them again. The compressor writes the
 * header, then makes one greedy pass, taking the longest earlier match its hash chains turn up or
 * else a literal. The expander replays those items into a window of its own. Both sides must agree
 * on the starting position, window size and minimum match, since a pair carries only a position
 * and a length.
 */
#include "companions/installer/Szdd.h"

#include <cstring>

namespace {

const unsigned char kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
enum { WINDOW = 4096, START = WINDOW - 16, MIN_MATCH = 3, MAX_MATCH = 18, HEADER = 14 };
enum { HASH_BITS = 14, CHAIN_DEPTH = 48 };

// Bits above the fourteenth are dropped, so different triples can share a slot; the byte
// comparison in the match loop tells them apart.
unsigned Hash3(const unsigned char* p) { return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & ((1u << HASH_BITS) - 1); }

} // namespace

BYTES SzddCompress(const unsigned char* data, size_t size, char missingChar)
{
    BYTES out(kMagic, kMagic + 8);
    out.push_back('A');
    out.push_back((unsigned char)missingChar);
    // Low byte first: a size of 300 is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)(uint32_t(size) >> (8 * i)));

    // Hash chains over the input: head[h] the newest position, prev[i % WINDOW] the one before.
    std::vector<int32_t> head(size_t(1) << HASH_BITS, -1);
    std::vector<int32_t> prev(WINDOW, -1);
    auto insert = [&](size_t i) {
        // The last two positions have no full triple to hash, so they are not entered.
        if (i + MIN_MATCH > size)
            return;
        const unsigned h = Hash3(data + i);
        prev[i % WINDOW] = head[h];
        head[h] = int32_t(i);
    };

    size_t i = 0;
    while (i < size) {
        // An index rather than a pointer, because out may reallocate before the control byte is
        // filled in.
        const size_t controlAt = out.size();
        out.push_back(0);
        unsigned char control = 0;
        for (int bit = 0; bit < 8 && i < size; ++bit) {
            size_t bestLength = 0, bestFrom = 0;
            if (i + MIN_MATCH <= size) {
                const size_t maxLength = size - i < MAX_MATCH ? size - i : size_t(MAX_MATCH);
                int32_t candidate = head[Hash3(data + i)];
                for (int depth = 0; candidate >= 0 && depth < CHAIN_DEPTH; ++depth) {
                    const size_t from = size_t(candidate);
                    // Past the window the position has been overwritten.
                    if (i - from >= WINDOW - MAX_MATCH)
                        break;
                    size_t length = 0;
                    // A match may run past i into the bytes it stands for. Seven 'a' bytes become
                    // one literal and a pair of length 6 from offset 0, so the body is 01 61 F0
                    // F3.
                    while (length < maxLength && data[from + length] == data[i + length])
                        ++length;
                    if (length > bestLength) {
                        bestLength = length;
                        bestFrom = from;
                        if (length == maxLength)
                            break;
                    }
                    const int32_t next = prev[from % WINDOW];
                    // The walk must move to an older position at each step, or it could circle.
                    if (next >= candidate)
                        break;
                    candidate = next;
                }
            }
            if (bestLength >= MIN_MATCH) {
                // Input offset 0 lies at window position 4080, and offset 20 wraps round to 4.
                const unsigned position = unsigned(START + bestFrom) % WINDOW;
                out.push_back((unsigned char)(position & 0xFF));
                out.push_back((unsigned char)(((position >> 4) & 0xF0) | (bestLength - MIN_MATCH)));
                // Positions inside the match are entered too, so later matches can start there.
                for (size_t k = 0; k < bestLength; ++k)
                    insert(i + k);
                i += bestLength;
            } else {
                control |= (unsigned char)(1u << bit);
                out.push_back(data[i]);
                insert(i);
                ++i;
            }
        }
        out[controlAt] = control;
    }
    return out;
}

bool SzddExpand(const unsigned char* data, size_t size, BYTES& out, size_t limit)
{
    out.clear();
    if (size < HEADER || std::memcmp(data, kMagic, 8) != 0 || data[8] != 'A')
        return false;
    const size_t length = size_t(data[10]) | size_t(data[11]) << 8 | size_t(data[12]) << 16 | size_t(data[13]) << 24;
    // Tested before the reserve, so the header cannot ask for more memory than the limit.
    if (length > limit)
        return false;
    out.reserve(length);
    unsigned char window[WINDOW];
    // A pair may name positions not yet written, and those must read as spaces.
    std::memset(window, ' ', sizeof window);
    unsigned position = START;
    size_t at = HEADER;
    while (out.size() < length) {
        if (at >= size)
            return false;
        const unsigned control = data[at++];
        for (int bit = 0; bit < 8 && out.size() < length; ++bit) {
            if (control & (1u << bit)) {
                if (at >= size)
                    return false;
                const unsigned char c = data[at++];
                out.push_back(c);
                window[position] = c;
                position = (position + 1) % WINDOW;
            } else {
                if (at + 2 > size)
                    return false;
                // The bytes F0 F2 give position FF0, which is 4080, and length 2 + 3 = 5.
                unsigned from = data[at] | ((data[at + 1] & 0xF0u) << 4);
                const unsigned count = (data[at + 1] & 0x0Fu) + MIN_MATCH;
                at += 2;
                if (out.size() + count > length)
                    return false;
                // Copied byte by byte, since the source may overlap what this same pair is
                // writing.
                for (unsigned k = 0; k < count; ++k) {
                    const unsigned char c = window[from];
                    from = (from + 1) % WINDOW;
                    out.push_back(c);
                    window[position] = c;
                    position = (position + 1) % WINDOW;
                }
            }
        }
    }
    return true;
}
