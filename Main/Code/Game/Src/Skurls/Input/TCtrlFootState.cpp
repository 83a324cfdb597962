/*
 * Builds and maintains the touch controls for walking, jumping, firing and entering vehicles.
 * Build creates the buttons in Slot order, UpdateVisibility then picks callbacks, textures and
 * enabled states from the shared control info, and UpdatePlacement moves the two buttons that
 * follow something on screen. Both updates index by Slot and do nothing unless the list has its
 * full length.
 */
#include "Skurls/Input/TCtrlFootState.h"

#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Input/TouchButtonIcons.h"
#include "Skurls/Input/TouchControlInfo.h"
#include "Skurls/Input/TouchLayout.h"

namespace
{
constexpr uint32_t kIcon_Fire = 1;
constexpr uint32_t kIcon_Delay = 3;
constexpr uint32_t kIcon_Rotate = 4;
constexpr uint32_t kIcon_Toggle = 5;
constexpr uint32_t kIcon_EnterVehicle = 7;
} // namespace

void TCtrlFootState::Build()
{
    const TouchLayoutSettings& s = TouchLayoutSettings::Load();
    const XVector2f size = TouchLayoutSettings::ReadDefaultButtonSize();
    const float jump = s.skurlJumpBtnSize;
    // The order of these calls sets the slot numbers, left walk area first, so a new button needs
    // its Slot value at the same place.
    AddWalkArea(false);
    AddWalkArea(true);
    AddArea({m_info->creatureScreen.x, m_info->creatureScreen.y}, {jump, jump}, 2, &TouchButtonA);
    AddButton(TouchLayout::Scaled(s.fireBtnPos), size, TouchButtonIcons::GetResource(kIcon_Fire), 1.0f, 2,
              &TouchButtonX);
    AddButton(TouchLayout::Scaled(s.altBtnPos), size, TouchButtonIcons::GetResource(kIcon_Delay), 1.0f, 1,
              &TouchButtonRB);
    AddButton(TouchLayout::Scaled(s.vehicleBtnPos), size, TouchButtonIcons::GetResource(kIcon_EnterVehicle), 1.0f,
              2, &TouchButtonY);
    AddAimButton();
}

void TCtrlFootState::UpdateVisibility()
{
    if (m_buttons.size() != kSlotCount)
        return;
    const int32_t equip = static_cast<int32_t>(m_info->equipment);
    // Chosen again on each call because the equipment can change without a rebuild.
    m_buttons[kSlot_Fire]->SetPrimaryCallback(
        TouchLayout::IsFireOnReleaseEquip(equip) ? &TouchButtonXOnRelease : &TouchButtonX, nullptr);

    TouchButton* alternate = m_buttons[kSlot_Alternate];
    // Zero stands for no alternate action: the button is then disabled and simply keeps its last
    // texture and callback.
    uint32_t icon = 0;
    if (TouchLayout::IsDelayEquip(equip))
        icon = kIcon_Delay;
    else if (TouchLayout::IsToggleEquip(equip))
        icon = kIcon_Toggle;
    else if (TouchLayout::IsGirderEquip(equip))
        icon = kIcon_Rotate;
    if (icon != 0)
    {
        alternate->SetTexture(TouchButtonIcons::GetResource(icon));
        alternate->SetPrimaryCallback(&TouchButtonRB, nullptr);
    }
    alternate->SetEnabled(icon != 0);

    // The target cursor takes the whole screen: walking and jumping make way for it.
    const bool movable = !m_info->IsTargetCursorMode();
    m_buttons[kSlot_WalkLeft]->SetEnabled(movable);
    m_buttons[kSlot_WalkRight]->SetEnabled(movable);
    // Jumping needs the creature on screen as well, since its touch area sits on the creature; the
    // walk areas do not depend on that.
    m_buttons[kSlot_Jump]->SetEnabled(m_info->Has(TouchControlInfo::kFlag_OnScreen) && movable);
    m_buttons[kSlot_Fire]->SetEnabled(true);
    m_buttons[kSlot_Vehicle]->SetEnabled(true);
    m_buttons[kSlot_Aim]->SetEnabled(m_info->Has(TouchControlInfo::kFlag_Reticle));
}

void TCtrlFootState::UpdatePlacement()
{
    if (m_buttons.size() != kSlotCount)
        return;
    PlaceJumpArea(m_buttons[kSlot_Jump], m_info->creatureScreen);
    PlaceAimButton(m_buttons[kSlot_Aim]);
}
