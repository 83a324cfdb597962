#version 450
// Bake quads: the shared textured primitive vertex.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveVertex.glsl"
