#version 450
// PS_Trans_Emis_UVt: as PS_Trans_Emis, the texture coordinate offset and scrolling in time.
#extension GL_GOOGLE_include_directive : require
#define ANIMATED_UV
#include "EmissiveTint.glsl"
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 colour = texture(Emissive1, uv + UvoffsetColor.xy + Speed1Color.xy * TimeTime) * TintcolourColor;
    colour.a *= OpacitycolourColor.a;
    outColour = colour;
}
