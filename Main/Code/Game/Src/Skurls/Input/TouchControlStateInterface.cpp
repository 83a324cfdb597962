/*
 * Reads the touch layout keys into one process-wide copy and gives button sets their shared ways
 * to take, fill, move and give back pooled buttons. The Add helpers all end in AddButton, which
 * appends to m_buttons; GetButtons lends that list out and Release empties it. The Place helpers
 * move buttons added earlier, guided by the shared TouchControlInfo, a live touch or the camera
 * zoom. Walk areas are sized with the stored screen scale, so ComputeTouchScreenScale has to run
 * before they are added.
 */
#include "Skurls/Input/TouchControlStateInterface.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Input/TouchControlInfo.h"
#include "Skurls/Input/TouchLayout.h"

namespace
{
TouchLayoutSettings s_settings;
// Forget clears only this flag, so s_settings keeps its old values until the next Load.
bool s_loaded = false;

void ReadFloat(const char* key, float* value)
{
    GameVars::ToFloat(key, value);
}

void ReadVector(const char* key, XVector2f* value)
{
    GameVars::ToVector2(key, value);
}

constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
} // namespace

const TouchLayoutSettings& TouchLayoutSettings::Load()
{
    if (s_loaded)
        return s_settings;
    TouchLayoutSettings& s = s_settings;
    // Starting from the defaults means a key that is missing now falls back to the struct's
    // number, not to one left by an earlier load.
    s = TouchLayoutSettings();
    ReadFloat("DefaultButtonAlpha", &s.defaultButtonAlpha);
    ReadFloat("PressedButtonAlpha", &s.pressedButtonAlpha);
    ReadFloat("SkurlJumpBtnSize", &s.skurlJumpBtnSize);
    ReadFloat("VehicleJumpBtnSize", &s.vehicleJumpBtnSize);
    ReadVector("FireBtnPos", &s.fireBtnPos);
    ReadVector("AltBtnPos", &s.altBtnPos);
    ReadVector("VehicleBtnPos", &s.vehicleBtnPos);
    ReadFloat("JetPackMovementBtnScale", &s.jetPackMovementBtnScale);
    ReadFloat("JetPackMovementBtnXOffset", &s.jetPackMovementBtnXOffset);
    ReadVector("RopeUpBtnPos", &s.ropeUpBtnPos);
    ReadVector("RopeDownBtnPos", &s.ropeDownBtnPos);
    ReadVector("RopeRightBtnPos", &s.ropeRightBtnPos);
    ReadVector("RopeLeftBtnPos", &s.ropeLeftBtnPos);
    ReadFloat("RopeHorizontalBtnWidth", &s.ropeHorizontalBtnWidth);
    ReadFloat("RopeHorizontalBtnHeight", &s.ropeHorizontalBtnHeight);
    ReadFloat("RopeVerticalBtnWidth", &s.ropeVerticalBtnWidth);
    ReadFloat("RopeVerticalBtnHeight", &s.ropeVerticalBtnHeight);
    ReadFloat("ReticuleBtnSize", &s.reticuleBtnSize);
    // Worked out after the reads because it depends on the offset: an offset of 150 gives -960 +
    // 150 = -810 here and 960 - 150 = 810 on the right. Both are reference-frame values, not yet
    // scaled to the screen.
    s.leftJetPackX = -TouchLayout::kReferenceWidth / 2.0f + s.jetPackMovementBtnXOffset;
    s.rightJetPackX = TouchLayout::kReferenceWidth / 2.0f - s.jetPackMovementBtnXOffset;
    s_loaded = true;
    return s_settings;
}

void TouchLayoutSettings::Forget()
{
    s_loaded = false;
}

XVector2f TouchLayoutSettings::ReadDefaultButtonSize()
{
    XVector2f size = {1.0f, 1.0f};
    ReadFloat("DefaultButtonWidth", &size.x);
    ReadFloat("DefaultButtonHeight", &size.y);
    return size;
}

// The info is borrowed and must outlive the set; only the cell is owned and deleted here.
TouchControlStateInterface::TouchControlStateInterface(TouchControlInfo* info)
    : m_info(info), m_infoCell(new TouchControlInfo*(info))
{
}

// Within a destructor this call reaches this class's Release, never an override, so a derived set
// with clean-up of its own must run it in its own destructor. Touches end before the cell is
// deleted because the aim button's callback is given that cell.
TouchControlStateInterface::~TouchControlStateInterface()
{
    Release();
    delete m_infoCell;
}

void TouchControlStateInterface::Release()
{
    for (TouchButton* button : m_buttons)
    {
        // The touch has to end before the button goes back, as the pool may then give it to
        // another set.
        button->EndTouch();
        TouchButtonPool::Return(button);
    }
    m_buttons.clear();
}

// The array belongs to m_buttons: adding a button may move it and Release empties it, so callers
// should fetch it again instead of keeping it.
TouchButton* const* TouchControlStateInterface::GetButtons(uint32_t* count) const
{
    if (count != nullptr)
        *count = static_cast<uint32_t>(m_buttons.size());
    return m_buttons.empty() ? nullptr : m_buttons.data();
}

TouchButton* TouchControlStateInterface::AddButton(const XVector2f& centre, const XVector2f& size,
                                                   cRM_Resource* texture, float drawScale, int32_t priority,
                                                   TouchButtonCallback callback, void* userData)
{
    const TouchLayoutSettings& s = TouchLayoutSettings::Load();
    TouchButton* button = TouchButtonPool::Take();
    const float pressed = texture != nullptr ? s.pressedButtonAlpha : kAreaPressedAlpha;
    button->Initialise(centre.x, centre.y, {0.0f, 0.0f, size.x, size.y}, kWhite, texture, drawScale, s.defaultButtonAlpha,
                       pressed);
    button->SetPriority(priority);
    button->SetDepth(float(priority));
    button->SetPrimaryCallback(callback, userData);
    // The order of adding is the order GetButtons reports, so a set's Build decides which button
    // is tested first.
    m_buttons.push_back(button);
    return button;
}

TouchButton* TouchControlStateInterface::AddArea(const XVector2f& centre, const XVector2f& size, int32_t priority,
                                                 TouchButtonCallback callback)
{
    return AddButton(centre, size, nullptr, 1.0f, priority, callback);
}

// In the reference frame the right area spans x = 480 to 960, the outer quarter of the screen. At
// a scale of 0.5 its centre is 360 and its size 240 x 540. The scale is applied once, here, so a
// later screen change needs a new build.
TouchButton* TouchControlStateInterface::AddWalkArea(bool right)
{
    const XVector2f centre = TouchLayout::Scaled({right ? kWalkAreaX : -kWalkAreaX, 0.0f});
    const XVector2f size = TouchLayout::Scaled({kWalkAreaWidth, kWalkAreaHeight});
    return AddArea(centre, size, 1, right ? &TouchDpadRight : &TouchDpadLeft);
}

TouchButton* TouchControlStateInterface::AddAimButton()
{
    const float side = TouchLayoutSettings::Load().reticuleBtnSize;
    TouchButton* aim = AddButton({m_info->aimButton.x, m_info->aimButton.y}, {side, side}, nullptr, 1.0f,
                                 kAimPriority, &TouchReticle, m_infoCell);
    aim->SetKeepsTouch(true);
    return aim;
}

// Three sources in rising order of freshness: the info's resting place, the button's last touch
// position, and the tracker's position for the same touch id. If the tracker no longer knows the
// id, the button's own position stands.
void TouchControlStateInterface::PlaceAimButton(TouchButton* aim) const
{
    if (aim == nullptr)
        return;
    XVector2f at = {m_info->aimButton.x, m_info->aimButton.y};
    if (aim->IsTouched())
    {
        at = {aim->GetTouchX(), aim->GetTouchY()};
        // The finger, as the translator sees it this frame, beats the last notice.
        RawInputTranslator* translator = RawInputTranslator::GetInstance();
        TouchTracker* tracker = translator != nullptr ? translator->GetTouchTracker() : nullptr;
        if (const TouchTracker::Touch* touch = tracker != nullptr ? tracker->FindTouch(aim->GetTouchId()) : nullptr)
            at = TouchLayout::TouchToCentred(touch->x, touch->y);
    }
    aim->SetCentre(at.x, at.y);
    aim->SetDepth(float(aim->GetPriority()));
}

void TouchControlStateInterface::PlaceJumpArea(TouchButton* jump, const XVector3f& screen)
{
    if (jump == nullptr)
        return;
    const CameraMan* camera = CameraMan::GetInstance();
    // Without a camera the fraction is 1, which gives full size; a fraction of 0.5 gives 1 + 0.5 *
    // -0.2 = 0.9.
    const float zoom = camera != nullptr ? camera->GetRenderZoomFraction() : 1.0f;
    jump->SetCentre(screen.x, screen.y);
    // 0.8 at the closest zoom, full size at the farthest.
    jump->SetDrawScale(1.0f + (1.0f - zoom) * -0.2f);
    jump->SetDepth(float(jump->GetPriority()));
}
