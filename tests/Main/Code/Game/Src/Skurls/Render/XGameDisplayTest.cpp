/*
 * Runs a started game and checks when its logical display draws a frame, which display is current
 * afterwards, and which display its calls are passed on to. The fixture looks the display up by
 * name in the shared display manager, so whichever display is selected there decides what the
 * tests see. Rendering depends on the parent being current, while forwarding depends on whether an
 * inner display is set.
 */
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Render/XGameDisplay.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/display/XMetalDisplay.h"
#include "Xrm/images/XResourceManager.h"

using GameTestKit::StartedGame;

namespace
{
// A display of the test's own that the game's display may draw through.
class InnerDisplay final : public XDisplayBase
{
public:
    int32_t Initialise(uint32_t, void*, uint32_t) override { return 0; }
    bool OwnsDevice() const override { return true; }
    // Answering with itself lets the test see that the game's display asks its inner display for
    // the device rather than its parent.
    XDisplayBase* GetDeviceDisplay() override { return this; }
    XDisplayContext* GetContext() override { return nullptr; }
    void BeginFrame() override { ++frames; }
    int frames = 0;
};

class XGameDisplayTest : public GameTestKit::DisplayGameTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since it starts the game that registers the display
        // looked up below.
        DisplayGameTest::SetUp();
        // The UI start-up added it.
        display =
            dynamic_cast<XGameDisplay*>(XDisplayManager::GetInstance()->FindByName(XGameDisplay::kName));
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(display, nullptr);
        id = display->GetId();
        ASSERT_NE(id, 0u);
    }

    // Borrowed from the display manager; the fixture does not delete it.
    XGameDisplay* display = nullptr;
    uint32_t id = 0;
};
} // namespace

TEST_F(XGameDisplayTest, ItDrawsOneFrameForItselfAndStepsBackToThePhysicalDisplay)
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    XDisplayBase* physical = displays->FindByName(XGameDisplay::kParentName);
    ASSERT_NE(physical, nullptr);
    EXPECT_EQ(display->GetParent(), physical);
    EXPECT_EQ(displays->FindByName("Destruction"), display);
    XMetalRenderManager* renderer = app->GetRenderManager();

    EXPECT_EQ(displays->GetCurrent(), physical) << "the UI start-up selected the first display";
    // Another logical display current: this one's parent is not, so nothing is drawn.
    auto* overlay = new XGameDisplay;
    overlay->Reset();
    // The overlay has the same parent as the game's display, but sharing a parent is not enough:
    // the parent itself must be current for Render to draw.
    ASSERT_TRUE(displays->Select(displays->AddDisplay(overlay, "Overlay", XGameDisplay::kParentName)));
    EXPECT_FALSE(display->Render(1.0f / 60.0f)) << "its parent is not current: nothing is drawn";
    displays->Release();
    // The physical display has to be current again here, or the second Render would be refused
    // like the first.
    ASSERT_EQ(displays->MakeCurrent(physical->GetId()), XDisplayManager::kGet_Current);
    const uint32_t frames = renderer->GetFrameCounter();
    // Read beforehand, because Render has to leave this state as it found it, whichever it was.
    const bool released = XResourceManager::GetInstance()->IsReleased();
    EXPECT_TRUE(display->Render(1.0f / 60.0f));
    EXPECT_EQ(renderer->GetFrameCounter(), frames + 1);
    EXPECT_EQ(displays->GetCurrent(), physical);
    EXPECT_EQ(XResourceManager::GetInstance()->IsReleased(), released);
}

TEST_F(XGameDisplayTest, ItForwardsToAnInnerDisplayWhenOneIsSet)
{
    XDisplayBase* physical = XDisplayManager::GetInstance()->FindByName(XGameDisplay::kParentName);
    EXPECT_EQ(display->GetDeviceDisplay(), physical);
    InnerDisplay inner;
    inner.Reset();
    // The display keeps a pointer to a local object, so it must be detached before the test ends.
    // The checks in between are EXPECTs, which let a failing test still reach that reset.
    display->SetInner(&inner);
    // Taken before the resize, to show that the new size went to the inner display and left the
    // parent alone.
    const float width = physical->GetWidth();
    display->SetSize(640.0f, 480.0f);
    EXPECT_EQ(inner.GetWidth(), 640.0f);
    EXPECT_EQ(physical->GetWidth(), width);
    EXPECT_EQ(display->GetDeviceDisplay(), &inner);
    display->BeginFrame();
    EXPECT_EQ(inner.frames, 1);
    display->SetInner(nullptr);
    EXPECT_EQ(display->GetDeviceDisplay(), physical);
}
