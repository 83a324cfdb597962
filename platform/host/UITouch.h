// The host's touches: one object per finger for as long as it touches, whose identity is what
// a responder tracks, with its location in the view it began in. The phone hands a set of them
// to the responder's touch selectors; here a touch set is a list in the set's iteration order.
// A test or a window makes the touches and moves them. Main thread only.
#pragma once

#include <vector>

#include "host/UIGeometry.h"

namespace host
{
class UIView;

class UIEvent
{
};

class UITouch
{
public:
    UITouch(UIView* view, const CGPoint& location) : m_pView(view), m_location(location) {}

    UIView* view() const { return m_pView; }
    // The location converted into view's coordinates (its own view when view is null).
    CGPoint locationInView(const UIView* view) const;

    // Host only: the finger moved (in its own view's coordinates).
    void SetLocation(const CGPoint& location) { m_location = location; }

private:
    UIView* m_pView;
    CGPoint m_location;
};

typedef std::vector<UITouch*> UITouchSet;
} // namespace host
