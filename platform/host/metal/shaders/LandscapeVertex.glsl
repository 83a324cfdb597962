// The vertex stage of the landscape shaders: the cell's 20-byte vertex (position, texture
// coordinate at 12, both in world units) through ModelViewProj; passes on the height above
// the water and the world position. The water level comes as the world's normalised water line,
// (level + 2048) / 4096, so the vertex height is measured on the same scale.
#extension GL_GOOGLE_include_directive : require
#include "LandscapeBlock.glsl"
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec2 inUV;
layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    LANDSCAPE_BLOCK
};
layout(location = 0) out vec2 uv;
layout(location = 1) out float aboveWater;
layout(location = 2) out vec2 worldPosition;

void main()
{
    gl_Position = ModelViewProj * inPosition;
    uv = inUV;
    aboveWater = (inPosition.y + 2048.0) / 4096.0 - waterHeight;
    worldPosition = inPosition.xy;
}
