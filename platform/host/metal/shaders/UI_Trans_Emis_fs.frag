#version 450
// UI_Trans_Emis: the emissive texture as it is, alpha included.
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D Emissive1;
layout(location = 0) out vec4 outColour;

void main()
{
    outColour = texture(Emissive1, uv);
}
