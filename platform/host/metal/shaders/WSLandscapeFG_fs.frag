#version 450
// WSLandscapeFG: the foreground tiles, cut where the damage surface has removed land.
#extension GL_GOOGLE_include_directive : require
#include "LandscapeFragment.glsl"
layout(set = 0, binding = 16) uniform sampler2D tileColour;
layout(set = 0, binding = 17) uniform sampler2D sDamage;

void main()
{
    vec4 colour = TileTexel(tileColour, uv);
    colour.a *= 1.0 - RemovedLand(sDamage);
    outColour = colour;
}
