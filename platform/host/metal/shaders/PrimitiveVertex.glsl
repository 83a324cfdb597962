// The vertex stage the textured primitive groups share: position, colour and texture
// coordinate of the primitive system's 40-byte vertex, moved by the batch's matrix.
#include "PrimitiveBlock.glsl"

layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec4 inColour;
layout(location = 2) in vec2 inUV;

layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    PrimitiveUniforms u;
};

layout(location = 0) out vec4 colour;
layout(location = 1) out vec2 uv;

void main()
{
    gl_Position = u.transform * inPosition;
    colour = inColour;
    uv = inUV;
}
