// CPoint: a point (x, y); adding a CSize moves it, subtracting two points gives a CSize.
#pragma once

#include "platform/base/CSize.h"

// Adds and subtracts coordinates as plain signed ints, so results must stay within the range of
// int. The compound operators go through Offset and change the point in place; binary + and -
// return new values. The point (5, 7) minus the point (2, 9) is the size (3, -2).
struct CPoint {
    int x = 0;
    int y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}

    constexpr bool operator==(const CPoint&) const = default;
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(CSize s) { Offset(s.cx, s.cy); }
    constexpr CPoint operator+(CSize s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(CSize s) const { return {x - s.cx, y - s.cy}; }
    constexpr CSize operator-(CPoint p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(CSize s)
    {
        Offset(s);
        return *this;
    }
    CPoint& operator-=(CSize s)
    {
        Offset(-s.cx, -s.cy);
        return *this;
    }
};
