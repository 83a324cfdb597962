// The 56-byte block of one damage submission, at buffer index 2 (vertex binding 2, fragment
// binding 10); the world-view-projection matrix stays at buffer index 1. Modes: 1 explosion,
// 2 occluder, 3 damage shape, 5 girder.
#define DAMAGE_BLOCK                                                                                \
    layout(offset = 0) vec3 centerPosition;                                                         \
    layout(offset = 12) float radius;                                                               \
    layout(offset = 16) vec2 dimensions;                                                            \
    layout(offset = 24) vec2 screenSpaceCentroid;                                                   \
    layout(offset = 32) vec2 DamageOMG_UVMult;                                                      \
    layout(offset = 40) float cutOut;                                                               \
    layout(offset = 44) float blastFade;                                                            \
    layout(offset = 48) int angle;                                                                  \
    layout(offset = 52) int mode;
