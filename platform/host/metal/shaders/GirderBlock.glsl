// The 64-byte block of one girder in the shared girder buffer, at buffer index 2 (vertex binding
// 2, fragment binding 10); the world-view-projection matrix stays at buffer index 1.
#define GIRDER_BLOCK                                                                                \
    layout(offset = 0) vec3 centerPosition;                                                         \
    layout(offset = 12) float angle;                                                                \
    layout(offset = 16) vec4 AdditiveColor;                                                         \
    layout(offset = 32) vec2 dimensions;                                                            \
    layout(offset = 40) vec2 uvMultiplier;                                                          \
    layout(offset = 48) float waterHeight;
