#version 450
// WSLandscapeBG: the background tiles, darker than the land in front, faded by the first
// building fade.
#extension GL_GOOGLE_include_directive : require
#include "LandscapeFragment.glsl"
layout(set = 0, binding = 16) uniform sampler2D tileColour;

void main()
{
    vec4 colour = TileTexel(tileColour, uv);
    colour.rgb *= 0.6;
    colour.a *= 1.0 - BuildingFade(0);
    outColour = colour;
}
