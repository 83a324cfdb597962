/*
 * Holds one counted resource instance and forwards position, rotation, scale and visibility to it.
 * Create asks the resource manager for an instance and passes the new reference to Set, which
 * gives back the old one before storing it. The forwarding calls test for a held instance first,
 * so a holder may call them before anything is loaded. Two static helpers choose the layer for a
 * tier and draw the mark of a failed load.
 */
#include "WorldSystem/Runtime/WS_RSGEngineObject.h"

#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "Xrm/meshes/XMeshInstance.h"

bool WS_RSGEngineObject::Create(const char* file, const char* layer)
{
    if (file == nullptr || file[0] == 0)
        return false;
    IXResourceInstance* made = nullptr;
    // Nothing held changes until the query has succeeded, so a failed call leaves the old instance
    // and m_layer in step.
    if (FAILED(QueryGraphicalResource(file, &made, layer, 0)) || made == nullptr)
        return false;
    Set(made);
    m_layer = layer != nullptr ? layer : "";
    return true;
}

void WS_RSGEngineObject::Set(IXResourceInstance* instance)
{
    if (instance == m_pInstance)
        return;
    Release();
    m_pInstance = instance;
}

XMeshInstance* WS_RSGEngineObject::GetMesh() const
{
    // The cast below is unchecked, so this type test is what makes it valid.
    return m_pInstance != nullptr && m_pInstance->GetResourceType() == kResourceType_Mesh
               ? static_cast<XMeshInstance*>(m_pInstance)
               : nullptr;
}

void WS_RSGEngineObject::Release()
{
    if (m_pInstance == nullptr)
        return;
    // The member is cleared before the call, so anything that looks at this holder during the
    // release already finds it empty.
    IXResourceInstance* instance = m_pInstance;
    m_pInstance = nullptr;
    instance->Release();
}

void WS_RSGEngineObject::SetPosition(const XVector3f& position) const
{
    if (m_pInstance != nullptr)
        m_pInstance->SetPosition(position, 1);
}

void WS_RSGEngineObject::SetRotationZ(float radians) const
{
    if (m_pInstance != nullptr)
        m_pInstance->SetRotation({0.0f, 0.0f, radians}, 1);
}

void WS_RSGEngineObject::SetScale(const XVector3f& scale) const
{
    if (m_pInstance != nullptr)
        m_pInstance->SetScale(scale, 1);
}

void WS_RSGEngineObject::SetVisible(bool visible) const
{
    if (m_pInstance != nullptr)
        m_pInstance->SetVisibility(visible);
}

bool WS_RSGEngineObject::IsShown() const
{
    return m_pInstance != nullptr && m_pInstance->GetVisibility() != 0;
}

const char* WS_RSGEngineObject::LandscapeTierLayer(uint32_t tier)
{
    switch (tier)
    {
    case 1:
        return "FWDP_Transparent:WS_LandscapeBG";
    case 2:
        return "FWDP_Transparent:WS_LandscapeMID";
    case 3:
        return "FWDP_Transparent:WS_LandscapeFG";
    default:
        return "FWDP_Transparent:WS_RenderGeometry_GameFG";
    }
}

void WS_RSGEngineObject::DrawFailedCross(const XRect_T<float>& bounds, uint32_t layer, int32_t key)
{
    static constexpr float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const float topLeft[3] = {bounds.left, bounds.top, 0.0f};
    const float bottomRight[3] = {bounds.right, bounds.bottom, 0.0f};
    const float bottomLeft[3] = {bounds.left, bounds.bottom, 0.0f};
    const float topRight[3] = {bounds.right, bounds.top, 0.0f};
    WS_NodeDraw::AddLine(layer, topLeft, bottomRight, key, kRed, 0, 5.0f);
    WS_NodeDraw::AddLine(layer, bottomLeft, topRight, key, kRed, 0, 5.0f);
}
