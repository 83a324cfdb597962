/*
 * Draws short streaks along the paths of shots, from a fixed pool of slots. Load fills the look,
 * AddTracer turns a shot into one streak or a fan of them, and Update draws each active slot,
 * moves it on and frees it at the end of its range. Reset belongs before Load, since a null datum
 * leaves the look as it was. Variation comes from GeneralRandom, and adding, updating and drawing
 * do nothing inside a simulation scope.
 */
#include "Skurls/Payload/TracerSet.h"

#include <cmath>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/SimulationScope.h"
#include "XApp/GeneralRandom.h"
#include "XMath/XMathFunctions.h"
#include "XRender/XMetalRenderManager.h"

namespace
{
// Shared by all sets; while it is null, lines go to the renderer.
TracerSet::DrawFn s_draw = nullptr;
void* s_drawContext = nullptr;

XVector2f UnitOrSelf(const XVector2f& d)
{
    const float squared = d.x * d.x + d.y * d.y;
    // A vector of almost no length is returned as it is, to avoid dividing by zero. Otherwise (3,
    // 4) becomes (0.6, 0.8).
    if (squared <= 1e-9f)
        return d;
    const float length = XMath::Sqrt(squared);
    return {d.x / length, d.y / length};
}

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
} // namespace

void TracerSet::SetDrawHook(DrawFn fn, void* context)
{
    s_draw = fn;
    s_drawContext = context;
}

void TracerSet::Reset()
{
    Clear();
    std::memset(static_cast<void*>(&m_look), 0, sizeof(m_look));
    // All else in the look stays zero, buckshot included; the colour starts as opaque white.
    for (float& c : m_look.colour)
        c = 1.0f;
}

void TracerSet::Clear()
{
    // Zero bytes mean inactive, so this frees the whole pool.
    std::memset(static_cast<void*>(m_slots), 0, sizeof(m_slots));
}

void TracerSet::Load(const HuxScript::Datum* datum)
{
    if (datum == nullptr)
        return;
    // Vectors are read into a temporary and copied on success, so a failed read leaves the look's
    // own colour in place.
    XVector4f colour{};
    if (SUCCEEDED(HuxScript::ToVector(datum, "TracerColour", &colour.x, 4)))
        std::memcpy(m_look.colour, &colour, sizeof(m_look.colour));
    if (SUCCEEDED(HuxScript::ToVector(datum, "TracerColourVariation", &colour.x, 4)))
        std::memcpy(m_look.colourVariation, &colour, sizeof(m_look.colourVariation));
    HuxScript::ToNumber(datum, "TracerThickness", &m_look.thickness);
    HuxScript::ToNumber(datum, "TracerThicknessVariation", &m_look.thicknessVariation);
    HuxScript::ToNumber(datum, "TracerSpeed", &m_look.speed);
    HuxScript::ToNumber(datum, "TracerSpeedVariation", &m_look.speedVariation);
    HuxScript::ToNumber(datum, "TracerLength", &m_look.length);
    HuxScript::ToNumber(datum, "TracerLengthVariation", &m_look.lengthVariation);
    HuxScript::ToBool(datum, "BuckFire", &m_look.buckshot);
    if (m_look.buckshot)
    {
        HuxScript::ToNumber(datum, "Spread", &m_look.spread);
        HuxScript::ToNumber(datum, "BuckNo", &m_look.buckCount);
    }
}

float TracerSet::Vary(float value, float variation) const
{
    // The variation is the full width of the band, centred on the value: value 10, variation 4 and
    // a draw of 0.75 give 11.
    return value + (GeneralRandom::GetFloat() - 0.5f) * variation;
}

bool TracerSet::Take(const XVector2f& start, const XVector2f& direction, float range)
{
    // Speed and length are fixed here for the streak's whole life. When no slot is free the new
    // streak is refused and running ones are left alone.
    const float speed = Vary(m_look.speed, m_look.speedVariation);
    const float length = Vary(m_look.length, m_look.lengthVariation);
    for (Slot& slot : m_slots)
        if (!slot.active)
        {
            slot = Slot{true, start, direction, range, length, speed, 0};
            return true;
        }
    return false;
}

void TracerSet::AddTracer(const XVector2f& start, const XVector2f& end)
{
    if (IsSimulationScopeActive())
        return;
    const XVector2f d{end.x - start.x, end.y - start.y};
    const float range = XMath::Sqrt(d.x * d.x + d.y * d.y);
    // A point that is not a finite number gives a range no streak reaches or passes: it would
    // hold its slot, drawing nothing sensible, until the set is cleared.
    if (!std::isfinite(range))
        return;
    if (!m_look.buckshot)
    {
        Take(start, UnitOrSelf(d), range);
        return;
    }
    const uint32_t n = m_look.buckCount;
    for (uint32_t i = 0; i < n; ++i)
    {
        const XVector2f u = UnitOrSelf(d);
        // The offsets are spaced evenly across the spread. With 4 pellets and spread 20 they are
        // -10, -5, 0 and 5, measured at the end point.
        const float offset = ((float(i) - float(n) / 2.0f) / float(n)) * m_look.spread;
        // A sideways unit vector, flipped for shots to the left so that it keeps the same vertical
        // sense: directions (1, 0) and (-1, 0) both give (0, 1).
        XVector2f side{-u.y, u.x};
        if (!(start.x < end.x))
            side = XVector2f(u.y, start.x > end.x && u.x < 0.0f ? -u.x : u.x);
        const XVector2f aimed{end.x + offset * side.x - start.x, end.y + offset * side.y - start.y};
        // The count comes from the definition: once the pool is full the rest would only be
        // dropped, so a huge one must not hold the frame.
        if (!Take(start, UnitOrSelf(aimed), range))
            return;
    }
}

void TracerSet::Update()
{
    if (IsSimulationScopeActive())
        return;
    for (Slot& slot : m_slots)
    {
        if (!slot.active)
            continue;
        // Worked out from the update count, so no rounding error builds up. With speed 30, length
        // 20 and range 100 the streak covers 0-20, 30-50, 60-80 and 90-100, then ends.
        const float travelled = slot.speed * float(slot.updates);
        // Reached when a step jumps past the end: speed 45, length 20 and range 85 go from 45-65
        // to 90, and nothing more is drawn.
        if (travelled > slot.range)
        {
            slot.active = false;
            continue;
        }
        const float head = travelled + slot.length < slot.range ? travelled + slot.length : slot.range;
        DrawSegment({slot.start.x + slot.direction.x * travelled, slot.start.y + slot.direction.y * travelled},
                    {slot.start.x + slot.direction.x * head, slot.start.y + slot.direction.y * head});
        ++slot.updates;
        if (travelled + slot.length >= slot.range)
            slot.active = false;
    }
}

uint32_t TracerSet::GetActiveCount() const
{
    uint32_t count = 0;
    for (const Slot& slot : m_slots)
        count += slot.active ? 1u : 0u;
    return count;
}

void TracerSet::DrawSegment(const XVector2f& tail, const XVector2f& head)
{
    if (IsSimulationScopeActive())
        return;
    Line line{};
    // Thickness and colour are varied anew for each draw, so a streak can flicker as it flies.
    // Colour channels are held to 0..1; thickness is not.
    line.thickness = Vary(m_look.thickness, m_look.thicknessVariation);
    for (uint32_t c = 0; c < 4; ++c)
        line.colour[c] = Clamp01(Vary(m_look.colour[c], m_look.colourVariation[c]));
    line.from[0] = tail.x;
    line.from[1] = tail.y;
    line.from[2] = kZ;
    line.to[0] = head.x;
    line.to[1] = head.y;
    line.to[2] = kZ;
    // A test's hook takes the line in place of the frame.
    if (s_draw != nullptr)
    {
        s_draw(s_drawContext, line);
        return;
    }
    if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
        renderer->DrawDebugLine(kRenderPass, line.from, line.to, line.colour, line.thickness);
}
