#version 450
// FinalPass: the composed land surface onto the screen.
layout(location = 0) in vec2 uv;
layout(set = 0, binding = 16) uniform sampler2D sLand;
layout(location = 0) out vec4 outColour;

void main()
{
    outColour = texture(sLand, uv);
}
