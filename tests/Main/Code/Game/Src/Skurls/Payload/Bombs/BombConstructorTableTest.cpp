// The fifteen fragmenting, super banana and homing classes as the payload manager builds them at
// the start of a round, by class id from its pool table: each pool's size, recycling and class,
// the class's parent, source equipment and the missile settings its constructor (or, for the
// homing pair, its initialisation) wrote.
#include <gtest/gtest.h>

#include "../MissileTestKit.h"
#include "Skurls/Payload/Bombs/FragmentingPayloads.h"
#include "Skurls/Payload/Bombs/HomingMissilePayloads.h"
#include "Skurls/Payload/Bombs/SuperBananaPayloads.h"
#include "Skurls/Physics/Collision/CollisionMask.h"

using MissileTestKit::MissileRound;

namespace
{
// Three collision masks that differ by few bits: kB has 0x8000 where kA has 0x20, and kC is kA
// without 0x200. They serve in both the detonate and the extra column, so a mask in the wrong
// column is as much a mismatch as a wrong mask.
constexpr uint32_t kA = 0xC473E;
constexpr uint32_t kB = 0xCC71E;
constexpr uint32_t kC = 0xC453E;
constexpr uint32_t kRoll = MissilePayload::kOrient_Rolling;
constexpr uint32_t kAlong = MissilePayload::kOrient_AlongFlight;
constexpr uint32_t kNone = MissilePayload::kOrient_None;
constexpr uint32_t kDown = 8;

// One expected payload class. The rows are filled by position and most members are plain integers,
// so a member added or moved here must be moved in every row too; the compiler would accept many a
// swapped pair.
struct Row
{
    uint32_t kind;
    const char* name;
    // A function and not a class pointer, so the class object is asked for while the test runs and
    // not while the table is being initialised.
    HuxClass* (*parent)();
    uint32_t equip;
    int32_t group;
    uint32_t orientation;
    uint32_t impact;
    // 1 for the payloads that chain others when they explode. The fragments have 0, and so does
    // the plain homing missile, while the homing clustile has 1.
    uint32_t chain;
    // Compared with GetCollideMask, and the next member with GetExtraCollideGroups. In these rows
    // one of the two is 0, except for the static mortar, which has kA and 0x8000 as well.
    uint32_t detonate;
    uint32_t extra;
    uint32_t sides;
    uint32_t pool;
};

// The parent is the direct one, so several rows name something other than the missile: the Mk2 and
// vase fragments come from the cluster fragment, the homing clustile from the homing missile, and
// the vase from the dynamite. The vase is also alone in having group 13 and no orientation.
const Row kRows[] = {
    {kPayload_ClusterBomb, "ClusterBombPayload", &MissilePayload::GetStaticClass, 2, 12, kRoll, 2, 1, 0, kA, kDown, 1},
    {kPayload_ClusterFragment, "ClusterFragmentPayload", &MissilePayload::GetStaticClass, 57, 12, kRoll, 2, 0, kB, 0,
     0, 12},
    {kPayload_ClusterFragmentMk2, "ClusterFragmentMk2Payload", &ClusterFragmentPayload::GetStaticClass, 60, 12, kRoll,
     2, 0, kB, 0, 0, 12},
    {kPayload_MingVaseFragment, "MingVaseFragmentPayload", &ClusterFragmentPayload::GetStaticClass, 63, 12, kRoll, 2,
     0, kB, 0, 0, 12},
    {kPayload_BananaBomb, "BananaBombPayload", &MissilePayload::GetStaticClass, 3, 12, kRoll, 2, 1, 0, kB, 0, 1},
    {kPayload_BananaFragment, "BananaFragmentPayload", &MissilePayload::GetStaticClass, 58, 12, kRoll, 2, 0, kA, 0, 0,
     6},
    {kPayload_Mortar, "MortarPayload", &MissilePayload::GetStaticClass, 56, 12, kRoll, 2, 1, kA, 0, kDown, 1},
    {kPayload_MortarFragment, "MortarFragmentPayload", &MissilePayload::GetStaticClass, 59, 12, kAlong, 2, 0, kA, 0, 0,
     15},
    {kPayload_StaticMortar, "StaticMortarPayload", &MissilePayload::GetStaticClass, 73, 12, kAlong, 2, 1, kA, 0x8000,
     kDown, 3},
    {kPayload_StaticMortarFragment, "StaticMortarFragmentPayload", &MissilePayload::GetStaticClass, 74, 12, kAlong, 2,
     0, kC, 0, 0, 15},
    {kPayload_MingVase, "MingVasePayload", &DynamitePayload::GetStaticClass, 47, 13, kNone, 2, 1, 0, kB, kDown, 1},
    {kPayload_SuperBananaBomb, "SuperBananaBombPayload", &MissilePayload::GetStaticClass, 42, 12, kRoll, 2, 1, 0, kB, 0,
     1},
    {kPayload_SuperBananaFragment, "SuperBananaFragmentPayload", &MissilePayload::GetStaticClass, 62, 12, kRoll, 2, 0,
     0, kB, 0, 6},
    {kPayload_HomingMissile, "HomingMissilePayload", &MissilePayload::GetStaticClass, 22, 12, kRoll, 1, 0, kA, 0, kDown,
     1},
    {kPayload_HomingClustile, "HomingClustilePayload", &HomingMissilePayload::GetStaticClass, 41, 12, kRoll, 1, 1, kA,
     0, kDown, 1},
};

TEST(BombConstructorTableTest, EachClassIsMadeByItsPoolWithTheSettingsOfItsRow)
{
    // One round serves all the rows, since starting it builds the pools. Nothing is launched, so
    // the values read are those from construction and initialisation, not from a deployment.
    MissileRound r;
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.name);
        // An assertion, because the loop below visits as many slots as the row says and must not
        // go past the pool's end.
        ASSERT_EQ(r.payloads().GetPoolSize(row.kind), row.pool);
        EXPECT_TRUE(r.payloads().IsPoolRecyclable(row.kind));
        // Each slot holds an object of its own, so each is checked, not just the first.
        for (uint32_t slot = 0; slot < row.pool; ++slot)
        {
            MissilePayload* made = r.Pooled(row.kind, slot);
            ASSERT_NE(made, nullptr);
            EXPECT_STREQ(SnapshotClassName(made->GetClass()), row.name);
            // Class objects are compared by address, and one level up only: a clustile derived
            // straight from the missile would fail here.
            EXPECT_EQ(made->GetClass()->GetParent(), row.parent());
            EXPECT_EQ(made->GetKind(), row.kind);
            // The slot sits in the low eight bits under the kind: the last of the 15 mortar
            // fragments has kind << 8 | 14.
            EXPECT_EQ(made->GetHandle(), row.kind << 8 | slot);
            EXPECT_EQ(made->GetSourceEquip(), row.equip);
            EXPECT_EQ(made->GetCollisionGroup(), row.group);
            ASSERT_NE(made->GetCollisionMask(), nullptr);
            EXPECT_EQ(made->GetCollisionMask()->GetWidth(), 14) << "mask 3, the 14 by 10 box";
            EXPECT_EQ(made->GetCollisionMask()->GetHeight(), 10);
            EXPECT_EQ(made->GetOrientationMode(), row.orientation);
            EXPECT_EQ(made->GetImpactMode(), row.impact);
            EXPECT_EQ(made->GetChainOnExplosion(), row.chain);
            EXPECT_EQ(made->GetCollideMask(), row.detonate);
            EXPECT_EQ(made->GetExtraCollideGroups(), row.extra);
            EXPECT_EQ(made->GetBounceSides(), row.sides);
        }
    }
}

TEST(BombConstructorTableTest, TheHomingPairSinkIntoTheOceanAndVehiclesAndTakeTheirTuningFromTheRowWhenItHasIt)
{
    struct Case
    {
        const char* keys;
        float speed;
        float seek;
        float ignore;
    };
    // The second case changes all three numbers from those of the first, so a key that was not
    // read would show as the first case's value.
    const Case cases[] = {{"", 32.0f, 1.5f, 1.0f},
                          {"HomingMaxSpeed = 20; HomingSeekFactor = 0.5; HomingDistIgnore = 4; ", 20.0f, 0.5f, 4.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // Both kinds get the same keys, each in a row of its own name.
        MissileRound r({{"HomingMissile", c.keys}, {"HomingClustile", c.keys}});
        for (const uint32_t kind : {kPayload_HomingMissile, kPayload_HomingClustile})
        {
            // One cast does for both kinds, because the clustile's class derives from the homing
            // missile's.
            HomingMissilePayload* homing = r.Pooled<HomingMissilePayload>(kind);
            ASSERT_NE(homing, nullptr);
            // Two bits, 0x40000 and 0x8000, expected in both cases: the tuning keys do not touch
            // the mask.
            EXPECT_EQ(homing->GetMissileBlock().sinkingMask, 0x48000u);
            EXPECT_EQ(homing->GetMaxSpeed(), c.speed);
            EXPECT_EQ(homing->GetSeekFactor(), c.seek);
            EXPECT_EQ(homing->GetIgnoreDistance(), c.ignore);
            EXPECT_NE(homing->GetTrailSound(), nullptr) << "a real-world missile carries its trail sound";
        }
    }
}
} // namespace
