// A creature calls the laser strike in a whole turn of the game's own turn logic: it takes the
// data set's "OMGStrike" row, confirms the cursor where it starts (straight above itself, at the
// top of the world) with "TargetSelect" through node 4, and the satellite charges, fires its
// beam at the facing's slant and leaves. The turn runs the same twice, inline and threaded, and the same from a save taken
// between the confirm and the beam, loaded into a world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/Strikes/LaserStrikeGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kCaller = 2; // team 1's first, who plays first
constexpr int kSelect = 362;
constexpr int kConfirm = 410;
constexpr int kFrames = 700;

const std::vector<Input>& LaserScript()
{
    static const std::vector<Input> script = {
        {kSelect, kSelectGun, 0, nullptr},
        {kConfirm, kPress, kNode_Gadget, "TargetSelect"},
        {kConfirm + 1, kRelease, kNode_Gadget, "TargetSelect"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int32_t healthAfter = 0;
    float beamWidth = 0.0f;  // the land cut's beam, from the row
    float beamLength = 0.0f;
    int charged = 0; // the first frame of the charge
    int done = 0;    // the first frame the strike was done after its charge
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                         true);
    for (const char* name : TargetHelper::kActionNames)
        if (FindInputAction(name) < 0)
            UserMan::RegisterAction(name, true, true);
    const uint32_t laser = GetEquipIndex("OMGStrike");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, laser, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, LaserScript(), [&] { r.Creature(kCaller)->RequestCurrentEquip(int32_t(laser), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const auto* gadget = dynamic_cast<const LaserStrikeGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(laser)));
        if (gadget != nullptr)
        {
            const int32_t phase = gadget->GetStrikeBlock().phase;
            if (trace.charged == 0 && phase == LaserStrikeGadget::kPhase_Charge)
                trace.charged = frame;
            if (trace.done == 0 && trace.charged != 0 && phase == LaserStrikeGadget::kPhase_Done)
            {
                trace.done = frame;
                trace.beamWidth = gadget->GetDamageShape().header.width;
                trace.beamLength = gadget->GetDamageShape().header.height;
            }
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.healthAfter = r.Creature(kCaller)->GetHealth();
    return trace;
}

TEST(LaserStrikeTurnTest, TheConfirmChargesFiresAndSendsTheSatelliteAwayWithTheRowsBeam)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.charged, kConfirm - 1) << "the confirm started the charge";
    ASSERT_GT(run.done, run.charged) << "the satellite fired and left";
    EXPECT_EQ(run.beamWidth, 60.0f);
    EXPECT_EQ(run.beamLength, 4000.0f);
}

TEST(LaserStrikeTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.done, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
    }
}

TEST(LaserStrikeTurnTest, ASaveBetweenTheConfirmAndTheBeamLoadsIntoAFreshWorldAndRunsOnFrameByFrame)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.charged, 0);
    for (const int at : {kConfirm - 5, plain.charged})
    {
        SCOPED_TRACE(at);
        GameSnapshot saved;
        const Trace first = RunTurn(false, {{at, &saved}});
        ASSERT_TRUE(saved.HoldsState());
        const Trace loaded = RunTurn(false, {}, &saved, at);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, first.endHash);
        EXPECT_EQ(loaded.healthAfter, first.healthAfter);
    }
}
} // namespace
