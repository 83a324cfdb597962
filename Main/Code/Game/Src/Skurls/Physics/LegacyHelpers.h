// Small helpers the creature, the ropes and the weapons share: the frame counter that plays
// legacy (frame-numbered) animations, a float clamp and the direction of a vector in turns.
// The counter is a plain record inside its owner; it takes the game-wide rate when started,
// which the round's legacy set-up reads from "LegacySkurlsAnimRate" (50 until then).
#pragma once

#include <cstdint>

struct LegacyAnimCounter
{
    static constexpr int32_t kDivisor = 10;
    static constexpr float kDefaultRate = 50.0f;

    int32_t animation = 0; // 0: none, the counter does not run
    float frame = 0.0f;
    float rate = 0.0f; // frames a second before the divisor
    int32_t divisor = 0;

    // Frame 0 at the game-wide rate.
    void Start(int32_t id) { StartAt(id, 0.0f); }
    void StartAt(int32_t id, float at);
    // Every field 0.
    void Clear();
    // frame += rate x seconds / divisor, when seconds is not 0 and an animation is set.
    void Advance(float seconds);
    // Only a stopped counter (rate 0) can be positioned.
    void SetFrame(float at);
    // The frame; the animation and the frame into the outputs that are given.
    float Get(int32_t* outAnimation, float* outFrame) const;

    // The game-wide rate new counters take.
    static float GetGameRate();
    static void SetGameRate(float value);
    // The rate from the game variable "LegacySkurlsAnimRate"; a missing key keeps the rate.
    static void ReadGameRate();
};

// value limited to [low, high]; the low bound wins when low > high, and answers a NaN value.
float ClampFloat(float value, float low, float high);
// The direction of (x, y) in turns, in (-0.5, 0.5]: atan2(y, x) / 2 pi.
float AngleInTurns(float x, float y);
