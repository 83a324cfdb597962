// What the textured primitive groups' fragment stages read: the interpolated colour and
// texture coordinate, texture 0 and the batch's uniform block (fragment buffer 1).
#include "PrimitiveBlock.glsl"

layout(location = 0) in vec4 colour;
layout(location = 1) in vec2 uv;

layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    PrimitiveUniforms u;
};

layout(set = 0, binding = 16) uniform sampler2D texture0;

layout(location = 0) out vec4 outColour;
