/*
 * Turns the time of day into per-layer wave offsets, in three steps the caller chains:
 * milliseconds, slow time, offsets. The origin is shared by all callers, so every reading counts
 * from the same second.
 */
#include "XRender/world/XWaterWaves.h"

#include <sys/time.h>

#include <cmath>

namespace
{
void TimeOfDay(int64_t* seconds, int64_t* microseconds)
{
    timeval now = {};
    gettimeofday(&now, nullptr);
    *seconds = now.tv_sec;
    *microseconds = now.tv_usec;
}

// Read and set on the render thread only.
XWaterClock s_clock = &TimeOfDay;
bool s_haveOrigin = false;
int64_t s_origin = 0;
} // namespace

void XWaterSetClock(XWaterClock clock)
{
    s_clock = clock != nullptr ? clock : &TimeOfDay;
    s_haveOrigin = false;
}

uint32_t XWaterReadMilliseconds()
{
    int64_t seconds = 0;
    int64_t microseconds = 0;
    s_clock(&seconds, &microseconds);
    if (!s_haveOrigin)
    {
        s_haveOrigin = true;
        s_origin = seconds;
        return uint32_t(microseconds / 1000);
    }
    // With origin 100, a reading of 103 s and 250000 us gives 3250. The cast wraps after 2^32 ms,
    // about 49.7 days, and the waves then jump.
    return uint32_t((seconds - s_origin) * 1000 + microseconds / 1000);
}

double XWaterSlowTime(uint32_t milliseconds)
{
    return double(float(milliseconds) / 1000.0f) / 20.0;
}

void XWaterWaveOffsets(const XVector4f& speed, const XVector4f& scale, double t, float offsets[4])
{
    const float speeds[4] = {speed.x, speed.y, speed.z, speed.w};
    const float scales[4] = {scale.x, scale.y, scale.z, scale.w};
    for (int i = 0; i < 4; ++i)
    {
        const float rate = speeds[i] * scales[i];
        offsets[i] = std::fmod(float(double(rate) * t), 1.0f);
    }
}
