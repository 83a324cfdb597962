/*
 * Shows the aim reticle's model on the screen from state that is set between frames. SetVisible
 * only records what is wanted; RenderUpdate makes the model when first needed and applies tint,
 * place, turn and scale on each frame that shows it.
 */
#include "Skurls/Camera/SkurlHUDAimReticle.h"

#include "Skurls/Camera/SkurlHUDModel.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_SkurlHUDAimReticle = {0xAF42D7D3, 0x5AEC, 0x5D2E, {0xA4, 0x87, 0x7E, 0x0C, 0x63, 0xB1, 0x44, 0x44}};

HUX_GAME_CLASS_RECORD(SkurlHUDAimReticle, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDAimReticle::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDAimReticle);
}

SkurlHUDAimReticle::SkurlHUDAimReticle(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

void SkurlHUDAimReticle::SetVisible(bool on)
{
    // Only the change from hidden to visible asks for the clip, so repeated calls with true do not
    // restart it.
    if (on && !m_visible)
        m_playGo = true;
    if (!on)
        m_selected = false;
    m_visible = on;
}

void SkurlHUDAimReticle::Initialise()
{
    BaseEntity::Initialise();
    m_goIndex = SkurlHUDModel::FindGoIndex(kModel);
    SkurlHUDModel::ReadSelectedTint(m_selectedTint);
}

float SkurlHUDAimReticle::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    // Made once, on the first render frame after a start or a let-go.
    if (!m_modelTried)
    {
        // Set before the attempt, so a model that cannot be made is not tried again every frame;
        // ReleaseReferences allows a new attempt.
        m_modelTried = true;
        m_model = SkurlHUDModel::Make(kModel, SkurlHUDModel::kForegroundPass);
        if (m_model != nullptr)
        {
            m_model->SetScale({m_scale[0], m_scale[1], m_scale[2]}, 0);
            m_tint = SkurlHUDModel::FindTint(m_model.Get(), SkurlHUDModel::kTintMaterial);
        }
    }
    if (m_model == nullptr)
        return 0.0f;
    if (!SkurlHUDModel::Show(m_model.Get(), m_visible, -1))
        return 0.0f;
    float team[4];
    SkurlHUDModel::TeamColour(team);
    SkurlHUDModel::Tint(m_tint, m_selected ? m_selectedTint : team);
    const XVector2f at = SkurlHUDModel::ScreenAt(m_position);
    // The offset is added after the projection, so it is in screen units.
    SkurlHUDModel::Place(m_model.Get(), {at.x + m_offset.x, at.y + m_offset.y}, 0.0f);
    m_model->SetRotation(m_rotation, 0);
    m_model->SetScale({m_scale[0], m_scale[1], m_scale[2]}, 0);
    // The request waits until the model exists and is shown, so a clip asked for earlier is not
    // lost.
    if (m_playGo)
    {
        SkurlHUDModel::PlayClip(m_model.Get(), m_goIndex);
        m_playGo = false;
    }
    return 0.0f;
}

void SkurlHUDAimReticle::ReleaseReferences()
{
    m_model.Reset();
    // The tint was found in the model just let go, so it must not outlive it.
    m_tint = nullptr;
    m_modelTried = false;
    BaseEntity::ReleaseReferences();
}
