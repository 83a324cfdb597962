/*
 * Tests world points against a centred screen rectangle whose size follows the zoom fraction.
 * GetMargin gives the rectangle's inset; Contains projects the point to the screen, while
 * GetOffsetOutside projects the rectangle's corners into the world.
 */
#include "Skurls/Camera/ActivityBorder.h"

#include "Skurls/Camera/CameraProjection.h"

void ActivityBorder::SetMin(float horizontal, float vertical)
{
    m_minHorizontal = horizontal;
    m_minVertical = vertical;
}

void ActivityBorder::SetMax(float horizontal, float vertical)
{
    m_maxHorizontal = horizontal;
    m_maxVertical = vertical;
}

XVector2f ActivityBorder::GetMargin() const
{
    // Blends the covered share of the screen, then halves the rest for each side: 0.6 to 0.8 at t
    // = 0.5 covers 0.7, a margin of 0.15.
    const float t = m_zoomFraction;
    return {(1.0f - (m_minHorizontal + t * (m_maxHorizontal - m_minHorizontal))) * 0.5f,
            (1.0f - (m_minVertical + t * (m_maxVertical - m_minVertical))) * 0.5f};
}

bool ActivityBorder::Contains(IXCamera* camera, const XVector2f& point) const
{
    const XVector2f m = GetMargin();
    const XVector2f s = WorldToScreen(camera, point.x, point.y);
    return s.x >= m.x && s.x <= 1.0f - m.x && s.y >= m.y && s.y <= 1.0f - m.y;
}

XVector2f ActivityBorder::GetOffsetOutside(IXCamera* camera, const XVector2f& point) const
{
    const XVector2f m = GetMargin();
    // A tilted view is wider at its top: the x edges come from the upper corners, the y edges
    // from the left ones.
    const XVector2f topLeft = ScreenToWorld(camera, m.x, 1.0f - m.y);
    const XVector2f topRight = ScreenToWorld(camera, 1.0f - m.x, 1.0f - m.y);
    const XVector2f bottomLeft = ScreenToWorld(camera, m.x, m.y);
    // Signed distance past the nearest edge, zero between them: with edges at -10 and 10, 12 gives
    // 2 and -12 gives -2.
    XVector2f offset{0.0f, 0.0f};
    if (point.x > topRight.x)
        offset.x = point.x - topRight.x;
    else if (point.x < topLeft.x)
        offset.x = point.x - topLeft.x;
    if (point.y > topLeft.y)
        offset.y = point.y - topLeft.y;
    else if (point.y < bottomLeft.y)
        offset.y = point.y - bottomLeft.y;
    return offset;
}
