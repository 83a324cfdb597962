#version 450
// Font glyphs: the shared textured primitive vertex.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveVertex.glsl"
