#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "XMath/XVector.h"

namespace
{
// A table as the game's code writes them, read at compile time.
constexpr XVector2f kCorners[] = {XVector2f(-1.0f, -1.0f), {1.0f, -1.0f}, XVector2f{1.0f, 1.0f}};
static_assert(kCorners[0].x == -1.0f && kCorners[1].x == 1.0f && kCorners[2].y == 1.0f);
constexpr XVector4b kPacked(1, -2, 3, -4);
static_assert(kPacked.y == -2 && kPacked.w == -4);

// Records and unions that hold vectors stay plain and keep their default constructors.
struct Particle
{
    XVector3f position;
    XVector3s cell;
};
union Lane
{
    XVector4f floats;
    XVector4s shorts;
    uint8_t bytes[16];
};
static_assert(std::is_trivially_copyable_v<Particle> && std::is_standard_layout_v<Particle>);
static_assert(std::is_trivially_default_constructible_v<Lane> && sizeof(Lane) == 16);
static_assert(std::is_aggregate_v<Particle>);
} // namespace

TEST(XVectorTest, BothConstructionFormsAndValueInitialisation)
{
    const XVector3f parenthesised(1.5f, -2.0f, 3.25f);
    const XVector3f braced{1.5f, -2.0f, 3.25f};
    EXPECT_EQ(std::memcmp(&parenthesised, &braced, sizeof(XVector3f)), 0);

    // Value initialisation zeroes, nested too, as aggregates did.
    const XVector4f zero{};
    const Particle particle{};
    EXPECT_EQ(zero.x + zero.y + zero.z + zero.w, 0.0f);
    EXPECT_EQ(particle.position.z, 0.0f);
    EXPECT_EQ(particle.cell.x, 0);

    // A record of vectors still takes nested braces.
    const Particle made{{1.0f, 2.0f, 3.0f}, {4, 5, 6}};
    EXPECT_EQ(made.position.y, 2.0f);
    EXPECT_EQ(made.cell.z, 6);
}

TEST(XVectorTest, TheLayoutIsTheComponentsInOrder)
{
    const XVector4s shorts(1, -1, 0x1234, -32768);
    int16_t raw[4];
    std::memcpy(raw, &shorts, sizeof(raw));
    EXPECT_EQ(raw[0], 1);
    EXPECT_EQ(raw[1], -1);
    EXPECT_EQ(raw[2], 0x1234);
    EXPECT_EQ(raw[3], -32768);

    Lane lane{};
    lane.floats = XVector4f(1.0f, 2.0f, 3.0f, 4.0f);
    float floats[4];
    std::memcpy(floats, lane.bytes, sizeof(floats));
    EXPECT_EQ(floats[3], 4.0f);
}
