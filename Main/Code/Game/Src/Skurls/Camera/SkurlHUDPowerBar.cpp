/*
 * Drives a HUD model whose clip pose shows the shot power. Initialise looks up the clip index, the
 * first RenderUpdate makes the model, and later ones place, turn and pose it from the stored
 * values. ReleaseReferences lets the model go and arms the load again.
 */
#include "Skurls/Camera/SkurlHUDPowerBar.h"

#include "Skurls/Camera/SkurlHUDModel.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_SkurlHUDPowerBar = {0x4860B6C6, 0x45E8, 0x531B, {0xA0, 0x41, 0xBC, 0x72, 0xA8, 0x14, 0xC6, 0x74}};

HUX_GAME_CLASS_RECORD(SkurlHUDPowerBar, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDPowerBar::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDPowerBar);
}

SkurlHUDPowerBar::SkurlHUDPowerBar(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

void SkurlHUDPowerBar::Initialise()
{
    BaseEntity::Initialise();
    m_goIndex = SkurlHUDModel::FindGoIndex(kModel);
}

float SkurlHUDPowerBar::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    // Made once, on the first render frame after a start or a let-go.
    if (m_needsLoad)
    {
        // Cleared before the attempt, so a model that can't be made is not tried again each frame,
        // only after ReleaseReferences.
        m_needsLoad = false;
        m_model = SkurlHUDModel::Make(kModel, SkurlHUDModel::kBackgroundPass);
        if (m_model != nullptr)
        {
            m_model->SetScale({1.0f, 1.0f, 1.0f}, 0);
            // The fill is the clip's pose: it rests at its start until the bar shows a power.
            SkurlHUDModel::PoseClip(m_model.Get(), m_goIndex, 0.0f);
        }
    }
    if (m_model == nullptr)
        return 0.0f;
    if (!SkurlHUDModel::Show(m_model.Get(), m_visible, -1))
        return 0.0f;
    const XVector2f at = SkurlHUDModel::ScreenAt(m_position);
    SkurlHUDModel::Place(m_model.Get(), at, 0.0f);
    m_model->SetRotation(m_rotation, 0);
    // The pose runs against the power: 0.25 poses the clip at 0.75, and full power poses it at 0.
    SkurlHUDModel::PoseClip(m_model.Get(), m_goIndex, 1.0f - m_power);
    return 0.0f;
}

void SkurlHUDPowerBar::ReleaseReferences()
{
    m_model.Reset();
    m_needsLoad = true;
    BaseEntity::ReleaseReferences();
}
