/*
 * Integer arithmetic that turns stored or missing window and splitter sizes into usable ones.
 * Defaults are worked out first and the limits applied to whatever value results, so a default is
 * clamped just as a stored value is.
 */
#include "app/FrameGeometry.h"

#include <algorithm>
#include <climits>

CRect ComputeFramePlacement(const FRAME_PLACEMENT_INPUT& in)
{
    const int W = in.screenWidth, H = in.screenHeight;
    // A 1920 x 1080 screen gives min(1280, 1440) = 1280 by min(720, 1440) = 720.
    int width = std::min(W * 2 / 3, H * 4 / 3);
    int height = std::min(H * 2 / 3, W * 3 / 4);
    if (in.cx != INT_MIN)
        width = in.cx;
    if (in.cy != INT_MIN)
        height = in.cy;
    // A stored size larger than the area (another monitor layout) shrinks to it, and a
    // nonsensical one falls back to the default.
    const int areaW = in.area.Width(), areaH = in.area.Height();
    if (width <= 0 || height <= 0) {
        width = std::min(W * 2 / 3, H * 4 / 3);
        height = std::min(H * 2 / 3, W * 3 / 4);
    }
    // Size before place: once the window fits the area, the limits on its right and left edges,
    // and on bottom and top, can't contradict each other.
    width = std::min(width, areaW);
    height = std::min(height, areaH);
    int x = in.x != INT_MIN ? in.x : (W - width) / 8;
    int y = in.y != INT_MIN ? in.y : (H - height) / 8;
    if (x + width > in.area.right + 50)
        x = in.area.right - width + 50;
    if (y + height > in.area.bottom + 50)
        y = in.area.bottom - height + 50;
    x = std::max(x, in.area.left - 50);
    y = std::max(y, in.area.top - 50);
    return CRect(x, y, x + width, y + height);
}

int ClampExplorerWidth(int stored, int W, int primaryRoom)
{
    int width = stored >= 0 ? stored : int((long long)W * 35 / 100);
    if (stored < 0 && primaryRoom > 0)
        width = std::min(width, W - primaryRoom);
    width = std::max(width, std::max(W / 20, 200));
    // The upper limit comes last and so wins on a narrow screen: W = 500 has a minimum of 200 but
    // a maximum of 100, and gives 100.
    width = std::min(width, std::min(W - 2 * (W / 20), W - 400));
    return width;
}

int PageLayoutRoom(int pagePixels, int scrollBar, int sash) { return pagePixels + 2 * 20 + scrollBar + sash; }

// Saving again doesn't drift: 248 gives 250 / 8 * 8 = 248.
int StoredExplorerWidth(int columnWidth) { return (columnWidth + 2) / 8 * 8; }

int ClampLowerRowHeight(int stored, int h)
{
    int value = stored >= 0 ? stored : h / 2;
    // The bounds cross on a low splitter: h = 200 gives lo 150 and hi 50, so a stored 120 becomes
    // 100.
    const int lo = std::max(h / 8, 150);
    const int hi = std::min(h - 150, h - h / 8);
    if (value < lo)
        value = value > hi ? h / 2 : lo;
    else if (value > hi)
        value = hi;
    return value;
}
