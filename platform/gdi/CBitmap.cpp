/*
 * Copies pixel rows into a buffer of its own and reads back single pixels of 1-bit bitmaps, the
 * leftmost in the highest bit of a byte.
 */
#include "platform/gdi/CBitmap.h"

#include <cstring>

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || planes != 1 ||
        (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return FALSE;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    // A 1-bit row of 17 pixels takes 2 words, 4 bytes; GetBit must compute the same stride.
    const size_t stride = ((size_t(width) * bitsPerPixel + 15) / 16) * 2;
    m_bits.assign(stride * size_t(height), 0);
    if (bits)
        std::memcpy(m_bits.data(), bits, m_bits.size());
    return TRUE;
}

bool CBitmap::GetBit(int x, int y) const
{
    if (m_bitsPerPixel != 1 || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    const size_t stride = ((size_t(m_width) + 15) / 16) * 2;
    return (m_bits[size_t(y) * stride + size_t(x) / 8] & (0x80 >> (x % 8))) != 0;
}
