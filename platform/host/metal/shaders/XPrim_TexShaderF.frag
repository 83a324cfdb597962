#version 450
// Textured primitives: texture 0 tinted by the vertex colour.
layout(location = 0) in vec4 colour;
layout(location = 1) in vec2 uv;

layout(set = 0, binding = 16) uniform sampler2D texture0;

layout(location = 0) out vec4 outColour;

void main()
{
    outColour = texture(texture0, uv) * colour;
}
