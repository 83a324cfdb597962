// ObjectDebugLines: the lines the placed objects draw of their reach when the game variable
// "LandscapeObjectDebug" is set (a magnet's field, a sentry gun's sight), on the debug pass of
// the post-process script at one depth. Each call asks the live render manager for one frame's
// lines; without a renderer nothing is drawn.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

namespace ObjectDebugLines
{
constexpr const char* kPass = "PostProcessA:PPL_Debug";
constexpr float kDepth = 10.0f;
constexpr int32_t kRingSegments = 32;

// One line between two world points (colour RGBA, 0..1).
void Line(const XVector2f& from, const XVector2f& to, const float* colour);
// A closed run of kRingSegments lines round the centre, starting on its right; nothing for a
// radius that is not above 0.
void Ring(const XVector2f& centre, float radius, const float* colour);
} // namespace ObjectDebugLines
