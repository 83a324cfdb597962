// The shipped in-match HUD scene as the pad reaches it: when the pause menu opens the focus list
// is rebuilt from the menu, so each of the menu's own buttons must take the focus, or a pad
// player could never move onto it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShippedFlowKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
class ShippedHudScene : public ShippedFlowKit
{
protected:
    ShippedHudScene() : ShippedFlowKit({}) {}
};
} // namespace

TEST_F(ShippedHudScene, EveryButtonOfThePauseMenuTakesTheFocus)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    const cIP2_2DP* pause = hud.GetScene()->GetItemByName("MNU_Pause");
    ASSERT_NE(pause, nullptr);
    uint32_t buttons = 0;
    for (const cIP2_2DP* child = pause->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->GetType() != cIP2_2DButton::kType)
            continue;
        ++buttons;
        EXPECT_NE(child->GetFlags() & cIP2_2DP::kFlag_Focusable, 0u) << child->GetName();
    }
    EXPECT_GE(buttons, 1u) << "the menu's resume button";
}

// The pause menu's buttons run the menu's fields: resume, restart, surrender and quit.
TEST_F(ShippedHudScene, ThePauseMenusButtonsRunTheirFields)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    const struct
    {
        const char* name;
        uint32_t field;
    } buttons[] = {{"BTN_Resume", 156}, {"BTN_Restart", 157}, {"BTN_Surrender", 158}, {"BTN_Quit", 159}};
    const cIP2_2DP* pause = hud.GetScene()->GetItemByName("MNU_Pause");
    ASSERT_NE(pause, nullptr);
    for (const auto& button : buttons)
    {
        SCOPED_TRACE(button.name);
        cIP2_2DP* item = hud.GetScene()->GetItemByName(button.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetParent(), pause);
        EXPECT_EQ(item->GetType(), cIP2_2DButton::kType);
        EXPECT_EQ(item->GetBinding().m_FieldID, 12002u << 16 | button.field);
    }
}

// The HUD's own items that show match information or open the menu run their fields: the pause
// button, the timer panel in the turn's team colour and the hot-seat countdown.
TEST_F(ShippedHudScene, TheHudsPauseButtonAndTimerPanelRunTheirFields)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    const struct
    {
        const char* name;
        const char* parent;
        uint16_t type;
        uint32_t field;
    } items[] = {
        {"BTN_Pause", "MNU_HUD", cIP2_2DButton::kType, 728},
        {"TEX_TimerPanel_01", "MNU_HUD", cIP2_2DTex::kType, 514},
        {"TXT_HotseatCountdown_01", "MNU_Hotseat", cIP2_2DTxt::kType, 100},
    };
    for (const auto& expected : items)
    {
        SCOPED_TRACE(expected.name);
        cIP2_2DP* item = hud.GetScene()->GetItemByName(expected.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetParent(), hud.GetScene()->GetItemByName(expected.parent));
        EXPECT_EQ(item->GetType(), expected.type);
        EXPECT_EQ(item->GetBinding().m_FieldID, 12002u << 16 | expected.field);
    }
    // The panel lies under the turn clock, so the clock's digits stay readable on the colour.
    const cIP2_2DP* panel = hud.GetScene()->GetItemByName("TEX_TimerPanel_01");
    const cIP2_2DP* clock = hud.GetScene()->GetItemByName("TXT_TurnTime_01");
    ASSERT_NE(clock, nullptr);
    EXPECT_LT(panel->GetLayer(), clock->GetLayer());
}

// A finger on a button of the HUD, where the button lies on the screen, lands on that button:
// the pause button over the match, and each of the menu's buttons once the menu is up (the HUD
// frame gone, the menu moved to the middle, as the HUD opens it).
TEST_F(ShippedHudScene, AFingerOnEachButtonOfTheHudLandsOnIt)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    cIP2_2DScene* scene = hud.GetScene();
    cIP2_2DP* frame = scene->GetItemByName("MNU_HUD");
    cIP2_2DP* menu = scene->GetItemByName("MNU_Pause");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(menu, nullptr);
    const struct
    {
        const char* name;
        bool menuUp;
    } buttons[] = {{"BTN_Pause", false}, {"BTN_Resume", true},  {"BTN_Restart", true},
                   {"BTN_Surrender", true}, {"BTN_Quit", true}};
    for (const auto& button : buttons)
    {
        SCOPED_TRACE(button.name);
        frame->SetActive(!button.menuUp);
        menu->SetActive(button.menuUp);
        if (button.menuUp)
            menu->SetPosition(0.0f, 0.0f);
        scene->Update(1.0f / 60.0f, 0.0);
        const cIP2_2DP* item = scene->GetItemByName(button.name);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->IsShown());
        const cIP2_Rect rect = item->GetWorldRect();
        EXPECT_EQ(scene->PickItem(rect.x + rect.w / 2.0f, rect.y - rect.h / 2.0f, 0.0f, 0.0f, 1.0f), item);
    }
}
