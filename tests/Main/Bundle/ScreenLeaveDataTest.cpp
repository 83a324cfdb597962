// How each shipped screen with a scene callback is let go when the player leaves it by one of its
// own links: the callback hears the leave, and a screen that goes (not kept to come back to) its
// reset and exit at once after; one kept to come back to hears those when the flow lets it go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr uint32_t kSceneType = 10001;
constexpr uint32_t kLastItemIndex = 100;

typedef std::vector<std::string> Texts;

// The leave, reset and exit messages the screens hear, as "<screen name> <message>".
Texts s_heard;

uint32_t RecordGoing(cIP2_2DP* root, uint32_t message)
{
    if (message != cIP2_RFlowScene::kMsg_Leave && message != cIP2_RFlowScene::kMsg_Reset &&
        message != cIP2_RFlowScene::kMsg_Exit)
        return 1;
    const cIP2_2DScene* scene = root != nullptr ? root->GetScene() : nullptr;
    const cIP2_RFlowBase* owner = scene != nullptr ? scene->GetFlowScene() : nullptr;
    s_heard.push_back((owner != nullptr ? owner->GetName() : std::string("?")) + " " + std::to_string(message));
    return 1;
}

// The shipped flow with every screen's callback slot hearing what the flow sends it.
class ShippedScreenLeave : public ShippedFlowKit
{
protected:
    void SetUp() override
    {
        ShippedFlowKit::SetUp();
        s_heard.clear();
        for (uint32_t index = 1; index <= kLastItemIndex; ++index)
        {
            const cIP2_RFlowBase* item = flow.FindFlowItem(kSceneType << 16 | index);
            if (item == nullptr || !item->IsScene())
                continue;
            const uint32_t callback = static_cast<const cIP2_RFlowScene*>(item)->m_GlobalCallbackID;
            if ((callback >> 16) == 0 || (callback & 0xFFFFu) == 0)
                continue;
            ASSERT_TRUE(ui.GetCallbacks().RegisterCallback(callback & 0xFFFFu,
                                                           reinterpret_cast<cIP2_CallbackFunc>(&RecordGoing)));
        }
    }
    void TearDown() override
    {
        flow.GetNavigation().Reset();
        s_heard.clear();
    }
    // What the named screen heard, in order.
    static Texts HeardBy(const std::string& name)
    {
        Texts heard;
        for (const std::string& line : s_heard)
            if (line.compare(0, name.size() + 1, name + " ") == 0)
                heard.push_back(line);
        return heard;
    }
};
} // namespace

TEST_F(ShippedScreenLeave, EachScreenHearsItsLeaveAndItsExitOnceWhenItGoes)
{
    const Texts gone = {"9", "7", "3"}, kept = {"9"}, letGo = {"7", "3"}, none = {};
    const struct
    {
        uint32_t shown;   // the flow item shown
        int32_t link;     // the link it is left by
        const char* name; // the screen whose messages are read
        Texts onLeaving;  // what it hears as it is left
        Texts onLetGo;    // and then when the flow lets every screen go
    } cases[] = {
        {2, 1, "Legal", gone, none},
        {5, 1, "Fade", gone, none},
        {3, 2, "FrontEnd", kept, letGo},
        {6, 2, "MasterMenu", kept, letGo},
        {6, 3, "Background", none, letGo}, // behind the master menu, hidden behind the options
        {7, 1, "Credits", kept, letGo},
        {8, 1, "LocalSetUp", kept, letGo},
        {9, 1, "ControlLayout", gone, none},
        {10, 1, "PadPairing", gone, none},
        {11, 1, "ControlBinding", gone, none},
        {65, 1, "Leaderboards", kept, letGo},
        {14, 1, "LoadingRandomLandscape", gone, none},
        {15, 1, "LoadingMission", gone, none},
        {16, 1, "HUD", gone, none},
        {17, 2, "RoundResults", gone, none},
    };
    auto named = [](const char* name, const Texts& messages)
    {
        Texts lines;
        for (const std::string& message : messages)
            lines.push_back(std::string(name) + " " + message);
        return lines;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        flow.GetNavigation().Reset();
        cIP2_RFlowBase* shown = flow.Navigate(flow.FindFlowItem(kSceneType << 16 | c.shown), nullptr, 0);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->GetScene(), nullptr);
        Frames(3);
        s_heard.clear();
        ASSERT_TRUE(shown->GetScene()->GetRoot()->Flow_Exit(SceneFile::LinkId(c.link)));
        Frames(3);
        EXPECT_EQ(HeardBy(c.name), named(c.name, c.onLeaving));
        s_heard.clear();
        flow.GetNavigation().Reset();
        EXPECT_EQ(HeardBy(c.name), named(c.name, c.onLetGo));
    }
}
