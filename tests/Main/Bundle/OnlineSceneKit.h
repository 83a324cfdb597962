// What the makers and flow tests of the shipped online screens share: the dialog panel with its
// title, texts and buttons bound to data fields, and a screen of the shipped flow shown by the
// flow itself.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ShippedFlowKit.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"


namespace OnlineScene
{
constexpr uint32_t FlowScene(uint32_t index)
{
    return 10001u << 16 | index;
}
constexpr uint32_t Field(uint32_t index)
{
    return 12002u << 16 | index;
}

// The navy "MNU_Master" panel of that size at the centre, its title text id above.
cIP2_2DP* AddPanel(cIP2_2DScene& scene, const char* title, float w, float h);
// A text filled by the field, a space until then; a row's text names its row as its data parent.
cIP2_2DP* AddBoundText(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float w,
                       uint32_t field, uint32_t parent = 0);
// A list bound to its field whose rows are copies of the hidden template row (a child of the
// parent, none with 0).
cIP2_2DList* AddList(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float w, float h,
                     uint32_t field, const cIP2_2DP* row, uint32_t parent = 0);
// A button committing the field (none with 0), leaving by the flow link of that index (none
// with 0).
cIP2_2DP* AddFieldButton(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, const char* text,
                         uint32_t field, int32_t link = 0);
// Each named item of the shipped scene file is there and, with a field index other than 0, bound
// to that field, which the shipped field database lists.
void ExpectBoundToListedFields(const char* file, const std::vector<std::pair<const char*, uint32_t>>& items);
} // namespace OnlineScene

class ShippedScreensFlow : public ShippedFlowKit
{
protected:
    cIP2_RFlowScene* Scene(uint32_t id)
    {
        cIP2_RFlowBase* item = flow.FindFlowItem(id);
        return item != nullptr && item->IsScene() ? static_cast<cIP2_RFlowScene*>(item) : nullptr;
    }
    // The flow's first screen settled, then the screen of that flow index shown and left up.
    void Show(uint32_t index, const char* name, int frames)
    {
        for (int frame = 0; frame < 100 && flow.IsBusy(); ++frame)
            Frames(1);
        cIP2_RFlowBase* screen = flow.FindFlowItem(OnlineScene::FlowScene(index));
        ASSERT_NE(screen, nullptr);
        flow.GetNavigation().Navigate(screen, nullptr, 0);
        ASSERT_TRUE(RunTo(name, 60));
        Frames(frames);
    }
    // That screen shown and left up a while, then the event of its "MNU_Master" started: the
    // named screen comes up.
    void ShowAndStart(uint32_t index, const char* name, int frames, int32_t event, const char* leadsTo)
    {
        Show(index, name, frames);
        EXPECT_EQ(Shown(), name);
        cIP2_2DScene* scene = flow.GetCurrentScene2D();
        cIP2_2DP* master = scene != nullptr ? scene->GetItemByName("MNU_Master") : nullptr;
        ASSERT_NE(master, nullptr);
        master->GetEventSystem()->SetEventState(event, 1, 0.0f);
        EXPECT_TRUE(RunTo(leadsTo, 120));
    }
};
