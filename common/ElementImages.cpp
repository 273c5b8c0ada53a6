#include "common/ElementImages.h"

#include "platform/gdi/CDC.h"

#include <initializer_list>

namespace {

struct PICTURE {
    CDC& dc;
    int x, y, s;
    bool dark; // the selected form: every colour but white drawn darker
    COLORREF C(COLORREF c) const
    {
        if (!dark || c == RGB(255, 255, 255))
            return c;
        return RGB(GetRValue(c) * 7 / 10, GetGValue(c) * 7 / 10, GetBValue(c) * 7 / 10);
    }
    CRect R(int l, int t, int r, int b) const { return CRect(x + l * s, y + t * s, x + r * s, y + b * s); }
    void Fill(int l, int t, int r, int b, COLORREF c) const { dc.FillSolidRect(R(l, t, r, b), C(c)); }
    // A one-pixel frame inside (l, t) - (r, b).
    void Frame(int l, int t, int r, int b, COLORREF c) const
    {
        Fill(l, t, r, t + 1, c);
        Fill(l, b - 1, r, b, c);
        Fill(l, t, l + 1, b, c);
        Fill(r - 1, t, r, b, c);
    }
    // A polygon of picture points.
    void Shape(std::initializer_list<CPoint> points, COLORREF c) const
    {
        CPoint p[16];
        int n = 0;
        for (const CPoint& q : points)
            if (n < 16)
                p[n++] = CPoint(x + q.x * s, y + q.y * s);
        CBrush brush(C(c));
        CPen pen(PS_SOLID, 1, C(c));
        CBrush* oldBrush = dc.SelectObject(&brush);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.Polygon(p, n);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
    void Dot(int l, int t, int r, int b, COLORREF c) const
    {
        CBrush brush(C(c));
        CPen pen(PS_SOLID, 1, C(c));
        CBrush* oldBrush = dc.SelectObject(&brush);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.Ellipse(R(l, t, r, b));
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlue = RGB(0, 70, 200);
constexpr COLORREF kGreen = RGB(0, 140, 40);
constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kBrown = RGB(150, 90, 30);

void CheckBox(const PICTURE& p, bool checked, bool dashed)
{
    p.Fill(2, 2, 14, 14, kWhite);
    if (dashed) {
        for (int i = 2; i < 14; i += 3) {
            p.Fill(i, 2, i + 2, 3, kGrey);
            p.Fill(i, 13, i + 2, 14, kGrey);
            p.Fill(2, i, 3, i + 2, kGrey);
            p.Fill(13, i, 14, i + 2, kGrey);
        }
        p.Fill(5, 7, 11, 9, kGrey);
        return;
    }
    p.Frame(2, 2, 14, 14, kBlack);
    if (checked) {
        // A tick of two strokes, two pixels thick.
        for (int i = 0; i < 3; i++)
            p.Fill(4 + i, 7 + i, 5 + i, 9 + i, kGreen);
        for (int i = 0; i < 5; i++)
            p.Fill(7 + i, 9 - i * 1, 8 + i, 11 - i * 1, kGreen);
    }
}

// A heading's picture: a clapperboard, its hinged bar striped, with one, two or three
// boards stacked for a scene, a sequence and an act.
void Clapperboard(const PICTURE& p, int boards, COLORREF c)
{
    for (int i = boards - 1; i >= 0; i--) {
        const int d = i * 2;
        p.Fill(1 + d, 8 - d, 12 + d, 15 - d, c);
        p.Frame(1 + d, 8 - d, 12 + d, 15 - d, kBlack);
    }
    p.Fill(1, 5, 12, 8, kBlack);
    for (int x = 2; x < 12; x += 3)
        p.Fill(x, 6, x + 2, 7, kWhite);
}

// A folder with its tab.
void Folder(const PICTURE& p, COLORREF c)
{
    p.Fill(1, 2, 7, 5, c);
    p.Fill(1, 4, 15, 14, c);
    p.Frame(1, 4, 15, 14, kBlack);
    p.Fill(2, 5, 14, 6, kWhite);
}

// A sheet of paper with its lines; `lines` colours the text.
void Page(const PICTURE& p, COLORREF lines)
{
    p.Fill(3, 1, 13, 15, kWhite);
    p.Frame(3, 1, 13, 15, kGrey);
    for (int y = 4; y < 13; y += 3)
        p.Fill(5, y, 11, y + 1, lines);
}

} // namespace

bool HasElementImage(int image)
{
    switch (image) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 17:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 36:
    case 37:
    case 40:
    case 41:
    case 44:
    case 45: return true;
    default: return false;
    }
}

void DrawElementImage(CDC& dc, int image, int x, int y, int scale)
{
    // The second of a pair is the selected form of the first.
    const bool selected = image == 6 || image == 8 || image == 10 || image == 12 || image == 14 || image == 20 ||
                          image == 22 || image == 24 || image == 26 || image == 28 || image == 37 ||
                          image == 41 || image == 45;
    const PICTURE p{dc, x, y, scale < 1 ? 1 : scale, selected};
    switch (image) {
    case 1: // a bookmark: a blue ribbon with a notch in the top-left corner
        p.Shape({{1, 0}, {6, 0}, {6, 8}, {3, 6}, {1, 8}}, kBlue);
        break;
    case 4: // an omitted scene: a grey cross over the picture
        for (int i = 1; i < 14; i++) {
            p.Fill(i, i, i + 2, i + 1, RGB(90, 90, 90));
            p.Fill(14 - i, i, 16 - i, i + 1, RGB(90, 90, 90));
        }
        break;
    case 5: // the root
    case 6: Folder(p, RGB(90, 140, 210)); break;
    case 7: // a paragraph, or a character of one scene
    case 8: Page(p, kGrey); break;
    case 9: // a scene heading
    case 10: Clapperboard(p, 1, RGB(60, 110, 200)); break;
    case 11: // a sequence heading
    case 12: Clapperboard(p, 2, RGB(130, 80, 170)); break;
    case 13: // an act heading
    case 14: Clapperboard(p, 3, RGB(190, 60, 60)); break;
    case 17: // a thread: a spool
        p.Fill(3, 2, 13, 4, kBrown);
        p.Fill(3, 12, 13, 14, kBrown);
        p.Fill(5, 4, 11, 12, RGB(210, 60, 60));
        for (int i = 5; i < 12; i += 2)
            p.Fill(5, i, 11, i + 1, RGB(150, 30, 30));
        break;
    case 19: // a character: head and shoulders
    case 20:
        p.Dot(5, 1, 11, 7, RGB(220, 170, 120));
        p.Shape({{2, 15}, {3, 10}, {6, 8}, {10, 8}, {13, 10}, {14, 15}}, kBlue);
        break;
    case 21: // a set: a flat with a door
    case 22:
        p.Fill(2, 3, 14, 14, RGB(230, 220, 180));
        p.Frame(2, 3, 14, 14, kBrown);
        p.Fill(7, 8, 10, 14, kBrown);
        p.Fill(2, 3, 14, 5, kBrown);
        break;
    case 23: // a category
    case 24: Folder(p, RGB(220, 180, 60)); break;
    case 25: // a resource: a box
    case 26:
        p.Fill(2, 5, 14, 14, RGB(200, 150, 80));
        p.Frame(2, 5, 14, 14, kBrown);
        p.Shape({{2, 5}, {5, 2}, {11, 2}, {14, 5}}, RGB(230, 180, 110));
        p.Fill(7, 5, 9, 14, kBrown);
        break;
    case 27: // a location: a map pin
    case 28:
        p.Dot(3, 1, 13, 11, kRed);
        p.Shape({{4, 8}, {12, 8}, {8, 14}}, kRed);
        p.Dot(6, 4, 10, 8, kWhite);
        break;
    case 29: CheckBox(p, false, false); break;
    case 30: CheckBox(p, true, false); break;
    case 33: CheckBox(p, false, true); break;
    case 31: // the end of a shooting day: a moon
        p.Dot(2, 2, 14, 14, RGB(40, 40, 90));
        p.Dot(5, 1, 15, 11, kWhite);
        break;
    case 32: // a company travel day: an arrow on the road
        p.Fill(1, 12, 15, 14, kGrey);
        p.Shape({{1, 5}, {9, 5}, {9, 2}, {14, 7}, {9, 12}, {9, 9}, {1, 9}}, kGreen);
        break;
    case 36: // a chronological divider: a bar
    case 37:
        p.Fill(1, 6, 15, 10, image == 37 ? kBlue : kBlack);
        p.Fill(1, 3, 3, 13, image == 37 ? kBlue : kBlack);
        p.Fill(13, 3, 15, 13, image == 37 ? kBlue : kBlack);
        break;
    case 40: // a paragraph with a note: a yellow slip on the page
    case 41:
        Page(p, kGrey);
        p.Fill(7, 7, 15, 15, RGB(240, 200, 60));
        p.Frame(7, 7, 15, 15, kBrown);
        break;
    case 44: // a revised paragraph: red text on the page
    case 45: Page(p, kRed); break;
    default: break;
    }
}
