#version 450
// WSWater: the water colour and the reflected land, mixed by the Fresnel term of the two wave
// normals, the reflection shifted by the waves; fogged with the distance.
#extension GL_GOOGLE_include_directive : require
#include "WaterFragment.glsl"
layout(set = 0, binding = 16) uniform sampler2D _BumpMap;
layout(set = 0, binding = 17) uniform sampler2D _Fresnel;
layout(set = 0, binding = 18) uniform sampler2D _NormalMap;
layout(set = 0, binding = 19) uniform sampler2D _ReflectionTex;

void main()
{
    vec2 normal = (texture(_BumpMap, waves.xy).rg + texture(_NormalMap, waves.zw).rg) - 1.0;
    float fresnel = texture(_Fresnel, vec2(clamp(normal.x * 0.5 + 0.5, 0.0, 1.0), 0.5)).a;
    vec2 screen = gl_FragCoord.xy / vec2(textureSize(_ReflectionTex, 0)) + normal * 0.02;
    vec3 reflected = texture(_ReflectionTex, screen).rgb;
    outColour = FogAndEdge(mix(_WaterColor, reflected, fresnel));
}
