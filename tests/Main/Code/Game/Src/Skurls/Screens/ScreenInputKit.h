// What the screen tests share to act as the player and the platform: items that stand on show
// and take the focus, an accept on one of them, and a platform module that starts, pumps and
// closes without doing anything (a test overrides only what it watches).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/ScreenInput.h"
#include "XMath/XMatrix4.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"

namespace ScreenInputKit
{
constexpr uint32_t kAccept = kAcceptInput;

// An item of the scene, shown, focusable and laid out one row below the index before it.
inline cIP2_2DP* MakeFocusable(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name)
{
    cIP2_2DP* item = scene.CreateItem(type, index, 0);
    item->SetName(name);
    item->SetFlagBits(cIP2_2DP::kFlag_Focusable | cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_ParentActive, true);
    item->SetRectXYWH(0.0f, float(index) * -100.0f, 100.0f, 50.0f);
    item->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
    return item;
}

// The item takes the scene's focus and the UI's last input is an accept (the scene must be the
// flow's scene on show for its items to take the focus).
inline void FocusAndAccept(cIP2_2DScene& scene, cIP2_2DP* on)
{
    scene.GetFocusSystem().Rebuild(nullptr);
    ASSERT_TRUE(scene.GetFocusSystem().FocusItem(on, 0));
    ASSERT_EQ(scene.GetFocusSystem().GetFocusedItem(), on);
    cIP2_2DSystem::GetInstance()->m_LastInputType = kAccept;
}

// A scene the flow has on show, in a UI and a flow of its own, so that its items take the focus.
struct ShownScene
{
    ShownScene()
    {
        flow.SetCurrentScene(&shown);
        scene.SetFlowScene(&shown);
    }
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
};

class QuietPlatform : public Platform::Module
{
public:
    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override {}
    bool IsClosed() override { return false; }
    void Pump(uint32_t) override {}
};
} // namespace ScreenInputKit
