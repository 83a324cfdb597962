// Fall damage as the creature takes it when a fall ends against the land: the amount by speed
// and armed level, the damage slot, and with fall damage off the end of the current creature's
// turn instead. What the reaction asks of the turn is queued and applied after it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{

// The rule written out: trunc(excess x level x (min + (max - min) t^2)) + 1.
int32_t Expected(float v, int32_t level)
{
    const float excess = v - 8.67f;
    if (!(excess > 1e-9f) || level < 1)
        return 0;
    float t = (v - 9.0f) / (20.0f - 9.0f);
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return int32_t(excess * float(level) * (0.002f + (0.07f - 0.002f) * t * t)) + 1;
}

struct Row
{
    const char* what;
    float v;
    int32_t level;
    int32_t side;
    bool on;
    bool current;
    int32_t damage;
    bool turnEnds;
};
} // namespace

TEST(SkurlFallDamageTest, TheAmountTheSlotAndTheTurnsEnd)
{
    const float justAbove = std::nextafter(8.67f, 100.0f);
    const Row rows[] = {
        {"at the minimum speed", 8.67f, 50, 3, true, true, 0, false},
        {"just above it", justAbove, 50, 3, true, true, 1, false},
        {"12 at level 50", 12.0f, 50, 3, true, false, Expected(12.0f, 50), false},
        {"12 at level 100", 12.0f, 100, 3, true, false, Expected(12.0f, 100), false},
        {"25, beyond the top", 25.0f, 50, 3, true, false, Expected(25.0f, 50), false},
        {"moving up into a roof", 12.0f, 50, 1, true, false, Expected(12.0f, 50), false},
        {"against a wall", 12.0f, 50, 2, true, false, 0, false},
        {"disarmed", 12.0f, 0, 3, true, true, 0, false},
        {"off: the current creature's turn ends", 12.0f, 50, 3, false, true, 0, true},
        {"off: another creature's does not", 12.0f, 50, 3, false, false, 0, false},
        {"off, too slow to hurt: nothing", 8.0f, 50, 3, false, true, 0, false},
    };
    EXPECT_EQ(rows[2].damage, 2);
    EXPECT_EQ(rows[4].damage, 58);
    CreatureWorld w;
    SyncTrace trace;
    NetGame::SetSyncLog(&trace);
    int32_t id = 0;
    for (const Row& row : rows)
    {
        Describe(4, true, row.on);
        HuxPtr<Skurl> s = w.Creature(id++ % 8, {FixtureLand::kFloorX, 100.0f});
        s->SetState(kSkurlState_Prawning);
        s->SkurlBlock().fallDamageLevel = row.level;
        s->SetIsCurrent(row.current);
        s->SetVelocityXY(0.0f, row.side == 1 ? -row.v : row.v);
        w.ender->SetResult(kFlowResult_None);
        trace.lines.clear();
        s->OnCollide(w.world.land.Get(), row.side);
        // Nothing reaches the turn during the reaction.
        EXPECT_EQ(s->GetPendingDamageInSlot(0), 0) << row.what;
        EXPECT_EQ(w.ender->GetResult(), kFlowResult_None) << row.what;
        s->ApplyQueuedServices();
        EXPECT_EQ(s->GetPendingDamageInSlot(0), row.damage) << row.what;
        EXPECT_EQ(s->GetPendingDamageInSlot(1), 0) << row.what;
        // Damage to the current creature ends its turn as the damage is added.
        const bool hurtCurrent = row.current && row.damage >= 1;
        std::vector<std::string> expected;
        if (row.turnEnds)
            expected.push_back("SignalTurnEnd(Skurl::collide_main) " + std::to_string(s->GetSkurlIndex()));
        if (hurtCurrent)
            expected.push_back("SignalTurnEnd(Skurl::AddPendingDamage) " + std::to_string(s->GetSkurlIndex()));
        EXPECT_EQ(w.ender->GetResult(), row.turnEnds || hurtCurrent ? kFlowResult_Over : kFlowResult_None)
            << row.what;
        EXPECT_EQ(trace.lines, expected) << row.what;
        // The bounce speech goes with a damaging fall, fall damage on or off.
        const bool hurt = row.side != 2 && Expected(row.v, row.level) != 0;
        EXPECT_EQ((s->GetSkurlBlock().speech[1] & Skurl::kSpeechB_Bounce) != 0, hurt) << row.what;
    }
    NetGame::SetSyncLog(nullptr);
}

TEST(SkurlFallDamageTest, AFastFallArmsTheLevelAndCurlsTheCreatureUp)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    s->SetPositionXY(FixtureLand::kFloorX, -600.0f);
    s->StorePreviousState();
    bool prawned = false;
    for (int i = 0; i < 400 && s->GetPendingDamage() == 0; ++i)
    {
        w.Frame();
        prawned = prawned || s->GetState() == kSkurlState_Prawning;
        if (s->GetVelocity().y >= 8.67f && s->GetState() != kSkurlState_Standing)
        {
            EXPECT_EQ(s->GetFallDamageLevel(), 50) << i;
        }
    }
    EXPECT_TRUE(prawned);
    EXPECT_GT(s->GetPendingDamage(), 1) << "the landing hurt, applied by the frame";
    w.Frames(200);
    EXPECT_EQ(s->GetFallDamageLevel(), 0) << "standing again disarms";
    EXPECT_EQ(s->GetState(), kSkurlState_Standing);
}
