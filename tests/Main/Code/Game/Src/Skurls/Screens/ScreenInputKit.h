// What the screen tests share to act as the player and the platform: items that stand on show
// and take the focus (FocusableItemKit's maker), an accept on one of them, and the quiet
// platform module (a test overrides only what it watches).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "FocusableItemKit.h"
#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "Skurls/Screens/ScreenInput.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"

namespace ScreenInputKit
{
constexpr uint32_t kAccept = kAcceptInput;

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
} // namespace ScreenInputKit
