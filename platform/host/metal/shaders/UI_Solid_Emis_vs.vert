#version 450
// UI_Solid_Emis: position and texture coordinate (attribute 1).
#extension GL_GOOGLE_include_directive : require
#define UV_LOCATION 1
#include "EmissiveVertex.glsl"
