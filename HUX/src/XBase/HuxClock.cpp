#include "XBase/HuxClock.h"

#include <cerrno>
#include <ctime>

namespace
{
// 0 until the clock's first call; each clock keeps its own.
std::atomic<int64_t> s_tickBase{0};
std::atomic<int64_t> s_secondsBase{0};
std::atomic<int64_t> s_microBase{0};
} // namespace

HuxTimeOfDay HuxReadTimeOfDay()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_nsec / 1000)};
}

int64_t HuxSecondsSinceBase(std::atomic<int64_t>& base, int64_t seconds)
{
    int64_t held = base.load(std::memory_order_acquire);
    if (held == 0)
    {
        // First reading: the part within the current second only, unless another thread has
        // just fixed the base, whose value then holds.
        if (base.compare_exchange_strong(held, seconds, std::memory_order_acq_rel))
            return 0;
    }
    return seconds - held;
}

int64_t HuxGetTickCount()
{
    const HuxTimeOfDay now = HuxReadTimeOfDay();
    return HuxSecondsSinceBase(s_tickBase, now.seconds) * 1000 + now.microseconds / 1000;
}

float HuxGetTimeSeconds()
{
    const HuxTimeOfDay now = HuxReadTimeOfDay();
    const int64_t whole = HuxSecondsSinceBase(s_secondsBase, now.seconds);
    // Two float divisions, as the clock has always answered.
    const float fraction = static_cast<float>(now.microseconds) / 1000.0f / 1000.0f;
    return static_cast<float>(whole) + fraction;
}

int64_t HuxGetMicroseconds()
{
    const HuxTimeOfDay now = HuxReadTimeOfDay();
    return HuxSecondsSinceBase(s_microBase, now.seconds) * 1000000 + now.microseconds;
}

void HuxSleep(uint32_t ms)
{
    // The product wraps in 32 bits: values above 4,294,967 sleep for less.
    const uint32_t micro = ms * 1000u;
    timespec wait{static_cast<time_t>(micro / 1000000u), static_cast<long>(micro % 1000000u) * 1000L};
    // Interrupted by a signal: sleep out the rest.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}
