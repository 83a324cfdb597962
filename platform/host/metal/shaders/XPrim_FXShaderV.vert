#version 450
// Effect quads: the shared textured primitive vertex.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveVertex.glsl"
