#version 450
// OMG: position and texture coordinate (attribute 1); passes on the world position for the
// world-space mask Texture1.
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec2 inUV;
layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    layout(offset = 0) mat4 xWorldViewProjection;
    layout(offset = 64) mat4 xWorldView;
    layout(offset = 128) mat4 xViewI;
    layout(offset = 192) vec4 WorldSpaceDims;
};
layout(location = 0) out vec2 uv;
layout(location = 1) out vec2 world;

void main()
{
    gl_Position = xWorldViewProjection * inPosition;
    uv = inUV;
    world = (xViewI * (xWorldView * inPosition)).xy / max(WorldSpaceDims.xy, vec2(1.0));
}
