// The water's wave clock and the wave offsets it gives: milliseconds since a whole second taken
// at the first reading of the process, a slow time t (a twentieth of the seconds), and per wave
// layer the fractional part of speed x scale x t. The clock reads the time of day; tests put a
// clock of their own in its place.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

// The time of day in whole seconds and microseconds.
typedef void (*XWaterClock)(int64_t* seconds, int64_t* microseconds);

// Null puts the time of day back; either way the next reading takes a new origin.
void XWaterSetClock(XWaterClock clock);
// Milliseconds since the origin: the first reading takes its second as the origin and answers
// its microseconds / 1000; later ones (seconds - origin) x 1000 + microseconds / 1000, as an
// unsigned 32-bit number.
uint32_t XWaterReadMilliseconds();
// t = (milliseconds / 1000 in f32) / 20, the division by 20 in double.
double XWaterSlowTime(uint32_t milliseconds);
// Per layer fmodf(speed x scale (in f32) x t (in double, rounded to f32), 1): the sign follows
// the product.
void XWaterWaveOffsets(const XVector4f& speed, const XVector4f& scale, double t, float offsets[4]);
