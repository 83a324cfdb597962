// The gadget-driven families in their shot world against the match's hot seat: the world's
// gadgets read the hot-seat flag from the match, so in the hot seat every press a gun or a swing
// makes is dropped and the wait gives up with its respond line; out of it the same candidate
// fires (a gun leaving its volley's other bullets for the test's end) and nothing hangs.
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

TEST(AIShotGenGun, InTheHotSeatTheWorldsPressesAreDroppedAndTheWaitLogsItsRespondLine)
{
    struct Row
    {
        const char* equip;
        const char* family; // the wait's log name
        bool gun;           // else a swing
        bool hotSeat;
        uint32_t stepsBeforeGivingUp; // steps of the world before the line, in the hot seat
        uint32_t extraBullets;        // out of it
    };
    const Row rows[] = {
        {"Uzi", "StartNextGunTest", true, false, 0, 2},
        {"Uzi", "StartNextGunTest", true, true, 1 + 201, 0},
        {"BaseballBat", "StartNextMeleeEquipTest", false, false, 0, 0},
        {"BaseballBat", "StartNextMeleeEquipTest", false, true, 201, 0},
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
        char line[192];
        std::snprintf(line, sizeof(line), "[%s] WARNING: Shot[%d] (%s) simulation hanged while waiting to respond!\n",
                      row.family, int32_t(started.shot.id), GetEquipName(equip));
        EXPECT_EQ(lines.Has(line), row.hotSeat);
        if (row.hotSeat)
        {
            float elapsed = 0.0f;
            for (uint32_t i = 0; i < row.stepsBeforeGivingUp; ++i)
                elapsed += kLogicStep;
            EXPECT_EQ(started.elapsed, elapsed);
            EXPECT_EQ(started.extraBullets, 0u) << "nothing fired";
        }
        else
        {
            EXPECT_FALSE(lines.Mentions("hanged")) << lines.all.back();
            EXPECT_GT(started.elapsed, 0.0f);
            EXPECT_EQ(started.extraBullets, row.extraBullets);
        }
        stats->SetInHotSeat(false);
    }
}
