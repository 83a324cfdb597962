#version 450
// Trans_PFX: the transparent-effects batch's 40-byte particle vertex (position, texture
// coordinate at 16, colour at 24) through the effect's transform at buffer index 1.
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec2 inUV;
layout(location = 2) in vec4 inColour;
layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    layout(offset = 0) mat4 xWorldViewProjection;
};
layout(location = 0) out vec2 uv;
layout(location = 1) out vec4 colour;

void main()
{
    gl_Position = xWorldViewProjection * inPosition;
    uv = inUV;
    colour = inColour;
}
