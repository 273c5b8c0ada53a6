#include "common/ElementImages.h"

#include "platform/gdi/CDC.h"

#include <initializer_list>

namespace {

struct PICTURE {
    CDC& dc;
    int x, y, s;
    CRect R(int l, int t, int r, int b) const { return CRect(x + l * s, y + t * s, x + r * s, y + b * s); }
    void Fill(int l, int t, int r, int b, COLORREF c) const { dc.FillSolidRect(R(l, t, r, b), c); }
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
        CBrush brush(c);
        CPen pen(PS_SOLID, 1, c);
        CBrush* oldBrush = dc.SelectObject(&brush);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.Polygon(p, n);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
    void Dot(int l, int t, int r, int b, COLORREF c) const
    {
        CBrush brush(c);
        CPen pen(PS_SOLID, 1, c);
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
// boards stacked for a scene, a sequence and an act; darker when selected.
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

COLORREF Darker(COLORREF c) { return RGB(GetRValue(c) * 7 / 10, GetGValue(c) * 7 / 10, GetBValue(c) * 7 / 10); }

} // namespace

bool HasElementImage(int image)
{
    switch (image) {
    case 1:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 17:
    case 19:
    case 21:
    case 25:
    case 27:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 36:
    case 37: return true;
    default: return false;
    }
}

void DrawElementImage(CDC& dc, int image, int x, int y, int scale)
{
    const PICTURE p{dc, x, y, scale < 1 ? 1 : scale};
    switch (image) {
    case 1: // a bookmark: a blue ribbon with a notch
        p.Shape({{4, 1}, {11, 1}, {11, 14}, {8, 11}, {4, 14}}, kBlue);
        break;
    case 9: // a scene heading
    case 10: Clapperboard(p, 1, image == 10 ? Darker(RGB(60, 110, 200)) : RGB(60, 110, 200)); break;
    case 11: // a sequence heading
    case 12: Clapperboard(p, 2, image == 12 ? Darker(RGB(130, 80, 170)) : RGB(130, 80, 170)); break;
    case 13: // an act heading
    case 14: Clapperboard(p, 3, image == 14 ? Darker(RGB(190, 60, 60)) : RGB(190, 60, 60)); break;
    case 17: // a thread: a spool
        p.Fill(3, 2, 13, 4, kBrown);
        p.Fill(3, 12, 13, 14, kBrown);
        p.Fill(5, 4, 11, 12, RGB(210, 60, 60));
        for (int i = 5; i < 12; i += 2)
            p.Fill(5, i, 11, i + 1, RGB(150, 30, 30));
        break;
    case 19: // a character: head and shoulders
        p.Dot(5, 1, 11, 7, RGB(220, 170, 120));
        p.Shape({{2, 15}, {3, 10}, {6, 8}, {10, 8}, {13, 10}, {14, 15}}, kBlue);
        break;
    case 21: // a set: a flat with a door
        p.Fill(2, 3, 14, 14, RGB(230, 220, 180));
        p.Frame(2, 3, 14, 14, kBrown);
        p.Fill(7, 8, 10, 14, kBrown);
        p.Fill(2, 3, 14, 5, kBrown);
        break;
    case 25: // a resource: a box
        p.Fill(2, 5, 14, 14, RGB(200, 150, 80));
        p.Frame(2, 5, 14, 14, kBrown);
        p.Shape({{2, 5}, {5, 2}, {11, 2}, {14, 5}}, RGB(230, 180, 110));
        p.Fill(7, 5, 9, 14, kBrown);
        break;
    case 27: // a location: a map pin
        p.Dot(3, 1, 13, 11, kRed);
        p.Shape({{4, 8}, {12, 8}, {8, 15}}, kRed);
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
        p.Shape({{1, 5}, {9, 5}, {9, 2}, {15, 7}, {9, 12}, {9, 9}, {1, 9}}, kGreen);
        break;
    case 36: // a chronological divider: a bar
    case 37:
        p.Fill(1, 6, 15, 10, image == 37 ? kBlue : kBlack);
        p.Fill(1, 3, 3, 13, image == 37 ? kBlue : kBlack);
        p.Fill(13, 3, 15, 13, image == 37 ? kBlue : kBlack);
        break;
    default: break;
    }
}
