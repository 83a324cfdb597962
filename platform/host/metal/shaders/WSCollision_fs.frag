#version 450
// WSCollision: the land-state texture, with what the damage render target has removed cut away.
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D sLandStateTexture;
layout(set = 0, binding = 17) uniform sampler2D sDRT;
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 land = texture(sLandStateTexture, uv);
    land.a *= 1.0 - texture(sDRT, uv).a;
    outColour = land;
}
