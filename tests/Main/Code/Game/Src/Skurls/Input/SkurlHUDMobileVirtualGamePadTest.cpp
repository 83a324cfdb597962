// The virtual pad: its buttons from the layout settings, the order in which overlapping buttons
// take a touch, the dim it keeps while disabled, and the release of a held button when it is
// disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Input/SkurlHUDMobileVirtualGamePad.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "TouchControlSetsFixture.h"

namespace
{
using TouchControlKit::TouchSetsTest;

class VirtualGamePadTest : public TouchSetsTest
{
protected:
    void SetUp() override
    {
        TouchSetsTest::SetUp();
        // The d-pad's up arrow overlaps X; the others stand apart.
        VirtualDPadSettings& settings = GetVirtualDPadSettings();
        const float places[kVDPadEntryCount][2] = {{-800, -300}, {-560, -300}, {-680, -180}, {-680, -420},
                                                   {-620, -140}, {740, -180},  {740, -20},   {860, -300}};
        for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
            settings.entries[i] = {places[i][0], places[i][1], 1.0f};
        pad.Initialise();
        pad.Update();
        this->TouchSetsTest::pad.Take();
    }
    void TearDown() override
    {
        pad.Shutdown();
        ResetVirtualDPadSettings();
        // The pad set the process-wide ramp; later tests expect the one the program starts with.
        TouchPad::SetParameters(0.1f, 0.8f, 0.45f, 1.0f);
        TouchSetsTest::TearDown();
    }
    std::vector<std::string> Events() { return TouchSetsTest::pad.Take(); }

    SkurlHUDMobileVirtualGamePad pad;
};

TEST_F(VirtualGamePadTest, ButtonsComeFromTheSettingsWithTheirCallbacksAndTextures)
{
    const std::vector<std::string> expected = {
        "Left (-800,-300) 160x160 p1 t8", "Right (-560,-300) 160x160 p1 t9", "Up (-680,-180) 160x160 p1 t10",
        "Down (-680,-420) 160x160 p1 t11", "X (-620,-140) 160x160 p1 t1",     "Y (740,-180) 160x160 p1 t7",
        "RB (740,-20) 160x160 p1 t3",      "A (860,-300) 160x160 p1 t6",
    };
    for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
        EXPECT_EQ(TouchControlKit::Describe(*pad.GetButton(i)), expected[i]) << i;
    EXPECT_EQ(pad.GetFadeRate(), 2.0f);
}

TEST_F(VirtualGamePadTest, WithoutACreatureAShowsJumpAndRBAndYAreOff)
{
    EXPECT_EQ(TouchControlKit::TextureName(pad.GetButton(kVDPad_A)->GetTexture()), "t6");
    EXPECT_FALSE(pad.GetButton(kVDPad_RB)->IsEnabled());
    EXPECT_FALSE(pad.GetButton(kVDPad_Y)->IsEnabled());
    EXPECT_TRUE(pad.GetButton(kVDPad_X)->IsEnabled());
    // A disabled button takes no touch: the touch falls through to nothing.
    EXPECT_FALSE(pad.OnTouch(1, SkurlHUDMobileControlInterface::kPhase_Began, {740.0f, -180.0f}));
}

TEST_F(VirtualGamePadTest, TheUpArrowTakesATouchItSharesWithX)
{
    EXPECT_TRUE(pad.OnTouch(3, SkurlHUDMobileControlInterface::kPhase_Began, {-650.0f, -160.0f}));
    EXPECT_TRUE(pad.GetButton(kVDPad_Up)->IsTouched());
    EXPECT_FALSE(pad.GetButton(kVDPad_X)->IsTouched());
    // Just past the arrow's edge (strict), X has it.
    EXPECT_TRUE(pad.OnTouch(4, SkurlHUDMobileControlInterface::kPhase_Began, {-600.0f, -100.0f}));
    EXPECT_TRUE(pad.GetButton(kVDPad_X)->IsTouched());
    // Empty screen and a disabled pad take nothing.
    EXPECT_FALSE(pad.OnTouch(5, SkurlHUDMobileControlInterface::kPhase_Began, {0.0f, 0.0f}));
    pad.SetEnabled(false, false);
    EXPECT_FALSE(pad.OnTouch(6, SkurlHUDMobileControlInterface::kPhase_Began, {860.0f, -300.0f}));
}

TEST_F(VirtualGamePadTest, DisablingReleasesAHeldButtonAtOnce)
{
    TouchButton* x = pad.GetButton(kVDPad_X);
    // X's corner clear of the up arrow.
    ASSERT_TRUE(pad.OnTouch(2, SkurlHUDMobileControlInterface::kPhase_Began, {-560.0f, -80.0f}));
    pad.Update();
    EXPECT_TRUE(x->IsPressed());
    const std::vector<std::string> pressed = Events();
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.front(), "B0=1");
    pad.SetEnabled(false, true);
    EXPECT_FALSE(x->IsPressed());
    const std::vector<std::string> released = Events();
    ASSERT_FALSE(released.empty());
    EXPECT_EQ(released.back(), "B0=0");
    // Disabled, updates do nothing.
    pad.Update();
    EXPECT_TRUE(Events().empty());
}

TEST_F(VirtualGamePadTest, DisabledButtonsFadeToTheKeptDimOrToNothing)
{
    struct Case
    {
        bool keepDim;
        float alpha;
    };
    const Case cases[] = {{true, SkurlHUDMobileVirtualGamePad::kKeepDimAlpha}, {false, 0.0f}};
    float time = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keepDim);
        pad.SetEnabled(true, false);
        pad.Render(time += 1.0f);
        EXPECT_FLOAT_EQ(pad.GetButton(kVDPad_X)->GetAlpha(), 0.5f);
        pad.SetEnabled(false, c.keepDim);
        pad.Render(time += 0.1f);
        EXPECT_NEAR(pad.GetButton(kVDPad_X)->GetAlpha(), 0.3f, 1e-5f);
        pad.Render(time += 5.0f);
        for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
            EXPECT_FLOAT_EQ(pad.GetButton(i)->GetAlpha(), c.alpha) << i;
    }
}
} // namespace
