/*
 * Shows a team-tinted marker model over a creature and plays its clip when it is switched on. The
 * setters only store state; RenderUpdate loads the model when needed, then applies visibility,
 * clip, tint and place in that order.
 */
#include "Skurls/Camera/SkurlHUDSelect.h"

#include "Skurls/Camera/SkurlHUDModel.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_SkurlHUDSelect = {0x897648AF, 0xC454, 0x5078, {0xBC, 0x79, 0x8C, 0x6A, 0x1B, 0xD4, 0x85, 0xA6}};

HUX_GAME_CLASS_RECORD(SkurlHUDSelect, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDSelect::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDSelect);
}

SkurlHUDSelect::SkurlHUDSelect(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

void SkurlHUDSelect::SetVisible(bool on)
{
    m_visible = on;
    // The clip is queued only once a model is loaded, and showing an already visible marker queues
    // it again.
    if (on && !m_needsLoad)
        m_playGo = true;
}

void SkurlHUDSelect::Initialise()
{
    BaseEntity::Initialise();
    m_goIndex = SkurlHUDModel::FindGoIndex(kModel);
}

void SkurlHUDSelect::Load()
{
    // A failed load leaves the flag set, so the next render frame tries again.
    m_needsLoad = !SkurlHUDModel::MakeTinted(&m_model, &m_tint, kModel, SkurlHUDModel::kTintMaterial);
}

float SkurlHUDSelect::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    if (m_needsLoad)
        Load();
    if (m_model == nullptr)
        return 0.0f;
    if (!SkurlHUDModel::Show(m_model.Get(), m_visible, m_creature))
        return 0.0f;
    if (m_playGo)
    {
        // A queued clip waits through frames where Show returns false and starts on the first one
        // that gets past it.
        SkurlHUDModel::PlayClip(m_model.Get(), m_goIndex);
        m_playGo = false;
    }
    float team[4];
    SkurlHUDModel::TeamColour(team);
    SkurlHUDModel::Tint(m_tint, team);
    const XVector2f at = SkurlHUDModel::ScreenAt(m_position);
    SkurlHUDModel::Place(m_model.Get(), {at.x, at.y + SkurlHUDModel::kRaise}, 1.0f);
    return 0.0f;
}

void SkurlHUDSelect::ReleaseReferences()
{
    m_model.Reset();
    m_tint = nullptr;
    m_needsLoad = true;
    m_visible = false;
    BaseEntity::ReleaseReferences();
}
