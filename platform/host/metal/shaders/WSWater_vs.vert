#version 450
// WSWater: the water surface.
#extension GL_GOOGLE_include_directive : require
#include "WaterVertex.glsl"
