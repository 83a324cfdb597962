#version 450
// World silhouettes: the shared textured primitive vertex.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveVertex.glsl"
