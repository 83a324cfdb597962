// ActivityBorder: the box on screen the camera keeps what it follows inside. Its margins blend
// from the minimum fractions close in to the maximum ones far out by the zoom fraction the
// camera pushes with each pose; a point outside it pushes the view by how far it lies beyond.
// The camera manager owns one and asks it through the scene camera's current pose.
#pragma once

#include "XMath/XVector.h"

class IXCamera;

class ActivityBorder
{
public:
    // Fractions of the screen (1: the box is the whole screen).
    void SetMin(float horizontal, float vertical);
    void SetMax(float horizontal, float vertical);
    void SetZoomFraction(float fraction) { m_zoomFraction = fraction; }
    float GetZoomFraction() const { return m_zoomFraction; }
    // The margin on each axis: (1 - (min + t (max - min))) / 2.
    XVector2f GetMargin() const;
    // Whether the point's screen position lies in [m, 1 - m] on both axes.
    bool Contains(IXCamera* camera, const XVector2f& point) const;
    // Per axis how far the point lies beyond the box's world edges; 0 inside.
    XVector2f GetOffsetOutside(IXCamera* camera, const XVector2f& point) const;

private:
    float m_minHorizontal = 1.0f;
    float m_minVertical = 1.0f;
    float m_maxHorizontal = 1.0f;
    float m_maxVertical = 1.0f;
    float m_zoomFraction = 1.0f;
};
