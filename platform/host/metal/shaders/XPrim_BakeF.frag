#version 450
// Bake quads: the texture in the vertex colour.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveFragment.glsl"

void main()
{
    outColour = texture(texture0, uv) * colour;
}
