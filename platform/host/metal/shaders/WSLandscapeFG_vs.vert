#version 450
// WSLandscapeFG: a landscape cell.
#extension GL_GOOGLE_include_directive : require
#include "LandscapeVertex.glsl"
