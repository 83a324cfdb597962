#version 450
// UI_Trans_Emis_Qyv: position and texture coordinate (attribute 1); passes on the world position
// (for the world-space overlay) and the view-space depth (for the fog).
#extension GL_GOOGLE_include_directive : require
#include "QyvBlock.glsl"
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec2 inUV;
layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    QYV_BLOCK
};
layout(location = 0) out vec2 uv;
layout(location = 1) out vec2 world;
layout(location = 2) out float depth;

void main()
{
    vec4 view = xWorldView * inPosition;
    gl_Position = xWorldViewProjection * inPosition;
    uv = inUV;
    world = (xViewI * view).xy;
    depth = -view.z;
}
