#version 450
// WSGirder: the template quad (-1..1 each way) scaled to the girder's dimensions (half length and
// half width: the girder is twice each), turned by its angle (radians) about its centre; the
// girder's image is stretched once along it (its sampling clamps). Passes on the world position
// for the destruction surface.
#extension GL_GOOGLE_include_directive : require
#include "GirderBlock.glsl"
layout(location = 0) in vec4 inPosition;
layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    layout(offset = 0) mat4 ModelViewProj;
};
layout(set = 0, binding = 2, std140) uniform GirderUniforms
{
    GIRDER_BLOCK
};
layout(location = 0) out vec2 uv;
layout(location = 1) out vec2 worldPosition;

void main()
{
    vec2 scaled = inPosition.xy * dimensions;
    vec2 world = centerPosition.xy + vec2(scaled.x * cos(angle) - scaled.y * sin(angle),
                                          scaled.x * sin(angle) + scaled.y * cos(angle));
    gl_Position = ModelViewProj * vec4(world, centerPosition.z, 1.0);
    uv = inPosition.xy * 0.5 + 0.5;
    worldPosition = world;
}
