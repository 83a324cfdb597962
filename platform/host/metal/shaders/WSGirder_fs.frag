#version 450
// WSGirder: the girder's texture in the additive colour's mix (green 0: flat, 1: lit), cut where
// the damage surface has removed land and shaded by the damaged-land texture there.
#extension GL_GOOGLE_include_directive : require
#include "DamageBlock.glsl"
#include "GirderBlock.glsl"
layout(location = 0) in vec2 uv;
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
    vec2 screen = gl_FragCoord.xy / vec2(textureSize(sDamage, 0));
    float damage = DamageRemovedLand(texture(sDamage, screen));
    colour.rgb = mix(colour.rgb, texture(sDamagedLand, uv).rgb, damage);
    colour.a *= 1.0 - damage;
    outColour = colour;
}
