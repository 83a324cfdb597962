// XRect_T: an axis-aligned rectangle as four values, left, top, right and bottom, in a space
// whose y grows upward, so top lies above bottom and the height is top - bottom. World nodes
// keep their bounds in it and pass areas around in it. Plain data; no test of order is made.
#pragma once

template <class T> struct XRect_T
{
    T left;
    T top;
    T right;
    T bottom;

    T GetLeft() const { return left; }
    T GetTop() const { return top; }
    T GetRight() const { return right; }
    T GetBottom() const { return bottom; }
    void SetLeft(T value) { left = value; }
    void SetTop(T value) { top = value; }
    void SetRight(T value) { right = value; }
    void SetBottom(T value) { bottom = value; }
    // right - left.
    T GetWidth() const { return right - left; }
    // top - bottom.
    T GetHeight() const { return top - bottom; }
};

static_assert(sizeof(XRect_T<float>) == 16);
