// The fade scene: once the flow's preload is done the first update shows "Fade_Poly" and starts
// its fade, once a visit; a scene without the item goes through its updates all the same.
#include <gtest/gtest.h>

#include "Skurls/Screens/FadeScene.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// Drives the FadeScene callback by hand: code 1 starts a visit, code 2 is an update, and both
// answer 1. The fixture builds a scene holding the fade item, hidden, and the tests read the
// item's active state and its event to tell whether the fade has started. After a visit starts,
// the flow's preload has to be waited for before the update that is expected to fade.
class FadeSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        scene.Initialise(0);
        fade = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
        ASSERT_NE(fade, nullptr);
        fade->SetName(kFadeSceneItem);
        fade->SetActive(false);
        // FadeEvent() looks this event up without creating it, so it has to exist before a test
        // asks.
        fade->GetOrCreateEventSystem()->GetOrCreateEvent(kFadeSceneEvent);
    }
    cIP2_2DEvent* FadeEvent() { return fade->GetEventSystem()->GetEvent(kFadeSceneEvent); }

    // Members are built in this order and destroyed in reverse, so the UI and the flow outlive the
    // scene.
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_2DScene scene;
    cIP2_2DP* fade = nullptr;
};

TEST_F(FadeSceneTest, TheFadeStartsOnceAVisitOnTheFirstUpdateAfterThePreload)
{
    ASSERT_EQ(FadeScene(scene.GetRoot(), 1), 1u);
    flow.WaitForPreload();
    ASSERT_TRUE(flow.IsPreloadComplete());
    EXPECT_FALSE(fade->IsActive()) << "not before an update";
    ASSERT_EQ(FadeScene(scene.GetRoot(), 2), 1u);
    EXPECT_TRUE(fade->IsActive());
    EXPECT_TRUE(FadeEvent()->m_active);

    // Clearing the mark by hand makes a second start visible.
    FadeEvent()->m_active = false;
    FadeScene(scene.GetRoot(), 2);
    EXPECT_FALSE(FadeEvent()->m_active) << "started once";

    // A second visit fades again.
    FadeScene(scene.GetRoot(), 1);
    flow.WaitForPreload();
    FadeScene(scene.GetRoot(), 2);
    EXPECT_TRUE(FadeEvent()->m_active);
}

TEST_F(FadeSceneTest, ASceneWithoutTheItemGoesThroughItsUpdates)
{
    ASSERT_TRUE(scene.DeleteItem(fade->GetFullID()));
    fade = nullptr;
    EXPECT_EQ(FadeScene(scene.GetRoot(), 1), 1u);
    flow.WaitForPreload();
    EXPECT_EQ(FadeScene(scene.GetRoot(), 2), 1u);
    EXPECT_EQ(FadeScene(scene.GetRoot(), 2), 1u);
    EXPECT_EQ(FadeScene(nullptr, 2), 1u);
}
} // namespace
