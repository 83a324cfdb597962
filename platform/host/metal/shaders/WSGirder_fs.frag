#version 450
// WSGirder: the girder's texture in the additive colour's mix (green 0: flat, 1: lit), cut where
// the destruction surface has removed land at the fragment's world position and shaded by the
// damaged-land texture there. A placed girder's own stamp clears the removed land under it, so
// only a later hole cuts it.
#extension GL_GOOGLE_include_directive : require
#include "DamageBlock.glsl"
#include "GirderBlock.glsl"
layout(location = 0) in vec2 uv;
layout(location = 1) in vec2 worldPosition;
layout(set = 0, binding = 16) uniform sampler2D sTexture;
layout(set = 0, binding = 17) uniform sampler2D sDamage;
layout(set = 0, binding = 18) uniform sampler2D sDamagedLand;
layout(set = 0, binding = 10, std140) uniform GirderUniforms
{
    GIRDER_BLOCK
};
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 colour = texture(sTexture, uv);
    colour.rgb = mix(vec3(AdditiveColor.r), colour.rgb, AdditiveColor.g);
    float damage = DamageRemovedLand(texture(sDamage, DamageSurfaceUV(worldPosition)));
    colour.rgb = mix(colour.rgb, texture(sDamagedLand, uv).rgb, damage);
    colour.a *= 1.0 - damage;
    outColour = colour;
}
