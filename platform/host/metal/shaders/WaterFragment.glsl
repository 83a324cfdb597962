// What the water fragment stages share: their block, and the fog and edge fade of a colour.
#extension GL_GOOGLE_include_directive : require
#include "WaterBlock.glsl"
layout(location = 0) in vec4 waves;
layout(location = 1) in float depth;
layout(location = 2) in float height;
layout(set = 0, binding = 9, std140) uniform FragmentBlock
{
    WATER_BLOCK
};
layout(location = 0) out vec4 outColour;

vec4 FogAndEdge(vec3 colour)
{
    // The range runs from fogStart to fogEnd in view z, away from the camera (fogEnd the more
    // negative); an empty range gives no fog.
    float range = fogEnd - fogStart;
    float fog = abs(range) < 1e-5 ? 0.0 : clamp((depth - fogStart) / range, 0.0, 1.0);
    colour = mix(colour, vec3(fogColorR, fogColorG, fogColorB), fog);
    // Opaque below the front level, clear at the water level.
    float alpha = clamp((waterLevel - height) / max(waterLevel - frontLevel, 1e-5), 0.0, 1.0);
    return vec4(colour, alpha);
}
