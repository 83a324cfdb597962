// Skip-go and the null gadget as the owner drives them: the held sound, the skip that ends the
// turn whatever the completion asks, the press used up while the owner may not skip, the block
// that keeps its handler's live id, and the null gadget that does nothing at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/PendingGadgets.h"
#include "Skurls/Gadgets/SkipGoGadget.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Sound/BaseSound.h"

using namespace GadgetTesting;

namespace
{
constexpr const char* kSkip = "DeploymentLimit = 1; OnCompletion = \"Nothing\"; SkipSound = \"Hum\"; AcceptSound = "
                              "\"Ding\";";

struct SkipRig
{
    explicit SkipRig(int32_t simulation = -1)
    {
        stats = round.harness.Attach<StatsMan>(CLSID_StatsMan);
        if (simulation == -1)
            made = round.harness.Attach<BaseGadget>(CLSID_SkipGoGadget);
        else
        {
            made = Harness::Make<BaseGadget>(CLSID_SkipGoGadget);
            made->SetSimulationIndex(simulation);
            made->Initialise();
        }
        made->Pause();
        gadget = static_cast<SkipGoGadget*>(made.Get());
        definition = Definition(kSkip);
        gadget->SetUp(0, definition.Get());
        control = GadgetRound::Standing();
        gadget->Equip(&control);
    }
    void Frame()
    {
        round.harness.Frame();
        gadget->UpdateControl(control);
    }
    // A press of the skip's own fire input, as its handler hears one.
    void Press()
    {
        gadget->HandleSkipInput(InputChannelBits::kEvent_PressedPositive, FindInputAction("SkurlFireWeapon"), 1.0f);
    }
    bool Skipped() const { return round.ender->HasResult(kFlowResult_Over); }

    GadgetRound round;
    HuxPtr<StatsMan> stats;
    HuxPtr<BaseGadget> made;
    SkipGoGadget* gadget = nullptr;
    HuxPtr<HuxScript::Datum> definition;
    ControlState control;
};

TEST(SkipGoGadgetTest, APressEndsTheTurnWhateverTheCompletionAsksAndTheAcceptSoundFollows)
{
    SkipRig rig;
    rig.Frame();
    EXPECT_FALSE(rig.Skipped());
    rig.Press();
    rig.Frame();
    EXPECT_TRUE(rig.Skipped()) << "result 3 though \"OnCompletion\" is \"Nothing\"";
    EXPECT_EQ(rig.gadget->GetUseCount(), 1u);
    EXPECT_FALSE(rig.gadget->IsInUse());
    const SkipGoGadget::SkipBlock& b = rig.gadget->GetSkipBlock();
    EXPECT_EQ(b.acceptPending, 1);
    EXPECT_EQ(b.fireState, 0) << "the press is used up";
    rig.gadget->Update(0.0f);
    EXPECT_EQ(b.acceptPending, 0) << "played on the next update";
}

TEST(SkipGoGadgetTest, TheSkipsEdgeCases)
{
    struct Case
    {
        const char* what;
        std::function<void(SkipRig&)> frames; // drives the rig
        bool skipped;
    };
    const Case cases[] = {
        {"in a vehicle the skip comes on the first frame", [](SkipRig& r)
         {
             r.control.vehicleIndex = 3;
             r.Frame();
         },
         true},
        {"a press while jumping is used up without a skip", [](SkipRig& r)
         {
             r.control.SetStatus(3, true);
             r.control.SetStatus(0, false);
             r.Press();
             r.Frame();
             r.control.SetStatus(3, false);
             r.control.SetStatus(0, true);
             r.Frame();
             r.Frame();
         },
         false},
        {"standing still with no press skips nothing", [](SkipRig& r)
         {
             for (int frame = 0; frame < 5; ++frame)
                 r.Frame();
         },
         false},
        {"the computer players' press on the gadget's fire skips", [](SkipRig& r)
         {
             r.gadget->SetInputValue(BaseGadget::kInput_Fire, 1.0f);
             r.Frame();
         },
         true},
    };
    for (const Case& c : cases)
    {
        SkipRig rig;
        c.frames(rig);
        EXPECT_EQ(rig.Skipped(), c.skipped) << c.what;
    }
}

TEST(SkipGoGadgetTest, WalkingStopsTheSkipSoundAndStandingStillStartsItAgain)
{
    SkipRig rig;
    BaseSound* sound = rig.gadget->GetSkipSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_STREQ(static_cast<const char*>(sound->GetEventName()), "Hum");
    rig.Frame();
    EXPECT_TRUE(sound->IsPlaying());
    rig.control.SetStatus(7, true);
    rig.Frame();
    rig.Frame();
    EXPECT_FALSE(sound->IsPlaying()) << "walking";
    rig.control.SetStatus(7, false);
    rig.Frame();
    EXPECT_TRUE(sound->IsPlaying()) << "standing still";
    rig.gadget->OnRoundEnding();
    rig.control.SetStatus(7, true);
    rig.Frame();
    rig.control.SetStatus(7, false);
    rig.Frame();
    rig.Frame();
    EXPECT_FALSE(sound->IsPlaying()) << "once the round ends standing still starts it no more";
}

TEST(SkipGoGadgetTest, OnlyTheRealSkipIsCountedInTheMatchStatistics)
{
    for (const int32_t simulation : {-1, 0})
    {
        SkipRig rig(simulation);
        const uint32_t before = rig.stats->GetSnapshotChecksum();
        rig.Press();
        rig.Frame();
        EXPECT_EQ(rig.gadget->GetUseCount(), 1u) << "simulation " << simulation;
        EXPECT_EQ(rig.stats->GetSnapshotChecksum() != before, simulation == -1)
            << "simulation " << simulation << ": a trial writes no statistic";
        EXPECT_EQ(rig.Skipped(), simulation == -1) << "a trial ends no turn";
    }
}

TEST(SkipGoGadgetTest, ItsBlockKeepsTheLiveHandlerIdAndIsNamedAndDescribedAsItsClass)
{
    SkipRig rig;
    HuxPtr<BaseGadget> base = rig.round.MakeGadget();
    const uint32_t size = rig.gadget->GetSnapshotSize(0);
    EXPECT_EQ(size, 32u + base->GetSnapshotSize(0));
    std::vector<uint8_t> bytes(size);
    ASSERT_EQ(rig.gadget->SaveSnapshot(bytes.data()), size);
    for (const uint32_t pad : {10u, 11u, 17u, 18u, 19u, 29u, 30u, 31u})
        EXPECT_EQ(bytes[pad], 0xCD) << "byte " << pad;
    EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(0), "SkipGoGadget");
    EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(607), "SkipGoGadget");
    EXPECT_STRNE(rig.gadget->GetSnapshotFieldName(608), "SkipGoGadget") << "the task part";
    const XString text = rig.gadget->DescribeSnapshot();
    unsigned value = 0;
    char after = 0;
    EXPECT_EQ(std::sscanf(static_cast<const char*>(text), " %8x%c", &value, &after), 2);
    EXPECT_EQ(after, ' ');

    HuxPtr<BaseGadget> other = rig.round.harness.Attach<BaseGadget>(CLSID_SkipGoGadget);
    other->Pause();
    auto* loaded = static_cast<SkipGoGadget*>(other.Get());
    const int32_t live = loaded->GetSkipBlock().handlerId;
    ASSERT_NE(live, rig.gadget->GetSkipBlock().handlerId) << "two handlers, two ids";
    ASSERT_EQ(other->LoadSnapshot(bytes.data()), size);
    EXPECT_EQ(loaded->GetSkipBlock().handlerId, live) << "the load keeps the live id";
    EXPECT_EQ(other->GetSnapshotChecksum(), rig.gadget->GetSnapshotChecksum()) << "the id is not checksummed";
    std::vector<uint8_t> again(size);
    other->SaveSnapshot(again.data());
    SnapshotCompare compare;
    EXPECT_EQ(other->CompareSnapshot(bytes.data(), again.data(), &compare, 0), 32u + base->GetSnapshotSize(0))
        << "compared whole";
}

TEST(SkipGoGadgetTest, TheNullGadgetNeverLaunchesCompletesOrEndsTheTurn)
{
    GadgetRound round;
    HuxPtr<BaseGadget> gadget = round.harness.Attach<BaseGadget>(CLSID_NullGadget);
    ASSERT_TRUE(gadget);
    gadget->Pause();
    HuxPtr<HuxScript::Datum> definition = Definition("DeploymentLimit = 1;");
    gadget->SetUp(0, definition.Get());
    ControlState control = GadgetRound::Standing();
    gadget->Equip(&control);
    for (int frame = 0; frame < 10; ++frame)
    {
        if (frame % 2 == 0)
            gadget->SetInputValue(BaseGadget::kInput_Fire, 1.0f);
        round.harness.Frame();
        gadget->UpdateControl(control);
    }
    EXPECT_EQ(gadget->GetUseCount(), 0u);
    EXPECT_EQ(gadget->GetLaunchedPayloadCount(), 0u);
    EXPECT_TRUE(gadget->IsInUse()) << "never completed";
    EXPECT_FALSE(round.ender->HasResult(kFlowResult_Over));
}
} // namespace
