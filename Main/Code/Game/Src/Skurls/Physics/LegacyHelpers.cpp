/*
 * Plays frame-numbered animations from a shared rate and offers two small numeric helpers. A
 * counter copies the rate when it starts, so a later SetGameRate affects only counters started
 * afterwards.
 */
#include "Skurls/Physics/LegacyHelpers.h"

#include <atomic>
#include <cmath>

#include "Skurls/App/GameVars.h"
#include "XMath/XMathFunctions.h"

namespace
{
constinit std::atomic<float> s_gameRate{LegacyAnimCounter::kDefaultRate};

constexpr float kTwoPi = 6.28318530717958647692f;
} // namespace

void LegacyAnimCounter::StartAt(int32_t id, float at)
{
    animation = id;
    frame = at;
    rate = GetGameRate();
    divisor = kDivisor;
}

void LegacyAnimCounter::Clear()
{
    animation = 0;
    frame = 0.0f;
    rate = 0.0f;
    divisor = 0;
}

void LegacyAnimCounter::Advance(float seconds)
{
    // At rate 50 and divisor 10, 0.2 seconds add 50 x 0.2 / 10 = 1 frame. The animation test also
    // keeps a cleared counter, whose divisor is 0, away from the division.
    if (seconds != 0.0f && animation != 0)
        frame += rate * seconds / static_cast<float>(divisor);
}

void LegacyAnimCounter::SetFrame(float at)
{
    if (rate == 0.0f)
        frame = at;
}

float LegacyAnimCounter::Get(int32_t* outAnimation, float* outFrame) const
{
    if (outAnimation != nullptr)
        *outAnimation = animation;
    if (outFrame != nullptr)
        *outFrame = frame;
    return frame;
}

float LegacyAnimCounter::GetGameRate()
{
    return s_gameRate.load(std::memory_order_relaxed);
}

void LegacyAnimCounter::SetGameRate(float value)
{
    s_gameRate.store(value, std::memory_order_relaxed);
}

void LegacyAnimCounter::ReadGameRate()
{
    float value = GetGameRate();
    if (SUCCEEDED(GameVars::ToFloat("LegacySkurlsAnimRate", &value)))
        SetGameRate(value);
}

float ClampFloat(float value, float low, float high)
{
    // No number lies in the range: a NaN from a division or a loaded field takes the low bound,
    // so no caller passes one on as if it had been limited.
    if (std::isnan(value))
        return low;
    float clamped = value;
    // High is applied before low, which settles crossed bounds: 5 limited to [3, 1] becomes 1,
    // then 3.
    if (clamped > high)
        clamped = high;
    if (clamped < low)
        clamped = low;
    return clamped;
}

float AngleInTurns(float x, float y)
{
    // (0, 1) gives a quarter turn, 0.25.
    return XMath::Atan2(y, x) / kTwoPi;
}
