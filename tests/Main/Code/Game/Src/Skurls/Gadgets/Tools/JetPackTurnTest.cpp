// A creature flies the jet pack in a whole turn of the game's own turn logic: it takes the data
// set's "Jetpack" row, takes off with "SkurlFireWeapon" through node 4, holds "SkurlUp" on its own
// node and rises until the scheme's fuel is out, then the use completes and it falls back. The
// turn runs the same twice, inline and with the collision step threaded, and the same from a
// save taken while flying, loaded into a world built afresh.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/Tools/JetPackGadget.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSpec.h"

using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kFlyer = 0; // team 0's first
constexpr int kSelect = 362;
constexpr int kTakeOff = 372;
constexpr int kThrust = 380;
constexpr int kFrames = 760;
constexpr uint8_t kFuel = 20;

const std::vector<Input>& FlightScript()
{
    static const std::vector<Input> script = {
        {kSelect, kSelectGun, 0, nullptr},
        {kTakeOff, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kTakeOff + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
        {kThrust, kPress, kNode_Skurl, "SkurlUp"},
        {kFrames - 10, kRelease, kNode_Skurl, "SkurlUp"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    float startY = 0.0f; // world y as it takes off (up is positive)
    float highestY = 0.0f;
    int flying = 0;   // the first frame in flight
    int stopped = 0;  // the first frame the use is done
    float fuelAtStop = -1.0f;
    XVector2f end{0.0f, 0.0f};
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                         true);
    const uint32_t jetpack = GetEquipIndex("Jetpack");
    r.Open();
    MatchSpec::BeginEdit();
    MatchSpec::SetJetPackFuel(kFuel);
    MatchSpec::SetJetPackInfiniteFuel(false);
    MatchSpec::EndEdit();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, jetpack, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, FlightScript(), [&] { r.Creature(kFlyer)->RequestCurrentEquip(int32_t(jetpack), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        Skurl* creature = r.Creature(kFlyer);
        const float y = creature->GetWorldPosition().y;
        if (frame == kTakeOff)
            trace.startY = trace.highestY = y;
        if (frame > kTakeOff && y > trace.highestY)
            trace.highestY = y;
        const auto* gadget = dynamic_cast<const JetPackGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(jetpack)));
        if (gadget != nullptr)
        {
            const uint32_t state = gadget->GetJetPackBlock().state;
            if (trace.flying == 0 && state == JetPackGadget::kState_Flying)
                trace.flying = frame;
            if (trace.flying != 0 && trace.stopped == 0 && state == JetPackGadget::kState_Done)
            {
                trace.stopped = frame;
                trace.fuelAtStop = gadget->GetJetPackBlock().fuel;
            }
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.end = r.Creature(kFlyer)->GetWorldPosition();
    return trace;
}

TEST(JetPackTurnTest, ACreatureTakesOffRisesOnTheSchemesFuelAndStopsWhenItIsOut)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.flying, kSelect) << "the press through node 4 took off";
    ASSERT_GT(run.stopped, kThrust) << "the fuel ran out within the turn";
    EXPECT_EQ(run.fuelAtStop, 0.0f);
    EXPECT_GT(run.highestY, run.startY + 20.0f) << "the up thrust lifted it";
}

TEST(JetPackTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.stopped, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
    }
}

TEST(JetPackTurnTest, ASaveWhileFlyingLoadsIntoAFreshWorldAndRunsOnFrameByFrame)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.stopped, kThrust);
    const int at = kThrust + 15;
    GameSnapshot saved;
    const Trace first = RunTurn(false, {{at, &saved}});
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(false, {}, &saved, at);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.stopped, first.stopped);
    EXPECT_EQ(std::bit_cast<uint32_t>(loaded.end.y), std::bit_cast<uint32_t>(first.end.y));
}

// A creature killed outright in the air, its jet pack running on infinite fuel: its death (health
// gone, the death the turn logic starts) ends the flight as sinking does, the use completes and the
// turn goes on to its end instead of waiting out its clock with a dead creature's jet pack aloft.
TEST(JetPackTurnTest, ACreatureKilledWhileFlyingEndsItsFlightAndTheTurnGoesOn)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                         std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", true);
    const uint32_t jetpack = GetEquipIndex("Jetpack");
    r.Open();
    MatchSpec::BeginEdit();
    MatchSpec::SetJetPackInfiniteFuel(true);
    MatchSpec::EndEdit();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, jetpack, 3);
    int frame = 0;
    r.EndInputFrames([&] {
        SendInputs(frame, FlightScript(), [&] { r.Creature(kFlyer)->RequestCurrentEquip(int32_t(jetpack), true); });
    });
    constexpr int kKill = kThrust + 30;
    int flying = 0, dead = 0, done = 0, turnOver = 0;
    for (; frame < kKill + 600 && turnOver == 0;)
    {
        if (frame == kKill)
        {
            ASSERT_NE(flying, 0) << "in flight when it dies";
            Skurl* creature = r.Creature(kFlyer);
            creature->SetHealth(0);
            r.skurls->StartDeath(kFlyer);
        }
        r.Frame();
        ++frame;
        const auto* gadget = dynamic_cast<const JetPackGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(jetpack)));
        const uint32_t state = gadget != nullptr ? gadget->GetJetPackBlock().state : 0u;
        if (flying == 0 && state == JetPackGadget::kState_Flying)
            flying = frame;
        if (frame > kKill && dead == 0 && r.Creature(kFlyer)->IsDead())
            dead = frame;
        if (dead != 0 && done == 0 && state == JetPackGadget::kState_Done)
            done = frame;
        if (frame > kKill && r.state() != TurnLogic::kMainState_InTurn)
            turnOver = frame;
    }
    ASSERT_GT(dead, kKill) << "the death ran its course";
    EXPECT_GT(done, 0) << "the dead creature's flight ended";
    EXPECT_LE(done, dead + 2);
    EXPECT_GT(turnOver, kKill) << "the turn went on without waiting for its clock";
    EXPECT_LT(turnOver, kKill + 600);
}
} // namespace
