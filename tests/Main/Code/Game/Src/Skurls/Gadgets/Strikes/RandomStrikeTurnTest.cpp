// A creature calls the meteor rain in a whole turn of the game's own turn logic: it takes the
// data set's "Devezoruva" row and fires through node 4, and the meteors are launched from the
// synchronised samples until the rain is done. The turn runs the same twice, inline and
// threaded, and the same from a save taken mid-rain, loaded into a world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/Strikes/RandomStrikeGadget.h"
#include "Skurls/Render/BaseMesh.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kCaller = 2; // team 1's first, who plays first
constexpr int kSelect = 362;
constexpr int kFire = 410;
constexpr int kFrames = 1100;

const std::vector<Input>& RainScript()
{
    static const std::vector<Input> script = {
        {kSelect, kSelectGun, 0, nullptr},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int launching = 0; // the first frame of the launching
    int midRain = 0;   // the first frame with some meteors launched and more to come
    int32_t launched = 0;
    int32_t count = 0;
    int falling = 0;      // fake meteors falling on the first frame run
    int fallingShown = 0; // of them, those whose mesh is shown
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                         true);
    const uint32_t rain = GetEquipIndex("Devezoruva");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, rain, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, RainScript(), [&] { r.Creature(kCaller)->RequestCurrentEquip(int32_t(rain), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const auto* gadget = dynamic_cast<const RandomStrikeGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(rain)));
        if (gadget != nullptr)
        {
            const RandomStrikeGadget::Block& block = gadget->GetStrikeBlock();
            if (trace.launching == 0 && block.state == RandomStrikeGadget::kState_Launching)
                trace.launching = frame;
            if (trace.midRain == 0 && block.state == RandomStrikeGadget::kState_Launching && block.launched > 0 &&
                block.launched < block.count)
                trace.midRain = frame;
            trace.launched = block.launched > trace.launched ? block.launched : trace.launched;
            trace.count = block.count;
            if (trace.checksums.size() == 1)
                for (uint32_t i = 0; i < RandomStrikeGadget::kMaxMeteors; ++i)
                    if (block.fakeStates[i] == RandomStrikeGadget::kFake_Falling)
                    {
                        ++trace.falling;
                        const BaseMesh* mesh = gadget->GetFakeMesh(i);
                        trace.fallingShown += mesh != nullptr && mesh->IsVisible() ? 1 : 0;
                    }
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    return trace;
}

TEST(RandomStrikeTurnTest, TheFireLaunchesEveryMeteorOfTheRow)
{
    const Trace run = RunTurn(false);
    ASSERT_GE(run.launching, kFire) << "the fire started the launching";
    EXPECT_GT(run.midRain, run.launching);
    EXPECT_GT(run.count, 0);
    EXPECT_EQ(run.launched, run.count);
}

TEST(RandomStrikeTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.launching, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
    }
}

// A save at the frame given (0: the first launching frame, 1: three frames into the rain)
// loaded into a world built afresh and run on: the tree checksums frame by frame and the end
// agree with the unbroken run.
void ExpectALoadedSaveRunsOn(int which)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.midRain, 0);
    const int at = which < 0 ? kFire - 5 : (which == 0 ? plain.launching : plain.midRain + 3);
    GameSnapshot saved;
    const Trace first = RunTurn(false, {{at, &saved}});
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(false, {}, &saved, at);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.launched, first.launched);
    if (which == 1)
    {
        EXPECT_GT(loaded.falling, 0) << "fake meteors fall mid-rain";
    }
    EXPECT_EQ(loaded.fallingShown, loaded.falling) << "a fake meteor falling after the load is shown";
}

TEST(RandomStrikeTurnTest, ASaveBeforeTheFireLoadsIntoAFreshWorldAndRunsOnFrameByFrame)
{
    ExpectALoadedSaveRunsOn(-1);
}

// The launch dresses the fake meteors' meshes, which no snapshot carries: the tree checksum
// must not count them, or a world loaded once the launching began never agrees.
TEST(RandomStrikeTurnTest, ASaveOnceTheLaunchingBeganLoadsIntoAFreshWorldAndRunsOnFrameByFrame)
{
    ExpectALoadedSaveRunsOn(0);
    ExpectALoadedSaveRunsOn(1);
}
} // namespace
