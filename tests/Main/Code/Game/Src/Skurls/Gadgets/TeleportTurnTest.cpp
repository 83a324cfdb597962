// A creature teleports in a whole turn of the game's own turn logic: it takes the data set's
// "Teleport" row, steers the cursor up and left through node 4, confirms with "TargetSelect",
// waits out the row's delays parked outside the world, and lands below the point. The turn runs
// the same twice, inline and with the collision step threaded, and the same from saves taken
// while it targets and while it is parked, each loaded into a world built afresh.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Gadgets/TeleportGadget.h"

using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kTeleporter = 0; // team 0's first
constexpr int kSelect = 362;
constexpr int kSteerFrom = 372;
constexpr int kSteerTo = 402; // 30 updates: 0.3 + ... + 6.0, then ten at 6.0: 123 units
constexpr int kConfirm = 410;
constexpr int kFrames = 900;
constexpr float kSteered = 123.0f;

const std::vector<Input>& TeleportScript()
{
    static const std::vector<Input> script = {
        {kSelect, kSelectGun, 0, nullptr},
        {kSteerFrom, kPress, kNode_Gadget, "TargetLeft"},
        {kSteerFrom, kPress, kNode_Gadget, "TargetUp"},
        {kSteerTo, kRelease, kNode_Gadget, "TargetLeft"},
        {kSteerTo, kRelease, kNode_Gadget, "TargetUp"},
        {kConfirm, kPress, kNode_Gadget, "TargetSelect"},
        {kConfirm + 1, kRelease, kNode_Gadget, "TargetSelect"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    XVector2f start{0.0f, 0.0f};  // the creature's world position as it takes the row
    XVector2f target{0.0f, 0.0f}; // the confirmed point
    XVector2f end{0.0f, 0.0f};
    int parked = 0; // the first frame it waits outside the world
    int landed = 0; // the frame the gadget's use was done
    bool died = false;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                         true);
    for (const char* name : TargetHelper::kActionNames)
        if (FindInputAction(name) < 0)
            UserMan::RegisterAction(name, true, true);
    const uint32_t teleport = GetEquipIndex("Teleport");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, teleport, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, TeleportScript(),
                   [&] { r.Creature(kTeleporter)->RequestCurrentEquip(int32_t(teleport), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        Skurl* creature = r.Creature(kTeleporter);
        trace.died = trace.died || creature->IsDead();
        const auto* gadget = dynamic_cast<const TeleportGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(teleport)));
        if (frame == kSelect + 1)
            trace.start = creature->GetWorldPosition();
        if (gadget != nullptr)
        {
            const uint32_t phase = gadget->GetTeleportBlock().phase;
            if (trace.parked == 0 && phase == TeleportGadget::kPhase_Away)
                trace.parked = frame;
            if (phase >= TeleportGadget::kPhase_WindUp && trace.landed == 0)
                trace.target = {gadget->GetTeleportBlock().target[0], gadget->GetTeleportBlock().target[1]};
            if (trace.landed == 0 && trace.parked != 0 && phase == TeleportGadget::kPhase_Done)
                trace.landed = frame;
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.end = r.Creature(kTeleporter)->GetWorldPosition();
    return trace;
}

TEST(TeleportTurnTest, ACreatureSteersTheCursorConfirmsAndLandsBelowThePoint)
{
    const Trace run = RunTurn(false);
    EXPECT_NEAR(run.target.x, run.start.x - kSteered, 0.01f) << "steered left through node 4";
    EXPECT_NEAR(run.target.y, run.start.y + kSteered, 0.01f) << "and up";
    ASSERT_GT(run.parked, kConfirm) << "the row's delays ran";
    ASSERT_GT(run.landed, run.parked);
    EXPECT_NEAR(run.end.x, run.target.x, 1.0f) << "placed at the point, then fell straight down";
    EXPECT_LE(run.end.y, run.target.y);
    EXPECT_FALSE(run.died) << "parked far outside the world, it reads no map and does not die";
}

TEST(TeleportTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.landed, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
    }
}

TEST(TeleportTurnTest, SavesWhileTargetingAndWhileParkedLoadIntoAFreshWorldAndRunOnFrameByFrame)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.parked, 0);
    for (const int at : {kSteerFrom + 10, plain.parked + 10})
    {
        SCOPED_TRACE(at);
        GameSnapshot saved;
        const Trace first = RunTurn(false, {{at, &saved}});
        ASSERT_TRUE(saved.HoldsState());
        const Trace loaded = RunTurn(false, {}, &saved, at);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, first.endHash);
        EXPECT_EQ(std::bit_cast<uint32_t>(loaded.end.x), std::bit_cast<uint32_t>(first.end.x));
    }
}
} // namespace
