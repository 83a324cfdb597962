#version 450
// UI_Solid_Emis: the emissive texture, opaque.
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(location = 0) out vec4 outColour;

void main()
{
    outColour = vec4(texture(Emissive1, uv).rgb, 1.0);
}
