// The host's main screen: its size in points and in native pixels. Headless, so the values
// are a phone's (portrait, 390 x 844 points at scale 3, 1170 x 2532 pixels) unless a program
// or test sets others before the interface loads.
#pragma once

#include "host/UIGeometry.h"

namespace host
{
class UIScreen
{
public:
    static UIScreen& mainScreen();

    // Points, origin 0, 0.
    CGRect bounds() const { return CGRect{{0.0, 0.0}, m_points}; }
    // Pixels, origin 0, 0; portrait on a phone held upright.
    CGRect nativeBounds() const { return CGRect{{0.0, 0.0}, m_pixels}; }
    double nativeScale() const { return m_points.width > 0.0 ? m_pixels.width / m_points.width : 1.0; }

    // Host only: the screen the next interface load sees.
    void SetSize(const CGSize& points, const CGSize& pixels);

private:
    CGSize m_points{390.0, 844.0};
    CGSize m_pixels{1170.0, 2532.0};
};
} // namespace host
