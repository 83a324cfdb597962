// A health crate's amount, from the two places a match names one (a mission script's "Spawn
// Crate" with its custom ammunition, and a crate the match description places on the landscape),
// taken by the turn's creature in a round of the game's own turn logic on the data set: no amount
// wraps on the way, and the creature is healed up to its maximum and never past it, whatever the
// amount; an amount of 0 heals the match's crate value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "CrateTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/EventSystem/ES_CrateSpawnerFunction.h"
#include "Skurls/Landscape/LandscapeObjectMan.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/ES_GenericArg.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kWounded = 40;
constexpr uint8_t kCrateValue = 25;

enum class From
{
    Script,
    Landscape,
};

struct Case
{
    uint32_t amount;
    From from;
};

struct HealthRound
{
    HealthRound()
        : round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false, SchemeTestKit::BundleScripts())
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetCrateHealthValue(kCrateValue);
        MatchSpec::EndEdit();
        // The round's crate manager reads the data set's tuning: made again once its scripts are
        // mounted and the match is described, as the round logic makes it.
        TaskMan::DetachChild(round.harness.root.Get(), round.harness.crates.Get());
        crates = round.harness.MakeCrates();
        objects = round.harness.Attach<LandscapeObjectMan>(CLSID_LandscapeObjectMan);
    }
    ~HealthRound()
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetNumCrates(0);
        MatchSpec::EndEdit();
    }

    // The crate the case names, on the floor beside the turn's creature.
    BaseCrate* Spawn(const Case& c, const XVector2f& world)
    {
        if (c.from == From::Landscape)
        {
            MatchSpec::BeginEdit();
            MatchSpec::SetNumCrates(1);
            MatchSpec::SetCrate(0, world, false, BaseCrate::kCrate_Health, 0, c.amount, false, false);
            MatchSpec::EndEdit();
            const uint32_t before = crates->CountActiveCrates();
            objects->SpawnCrates();
            EXPECT_EQ(crates->CountActiveCrates(), before + 1);
            return LastHealthCrate();
        }
        ES_CrateSpawnerFunction spawner;
        for (const ES_GenericArg& argument : spawner.GetArguments())
        {
            const std::string name = static_cast<const char*>(argument.m_Name);
            if (name == "CrateType")
                *static_cast<int32_t*>(argument.m_pValue) = int32_t(BaseCrate::kCrate_Health);
            else if (name == "Position")
                *static_cast<XVector2f*>(argument.m_pValue) = world;
            else if (name == "Parachute")
                *static_cast<bool*>(argument.m_pValue) = false;
            else if (name == "Contents")
                *static_cast<int32_t*>(argument.m_pValue) = 0;
            else if (name == "CustomAmmo")
                *static_cast<uint32_t*>(argument.m_pValue) = c.amount;
        }
        return static_cast<BaseCrate*>(spawner.Spawn());
    }
    BaseCrate* LastHealthCrate() const
    {
        BaseCrate* found = nullptr;
        for (uint32_t i = 0; i < 20; ++i)
            if (BaseCrate* crate = crates->GetPooledCrate(BaseCrate::kCrate_Health, i); crate != nullptr && crate->IsActive())
                found = crate;
        return found;
    }

    RealTurnKit::Round round;
    HuxPtr<CollisionMasks> masks = CrateTestKit::UseShippedMasks();
    CrateMan* crates = nullptr;
    HuxPtr<LandscapeObjectMan> objects;
};

class HealthCrateAmountTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(HealthCrateAmountTest, TheTurnsCreatureIsHealedUpToItsMaximumAndNeverPastIt)
{
    const Case c = GetParam();
    HealthRound h;
    RealTurnKit::Round& r = h.round;
    ASSERT_NE(h.crates, nullptr);
    r.Open();
    for (int frame = 0; frame < 400 && r.state() != TurnLogic::kMainState_InTurn; ++frame)
        r.Frame();
    ASSERT_EQ(r.state(), TurnLogic::kMainState_InTurn);
    Skurl* creature = r.Current();
    ASSERT_NE(creature, nullptr);
    const XVector2f world = creature->GetWorldPosition();
    // Beyond the creature's own reach: the test hands it over.
    BaseCrate* crate = h.Spawn(c, {world.x + 80.0f, world.y + 10.0f});
    ASSERT_NE(crate, nullptr);
    // A crate the match places keeps the alliance its record names: one of that alliance takes it.
    for (int32_t i = 0; i < 4 && crate->GetAllianceIndex() != -1 &&
                        creature->GetAllianceIndex() != crate->GetAllianceIndex();
         ++i)
        creature = r.Creature(i);
    ASSERT_TRUE(crate->GetAllianceIndex() == -1 || creature->GetAllianceIndex() == crate->GetAllianceIndex())
        << "crate alliance " << crate->GetAllianceIndex() << ", creature " << creature->GetAllianceIndex();
    const int32_t maximum = creature->GetMaxHealth();
    ASSERT_GT(maximum, kWounded + int32_t(kCrateValue));
    creature->SetHealth(kWounded);
    ASSERT_TRUE(h.crates->CollectCrate(creature, crate, true));
    const int64_t healed = c.amount == 0 ? kWounded + int64_t(kCrateValue) : kWounded + int64_t(c.amount);
    EXPECT_EQ(creature->GetHealth(), int32_t(healed < maximum ? healed : maximum));
    EXPECT_GT(creature->GetHealth(), kWounded) << "a crate never hurts";
}

INSTANTIATE_TEST_SUITE_P(Amounts, HealthCrateAmountTest,
                         ::testing::Values(Case{0, From::Script}, Case{100, From::Script},
                                           Case{2147483647u, From::Script}, Case{4294967295u, From::Script},
                                           Case{0, From::Landscape}, Case{100, From::Landscape},
                                           Case{2147483647u, From::Landscape}, Case{4294967295u, From::Landscape}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.from == From::Script ? "Script" : "Landscape") +
                                    std::to_string(info.param.amount);
                         });
} // namespace
