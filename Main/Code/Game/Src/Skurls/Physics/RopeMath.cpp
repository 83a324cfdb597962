#include "Skurls/Physics/RopeMath.h"

#include "Skurls/Landscape/LandscapeMan.h"
#include "XMath/XMathFunctions.h"

namespace RopeMath
{
XVector2f SegmentDirection(float turns)
{
    const float a = kTwoPi * turns;
    return {XMath::Sin(a), -XMath::Cos(a)};
}

XVector2f AimDirection(float turns)
{
    const float a = kTwoPi * turns;
    return {XMath::Sin(a), XMath::Cos(a)};
}

bool IsLandAt(int32_t x, int32_t y)
{
    const LandscapeMan* landscape = LandscapeMan::Get();
    return landscape != nullptr && landscape->IsLandAt(x, y);
}
} // namespace RopeMath
