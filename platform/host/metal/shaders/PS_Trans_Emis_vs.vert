#version 450
// PS_Trans_Emis: position and texture coordinate (attribute 4, after normal, binormal and tangent).
#extension GL_GOOGLE_include_directive : require
#define UV_LOCATION 4
#include "EmissiveVertex.glsl"
