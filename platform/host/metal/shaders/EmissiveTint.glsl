// The fragment block of the tinted emissive shaders at buffer index 1: tint and opacity after the
// matrix, then the texture-coordinate animation of the UVt kinds.
layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    layout(offset = 64) vec4 TintcolourColor;
    layout(offset = 80) vec4 OpacitycolourColor;
#ifdef ANIMATED_UV
    layout(offset = 96) vec4 UvoffsetColor;
    layout(offset = 112) vec4 Speed1Color;
    layout(offset = 128) float TimeTime;
#endif
};
