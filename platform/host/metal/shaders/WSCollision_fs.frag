#version 450
// WSCollision: eight map pixels a texel of the 1024 x 4096 collision target, texel row r being
// map row r (the bottom of the world first) and bit i the pixel 8 x column + i. Red: solid, baked
// land (land info 0x80 or 0x40) that the destruction surface has not removed, or girder land.
// Green: where the surface removed land, which reveals what a building hid.
#extension GL_GOOGLE_include_directive : require
#include "DamageBlock.glsl"
layout(set = 0, binding = 16) uniform sampler2D sLandStateTexture;
layout(set = 0, binding = 17) uniform sampler2D sDRT;
layout(location = 0) out vec4 outColour;

void main()
{
    ivec2 texel = ivec2(gl_FragCoord.xy);
    uint solid = 0u;
    uint revealed = 0u;
    for (int i = 0; i < 8; ++i)
    {
        int column = texel.x * 8 + i;
        // One byte a pixel, which a one-channel texture reads in alpha.
        uint info = uint(texelFetch(sLandStateTexture, ivec2(column, texel.y), 0).a * 255.0 + 0.5);
        vec4 damage = texelFetch(sDRT, DamageSurfaceTexel(column, texel.y), 0);
        bool removed = DamageRemovedLand(damage) >= 0.5;
        bool girder = DamageGirderLand(damage) >= 0.5;
        if (((info & 0xC0u) != 0u && !removed) || girder)
            solid |= 1u << i;
        if (removed)
            revealed |= 1u << i;
    }
    outColour = vec4(float(solid) / 255.0, float(revealed) / 255.0, 0.0, 0.0);
}
