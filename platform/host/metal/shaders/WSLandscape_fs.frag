#version 450
// WSLandscape: the land tile over its back tile (where standard soil is on), cut where the damage
// surface has removed land, with the damaged-land texture along what is left; darker below the
// water line.
#extension GL_GOOGLE_include_directive : require
#include "LandscapeFragment.glsl"
layout(set = 0, binding = 16) uniform sampler2D tileColour;
layout(set = 0, binding = 17) uniform sampler2D sDamage;
layout(set = 0, binding = 18) uniform sampler2D sDamagedLand;
layout(set = 0, binding = 19) uniform sampler2D backTileColour;

void main()
{
    vec4 colour = TileTexel(tileColour, uv);
    if (StandardSoilEnabled != 0)
        colour = mix(TileTexel(backTileColour, uv), colour, colour.a);
    float damage = RemovedLand(sDamage);
    colour.rgb = mix(colour.rgb, texture(sDamagedLand, uv).rgb, damage * (1.0 - damage) * 4.0);
    colour.a *= 1.0 - damage;
    if (aboveWater < 0.0)
        colour.rgb *= 0.8;
    outColour = colour;
}
