// The shown flow scene hands its frame's pointer events, taken from the flow's pointer tracker,
// to its 2D scene's pointer routing, and the 2D input system feeds that tracker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XMath/XMatrix4.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

using namespace FlowTest;

namespace
{
// Notes what the pointer routing gives it.
class Spy : public cIP2_2DP
{
public:
    void OnPress() override { heard.push_back("press"); }
    void OnDrag(float, float) override { heard.push_back("drag"); }
    void OnRelease() override { heard.push_back("release"); }
    std::vector<std::string> heard;
};

class ScenePointer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kit.Scene("a.json");
        ASSERT_TRUE(kit.Start({Item(Id(kScene, 1), SceneKeys("a.json", "\"m_Name\": \"A\""))}));
        shown = dynamic_cast<cIP2_RFlowScene*>(kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0));
        ASSERT_NE(shown, nullptr);
        kit.Frame();
        ASSERT_NE(shown->GetScene(), nullptr);
        ASSERT_EQ(kit.flow.GetCurrentScene(), shown);
        // A clickable item over the middle of the screen.
        spy.SetID((7001u << 16) | 50u);
        spy.SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
        shown->GetScene()->AddItem(&spy);
        spy.SetParent(shown->GetScene()->GetRoot());
        spy.SetRectXYWH(0.0f, 0.0f, 200.0f, 200.0f);
        spy.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
        centre[0] = kit.ui.GetScreenSize().width / 2.0f;
        centre[1] = kit.ui.GetScreenSize().height / 2.0f;
    }
    void TearDown() override
    {
        if (shown != nullptr && shown->GetScene() != nullptr)
            shown->GetScene()->RemoveItem(&spy);
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }

    Kit kit;
    cIP2_RFlowScene* shown = nullptr;
    Spy spy;
    float centre[2] = {};
};
} // namespace

TEST_F(ScenePointer, TheTrackersPressMoveAndReleaseReachTheItemUnderThePointerInTheirFrames)
{
    cIP2_RFlowTracker& tracker = kit.flow.GetTracker();
    EXPECT_EQ(kit.ui.GetInputSystem().GetTracker(), &tracker) << "the input system feeds the flow's tracker";

    tracker.Press(centre[0], centre[1]);
    kit.Frame();
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"press"}));
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &spy) << "the focus follows the finger";
    EXPECT_EQ(tracker.m_pressed, 0) << "the frame's events end with the frame";

    kit.Frame();
    EXPECT_EQ(spy.heard.size(), 1u) << "a frame without events routes nothing";

    tracker.Move(centre[0] + 10.0f, centre[1] + 5.0f);
    kit.Frame();
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"press", "drag"}));

    tracker.Release(centre[0] + 10.0f, centre[1] + 5.0f);
    kit.Frame();
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"press", "drag", "release"}));
}

TEST_F(ScenePointer, AFocusDisabledSceneRoutesNoPointer)
{
    shown->m_bFocusDisabled = 1;
    kit.flow.GetTracker().Press(centre[0], centre[1]);
    kit.Frame();
    EXPECT_TRUE(spy.heard.empty());
}
