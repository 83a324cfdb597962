#version 450
// WSWaterLow: the water colour brightened by the Fresnel term of one wave normal; no reflection.
#extension GL_GOOGLE_include_directive : require
#include "WaterFragment.glsl"
layout(set = 0, binding = 16) uniform sampler2D _BumpMap;
layout(set = 0, binding = 17) uniform sampler2D _Fresnel;

void main()
{
    vec2 normal = texture(_BumpMap, waves.xy).rg * 2.0 - 1.0;
    float fresnel = texture(_Fresnel, vec2(clamp(normal.x * 0.5 + 0.5, 0.0, 1.0), 0.5)).a;
    outColour = FogAndEdge(mix(_WaterColor, vec3(1.0), fresnel * 0.5));
}
