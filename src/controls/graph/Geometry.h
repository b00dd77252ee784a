#pragma once

/// A rectangle in the response graph's widget coordinates with exclusive right and bottom
/// edges, as the handles are laid out.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
