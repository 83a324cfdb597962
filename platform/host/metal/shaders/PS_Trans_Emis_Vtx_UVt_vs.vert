#version 450
// PS_Trans_Emis_Vtx_UVt: position, colour (attribute 4) and texture coordinate (attribute 5).
#extension GL_GOOGLE_include_directive : require
#define COLOUR_LOCATION 4
#define UV_LOCATION 5
#include "ColouredUVtVertex.glsl"
