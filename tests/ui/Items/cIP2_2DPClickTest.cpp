// Clicks on an item: what a release does in each click mode, the press in between, and the way
// out that a click takes.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
class Recorded
{
public:
    Recorded() { cIP2_2DP::SetRecorder(&drawn); }
    ~Recorded() { cIP2_2DP::SetRecorder(nullptr); }
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;
    std::vector<cIP2_Drawn> drawn;
};

constexpr uint32_t kExit = (7001u << 16) | 40u;
} // namespace

TEST(cIP2_2DPClickTest, AReleaseClicksInEachModeAsItWasReleased)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        uint32_t flags;
        bool sound;
        bool sent;
        bool answer;
    };
    const Case cases[] = {
        {"a release on the item", 0, 0, true, true, true},
        {"a release away from the item", 1, 0, true, false, false},
        {"a stored input replayed", 2, 0, false, true, true},
        {"the press", 0, cIP2_2DP::kClick_Press, false, false, false},
    };
    cIP2_2DSystem ui;
    cIP2_RFlowBase flow;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DScene scene;
        scene.SetFlowScene(&flow);
        cIP2_2DP item, target;
        item.SetID((7001u << 16) | 1u);
        target.SetID((7001u << 16) | 2u);
        scene.AddItem(&item);
        scene.AddItem(&target);
        item.SetClickSound("UI_Select");
        item.SetNDSGlobalContext(0x00050009u);
        item.GetBinding().m_SendToOnAcceptID = target.GetFullID();
        item.GetBinding().m_ExitID = kExit;
        item.ClearDirty(~0u);
        Recorded record;

        ui.m_ClickMode = c.mode;
        EXPECT_EQ(item.Click(c.flags), c.answer);
        ui.m_ClickMode = 0;
        ASSERT_EQ(record.drawn.size(), c.sound ? 1u : 0u);
        if (c.sound)
        {
            EXPECT_EQ(record.drawn[0].text, "UI_Select");
        }
        EXPECT_EQ((item.GetDirty() & cIP2_2DP::kDirty_Data) != 0, c.sent);
        EXPECT_EQ(target.GetNDSGlobalContext(), c.sent ? 0x00050009u : 0u);
    }
}

TEST(cIP2_2DPClickTest, AClickLeadsOutOnlyThroughAnExitOfAFlowScene)
{
    cIP2_RFlowBase flow;
    struct Case
    {
        const char* what;
        bool inFlow;
        uint32_t exit;
        bool out;
    };
    const Case cases[] = {
        {"an exit in a flow scene", true, kExit, true},
        {"no exit", true, 0, false},
        {"an exit with no type", true, 40u, false},
        {"an exit outside any flow scene", false, kExit, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DScene scene;
        scene.SetFlowScene(c.inFlow ? &flow : nullptr);
        cIP2_2DP item;
        scene.AddItem(&item);
        item.GetBinding().m_ExitID = c.exit;
        EXPECT_EQ(item.Activate(), c.out);
        EXPECT_EQ(item.Flow_Exit(0), c.out);
    }
    // Told to go back, the item has no screen to go back to.
    cIP2_2DScene scene;
    scene.SetFlowScene(&flow);
    cIP2_2DP item;
    scene.AddItem(&item);
    item.GetBinding().m_ExitID = kExit;
    item.GetBinding().SetNavBack(true);
    EXPECT_FALSE(item.Activate());
}

TEST(cIP2_2DPClickTest, ThePressHoldsThePressedBitUntilTheReleaseRedraws)
{
    cIP2_2DP item;
    item.ClearDirty(~0u);
    item.OnPress();
    EXPECT_TRUE(item.HasFlagBits(cIP2_2DP::kFlag_Clicked));
    EXPECT_EQ(item.GetDirty(), 0u);
    item.OnRelease();
    EXPECT_FALSE(item.HasFlagBits(cIP2_2DP::kFlag_Clicked));
    EXPECT_NE(item.GetDirty() & cIP2_2DP::kDirty_Redraw, 0u);
}
