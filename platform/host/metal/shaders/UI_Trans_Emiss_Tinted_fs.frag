#version 450
// UI_Trans_Emiss_Tinted: the emissive texture times the tint, faded towards the building-fade
// colour by its alpha. Buffer index 1 as the vertex stage sees it.
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    layout(offset = 64) vec4 BuildingfadeColor;
    layout(offset = 80) vec4 TintColor;
};
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 colour = texture(Emissive1, uv) * TintColor;
    colour.rgb = mix(colour.rgb, BuildingfadeColor.rgb, BuildingfadeColor.a);
    outColour = colour;
}
