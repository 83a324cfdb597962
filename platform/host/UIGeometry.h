// Geometry values of the host's UI layer: points, sizes and rectangles in doubles, as the
// phone's graphics types are. Plain values, copied freely; views, screens and the Metal view
// use them for frames, bounds and drawable sizes.
#pragma once

namespace host
{
struct CGPoint
{
    double x = 0.0;
    double y = 0.0;
};

struct CGSize
{
    double width = 0.0;
    double height = 0.0;
};

struct CGRect
{
    CGPoint origin;
    CGSize size;
};

inline CGRect CGRectMake(double x, double y, double width, double height)
{
    return CGRect{{x, y}, {width, height}};
}

// Screen edges, as bits; UIRectEdgeAll is the four together (15).
enum UIRectEdge : unsigned
{
    UIRectEdgeNone = 0,
    UIRectEdgeTop = 1,
    UIRectEdgeLeft = 2,
    UIRectEdgeBottom = 4,
    UIRectEdgeRight = 8,
    UIRectEdgeAll = 15,
};
} // namespace host
