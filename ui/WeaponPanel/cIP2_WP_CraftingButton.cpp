/*
 * Runs one crafting button, which stands for crafting, dismantling or cancelling according to two
 * mode flags. The panel sets the weapon and the mode, each setter renews title and icon, and
 * Status asks the link the question that fits the mode. A status of 0 lets the action start; other
 * values colour the title in UpdateLogic and choose the refusal in OnClick. Gaining focus hands
 * the weapon to the panel as a preview, and losing it clears the preview.
 */
#include "ui/WeaponPanel/cIP2_WP_CraftingButton.h"

#include <cstring>

#include "ui/WeaponPanel/cIP2_WP_Crafting.h"
#include "ui/WeaponPanel/cIP2_WP_Frame.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
using Link = cIP2_WP_GameLink;

constexpr uint32_t kCancelImage = 34;
constexpr uint16_t kNotCraftable = 0x002;
constexpr uint16_t kClosed = 0x400;
constexpr uint16_t kRefusedRed = 0x87E;
} // namespace

cIP2_2DP* cIP2_WP_CraftingButton::CreateItem()
{
    cIP2_WP_CraftingButton* button = new cIP2_WP_CraftingButton;
    button->Reset();
    return button;
}

// The first matching bit wins, so 0x018 answers with missing ingredients and not with too little
// ammunition. A result of 0 means there is nothing to say.
uint32_t cIP2_WP_CraftingButton::CommentaryFor(uint16_t status)
{
    if ((status & 0x010) != 0)
        return kCommentary_MissingIngredients;
    if ((status & 0x020) != 0)
        return kCommentary_CraftingInProgress;
    if ((status & 0x040) != 0)
        return kCommentary_DismantleInProgress;
    if ((status & 0x100) != 0)
        return kCommentary_WeaponDelayed;
    if ((status & 0x008) != 0)
        return kCommentary_NotEnoughAmmo;
    return 0;
}

void cIP2_WP_CraftingButton::Reset()
{
    cIP2_2DButton::Reset();
    SetWidth(179.0f);
    SetHeight(52.0f);
    SetFlagBits(kFlag_Focusable | kFlag_Clickable, true);
    SetFocusEnds(false, false);
    SetTitleFont("Blitzkrieg NF", 16);
    // An unchanged name skips the flag, so a repeated Reset does not mark the data dirty here.
    if (std::strcmp(GetName(), "Craft") != 0)
    {
        SetName("Craft");
        SetFlag(kDirty_Data);
    }
    SetTitle("Button", true);
    m_equip = Link::kNothing;
    m_dismantle = false;
    m_cancel = false;
    m_panel = nullptr;
}

void cIP2_WP_CraftingButton::SetEquipment(int32_t equip)
{
    m_equip = equip;
    UpdateTitle();
}

// Each mode setter clears the other mode, so both are never on together; switching this one off
// leaves plain crafting.
void cIP2_WP_CraftingButton::SetDismantleMode(bool on)
{
    m_dismantle = on;
    m_cancel = false;
    UpdateTitle();
}

void cIP2_WP_CraftingButton::SetCancelMode(bool on)
{
    m_dismantle = false;
    m_cancel = on;
    UpdateTitle();
}

void cIP2_WP_CraftingButton::UpdateTitle()
{
    if (!Link::IsRealEquip(m_equip))
        return;
    Link& link = Link::Get();
    if (m_cancel)
    {
        SetTitle("Gui.Common.Cancel", true);
        SetIconImage(kCancelImage, "Gui.Common.Cancel");
        return;
    }
    const uint32_t icon = link.GetIcon(uint32_t(m_equip), Link::kIcon_Available);
    const std::string key = link.GetPromptKey(uint32_t(m_equip));
    if (m_dismantle)
        SetTitle("FE.Dismantle.Title", true);
    else
        SetTitle(link.GetDisplayName(uint32_t(m_equip)), false);
    SetIconImage(icon, key.c_str());
}

uint16_t cIP2_WP_CraftingButton::Status(uint32_t team)
{
    Link& link = Link::Get();
    if (m_dismantle)
        return link.GetDismantleStatus(team, uint32_t(m_equip));
    if (m_cancel)
        return link.GetCancelStatus(team);
    return link.GetCraftStatus(team, uint32_t(m_equip));
}

void cIP2_WP_CraftingButton::UpdateLogic()
{
    cIP2_2DButton::UpdateLogic();
    Link& link = Link::Get();
    const int32_t team = link.GetKnownPanelTeam();
    if (!Link::IsRealEquip(m_equip) || team < 0)
        return;
    const uint16_t status = Status(uint32_t(team));
    // Closed is tested first, so 0x410 is grey and not red. A status of 0x100 alone is in neither
    // mask and stays white, though OnClick refuses it.
    if ((status & kClosed) != 0)
        SetTitleColour(cIP2_PackColour(100, 100, 100, 255));
    else if ((status & kRefusedRed) != 0)
        SetTitleColour(cIP2_PackColour(196, 39, 39, 255));
    else
        SetTitleColour(cIP2_PackColour(255, 255, 255, 255));
}

void cIP2_WP_CraftingButton::OnFocusGained(uint32_t flags)
{
    (void)flags;
    if (m_panel == nullptr)
        return;
    m_panel->SetPreview(m_equip, m_dismantle);
    if (cIP2_WP_Frame* frame = m_panel->GetFrame())
        frame->SetDescription(Link::IsRealEquip(m_equip) ? Link::Get().GetPromptKey(uint32_t(m_equip)).c_str() : " ");
}

void cIP2_WP_CraftingButton::OnFocusLost()
{
    if (m_panel != nullptr)
        m_panel->SetPreview(Link::kNothing, false);
}

bool cIP2_WP_CraftingButton::OnClick(uint32_t flags)
{
    // The press is not a click: only the release is taken.
    if ((flags & 1u) != 0)
        return false;
    if ((flags & 1u) != 0 || !Link::IsRealEquip(m_equip))
        return true;
    Link& link = Link::Get();
    const int32_t team = link.GetKnownPanelTeam();
    if (team < 0)
        return true;
    cIP2_WP_Frame* frame = m_panel != nullptr ? m_panel->GetFrame() : nullptr;
    // Asked again at the click, since the state may have changed after the title was last
    // coloured.
    const uint16_t status = Status(uint32_t(team));
    if (status == 0)
    {
        if (m_dismantle)
            link.StartDismantle(uint32_t(team), uint32_t(m_equip));
        else if (m_cancel)
            link.CancelTask(uint32_t(team));
        else
            link.StartCraft(uint32_t(team), uint32_t(m_equip));
        if (frame != nullptr)
        {
            // Starting a craft or a dismantling leaves crafting mode; cancelling stays in it, and
            // the relayout follows either way.
            if (!m_cancel)
                frame->SetCraftingMode(false);
            frame->Relayout();
        }
        return true;
    }
    if (link.Has(Link::kMan_Sound))
        link.PlaySound("Skurls/HUD/Crafting_Reject");
    // This bit ends the refusal at the sound: 0x012 queues no commentary although 0x010 has one.
    if ((status & kNotCraftable) != 0)
        return true;
    if (const uint32_t kind = CommentaryFor(status))
        link.QueueCommentary(kind);
    return true;
}
