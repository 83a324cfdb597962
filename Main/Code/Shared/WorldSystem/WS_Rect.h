// WS_Rect: a rectangle of the world, in world coordinates (y up, so top is the larger y): the
// world's bounds and the rectangles that the land collision is asked about.
#pragma once

struct WS_Rect
{
    float left;
    float top;
    float right;
    float bottom;
};
