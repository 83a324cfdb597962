#include "XMath/XMathFunctions.h"

#include <sleef.h>

// The "cinz" pure-C forms: no vector unit and no fused multiply-add, whatever the CPU offers.
namespace XMath
{
float Sin(float x)
{
    return Sleef_cinz_sinf1_u10purec(x);
}

float Cos(float x)
{
    return Sleef_cinz_cosf1_u10purec(x);
}

void SinCos(float* outSine, float* outCosine, float x)
{
    // Most angles of a scene are none: the answer the library gives for a zero of either sign,
    // without the call.
    if (x == 0.0f)
    {
        *outSine = x;
        *outCosine = 1.0f;
        return;
    }
    const Sleef_float_2 both = Sleef_cinz_sincosf1_u10purec(x);
    *outSine = both.x;
    *outCosine = both.y;
}

float Acos(float x)
{
    return Sleef_cinz_acosf1_u10purec(x);
}

float Atan(float x)
{
    return Sleef_cinz_atanf1_u10purec(x);
}

float Atan2(float y, float x)
{
    return Sleef_cinz_atan2f1_u10purec(y, x);
}

float Pow(float x, float y)
{
    return Sleef_cinz_powf1_u10purec(x, y);
}

double Sin(double x)
{
    return Sleef_cinz_sind1_u10purec(x);
}

double Cos(double x)
{
    return Sleef_cinz_cosd1_u10purec(x);
}

void SinCos(double* outSine, double* outCosine, double x)
{
    if (x == 0.0)
    {
        *outSine = x;
        *outCosine = 1.0;
        return;
    }
    const Sleef_double_2 both = Sleef_cinz_sincosd1_u10purec(x);
    *outSine = both.x;
    *outCosine = both.y;
}

double Acos(double x)
{
    return Sleef_cinz_acosd1_u10purec(x);
}

double Atan(double x)
{
    return Sleef_cinz_atand1_u10purec(x);
}

double Atan2(double y, double x)
{
    return Sleef_cinz_atan2d1_u10purec(y, x);
}
} // namespace XMath
