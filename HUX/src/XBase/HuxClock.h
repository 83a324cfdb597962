// The engine's three process-relative clocks (milliseconds, seconds, microseconds) and its
// millisecond sleep. Each clock counts from the start of the wall-clock second in which it was
// first read, so its first reading is below one second; the bases are independent. Used for
// time-outs, frame and turn timing, statistics and seeding.
#pragma once

#include <atomic>
#include <cstdint>

// Milliseconds since the start of the second of this clock's first call.
int64_t HuxGetTickCount();
// Seconds since the start of the second of this clock's first call; loses resolution with age.
float HuxGetTimeSeconds();
// Microseconds since the start of the second of this clock's first call.
int64_t HuxGetMicroseconds();
// Blocks the calling thread for ms × 1000 microseconds, the product taken in 32 bits.
void HuxSleep(uint32_t ms);

// The wall clock: whole seconds and microseconds (0 to 999,999) of the time of day.
struct HuxTimeOfDay
{
    int64_t seconds;
    int64_t microseconds;
};
HuxTimeOfDay HuxReadTimeOfDay();

// Whole seconds elapsed since a clock's base, fixing the base on the first reading (base 0).
// Two threads making the first reading at once agree on one base: the first store wins and
// the other reading is taken against it. The log time stamps share this rule.
int64_t HuxSecondsSinceBase(std::atomic<int64_t>& base, int64_t seconds);
