// The water quads the render scene asks for through the geometry callbacks.
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/WS_GeometryCallbacks.h"
#include "WorldSystem/Water/WS_WaterGeomManager.h"
#include "XS/core/XSNew.h"

#include <cstring>

namespace
{
// One quad across the whole view, flat at y 0 from depth nearZ to farZ: 12-byte vertices,
// 32-bit indices.
bool BuildQuad(XWaterGeomSet* set, float nearZ, float farZ)
{
    const float vertices[4][3] = {
        {-13000.0f, 0.0f, nearZ}, {-13000.0f, 0.0f, farZ}, {13000.0f, 0.0f, nearZ}, {13000.0f, 0.0f, farZ}};
    // The two triangles share the edge 1-2 and wind opposite ways, so a cull mode that drops one
    // facing would take away half of the quad.
    const uint32_t indices[6] = {0, 1, 2, 2, 3, 1};
    if (!set->m_vertexData.Allocate(sizeof(vertices)) || !set->m_indexData.Allocate(sizeof(indices)))
        return false;
    std::memcpy(set->m_vertexData.GetData(), vertices, sizeof(vertices));
    std::memcpy(set->m_indexData.GetData(), indices, sizeof(indices));
    set->m_numVertices = 4;
    set->m_numIndices = 6;
    set->m_numQuads = 1;
    return true;
}
} // namespace

// The first call for a side fills its high-quality record and a later one the low record: high is
// chosen while the high record has neither a layer nor a set. Side 0 is the back, side 1 the
// front, and a larger number is ignored.
void WS_WaterGeomManager::CreateWaterGeometry(uint32_t side, IXResourceInstance* parent)
{
    if (side > 1)
        return;
    const Record highRecord = side == 0 ? kBackHigh : kFrontHigh;
    const Record lowRecord = side == 0 ? kBackLow : kFrontLow;
    const bool high = !m_records[highRecord].layer && !m_records[highRecord].set;
    WaterRecord& record = m_records[high ? highRecord : lowRecord];
    m_reflectionLevelsDirty = true;

    HuxPtr<XWaterGeomSet> set = XSMakeByRecord<XWaterGeomSet>();
    if (!set)
        return;
    WS_System* system = WS_System::GetInstance();
    record.library = high ? "WSWater" : "WSWaterLow";
    record.name = side == 0 ? "WSWaterBack" : "WSWaterFront";
    // Mode 0 is not used here because GetLayerMode returns it for a record without a set.
    set->m_layerMode = system->isEditorMode() ? 3u : (side == 0 ? 2u : 1u);
    if (!record.shape.Build(high, record.name, set.Get()))
        return;
    record.shape.AttachTo(parent);
    // The back quad runs from z 0 to -10000 and the front one from 2500 to 0, so the two meet at z
    // 0.
    if (!BuildQuad(set.Get(), side == 0 ? 0.0f : 2500.0f, side == 0 ? -10000.0f : 0.0f))
        return;
    set->m_tileA = {kTileU, kTileV};
    set->m_tileB = {kTileU, kTileV};
    // Stored only once the quad is filled, so a failed first build leaves GetLayerMode at 0 for
    // this record.
    record.set = set;

    if (!system->isEditorMode())
    {
        m_passesEnabled = false;
        SwitchWaterPasses(false);
    }
}

uint32_t WS_WaterGeomManager::GetLayerMode(Record record) const
{
    return m_records[record].set ? m_records[record].set->m_layerMode : 0u;
}

HRESULT WS_CreateWaterGeometryBack(IXResourceInstance* instance)
{
    WS_System::GetInstance()->GetWaterManager().CreateWaterGeometry(0, instance);
    return S_OK;
}

HRESULT WS_CreateWaterGeometryFront(IXResourceInstance* instance)
{
    WS_System::GetInstance()->GetWaterManager().CreateWaterGeometry(1, instance);
    return S_OK;
}
