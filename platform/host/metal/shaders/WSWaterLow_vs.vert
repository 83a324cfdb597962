#version 450
// WSWaterLow: the water surface.
#extension GL_GOOGLE_include_directive : require
#include "WaterVertex.glsl"
