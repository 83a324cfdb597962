#version 450
// PP_Sepia: the screen turned towards its sepia tone by the effect mode (x, 0 to 1), tinted by
// the tint colour's alpha, and darkened by the vignette's red channel by the vignette alpha.
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D sScreen;
layout(set = 0, binding = 17) uniform sampler2D sVignette;
layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    layout(offset = 0) vec4 fSepiaColour;
    layout(offset = 16) vec4 fTintColour;
    layout(offset = 32) vec4 fEffectMode;
    layout(offset = 48) float fVignetteAlpha;
};
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 colour = texture(sScreen, uv);
    float luminance = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    colour.rgb = mix(colour.rgb, luminance * fSepiaColour.rgb, clamp(fEffectMode.x, 0.0, 1.0));
    colour.rgb = mix(colour.rgb, colour.rgb * fTintColour.rgb, fTintColour.a);
    colour.rgb *= mix(1.0, texture(sVignette, uv).r, fVignetteAlpha);
    outColour = colour;
}
