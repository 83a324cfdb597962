#version 450
// Font glyphs: the glyph's coverage in the font texture, in the vertex colour.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveFragment.glsl"

void main()
{
    outColour = texture(texture0, uv) * colour;
}
