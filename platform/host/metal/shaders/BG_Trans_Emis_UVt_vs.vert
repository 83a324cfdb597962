#version 450
// BG_Trans_Emis_UVt: position, colour (attribute 1) and texture coordinate (attribute 2).
#extension GL_GOOGLE_include_directive : require
#define COLOUR_LOCATION 1
#define UV_LOCATION 2
#include "ColouredUVtVertex.glsl"
