// WS_Rect: a rectangle of the world, in world coordinates (y up, so top is the larger y): the
// world's bounds and the rectangles that the land collision is asked about. The same rectangle
// as the nodes' bounds.
#pragma once

#include "XMath/XRect.h"

using WS_Rect = XRect_T<float>;
