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
