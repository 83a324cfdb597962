#version 450
// OMG: Texture0, its alpha masked by the world-space mask Texture1.
layout(location = 0) in vec2 uv;
layout(location = 1) in vec2 world;
layout(set = 0, binding = 16) uniform sampler2D Texture0;
layout(set = 0, binding = 17) uniform sampler2D Texture1;
layout(location = 0) out vec4 outColour;

void main()
{
    vec4 colour = texture(Texture0, uv);
    colour.a *= texture(Texture1, world).a;
    outColour = colour;
}
