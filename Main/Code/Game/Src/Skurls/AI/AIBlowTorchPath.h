// AIBlowTorchPath: the geometry behind a blow-torch candidate of the shot tester: how far a
// walk toward the dark side of the land goes, whether a straight tunnel runs through land
// nearly all the way, and the aim the gadget's clicks can hold. Pure questions of the land, the
// influence map and the water line; every walk ends, whatever the land or the numbers given.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

namespace AIBlowTorchPath
{
// Walks never take more steps than this.
constexpr uint32_t kMaxSteps = 4096;

// From the point along the unit direction in steps of the length, while the dark-side channel
// does not thin and the point stays above the water and inside the world: the last point
// reached. A step that is not positive (or not finite) goes nowhere.
XVector2f WalkToDarkside(const XVector2f& from, const XVector2f& direction, float step);

// Whether the tunnel from one point to the other runs through land: entered within the first
// four steps of a creature's width, then land at every step and at both diagonal probes, inside
// the world and above the water, with fewer than half the steps in the open. False for a
// half-width that is not positive.
bool IsTunnelThroughLand(const XVector2f& from, const XVector2f& to, float halfWidth);

// The aim snapped to the helper's clicks of the speed; false when that moves it by more than 5
// degrees. A speed below one click (or not finite) leaves the aim as it is.
bool SnapAim(float speed, float* degrees);
} // namespace AIBlowTorchPath
