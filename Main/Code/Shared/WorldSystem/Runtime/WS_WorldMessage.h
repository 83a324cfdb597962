// WS_WorldMessage: what gameplay tells the world happened where, as the run-time graph queues it
// and trigger nodes test it: a circle (explosions), a box (creature and vehicle bodies) or a cone
// (laser strikes). 48 bytes, twelve 32-bit fields in this order; snapshots carry the bytes raw,
// so the layout is fixed. A kind writes only its own fields: the rest keep what the queue slot
// held before.
#pragma once

#include <cstdint>

struct WS_WorldMessage
{
    static constexpr uint32_t kCircle = 0;
    static constexpr uint32_t kBox = 1;
    static constexpr uint32_t kCone = 2;

    float x;
    float y;
    // Circle: its radius; 0 for a box; a cone leaves it.
    float radius;
    // Box size as right - left and top - bottom; left and top stay 0.
    float left;
    float top;
    float right;
    float bottom;
    // Radians: a box's rotation, a cone's half-angle.
    float angle;
    // A cone's axis.
    float directionX;
    float directionY;
    uint32_t kind;
    // 1 creature, 2 explosion or laser strike, 3 vehicle, 4 creature of a team no computer plays;
    // 0 none.
    uint32_t entityType;

    float GetWidth() const { return right - left; }
    float GetHeight() const { return top - bottom; }
};

static_assert(sizeof(WS_WorldMessage) == 48, "snapshots carry world messages as 48 raw bytes");
