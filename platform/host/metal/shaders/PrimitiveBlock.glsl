// The primitive system's 176-byte uniform block, at buffer index 1 of both stages.
struct PrimitiveUniforms
{
    mat4 transform;
    vec4 effect;
    vec4 colourA;
    vec4 colourB;
    ivec2 texelOrigin;
    ivec2 edge0;
    ivec2 edge1;
    ivec2 quadOrigin;
    vec2 params;
    float shaderValue;
    float fxScalar1;
    float fxScalar0;
};
