// The sine, cosine, arc cosine, arc tangent, power and square root of all engine and game
// arithmetic. Replays, snapshots and online play compare results bit for bit across machines,
// and the C library's versions differ between CPUs (it picks a variant by CPU features), so no
// code calls them: the trigonometry and the power come from pure-C builds that give the same
// bits on every CPU, and the square root is the IEEE one, whose correct rounding every CPU
// shares.
#pragma once

#include <cmath>

namespace XMath
{
// Accurate to one unit in the last place; identical on every machine.
float Sin(float x);
float Cos(float x);
// Both at about the cost of one; may differ from Sin and Cos in the last bit, so a caller that
// needs both takes them from here every time.
void SinCos(float* outSine, float* outCosine, float x);
// Of x in [-1, 1]; NaN outside.
float Acos(float x);
float Atan(float x);
// The angle of the point (x, y), in [-pi, pi].
float Atan2(float y, float x);
// x to the power y, accurate to one unit in the last place; identical on every machine.
float Pow(float x, float y);

double Sin(double x);
double Cos(double x);
void SinCos(double* outSine, double* outCosine, double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);

// Correctly rounded (IEEE 754), so the same bits everywhere; one instruction, no call.
inline float Sqrt(float x)
{
    return std::sqrt(x);
}
inline double Sqrt(double x)
{
    return std::sqrt(x);
}
} // namespace XMath
