/*
 * Runs the sliding weapon panel from three hooks: UpdateLogic polls the tabs and the team's slot
 * flags, Update carries out a deferred focus refresh, and Render moves the panel and draws the
 * ingredient counts. Open, Close and Slide share m_state: the first two only start a movement, and
 * Slide finishes it. Reset empties the roles and cell lists, so the scene has to fill them, and
 * the grid settings, before Relayout derives the children's positions from them.
 */
#include "ui/WeaponPanel/cIP2_WP_Frame.h"

#include <algorithm>
#include <cstdio>

#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTabButton.h"
#include "ui/Widgets/cIP2_2DTxt.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/WeaponPanel/cIP2_WP_Cell.h"
#include "ui/WeaponPanel/cIP2_WP_Crafting.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
constexpr uint32_t kNormalColour = cIP2_PackColour(52, 143, 166, 255);
constexpr uint32_t kCraftingColour = cIP2_PackColour(107, 115, 190, 255);
constexpr uint32_t kGoImages[4] = {105, 104, 106, 103};
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// A missing item measures 0, so the layout sums need no null tests of their own.
float W(const cIP2_2DP* item)
{
    return item != nullptr ? item->GetWidth() : 0.0f;
}

float H(const cIP2_2DP* item)
{
    return item != nullptr ? item->GetHeight() : 0.0f;
}

void Place(cIP2_2DP* item, float x, float y)
{
    if (item != nullptr)
        item->SetPosition(x, y);
}

// Left, middle and right pieces of a bar at one height each, the left and right beside the
// middle; shift moves the outer pieces.
void PlaceBar(cIP2_2DP* const pieces[3], float middleX, float shift, float top)
{
    const float wl = W(pieces[0]);
    const float wm = W(pieces[1]);
    const float wr = W(pieces[2]);
    // Positions are centres with y up, so taking off half a height puts each piece's upper edge on
    // top. With widths 40, 200 and 40 and shift 1, the outer centres lie at -119 and 121.
    Place(pieces[0], -wm / 2.0f - wl / 2.0f + shift, top - H(pieces[0]) / 2.0f);
    Place(pieces[1], middleX, top - H(pieces[1]) / 2.0f);
    Place(pieces[2], wm / 2.0f + wr / 2.0f + shift, top - H(pieces[2]) / 2.0f);
}
} // namespace

cIP2_2DP* cIP2_WP_Frame::CreateItem()
{
    cIP2_WP_Frame* frame = new cIP2_WP_Frame;
    // The size and colour come from Reset, not from member initialisers, so a new frame needs this
    // call.
    frame->Reset();
    return frame;
}

void cIP2_WP_Frame::Reset()
{
    cIP2_2DP::Reset();
    SetWidth(293.0f);
    SetHeight(560.0f);
    SetColour(kNormalColour);
    m_craftingMode = false;
    m_focusRefresh = false;
    m_state = kState_Closed;
    // Only the pointers are dropped here; the items they name are not deleted. m_grid keeps its
    // settings.
    m_roles = Roles();
    m_cells.clear();
    m_crafted.clear();
}

void cIP2_WP_Frame::Update(float delta)
{
    cIP2_2DP::Update(delta);
    if (!m_focusRefresh)
        return;
    // Cleared before the call, so a request raised during Refresh waits for the next update
    // instead of being lost. Several requests between two updates give one refresh.
    m_focusRefresh = false;
    if (GetScene() != nullptr)
        GetScene()->GetFocusSystem().Refresh(this, false);
}

void cIP2_WP_Frame::SetChildImages(const uint32_t footer[3], const uint32_t title[3], const uint32_t sides[2],
                                   const uint32_t secondBar[3])
{
    for (uint32_t i = 0; i < 3; ++i)
    {
        if (m_roles.footer[i] != nullptr)
            m_roles.footer[i]->SetImage(footer[i]);
        if (m_roles.title[i] != nullptr)
            m_roles.title[i]->SetImage(title[i]);
        if (m_roles.secondBar[i] != nullptr)
            m_roles.secondBar[i]->SetImage(secondBar[i]);
    }
    for (uint32_t i = 0; i < 2; ++i)
        if (m_roles.sides[i] != nullptr)
            m_roles.sides[i]->SetImage(sides[i]);
}

void cIP2_WP_Frame::SetCraftingMode(bool on)
{
    // When the match forbids crafting, a request to switch it on falls through to the normal look,
    // and the crafting item is left untouched.
    const bool allowed = cIP2_WP_GameLink::Get().IsCraftingAllowed();
    if (allowed && m_roles.crafting != nullptr)
        static_cast<cIP2_2DP*>(m_roles.crafting)->SetActive(on);
    m_craftingMode = allowed && on;
    if (m_craftingMode)
    {
        static const uint32_t footer[3] = {7760, 7770, 7780}, title[3] = {7710, 7720, 7730}, sides[2] = {7690, 7740},
                              bar[3] = {7790, 7800, 7810};
        SetColour(kCraftingColour);
        SetChildImages(footer, title, sides, bar);
        if (m_roles.craftingTab != nullptr)
            m_roles.craftingTab->Select();
        if (m_roles.normalTab != nullptr)
            m_roles.normalTab->Deselect();
        return;
    }
    static const uint32_t footer[3] = {7630, 7640, 7650}, title[3] = {7580, 7590, 7600}, sides[2] = {7560, 7610},
                          bar[3] = {7660, 7670, 7680};
    SetColour(kNormalColour);
    SetChildImages(footer, title, sides, bar);
    if (m_roles.normalTab != nullptr)
        m_roles.normalTab->Select();
    if (m_roles.craftingTab != nullptr)
        m_roles.craftingTab->Deselect();
}

void cIP2_WP_Frame::UpdateLogic()
{
    cIP2_WP_GameLink& link = cIP2_WP_GameLink::Get();
    // TakePressed is asked last, and only of the tab that leads to the other mode, so a press is
    // taken only when the switch will follow. This runs before the team test below, so the tabs
    // work without a panel team.
    if (m_craftingMode && m_roles.normalTab != nullptr && m_roles.normalTab->TakePressed())
        SetCraftingMode(false);
    else if (!m_craftingMode && link.IsCraftingAllowed() && m_roles.craftingTab != nullptr &&
             m_roles.craftingTab->TakePressed())
        SetCraftingMode(true);
    const int32_t team = link.GetPanelTeam();
    if (team < 0 || uint32_t(team) >= cIP2_WP_GameLink::kTeams || !link.Has(cIP2_WP_GameLink::kMan_Teams))
        return;
    for (uint32_t slot = 0; slot < 4; ++slot)
    {
        // Asking also takes the flag, so each one is acted on once, even if the slot has no count
        // button.
        if (!link.TakeSlotFlag(uint32_t(team), slot))
            continue;
        if (cIP2_2DButton* count = m_roles.ingredientCounts[slot])
        {
            count->SetTitle("Go", false);
            count->SetIconImage(kGoImages[slot], "Go");
        }
    }
}

void cIP2_WP_Frame::Slide()
{
    float x = GetX();
    const bool moving = m_state == kState_Closing || m_state == kState_Opening;
    if (m_state == kState_Closing)
    {
        // Each draw covers an eighth of the distance left: from 0 the panel goes to 93.75, then to
        // about 175.8. The step ignores elapsed time, so the speed follows the draw rate.
        x += (kOffScreenX - x) / 8.0f;
        // The steps shrink and would never quite arrive, so the panel snaps to its end once within
        // 1 unit of it; opening below does the same within 0.05.
        if (x + 1.0f >= kOffScreenX)
        {
            x = kOffScreenX;
            m_state = kState_Closed;
            // Crafting mode lasts through the slide and is dropped only at its end, so the panel
            // does not change its look while still visible and next opens in normal mode.
            SetCraftingMode(false);
            SetActive(false);
        }
    }
    else if (m_state == kState_Opening)
    {
        x += (0.0f - x) / 8.0f;
        if (x - 0.05f <= 0.0f)
        {
            x = 0.0f;
            m_state = kState_Open;
        }
    }
    SetPosition(x, GetY());
    // moving was read before the state could change, so the overlay still shows on the draw that
    // ends a slide.
    if (m_roles.overlay != nullptr)
        m_roles.overlay->SetVisible(moving);
}

void cIP2_WP_Frame::DrawIngredientCounts()
{
    cIP2_WP_GameLink& link = cIP2_WP_GameLink::Get();
    const int32_t team = link.GetPanelTeam();
    if (team < 0 || uint32_t(team) >= cIP2_WP_GameLink::kTeams || !link.Has(cIP2_WP_GameLink::kMan_Teams))
        return;
    uint32_t counts[4];
    // The array is not initialised, so a link's GetIngredients has to write all four entries.
    link.GetIngredients(uint32_t(team), counts);
    for (uint32_t k = 0; k < 4; ++k)
    {
        const cIP2_2DP* icon = m_roles.ingredientIcons[k];
        if (icon == nullptr)
            continue;
        char text[16];
        // The largest 32-bit count has 10 digits, so 16 characters are enough.
        std::snprintf(text, sizeof(text), "%u", counts[k]);
        RecordText(text, icon->GetX() + icon->GetWidth() / 2.0f + 15.0f, icon->GetY() + 5.0f, kWhite, 15.0f, 0, 0);
    }
}

void cIP2_WP_Frame::Render()
{
    Slide();
    DrawIngredientCounts();
}

void cIP2_WP_Frame::Close(int32_t team, uint32_t flags)
{
    (void)flags;
    // A panel already closed or closing stops here, so the sound and the lock release happen once
    // per closing.
    if (m_state != kState_Open && m_state != kState_Opening)
        return;
    cIP2_WP_GameLink& link = cIP2_WP_GameLink::Get();
    PlaySound("Skurls/HUD/HudOut");
    m_state = kState_Closing;
    // A team of -1 counts as the current one. Closing for another team clears the lock's reason
    // bit but leaves the shared part and the replay mark alone.
    const bool current = team == -1 || team == link.GetCurrentTeam();
    link.SetInputLock(0, false, current);
    if (!current)
        return;
    if (link.HasCurrentCreature() && link.IsCurrentCreatureActive())
        link.MarkReplay(0);
}

void cIP2_WP_Frame::Relayout()
{
    cIP2_WP_GameLink& link = cIP2_WP_GameLink::Get();
    const uint32_t columns = m_grid.columns;
    // With no columns there is no grid to lay out.
    if (columns == 0)
        return;
    const int32_t team = link.GetPanelTeam();
    int32_t count = team >= 0 && uint32_t(team) < cIP2_WP_GameLink::kTeams ? link.GetCraftedCount(uint32_t(team)) : 0;
    // A full list has no Nothing in it: every slot is a crafted weapon.
    if (count < 0)
        count = int32_t(kCraftedCells);
    // Rounds down and adds one, so there is always room after the last weapon: with 5 columns, 0
    // weapons give 1 row, 7 give 2, and 10 give 3.
    const uint32_t rows = uint32_t(count) / columns + 1;
    const float p = float(m_grid.pitch);
    SetHeight(float(m_grid.header) + p * float(rows + m_grid.footerRows) + 6.0f + 51.0f + 4.0f + 8.0f + 8.0f);
    const float c = GetWidth() / 2.0f;
    const float d = GetHeight() / 2.0f;
    // Each extra row adds one pitch to the height and raises the centre by half a pitch, so the
    // bottom edge stays put and the panel grows upwards.
    SetPosition(GetX(), p / 2.0f * float(rows));
    cIP2_2DP* crafting = static_cast<cIP2_2DP*>(m_roles.crafting);
    if (crafting != nullptr)
        crafting->SetPosition(crafting->GetX(), d - crafting->GetHeight() / 2.0f);
    const float titleMiddle = H(m_roles.title[1]);
    for (cIP2_2DP* side : m_roles.sides)
        if (side != nullptr)
            side->SetHeight(2.0f * d - titleMiddle / 2.0f);
    PlaceBar(m_roles.title, 1.0f, 1.0f, d);
    Place(m_roles.description, 18.0f, d - H(m_roles.title[0]) / 2.0f + 9.0f);
    PlaceBar(m_roles.secondBar, 0.0f, 0.0f, d);

    // o is the running offset down from the top edge d. Each section below lowers it, so the order
    // of these blocks matters.
    float o = -titleMiddle;
    for (size_t k = 0; k < m_cells.size(); ++k)
    {
        const float u = float(k % columns);
        const float v = float(k / columns);
        // Cells fill row by row from the left. With 5 columns, cell 7 is in column 2 of row 1, its
        // centre 2.5 pitches from the left edge and 1.5 below the title.
        Place(m_cells[k], p / 2.0f - c + p * u, o + d - p / 2.0f - p * v);
        if (m_cells[k] != nullptr)
            m_cells[k]->ForceIconRefresh();
    }
    // The footer starts footerRows pitches below the title however many cells there are, so that
    // setting has to cover the rows m_cells fills.
    o -= p * float(m_grid.footerRows);
    const float footerTop = d + o;
    PlaceBar(m_roles.footer, 0.0f, 1.0f, footerTop);
    const float f = H(m_roles.footer[0]);
    // Hides all of them first, so cells shown for an earlier, longer list do not linger.
    for (cIP2_2DP* cell : m_crafted)
        if (cell != nullptr)
            cell->SetVisible(false);
    // Whole rows are shown, empty slots included: 7 weapons in 5 columns show 10 cells. A full
    // list of 78 gives 16 rows, or 80 places, which the cap cuts back to 78.
    const size_t shown = std::min<size_t>({size_t(rows) * columns, m_crafted.size(), size_t(kCraftedCells)});
    for (size_t k = 0; k < shown; ++k)
    {
        if (m_crafted[k] == nullptr)
            continue;
        m_crafted[k]->SetVisible(true);
        m_crafted[k]->SetPosition(p / 2.0f - c + p * float(k % columns), d - p / 2.0f - p * float(k / columns) + o - f);
    }
    const float q = GetWidth() / 4.0f;
    // The lower edge of the crafted rows; the ingredient icons hang from it.
    const float y0 = d + o - f - float(rows) * p;
    for (uint32_t k = 0; k < 4; ++k)
    {
        cIP2_2DP* icon = m_roles.ingredientIcons[k];
        if (icon == nullptr)
            continue;
        // Each icon is centred in a quarter of the width, then moved 4 left: at width 293 the
        // first two lie at -113.875 and -40.625.
        icon->SetPosition(q / 2.0f - c - 4.0f + q * float(k), y0 - icon->GetHeight() / 2.0f);
        Place(m_roles.ingredientCounts[k], icon->GetX(), icon->GetY() + 28.0f);
    }
    if (m_roles.normalTab != nullptr)
        m_roles.normalTab->SetPosition(m_roles.normalTab->GetX(), d + H(m_roles.normalTab) / 2.0f);
    if (m_roles.craftingTab != nullptr && link.IsCraftingAllowed())
        m_roles.craftingTab->SetPosition(m_roles.craftingTab->GetX(), d + H(m_roles.craftingTab) / 2.0f - 2.0f);
}

void cIP2_WP_Frame::ShowCraftingEquipment(int32_t equip)
{
    if (m_roles.crafting != nullptr)
        m_roles.crafting->SetEquipment(equip);
}

void cIP2_WP_Frame::FocusCraftButton()
{
    if (m_roles.crafting != nullptr)
        m_roles.crafting->FocusCraftButton();
}

void cIP2_WP_Frame::SetDescription(const char* textId)
{
    if (m_roles.description != nullptr)
        m_roles.description->SetDataText(textId != nullptr ? textId : "");
}
