#version 450
// World silhouettes: texture 0 in the vertex colour, masked by the alpha of texture 1.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveFragment.glsl"

layout(set = 0, binding = 17) uniform sampler2D texture1;

void main()
{
    vec4 base = texture(texture0, uv) * colour;
    outColour = vec4(base.rgb, base.a * texture(texture1, uv).a);
}
