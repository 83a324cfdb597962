#version 450
// Effect quads: the tinted texture blended towards effect colour A by scalar 0, with effect
// colour B added in proportion to scalar 1.
#extension GL_GOOGLE_include_directive : require
#include "PrimitiveFragment.glsl"

void main()
{
    vec4 base = texture(texture0, uv) * colour;
    vec3 tinted = mix(base.rgb, u.colourA.rgb, u.fxScalar0) + u.colourB.rgb * u.fxScalar1;
    outColour = vec4(tinted, base.a);
}
