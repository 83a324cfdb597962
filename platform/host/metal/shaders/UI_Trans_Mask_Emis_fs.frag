#version 450
// UI_Trans_Mask_Emis: a one-channel mask: white, as opaque as the texture's red channel.
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(location = 0) out vec4 outColour;

void main()
{
    outColour = vec4(1.0, 1.0, 1.0, texture(Emissive1, uv).r);
}
