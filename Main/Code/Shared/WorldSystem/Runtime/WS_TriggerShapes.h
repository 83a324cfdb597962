// The cone test of trigger conditions (laser strikes): whether the cone of a world message
// reaches the square of half-size s about (cx, cy). It tries the centre, then the four corners,
// and a point counts as reached when the angle between the cone's axis and the direction from
// the point to the apex is within the half-angle, or when that angle's cosine falls outside
// [-1, 1] (an axis that is not a unit vector).
#pragma once

#include "WorldSystem/Runtime/WS_WorldMessage.h"

bool ConeHitsSquare(const WS_WorldMessage& cone, float cx, float cy, float s);
