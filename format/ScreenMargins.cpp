/*
 * Turns percentages of the view width into pixel margins for the paragraph types, and splits the
 * same width for the dual-dialogue slots. Types up to the cue come first, since the parenthetical
 * inset is measured from the dialogue and cue margins. The push-left step comes last because it
 * overwrites finished margins.
 */
#include "format/ScreenMargins.h"

#include "common/CAppSettings.h"
#include "platform/base/MulDiv.h"

#include <algorithm>

namespace {
// Pixels kept free left of the text.
constexpr int kGutter = 17;
constexpr int kMinimumView = 300;
} // namespace

void ComputeScreenMargins(SCREEN_MARGINS& out, int viewWidth, int charWidth, int layoutMode,
                          const PARA_FORMAT* typeRecords, const PARA_DISPLAY* display)
{
    // The right edge of the text is a, and n is the width left after the gutter: a view of 800
    // with characters of 10 gives 790 and 773.
    const int a = std::max(viewWidth, kMinimumView) - charWidth;
    const int n = a - kGutter;
    const bool compressed = layoutMode == SCREEN_COMPRESSED;
    for (int i = 0; i <= FMT_CUE; i++) {
        int L = MulDiv(n, display[i].left, 100);
        int R = MulDiv(n, display[i].right, 100);
        if (compressed && i != FMT_TRANS_OUT) {
            L >>= 1;
            R >>= 1;
        }
        out.left[i] = std::min(charWidth * display[i].maxLeft, L) + kGutter;
        out.right[i] = a - std::min(charWidth * display[i].maxRight, R);
    }

    // Parentheticals sit about 3/32 of the dialogue width inside it.
    const int w = out.right[FMT_DIALOGUE] - out.left[FMT_DIALOGUE];
    // A width of 320 gives (20 + 40) >> 1 = 30, capped at half the step from dialogue to cue. The
    // inner max keeps that cap from falling below 0, as std::clamp requires.
    const int e = std::clamp(((w >> 4) + (w >> 3)) >> 1, 0, std::max((out.left[FMT_CUE] - out.left[FMT_DIALOGUE]) >> 1, 0));
    out.left[FMT_PAREN] = out.left[FMT_DIALOGUE] + e;
    out.right[FMT_PAREN] = compressed ? out.right[FMT_DIALOGUE] : out.right[FMT_DIALOGUE] - e;

    const int h = n >> 1, q8 = n / 8, q12 = n / 12;
    out.left[FMT_CUE_LEFT] = q8 + kGutter;
    out.right[FMT_CUE_LEFT] = h + kGutter;
    out.left[FMT_CUE_RIGHT] = q8 + h + kGutter;
    out.right[FMT_CUE_RIGHT] = a;
    out.left[FMT_DUAL_LEFT] = kGutter;
    out.right[FMT_DUAL_LEFT] = h + kGutter;
    out.left[FMT_DUAL_RIGHT] = h + kGutter;
    out.right[FMT_DUAL_RIGHT] = a;
    out.left[FMT_PAREN_LEFT] = q12 + kGutter;
    out.right[FMT_PAREN_LEFT] = h;
    out.left[FMT_PAREN_RIGHT] = q12 + h + kGutter;
    out.right[FMT_PAREN_RIGHT] = a;

    for (int i = 0; i < FORMAT_SLOTS; i++)
        out.formats[i] = typeRecords[i];
    if (compressed) {
        for (PARA_FORMAT& f : out.formats)
            f.blankBefore = f.blankWithin = 0;
        out.formats[FMT_SCENE].blankBefore = 1;
    } else if (layoutMode == SCREEN_DEFAULT) {
        out.formats[FMT_SCENE].blankBefore = std::max(out.formats[FMT_SCENE].blankBefore, 1);
    }
    if (layoutMode != SCREEN_PAGE_LAYOUT) {
        for (int i = 0; i < FORMAT_SLOTS; i++) {
            if (!(out.formats[i].flags & TF_PUSH_LEFT))
                continue;
            // The anchor must take the computed left margin before the next line clears it.
            out.formats[i].pushLeftAnchor = out.left[i];
            out.left[i] = 0;
            out.right[i] = a;
        }
    }
}
