// What the landscape fragment stages share: their block, the building fades, and the land the
// destruction surface has removed at the fragment's world position.
#extension GL_GOOGLE_include_directive : require
#include "DamageBlock.glsl"
#include "LandscapeBlock.glsl"
layout(location = 0) in vec2 uv;
layout(location = 1) in float aboveWater;
layout(location = 2) in vec2 worldPosition;
layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    LANDSCAPE_BLOCK
};
layout(location = 0) out vec4 outColour;

// Building fade i (0 to 14).
float BuildingFade(int i)
{
    if (i < 2)
        return buildingFades0[i];
    if (i < 6)
        return buildingFades2[i - 2];
    if (i < 10)
        return buildingFades6[i - 6];
    return i < 14 ? buildingFades10[i - 10] : buildingFades14;
}

// A land tile's alpha byte carries the texel's land info above its coverage level (low three
// bits, 7 fully covered): the level is what the tile shows.
float TileCoverage(float alpha)
{
    return float(uint(alpha * 255.0 + 0.5) & 7u) / 7.0;
}

// A land tile's texel with its coverage as alpha.
vec4 TileTexel(sampler2D tile, vec2 at)
{
    vec4 texel = texture(tile, at);
    return vec4(texel.rgb, TileCoverage(texel.a));
}

float RemovedLand(sampler2D damage)
{
    return DamageRemovedLand(texture(damage, DamageSurfaceUV(worldPosition)));
}
