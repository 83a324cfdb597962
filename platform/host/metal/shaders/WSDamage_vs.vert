#version 450
// WSDamage: the template quad placed as the submission asks: an explosion scaled by its radius,
// a girder by its dimensions (the stamp's half length and half width), both turned by the angle (whole degrees) about the centre;
// occluders and damage shapes arrive in world positions.
#extension GL_GOOGLE_include_directive : require
#include "DamageBlock.glsl"
layout(location = 0) in vec4 inPosition;
layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    layout(offset = 0) mat4 ModelViewProj;
};
layout(set = 0, binding = 2, std140) uniform DamageUniforms
{
    DAMAGE_BLOCK
};
layout(location = 0) out vec2 uv;

void main()
{
    vec2 corner = inPosition.xy;
    vec2 world = corner;
    if (mode == 1 || mode == 5)
    {
        float turn = radians(float(angle));
        vec2 size = mode == 1 ? vec2(radius) : dimensions;
        vec2 scaled = corner * size;
        world = centerPosition.xy + vec2(scaled.x * cos(turn) - scaled.y * sin(turn),
                                         scaled.x * sin(turn) + scaled.y * cos(turn));
    }
    gl_Position = ModelViewProj * vec4(world, inPosition.z, 1.0);
    uv = corner * 0.5 + 0.5;
}
