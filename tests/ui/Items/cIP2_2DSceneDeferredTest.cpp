// A held-back press replayed by the scene, when what the replay sets off deletes items the
// replay holds on to.
#include <gtest/gtest.h>

#include "XMath/XMatrix4.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
// A type number with a creator registered in SetUp, which is what lets the scene's CreateItem
// build a Closer.
constexpr uint16_t kButtonType = 7101;

// A button whose click deletes the items of the scene it names (as a confirmation that
// closes its dialog does).
class Closer : public cIP2_2DP
{
public:
    bool OnClick(uint32_t flags) override
    {
        // A click comes as a press and then as a call without kClick_Press. Counting and deleting
        // on the second one keeps clicks at 1 for a whole click and lets the deletion happen in
        // the midst of the replay.
        if ((flags & kClick_Press) == 0)
        {
            ++clicks;
            for (uint32_t id : deletes)
                if (id != 0)
                    GetScene()->DeleteItem(id);
        }
        return true;
    }
    int clicks = 0;
    // Zero means nothing to delete, so a case may fill either slot or both.
    uint32_t deletes[2] = {};
};

cIP2_2DP* MakeCloser()
{
    return new Closer();
}

// The least a flow scene needs here: it points at the item scene and does not own it.
class Shown : public cIP2_RFlowBase
{
public:
    explicit Shown(cIP2_2DScene* scene) : m_pScene(scene) {}
    cIP2_2DScene* GetScene() const override { return m_pScene; }

private:
    cIP2_2DScene* m_pScene;
};

class cIP2_2DSceneDeferredTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The creator has to be registered before Add asks the scene for a button, and the scene
        // is then made the one the flow system currently shows.
        ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
        ui.RegisterItemCreator(kButtonType, &MakeCloser);
        ASSERT_TRUE(scene.Initialise(0));
        scene.SetFlowScene(&shown);
        flow.SetCurrentScene(&shown);
    }
    void TearDown() override
    {
        // Global focus and the repeat state belong to the process and not to the fixture. They are
        // cleared while the items still exist, before Clear deletes what they may point at.
        cIP2_FocusSystem::HandGlobalFocus(nullptr);
        cIP2_InputSystem::ClearRepeatState();
        scene.Clear();
    }
    Closer* Add(uint32_t index, float x, float y)
    {
        // The cast holds because the creator for this type returns a Closer.
        Closer* item = static_cast<Closer*>(scene.CreateItem(kButtonType, index, 0));
        item->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable | cIP2_2DP::kFlag_Active |
                              cIP2_2DP::kFlag_ParentActive,
                          true);
        // The rectangle stands around the translation, so a button at (200, 100) covers x 150 to
        // 250 and y 80 to 120. The press at (210, 95) lands on it and on none of the others.
        item->SetRectXYWH(0.0f, 0.0f, 100.0f, 40.0f);
        XMatrix4f world;
        XMatrix4::MakeTranslation(world, x, y, 0.0f);
        item->SetWorldMatrix(world);
        return item;
    }

    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_2DScene scene;
    Shown shown{&scene};
};
} // namespace

TEST_F(cIP2_2DSceneDeferredTest, AReplayedClickThatDeletesTheItemsTheReplayHoldsLeavesNoneFocused)
{
    struct Case
    {
        const char* what;
        bool deleteRemembered;
        bool deleteSource;
    };
    const Case cases[] = {
        {"the item focused when the replay began", true, false},
        {"the item the press was held back from", false, true},
        {"both", true, true},
    };
    // The root has index 1. Each case uses four new indices, 2 to 5 and then 6 to 9, so an ID from
    // one case cannot name an item of the next.
    uint32_t next = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Closer* confirm = Add(next++, 600.0f, 600.0f);
        Closer* pressed = Add(next++, 200.0f, 100.0f);
        Closer* source = Add(next++, 400.0f, 500.0f);
        Closer* remembered = Add(next++, 400.0f, 300.0f);
        // Taken now, since the replay may delete these items and their pointers could not be read
        // afterwards.
        const uint32_t sourceID = source->GetFullID(), rememberedID = remembered->GetFullID();
        // The press is held back for the confirmation from the item focused then...
        scene.SetInterceptionTarget(confirm->GetFullID());
        cIP2_FocusSystem::HandGlobalFocus(source);
        scene.HandlePointer(cIP2_2DScene::kPointer_Press, 210.0f, 95.0f, 0.0f, 0.0f, 1.0f);
        ASSERT_TRUE(scene.HasQueuedInput());
        // ...and another item holds the focus when it is given.
        cIP2_FocusSystem::HandGlobalFocus(remembered);
        // Filled in after the press was queued, so the deletions belong to the replayed click.
        pressed->deletes[0] = c.deleteRemembered ? rememberedID : 0u;
        pressed->deletes[1] = c.deleteSource ? sourceID : 0u;

        scene.RunDeferredActivation();
        // Looked up by ID, because the old pointers may name deleted items.
        cIP2_2DP* const stillSource = scene.GetItemByXID(sourceID);
        cIP2_2DP* const stillRemembered = scene.GetItemByXID(rememberedID);
        EXPECT_EQ(stillSource == nullptr, c.deleteSource);
        EXPECT_EQ(stillRemembered == nullptr, c.deleteRemembered);
        EXPECT_EQ(pressed->clicks, 1);
        // Deleting remembered leaves source as the answer, deleting source leaves remembered, and
        // with both gone the focus stays on the button that was clicked.
        cIP2_2DP* const expected = stillSource != nullptr ? stillSource : stillRemembered != nullptr ? stillRemembered : pressed;
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), expected)
            << "the source, else the item remembered, when they are still there";
        EXPECT_FALSE(scene.IsDeferredActivationRunning());
        // The focus is given up before its item is deleted. Some of the IDs below are already
        // gone, which DeleteItem accepts.
        cIP2_FocusSystem::HandGlobalFocus(nullptr);
        for (uint32_t id : {confirm->GetFullID(), pressed->GetFullID(), sourceID, rememberedID})
            scene.DeleteItem(id);
    }
}
