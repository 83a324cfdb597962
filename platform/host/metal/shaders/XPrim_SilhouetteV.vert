#version 450
// Silhouettes: the shared textured primitive vertex.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveVertex.glsl"
