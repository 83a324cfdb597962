// The data set's flame thrower and gas grenade in whole turns of the game's own turn logic:
// the creature takes the row and fires; the projectile gadget pours flames through the game's
// payload manager, whose holes reach the explosion manager's land cuts and which hurt the
// creature standing in front with a pause between hits; the grenade's burst releases poison
// clouds that poison a creature, which then loses health at the next turn's end. Each runs the
// same twice, inline and threaded, and from a save taken mid-burn or mid-cloud loaded into a
// world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Payload/FirePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PoisonPayload.h"
#include "Skurls/Snapshot/GameSnapshot.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kShooter = 2; // team 1's first, who plays first
constexpr int32_t kVictim = 0;  // team 0's first, placed in front of it
constexpr int kSelect = 132;
constexpr int kFire = 200;
constexpr int kHold = 10;
constexpr float kGap = 60.0f;

std::vector<RealTurnKit::Placement> Close()
{
    std::vector<RealTurnKit::Placement> placements = RealTurnKit::DefaultPlacements();
    placements[2].at = {kStartX + kGap, float(kFloorTop)};
    return placements;
}

std::vector<Input> FireScript(int hold)
{
    return {{kSelect, kSelectGun, 0, nullptr},
            {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
            {kFire + hold, kRelease, kNode_Gadget, "SkurlFireWeapon"}};
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int flames = 0;                 // the most flames alive at once
    std::vector<int> hurtFrames;    // frames at which the victim's pending damage grew
    std::vector<LandCut> cuts;
    bool poisoned = false;
    int clouds = 0;                 // the most clouds alive at once
    std::vector<int32_t> health;    // the victim's health at each frame
};

uint32_t Alive(PayloadMan& payloads, uint32_t kind)
{
    uint32_t alive = 0;
    for (uint32_t slot = 0; slot < payloads.GetPoolSize(kind); ++slot)
        alive += payloads.GetPooledPayload(kind, slot)->GetLifeState() == DestructibleEntity::kLife_Alive ? 1 : 0;
    return alive;
}

Trace RunTurn(const char* row, int hold, int frames, bool threaded, const std::map<int, GameSnapshot*>& saves = {},
              GameSnapshot* load = nullptr, int loadFrame = 0)
{
    RealTurnKit::Round r(Close(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    HuxPtr<PayloadMan> payloads;
    {
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    r.harness.physics->windScale = 0.0f;
    const uint32_t equip = GetEquipIndex(row);
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, equip, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    Skurl* shooter = r.Creature(kShooter);
    Skurl* victim = r.Creature(kVictim);
    const std::vector<Input> script = FireScript(hold);
    r.EndInputFrames([&] { SendInputs(frame, script, [&] { shooter->RequestCurrentEquip(int32_t(equip), true); }); });
    Trace trace;
    int32_t pending = victim->GetPendingDamage();
    bool cutShort = false;
    for (; frame < frames;)
    {
        // Once the shot is out and done with, the turn is cut short so that its end comes soon.
        if (!cutShort && frame > kFire + 400 && r.state() == TurnLogic::kMainState_InTurn)
        {
            r.ender->SetResult(kFlowResult_Over);
            cutShort = true;
        }
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        trace.flames = std::max(trace.flames, int(Alive(*payloads, kPayload_FlameThrower)));
        trace.clouds = std::max(trace.clouds, int(Alive(*payloads, kPayload_Poison)));
        if (victim->GetPendingDamage() > pending)
            trace.hurtFrames.push_back(frame);
        pending = victim->GetPendingDamage();
        trace.poisoned = trace.poisoned || victim->IsPoisoned();
        trace.health.push_back(victim->GetHealth());
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    for (const SeenLandCuts::Seen& seen : r.explosions->seen)
        trace.cuts.push_back(seen.cut);
    return trace;
}

constexpr int kBurnFrames = kFire + 300;
constexpr int kGasFrames = kFire + 1200;

TEST(FireAndGasTurnTest, TheFlameThrowerPoursFlamesThatBurnHolesAndHurtWithPauses)
{
    const Trace run = RunTurn("FlameThrower", kHold, kBurnFrames, false);
    EXPECT_GT(run.flames, 5) << "a stream of flames";
    // The data set's burn radii are 6, 5, 4, 3: holes of twice those.
    int holes = 0;
    for (const LandCut& cut : run.cuts)
        holes += cut.radius == 12 || cut.radius == 10 || cut.radius == 8 || cut.radius == 6 ? 1 : 0;
    EXPECT_GT(holes, 0) << "the flames' holes reached the land";
    ASSERT_GE(run.hurtFrames.size(), 2u) << "the creature in front was hurt more than once";
    // Each flame pauses between hits; many flames hurt in turn, so some hits come close, but
    // never all at once.
    EXPECT_LT(run.hurtFrames.size(), size_t(run.flames) * 10);
}

TEST(FireAndGasTurnTest, AGasGrenadesCloudsPoisonACreatureWhichLosesHealthAtTheTurnsEnd)
{
    const Trace run = RunTurn("GasGrenade", 2, kGasFrames, false);
    EXPECT_GT(run.clouds, 0) << "the burst released clouds";
    ASSERT_TRUE(run.poisoned);
    ASSERT_FALSE(run.health.empty());
    EXPECT_LT(run.health.back(), 100) << "the turn's end took the poison";
}

TEST(FireAndGasTurnTest, BothTurnsRunTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
        for (const char* row : {"FlameThrower", "GasGrenade"})
        {
            SCOPED_TRACE(testing::Message() << row << (threaded ? " threaded" : " inline"));
            const int frames = std::string(row) == "GasGrenade" ? kFire + 500 : kBurnFrames;
            const int hold = std::string(row) == "GasGrenade" ? 2 : kHold;
            const Trace first = RunTurn(row, hold, frames, threaded);
            const Trace again = RunTurn(row, hold, frames, threaded);
            EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
            EXPECT_EQ(again.endHash, first.endHash);
            EXPECT_EQ(again.hurtFrames, first.hurtFrames);
        }
}

TEST(FireAndGasTurnTest, SavesMidBurnAndMidCloudLoadIntoAFreshWorldAndRunOnAlike)
{
    struct Row
    {
        const char* row;
        int hold;
        int frames;
        int save;
    };
    const Row rows[] = {{"FlameThrower", kHold, kBurnFrames, kFire + 90}, {"GasGrenade", 2, kFire + 500, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.row);
        int save = row.save;
        if (save == 0)
        {
            // Mid-cloud: some frames after the first cloud is out.
            const Trace probe = RunTurn(row.row, row.hold, row.frames, false);
            ASSERT_GT(probe.clouds, 0);
            save = kFire + 300;
        }
        GameSnapshot saved;
        const Trace first = RunTurn(row.row, row.hold, row.frames, false, {{save, &saved}});
        ASSERT_TRUE(saved.HoldsState());
        const Trace loaded = RunTurn(row.row, row.hold, row.frames, false, {}, &saved, save);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, save), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, first.endHash);
    }
}
} // namespace
