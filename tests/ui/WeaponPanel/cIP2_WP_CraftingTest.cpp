// The crafting panel and its buttons: how many buttons a recipe lays out, the ingredient lines
// a preview draws, Cancel while a task runs, the title colours and what a refused click says.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/WeaponPanelFakeLink.h"
#include "ui/Widgets/cIP2_2DTxt.h"
#include "ui/WeaponPanel/cIP2_WP_Crafting.h"
#include "ui/WeaponPanel/cIP2_WP_CraftingButton.h"
#include "ui/WeaponPanel/cIP2_WP_Frame.h"

namespace
{
constexpr int32_t kGun = 7;

// A frame, its crafting panel and four buttons wired to each other over a fake link. A test sets a
// recipe or a status in the link, drives the panel or a button, then reads visibility, titles,
// logged calls or drawn lines. The buttons are declared after the panel and the panel after the
// frame, so each is destroyed before what it points to.
struct CraftingWorld
{
    CraftingWorld() : installed(&link)
    {
        link.craftingAllowed = true;
        frame.reset(static_cast<cIP2_WP_Frame*>(cIP2_WP_Frame::CreateItem()));
        panel.reset(static_cast<cIP2_WP_Crafting*>(cIP2_WP_Crafting::CreateItem()));
        panel->SetFrame(frame.get());
        frame->GetRoles().crafting = panel.get();
        for (uint32_t k = 0; k < cIP2_WP_Crafting::kButtonCount; ++k)
        {
            buttons[k].reset(static_cast<cIP2_WP_CraftingButton*>(cIP2_WP_CraftingButton::CreateItem()));
            // The link runs both ways: the button reaches its panel for previews, and the panel
            // reaches the button by its slot number to lay it out.
            buttons[k]->SetPanel(panel.get());
            panel->SetButton(cIP2_WP_Crafting::Button(k), buttons[k].get());
        }
        cIP2_2DP::SetRecorder(&drawn);
    }
    ~CraftingWorld() { cIP2_2DP::SetRecorder(nullptr); }
    // Fills all five results with 20 to 24 whatever the count, so a layout for 0 or 2 results has
    // to follow the count and not the filled entries. It replaces the gun's whole recipe, so costs
    // and yields must be set after it.
    void Recipe(uint32_t results)
    {
        cIP2_WP_GameLink::Recipe recipe;
        recipe.resultCount = results;
        for (uint32_t n = 0; n < 5; ++n)
            recipe.results[n] = int32_t(20 + n);
        link.recipes[kGun] = recipe;
    }
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const auto& button : buttons)
            shown.push_back(button->IsVisible());
        return shown;
    }
    // Pairs each drawn text with whether its green channel is full, which is true for white and
    // false for the red of a shortage.
    std::vector<std::pair<std::string, bool>> Lines() const
    {
        std::vector<std::pair<std::string, bool>> lines;
        for (const cIP2_Drawn& d : drawn)
            if (d.kind == cIP2_Drawn::kText)
                lines.push_back({d.text, d.rgba[1] == 1.0f});
        return lines;
    }
    FakeGameLink link;
    InstalledLink installed;
    std::unique_ptr<cIP2_WP_Frame> frame;
    std::unique_ptr<cIP2_WP_Crafting> panel;
    std::unique_ptr<cIP2_WP_CraftingButton> buttons[4];
    std::vector<cIP2_Drawn> drawn;
};

TEST(cIP2_WP_CraftingTest, ARecipeLaysOutOneButtonPerUpgradeAndADismantleButton)
{
    struct Case
    {
        uint32_t results;
        std::vector<bool> shown;
        uint32_t texture;
    };
    // The weapon takes the first slot, at most two upgrades follow, and dismantle comes last. No
    // results show two buttons, while 2 and 5 results both fill all four.
    const std::vector<Case> cases = {
        {0, {true, true, false, false}, 325},
        {2, {true, true, true, true}, 327},
        {5, {true, true, true, true}, 327},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.results);
        CraftingWorld w;
        w.Recipe(c.results);
        w.panel->SetEquipment(kGun);
        EXPECT_EQ(w.Shown(), c.shown);
        EXPECT_EQ(w.panel->GetLayoutTexture(), c.texture);
        // Slot of the dismantle button: 0 results give 0 + 1 = 1, and 5 results are capped to 2 +
        // 1 = 3.
        const uint32_t last = std::min(c.results, 2u) + 1;
        EXPECT_TRUE(w.buttons[last]->IsDismantleMode());
        EXPECT_EQ(w.buttons[last]->GetTitle(), "FE.Dismantle.Title");
        EXPECT_FALSE(w.buttons[0]->IsDismantleMode());
        EXPECT_EQ(w.buttons[0]->GetTitle(), "Name7");
        // Without results, slot 1 holds the dismantle button, so there is no upgrade to check.
        if (c.results > 0)
        {
            EXPECT_EQ(w.buttons[1]->GetEquipment(), 20);
        }
    }
}

TEST(cIP2_WP_CraftingTest, ACraftPreviewShowsOwnedOverCostRedWhenShort)
{
    CraftingWorld w;
    w.Recipe(0);
    cIP2_WP_GameLink::Recipe& recipe = w.link.recipes[kGun];
    // Together with the owned amounts this covers more than enough (2 of 1), too few (0 of 1),
    // exactly enough (1 of 1) and nothing needed (0 of 0). Only the second is short and drawn red.
    const uint32_t cost[4] = {1, 1, 1, 0};
    const uint32_t owned[4] = {2, 0, 1, 0};
    for (int k = 0; k < 4; ++k)
        recipe.cost[k] = cost[k], w.link.ingredients[k] = owned[k];
    w.panel->SetEquipment(kGun);
    w.panel->SetPreview(kGun, false);
    w.panel->Render();
    const std::vector<std::pair<std::string, bool>> expected = {
        {"2/1 Sauce", true}, {"0/1 Paste", false}, {"1/1 Seeds", true}, {"0/0 Tears", true}};
    EXPECT_EQ(w.Lines(), expected);
}

TEST(cIP2_WP_CraftingTest, ADismantlePreviewShowsWhatItYields)
{
    CraftingWorld w;
    w.Recipe(0);
    w.link.recipes[kGun].yield[1] = 3;
    w.panel->SetEquipment(kGun);
    // The previewed equipment is 50, yet the lines show the yield set for the gun: a dismantle
    // preview reads the recipe of the panel's own equipment. A yield of 3 is drawn as "+3", and
    // zero gets no sign.
    w.panel->SetPreview(50, true);
    w.panel->Render();
    const std::vector<std::pair<std::string, bool>> expected = {
        {"0 Sauce", true}, {"+3 Paste", true}, {"0 Seeds", true}, {"0 Tears", true}};
    EXPECT_EQ(w.Lines(), expected);
}

TEST(cIP2_WP_CraftingTest, WhileATaskRunsTheOnlyButtonIsCancel)
{
    CraftingWorld w;
    w.Recipe(2);
    w.panel->SetEquipment(kGun);
    w.link.busy = true;
    // The panel notices the running task in its update, which is where it swaps the four buttons
    // for Cancel.
    w.panel->UpdateLogic();
    EXPECT_EQ(w.Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(w.buttons[0]->IsCancelMode());
    EXPECT_EQ(w.buttons[0]->GetTitle(), "Gui.Common.Cancel");
    EXPECT_EQ(w.buttons[0]->GetIconImage(), 34u);
    // 20 is the gun's first upgrade, so it would be an ordinary choice if no task were running.
    w.panel->SetEquipment(20);
    EXPECT_EQ(w.panel->GetShownEquipment(), kGun) << "no other weapon while the task runs";
    w.drawn.clear();
    w.panel->Render();
    EXPECT_TRUE(w.Lines().empty()) << "no preview while the task runs";
    w.link.busy = false;
    // The recipe layout returns from the update alone, with no new call to set the equipment.
    w.panel->UpdateLogic();
    EXPECT_EQ(w.Shown(), (std::vector<bool>{true, true, true, true}));
}

TEST(cIP2_WP_CraftingTest, TheTitleTurnsGreyWhenClosedAndRedWhenRefused)
{
    struct Case
    {
        uint16_t status;
        uint32_t colour;
    };
    // 0x410 joins the bits of 0x400 (grey) and 0x010 (red) and stays grey, so grey is decided
    // first. 0x080 is a nonzero status that leaves the title white.
    for (const Case& c : std::vector<Case>{{0, cIP2_PackColour(255, 255, 255, 255)},
                                           {0x400, cIP2_PackColour(100, 100, 100, 255)},
                                           {0x410, cIP2_PackColour(100, 100, 100, 255)},
                                           {0x010, cIP2_PackColour(196, 39, 39, 255)},
                                           {0x800, cIP2_PackColour(196, 39, 39, 255)},
                                           {0x080, cIP2_PackColour(255, 255, 255, 255)}})
    {
        CraftingWorld w;
        w.link.craftStatus[kGun] = c.status;
        w.buttons[0]->SetEquipment(kGun);
        w.buttons[0]->UpdateLogic();
        EXPECT_EQ(w.buttons[0]->GetTitleColour(), c.colour) << c.status;
    }
}

TEST(cIP2_WP_CraftingTest, ARefusedClickPlaysTheRejectAndSaysWhy)
{
    struct Case
    {
        uint16_t status;
        std::vector<std::string> calls;
    };
    // Each refusal plays the reject sound, but not each one speaks. 0x100 outranks 0x008, giving
    // 34 over 30, and 0x002 silences the commentary that 0x008 alone would bring. Status 0 makes
    // no sound and starts the dismantling.
    const std::vector<Case> cases = {
        {0x100 | 0x008, {"sound Skurls/HUD/Crafting_Reject", "commentary 34"}},
        {0x008, {"sound Skurls/HUD/Crafting_Reject", "commentary 30"}},
        {0x040 | 0x100, {"sound Skurls/HUD/Crafting_Reject", "commentary 33"}},
        {0x002 | 0x008, {"sound Skurls/HUD/Crafting_Reject"}},
        {0x400, {"sound Skurls/HUD/Crafting_Reject"}},
        {0, {"dismantle 0 7"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        CraftingWorld w;
        w.link.dismantleStatus[kGun] = c.status;
        w.buttons[0]->SetEquipment(kGun);
        // Dismantle mode makes the click go by the dismantle status set above, not the craft
        // status.
        w.buttons[0]->SetDismantleMode(true);
        // Switched on beforehand so that the last check can tell a click that ended the mode from
        // one that left it alone.
        w.frame->SetCraftingMode(true);
        w.buttons[0]->OnClick(0);
        EXPECT_EQ(w.link.calls, c.calls);
        EXPECT_EQ(w.frame->IsCraftingMode(), c.status != 0) << "a started task ends crafting mode";
    }
}

TEST(cIP2_WP_CraftingTest, TheCommentaryIsTheFirstThatApplies)
{
    // 0x010 wins over the other three bits; without it, 0x020 still comes before 0x008. 0x800
    // alone has no commentary and gives 0, though it does turn the title red.
    EXPECT_EQ(cIP2_WP_CraftingButton::CommentaryFor(0x010 | 0x020 | 0x100 | 0x008), 31u);
    EXPECT_EQ(cIP2_WP_CraftingButton::CommentaryFor(0x020 | 0x008), 32u);
    EXPECT_EQ(cIP2_WP_CraftingButton::CommentaryFor(0x800), 0u);
}

TEST(cIP2_WP_CraftingTest, FocusPreviewsTheButtonsEquipment)
{
    CraftingWorld w;
    cIP2_2DTxt description;
    w.frame->GetRoles().description = &description;
    // Set directly on the button, with no equipment on the panel yet: the first focus only has to
    // fill the description.
    w.buttons[2]->SetEquipment(kGun);
    w.buttons[2]->SetDismantleMode(true);
    w.buttons[2]->OnFocusGained(0);
    EXPECT_STREQ(description.GetLocaliseToken(), "Prompt7");
    w.Recipe(0);
    w.panel->SetEquipment(kGun);
    w.drawn.clear();
    // Focus is given again now that the panel has a recipe, so this preview has four ingredient
    // lines to draw. Losing focus then takes the preview away.
    w.buttons[2]->OnFocusGained(0);
    w.panel->Render();
    EXPECT_EQ(w.Lines().size(), 4u) << "the dismantle preview";
    w.buttons[2]->OnFocusLost();
    w.drawn.clear();
    w.panel->Render();
    EXPECT_TRUE(w.Lines().empty());
}
} // namespace

TEST(cIP2_WP_CraftingTest, TheFramesRefreshAndTheCancelFocusGoThroughTheScenesFocusSystem)
{
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    // The same flow scene is made current and given to the 2D scene before that scene is
    // initialised.
    flow.SetCurrentScene(&shown);
    cIP2_2DScene scene;
    scene.SetFlowScene(&shown);
    ASSERT_TRUE(scene.Initialise(0));
    {
        // The inner block ends the world, and with it the items, while the scene still exists.
        CraftingWorld w;
        uint32_t index = 10;
        for (cIP2_2DP* item : std::vector<cIP2_2DP*>{w.frame.get(), w.panel.get(), w.buttons[0].get(),
                                                     w.buttons[1].get(), w.buttons[2].get(), w.buttons[3].get()})
        {
            // The low half of the ID counts up from 10, so the six items get distinct IDs, 10 to
            // 15, under the same high half.
            item->SetID((7001u << 16) | index++);
            scene.AddItem(item);
        }
        // The chain runs from root to frame to panel to buttons, so a rebuild that starts at the
        // frame can reach the buttons.
        w.frame->SetParent(scene.GetRoot());
        w.panel->SetParent(w.frame.get());
        for (const auto& button : w.buttons)
            button->SetParent(w.panel.get());
        cIP2_FocusSystem& focus = scene.GetFocusSystem();
        w.Recipe(2);
        w.panel->SetEquipment(kGun);
        w.panel->UpdateLogic();
        // The layout asks the frame for a rebuild, which its next update makes from the frame.
        w.frame->Update(0.0f);
        EXPECT_EQ(focus.GetCandidateCount(), 4) << "the four shown buttons";
        EXPECT_GE(focus.FindCandidate(w.buttons[0].get()), 0);

        w.link.busy = true;
        // Cancel takes the focus within this update, before the frame has rebuilt its candidates.
        w.panel->UpdateLogic();
        EXPECT_TRUE(w.panel->OwnsFocus());
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), w.buttons[0].get());
        EXPECT_EQ(focus.GetFocusedItem(), w.buttons[0].get()) << "on the scene's history";
        // The rebuild the layout asked for keeps the focus on Cancel, the newest of the history.
        w.frame->Update(0.0f);
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), w.buttons[0].get());
        EXPECT_TRUE(w.buttons[0]->IsFocused());
        // The world owns these items, so they leave the scene before the end of the block destroys
        // them.
        for (cIP2_2DP* item : std::vector<cIP2_2DP*>{w.frame.get(), w.panel.get(), w.buttons[0].get(),
                                                     w.buttons[1].get(), w.buttons[2].get(), w.buttons[3].get()})
            scene.RemoveItem(item);
    }
    // The global focus is static and outlasts this test, so it is cleared for whatever runs next.
    cIP2_FocusSystem::SetGlobalFocus(nullptr);
}
