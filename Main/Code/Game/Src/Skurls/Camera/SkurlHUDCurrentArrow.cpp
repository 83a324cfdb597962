/*
 * Shows the arrow over the current creature and lets it fly in from above and out again. Show
 * picks the flight, Update eases the vertical offset one logic step at a time, and RenderUpdate
 * loads the model if needed and draws it at the anchor plus that offset.
 */
#include "Skurls/Camera/SkurlHUDCurrentArrow.h"

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDModel.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_SkurlHUDCurrentArrow = {0x24F63E42, 0x89CC, 0x539B, {0xA3, 0xD5, 0xC7, 0xEA, 0xD6, 0x70, 0x33, 0x19}};

HUX_GAME_CLASS_RECORD(SkurlHUDCurrentArrow, XEntityClass, BaseEntity)

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr float kDropHeight = 100.0f;
// Part of the remaining way covered in each step: an offset of 1000 flying in becomes 900, then
// 810.
constexpr float kFlyShare = 0.1f;
constexpr float kFlyOutShare = 0.25f;

// The top of the camera's bounds, the world height the arrow flies from and to.
float BoundsTop()
{
    const CameraMan* camera = CameraMan::GetInstance();
    if (camera == nullptr)
        return 0.0f;
    XVector2f minimum{0.0f, 0.0f};
    XVector2f maximum{0.0f, 0.0f};
    camera->GetBounds(&minimum, &maximum);
    return maximum.y;
}
} // namespace

IXUnknown* SkurlHUDCurrentArrow::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDCurrentArrow);
}

SkurlHUDCurrentArrow::SkurlHUDCurrentArrow(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
}

// Only a change of visibility starts a flight. Showing it again while visible leaves the offset
// alone but does replay the clip, provided the model is loaded.
void SkurlHUDCurrentArrow::Show(bool on)
{
    if (on && !m_visible)
    {
        m_flyState = kFlyingIn;
        // The offset is relative to the anchor, so with the bounds' top at 900 the arrow starts
        // 1000 above its resting place.
        m_offset.y = BoundsTop() + kDropHeight;
    }
    else if (!on && m_visible)
    {
        m_flyState = kFlyingOut;
        m_offset.y = 0.0f;
    }
    m_visible = on;
    if (on && !m_needsLoad)
        m_playGo = true;
}

void SkurlHUDCurrentArrow::Initialise()
{
    BaseEntity::Initialise();
    m_goIndex = SkurlHUDModel::FindGoIndex(kModel);
}

float SkurlHUDCurrentArrow::Update(float gameTime)
{
    BaseEntity::Update(gameTime);
    if (m_flyState == kFlyingOut)
    {
        // With the top at 800 the flight out heads for 200 and ends at 199 or more, since easing
        // only creeps towards its target. Without a camera the target is 0 and the flight ends on
        // its first step.
        const float top = BoundsTop() * kFlyOutShare;
        m_offset.y += (top - m_offset.y) * kFlyShare;
        if (m_offset.y >= top - 1.0f)
            m_flyState = kStill;
    }
    else if (m_flyState == kFlyingIn)
    {
        m_offset.y += (0.0f - m_offset.y) * kFlyShare;
        // Within one unit the offset snaps to 0, so the arrow rests exactly at its anchor.
        if (m_offset.y <= 1.0f)
        {
            m_flyState = kStill;
            m_offset.y = 0.0f;
        }
    }
    return kLogicStep;
}

void SkurlHUDCurrentArrow::Load()
{
    // A failed load leaves m_needsLoad set, so it is tried again on the next render frame.
    m_needsLoad = !SkurlHUDModel::MakeTinted(&m_model, &m_tint, kModel, SkurlHUDModel::kTintMaterial);
    if (m_model != nullptr)
        m_model->SetVisibility(m_flyState == kFlyingOut);
}

float SkurlHUDCurrentArrow::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    if (m_needsLoad)
        Load();
    if (m_model == nullptr)
        return 0.0f;
    // m_visible is already false during the flight out, so the flight state keeps the arrow drawn
    // until it ends.
    if (!SkurlHUDModel::Show(m_model.Get(), m_visible || m_flyState == kFlyingOut, -1))
        return 0.0f;
    if (m_playGo)
    {
        SkurlHUDModel::PlayClip(m_model.Get(), m_goIndex);
        m_playGo = false;
    }
    // The colour is applied once per request; while no tint has been found, the request stays
    // open.
    if (m_tintPending && m_tint != nullptr)
    {
        float team[4];
        SkurlHUDModel::TeamColour(team);
        SkurlHUDModel::Tint(m_tint, team);
        m_tintPending = false;
    }
    // The flight offset is added in world units before the projection, kRaise in screen units
    // after it.
    const XVector2f at =
        SkurlHUDModel::ScreenAt({m_anchor.x + m_offset.x, m_anchor.y + m_offset.y, m_anchor.z + m_offset.z});
    SkurlHUDModel::Place(m_model.Get(), {at.x, at.y + SkurlHUDModel::kRaise}, 1.0f);
    return 0.0f;
}

void SkurlHUDCurrentArrow::ReleaseReferences()
{
    m_model.Reset();
    m_tint = nullptr;
    m_needsLoad = true;
    m_visible = false;
    BaseEntity::ReleaseReferences();
}
