// A creature swings the data set's baseball bat in a whole turn of the game's own turn logic: it
// takes the row, one fire press swings, and the target standing at the end of the lower floor is
// knocked off it into the water, its fanfare heard once. The turn runs the same twice, inline and
// with the collision step threaded, and the same from a save taken while the target flies,
// loaded into a world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "../../Sound/SoundRecord.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kBatter = 2; // team 1's first, who plays first
constexpr int32_t kTarget = 0; // team 0's first
constexpr int kFire = 260;
constexpr int kFrames = 600;
constexpr float kBatterX = float(kLowerTo) - 36.0f;
constexpr float kTargetAt = float(kLowerTo) - 16.0f;

std::vector<RealTurnKit::Placement> AtTheFloorsEnd()
{
    // The batter is let fall the last few pixels: a creature knows it stands on the ground once it
    // lands.
    return {{1, 0, {kBatterX, float(kLowerTop) - 20.0f}, 100},
            {1, 1, {1170.0f, float(kFloorTop)}, 100},
            {0, 0, {kTargetAt, float(kLowerTop)}, 100},
            {0, 1, {1200.0f, float(kFloorTop)}, 100}};
}

const std::vector<Input>& SwingScript()
{
    static const std::vector<Input> script = {
        {200, kSelectGun, 0, nullptr},
        {kFire, kPress, kNode_Skurl, "SkurlFireWeapon"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Skurl, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int swung = 0;    // the frame the bat's use began
    int airborne = 0; // the first frame the target left the floor's height
    int drowned = 0;  // the first frame the target was below the water line
    size_t fanfares = 0;
    int32_t targetHealth = 0;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    SoundKit::SoundRecord sounds;
    RealTurnKit::Round r(AtTheFloorsEnd(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    r.harness.physics->windScale = 0.0f;
    const uint32_t bat = GetEquipIndex("BaseballBat");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, bat, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, SwingScript(), [&] { r.Creature(kBatter)->RequestCurrentEquip(int32_t(bat), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const auto* punch = dynamic_cast<const PunchGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(bat)));
        if (trace.swung == 0 && punch != nullptr && punch->GetUseCount() > 0)
            trace.swung = frame;
        const XVector2f at = r.Creature(kTarget)->GetLandscapePosition();
        if (trace.airborne == 0 && trace.swung != 0 && at.y < float(kLowerTop) - 24.0f)
            trace.airborne = frame;
        if (trace.drowned == 0 && at.y > kWater)
            trace.drowned = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.fanfares = sounds.Named("Skurls/Weapons/HomeRun").size();
    trace.targetHealth = r.Creature(kTarget)->GetHealth();
    return trace;
}

TEST(BatTurnTest, TheBatKnocksTheTargetOffTheFloorsEndIntoTheWaterWithOneFanfare)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.swung, kFire - 1) << "the press swings";
    EXPECT_LE(run.swung, kFire + 30) << "after the wind-up";
    EXPECT_GT(run.airborne, run.swung) << "knocked up and away";
    EXPECT_GT(run.drowned, run.airborne) << "into the water";
    EXPECT_EQ(run.fanfares, 1u);
    EXPECT_LT(run.targetHealth, 100) << "the blow hurt";
}

TEST(BatTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.swung, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
        EXPECT_EQ(again.drowned, first.drowned);
    }
}

TEST(BatTurnTest, ASaveWhileTheTargetFliesLoadsIntoAWorldBuiltAfreshAndRunsOnBitForBit)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.airborne, 0);
    const int at = plain.airborne + 5;
    GameSnapshot saved;
    const Trace first = RunTurn(false, {{at, &saved}});
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(false, {}, &saved, at);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.drowned, first.drowned);
}
} // namespace
