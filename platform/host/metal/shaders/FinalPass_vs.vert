#version 450
// FinalPass: a full-screen quad.
#extension GL_GOOGLE_include_directive : require
#include "ScreenQuadVertex.glsl"
