// CBitmap: a small monochrome or colour bitmap held in memory, used for pattern brushes.
// Rows are padded to 16 bits, as in the bitmaps the program's resources describe.
#pragma once

#include "platform/base/Types.h"

#include <vector>

class CBitmap {
public:
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    UINT GetBitsPerPixel() const { return m_bitsPerPixel; }
    const std::vector<BYTE>& GetBits() const { return m_bits; }
    bool IsCreated() const { return m_width > 0; }
    // For a 1-bit bitmap: whether the pixel is set (1).
    bool GetBit(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    UINT m_bitsPerPixel = 1;
    std::vector<BYTE> m_bits;
};
