// A creature fires the data set's cluster bomb from its launcher in a whole turn of the game's own
// turn logic, as it fires the bazooka: the bomb flies on its fuse, bursts through the explosion
// manager and releases the row's fragments through the payload manager; they go off where they
// strike, cut the land and hurt a creature. The turn runs the same twice, inline and with the
// collision step threaded, and the same from saves taken with the bomb and with its fragments in
// flight, each loaded into a world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "../PayloadTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Physics/PhysicsEntity.h"

using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kShooter = 0; // team 0's first
constexpr int kSelect = 362;
constexpr int kFire = 442;
// The creature holds the drawn launcher only once the use has begun: it aims while powering.
constexpr int kAimFrom = kFire + 2;
constexpr int kAimTo = kFire + 30;
constexpr int kPowerFrames = 40;
// Past the turn's end, when the damage the burst dealt is taken.
constexpr int kFrames = 900;

const std::vector<Input>& ClusterBombScript()
{
    // The volley's walk and jump first: the shooter lands where the volley's shooter fires from.
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlRight"},
        {152, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {153, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
        {352, kRelease, kNode_Skurl, "SkurlRight"},
        {kSelect, kSelectGun, 0, nullptr},
        {kAimFrom, kPress, kNode_Skurl, "SkurlUp"},
        {kAimFrom, kPress, kNode_Gadget, "SkurlUp"},
        {kAimTo, kRelease, kNode_Skurl, "SkurlUp"},
        {kAimTo, kRelease, kNode_Gadget, "SkurlUp"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + kPowerFrames, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    return script;
}

// The whole-turn round on the data set's rows, with the game's own payload manager.
struct ClusterBombRound
{
    explicit ClusterBombRound(bool threaded)
        : round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded,
                std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData")
    {
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        bomb = GetEquipIndex("ClusterBomb");
        // A calm turn: the bomb's path is the aim's and the power's alone.
        round.harness.physics->windScale = 0.0f;
    }
    RealTurnKit::Round round;
    HuxPtr<PayloadMan> payloads;
    uint32_t bomb = 0;
};

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int launched = 0; // the frame the launcher made the bomb
    uint32_t bomb = 0;
    int bombGone = 0;
    uint32_t fragments = 0; // alive as the bomb burst
    int fragmentsGone = 0;
    int explosions = 0;
    std::vector<LandCut> cuts;
    int32_t leastHealth = 100; // of every creature, at the end
};

uint32_t AliveFragments(PayloadMan& payloads)
{
    uint32_t alive = 0;
    for (uint32_t slot = 0; slot < payloads.GetPoolSize(kPayload_ClusterFragment); ++slot)
        alive += payloads.GetPooledPayload(kPayload_ClusterFragment, slot)->GetLifeState() ==
                         DestructibleEntity::kLife_Alive
                     ? 1
                     : 0;
    return alive;
}

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    ClusterBombRound b(threaded);
    RealTurnKit::Round& r = b.round;
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, b.bomb, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, ClusterBombScript(),
                   [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(b.bomb), true); });
    });
    Trace trace;
    BasePayload* bomb = b.payloads->GetPooledPayload(kPayload_ClusterBomb, 0);
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const ProjectileGadget* launcher =
            dynamic_cast<const ProjectileGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(b.bomb)));
        if (trace.launched == 0 && launcher != nullptr && launcher->GetLaunchBlock().lastPayload != 0)
        {
            trace.launched = frame;
            trace.bomb = launcher->GetLaunchBlock().lastPayload;
        }
        const bool bombAlive = bomb->GetLifeState() == DestructibleEntity::kLife_Alive;
        if (frame > kFire && trace.bombGone == 0 && !bombAlive && (trace.launched != 0 || load != nullptr))
        {
            trace.bombGone = frame;
            trace.fragments = AliveFragments(*b.payloads);
        }
        if (trace.fragments != 0 && trace.fragmentsGone == 0 && AliveFragments(*b.payloads) == 0)
            trace.fragmentsGone = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.explosions = r.explosions->triggered;
    for (const SeenLandCuts::Seen& seen : r.explosions->seen)
        trace.cuts.push_back(seen.cut);
    for (int32_t i = 0; i < 4; ++i)
        if (Skurl* creature = r.Creature(i))
            trace.leastHealth = creature->GetHealth() < trace.leastHealth ? creature->GetHealth() : trace.leastHealth;
    return trace;
}

TEST(ClusterBombTurnTest, TheLauncherThrowsTheBombWhoseFragmentsCutTheLandAndHurtACreature)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.launched, 0) << "the launcher made the bomb";
    EXPECT_EQ(run.bomb >> 8, kPayload_ClusterBomb);
    ASSERT_GT(run.bombGone, run.launched) << "its fuse ended";
    EXPECT_EQ(run.fragments, 5u) << "the row's five fragments";
    ASSERT_GT(run.fragmentsGone, run.bombGone) << "each went off where it struck";
    EXPECT_EQ(run.explosions, 6);
    size_t fragmentCuts = 0;
    for (const LandCut& cut : run.cuts)
        fragmentCuts += cut.radius == 20u ? 1 : 0;
    EXPECT_GE(fragmentCuts, 1u) << "fragments cut the land with their own row's gouge";
    EXPECT_LT(run.leastHealth, 100) << "a creature was hurt";
}

TEST(ClusterBombTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.fragmentsGone, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
        EXPECT_EQ(again.leastHealth, first.leastHealth);
    }
}

TEST(ClusterBombTurnTest, SavesWithTheBombAndWithItsFragmentsInFlightLoadIntoAWorldBuiltAfresh)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.fragmentsGone, plain.bombGone + 2);
    const std::map<int, const char*> points = {{plain.launched + 5, "the bomb in flight"},
                                               {plain.bombGone + 2, "the fragments in flight"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace& first, const Trace& loaded) {
            EXPECT_EQ(loaded.fragmentsGone, first.fragmentsGone);
            EXPECT_EQ(loaded.leastHealth, first.leastHealth);
        });
}
} // namespace
