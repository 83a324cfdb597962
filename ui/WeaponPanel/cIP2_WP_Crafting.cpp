/*
 * Lays out the crafting buttons for one weapon and draws what the focused button would cost or
 * yield. Layout is the single place that shows, hides and fills the buttons; SetEquipment,
 * SetActive and UpdateLogic change the state and then call it. UpdateLogic follows the team's task
 * in m_taskRunning, and while that is set the weapon cannot be changed, only the main button is
 * offered, as Cancel, and no preview is drawn. The buttons report back through SetPreview, which
 * the next Render reads.
 */
#include "ui/WeaponPanel/cIP2_WP_Crafting.h"

#include <algorithm>
#include <cstdio>

#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/WeaponPanel/cIP2_WP_CraftingButton.h"
#include "ui/WeaponPanel/cIP2_WP_Frame.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
using Link = cIP2_WP_GameLink;

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kRed[4] = {196.0f / 255.0f, 39.0f / 255.0f, 39.0f / 255.0f, 1.0f};
constexpr uint32_t kBoxTexture = 320;
// A recipe lays out at most two upgrades: there are four buttons.
constexpr uint32_t kMostResults = 2;
} // namespace

const char* const cIP2_WP_Crafting::kIngredientNames[4] = {"FE.Crafting.Sauce", "FE.Crafting.Paste",
                                                          "FE.Crafting.Seeds", "FE.Crafting.Tears"};

cIP2_2DP* cIP2_WP_Crafting::CreateItem()
{
    cIP2_WP_Crafting* panel = new cIP2_WP_Crafting;
    panel->Reset();
    return panel;
}

void cIP2_WP_Crafting::Reset()
{
    cIP2_2DP::Reset();
    SetWidth(266.0f);
    SetHeight(560.0f);
    m_current = 0;
    m_texturesLoaded = false;
    m_frame = nullptr;
    m_shown = m_selected = m_preview = Link::kNothing;
    m_previewDismantle = false;
    // The reference matters: a plain copy of each pointer would leave the array as it was.
    for (auto*& button : m_buttons)
        button = nullptr;
    m_taskRunning = false;
}

// While the panel is inactive only the fields change; the Layout call in SetActive picks the
// weapon up later.
void cIP2_WP_Crafting::SetEquipment(int32_t equip)
{
    if (m_taskRunning)
        return;
    m_shown = m_selected = equip;
    if (IsActive() && IsVisible())
        Layout();
}

void cIP2_WP_Crafting::FocusCraftButton()
{
    cIP2_2DP* button = m_buttons[kButton_Main];
    if (button == nullptr)
        return;
    if (button->GetScene() != nullptr)
        button->GetScene()->FocusItemOrHand(button, 0);
    else
        cIP2_FocusSystem::HandGlobalFocus(button);
}

// The null test is needed because unset button slots are null too: with nothing focused, the
// search would otherwise match an empty slot and claim the focus.
bool cIP2_WP_Crafting::OwnsFocus() const
{
    const cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
    return focused != nullptr && std::find(std::begin(m_buttons), std::end(m_buttons), focused) != std::end(m_buttons);
}

void cIP2_WP_Crafting::HideButtons()
{
    for (cIP2_WP_CraftingButton* button : m_buttons)
        if (button != nullptr)
            button->SetVisible(false);
}

// Starts from all buttons hidden, so a button used by the last layout cannot linger when the new
// weapon has fewer upgrades or no real weapon is chosen.
void cIP2_WP_Crafting::Layout()
{
    HideButtons();
    if (!IsActive() || !IsVisible())
        return;
    cIP2_WP_CraftingButton* main = m_buttons[kButton_Main];
    if (m_taskRunning)
    {
        if (main != nullptr)
        {
            main->SetVisible(true);
            main->SetCancelMode(true);
            main->SetPosition(30.0f, 0.35f * GetHeight());
            main->SetFocusEnds(true, true);
        }
        m_current = m_textures[1];
        if (m_frame != nullptr)
            m_frame->RequestFocusRefresh();
        return;
    }
    if (!Link::IsRealEquip(m_selected))
        return;
    Link::Recipe recipe;
    const bool known = Link::Get().GetRecipe(uint32_t(m_selected), &recipe);
    const uint32_t results = known ? std::min(recipe.resultCount, kMostResults) : 0;
    if (main != nullptr)
        main->SetPosition(30.0f, GetHeight() / 2.0f - main->GetHeight() / 2.0f - 18.0f);
    for (cIP2_WP_CraftingButton* button : m_buttons)
        if (button != nullptr)
        {
            button->SetFocusEnds(false, false);
            // Also clears cancel mode, which the main button still has after a task.
            button->SetDismantleMode(false);
        }
    // The main button, one per upgrade, then the dismantle button.
    cIP2_WP_CraftingButton* order[4] = {main, m_buttons[kButton_Upgrade1], m_buttons[kButton_Upgrade2],
                                        m_buttons[kButton_Last]};
    const int32_t shownEquip[3] = {m_selected, recipe.results[0], recipe.results[1]};
    for (uint32_t k = 0; k <= results; ++k)
    {
        if (order[k] == nullptr)
            continue;
        order[k]->SetVisible(true);
        order[k]->SetEquipment(shownEquip[k]);
    }
    // The dismantle button takes the first slot after the upgrades: slot 1 with no upgrades, slot
    // 3 with two. The cap on results keeps this index inside the four entries.
    cIP2_WP_CraftingButton* dismantle = order[results + 1];
    if (dismantle != nullptr)
    {
        dismantle->SetVisible(true);
        dismantle->SetEquipment(m_shown);
        dismantle->SetDismantleMode(true);
        // Sets the last end and keeps the first as it is; the main button below does the reverse,
        // so focus runs from main to dismantle.
        dismantle->SetFocusEnds(dismantle->IsFocusFirst(), true);
    }
    if (main != nullptr)
        main->SetFocusEnds(true, main->IsFocusLast());
    // No upgrades give texture 325, one gives 326 and two give 327.
    m_current = m_textures[1 + results];
    if (m_frame != nullptr)
        m_frame->RequestFocusRefresh();
}

void cIP2_WP_Crafting::SetActive(bool active)
{
    const bool was = IsActive();
    cIP2_2DP::SetActive(active);
    // Must follow the base call, since Layout reads IsActive; on deactivation it only hides the
    // buttons.
    Layout();
    if (!active)
        return;
    if (!was && m_taskRunning)
    {
        if (m_buttons[kButton_Main] == nullptr && GetScene() != nullptr)
            GetScene()->GetFocusSystem().Refresh(nullptr, false);
        FocusCraftButton();
    }
    else if (m_frame != nullptr)
        m_frame->RequestFocusRefresh();
}

void cIP2_WP_Crafting::UpdateLogic()
{
    Link& link = Link::Get();
    const int32_t team = link.GetKnownPanelTeam();
    if (team < 0)
    {
        m_taskRunning = false;
        Layout();
        return;
    }
    const bool busy = link.Has(Link::kMan_Crafting) && link.IsTeamBusy(uint32_t(team));
    if (busy && !m_taskRunning)
    {
        // Set before Layout, which reads it to switch the main button to Cancel; the focus moves
        // last, after the buttons have been laid out.
        m_taskRunning = true;
        Layout();
        FocusCraftButton();
    }
    else if (!busy && m_taskRunning)
    {
        m_taskRunning = false;
        Layout();
    }
}

// Dismantling reads the yield of the chosen weapon, crafting the cost of the previewed one. A
// yield of 2 prints as +2 and a yield of 0 as plain 0; owning 3 against a cost of 5 prints 3/5 in
// red, and 5/5 is white. A recipe the link cannot give draws nothing.
void cIP2_WP_Crafting::DrawPreview(uint32_t team, float top)
{
    Link& link = Link::Get();
    Link::Recipe recipe;
    const bool dismantle = m_previewDismantle;
    const int32_t equip = dismantle ? m_selected : m_preview;
    if (!link.GetRecipe(uint32_t(equip), &recipe))
        return;
    const float e = top - 8.0f;
    RecordImage(kBoxTexture, GetX(), e, 0.0f, 0.0f, 0);
    uint32_t owned[4];
    link.GetIngredients(team, owned);
    const float lineY[4] = {e + 108.0f, e + 68.0f, e + 28.0f, e - 12.0f};
    for (uint32_t k = 0; k < 4; ++k)
    {
        const std::string name = link.Translate(kIngredientNames[k]);
        char text[96];
        const float* colour = kWhite;
        if (dismantle)
            std::snprintf(text, sizeof(text), recipe.yield[k] != 0 ? "+%u %s" : "%u %s", recipe.yield[k], name.c_str());
        else
        {
            std::snprintf(text, sizeof(text), "%u/%u %s", owned[k], recipe.cost[k], name.c_str());
            colour = owned[k] >= recipe.cost[k] ? kWhite : kRed;
        }
        RecordText(text, GetX() + 15.0f, lineY[k], colour, 16.0f, 0, 1);
    }
}

void cIP2_WP_Crafting::Render()
{
    Link& link = Link::Get();
    if (!IsActive() || !IsVisible() || !link.Has(Link::kMan_Crafting | Link::kMan_Teams) || !Link::IsRealEquip(m_selected))
        return;
    if (!m_texturesLoaded)
    {
        m_texturesLoaded = true;
        m_current = m_textures[3];
    }
    const float top = GetY() + GetHeight() / 2.0f;
    RecordImage(m_current, GetX(), top, 0.0f, 0.0f, 0);
    const int32_t team = link.GetKnownPanelTeam();
    // A running task leaves just the background image, as there is no choice to price.
    if (team < 0 || m_taskRunning)
        return;
    if (Link::IsRealEquip(m_preview) || (m_previewDismantle && Link::IsRealEquip(m_selected)))
        DrawPreview(uint32_t(team), top);
}
