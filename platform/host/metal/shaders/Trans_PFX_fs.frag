#version 450
// Trans_PFX: the effect's texture times the particle's colour.
layout(location = 0) in vec2 uv;
layout(location = 1) in vec4 colour;
layout(set = 0, binding = 16) uniform sampler2D Diffuse1;
layout(location = 0) out vec4 outColour;

void main()
{
    outColour = texture(Diffuse1, uv) * colour;
}
