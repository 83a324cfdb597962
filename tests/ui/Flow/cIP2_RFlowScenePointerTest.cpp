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
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DScrollZoneInterface.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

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

// A scroll zone that notes what it is told and takes every move as a drag of its own.
class Zone : public cIP2_2DP, public cIP2_2DScrollZoneInterface
{
public:
    // A null pointer device marks a scroll that comes from no drag, as the wheel's does. The
    // amounts are cut to whole numbers, so 0 and 3.0 are noted as "scroll 0,3".
    void DragScroll(const XPointerDevice* pointer, float x, float y) override
    {
        heard.push_back(pointer == nullptr ? "scroll " + std::to_string(int(x)) + "," + std::to_string(int(y)) : "drag scroll");
    }
    // The comma expression notes the call and then gives the answer. False here lets the press go
    // on to the item below, while true from the next two calls claims the move and the release.
    bool BeginDrag(const XPointerDevice*) override { return heard.push_back("begin"), false; }
    bool ContinueDrag(const XPointerDevice*) override { return heard.push_back("continue"), true; }
    bool EndDrag(const XPointerDevice*) override { return heard.push_back("end"), true; }
    bool IsDragging() const override { return false; }
    std::vector<std::string> heard;
};

// Counts the calls and passes them on to the base class, so the list really closes and IsOpen()
// can be checked too.
class DropDown : public cIP2_2DDropDown
{
public:
    void CloseList() override
    {
        ++closed;
        cIP2_2DDropDown::CloseList();
    }
    int closed = 0;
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
        // Pointer events go to the flow's current scene, so the tests depend on this one being it.
        ASSERT_EQ(kit.flow.GetCurrentScene(), shown);
        // A clickable item over the middle of the screen.
        spy.SetID((7001u << 16) | 50u);
        spy.SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
        shown->GetScene()->AddItem(&spy);
        spy.SetParent(shown->GetScene()->GetRoot());
        spy.SetRectXYWH(0.0f, 0.0f, 200.0f, 200.0f);
        // Steps the item once by hand, so a test can press it straight away without running
        // another frame.
        spy.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
        // The tracker takes screen coordinates while HandlePointer takes UI ones with 0, 0 in the
        // middle. On a 1280 by 720 screen this is 640, 360, which hits the spy placed at the UI
        // origin.
        centre[0] = kit.ui.GetScreenSize().width / 2.0f;
        centre[1] = kit.ui.GetScreenSize().height / 2.0f;
    }
    // The spy belongs to the fixture and is destroyed before the kit, so it must leave the scene
    // first. The typing flag and the global focus are static and would carry over into the next
    // test, the focus possibly still pointing at the dead spy.
    void TearDown() override
    {
        if (shown != nullptr && shown->GetScene() != nullptr)
            shown->GetScene()->RemoveItem(&spy);
        cIP2_2DTextEntry::s_bTyping = false;
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }

    // Lends an item of that index to the shown scene, placed over the UI point (it leaves the
    // scene when it goes).
    void Lend(cIP2_2DP& item, uint32_t index, float x, float y, float w = 100.0f, float h = 100.0f)
    {
        // The index must differ from the spy's 50 and from other lent items, since the rest of the
        // id is the same.
        item.SetID((7001u << 16) | index);
        item.SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
        shown->GetScene()->AddItem(&item);
        item.SetParent(shown->GetScene()->GetRoot());
        item.SetRectXYWH(x, y, w, h);
        item.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
    }
    // Goes straight to the scene's routing in UI coordinates, so it needs neither the tracker nor
    // a frame.
    void Route(int32_t kind, float uiX, float uiY) { shown->GetScene()->HandlePointer(kind, uiX, uiY, 0.0f, 0.0f, 1.0f); }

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

    // The tracker holds the press until the next frame, which is when the spy hears it.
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
    // The press below is the one the spy hears in the test above; this flag is the only
    // difference, so it alone accounts for the silence.
    shown->m_bFocusDisabled = 1;
    kit.flow.GetTracker().Press(centre[0], centre[1]);
    kit.Frame();
    EXPECT_TRUE(spy.heard.empty());
}

TEST_F(ScenePointer, AScrollZoneUnderThePointerTakesThePressItsDragAndTheReleaseFromTheItemsBelow)
{
    Zone zone;
    Lend(zone, 60, 0.0f, 0.0f, 400.0f, 400.0f);
    // Lend() made the zone clickable. Taking that back lets the press reach the spy underneath
    // while the zone is still found as a scroll zone.
    zone.SetFlagBits(cIP2_2DP::kFlag_Clickable, false);
    Route(cIP2_2DScene::kPointer_Press, 0.0f, 0.0f);
    // Zone has two base classes, so the cast picks the interface part, whose address may differ
    // from that of the whole object.
    EXPECT_EQ(shown->GetScene()->GetScrollZone(), static_cast<cIP2_2DScrollZoneInterface*>(&zone));
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"press"})) << "the item under the zone is pressed";
    Route(cIP2_2DScene::kPointer_Move, 5.0f, 0.0f);
    Route(cIP2_2DScene::kPointer_Release, 5.0f, 0.0f);
    EXPECT_EQ(zone.heard, (std::vector<std::string>{"begin", "continue", "end"}));
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"press"})) << "the zone took the drag and the release";
    // A zone that goes is not the zone under the pointer any longer.
    shown->GetScene()->RemoveItem(&zone);
    EXPECT_EQ(shown->GetScene()->GetScrollZone(), nullptr);
}

TEST_F(ScenePointer, AWheelNobodyTakesScrollsTheZoneUnderThePointer)
{
    Zone zone;
    Lend(zone, 60, 0.0f, 0.0f, 400.0f, 400.0f);
    // A press and release over the zone make the scene remember it. The wheel call carries no
    // position, so it relies on this remembered zone.
    Route(cIP2_2DScene::kPointer_Press, 0.0f, 0.0f);
    Route(cIP2_2DScene::kPointer_Release, 0.0f, 0.0f);
    ASSERT_EQ(shown->GetScene()->GetScrollZone(), static_cast<cIP2_2DScrollZoneInterface*>(&zone));
    cIP2_InputSystem& input = kit.ui.GetInputSystem();
    constexpr int32_t kWheel = 60;
    input.BindAction(22, kWheel, false);
    kit.ui.GetPointerCursor().m_bEnabled = true;
    // The value 3 arrives as a vertical scroll with 0 across. It gets there because the control is
    // bound to the action and the cursor is enabled.
    input.OnControlValue(0, kWheel, 3.0f);
    EXPECT_EQ(zone.heard.back(), "scroll 0,3");
    kit.ui.GetPointerCursor().m_bEnabled = false;
    // The list already holds earlier calls, so the test compares its size before and after instead
    // of expecting it empty.
    const size_t heard = zone.heard.size();
    input.OnControlValue(0, kWheel, 2.0f);
    EXPECT_EQ(zone.heard.size(), heard) << "no wheel while the cursor is off";
}

TEST_F(ScenePointer, APressElsewhereClosesTheOpenDropDownAndEndsTheTextEntrysEditing)
{
    DropDown dropDown;
    cIP2_2DTextEntry entry;
    // The two items sit in opposite corners, away from the origin, so a press at 0, 0 is elsewhere
    // for both.
    Lend(dropDown, 61, 300.0f, 300.0f);
    Lend(entry, 62, -300.0f, -300.0f);
    cIP2_2DScene& scene = *shown->GetScene();

    Route(cIP2_2DScene::kPointer_Press, 300.0f, 300.0f);
    EXPECT_EQ(scene.GetOpenDropDown(), &dropDown);
    // Opens the list explicitly, so the next press has something to close. One counted close then
    // means that neither opening nor the release closed it.
    dropDown.Open();
    Route(cIP2_2DScene::kPointer_Release, 300.0f, 300.0f);
    Route(cIP2_2DScene::kPointer_Press, 0.0f, 0.0f);
    EXPECT_EQ(dropDown.closed, 1);
    EXPECT_FALSE(dropDown.IsOpen());
    EXPECT_EQ(scene.GetOpenDropDown(), nullptr);
    Route(cIP2_2DScene::kPointer_Release, 0.0f, 0.0f);

    Route(cIP2_2DScene::kPointer_Press, -300.0f, -300.0f);
    // Both sides are cast to the common item type so that the pointers can be compared.
    EXPECT_EQ(static_cast<cIP2_2DP*>(scene.GetEditedTextEntry()), static_cast<cIP2_2DP*>(&entry));
    entry.BeginEditing();
    // Checked first, because the later test for a cleared flag would prove nothing if editing had
    // never set it.
    ASSERT_TRUE(cIP2_2DTextEntry::s_bTyping);
    Route(cIP2_2DScene::kPointer_Release, -300.0f, -300.0f);
    Route(cIP2_2DScene::kPointer_Press, 0.0f, 0.0f);
    // The press elsewhere has to undo three things together: the entry's own editing state, the
    // static typing flag and the scene's pointer to the entry.
    EXPECT_FALSE(entry.IsEditing());
    EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping);
    EXPECT_EQ(scene.GetEditedTextEntry(), nullptr);
}
