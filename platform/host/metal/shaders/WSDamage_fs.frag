#version 450
// WSDamage: how much land a submission takes away: an explosion all of it within the cut-out
// (the falloff) of its size, the rim texture's alpha from there to the size and nothing beyond;
// an occluder and a girder all of it, a damage shape what the occluder surface (scaled to the
// screen by DamageOMG_UVMult) leaves. The blends write it as the surface's channels say.
#extension GL_GOOGLE_include_directive : require
#include "DamageBlock.glsl"
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D sOccluderSurface;
layout(set = 0, binding = 17) uniform sampler2D sRim;
layout(set = 0, binding = 10, std140) uniform DamageUniforms
{
    DAMAGE_BLOCK
};
layout(location = 0) out vec4 outColour;

void main()
{
    float amount = 1.0;
    if (mode == 1)
    {
        float rim = texture(sRim, uv).a;
        float reach = length(uv - 0.5) * 2.0;
        amount = reach < cutOut ? 1.0 : (reach < 1.0 ? rim * (1.0 - blastFade) : 0.0);
    }
    else if (mode == 3)
        // The one-channel occluder target reads its value in alpha.
        amount = 1.0 - texture(sOccluderSurface, gl_FragCoord.xy * DamageOMG_UVMult).a;
    outColour = vec4(amount);
}
