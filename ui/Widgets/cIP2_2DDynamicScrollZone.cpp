/*
 * Scrolls the item's children inside a padded view by an offset, moved by a drag, by the coast
 * after a release, by a child's navigation input or by a page step. Those inputs leave a step in
 * m_FrameDelta; Update adds it to m_ScrollOffset, clamps the sum to the limits, hands the children
 * a shifted matrix and clears the step. MeasureContent derives the limits and bar fractions from
 * where the children stand, so it relies on the offset they were placed with. World y grows
 * upward: a larger y offset lifts the content, a larger x offset moves it right.
 */
#include "ui/Widgets/cIP2_2DDynamicScrollZone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/IP2_ZoneOutline.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr float kViewOutline[4] = {1.0f, 0.0f, 0.0f, 1.0f};
// The order matches the indices of m_ScrollBarColour; SerialiseOut and SerialiseIn both walk this
// table.
constexpr const char* kColourKeys[] = {"m_ScrollBarColourR", "m_ScrollBarColourG", "m_ScrollBarColourB",
                                       "m_ScrollBarColourA"};

// With no 2D system at all this answers false, so Render then draws the outlines too.
bool Running()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && system->GetClock().IsRunning();
}

// Collects depth first, each parent ahead of its own children. MeasureContent depends on that
// order when it looks for its first focusable item.
void Descendants(cIP2_2DP* first, std::vector<cIP2_2DP*>& out)
{
    for (cIP2_2DP* item = first; item != nullptr; item = item->GetNextSibling())
    {
        out.push_back(item);
        Descendants(item->GetFirstChild(), out);
    }
}

// A view over content of no extent shows all of it.
float Fraction(float view, float extent)
{
    // A view of 100 over an extent of 400 gives 0.25. An extent of zero or NaN, or a quotient that
    // is not finite, gives 1, which keeps the bar from being drawn.
    const float span = std::fabs(extent);
    return span > 0.0f && std::isfinite(view / span) ? view / span : 1.0f;
}

} // namespace

cIP2_2DDynamicScrollZone::cIP2_2DDynamicScrollZone()
{
    ResetFields();
}

// Puts back the scroll state and asks for a new measure. The locks, padding and bar settings are
// left as they are, so Reset does not touch them through here.
void cIP2_2DDynamicScrollZone::ResetFields()
{
    m_bMeasurePending = true;
    m_LimitMaxX = m_LimitMinY = m_LimitMinX = m_LimitMaxY = 0.0f;
    m_ScrollOffset[0] = m_ScrollOffset[1] = 0.0f;
    m_FrameDelta[0] = m_FrameDelta[1] = 0.0f;
    m_bIsPointerDown = m_bIsCoasting = m_bDragging = false;
    m_PressPoint[0] = m_PressPoint[1] = m_LastPoint[0] = m_LastPoint[1] = 0.0f;
    m_Velocity[0] = m_Velocity[1] = 0.0f;
    m_VerticalFadeTimer = m_HorizontalFadeTimer = 0.0f;
    m_VerticalAlpha = m_HorizontalAlpha = 0.0f;
    m_VerticalFraction = m_HorizontalFraction = 0.0f;
}

void cIP2_2DDynamicScrollZone::Reset()
{
    cIP2_2DP::Reset();
    ResetFields();
}

cIP2_2DP* cIP2_2DDynamicScrollZone::Clone() const
{
    // The caller owns the copy and gets null when the base part cannot be assigned. The zone's
    // fields are copied by hand, so a new field needs a line here as well.
    auto* copy = new cIP2_2DDynamicScrollZone();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_bLockX = m_bLockX;
    copy->m_bLockY = m_bLockY;
    copy->m_ScrollViewPadding = m_ScrollViewPadding;
    copy->m_ScrollBarWidth = m_ScrollBarWidth;
    copy->m_ScrollBarSpacing = m_ScrollBarSpacing;
    std::copy(std::begin(m_ScrollBarColour), std::end(m_ScrollBarColour), copy->m_ScrollBarColour);
    // The running state goes along with the settings: the copy of a zone already measured keeps
    // its offset and is not seated at the top left again.
    copy->m_bMeasurePending = m_bMeasurePending;
    copy->m_LimitMaxX = m_LimitMaxX;
    copy->m_LimitMinY = m_LimitMinY;
    copy->m_LimitMinX = m_LimitMinX;
    copy->m_LimitMaxY = m_LimitMaxY;
    for (int i = 0; i < 2; ++i)
    {
        copy->m_ScrollOffset[i] = m_ScrollOffset[i];
        copy->m_FrameDelta[i] = m_FrameDelta[i];
        copy->m_PressPoint[i] = m_PressPoint[i];
        copy->m_LastPoint[i] = m_LastPoint[i];
        copy->m_Velocity[i] = m_Velocity[i];
    }
    copy->m_bIsPointerDown = m_bIsPointerDown;
    copy->m_bIsCoasting = m_bIsCoasting;
    copy->m_bDragging = m_bDragging;
    copy->m_VerticalFadeTimer = m_VerticalFadeTimer;
    copy->m_HorizontalFadeTimer = m_HorizontalFadeTimer;
    copy->m_VerticalAlpha = m_VerticalAlpha;
    copy->m_HorizontalAlpha = m_HorizontalAlpha;
    copy->m_VerticalFraction = m_VerticalFraction;
    copy->m_HorizontalFraction = m_HorizontalFraction;
    return copy;
}

void cIP2_2DDynamicScrollZone::ResetScroll()
{
    // This goes to offset zero, which need not be the top left seat; the next Update clamps it to
    // the limits.
    m_ScrollOffset[0] = m_ScrollOffset[1] = 0.0f;
    m_FrameDelta[0] = m_FrameDelta[1] = 0.0f;
}

void cIP2_2DDynamicScrollZone::PressAt(float x, float y)
{
    m_PressPoint[0] = m_LastPoint[0] = x;
    m_PressPoint[1] = m_LastPoint[1] = y;
    m_bIsPointerDown = true;
}

// Returns true while the press still counts as a tap, and false once it is a drag or when no
// pointer is down.
bool cIP2_2DDynamicScrollZone::MoveTo(float x, float y)
{
    if (!m_bIsPointerDown)
        return false;
    if (!m_bDragging)
    {
        const float dx = x - m_PressPoint[0], dy = y - m_PressPoint[1];
        if (dx * dx + dy * dy < cIP2_RFlowSystem::GetTapRadiusSquared())
        {
            // The last point follows the finger even inside the tap radius, so the drag starts
            // without a jump. With a squared radius of 100, a press at 0 that moves to 8 and then
            // to 12 scrolls by 4, not by 12.
            m_LastPoint[0] = x;
            m_LastPoint[1] = y;
            return true;
        }
        m_bDragging = true;
    }
    m_FrameDelta[0] = x - m_LastPoint[0];
    // The pointer's y runs opposite to world y, hence the sign. The step is also kept as the
    // velocity, a distance per update that the coast starts from.
    m_FrameDelta[1] = -(y - m_LastPoint[1]);
    m_Velocity[0] = m_FrameDelta[0];
    m_Velocity[1] = m_FrameDelta[1];
    m_LastPoint[0] = x;
    m_LastPoint[1] = y;
    return false;
}

namespace
{
// The position comes from the flow system's tracker, not from the device passed to the drag
// methods; without a flow system it is 0, 0.
void PointerAt(float& x, float& y)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    x = flow != nullptr ? flow->GetTracker().m_current.x : 0.0f;
    y = flow != nullptr ? flow->GetTracker().m_current.y : 0.0f;
}
} // namespace

void cIP2_2DDynamicScrollZone::DragScroll(const XPointerDevice* pointer, float amountX, float amountY)
{
    if (pointer != nullptr)
    {
        float x = 0.0f, y = 0.0f;
        PointerAt(x, y);
        const bool dragging = m_bDragging;
        // Setting the flag ahead of MoveTo skips its tap radius test, so this path scrolls from
        // the first movement.
        m_bDragging = true;
        MoveTo(x, y);
        m_bDragging = dragging || m_bDragging;
        return;
    }
    // Without a pointer the amounts are the step itself. A finger that is down has priority, and
    // the request is dropped.
    if (m_bIsPointerDown)
        return;
    m_FrameDelta[0] = amountX;
    m_FrameDelta[1] = -amountY;
}

bool cIP2_2DDynamicScrollZone::BeginDrag(const XPointerDevice* pointer)
{
    (void)pointer;
    float x = 0.0f, y = 0.0f;
    PointerAt(x, y);
    // The press also holds a running coast, since Update coasts only while the pointer is up.
    PressAt(x, y);
    return false;
}

bool cIP2_2DDynamicScrollZone::ContinueDrag(const XPointerDevice* pointer)
{
    (void)pointer;
    float x = 0.0f, y = 0.0f;
    PointerAt(x, y);
    return MoveTo(x, y);
}

bool cIP2_2DDynamicScrollZone::EndDrag(const XPointerDevice* pointer)
{
    (void)pointer;
    m_bIsPointerDown = false;
    m_bIsCoasting = true;
    // Read before it is cleared: the result tells the caller whether the press had become a drag
    // rather than a tap.
    const bool dragged = m_bDragging;
    m_bDragging = false;
    return dragged;
}

bool cIP2_2DDynamicScrollZone::OnClick(uint32_t flags)
{
    (void)flags;
    float x = 0.0f, y = 0.0f;
    PointerAt(x, y);
    m_bIsPointerDown = true;
    m_LastPoint[0] = x;
    m_LastPoint[1] = y;
    return false;
}

// Drops the press without starting a coast, unlike EndDrag. The result is true whatever the base
// class answers.
bool cIP2_2DDynamicScrollZone::KillFocus()
{
    cIP2_2DP::KillFocus();
    m_bIsPointerDown = false;
    m_bDragging = false;
    return true;
}

void cIP2_2DDynamicScrollZone::MeasureContent()
{
    const float x = GetFinalPos()[0], y = GetFinalPos()[1];
    const float W = GetWidth(), H = GetHeight(), p = m_ScrollViewPadding;
    // The padding is the total for both sides, half at each edge: a width of 200 with a padding of
    // 20 leaves a view reaching 90 either side of the centre.
    const float L0 = x - (W - p) / 2.0f, R0 = x + (W - p) / 2.0f;
    const float T0 = y + (H - p) / 2.0f, B0 = y - (H - p) / 2.0f;
    std::vector<cIP2_2DP*> items;
    Descendants(GetFirstChild(), items);
    size_t first = 0;
    // Items ahead of the first focusable one do not count towards the content; from that one on
    // each item counts, focusable or not. With no focusable item the earlier limits and fractions
    // stand.
    while (first < items.size() && !items[first]->HasFlagBits(kFlag_Focusable))
        ++first;
    if (first == items.size())
        return;
    cIP2_2DP *top = items[first], *left = top, *right = top, *bottom = top;
    for (size_t i = first + 1; i < items.size(); ++i)
    {
        cIP2_2DP* item = items[i];
        if (item->GetTopEdge() > top->GetTopEdge())
            top = item;
        if (item->GetLeftEdge() < left->GetLeftEdge())
            left = item;
        if (item->GetRightEdge() > right->GetRightEdge())
            right = item;
        if (item->GetBottomEdge() < bottom->GetBottomEdge())
            bottom = item;
    }
    // The children stand where the offset put them; the limits are offsets from none.
    const float ox = m_ScrollOffset[0], oy = m_ScrollOffset[1];
    // Taking the view's own edge as the least extent keeps zero inside both ranges: the minimum
    // limits are never above 0 and the maximum ones never below it, so content smaller than the
    // view cannot scroll.
    const float contentTop = std::max(T0, top->GetFinalPos()[1] - oy + top->GetHeight() / 2.0f);
    const float contentLeft = std::min(L0, left->GetFinalPos()[0] - ox - left->GetWidth() / 2.0f);
    const float contentRight = std::max(R0, right->GetFinalPos()[0] - ox + right->GetWidth() / 2.0f);
    float lowest = bottom->GetFinalPos()[1] - oy - bottom->GetHeight() / 2.0f;
    // A text that grows with its lines reaches below its rectangle.
    if (const auto* text = dynamic_cast<const cIP2_2DTxt*>(bottom); text != nullptr && text->m_bDynamicSize)
        lowest -= text->GetTextHeight() - text->GetHeight();
    const float contentBottom = std::min(B0, lowest);
    // For a view from -50 to 50 and content from -50 to 150, the maximum is 0 and the minimum 50 -
    // 150 = -100; at -100 the content's right edge meets the view's.
    m_LimitMaxX = L0 - contentLeft;
    m_LimitMinX = R0 - contentRight;
    m_LimitMinY = T0 - contentTop;
    m_LimitMaxY = B0 - contentBottom;
    m_VerticalFraction = Fraction(H - p, contentTop - contentBottom);
    m_HorizontalFraction = Fraction(W - p, contentRight - contentLeft);
    // A size or padding past the float range (a file's) leaves no finite range to scroll in:
    // the content then stays where it stands rather than flying off with the offset.
    const bool stillX = m_bLockX || !std::isfinite(m_LimitMaxX) || !std::isfinite(m_LimitMinX);
    const bool stillY = m_bLockY || !std::isfinite(m_LimitMinY) || !std::isfinite(m_LimitMaxY);
    // An empty range makes Update's clamp pin the offset at 0 and the page steps pass over this
    // axis, and a fraction of 1 hides its bar.
    if (stillX)
    {
        m_LimitMaxX = m_LimitMinX = 0.0f;
        m_HorizontalFraction = 1.0f;
    }
    if (stillY)
    {
        m_LimitMinY = m_LimitMaxY = 0.0f;
        m_VerticalFraction = 1.0f;
    }
}

// Movement holds the bar fully opaque and rewinds the timer; after that alpha falls in a straight
// line, reaching 0.5 when half of kFadeTime is left.
void cIP2_2DDynamicScrollZone::Fade(bool moving, float dt, float& timer, float& alpha) const
{
    if (moving)
    {
        timer = kFadeTime;
        alpha = 1.0f;
    }
    else if (timer <= 0.0f)
        timer = alpha = 0.0f;
    else
    {
        timer -= dt;
        alpha = std::max(timer, 0.0f) / kFadeTime;
    }
}

void cIP2_2DDynamicScrollZone::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                                      const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    uint32_t childDirty = GetDirty() | (parentDirty & 0x0Fu);
    const bool seating = m_bMeasurePending;
    if (m_bMeasurePending)
    {
        // Measuring comes before the offset changes, because it subtracts the offset from the
        // children's positions. The maximum x and minimum y then show the content's left and top
        // edges.
        MeasureContent();
        m_ScrollOffset[0] = m_LimitMaxX;
        m_ScrollOffset[1] = m_LimitMinY;
        m_bMeasurePending = false;
    }
    // Recursion is off here, since the children must get the shifted matrix built further down,
    // not the zone's own.
    cIP2_2DP::Update(parentDirty, parentActive, parentMatrix, parentColours, false, time, step);
    if (m_bIsCoasting && !m_bIsPointerDown)
    {
        const float speed = m_Velocity[0] * m_Velocity[0] + m_Velocity[1] * m_Velocity[1];
        if (speed <= kStopSquared)
            m_Velocity[0] = m_Velocity[1] = 0.0f;
        else
            m_Velocity[0] *= kFriction, m_Velocity[1] *= kFriction;
        // While coasting, the velocity replaces whatever step was waiting, even when it has
        // dropped to zero. That is why the child input handlers end the coast before they set a
        // step.
        m_FrameDelta[0] = m_Velocity[0];
        m_FrameDelta[1] = m_Velocity[1];
    }
    float x = m_ScrollOffset[0] + m_FrameDelta[0];
    // A clamped step is zeroed so that the fade sees no movement at the end of the range. From -90
    // with a step of -30 and a minimum of -100, the offset becomes -100 and the step 0.
    if (x > m_LimitMaxX)
        x = m_LimitMaxX, m_FrameDelta[0] = 0.0f;
    else if (x < m_LimitMinX)
        x = m_LimitMinX, m_FrameDelta[0] = 0.0f;
    float y = m_ScrollOffset[1] + m_FrameDelta[1];
    if (y < m_LimitMinY)
        y = m_LimitMinY, m_FrameDelta[1] = 0.0f;
    else if (y > m_LimitMaxY)
        y = m_LimitMaxY, m_FrameDelta[1] = 0.0f;
    m_ScrollOffset[0] = x;
    m_ScrollOffset[1] = y;
    // Set on each update, before childDirty takes in the zone's flags, so that the children are
    // told of a new position.
    SetFlag(kDirty_Position);
    if (cIP2_2DScene* scene = GetScene())
        scene->SetDirty(true);
    Fade(m_FrameDelta[0] != 0.0f || m_bDragging, step, m_HorizontalFadeTimer, m_HorizontalAlpha);
    Fade(m_FrameDelta[1] != 0.0f || m_bDragging || m_bIsPointerDown, step, m_VerticalFadeTimer, m_VerticalAlpha);

    childDirty |= GetDirty();
    XMatrix4f matrix = GetWorldMatrix();
    // The children are placed on whole units while m_ScrollOffset keeps its fraction, so slow
    // movement still adds up: 10 - 3.6 places them at 6.
    matrix.m[3][0] = std::trunc(matrix.m[3][0] + m_ScrollOffset[0]);
    matrix.m[3][1] = std::trunc(matrix.m[3][1] + m_ScrollOffset[1]);
    matrix.m[3][2] = std::trunc(matrix.m[3][2]);
    const bool shown = IsShown();
    bool resized = false;
    for (cIP2_2DP* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        child->Update(childDirty, shown, matrix, GetFinalColours(), recurse && shown, time, step);
        // Read after the child's own update. Only direct children are asked, and one size change
        // is enough to measure again.
        resized = resized || (child->GetDirty() & kDirty_Size) != 0;
    }
    // The first measure saw the children where they stood before this frame placed them: it is
    // taken again over their new places, and the offset showing the content's left and top edges
    // follows from the next frame.
    if (resized || seating)
        MeasureContent();
    ClearDirty(0x4Fu);
    if (seating)
    {
        // This follows ClearDirty so that the position flag lasts into the next frame, when the
        // new offset is applied.
        m_ScrollOffset[0] = m_LimitMaxX;
        m_ScrollOffset[1] = m_LimitMinY;
        SetFlag(kDirty_Position);
    }
    // A step counts for one update; a finger held still therefore does not keep the content
    // moving.
    m_FrameDelta[0] = m_FrameDelta[1] = 0.0f;
}

void cIP2_2DDynamicScrollZone::ScrollBy(float x, float y)
{
    DragScroll(nullptr, x, y);
}

// Brings a child that sticks out past the zone's left edge back to it; one already inside causes
// no scrolling. The edges compared are those of the full width, without the padding.
bool cIP2_2DDynamicScrollZone::OnChildInputLeft(cIP2_2DP* child)
{
    m_bIsCoasting = false;
    const float childLeft = child->GetFinalPos()[0] - child->GetWidth() / 2.0f;
    const float zoneLeft = GetFinalPos()[0] - GetWidth() / 2.0f;
    if (childLeft < zoneLeft)
        ScrollBy(zoneLeft - childLeft, 0.0f);
    return true;
}

bool cIP2_2DDynamicScrollZone::OnChildInputRight(cIP2_2DP* child)
{
    m_bIsCoasting = false;
    const float childRight = child->GetFinalPos()[0] + child->GetWidth() / 2.0f;
    const float zoneRight = GetFinalPos()[0] + GetWidth() / 2.0f;
    if (childRight > zoneRight)
        ScrollBy(zoneRight - childRight, 0.0f);
    return true;
}

bool cIP2_2DDynamicScrollZone::OnChildInputUp(cIP2_2DP* child)
{
    m_bIsCoasting = false;
    const float childTop = child->GetFinalPos()[1] + child->GetHeight() / 2.0f;
    const float zoneTop = GetFinalPos()[1] + GetHeight() / 2.0f;
    // DragScroll turns the sign of y: a child top at 130 over a zone top at 100 asks for 30, which
    // becomes a step of -30 and lowers the content to the edge.
    if (childTop > zoneTop)
        ScrollBy(0.0f, childTop - zoneTop);
    return true;
}

bool cIP2_2DDynamicScrollZone::OnChildInputDown(cIP2_2DP* child)
{
    m_bIsCoasting = false;
    const float childBottom = child->GetFinalPos()[1] - child->GetHeight() / 2.0f;
    const float zoneBottom = GetFinalPos()[1] - GetHeight() / 2.0f;
    if (childBottom < zoneBottom)
        ScrollBy(0.0f, childBottom - zoneBottom);
    return true;
}

// Handles the page step only when exactly one axis has room to scroll; with both or neither it
// returns false and sets no step. At the end of the range it still returns true, and Update clamps
// the step away.
bool cIP2_2DDynamicScrollZone::OnChildPageUp(cIP2_2DP* child)
{
    (void)child;
    m_bIsCoasting = false;
    const bool canY = m_LimitMaxY - m_LimitMinY != 0.0f, canX = m_LimitMaxX - m_LimitMinX != 0.0f;
    if (canY == canX)
        return false;
    m_FrameDelta[0] = canX ? kPageStep : 0.0f;
    m_FrameDelta[1] = canY ? kPageStep : 0.0f;
    return true;
}

// The same choice of axis as OnChildPageUp, with the step's sign turned.
bool cIP2_2DDynamicScrollZone::OnChildPageDown(cIP2_2DP* child)
{
    (void)child;
    m_bIsCoasting = false;
    const bool canY = m_LimitMaxY - m_LimitMinY != 0.0f, canX = m_LimitMaxX - m_LimitMinX != 0.0f;
    if (canY == canX)
        return false;
    m_FrameDelta[0] = canX ? -kPageStep : 0.0f;
    m_FrameDelta[1] = canY ? -kPageStep : 0.0f;
    return true;
}

void cIP2_2DDynamicScrollZone::DrawIndicators()
{
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    if (primitives == nullptr)
        return;
    const XMatrix4f& m = GetWorldMatrix();
    const float sx = m.m[0][0], sy = m.m[1][1];
    const float tx = m.m[3][0], ty = m.m[3][1];
    const float W = GetWidth(), H = GetHeight(), p = m_ScrollViewPadding;
    if (m_VerticalAlpha > 0.0f && m_VerticalFraction < 1.0f)
    {
        // The fade supplies the alpha, in place of the fourth value of m_ScrollBarColour.
        const float colour[4] = {m_ScrollBarColour[0], m_ScrollBarColour[1], m_ScrollBarColour[2], m_VerticalAlpha};
        const float E = sy * (H - p), f = m_VerticalFraction;
        const float cx = tx - (m_ScrollBarWidth + W * sx / 2.0f + m_ScrollBarSpacing) * sx;
        // At scale 1, with a view of 100 and content of 400 starting at the view's top, f is 0.25
        // and the bar 25 long. At offset 0 its centre is 37.5 above the middle; at the limit of
        // 300 it is 37.5 - 75 = -37.5, flush with the bottom.
        const float cy = ty + (E / 2.0f - E * f / 2.0f - f * m_ScrollOffset[1]) * sy;
        primitives->AddQuad(GetDrawLayer(), colour, 0, cx - m_ScrollBarWidth / 2.0f, cy + E * f / 2.0f, 0.0f,
                            m_ScrollBarWidth, E * f, 0.0f);
    }
    if (m_HorizontalAlpha > 0.0f && m_HorizontalFraction < 1.0f)
    {
        const float colour[4] = {m_ScrollBarColour[0], m_ScrollBarColour[1], m_ScrollBarColour[2], m_HorizontalAlpha};
        const float Wv = sx * (W - p), f = m_HorizontalFraction;
        // The bar runs against the offset: with f at 0.5 and a view of 100, an offset of -100
        // moves its left end from -50 to 0, so it fills the right half.
        const float left = tx + (-Wv / 2.0f - f * m_ScrollOffset[0]) * sx;
        const float cy = ty - (H * sy / 2.0f + m_ScrollBarSpacing) * sy;
        primitives->AddQuad(GetDrawLayer(), colour, 0, left, cy + m_ScrollBarWidth / 2.0f, 0.0f, Wv * f,
                            m_ScrollBarWidth, 0.0f);
    }
}

void cIP2_2DDynamicScrollZone::Render()
{
    DrawIndicators();
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    // The outlines of the zone and of its padded view are drawn only while the system's clock is
    // not running.
    if (!Running() && primitives != nullptr)
    {
        const float W = GetWidth(), H = GetHeight(), p = m_ScrollViewPadding;
        const float tx = GetWorldMatrix().m[3][0], ty = GetWorldMatrix().m[3][1];
        IP2_DrawZoneOutline(*primitives, GetDrawLayer(), kIP2_ZoneOutline, tx - W / 2.0f, ty + H / 2.0f, W, H);
        IP2_DrawZoneOutline(*primitives, GetDrawLayer(), kViewOutline, tx - (W - p) / 2.0f, ty + (H - p) / 2.0f, W - p, H - p);
    }
    ClearRedraw();
}

bool cIP2_2DDynamicScrollZone::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    // Only the settings are written; offset, limits and fades are worked out again at run time.
    Json::Value& zone = record["DynamicScrollZone"];
    zone["m_bLockX"] = m_bLockX;
    zone["m_bLockY"] = m_bLockY;
    zone["m_ScrollViewPadding"] = static_cast<double>(m_ScrollViewPadding);
    zone["m_ScrollBarWidth"] = static_cast<double>(m_ScrollBarWidth);
    zone["m_ScrollBarSpacing"] = static_cast<double>(m_ScrollBarSpacing);
    for (int i = 0; i < 4; ++i)
        zone[kColourKeys[i]] = static_cast<double>(m_ScrollBarColour[i]);
    return true;
}

bool cIP2_2DDynamicScrollZone::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* zone = cIPB_JsonMember(&record, "DynamicScrollZone");
    // A section that is not an object is treated like a missing one.
    if (zone != nullptr && !zone->IsObject())
        zone = nullptr;
    m_bLockX = IP2_JsonTrue(zone, "m_bLockX");
    m_bLockY = IP2_JsonTrue(zone, "m_bLockY");
    m_ScrollViewPadding = cIPB_JsonFloat(zone, "m_ScrollViewPadding");
    m_ScrollBarWidth = cIPB_JsonFloat(zone, "m_ScrollBarWidth");
    m_ScrollBarSpacing = cIPB_JsonFloat(zone, "m_ScrollBarSpacing");
    for (int i = 0; i < 4; ++i)
        m_ScrollBarColour[i] = cIPB_JsonFloat(zone, kColourKeys[i]);
    // New settings can change the limits, so the next Update measures again and seats the content
    // at its left and top edges.
    m_bMeasurePending = true;
    return true;
}
