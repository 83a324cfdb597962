// The touch-control tests' shared ground: a 1920 x 1080 screen (scale 1), the layout keys of the
// shipped game options, every touch icon as a 90 x 60 image, the button pool and a recording pad.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Input/TouchControlInfo.h"
#include "Skurls/Input/TouchControlStateInterface.h"
#include "Skurls/Input/TouchLayout.h"
#include "TouchControlKit.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "../../../../../../ui/UiTextureKit.h"

namespace TouchControlKit
{
inline constexpr const char* kLayoutVars =
    "GameOptions = { DefaultButtonAlpha = 0.5; PressedButtonAlpha = 1.0; ControlsAlphaFadeScalar = 2.0; "
    "DefaultButtonWidth = 160.0; DefaultButtonHeight = 160.0; SkurlJumpBtnSize = 75.0; VehicleJumpBtnSize = 125.0; "
    "FireBtnPos = { x = 800.0; y = -400.0; } AltBtnPos = { x = 800.0; y = -200.0; } "
    "VehicleBtnPos = { x = 620.0; y = -420.0; } JetPackMovementBtnScale = 1.0; JetPackMovementBtnXOffset = 100.0; "
    "RopeLeftBtnPos = { x = -820.0; y = -280.0; } RopeRightBtnPos = { x = -600.0; y = -280.0; } "
    "RopeUpBtnPos = { x = 500.0; y = 0.0; } RopeDownBtnPos = { x = 500.0; y = -240.0; } "
    "RopeHorizontalBtnWidth = 200.0; RopeHorizontalBtnHeight = 400.0; RopeVerticalBtnWidth = 400.0; "
    "RopeVerticalBtnHeight = 200.0; ReticuleBtnSize = 100.0; }";

// Every icon held by the living resource system under the ids the shipped list gives them,
// 90 x 60, once a list has been read as the UI start-up reads it.
inline bool ListIcons()
{
    if (!UiTextureKit::ReadTextures("[END]\n"))
        return false;
    for (uint32_t i = 0; i < TouchButtonIcons::kCount; ++i)
        if (UiTextureKit::AddTexture(TouchButtonIcons::kNames[i], 90, 60, int32_t(100 + i)) == nullptr)
            return false;
    return true;
}

class TouchSetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
        TouchLayout::ComputeTouchScreenScale();
        MatchHarness::Harness::SetGameVars(kLayoutVars);
        TouchLayoutSettings::Forget();
        ASSERT_TRUE(ListIcons());
        TouchButtonIcons::Forget();
        TouchButtonIcons::Build();
        TouchButtonPool::Reserve(10);
        info.flags = TouchControlInfo::kFlag_Creature | TouchControlInfo::kFlag_OnScreen;
        info.creatureScreen = {10.0f, 20.0f, 0.0f};
        info.vehicleScreen = {30.0f, 40.0f, 0.0f};
        info.aimButton = {200.0f, 100.0f, 0.0f};
    }
    void TearDown() override
    {
        TouchButtonIcons::Forget();
        TouchLayoutSettings::Forget();
        TouchButtonPool::Clear();
    }
    static std::vector<std::string> Describe(const TouchControlStateInterface& set)
    {
        uint32_t count = 0;
        TouchButton* const* buttons = set.GetButtons(&count);
        std::vector<std::string> lines;
        for (uint32_t i = 0; i < count; ++i)
            lines.push_back(TouchControlKit::Describe(*buttons[i]));
        return lines;
    }
    static TouchButton* Button(const TouchControlStateInterface& set, uint32_t slot)
    {
        uint32_t count = 0;
        TouchButton* const* buttons = set.GetButtons(&count);
        return slot < count ? buttons[slot] : nullptr;
    }
    // One frame of the set's buttons as the widget runs it: visibility, then every enabled
    // button's update.
    static void Frame(TouchControlStateInterface& set)
    {
        set.UpdateVisibility();
        uint32_t count = 0;
        TouchButton* const* buttons = set.GetButtons(&count);
        for (uint32_t i = 0; i < count; ++i)
            if (buttons[i]->IsEnabled())
                buttons[i]->Update();
    }

    cIP2_2DSystem ui;
    cRM_System resources;
    RecordingPad pad;
    TouchControlInfo info;
};
} // namespace TouchControlKit
