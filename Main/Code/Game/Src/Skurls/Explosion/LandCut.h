// LandCut: one hole waiting to be cut into the land, as the explosion manager queues it and as
// the online match's explosion messages carry it: a key that orders the cuts the same on every
// machine, the world position and radius in whole units, the strength as a 16-bit fraction and
// the force flag. Make turns the floats an explosion computes into the record.
#pragma once

#include <cstdint>

struct LandCut
{
    int16_t key;
    int16_t x;
    int16_t y;
    uint16_t radius;
    uint16_t strength;
    uint8_t flag;
    uint8_t pad;

    // The record of a cut at the world position (truncated towards zero), of the radius
    // (truncated) and strength (0..1, min(trunc(s * 65535), 65535)). Values beyond a field's
    // range saturate at its ends; false, and nothing written, when any of them is no number.
    static bool Make(int16_t key, float x, float y, float radius, float strength, uint8_t flag, LandCut* out);
    // The strength back in 0..1.
    float GetStrength() const { return float(strength) / 65535.0f; }
};

static_assert(sizeof(LandCut) == 12, "a land cut is 12 bytes in snapshots and messages");
