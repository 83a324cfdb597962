/*
 * Builds and maintains the touch controls for a creature using a movement gadget. Build turns the
 * gadget kind into a mode and lays out the buttons for it, keeping the first five slots the same
 * in every mode so that the later updates can index them without asking which mode is active.
 * UpdateVisibility then enables slots from the shared control info, and UpdatePlacement keeps the
 * aim button in place.
 */
#include "Skurls/Input/TCtrlGadgetState.h"

#include "Skurls/Camera/SkurlHUDTexture.h"

#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Input/TouchButtonIcons.h"
#include "Skurls/Input/TouchControlInfo.h"
#include "Skurls/Input/TouchLayout.h"
#include "ui/Resources/cRM_Resource.h"

namespace
{
constexpr uint32_t kIcon_Fire = 1;
constexpr uint32_t kIcon_AltFire = 2;
constexpr uint32_t kIcon_JetpackLeft = 12;
constexpr uint32_t kIcon_JetpackRight = 13;

// As large as its picture on this screen; 0 x 0 (never hit) without one.
XVector2f IconSize(cRM_Resource* icon)
{
    const SkurlHUDTexture image = SkurlHUDTexture::Of(icon);
    return TouchLayout::Scaled({image.width, image.height});
}
} // namespace

TCtrlGadgetState::Mode TCtrlGadgetState::ModeOfKind(uint32_t gadgetKind)
{
    // Kinds that match none of the three tests fall to kMode_Other, which has fire, the second
    // button and aim but no movement controls.
    if (TouchLayout::IsRopeGadgetKind(gadgetKind))
        return kMode_Rope;
    if (TouchLayout::IsJetpackGadgetKind(gadgetKind))
        return kMode_Jetpack;
    if (TouchLayout::IsParachuteGadgetKind(gadgetKind))
        return kMode_Parachute;
    return kMode_Other;
}

void TCtrlGadgetState::Build()
{
    const TouchLayoutSettings& s = TouchLayoutSettings::Load();
    const XVector2f size = TouchLayoutSettings::ReadDefaultButtonSize();
    // The mode is set only here, so a change of gadget kind needs a new Build before the buttons
    // match it.
    m_mode = ModeOfKind(m_info->gadgetKind);
    const bool directions = m_mode == kMode_Rope || m_mode == kMode_Parachute;
    const XVector2f horizontal = TouchLayout::Scaled({s.ropeHorizontalBtnWidth, s.ropeHorizontalBtnHeight});
    const XVector2f vertical = TouchLayout::Scaled({s.ropeVerticalBtnWidth, s.ropeVerticalBtnHeight});
    if (m_mode == kMode_Jetpack)
    {
        cRM_Resource* left = TouchButtonIcons::GetResource(kIcon_JetpackLeft);
        cRM_Resource* right = TouchButtonIcons::GetResource(kIcon_JetpackRight);
        // The size comes from the texture, so a thruster whose texture is missing gets a 0 x 0 box
        // and cannot be pressed.
        AddButton(TouchLayout::Scaled({s.leftJetPackX, 0.0f}), IconSize(left), left, s.jetPackMovementBtnScale, 1,
                  &TouchJetpackLeft);
        AddButton(TouchLayout::Scaled({s.rightJetPackX, 0.0f}), IconSize(right), right, s.jetPackMovementBtnScale,
                  1, &TouchJetpackRight);
    }
    else if (directions)
    {
        AddArea(TouchLayout::Scaled(s.ropeLeftBtnPos), horizontal, 1, &TouchDpadLeft);
        AddArea(TouchLayout::Scaled(s.ropeRightBtnPos), horizontal, 1, &TouchDpadRight);
    }
    else
    {
        // Two unplaced slots keep the list's shape: nothing ever hits them.
        m_buttons.push_back(TouchButtonPool::Take());
        // Without these two, fire would land in slot 0 and each fixed Slot value would point at
        // the wrong button.
        m_buttons.push_back(TouchButtonPool::Take());
    }
    AddButton(TouchLayout::Scaled(s.fireBtnPos), size, TouchButtonIcons::GetResource(kIcon_Fire), 1.0f, 2,
              &TouchButtonXOnRelease);
    AddButton(TouchLayout::Scaled(s.altBtnPos), size, TouchButtonIcons::GetResource(kIcon_AltFire), 1.0f, 1,
              &TouchButtonA);
    AddAimButton();
    if (directions)
    {
        // Up and down go last because only two modes have them; placed earlier they would shift
        // fire, second and aim.
        AddArea(TouchLayout::Scaled(s.ropeUpBtnPos), vertical, 1, &TouchDpadUp);
        AddArea(TouchLayout::Scaled(s.ropeDownBtnPos), vertical, 1, &TouchDpadDown);
    }
}

void TCtrlGadgetState::UpdateVisibility()
{
    // The highest fixed index is 4, so a list of fewer than five buttons is not built yet and must
    // not be indexed.
    if (m_buttons.size() <= kSlot_Aim)
        return;
    TouchButton* left = m_buttons[kSlot_MoveLeft];
    TouchButton* right = m_buttons[kSlot_MoveRight];
    if (m_mode == kMode_Jetpack && left->IsTouched() && right->IsTouched())
    {
        // Both thrusters at once push straight up, with no sideways push from either.
        for (TouchButton* button : {left, right})
        {
            // A single thruster sends a diagonal, up-left or up-right. With both held, each button
            // is switched to plain up, so the two agree instead of sending opposite diagonals.
            button->SetSecondaryCallback(&TouchDpadUp, nullptr);
            button->UseSecondary();
        }
    }
    const bool movable = m_info->Has(TouchControlInfo::kFlag_OnScreen) && !m_info->IsTargetCursorMode();
    left->SetEnabled(movable);
    right->SetEnabled(movable);
    m_buttons[kSlot_Fire]->SetEnabled(true);
    // Both the gadget in use and the equipment must allow chaining, otherwise the second button is
    // disabled.
    const bool chains = TouchLayout::IsChainingGadgetKind(m_info->gadgetKind) &&
                        TouchLayout::CanChainFromCurrentGadget(static_cast<int32_t>(m_info->equipment));
    m_buttons[kSlot_Second]->SetEnabled(chains);
    m_buttons[kSlot_Aim]->SetEnabled(m_info->Has(TouchControlInfo::kFlag_Reticle));
    // Covers slots 5 and 6 in the rope and parachute modes; in the other modes the list ends at
    // five and the loop does nothing.
    for (uint32_t slot = kSlot_Up; slot < m_buttons.size(); ++slot)
        m_buttons[slot]->SetEnabled(movable);
}

void TCtrlGadgetState::UpdatePlacement()
{
    if (m_buttons.size() > kSlot_Aim)
        PlaceAimButton(m_buttons[kSlot_Aim]);
}
