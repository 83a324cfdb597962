#include "host/UITouch.h"

#include "host/UIView.h"

namespace host
{
namespace
{
// Where a view's origin lies in the coordinates of the root of its tree.
CGPoint RootOrigin(const UIView* view)
{
    CGPoint origin;
    for (const UIView* v = view; v != nullptr; v = v->superview())
    {
        origin.x += v->frame().origin.x;
        origin.y += v->frame().origin.y;
    }
    return origin;
}
} // namespace

CGPoint UITouch::locationInView(const UIView* view) const
{
    if (view == nullptr || view == m_pView)
        return m_location;
    const CGPoint from = RootOrigin(m_pView);
    const CGPoint to = RootOrigin(view);
    return CGPoint{m_location.x + from.x - to.x, m_location.y + from.y - to.y};
}
} // namespace host
