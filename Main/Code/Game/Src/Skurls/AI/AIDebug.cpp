/*
 * Keeps two fixed rings, one of markers and one of labels, and draws them as debug lines and scene
 * text. Planners write entries under the lock; RenderUpdate reads them under the same lock and
 * hands each to DrawMarker or DrawLabel. Writers are turned away until the first enabled render
 * update sets m_ready. A label also carries a changed flag, so its scene text is touched once for
 * each change while its box is redrawn each frame.
 */
#include "Skurls/AI/AIDebug.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XColor.h"
#include "XMath/XMathFunctions.h"
#include "XRender/XMetalRenderManager.h"
#include "Xrm/text/XTextInstance.h"

const CLSID CLSID_AIDebug = {0x3E9B41D2, 0x6A07, 0x4C58, {0x8F, 0x21, 0xB4, 0x0D, 0x93, 0x5C, 0x7E, 0x66}};

HUX_GAME_CLASS_RECORD(AIDebug, XEntityClass, BaseManager)

namespace
{
constexpr const char* kLayer = "FWDP_Transparent:WS_LandscapeFG";
constexpr float kLineWidth = 2.0f;
constexpr float kCross = 20.0f;
// Tied to the 45 degree step in DrawMarker: eight segments of 45 degrees close the circle.
constexpr uint32_t kCircleSegments = 8;
constexpr float kLabelDrop = 10.0f;
constexpr float kLabelSize = 10.0f;

// Takes flat landscape coordinates and puts both ends at depth 0, on the layer and with the width
// shared by the whole drawing.
void Line(XMetalRenderManager* renderer, const float* colour, float x0, float y0, float x1, float y1)
{
    const float from[3] = {x0, y0, 0.0f};
    const float to[3] = {x1, y1, 0.0f};
    renderer->DrawDebugLine(kLayer, from, to, colour, kLineWidth);
}

// kCross is the length of one arm, so a cross spans 40 units each way.
void Cross(XMetalRenderManager* renderer, const float* colour, float x, float y)
{
    Line(renderer, colour, x - kCross, y, x + kCross, y);
    Line(renderer, colour, x, y + kCross, x, y - kCross);
}
} // namespace

IXUnknown* AIDebug::Create()
{
    return static_cast<IXSerializable*>(new AIDebug);
}

AIDebug::AIDebug(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    // The label's numbers and flags have no initialisers of their own and would hold indeterminate
    // values without this loop; the markers are zeroed by their member initialiser.
    for (Label& label : m_labels)
    {
        label.x = label.y = label.z = 0.0f;
        label.halfWidth = label.halfHeight = 0.0f;
        label.red = label.green = label.blue = label.alpha = 0.0f;
        label.active = label.changed = false;
    }
    m_lock.Initialise();
    GameVars::ToBool("?AIDebugGraphics", &m_enabled);
}

AIDebug::~AIDebug()
{
    Withdraw();
}

void AIDebug::AddMarker(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, float x, float y, float radius)
{
    // The acquire load pairs with the release store in RenderUpdate, and it comes before the lock
    // so that callers pay almost nothing while the drawing is off.
    if (!m_ready.load(std::memory_order_acquire))
        return;
    XTCriticalSectionHold hold(m_lock);
    m_markers[m_nextMarker] = {x, y, 0.0f, radius, red, green, blue, alpha, true};
    // After slot 99 the index returns to 0, and the next marker replaces the one held there.
    m_nextMarker = m_nextMarker + 1 < kMarkers ? m_nextMarker + 1 : 0;
}

void AIDebug::ClearMarkers()
{
    if (!m_ready.load(std::memory_order_acquire))
        return;
    XTCriticalSectionHold hold(m_lock);
    for (Marker& marker : m_markers)
        marker.active = false;
    m_nextMarker = 0;
}

void AIDebug::AddLabel(const char* text, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, float x,
                       float y, float halfWidth, float halfHeight)
{
    if (!m_ready.load(std::memory_order_acquire))
        return;
    XTCriticalSectionHold hold(m_lock);
    Label& label = m_labels[m_nextLabel];
    // A null text is stored as an empty one, which DrawLabel does not send to the scene text.
    label.text = text != nullptr ? text : "";
    label.x = x;
    label.y = y;
    label.z = 0.0f;
    label.halfWidth = halfWidth;
    label.halfHeight = halfHeight;
    label.red = float(red);
    label.green = float(green);
    label.blue = float(blue);
    label.alpha = float(alpha);
    label.active = true;
    // Tells DrawLabel to send the new text, colour and position to the scene text at the next
    // frame.
    label.changed = true;
    m_nextLabel = m_nextLabel + 1 < kLabels ? m_nextLabel + 1 : 0;
}

void AIDebug::ClearLabels()
{
    if (!m_ready.load(std::memory_order_acquire))
        return;
    XTCriticalSectionHold hold(m_lock);
    for (uint32_t i = 0; i < m_nextLabel; ++i)
    {
        m_labels[i].active = false;
        // Kept set on a cleared label so that DrawLabel still visits it once to hide its scene
        // text.
        m_labels[i].changed = true;
    }
    m_nextLabel = 0;
}

void AIDebug::SetLabelTextInstance(uint32_t index, XTextInstance* instance)
{
    if (index >= kLabels)
        return;
    XTCriticalSectionHold hold(m_lock);
    m_labels[index].instance = instance;
}

AIDebug::Marker AIDebug::GetMarker(uint32_t index)
{
    XTCriticalSectionHold hold(m_lock);
    // An index out of range reads slot 0 in place of running past the array; the caller gets a
    // copy, which stays steady after the lock is released.
    return m_markers[index < kMarkers ? index : 0];
}

AIDebug::Label AIDebug::GetLabel(uint32_t index)
{
    XTCriticalSectionHold hold(m_lock);
    return m_labels[index < kLabels ? index : 0];
}

void AIDebug::DrawMarker(const Marker& marker) const
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (renderer == nullptr)
        return;
    const float colour[4] = {float(marker.red), float(marker.green), float(marker.blue), float(marker.alpha)};
    // A radius of 2 or less leaves the cross alone.
    if (marker.radius > 2.0f)
    {
        // An eighth of a turn in radians. Segment i runs from i to i + 1 steps, so segment 7 ends
        // at a full turn, where segment 0 began.
        const float step = 3.14159265f / 4.0f;
        for (uint32_t i = 0; i < kCircleSegments; ++i)
        {
            float s0 = 0.0f, c0 = 0.0f, s1 = 0.0f, c1 = 0.0f;
            XMath::SinCos(&s0, &c0, step * float(i));
            XMath::SinCos(&s1, &c1, step * float(i + 1));
            Line(renderer, colour, marker.x + marker.radius * c0, marker.y + marker.radius * s0,
                 marker.x + marker.radius * c1, marker.y + marker.radius * s1);
        }
    }
    Cross(renderer, colour, marker.x, marker.y);
}

// Expects the lock to be held and the label's instance to be set; RenderUpdate sees to both.
void AIDebug::DrawLabel(Label& label) const
{
    if (label.active && label.changed && label.text.GetLength() > 0)
    {
        // The floats came from integers in AddLabel and are narrowed to bytes here, so colours
        // must lie within 0 to 255.
        const XColor4ub colour{uint8_t(label.red), uint8_t(label.green), uint8_t(label.blue), uint8_t(label.alpha)};
        label.instance->SetColour(&colour);
        label.instance->SetText(label.text, 1);
        label.instance->SetVisible(true);
        const XVector2f screen = WorldToScreenPixels(label.x, label.y);
        label.instance->SetPosition(XVector3f(screen.x, screen.y + kLabelDrop, kLabelSize), 1);
    }
    else if (!label.active && label.changed)
        label.instance->SetVisible(false);
    // Cleared whichever branch ran, so a hidden label is passed over by RenderUpdate from the next
    // frame on.
    label.changed = false;
    if (!label.active)
        return;
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (renderer == nullptr)
        return;
    const float colour[4] = {label.red, label.green, label.blue, label.alpha};
    // The landscape's y grows upwards, hence the top edge is y plus the half height.
    const float l = label.x - label.halfWidth, r = label.x + label.halfWidth;
    const float t = label.y + label.halfHeight, b = label.y - label.halfHeight;
    Line(renderer, colour, l, t, r, t);
    Line(renderer, colour, r, t, r, b);
    Line(renderer, colour, r, b, l, b);
    Line(renderer, colour, l, b, l, t);
    Cross(renderer, colour, label.x, label.y);
}

float AIDebug::RenderUpdate(float renderTime)
{
    const float next = BaseManager::RenderUpdate(renderTime);
    if (!m_enabled)
        return next;
    // Set after the enabled test, so a disabled drawer keeps its writers idle.
    m_ready.store(true, std::memory_order_release);
    // Jobs may write markers and labels (their texts too) while the frame draws.
    XTCriticalSectionHold hold(m_lock);
    for (uint32_t i = 0; i < m_nextMarker; ++i)
        if (m_markers[i].active)
            DrawMarker(m_markers[i]);
    // A label without a scene text is not drawn at all, and keeps its changed flag until it is
    // given one.
    for (Label& label : m_labels)
        if ((label.active || label.changed) && label.instance)
            DrawLabel(label);
    return next;
}

void AIDebug::ReleaseReferences()
{
    {
        // The inner scope frees the lock before the base class runs its own release.
        XTCriticalSectionHold hold(m_lock);
        for (Label& label : m_labels)
            label.instance = nullptr;
    }
    BaseManager::ReleaseReferences();
}
