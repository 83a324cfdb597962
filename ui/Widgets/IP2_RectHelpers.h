// The corners of an item's rectangle under a matrix, and whether a point lies in the
// quadrilateral they make (edges included): the item's hit test and outline, and the scene's
// pointer handling, measure turned and scaled rectangles with them.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "ui/Items/cIP2_2DP.h"

// The rectangle's size w x h centred on the matrix's origin; its x and y are not used.
struct IP2_RectCorners
{
    // Top left (-w/2, +h/2), top right, bottom left, bottom right, each x, y, z, w.
    float c[4][4];
};

IP2_RectCorners GetRectCorners(const XMatrix4f& matrix, const cIP2_Rect& rect);
// The rectangle square to the screen whatever the matrix's turn: centred on its translation,
// its size the rectangle's under the matrix's scale with margin added to each side's length.
IP2_RectCorners GetSquareCorners(const XMatrix4f& matrix, const cIP2_Rect& rect, float margin);
bool IsPointInRect(const XMatrix4f& matrix, const cIP2_Rect& rect, float x, float y);
