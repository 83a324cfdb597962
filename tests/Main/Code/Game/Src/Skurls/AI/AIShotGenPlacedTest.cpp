// The candidates put down: a charge or mine only at a place next to an enemy within reach (a
// mine with no fuse), an Electromagnet or sentry gun at each place its payload fits with the
// place's gadget flags kept, and an animal sent both ways from every third place, a refused
// place giving way to the next.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AIShotGenWorldKit.h"
#include "Skurls/AI/AIMoveKind.h"

TEST(AIShotGenPlaced, AChargeGoesOnlyWhereAnEnemyStandsWithinReachAndAMineHasNoFuse)
{
    struct Row
    {
        const char* equip;
        bool noFuse;
    };
    for (const Row& row : {Row{"Mine", true}, Row{"Dynamite", false}})
    {
        SCOPED_TRACE(row.equip);
        AIShotGenWorldKit::World w;
        Skurl* enemy = w.Other(true);
        Skurl* friendly = w.Other(false);
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(friendly, nullptr);
        w.Place(w.Self()->GetWorldPosition());
        w.PlaceBeside(friendly, 10.0f);          // 1: a friend, not an enemy
        const int32_t far = w.PlaceBeside(enemy, 200.0f); // 2: beyond 1.2 x its reach
        const int32_t near = w.PlaceBeside(enemy, 12.0f); // 3: the one
        ASSERT_GT(1.2f * w.NodeAt(near).arrivalRadius, 12.0f);
        ASSERT_LT(1.2f * w.NodeAt(far).arrivalRadius, 200.0f);
        const uint32_t equip = GetEquipIndex(row.equip);
        ASSERT_FALSE(w.Next(equip));
        EXPECT_EQ(w.Shot().launchNode, near);
        EXPECT_EQ(w.Shot().targetEntity, enemy);
        EXPECT_EQ(w.Shot().targetPosition.x, enemy->GetWorldPosition().x);
        EXPECT_EQ(w.Shot().followUp, 1);
        if (row.noFuse)
        {
            EXPECT_EQ(w.Shot().fuseTime, 0.0f);
        }
        else
        {
            EXPECT_GT(w.Shot().fuseTime, 0.0f);
        }
        EXPECT_TRUE(w.Next(equip)) << "no place after it";
    }
}

TEST(AIShotGenPlaced, AMagnetKeepsEachPlacesGadgetFlags)
{
    AIShotGenWorldKit::World w;
    const XVector2f self = w.Self()->GetWorldPosition();
    w.Place(self);
    const int32_t second = w.Place({self.x + 20.0f, self.y});
    w.NodeAt(0).hazardBits = 0xffff;
    w.NodeAt(second).hazardBits = 0x803;
    const uint32_t magnet = GetEquipIndex("Electromagnet");
    std::vector<std::pair<int32_t, uint32_t>> tried;
    for (int i = 0; i < 4 && !w.Next(magnet); ++i)
        tried.push_back({w.Shot().launchNode, w.Shot().nodeFlags});
    EXPECT_EQ(tried, (std::vector<std::pair<int32_t, uint32_t>>{{0, 0x807}, {second, 0x803}}));
}

TEST(AIShotGenPlaced, ASentryGunTakesItsIdAtEachPlaceAndEndsWithNoPlace)
{
    AIShotGenWorldKit::World s;
    s.Place(s.Self()->GetWorldPosition());
    const uint32_t sentry = GetEquipIndex("SentryGun");
    ASSERT_FALSE(s.Next(sentry));
    EXPECT_EQ(s.Shot().launchNode, 0);
    EXPECT_NE(s.Shot().id, 0u);
    EXPECT_EQ(s.Shot().nodeFlags, 0u) << "the sentry keeps no flags";
    EXPECT_TRUE(s.Next(sentry));
    EXPECT_EQ(s.Shot().launchNode, -1);
}

TEST(AIShotGenPlaced, AnAnimalTriesBothFacingsThenJumpsThreePlacesARefusedPlaceGivingWay)
{
    AIShotGenWorldKit::World w;
    const XVector2f self = w.Self()->GetWorldPosition();
    for (int i = 0; i < 8; ++i)
        w.Place({self.x + 2.0f * float(i), self.y}, i == 3 ? uint32_t(kAIMove_FlyUp) : uint32_t(kAIMove_None));
    const uint32_t sheep = GetEquipIndex("Sheep");
    std::vector<std::pair<int32_t, int32_t>> tried;
    for (int i = 0; i < 10 && !w.Next(sheep); ++i)
    {
        tried.push_back({w.Shot().launchNode, w.Shot().facing});
        EXPECT_GE(w.Shot().animalFuse, 3.0f);
        EXPECT_LE(w.Shot().animalFuse, 6.0f);
        EXPECT_EQ(w.Shot().followUp, 1);
        EXPECT_EQ(w.Shot().power, 0.0f);
    }
    // Place 3 is a flight: 4 stands in for it, and the next jump counts from there.
    EXPECT_EQ(tried, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}, {4, 0}, {4, 1}, {7, 0}, {7, 1}}));
}
