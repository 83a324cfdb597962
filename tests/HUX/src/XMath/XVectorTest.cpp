#include <gtest/gtest.h>

#include <cstring>
#include <new>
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

namespace
{
// A record as the game's keeps them: vectors as members and in arrays, value-initialised by its
// own member initialisers.
struct Track
{
    XVector3f points[4]{};
    XVector2s cells[3] = {};
    XVector4b flags{};
};
} // namespace

// Value initialisation zeroes arrays of vectors, partly braced arrays past their last given
// element, members and vectors made with new, whatever the memory held before.
TEST(XVectorTest, ArraysMembersAndNewValueInitialiseToZero)
{
    alignas(Track) unsigned char storage[sizeof(Track)];
    std::memset(storage, 0xA5, sizeof(storage));
    const Track* track = new (storage) Track();
    for (const XVector3f& p : track->points)
        EXPECT_TRUE(p.x == 0.0f && p.y == 0.0f && p.z == 0.0f);
    for (const XVector2s& c : track->cells)
        EXPECT_TRUE(c.x == 0 && c.y == 0);
    EXPECT_TRUE(track->flags.x == 0 && track->flags.w == 0);

    std::memset(storage, 0xA5, sizeof(storage));
    const XVector3f* made = new (storage) XVector3f();
    EXPECT_TRUE(made->x == 0.0f && made->y == 0.0f && made->z == 0.0f);

    const XVector3f partly[4] = {XVector3f(1.0f, 2.0f, 3.0f), {4.0f, 5.0f, 6.0f}};
    EXPECT_EQ(partly[1].z, 6.0f);
    EXPECT_TRUE(partly[2].x == 0.0f && partly[3].z == 0.0f);
}

// A vector is given all its components or none: a shorter list would leave the rest to chance.
static_assert(!std::is_constructible_v<XVector3f, float, float>);
static_assert(!std::is_constructible_v<XVector4s, int16_t>);
static_assert(sizeof(Track) == 48 + 12 + 4);
