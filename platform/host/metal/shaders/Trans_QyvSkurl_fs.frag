#version 450
// Trans_QyvSkurl: a creature's texture, the parts Texture0 masks (red channel) tinted towards
// the team tint by the tint opacity's alpha.
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(set = 0, binding = 17) uniform sampler2D Texture0;
layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    layout(offset = 64) vec4 SkurltintopacityColor;
    layout(offset = 80) vec4 SkurltintColor;
};
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 colour = texture(Emissive1, uv);
    float mask = texture(Texture0, uv).r * SkurltintopacityColor.a;
    colour.rgb = mix(colour.rgb, colour.rgb * SkurltintColor.rgb, mask);
    outColour = colour;
}
