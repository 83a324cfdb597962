#version 450
// Font glyphs: the vertex colour where the font texture's alpha covers. The one-channel glyph
// page reads as white with its coverage in alpha, like the white glyphs of an RGBA font image.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveFragment.glsl"

void main()
{
    outColour = texture(texture0, uv) * colour;
}
