/*
 * Holds the one screen; points and pixels are replaced together.
 */
#include "host/UIScreen.h"

namespace host
{
UIScreen& UIScreen::mainScreen()
{
    static UIScreen screen;
    return screen;
}

void UIScreen::SetSize(const CGSize& points, const CGSize& pixels)
{
    m_points = points;
    m_pixels = pixels;
}
} // namespace host
