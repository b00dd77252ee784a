#pragma once

/// Plain screen geometry for the response graph: integer and sub-pixel points and a
/// rectangle with exclusive right and bottom edges.
struct CPoint {
    int x = 0;
    int y = 0;
};

struct CPointF {
    double x = 0.0;
    double y = 0.0;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
