// The gadget-driven families in their shot world against the match's hot seat, where the
// computer player does most of its first thinking: the hot seat holds the real creature only, so
// in it and out of it the same candidate fires in its world (a gun leaving its volley's other
// bullets for the test's end) and nothing hangs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "AIShotGenWorldKit.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
using AIShotGenWorldKit::World;

// A gun of three bullets that aims anywhere on its side, its ray not cast (no range).
constexpr const char* kSmallGun = "Gadget = { AimAngleHelper = { Wedges = { W = { Dir = \"MinToMax\"; Min = 0.0; "
                                  "Max = 180.0; } } } NumBullets = 3; DelayBetweenBullets = 0.1; "
                                  "DeploymentLimit = 1; ShockRangeMin = 2; ShockRangeMax = 12; ShockDamageMin = 5; "
                                  "ShockDamageMax = 15; LandGougeRadius = 16; }";
} // namespace

TEST(AIShotGenGun, InTheHotSeatAndOutOfItTheWorldsPressesFireTheCandidate)
{
    struct Row
    {
        const char* equip;
        bool gun; // else a swing
        bool hotSeat;
        uint32_t extraBullets;
    };
    const Row rows[] = {
        {"Uzi", true, false, 2},
        {"Uzi", true, true, 2},
        {"BaseballBat", false, false, 0},
        {"BaseballBat", false, true, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.equip) + (row.hotSeat ? " in the hot seat" : " out of it"));
        World w(row.gun ? std::vector<std::pair<const char*, std::string>>{{row.equip, kSmallGun}}
                        : std::vector<std::pair<const char*, std::string>>{});
        const uint32_t equip = GetEquipIndex(row.equip);
        Skurl* enemy = w.Other(true);
        ASSERT_NE(enemy, nullptr);
        if (row.gun)
        {
            const XVector2f at = w.Self()->GetWorldPosition();
            w.Place(at);
            w.shots->AddTarget(enemy, {at.x + 150.0f, at.y + 40.0f});
        }
        else
            w.PlaceBeside(enemy, -12.0f);
        BaseTurnStats* stats = BaseTurnStats::GetInstance();
        ASSERT_NE(stats, nullptr);
        stats->SetInHotSeat(row.hotSeat);
        AIShotGenWorldKit::Lines lines;
        ASSERT_FALSE(w.Next(equip));
        ASSERT_EQ(w.shots->started.size(), 1u);
        const AIShotGenWorldKit::Started& started = w.shots->started[0];
        EXPECT_FALSE(lines.Mentions("hanged"));
        EXPECT_GT(started.elapsed, 0.0f) << "fired in its world";
        EXPECT_EQ(started.extraBullets, row.extraBullets);
        EXPECT_EQ(stats->IsInHotSeat(), row.hotSeat) << "the trial leaves the match's hot seat as it was";
        stats->SetInHotSeat(false);
    }
}
