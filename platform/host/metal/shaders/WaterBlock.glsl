// The uniforms of the water shaders at buffer index 1 (vertex binding 1, fragment binding 9).
// The fog colour starts at 236, where a vec3 of this layout cannot: it is read as three floats.
#define WATER_BLOCK                                                                                 \
    layout(offset = 0) mat4 ModelMatrix;                                                            \
    layout(offset = 64) mat4 ViewProjM;                                                             \
    layout(offset = 128) mat4 ViewMatrix;                                                           \
    layout(offset = 192) vec4 _WaveScale4;                                                          \
    layout(offset = 208) vec4 _WaveOffset;                                                          \
    layout(offset = 224) vec3 _WaterColor;                                                          \
    layout(offset = 236) float fogColorR;                                                           \
    layout(offset = 240) float fogColorG;                                                           \
    layout(offset = 244) float fogColorB;                                                           \
    layout(offset = 248) float fogStart;                                                            \
    layout(offset = 252) float fogEnd;                                                              \
    layout(offset = 256) float waterLevel;                                                          \
    layout(offset = 260) float frontLevel;
