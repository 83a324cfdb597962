#version 450
// Silhouettes: the shape of the texture's alpha, filled with the effect colour.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveFragment.glsl"

void main()
{
    outColour = vec4(u.effect.rgb, u.effect.a * texture(texture0, uv).a);
}
