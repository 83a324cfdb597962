#version 450
// Untextured primitives: position and colour of the primitive system's 40-byte vertex.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveBlock.glsl"

layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec4 inColour;

layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    PrimitiveUniforms u;
};

layout(location = 0) out vec4 colour;

void main()
{
    gl_Position = u.transform * inPosition;
    colour = inColour;
}
