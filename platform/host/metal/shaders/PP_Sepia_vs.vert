#version 450
// PP_Sepia: a full-screen quad.
#extension GL_GOOGLE_include_directive : require
#include "ScreenQuadVertex.glsl"
