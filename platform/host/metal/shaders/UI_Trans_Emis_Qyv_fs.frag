#version 450
// UI_Trans_Emis_Qyv: the emissive texture times the world-space overlay Texture0 (the world's
// size in WorldSpaceDims), fogged from the fog start to the fog end (FogparamsColor x and y)
// towards the fog colour, then faded towards the building-fade colour by its alpha.
#extension GL_GOOGLE_include_directive : require
#include "QyvBlock.glsl"
layout(location = 0) in vec2 uv;
layout(location = 1) in vec2 world;
layout(location = 2) in float depth;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(set = 0, binding = 17) uniform sampler2D Texture0;
layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    QYV_BLOCK
};
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 colour = texture(Emissive1, uv);
    colour.rgb *= texture(Texture0, world / max(WorldSpaceDims.xy, vec2(1.0))).rgb;
    float span = max(FogparamsColor.y - FogparamsColor.x, 1e-5);
    float fog = clamp((depth - FogparamsColor.x) / span, 0.0, 1.0) * FogcolorColor.a;
    colour.rgb = mix(colour.rgb, FogcolorColor.rgb, fog);
    colour.rgb = mix(colour.rgb, BuildingfadeColor.rgb, BuildingfadeColor.a);
    outColour = colour;
}
