// A creature puts the data set's dynamite down in a whole turn of the game's own turn logic: it
// takes the row, one fire press tosses it through the game's payload manager in front of the
// creature, the use completes once and the dynamite bursts on its fuse. The turn runs the same
// twice, inline and with the collision step threaded, and the same from a save taken mid-fuse
// and loaded into a world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/Gadgets/Toss/TossGadget.h"
#include "Skurls/Input/LogicalGuiInput.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kThrower = 2; // team 1's first, who plays first
constexpr int kFire = 442;
constexpr int kFrames = 900;

struct DynamiteRound
{
    explicit DynamiteRound(bool threaded)
        : round(RealTurnKit::DefaultPlacements(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData")
    {
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        dynamite = GetEquipIndex("Dynamite");
        round.harness.physics->windScale = 0.0f;
    }
    RealTurnKit::Round round;
    HuxPtr<PayloadMan> payloads;
    uint32_t dynamite = 0;
};

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int tossed = 0;   // the frame the toss made its payload
    int burst = 0;    // the frame of the first explosion
    int explosions = 0;
    int32_t tossState = -1; // at the end
    XVector2f throwerAt{0.0f, 0.0f};
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    DynamiteRound d(threaded);
    RealTurnKit::Round& r = d.round;
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, d.dynamite, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, RealTurnKit::VolleyScript(),
                   [&] { r.Creature(kThrower)->RequestCurrentEquip(int32_t(d.dynamite), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const TossGadget* toss =
            dynamic_cast<const TossGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(d.dynamite)));
        if (trace.tossed == 0 && toss != nullptr && toss->GetUseCount() > 0)
        {
            trace.tossed = frame;
            trace.throwerAt = r.Creature(kThrower)->GetLandscapePosition();
        }
        if (trace.burst == 0 && r.explosions->triggered > 0)
            trace.burst = frame;
        if (toss != nullptr)
            trace.tossState = toss->GetState();
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.explosions = r.explosions->triggered;
    return trace;
}

TEST(TossTurnTest, ACreaturePutsTheDynamiteDownAndItBurstsOnItsFuse)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.tossed, kFire - 1) << "tossed by the press";
    EXPECT_LE(run.tossed, kFire + 3);
    EXPECT_EQ(run.explosions, 1);
    // The row's fuse is five seconds.
    EXPECT_NEAR(float(run.burst - run.tossed), 300.0f, 6.0f);
    EXPECT_TRUE(LegacyWeapons::GetInstance() == nullptr) << "the round is gone";
}

TEST(TossTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.tossed, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
        EXPECT_EQ(again.burst, first.burst);
    }
}

TEST(TossTurnTest, ASaveMidFuseLoadsIntoAWorldBuiltAfreshAndRunsOnBitForBit)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.tossed, 0);
    const int at = plain.tossed + 100;
    GameSnapshot saved;
    const Trace first = RunTurn(false, {{at, &saved}});
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(false, {}, &saved, at);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.burst, first.burst);
    EXPECT_EQ(loaded.explosions, 1);
}
} // namespace
