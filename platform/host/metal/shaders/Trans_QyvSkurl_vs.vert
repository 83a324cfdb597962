#version 450
// Trans_QyvSkurl: position and texture coordinate (attribute 1).
#extension GL_GOOGLE_include_directive : require
#define UV_LOCATION 1
#include "EmissiveVertex.glsl"
