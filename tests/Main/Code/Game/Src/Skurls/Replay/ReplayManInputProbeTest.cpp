// The instant replay's input seen from the bindings: made by class id after the boot's input
// step, its source is listed under "ReplayMan" with one control per action, a binding onto it
// reads what the playback writes, and its listing goes with it.
#include <gtest/gtest.h>

#include "../GameTestKit.h"
#include "../Input/InputTestKit.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Replay/ReplayMan.h"
#include "XApp/HuxAppCreate.h"

namespace
{
class ReplayManInputProbeTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        ASSERT_TRUE(GameTestKit::StartClassPasses());
    }
};

TEST_F(ReplayManInputProbeTest, ABindingOntoTheReplaySourceReadsItsValues)
{
    HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
    ASSERT_TRUE(replays);
    InputSource* source = FindInputSource("replayman");
    ASSERT_EQ(source, replays->GetSource());
    ASSERT_EQ(FindInputDevice("REPLAYMAN"), source->GetDevice());
    EXPECT_EQ(source->GetDevice()->GetControlCount(), GetInputActionCount());

    HuxPtr<HuxScript::Datum> binding =
        InputTestKit::Parse("SkurlFireWeapon = Get { Source = ReplayMan; Action = SkurlFireWeapon; }");
    ASSERT_TRUE(binding);
    HuxPtr<InputBinder> binder(new InputBinder);
    binder->EnsureSlot(GetInputActionCount());
    ASSERT_EQ(binder->Load(binding), S_OK);
    const uint32_t fire = static_cast<uint32_t>(FindInputAction("SkurlFireWeapon"));
    ASSERT_TRUE(source->SetValue(fire, 0.75f));
    float value = 0.0f;
    EXPECT_EQ(binder->GetActionValue(fire, &value), S_OK);
    EXPECT_EQ(value, 0.75f);
}

// A second replay service made while the first still stands (a match after a match) is the
// one found once the first has gone; the binder of the first keeps reading its own source.
TEST_F(ReplayManInputProbeTest, TheListingGoesWithItsService)
{
    const uint32_t devices = GetInputDeviceCount();
    const uint32_t sources = GetInputSourceCount();
    HuxPtr<ReplayMan> first = HuxCreateObjectOf<ReplayMan>();
    HuxPtr<InputMapper> held(new InputMapGet(first->GetSource(), "Select"));
    HuxPtr<ReplayMan> second = HuxCreateObjectOf<ReplayMan>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(GetInputSourceCount(), sources + 2);
    InputSource* firstSource = first->GetSource();
    first.Reset();
    EXPECT_EQ(FindInputSource("ReplayMan"), second->GetSource());
    EXPECT_EQ(FindInputDevice("ReplayMan"), second->GetSource()->GetDevice());
    firstSource->SetValue(static_cast<uint32_t>(FindInputAction("Select")), 1.0f);
    EXPECT_EQ(held->GetValue(), 1.0f);
    second.Reset();
    EXPECT_EQ(FindInputSource("ReplayMan"), nullptr);
    EXPECT_EQ(FindInputDevice("ReplayMan"), nullptr);
    EXPECT_EQ(GetInputDeviceCount(), devices);
    EXPECT_EQ(GetInputSourceCount(), sources);
}
} // namespace
