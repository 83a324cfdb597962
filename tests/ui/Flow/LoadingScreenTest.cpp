// The boot's loading screen: with a flow scene on show it ends when that scene raises its
// signal while the game waits, taking the signal; with none, or with one that has no step to
// raise it, it ends at once.
#include <gtest/gtest.h>

#include <string>

#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/LoadingScreen.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DPoly.h"

using namespace FlowTest;

namespace
{
int g_done = 0;
bool g_waiting = true;
bool Waiting()
{
    return g_waiting;
}
void Done()
{
    ++g_done;
}

constexpr uint32_t kPosting = uint32_t(cIP2_2DPoly::kType) << 16 | 2u;

// A scene file of one item (index 1 is the root's) whose timeline 2 holds a step posting the named signal; none for "".
std::string SceneFile(const std::string& posted)
{
    const std::string steps =
        posted.empty() ? "{\"0\": {\"aniType\": 8005, \"m_length\": 1.0}}"
                       : "{\"0\": {\"aniType\": 8050, \"m_FlagName\": \"" + posted + "\", \"m_SetValue\": 1}}";
    return "{\"scene\": {\"loopMax\": 2, \"list\": {\"1\": {\"general\": {\"m_id\": " + std::to_string(kPosting) +
           ", \"m_Name\": \"Item1\", \"m_ParentID\": 0}, \"flags\": {\"m_bActive\": true}, "
           "\"m_pEventSystem\": {\"list\": {\"2\": {\"m_event_type\": 2, \"loopMax\": 1, \"list\": " +
           steps + "}}}}}}}";
}

bool StartOn(Kit& kit, const std::string& posted)
{
    kit.folder.Write("menus/legal.json", SceneFile(posted));
    return kit.Start({Item(Id(kStart, 1), "", {Link(1, 0, Id(kScene, 2))}),
                      Item(Id(kScene, 2), SceneKeys("legal.json", "\"m_Name\": \"Legal\""))});
}

struct Hooks
{
    Hooks()
    {
        g_done = 0;
        g_waiting = true;
        LoadingScreen::SetHooks(&Waiting, &Done);
    }
    ~Hooks() { LoadingScreen::SetHooks(nullptr, nullptr); }
};
} // namespace

TEST(LoadingScreenTest, TheScreenOnShowEndsItWithItsSignalWhileTheGameWaits)
{
    Hooks hooks;
    Kit kit;
    ASSERT_TRUE(StartOn(kit, LoadingScreen::kDoneSignal));
    cIP2_2DScene* shown = kit.flow.GetCurrentScene2D();
    ASSERT_NE(shown, nullptr);
    for (int frame = 0; frame < 3; ++frame)
        LoadingScreen::Render();
    EXPECT_EQ(g_done, 0) << "nothing raised yet";

    g_waiting = false;
    shown->SetSignal(LoadingScreen::kDoneSignal, 1);
    LoadingScreen::Render();
    EXPECT_EQ(g_done, 0) << "the game does not wait yet";
    EXPECT_EQ(shown->GetSignal(LoadingScreen::kDoneSignal, false), 1) << "kept for when it does";
    g_waiting = true;
    LoadingScreen::Render();
    EXPECT_EQ(g_done, 1);
    EXPECT_EQ(shown->GetSignal(LoadingScreen::kDoneSignal, false), 0) << "taken";
    LoadingScreen::Render();
    EXPECT_EQ(g_done, 1);

    LoadingScreen::SetHeldBack(true);
    shown->SetSignal(LoadingScreen::kDoneSignal, 1);
    LoadingScreen::Render();
    LoadingScreen::SetHeldBack(false);
    EXPECT_EQ(g_done, 1) << "held back";
}

TEST(LoadingScreenTest, WithNoFlowSceneOnShowItEndsAtOnce)
{
    Hooks hooks;
    LoadingScreen::Render();
    EXPECT_EQ(g_done, 1);
}

// A scene none of whose timelines can post the signal would hold the boot for good: it ends the
// screen at the first frame the game waits, as no scene at all does. One that can waits for it.
TEST(LoadingScreenTest, ASceneWithNoStepPostingTheSignalEndsItAtOnce)
{
    struct Case
    {
        const char* posted;
        int done;
    } const cases[] = {{"", 1}, {"Search_Cancelled", 1}, {LoadingScreen::kDoneSignal, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.posted);
        Hooks hooks;
        Kit kit;
        ASSERT_TRUE(StartOn(kit, c.posted));
        ASSERT_NE(kit.flow.GetCurrentScene2D(), nullptr);
        ASSERT_NE(kit.flow.GetCurrentScene2D()->GetItemByXID(kPosting), nullptr) << "the scene's item was read";
        g_waiting = false;
        LoadingScreen::Render();
        EXPECT_EQ(g_done, 0) << "the game does not wait yet";
        g_waiting = true;
        LoadingScreen::Render();
        EXPECT_EQ(g_done, c.done);
    }
}
