#version 450
// PS_Trans_Emis_Vtx_UVt: the emissive texture, its coordinate offset and scrolling in time,
// times the vertex colour.
layout(location = 0) in vec2 uv;
layout(location = 1) in vec4 colour;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    layout(offset = 64) vec4 Speed1Color;
    layout(offset = 80) vec4 UvoffsetColor;
    layout(offset = 96) float TimeTime;
};
layout(location = 0) out vec4 outColour;

void main()
{
    outColour = texture(Emissive1, uv + UvoffsetColor.xy + Speed1Color.xy * TimeTime) * colour;
}
