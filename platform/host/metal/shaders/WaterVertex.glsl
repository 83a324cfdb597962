// The vertex stage of the water shaders: the surface's position through the model and
// view-projection matrices; two wave coordinates from the world position, the wave scales and
// offsets; the view-space z for the fog (negative in front of the camera, as the fog range is
// given) and the height for the edges.
#extension GL_GOOGLE_include_directive : require
#include "WaterBlock.glsl"
layout(location = 0) in vec4 inPosition;
layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    WATER_BLOCK
};
layout(location = 0) out vec4 waves;
layout(location = 1) out float depth;
layout(location = 2) out float height;

void main()
{
    vec4 world = ModelMatrix * inPosition;
    gl_Position = ViewProjM * world;
    waves = world.xyxy * _WaveScale4 + _WaveOffset;
    depth = (ViewMatrix * world).z;
    height = world.y;
}
