// Which shown scene takes pad input: the top active scene that takes focus, a system menu (an
// exception's screen) included.
#include <gtest/gtest.h>

#include <memory>

#include "XMath/XMatrix4.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

using namespace FlowTest;

namespace
{
// The codes run on from 40, so pause is 41 and the mouse button 42. They gain a meaning only when
// the test binds each to an action.
enum : int32_t
{
    kIn_Down = 40,
    kIn_Pause,
    kIn_MouseL,
};

constexpr int32_t kEvent_PausePressed = 39;

// The clock is set as a plain function pointer, which cannot carry state, so the time it reports
// lives in this global and the test moves it by hand.
float s_now = 0.0f;
float Stepped()
{
    return s_now;
}

// Two buttons one above the other in a shown scene, the upper one focused.
struct Column
{
    void Fill(cIP2_2DScene& scene, uint32_t firstIndex)
    {
        for (int i = 0; i < 2; ++i)
        {
            cIP2_2DP& item = items[i];
            item.SetID((7001u << 16) | (firstIndex + uint32_t(i)));
            item.SetFlagBits(cIP2_2DP::kFlag_Focusable | cIP2_2DP::kFlag_Clickable, true);
            scene.AddItem(&item);
            item.SetParent(scene.GetRoot());
            // The first button lies at y = 100 and the second at 100 - 200 = -100. With y going
            // up, items[0] is the upper one, and a press of down should lead from it to items[1].
            item.SetRectXYWH(0.0f, 100.0f - 200.0f * float(i), 100.0f, 50.0f);
            item.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
            // The event is made in advance so that PlayedPause can read it without a null check;
            // PlayedPause must therefore not be called before Fill.
            item.GetOrCreateEventSystem()->GetOrCreateEvent(kEvent_PausePressed);
        }
    }
    bool PlayedPause() const
    {
        return items[0].GetEventSystem()->GetEvent(kEvent_PausePressed)->m_active ||
               items[1].GetEventSystem()->GetEvent(kEvent_PausePressed)->m_active;
    }
    cIP2_2DP items[2];
};

class cIP2_FocusInputSceneTest : public ::testing::Test
{
protected:
    // The focus, the repeat state and the clock are static, so they would outlive a test. This
    // also runs after a failed ASSERT, which skips the clean-up at the end of the test body.
    void TearDown() override
    {
        cIP2_FocusSystem::HandGlobalFocus(nullptr);
        cIP2_InputSystem::ClearRepeatState();
        cIP2_InputSystem::SetClock(nullptr);
    }
};
} // namespace

TEST_F(cIP2_FocusInputSceneTest, AnExceptionScreenOverAnotherSceneTakesThePad)
{
    Kit kit;
    kit.Scene("below.json");
    kit.Scene("above.json");
    ASSERT_TRUE(kit.Start({Item(Id(kScene, 1), SceneKeys("below.json", "\"m_Name\": \"Below\"")),
                           Item(Id(kScene, 2), SceneKeys("above.json", "\"m_Name\": \"Above\", \"m_bIsDialog\": true"))}));
    auto* below = dynamic_cast<cIP2_RFlowScene*>(kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0));
    ASSERT_NE(below, nullptr);
    // Each scene is given a frame after its navigation, and both must be active before anything
    // else is checked: with only one of them active, the choice between them would prove nothing.
    kit.Frame();
    auto* above = dynamic_cast<cIP2_RFlowScene*>(kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 2)), nullptr, 0));
    ASSERT_NE(above, nullptr);
    kit.Frame();
    ASSERT_NE(below->GetScene(), nullptr);
    ASSERT_NE(above->GetScene(), nullptr);
    ASSERT_TRUE(below->IsActive());
    ASSERT_TRUE(above->IsActive());
    // The screen an exception raises: a system menu, shown while the exception lasts (its monitor
    // sets the flag again every frame).
    above->SetSystemMenu(true);
    // No frame is run after this, so the flag stays as it is set here for the rest of the test.
    kit.flow.SetExceptionRaised(true);

    Column belowItems, aboveItems;
    belowItems.Fill(*below->GetScene(), 60u);
    aboveItems.Fill(*above->GetScene(), 70u);
    cIP2_FocusSystem& focus = above->GetScene()->GetFocusSystem();
    ASSERT_TRUE(focus.Refresh(nullptr, false));
    ASSERT_TRUE(focus.FocusItem(&aboveItems.items[0], cIP2_FocusSystem::kFlags_Default));
    ASSERT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &aboveItems.items[0]);
    EXPECT_FALSE(below->GetScene()->GetFocusSystem().FocusItem(&belowItems.items[0], 2))
        << "the scene below takes no focus meanwhile";

    cIP2_InputSystem& input = kit.ui.GetInputSystem();
    input.BindAction(4, kIn_Down, true);
    input.BindAction(7, kIn_MouseL, true);
    input.BindAction(11, kIn_Pause, true);
    // One press of down moves the focus by one button, from items[0] to items[1]. The two zero
    // values after it are the release and must not move it again.
    input.OnControlValue(0, kIn_Down, 1.0f);
    input.OnControlValue(0, kIn_Down, 0.0f);
    input.OnControlValue(0, kIn_Down, 0.0f);
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &aboveItems.items[1]) << "the pad moved the focus down";
    input.OnControlValue(0, kIn_Pause, 1.0f);
    EXPECT_TRUE(aboveItems.PlayedPause()) << "the unhandled pause is played by the exception's screen";
    EXPECT_FALSE(belowItems.PlayedPause());
    input.OnControlValue(0, kIn_Pause, 0.0f);
    input.OnControlValue(0, kIn_Pause, 0.0f);
    // Two quick taps on the exception's screen are a double tap there.
    s_now = 10.0f;
    cIP2_InputSystem::SetClock(&Stepped);
    // The second tap starts 0.1 seconds after the first on the stepped clock, so the result does
    // not depend on how fast the machine runs.
    for (int tap = 0; tap < 2; ++tap)
    {
        input.OnControlValue(0, kIn_MouseL, 1.0f);
        input.OnControlValue(0, kIn_MouseL, 0.0f);
        input.OnControlValue(0, kIn_MouseL, 0.0f);
        s_now += 0.1f;
    }
    EXPECT_TRUE(input.IsDoubleTap());
    // The buttons belong to the two local columns and not to the scenes. The global focus is
    // dropped and each item taken out of its scene here, because the columns are destroyed before
    // the kit, whose scenes would otherwise still hold pointers to them.
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
    for (Column* column : {&belowItems, &aboveItems})
        for (cIP2_2DP& item : column->items)
            item.GetScene()->RemoveItem(&item);
}
