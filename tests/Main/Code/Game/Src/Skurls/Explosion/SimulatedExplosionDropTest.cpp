// An explosion that names a computer player's simulation world which is not there (never made, or
// gone with its trial) goes to that world's physics alone: in a whole turn of the game's own turn
// logic, such a blast at a creature's feet reaches none of the real world's bodies (none reports a
// simulated hit to the computer player's judge, none is hurt or moved), cuts no land and keeps
// nothing pending; the dropped explosion is logged once however many follow.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>

#include "../GameTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Match/Flow/TurnLogic.h"

using namespace WholeTurnKit;

namespace
{
// The computer player's judge, counting what the physics tells it of simulated blasts.
class CountingShots : public AIShotMan
{
public:
    void OnSimulatedExplosion(const ExplosionDesc&) override { ++explosions; }
    void OnSimulatedExplosionHit(const ExplosionDesc&, DestructibleEntity*) override { ++hits; }
    int explosions = 0;
    int hits = 0;
};

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(SimulatedExplosionDropTest, ABlastOfAWorldThatIsNotThereReachesNothingOfTheRealWorld)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()));
    r.Open();
    for (int frame = 0; frame < 400 && r.state() != TurnLogic::kMainState_InTurn; ++frame)
        r.Frame();
    ASSERT_EQ(r.state(), TurnLogic::kMainState_InTurn);
    Skurl* target = r.Creature(2);
    ASSERT_NE(target, nullptr);
    for (int frame = 0; frame < 30; ++frame)
        r.Frame();
    const XVector2f before = target->GetLandscapePosition();
    const int32_t health = target->GetHealth();
    GameTestKit::Log().text.clear();
    auto judge = std::make_unique<CountingShots>();
    // World 3 was never made; 99 is past every world; -2 is no world at all.
    for (const int32_t world : {3, 3, AISimulationManager::kMaxSimulations + 83, -2})
    {
        ASSERT_EQ(AISimulationManager::GetPhysicsMan(3), nullptr);
        ExplosionDesc blast;
        blast.SetPosition({before.x, before.y + 4.0f});
        blast.landGougeRadius = 30.0f;
        blast.shockRangeMin = 0.0f;
        blast.shockRangeMax = 40.0f;
        blast.shockDamageNear = blast.shockDamageFar = 60.0f;
        blast.pushRangeMin = 0.0f;
        blast.pushRangeMax = 40.0f;
        blast.pushForceNear = blast.pushForceFar = 8.0f;
        blast.attackerTeam = 1;
        blast.attackerCreature = 110;
        blast.SetSimulationIndex(world);
        blast.ComputeRadius();
        r.explosions->TriggerExplosion(blast);
    }
    for (int frame = 0; frame < 10; ++frame)
        r.Frame();
    EXPECT_EQ(judge->explosions, 0) << "the real world's physics never saw it";
    EXPECT_EQ(judge->hits, 0) << "no real body reported a simulated hit";
    EXPECT_EQ(target->GetPendingDamage(), 0) << "no damage reached the real creature";
    EXPECT_EQ(target->GetHealth(), health);
    const XVector2f after = target->GetLandscapePosition();
    EXPECT_EQ(std::bit_cast<uint32_t>(after.x), std::bit_cast<uint32_t>(before.x)) << "nor did a push";
    EXPECT_EQ(std::bit_cast<uint32_t>(after.y), std::bit_cast<uint32_t>(before.y));
    EXPECT_TRUE(r.explosions->seen.empty()) << "no land was cut";
    EXPECT_EQ(Count(GameTestKit::Log().text, "simulation world"), 1u) << GameTestKit::Log().text;
}
} // namespace
