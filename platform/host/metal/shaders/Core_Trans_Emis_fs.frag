#version 450
// Core_Trans_Emis: the emissive texture tinted, its alpha scaled by the opacity's.
#extension GL_GOOGLE_include_directive : require
#include "EmissiveTint.glsl"
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 colour = texture(Emissive1, uv) * TintcolourColor;
    colour.a *= OpacitycolourColor.a;
    outColour = colour;
}
