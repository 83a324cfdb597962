/*
 * Shows one weapon cell and answers its focus and clicks. UpdateLogic reads ammunition, delay and
 * crafting status through the link and leaves only a wanted look; Render turns that look into an
 * icon number and records icon, background and numbers again only when a value held in Drawn has
 * changed. The frame decides between normal and crafting mode and takes the description and the
 * request to close. Without a frame nothing is drawn, and focus and clicks have no effect.
 */
#include "ui/WeaponPanel/cIP2_WP_Cell.h"

#include <cstdio>

#include "ui/WeaponPanel/cIP2_WP_Frame.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
using Link = cIP2_WP_GameLink;

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kGrey[4] = {149.0f / 255.0f, 149.0f / 255.0f, 149.0f / 255.0f, 1.0f};
constexpr uint8_t kNoDelay = 255;
constexpr uint8_t kUnlimited = 255;

// Gadget kinds after which the next weapon has to be one the gadget can chain to. Kind 6 counts
// when NormalState picks the look, but not when OnClick decides whether to take the weapon.
bool IsChainingKind(uint32_t kind, bool withSix)
{
    return kind == 5 || kind == 7 || kind == 21 || kind == 22 || (withSix && kind == 6);
}

// Alpha sits in the lowest byte, then red, green and blue going up: 0x0000FFFF gives red 1, green
// 0, blue 0 and alpha 1.
void ToRgba(uint32_t packed, float rgba[4])
{
    rgba[0] = float((packed >> 8) & 0xFFu) / 255.0f;
    rgba[1] = float((packed >> 16) & 0xFFu) / 255.0f;
    rgba[2] = float((packed >> 24) & 0xFFu) / 255.0f;
    rgba[3] = float(packed & 0xFFu) / 255.0f;
}
} // namespace

cIP2_2DP* cIP2_WP_Cell::CreateItem()
{
    cIP2_WP_Cell* cell = new cIP2_WP_Cell;
    cell->Reset();
    return cell;
}

void cIP2_WP_Cell::Reset()
{
    cIP2_2DP::Reset();
    SetWidth(46.0f);
    SetHeight(46.0f);
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    m_icon = 0;
    m_equip = Link::kNothing;
    m_frame = nullptr;
    m_shown = m_wanted = kIcon_None;
    m_forceIcon = false;
    m_cached = false;
    m_last = Drawn();
}

// A delay of 0 or kNoDelay is ready, and so is a delay of 1 while the team has not had a turn;
// after a turn, 1 gives the delayed look, as 3 does in either case. What the actor can use is
// asked only for the current team.
uint32_t cIP2_WP_Cell::NormalState(uint32_t team, uint8_t ammo, uint8_t delay)
{
    Link& link = Link::Get();
    const bool current = link.GetCurrentTeam() == int32_t(team);
    if (current && IsChainingKind(link.GetCurrentGadgetKind(), true) && link.HasUsedWeapon() &&
        !link.CanGadgetChainTo(uint32_t(m_equip)) && ammo != 0)
        return kIcon_Unavailable;
    if (ammo == 0)
        return kIcon_Unavailable;
    if (delay == 0 || delay == kNoDelay || (delay == 1 && !link.HasHadTurn(team)))
    {
        if (current && link.HasCurrentActor() && !link.CanActorUse(uint32_t(m_equip)))
            return kIcon_Unavailable;
        return kIcon_Available;
    }
    return kIcon_Delayed;
}

// The bits 0x04, 0x20 and 0x40 rule the weapon out whatever the team owns. The remaining bits
// matter only when there is no ammunition or it is delayed. With no ammunition the look is never
// available: status 0 gives kIcon_Delayed and status 0x10 gives kIcon_Unavailable.
uint32_t cIP2_WP_Cell::CraftingState(uint32_t team, uint8_t ammo, uint8_t delay)
{
    Link& link = Link::Get();
    const uint16_t status = link.GetCraftStatus(team, uint32_t(m_equip));
    if ((status & (0x04 | 0x20 | 0x40)) != 0)
        return kIcon_Unavailable;
    if (ammo != 0)
    {
        if (delay == 0 || delay == kNoDelay || (delay == 1 && !link.HasHadTurn(team)))
            return kIcon_Available;
        return (status & 0x10) != 0 ? kIcon_Unavailable : kIcon_Delayed;
    }
    return (status & (0x08 | 0x10)) != 0 ? kIcon_Unavailable : kIcon_Delayed;
}

void cIP2_WP_Cell::UpdateLogic()
{
    Link& link = Link::Get();
    const int32_t team = link.GetKnownPanelTeam();
    if (team < 0)
        return;
    if (!Link::IsRealEquip(m_equip) || !link.IsAllowedHere(uint32_t(m_equip)))
    {
        m_wanted = kIcon_None;
        return;
    }
    const uint8_t ammo = link.GetAmmo(uint32_t(team), uint32_t(m_equip));
    const uint8_t delay = link.GetDelay(uint32_t(team), uint32_t(m_equip));
    const bool crafting = m_frame != nullptr && m_frame->IsCraftingMode();
    m_wanted = crafting ? CraftingState(uint32_t(team), ammo, delay) : NormalState(uint32_t(team), ammo, delay);
}

// SetEquipment does not touch m_shown, so exchanging one available weapon for another leaves
// m_wanted equal to m_shown and the old picture in place; ForceIconRefresh gets the new icon
// fetched then.
void cIP2_WP_Cell::RefreshIcon()
{
    if (m_wanted == m_shown && !m_forceIcon)
        return;
    Link& link = Link::Get();
    const uint32_t equip = uint32_t(m_equip);
    switch (m_wanted)
    {
    case kIcon_Available:
        m_icon = link.GetIcon(equip, Link::kIcon_Available);
        break;
    case kIcon_Delayed:
        m_icon = link.GetIcon(equip, Link::kIcon_Delayed);
        break;
    case kIcon_Unavailable:
        m_icon = link.GetIcon(equip, Link::kIcon_Unavailable);
        break;
    default:
        m_icon = 0;
        break;
    }
    m_shown = m_wanted;
    m_forceIcon = false;
}

void cIP2_WP_Cell::Rebuild(const Drawn& now)
{
    const bool crafting = now.crafting;
    RecordImage(m_icon, GetX(), GetY(), GetWidth(), GetHeight(), 0);
    RecordImage(m_background[crafting ? 1 : 0], GetX(), GetY(), GetWidth(), GetHeight(), -1);
    if (!Link::IsRealEquip(m_equip) || now.team < 0 || m_shown == kIcon_None)
        return;
    Link& link = Link::Get();
    bool show = true;
    if (crafting)
        show = (link.GetCraftStatus(uint32_t(now.team), uint32_t(m_equip)) & (0x04 | 0x08 | 0x20 | 0x40)) == 0;
    if (!show)
        return;
    float white[4] = {kWhite[0], kWhite[1], kWhite[2], kWhite[3]};
    float grey[4] = {kGrey[0], kGrey[1], kGrey[2], kGrey[3]};
    if (m_tintTexts)
    {
        ToRgba(GetColour(), white);
        ToRgba(GetColour(), grey);
    }
    char text[16];
    // Ammo 3 with delay 2 draws a grey 2 and a white 3; ammo 255 draws no count, and ammo 0 draws
    // neither number.
    if (now.delay >= 1 && now.delay <= 254 && now.ammo != 0)
    {
        std::snprintf(text, sizeof(text), "%u", now.delay);
        RecordText(text, GetX() - 2.0f, GetY() + 30.0f, grey, 16.0f, 2, 1);
    }
    if (now.ammo != 0 && now.ammo != kUnlimited)
    {
        std::snprintf(text, sizeof(text), "%u", now.ammo);
        RecordText(text, GetX() + 2.0f, GetY() + 4.0f, white, 16.0f, 0, 1);
    }
}

void cIP2_WP_Cell::Render()
{
    if (!IsActive() || !IsVisible() || m_frame == nullptr)
        return;
    // Has to come before now.icon is filled, or a changed look would miss this comparison and
    // appear one drawing late.
    RefreshIcon();
    Link& link = Link::Get();
    Drawn now;
    now.team = link.GetKnownPanelTeam();
    now.equip = m_equip;
    now.crafting = m_frame->IsCraftingMode();
    now.icon = m_icon;
    if (now.team >= 0 && Link::IsRealEquip(m_equip))
    {
        now.ammo = link.GetAmmo(uint32_t(now.team), uint32_t(m_equip));
        now.delay = link.GetDelay(uint32_t(now.team), uint32_t(m_equip));
    }
    const bool same = m_cached && now.ammo == m_last.ammo && now.delay == m_last.delay && now.team == m_last.team &&
                      now.crafting == m_last.crafting && now.equip == m_last.equip && now.icon == m_last.icon;
    if (!same)
    {
        Rebuild(now);
        m_last = now;
        m_cached = true;
    }
    // The highlight stays outside the cached part, so gaining or losing focus needs no rebuild.
    if (HasFocus())
        RecordImage(m_highlight[now.crafting ? 1 : 0], GetX(), GetY(), GetWidth(), GetHeight(), 1);
}

// The description is blanked first, so a cell with no allowed weapon does not keep the previous
// cell's text. Flag 2 clears the crafting panel in the same way before this weapon is shown there.
void cIP2_WP_Cell::OnFocusGained(uint32_t flags)
{
    if (m_frame == nullptr)
        return;
    Link& link = Link::Get();
    m_frame->SetDescription(" ");
    if ((flags & 2u) != 0)
        m_frame->ShowCraftingEquipment(Link::kNothing);
    if (Link::IsRealEquip(m_equip) && link.IsAllowedHere(uint32_t(m_equip)))
    {
        m_frame->SetDescription(link.GetPromptKey(uint32_t(m_equip)).c_str());
        if ((flags & 2u) != 0)
            m_frame->ShowCraftingEquipment(m_equip);
    }
    if ((flags & 3u) != 0)
    {
        PlaySound("Skurls/HUD/HudHighlight");
        if (link.GetPanelTeam() == link.GetCurrentTeam())
            link.NoteWeaponPanel();
    }
}

void cIP2_WP_Cell::OnFocusLost()
{
    if (m_frame != nullptr)
        m_frame->SetDescription(" ");
}

bool cIP2_WP_Cell::OnClick(uint32_t flags)
{
    // The press is not a click: only the release is taken.
    if ((flags & 1u) != 0)
        return false;
    Link& link = Link::Get();
    const uint32_t needed =
        Link::kMan_Teams | Link::kMan_Turn | Link::kMan_Creatures | Link::kMan_Gadgets | Link::kMan_Legacy;
    if ((flags & 1u) != 0 || !link.Has(needed) || !Link::IsRealEquip(m_equip) || m_frame == nullptr)
        return true;
    if (m_frame->GetState() != cIP2_WP_Frame::kState_Open && m_frame->GetState() != cIP2_WP_Frame::kState_Opening)
        return true;
    const uint32_t equip = uint32_t(m_equip);
    // In crafting mode the click ends in this block: the weapon goes to the crafting panel and the
    // frame stays open, with no test of which team is current.
    if (m_frame->IsCraftingMode())
    {
        if (!link.IsAllowedHere(equip))
            return true;
        m_frame->ShowCraftingEquipment(m_equip);
        if (link.GetLastInputMethod() != 1)
            m_frame->FocusCraftButton();
        return true;
    }
    const int32_t team = link.GetKnownPanelTeam();
    // The panel can show a team other than the current one: its weapons can be looked at but not
    // taken.
    if (team < 0 || team != link.GetCurrentTeam() || !link.MaySelect(uint32_t(team), equip) ||
        !link.HasCurrentCreature())
        return true;
    if (IsChainingKind(link.GetCurrentGadgetKind(), false) && !link.CanGadgetChainTo(equip))
        return true;
    if (link.IsCurrentCreatureInVehicle() && m_equip != 28 && m_equip != 29)
        return true;
    link.RequestItem(equip);
    m_frame->Close(-1, 0);
    link.NoteWeaponPanel();
    return true;
}
