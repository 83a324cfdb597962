// TracerSet: the bright streaks the instant-hit guns draw from the muzzle to the point hit. A fixed
// pool of 64, owned by value by its gun, and the look read from the gun's definition. Purely
// visual: its variation comes from the unsynced random stream, it is in no snapshot, and every
// operation but the set-up does nothing while simulation code runs.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

namespace HuxScript
{
class Datum;
}

class TracerSet
{
public:
    static constexpr uint32_t kSlots = 64;
    static constexpr float kZ = 20.0f;
    static constexpr const char* kRenderPass = "FWDP_Transparent:WS_RenderGeometry_GameMID";

    struct Slot
    {
        bool active;
        XVector2f start;
        XVector2f direction;
        float range;
        float length;
        float speed;
        int32_t updates;
    };

    struct Look
    {
        bool buckshot;
        float colour[4];
        float colourVariation[4];
        float thickness;
        float thicknessVariation;
        float speed;
        float speedVariation;
        float length;
        float lengthVariation;
        float spread;
        uint32_t buckCount;
    };

    // A line the set asks to be drawn this frame (world coordinates, z given).
    struct Line
    {
        float from[3];
        float to[3];
        float colour[4];
        float thickness;
    };
    using DrawFn = void (*)(void* context, const Line& line);

    TracerSet() { Reset(); }

    // Slots inactive and zeroed; the look back to its defaults.
    void Reset();
    // Slots inactive and zeroed; the look kept.
    void Clear();
    // The look keys of the datum; a missing key keeps the current value.
    void Load(const HuxScript::Datum* datum);
    // One tracer (or the buckshot fan) from start toward end, world coordinates.
    void AddTracer(const XVector2f& start, const XVector2f& end);
    // Advances and draws every live tracer once.
    void Update();

    uint32_t GetActiveCount() const;
    const Slot& GetSlot(uint32_t i) const { return m_slots[i]; }
    const Look& GetLook() const { return m_look; }
    // Where the streaks go in place of the render manager's line on the pass (null: there).
    static void SetDrawHook(DrawFn fn, void* context);

private:
    float Vary(float value, float variation) const;
    // False when the pool is full and the tracer was dropped.
    bool Take(const XVector2f& start, const XVector2f& direction, float range);
    void DrawSegment(const XVector2f& tail, const XVector2f& head);

    Slot m_slots[kSlots];
    Look m_look;
};
