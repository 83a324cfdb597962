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

// The destruction surface (8192 x 4096, one texel a land pixel, world y up with its top row
// first in memory, cleared to 0): red, green and blue hold the land removed, alpha the girder
// land drawn. A hole lowers the girder land and a girder fills the hole under it, so where the
// two meet the later one wins.
float DamageRemovedLand(vec4 damage)
{
    return damage.r;
}

float DamageGirderLand(vec4 damage)
{
    return damage.a;
}

// The surface texel of map pixel (column, row), row 0 at the bottom of the world.
ivec2 DamageSurfaceTexel(int column, int row)
{
    return ivec2(column, 4095 - row);
}

// The surface coordinate of a world position.
vec2 DamageSurfaceUV(vec2 world)
{
    return vec2((world.x + 4096.0) / 8192.0, (2048.0 - world.y) / 4096.0);
}
